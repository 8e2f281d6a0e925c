#pragma once
// The side data of a grid page, read for the page's keys: a host whose rows
// name the rows of another table (a price list's rows, their articles) says
// which table, its key and the columns it wants, and gets their values per
// key for the page shown, read by one statement for the whole page.
//
// Where the page itself is read on the session's second connection, its side
// data are read there right behind it, and the host may work on the page's
// rows and on the values there too (Anexos). A page read on the session's
// connection has its side data sent to the second one while the grid fills,
// the anexos run there once they are read, where the engine serves both at
// once; otherwise they are read once the grid is filled. Either way the host asks for them
// once the grid shows the page (valoresTrasPagina, else leer): a read sent is
// taken when it is the statement the grid's cells give.
//
// The side rows are found through the page's own row keys where those lie
// close together (a page in its table's order: one range of that table
// joined to the side table), else by the keys' values. A page statement that
// cuts its rows out of its table by their keys lets them be read at the same
// time as the page, through that same cut (ConPagina): taken only when they
// hold every key the page shows.
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

class DB_Dll;
namespace ado {
class AsideRead;
class Recordset;
class RecordsetBuffer;
}

class LecturaCompanera {
 public:
  struct Definicion {
    QString tabla;          // the side table
    QString clave;          // its key column; the page's table names its rows by the same column
    QStringList columnas;   // the side columns read, in this order
    QString tablaPagina;    // the table of the page's rows
    QString clavePagina;    // and its row key
    int colClave = 0;       // the grid column showing the key
    int colClavePagina = 0; // the grid column showing the row key; 0: none
    // The key as the statement names it, from its value's text (a code brought
    // to its stored form); none: the text itself. A blank key names no key.
    std::function<QString(const QString&)> valorClave;
  };

  // A page's rows as the grid shows them: rows from 0, columns as the grid's
  // (1 the page's first; 0, the ordinal, is not asked for).
  class Filas {
   public:
    virtual ~Filas() = default;
    virtual int filas() const = 0;
    virtual int columnas() const = 0;  // the grid's, the ordinal's included
    virtual QString texto(int fila, int columna) const = 0;
    // The cell's value as the page gave it; rows that hold texts only give those.
    virtual vb::Variant valor(int fila, int columna) const { return vb::Variant(texto(fila, columna)); }
  };

  // The side data of a page: per row the key it is kept under (empty: the
  // row names none) and per key of the page the side columns' values (none
  // when they could not be read or the side table was not asked for them;
  // nulls where it has no row for the key).
  struct Valores {
    std::vector<QString> clavesFila;
    QHash<QString, std::vector<vb::Variant>> porClave;
  };

  // Work of the host done beside a page read on the second connection, on
  // other threads (nothing of a window): `junto` on the page's rows and
  // their keys while the side data are read (`simultaneo`: they are read
  // meanwhile; else this runs before or after, on the same thread);
  // `alLeer` on the values, once read.
  struct Anexos {
    std::function<void(const Filas&, const std::vector<QString>& clavesFila, bool simultaneo)> junto;
    std::function<void(const Valores&)> alLeer;
  };

  explicit LecturaCompanera(Definicion definicion, Anexos anexos = {});
  const Definicion& definicion() const { return def_; }

  // The key a value is kept under: as the database compares texts, without
  // regard to case and trailing blanks (UCase(RTrim)).
  static QString claveDe(const QString& valor);

  // ---- a page read on the second connection ------------------------------------

  // What ConsultaPaginada::leerPaginaAparte runs behind the page: the
  // statement through the page's row keys (empty when they do not serve),
  // the anexos, and the values there; made per page.
  struct TrasPagina {
    std::function<QString(const ado::RecordsetBuffer&)> texto;
    std::function<void(const ado::RecordsetBuffer&)> alLeer;
    std::function<void(const ado::RecordsetBuffer&)> junto;
    std::shared_ptr<Valores> valores;
  };
  // `conPagina`: the side rows come from a read sent with the page
  // statement; nothing is read behind it, the anexos run on the rows there.
  TrasPagina trasPagina(DB_Dll& db, bool conPagina = false) const;
  // The read behind the page shown (its read's followUp()) and its values.
  void tomarTrasPagina(std::shared_ptr<ado::AsideRead> lectura, std::shared_ptr<Valores> valores);
  // Those values, the anexos run on them; null when the page was not read
  // there or its side data could not be.
  std::shared_ptr<const Valores> valoresTrasPagina();

  // ---- a page read on the session's connection -------------------------------

  // Sends the statement through the page's row keys to the second
  // connection, read there while this one fills the grid, with the anexos
  // run there on the page's rows (not `simultaneo`) and on the values; their
  // values are then valoresTrasPagina(). Nothing on SQLite (read on the
  // first once the grid is filled), when the row keys do not serve, or when
  // a read is already on its way.
  void enviar(DB_Dll& db, ado::Recordset& pagina);

  // ---- a read sent with the page's statement ------------------------------------

  // The side rows of the rows the page statement cuts out of its table,
  // read through its own cut while the page is read.
  class ConPagina;
  // Its statement; empty when the page statement cuts no rows of the page's
  // table by their keys.
  QString sentenciaConPagina(DB_Dll& db, const QString& sentenciaPagina) const;
  // Sent to the second connection (null when it cannot go there or there is
  // no statement), or read now on the session's connection (null likewise,
  // or when it could not be read).
  std::shared_ptr<ConPagina> enviarConPagina(DB_Dll& db, const QString& sentenciaPagina) const;
  std::shared_ptr<ConPagina> leerConPagina(DB_Dll& db, const QString& sentenciaPagina) const;
  // The read that goes with the page the grid now shows (after
  // tomarTrasPagina); served by valoresTrasPagina and leer. A page read on
  // the session's connection then has its anexos run on another thread
  // while the grid fills (enviar).
  void tomarConPagina(std::shared_ptr<ConPagina> lectura);

  // ---- once the grid shows the page ---------------------------------------------

  // The side data of the rows shown: the read on its way taken when it is
  // the statement these rows give, else read now on the session's
  // connection. Values that cannot be read are left out.
  Valores leer(DB_Dll& db, const Filas& filas);
  // The values of one key, read now on the session's connection: empty when
  // the side table has no row for it; none when it could not be read.
  std::optional<std::vector<vb::Variant>> leerClave(DB_Dll& db, const QString& valor) const;
  // A read on its way serves its page only.
  void olvidar();

  // The statement for the keys' values, and through a range of row keys
  // (the page's table joined to the side table as the engine finds it fastest).
  QString sentenciaPorValores(DB_Dll& db, const QStringList& valores) const;
  QString sentenciaPorRango(DB_Dll& db, qint64 menor, qint64 mayor) const;

 private:
  Definicion def_;
  Anexos anexos_;
  // The rows of the read on its way, waited for once.
  std::shared_ptr<ado::RecordsetBuffer> esperar();

  // The values of tras_ from the read sent with the page: whether they hold
  // every key of the page, known once.
  bool valoresConPagina();

  std::shared_ptr<ado::AsideRead> enCamino_;
  std::shared_ptr<ado::RecordsetBuffer> leidas_;
  bool esperada_ = false;
  std::shared_ptr<Valores> tras_;
  std::shared_ptr<ConPagina> conPagina_;
  // The anexos run on another thread with the values of conPagina_ (enviar):
  // whether those held every key.
  std::shared_ptr<std::shared_future<bool>> anexosConPagina_;
  std::optional<bool> conPaginaSirve_;
};
