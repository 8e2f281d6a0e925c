#pragma once
// Every statement of the article master: the one place that writes
// V_MA_ARTICULOS and the tables that hang off an article (equivalences,
// components, tasks, categories, related documents, variants), and the reads
// its windows make. It takes plain values, never a control, so any article
// window stands on it. The save's statements come back as texts to be run in
// the save's one transaction; a step that runs its own does so on the
// session's open transaction and raises the database's error when it fails.
#include "articles/CargaArticulo.h"
#include "data/ValorSql.h"
#include "pricelists/EscrituraArticulos.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class DB_Dll;
namespace ado {
class Recordset;
}

namespace articulos {

// A unit of the article beside its base unit and the coefficient typed for
// it, both as shown.
struct UnidadEquivalente {
  QString unidad, coeficiente;
};

// A variant group written by the save: the condition that names its rows, for
// sending them to the other databases once committed.
struct GrupoVariantes {
  QString condicion;
};

// A row the deletion of variants emptied: the table and the condition, for
// the other databases.
struct BorradoReplicable {
  QString tabla, condicion;
};

// A value of the article row (see EscrituraArticulos::FilaArticulo).
using ValorFila = EscrituraArticulos::CampoFila;

// The logged-in user's row: whether it exists, grants the price right, and its name.
struct UsuarioArticulos {
  bool existe = false;
  bool modificaPrecio = false;
  QString nombre;
};

// A currency of TA_MONEDAS, trimmed.
struct MonedaCodigo {
  QString descripcion, codigo;
};

// A document related to the article.
struct DocumentoArticulo {
  QString ruta, observaciones;
};

// The article's prices and the data its list rows repeat, as typed (amounts
// are texts read as amounts; codes untrimmed).
struct PreciosArticulo {
  QString costo;
  std::array<QString, 8> precios;
  std::array<QString, 5> descuentos;
  std::array<QString, 3> recargos;
  QString impuestos, tasaIva, utilidad, politica;
  QString descripcion, cuentaProveedor, rubro, tipo, unidad;
  bool exento = false;  // the article is exempt from VAT
};

// A row of the article's price history: texts trimmed, amounts as stored
// (Null when blank).
struct FilaHistorialPrecios {
  QString fecha, lista, observaciones, usuario;
  vb::Variant costo;
  std::array<vb::Variant, 8> precios;
};

class DatosArticulo {
 public:
  explicit DatosArticulo(DB_Dll& db) : db_(db) {}

  // ---- The save's statements (to be run in its transaction) ----

  // The article row as an INSERT (new) or an UPDATE of `articulo` (as
  // stored) into `tabla`, the trigger mark cleared. `columnas` are those of
  // the table's row the save read: they type the values of class SegunTipo
  // (a column they lack raises).
  QStringList SentenciasFilaArticulo(const common::ColumnasTabla& columnas, const QString& tabla, const QList<ValorFila>& valores,
                                     bool nuevo, const QString& articulo) const;
  // The last statement of a save: the trigger mark back to 0 and the user
  // who saved.
  QString SentenciaFinDeGrabacion(const QString& usuario, const QString& articulo) const;
  // The categories rewritten whole: every non-blank code once (the first
  // position of `categorias` is unused, as in the window's list).
  QStringList SentenciasCategorias(const QString& articulo, const QStringList& categorias) const;
  // The rows of the unit boxes rewritten whole, each unit against the base
  // unit (a coefficient of 0 is 1; a unit in two boxes is one row, with the
  // coefficient a box gives it), and the base unit's identity row when
  // missing. Rows shared with every article of the base unit stay.
  QStringList SentenciasEquivalencias(const QString& articulo, const QString& textoBase,
                                      const QList<UnidadEquivalente>& unidades) const;
  // The equivalences other articles share with every article of `base`,
  // copied to this one. Raises when the read is given up.
  QStringList SentenciasEquivalenciasParaTodos(const QString& articulo, const QString& base) const;
  // Components rewritten whole: rows with a code and a quantity above 0; a
  // code "*" alone is a free-text component named by its description.
  QStringList SentenciasInsumos(const QString& articulo, const QList<FilaInsumo>& filas) const;
  // Tasks rewritten whole: rows with a code.
  QStringList SentenciasTareas(const QString& articulo, const QList<FilaTarea>& filas) const;
  // The first cost of the stock movements recorded without one.
  QString SentenciaCostoStock(const QString& articulo, const vb::Currency& costo) const;
  // The article and every row that hangs on it, satellites first.
  QStringList SentenciasBorrado(const QString& articulo) const;

  // ---- The save's follow-up writes (run on the open transaction) ----

  // Whether any sales list exists; raises when the read is given up.
  bool HayListasDeVenta() const;
  // The article's row in every sales list that lacks one, with its prices.
  QStringList SentenciasListasDeVenta(const QString& articulo, const PreciosArticulo& p) const;
  // The article's base draft row written over or added; returns the
  // condition naming it, for the other databases.
  QString GrabaBorradorBase(const QString& articulo, const PreciosArticulo& p) const;
  // A family accepted without validation, named by its own code, when it is
  // not there yet; true when it was created.
  bool CreaFamilia(const QString& familia) const;
  // The article's sales-list rows take its cost.
  void CostoEnListasDeVenta(const QString& articulo, const QString& costo) const;
  // The related documents rewritten whole; rows without a path are skipped.
  void GrabaDocumentos(const QString& articulo, const QList<DocumentoArticulo>& documentos) const;
  // The picture-changed mark on the article row, with the user who saved.
  void MarcaImagenCambiada(const QString& articulo, const QString& usuario) const;

  // The saved row's key number and barcode (untrimmed); nullopt when
  // `articulo` is not in `tabla`.
  struct IdYCodigoBarra {
    QString id, codigoBarra;
  };
  std::optional<IdYCodigoBarra> LeerIdYCodigoBarra(const QString& tabla, const QString& articulo) const;
  // The saved row's picture (a null `ruta` keeps it; else the stored picture
  // goes and the path is written) and barcode (a null `barra` keeps it),
  // under the trigger mark; nothing when both are null.
  void ActualizaImagenYCodigoBarra(const QString& tabla, const QString& articulo, const QString& ruta,
                                   const QString& barra) const;

  // ---- Numbering ----

  // The highest numbered code (first character a blank) by its numeric
  // value, trimmed; empty when there is none.
  QString MayorCodigoNumerado() const;

  // ---- Reads of the window ----

  // The user's row (name compared trimmed); no row or a failed read is a
  // user without the price right.
  UsuarioArticulos LeerUsuario(const QString& usuario) const;
  // The columns of the table's first row: they type a new article's values
  // in the save.
  common::ColumnasTabla LeerColumnas(const QString& tabla) const;
  // What the shared look-up (lookup::ExisteArticulo) found for a typed code,
  // in one read: the article, none when no article answers the code, and the
  // columns of the read, which type the values of the article's save.
  struct ArticuloBuscado {
    std::optional<ArticuloLeido> articulo;
    common::ColumnasTabla columnas;
  };
  // `codigo` becomes the stored code when found, else the code after its
  // prefixes.
  ArticuloBuscado BuscarArticulo(QString& codigo) const;
  // Every currency in code order; none when the read fails.
  QList<MonedaCodigo> LeerMonedasPorCodigo() const;
  // The article's related documents (`articulo` as stored); none when the
  // read fails.
  QList<DocumentoArticulo> LeerDocumentos(const QString& articulo) const;
  // The value of a setting row of TA_CONFIGURACION; nullopt without a row or
  // when the read fails.
  std::optional<vb::Variant> ValorConfiguracion(const QString& clave) const;
  // The article's price history, newest first (`articulo` as stored).
  QList<FilaHistorialPrecios> HistorialDePrecios(const QString& articulo) const;
  // The look-up of the articles that have components, for copying them.
  static QString ConsultaArticulosConInsumos();
  // The statement of the articles' sheet and list tab.
  static QString ConsultaPlanillaArticulos();
  // The statement of the articles' spreadsheet view.
  static QString ConsultaPlanilla();

  // ---- Similar articles (codes as stored) ----

  // The article's description, trimmed; nullopt when it is not stored.
  std::optional<QString> DescripcionGuardada(const QString& articulo) const;
  // Whether the article is stored.
  bool Existe(const QString& articulo) const;
  // The article's similar ones by code, each with its description (empty
  // when the other article is gone), trimmed.
  QList<FilaCategoria> Similares(const QString& articulo) const;
  // Whether `otro` is already similar to `articulo`.
  bool EsSimilar(const QString& articulo, const QString& otro) const;
  // Similarity kept both ways, as one unit of work: the outcome carries the
  // error of a failed one, nothing of it written.
  trabajo::Resultado AgregaSimilar(const QString& articulo, const QString& otro) const;
  trabajo::Resultado QuitaSimilar(const QString& articulo, const QString& otro) const;

  // ---- Costs carried to other articles ----

  // The code (as stored) and trimmed description of each stored article of
  // `codigos` (as stored, each once), read in groups; raises when a read is
  // given up.
  QList<FilaCategoria> LeerDescripciones(const QStringList& codigos) const;
  // The quotations that use `codigo` (as stored) as an input, updatable.
  void AbrirCotizaciones(const QString& codigo, ado::Recordset& rs) const;
  // A quoted article's cost and first price (rounded to the currency's
  // decimals) with the user who changed them; raises when refused.
  void GrabaCostoYPrecio1(const QString& articulo, const vb::Currency& costo, const vb::Currency& precio,
                          const QString& usuario) const;
  // The article's component rows, and its task rows with each task's
  // hourly cost (`articulo` as stored); raise when a read is given up.
  void AbrirInsumosDe(const QString& articulo, ado::Recordset& rs) const;
  void AbrirTareasConCosto(const QString& articulo, ado::Recordset& rs) const;
  // The article's VAT rate and exemption (0 and false without a row).
  struct IvaArticulo {
    vb::Currency tasa;
    bool exento = false;
  };
  IvaArticulo LeerIva(const QString& articulo) const;
  // The composed articles that follow their inputs' costs and list one of
  // `codigos` (as stored) among their components, with their description
  // and cost.
  QString ConsultaPadres(const QString& codigo) const;
  QString ConsultaPadres(const QStringList& codigos) const;
  // The article's rows on the sales lists (`articulo` as stored); raises when
  // the read is given up.
  void AbrirFilasDeVenta(const QString& articulo, ado::Recordset& rs) const;
  // The article's draft row of one sales list (`lista` width 4), updatable;
  // raises when the read is given up.
  void AbrirBorradorDeVenta(const QString& articulo, const QString& lista, ado::Recordset& rs) const;
  // The name of a sales list (`lista` width 4).
  vb::Variant NombreListaDeVenta(const QString& lista) const;

  // ---- What pricing the components and tasks reads (codes as stored) ----

  void AbrirArticulos(const QStringList& codigos, ado::Recordset& rs) const;
  void AbrirEquivalencias(const QStringList& codigos, ado::Recordset& rs) const;
  void AbrirTareas(const QStringList& codigos, ado::Recordset& rs) const;

  // ---- Variants (run on the open transaction) ----

  // The parent's stored columns copied to its variants (every column but
  // their own), each named from the parent's description, its sex letter,
  // size and colour. Nothing when `padre` (trimmed) is no stored parent or
  // has no variants.
  QList<GrupoVariantes> CopiaAVariantes(const QString& padre) const;
  // The variants of `padre` and everything hanging on their codes deleted.
  QList<BorradoReplicable> BorraVariantes(const QString& padre) const;
  // The size and colour names of a variant code.
  QString NombreTalle(const QString& variante) const;
  QString NombreColor(const QString& variante) const;

 private:
  // Runs one statement on the open transaction; a failure raises the
  // database's error.
  void ejecutar(const QString& sql) const;
  QStringList variantesDe(const QString& padre) const;

  DB_Dll& db_;
};

}  // namespace articulos
