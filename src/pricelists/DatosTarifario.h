#pragma once
// The statements of the price-list window over one list (its code and type):
// its header row, the list-wide writes (link to the article master, VAT flag,
// costs, group, deletion of the list and of rows), the expert statement kept
// with it and the reads that show it. The window collects what the user
// typed and shows what these return; every write of V_TARIFARIO outside the
// save of one edited row goes through here or its companions
// (DatosTarifarioAlta, DatosTarifarioFormulas), with the statements of
// EscrituraTarifario and EscrituraArticulos.
//
// Values reach SQL as literals of the data-access object's SQLValue or as
// bound values. A failure the run-time layer raises (vb::VbError) goes up to
// the caller, whose error protocol decides; where a routine's steps each ask
// that protocol, the caller hands it in.
#include "EscrituraArticulos.h"
#include "GuardaSqlExperto.h"

#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class DB_Dll;
namespace ado {
class Recordset;
}
namespace vb {
class ErrorProtocol;
}

class DatosTarifario {
 public:
  // `codigo` as stored (width 4, "   1"), `tipo` "C" or "V".
  DatosTarifario(DB_Dll& db, const QString& codigo, const QString& tipo);

  const QString& codigo() const { return codigo_; }
  const QString& tipo() const { return tipo_; }

  // How a write of the list ended: the database's own words when it refused
  // (nothing is left changed then).
  struct Escritura {
    bool ok = true;
    QString error;
  };

  // ---- codes and the row a window starts from ------------------------------------

  // The highest list code made only of digits, over the list rows of both
  // families and the headers that have no rows yet.
  static double MaximoCodigoNumerico(DB_Dll& db);
  // A row as read, for the window's fields: its columns by name (without
  // regard to case). Asked for a column it lacks it raises, as a record set
  // does; with no row, any column raises.
  struct FilaLeida {
    QStringList columnas;
    QList<vb::Variant> valores;
    vb::Variant Valor(const QString& columna) const;
  };
  // The current row of `rs` (none when it is closed or past its end).
  static FilaLeida Leida(const ado::Recordset& rs);
  // The first row of `tabla`.
  static FilaLeida PrimeraFila(DB_Dll& db, const QString& tabla);
  // The first row of the list `codigo` (as stored) of type `tipo`.
  static FilaLeida PrimeraFilaDeLista(DB_Dll& db, const QString& codigo, const QString& tipo);
  // " WHERE ... ORDER BY ..." that reads a list's first row through the
  // list's index whatever the statistics say; the list and type as SQL
  // literals.
  static QString CondicionPrimeraFila(DB_Dll& db, const QString& lista, const QString& tipo);

  // ---- showing the list --------------------------------------------------------------

  // The formulas and linked columns of the list, from its first row without
  // a price policy; `hay` false when it has none.
  struct Formulas {
    bool hay = false;
    std::array<QString, 9> formulas;  // FCOSTO, FCLASE1..FCLASE8
    QString modificaPrecios;
  };
  Formulas LeerFormulas() const;
  // The expert statement saved with the list; nothing when it has none.
  std::optional<QString> LeerInstruccion() const;
  // The header row's code, type and name as stored.
  struct Cabecera {
    vb::Variant idLista;
    vb::Variant tipoLista;
    vb::Variant nombre;
  };
  // The list's header row; nothing when it has none.
  std::optional<Cabecera> LeerCabecera() const;
  // The header row: added when missing, given `nombre` when it holds another
  // one. One statement either way, none when it already holds exactly the
  // code, type and name, whether read now or given as `leida` (the row as
  // read when the list was shown).
  void GrabarCabecera(const QString& nombre, const std::optional<Cabecera>& leida = std::nullopt) const;

  // ---- the group of the list's rows -------------------------------------------------

  // The group of the list's rows (their first); `buscado` is the look-up value
  // as the box holds it.
  QString Grupo(const QString& buscado) const;
  // Every row of the list to `grupo` (trimmed; empty: no group).
  Escritura CambiarGrupo(const QString& grupo) const;

  // ---- link to the article master, VAT and costs -------------------------------------

  // `digitos` the linked columns (0 the cost, 1..8 the classes), ascending.
  Escritura VincularColumnas(const QString& digitos) const;
  // The whole list feeds the master; its column links stay stored.
  Escritura VincularAlMaestro(const QString& digitos) const;
  Escritura DesvincularDelMaestro() const;
  Escritura GrabarConIva(bool conIva) const;
  // The VAT flag the list's rows hold (their first); nothing when it has no
  // rows or the read failed.
  std::optional<bool> ConIvaDeFilas() const;
  // Every row of the list takes its article's cost from the master; a sales
  // row whose cost changes stores its margin over the new cost with it.
  Escritura CostosDelMaestro() const;

  // ---- filling a column down ---------------------------------------------------------------

  // A fill-down as one save: `celdas` confirms each cell as a typed value is
  // confirmed (the row saves it makes join this one) and tells whether every
  // cell took its value. A refused cell or a failure leaves the list as it
  // was; `error` carries a failure (a refusal carries none).
  struct Completado {
    bool grabado = false;
    std::optional<vb::VbError> error;
  };
  static Completado Completar(DB_Dll& db, const std::function<bool()>& celdas);

  // ---- deleting -------------------------------------------------------------------------

  // The list's rows, its header and its decimals setting (`claveDecimales`),
  // in one transaction; a refused statement raises with `rutina` as its source.
  void BorrarLista(const QString& tabla, const QString& claveDecimales, const QString& rutina) const;

  // One grid row going to the article master.
  using FilaMaestro = EscrituraArticulos::CostoYPrecios;
  // The rows' cost, classes 1..5 and currency into the master, all or none.
  static void ActualizarMaestro(DB_Dll& db, const QList<FilaMaestro>& filas);

  // One stored row deleted from the grid, with the values it showed.
  struct FilaBaja {
    qint64 id = 0;
    QString articulo;  // as stored
    QString unidad;    // as stored
    QString moneda;    // as shown
    vb::Currency costo;
    std::array<vb::Currency, 8> precios;
  };
  // Deletes the rows still stored, each leaving a price-history row "BAJA DE
  // LA LISTA" stamped with `fechaHora` and `usuario`; the rows deleted by
  // someone else meanwhile are skipped. One transaction; each step asks `e`.
  // Not ok, with the reason, when it did not go through (no reason when `e`
  // was left).
  Escritura EliminarFilas(const QList<FilaBaja>& filas, const QString& fechaHora, const QString& usuario,
                        vb::ErrorProtocol& e) const;

  // ---- other lists and the expert statement ------------------------------------------

  // A read shown whole in a grid: the column names and every row as text.
  struct Tabla {
    bool leida = false;
    QStringList titulos;
    QList<QStringList> filas;
  };
  // The rows of other lists feeding the master that hold this list's
  // articles; `nombresClase` the names of classes 1..8 as column titles.
  Tabla OtrasListasVinculadas(const std::array<QString, 8>& nombresClase) const;
  // Saves the expert statement with the list.
  void GuardarInstruccion(const QString& instruccion, vb::ErrorProtocol& e) const;
  // The tables and views of the database (the schema's tables row set), as
  // the expert statement's guard takes them, added to `objetos` as they are read.
  static void LeerObjetos(DB_Dll& db, std::vector<GuardaSqlExperto::Objeto>& objetos);
  // A run of the expert statement's batches: all or none; the first failure
  // stops it and undoes what came before.
  struct Ejecucion {
    // One line per batch run ("<n> Ejecutado con exito", or its error).
    QString resultado;
    bool fallo = false;
    // The rows the last batch returned; none after a failure, or when they
    // could not be read.
    Tabla filas;
  };
  // `alAvanzar` is called before each batch with nothing, and after it with
  // the lines so far.
  static Ejecucion EjecutarInstruccion(DB_Dll& db, const QStringList& sentencias,
                                       const std::function<void(const QString*)>& alAvanzar);

  // ---- one article of the list ------------------------------------------------------------

  // The linked columns of the article's row in a list (`lista` as the list
  // row names it, `articulo` as stored).
  static QString ColumnasVinculadas(DB_Dll& db, const QString& lista, const QString& tipo, const QString& articulo);

 private:
  // Every row of an open read as text (nothing for a closed one).
  static Tabla leerTabla(DB_Dll& db, ado::Recordset& rs);
  // " WHERE IDLISTA = ... AND TIPOLISTA = ..."
  QString condicion() const;
  Escritura escribir(const QStringList& sentencias) const;
  // `cuerpo` in one unit of work; a failure it raises rolls it back.
  Escritura correr(const std::function<void()>& cuerpo) const;

  DB_Dll& db_;
  QString codigo_;
  QString tipo_;
};
