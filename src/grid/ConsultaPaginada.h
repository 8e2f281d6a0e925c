#pragma once
// The paged query behind the grid control, without widgets: the analysis of
// the host's query (its aliases, the object after FROM, the column probe and
// the select lists), the row count, the page statements, the search
// condition and the sort. The control shows what this composes; tests drive
// it directly.
//
// Statements run on the data-access object the caller gives. A failure the
// run-time layer raises (vb::VbError) goes up to the caller, whose error
// protocol decides; statement errors are reported by the data-access object
// as for every other query.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class DB_Dll;
namespace ado {
struct FieldInfo;
class AsideRead;
class Recordset;
class RecordsetBuffer;
}
namespace vb {
class Variant;
}

class ConsultaPaginada {
 public:
  // One alias of the query: the source expression and the name shown, both bracketed.
  struct ParEquivalencia {
    QString Origen;
    QString Alias;
  };

  // The outcome of a count: the rows, and for a result without rows the
  // names of its columns (the header of the empty grid).
  struct Conteo {
    std::int32_t total = 0;
    QStringList nombres;
  };

  // ---- what the host sets ----------------------------------------------------

  QString sql() const { return sql_; }
  void setSql(const QString& texto) { sql_ = texto; }
  QString PrimaryKey() const { return PrimaryKey_; }
  void setPrimaryKey(const QString& v) { PrimaryKey_ = v; }
  // The key the statements use: "ID" when none is given.
  QString clave() const;
  // 1 search in the current page, 2 in all pages.
  std::int16_t Find() const { return Find_; }
  void setFind(std::int16_t v) { Find_ = v; }
  // 1 sort by one column, 2 by several.
  std::int16_t Order() const { return Order_; }
  void setOrder(std::int16_t v) { Order_ = v; }
  std::int32_t PageSize() const { return PageSize_; }
  void setPageSize(std::int32_t v) { PageSize_ = v; }
  QString CamposSel() const { return CamposSel_; }
  void setCamposSel(const QString& v) { CamposSel_ = v; }
  QString Campos() const { return Campos_; }
  void setCampos(const QString& v) { Campos_ = v; }
  QString OrderBy() const { return OrderBy_; }
  void setOrderBy(const QString& v) { OrderBy_ = v; }
  // 0 natural, 1 ascending, 2 descending, 3 keep OrderBy.
  std::int16_t OrdenSent() const { return OrdenSent_; }
  void setOrdenSent(std::int16_t v) { OrdenSent_ = v; }
  std::int16_t FormatDate() const { return FormatDate_; }
  void setFormatDate(std::int16_t v) { FormatDate_ = v; }
  // Values the host wants with each page's rows, read by the page statement
  // itself after the key, not shown: "expression AS kt_demas_name" items
  // (see esColumnaDeMas). Only a paged statement reads them.
  const QStringList& ColumnasDeMas() const { return ColumnasDeMas_; }
  void setColumnasDeMas(const QStringList& v) { ColumnasDeMas_ = v; }
  // A field of the page that is one of those.
  static bool esColumnaDeMas(const QString& nombre) { return nombre.startsWith(QLatin1String("kt_demas_"), Qt::CaseInsensitive); }
  // A query a user wrote (the data sheet): every statement sent for it runs
  // read-only (see ado::adExecuteReadOnly), so that no function it calls
  // writes, and only on the session's connection: the second one's reads are
  // not made read-only one by one, and its read-only default is a setting a
  // query may change (contarAparte gives none).
  bool soloLectura() const { return soloLectura_; }
  void setSoloLectura(bool v) { soloLectura_ = v; }
  // The options the statements of this query are opened with.
  long opcionesLectura() const;

  // ---- what the query keeps between loads ------------------------------------

  std::int16_t PaginaActual() const { return PaginaActual_; }
  void setPaginaActual(std::int16_t v) { PaginaActual_ = v; }
  std::int16_t UltimaPagina() const { return UltimaPagina_; }
  void setUltimaPagina(std::int16_t v) { UltimaPagina_ = v; }
  std::int32_t TotalRegistros() const { return TotalRegistros_; }
  // Forgets the count, so that the next load counts again.
  void olvidarConteo() { TotalRegistros_ = 0; }
  QString FiltroBusqueda() const { return FiltroBusqueda_; }
  void olvidarBusqueda() { FiltroBusqueda_.clear(); }
  QString CondicionWhere() const { return CondicionWhere_; }
  QString SqlExportacion() const { return SqlExportacion_; }
  QString CamposTodos() const { return CamposTodos_; }
  QString CamposSelNombres() const { return CamposSelNombres_; }
  QString CamposFecha() const { return CamposFecha_; }
  QString NombreObjeto() const { return NombreObjeto_; }
  const std::vector<ParEquivalencia>& Equivalencias() const { return Equivalencias_; }
  // Column names of the last probe: the header of an empty result.
  const QStringList& nombresSonda() const { return nombresSonda_; }

  // ---- query analysis ----------------------------------------------------------

  // Joins and groupings are shown whole: they are neither paged nor sorted.
  bool sinPaginar() const;
  // A new use of the query: aliases, the object after FROM, every count,
  // page, search and date column forgotten.
  void nuevaCarga();
  // One pair per " as " of the query, in the order of the text, then an empty pair.
  void Equias();
  // The alias of a source (Equivalencia) or the source of an alias; the text itself when none.
  QString EquiCampo(const QString& Campo, bool Equivalencia) const;
  // Every shown name of the list that is an alias gets its source and " as " before it.
  QString AliasCampos(const QString& lista) const;
  // The statement that reads the query's columns: one row at most; with
  // `sinFilas`, none for a query read page by page (where the engine types
  // the columns without a row).
  QString sentenciaSonda(bool sinFilas = false) const;
  // Probes the columns and builds the select lists; gives the names the
  // search may filter on (the key of a chosen list left out).
  QStringList sondear(DB_Dll& db);
  // The select lists the last probe of this query built on the current
  // opening of the connection, set as a probe would set them: a page
  // statement built from them may be sent ahead of the probe, to be kept
  // only when the probe gives the same statement. False when there are none.
  bool preverSonda(DB_Dll& db);
  // The columns chosen by the user (names shown, "*" for all) probed on the
  // object: the chosen list and its names, the key last.
  void elegirCampos(DB_Dll& db, const QString& elegidos);

  // ---- counting ------------------------------------------------------------------

  // The query the count reads: the host's query, or its select list with the search condition.
  QString consultaConteo() const;
  // The row count of a SELECT as one COUNT(*), on the base table where the
  // object is a view with one row per row of that table and the condition
  // names only columns the view takes from it. Empty when the text is not a
  // plain SELECT: those are counted by reading their result.
  static QString sentenciaConteo(const QString& consulta);
  // Starts the count on the session's second connection (see
  // ado::ConnectionCore::readAside), so that the page can be opened here
  // meanwhile; null when it is counted here (another engine, an open
  // transaction, a query counted by reading its result).
  std::shared_ptr<ado::AsideRead> contarAparte(DB_Dll& db) const;
  // Counts the rows (once per query and search); a result without rows
  // forgets the search. `aparte`: the count started by contarAparte, taken
  // when it succeeded, else counted here.
  Conteo contar(DB_Dll& db, std::shared_ptr<ado::AsideRead> aparte = {});
  // The pages of the count at the page size.
  int paginas() const;
  // The last page becomes `paginas` (at most 32767); the current page does not pass it.
  void fijarPaginas(int paginas);

  // ---- pages -----------------------------------------------------------------------

  // How a page is cut out of the ordered rows. TopNotIn skips the rows of
  // the earlier pages by their keys (SQL Server); Oracle counts ROWNUM;
  // LimitOffset (SQLite) asks the engine for the rows at that
  // place, and where the object is a view over one table and the condition
  // and order name that table's columns alone, finds their keys on the table
  // (its index) instead of walking the view's joins over the skipped rows.
  // LimitOffsetJoin (PostgreSQL) joins those keys, in their order, as the
  // driving rows: the page's rows leave the server as they are made instead
  // of after a final sort of the whole page.
  enum class Dialecto { TopNotIn, Oracle, LimitOffset, LimitOffsetJoin };
  static Dialecto dialectoDe(DB_Dll& db);

  // The query's own condition and the search, as the page statement's WHERE.
  void ArmarCondicion();
  // The order of the page statements, the key last.
  QString ordenPagina() const;
  // The FROM part of the statement of page `pagina` (empty for queries that cannot be paged).
  QString SqlPaginacion(double pagina, Dialecto dialecto);
  // The whole statement of page `pagina`; the select lists keep "|" between
  // their items from here on, as the host reads them.
  QString sentenciaPagina(double pagina, Dialecto dialecto);
  // Opens the page statement; when a column it names does not exist (native
  // error 207) the query is opened whole. Gives the statement opened.
  QString abrirPagina(DB_Dll& db, const QString& sentencia, ado::Recordset& rs);

  // A page read on the session's second connection (see
  // ado::ConnectionCore::readAside) while the first one serves the count and
  // the controls; with it, the text of every cell, made in parts of the rows
  // already read while the later ones are still read (SQLite steps them,
  // PostgreSQL's server makes them), by the thread waiting for the page.
  struct Reparto;
  // Called with rows [desde, hasta) of a page, their columns as read, and
  // their texts once made (row after row, one a column), on the thread that
  // made them; every row once.
  using AlHacerTextos = std::function<void(const ado::RecordsetBuffer& filas, const QList<ado::FieldInfo>& campos,
                                           const QString* textos, qsizetype desde, qsizetype hasta)>;
  struct PaginaAparte {
    std::shared_ptr<ado::AsideRead> lectura;
    // Row after row, the texts of every cell (textosFilas()); ready once the read is.
    std::shared_ptr<std::vector<QString>> textos;
    // Where the texts of rows read whole are made there in parts, which the
    // thread that waits for the page may share (ayudar).
    std::shared_ptr<Reparto> reparto;
    // Called by the thread about to wait for the page: makes the texts of
    // the parts given while the rows are read, and once they are read, of
    // those not yet taken there, instead of only waiting. Returns when none
    // is left (or the read ended without them).
    void ayudar() const;
  };
  // Sends the page statement (as DB_Dll would open it); an empty `lectura`
  // when the page is read on the first connection instead. `despues`, when
  // given, makes there from the page's rows a read run right behind it
  // (lectura->followUp()), and `alLeerDespues` runs there on its rows;
  // `junto` runs on the page's rows while that read is made and read (see
  // ado::AsideFollowUp). With `filasPagina` (the rows a page has), the texts
  // of the rows read so far are made while the later ones are read, where
  // the database hands them over (SQLite). `alHacer` is given the texts as
  // they are made.
  static PaginaAparte leerPaginaAparte(DB_Dll& db, const QString& sentencia,
                                       std::function<QString(const ado::RecordsetBuffer&)> despues = {},
                                       std::function<void(const ado::RecordsetBuffer&)> alLeerDespues = {},
                                       std::function<void(const ado::RecordsetBuffer&)> junto = {},
                                       qsizetype filasPagina = 0, AlHacerTextos alHacer = {});
  // What a grid cell shows for a value: nothing for NULL and Empty; an
  // amount (a Currency value, or any number of an amount column) with the
  // amounts' decimals, as every cell of its column.
  static QString textoCelda(const vb::Variant& v, bool importe = false);
  // Whether a column holds amounts: money, a decimal with decimals, or a
  // number without a declared type (the grid's own rounding of a numeric
  // column reads so on SQLite). Integers and declared reals are not.
  static bool esImporte(const ado::FieldInfo& campo);
  // The decimals of every amount the program's grids show: 2 (the grid's own
  // conversion of numeric columns) unless a window gives its price decimals.
  static int decimalesImportes();
  static void fijarDecimalesImportes(int decimales);
  // The cell texts of rows [desde, hasta) of the rows read, row after row,
  // added to `textos`.
  static void textosFilas(const ado::RecordsetBuffer& filas, qsizetype desde, qsizetype hasta,
                          std::vector<QString>& textos);
  // The same for every row, made in parts shared with a pool thread when the
  // rows are many (a page read on this thread).
  static void textosFilasRepartidas(const ado::RecordsetBuffer& filas, std::vector<QString>& textos);
  // The texts of a page read on this thread, made while it is read: SQLite
  // hands the rows over in parts as it steps the later ones (see
  // ado::ConnectionCore::HandOverScope) and a pool thread makes their texts
  // meanwhile, for the first `filasPagina` rows. Made right before the page
  // is opened on the session's connection; elsewhere nothing changes.
  class TextosAlLeer {
   public:
    TextosAlLeer(DB_Dll& db, qsizetype filasPagina);
    ~TextosAlLeer();
    TextosAlLeer(const TextosAlLeer&) = delete;
    TextosAlLeer& operator=(const TextosAlLeer&) = delete;
    // The texts of every row of `filas`, as textosFilasRepartidas gives
    // them: those made meanwhile, the rest made now. Null when these are not
    // the rows handed over (none were, or another read's were): the caller
    // makes them.
    std::shared_ptr<std::vector<QString>> tomar(const std::shared_ptr<const ado::RecordsetBuffer>& filas);

   private:
    struct Estado;
    struct Entrega;
    std::shared_ptr<Estado> estado_;
    std::unique_ptr<Entrega> entrega_;
  };

  // ---- search and sort ---------------------------------------------------------------

  enum class Busqueda { Filtrada, SinTexto, FechaInvalida };
  // A search in every page: `campo` is the filter's choice ("Todos" or a
  // column shown), `indiceCampo` its index in the filter list and
  // `columnas` the shown column names. Adds the condition to the search
  // and forgets the count; a date column refuses a text that is no date.
  Busqueda buscar(const QString& campo, int indiceCampo, const QString& texto, const QStringList& columnas);
  // The sort after a click on the column titled `titulo`, following OrdenSent and Order.
  void ArmarOrden(const QString& titulo);

 private:
  // The count statement on the database for `conteo` (COUNT(*), on the
  // view's table or PostgreSQL's list count where it can); empty when the
  // result is read whole.
  static QString conteoRapido(DB_Dll& db, const QString& conteo);
  // What preverSonda finds the lists under; empty on a closed connection.
  QString claveSonda(DB_Dll& db) const;
  // The page is asked for by its place (LIMIT ... OFFSET).
  bool porLugar(Dialecto dialecto) const;
  // The cell texts of rows [desde, hasta), none of them deleted, of columns
  // `campos`, written from `destino` on.
  static void textosEn(const ado::RecordsetBuffer& filas, const QList<ado::FieldInfo>& campos, qsizetype desde,
                       qsizetype hasta, QString* destino);
  // textosFilasRepartidas from row `desde` on.
  static void textosRepartidosDesde(const ado::RecordsetBuffer& filas, qsizetype desde, std::vector<QString>& textos);

  QString sql_;
  QString PrimaryKey_ = QStringLiteral("ID");
  std::int16_t Find_ = 2;
  std::int16_t Order_ = 1;
  std::int32_t PageSize_ = 4000;
  QString CamposSel_;
  QString Campos_;
  QString OrderBy_;
  std::int16_t OrdenSent_ = 0;
  std::int16_t FormatDate_ = 103;
  QStringList ColumnasDeMas_;
  bool soloLectura_ = false;

  std::int16_t PaginaActual_ = 1;
  std::int16_t UltimaPagina_ = 0;
  std::int32_t TotalRegistros_ = 0;
  QString SqlExportacion_;
  QString CamposTodos_;
  QString CamposSelNombres_;
  QString CamposFecha_;
  QString NombreObjeto_;
  std::vector<ParEquivalencia> Equivalencias_;
  QString FiltroBusqueda_;
  QString CondicionWhere_;
  QStringList nombresSonda_;
};
