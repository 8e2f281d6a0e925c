#include "ConsultasBusqueda.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"
#include "lookup/EstadoConsultas.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/SubstringIndex.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace lookup {

// How a search runs. The plain LIKE (one statement, in description order)
// serves every catalogue but the article master, MA_MODELOS by its name
// alone, and a text of one or two characters where the database has no
// index of short runs. The article master, alone or within a price list,
// would be read whole by that LIKE at a hundred thousand articles and more;
// it is searched in steps instead, each taken only while the ones before
// have not given the page:
//   1. first rows: a text of one or two characters is looked for in the
//      first 2,000 rows of the description order, where it mostly is;
//   2. candidates (SQLite): the FTS table's candidates are counted without
//      reading the rows; up to `maximoCandidatos_` of them, step 5;
//   3. sample: the matches among one in `paso_` of the walk's rows, chosen
//      by ID; unless they promise the page with room to spare, step 5;
//   4. walk: the matches among the walk's rows (the first rows of the
//      description order) in that order; short of the page, step 5;
//   5. every match: found through the substring index and sorted apart.
// Steps 3 and 4 are left out when the walk is set to no rows.
//
// Every path gives the plain LIKE's rows in its order: the LIKE decides,
// ties go by ID, and a missing description sorts where the engine sorts it
// (first on SQLite, last on PostgreSQL). What differs between the engines
// is in Motor alone; the statements' texts are in Textos.

namespace {

bool igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool esMaestroDeArticulos(const ConsultasBusqueda::Definicion& d) {
  return igual(d.tabla, "V_MA_ARTICULOS") && igual(d.columnaDescripcion, "DESCRIPCION") &&
         igual(d.columnaClave, "IDARTICULO");
}

// The first rows of the description order step 1 looks in.
constexpr int kPrimerasFilas = 2000;
// How long what a search learned of a database is kept.
constexpr qint64 kVigenciaMs = 10 * 60 * 1000;

}  // namespace

struct ConsultasBusqueda::Sentencia {
  QString sql;
  QList<vb::Variant> valores;
};

// The condition of the article master that its substring index serves,
// added to the LIKE (which still decides), with its values.
struct ConsultasBusqueda::Indice {
  QString condicion;  // " and ...", or empty when there is none
  QList<vb::Variant> valores;
  // SQLite: the FTS table of the condition, whose candidates step 2 counts.
  QString tablaFts;
  // PostgreSQL, a text of one or two characters: its own LIKE is written
  // apart from the trigram indexes, which would read every row for it (it
  // has no three characters to look up) beside the index that serves it.
  bool likeApartado = false;
};

// The path of one search.
struct ConsultasBusqueda::Plan {
  // The article master's steps; the plain LIKE when not.
  bool porPasos = false;
  // Step 1: a text of one or two characters.
  bool primerasFilas = false;
  Indice indice;
};

// The texts of the article master's statements for one definition (with a
// price list, only the list's articles).
class ConsultasBusqueda::Textos {
 public:
  explicit Textos(const Definicion& d) : d_(d) {}

  // Step 1, and PostgreSQL's walk: the matches among the first `recorrido`
  // rows of the description order.
  QString Primeras(int recorrido) const {
    return QStringLiteral("select top 100 primeras.DESCRIPCION, primeras.IDARTICULO") + DeLasPrimeras(recorrido, 1) +
           QStringLiteral(" order by primeras.DESCRIPCION, primeras.ID");
  }
  // Step 3: the matches among one in `paso` of those rows, counted.
  QString Muestra(int recorrido, int paso) const { return QStringLiteral("select count(*)") + DeLasPrimeras(recorrido, paso); }
  // SQLite's walk: its description index walked up to the walk's last
  // description (bound last), stopping at the page, where a subquery of
  // the walk's rows would be read whole first. The articles without a
  // description sort first there and pass no bound: their own look-up of
  // the index is merged in. A compound's order and limit (SQLite's own
  // words: the dialect's TOP cannot bound a union) merge the two in order.
  QString HastaElFin() const {
    const QString coincidencias =
        QStringLiteral("select v_ma_articulos.DESCRIPCION, v_ma_articulos.IDARTICULO, v_ma_articulos.ID from "
                       "v_ma_articulos") +
        EnLista(QStringLiteral("v_ma_articulos")) + Coinciden(QStringLiteral("v_ma_articulos")) + d_.filtro;
    return coincidencias + QStringLiteral(" and v_ma_articulos.DESCRIPCION is null union all ") + coincidencias +
           QStringLiteral(" and v_ma_articulos.DESCRIPCION <= ? order by DESCRIPCION, ID limit 100");
  }
  // Step 5: every match, sorted; the subquery's limit (above any table)
  // keeps it apart from the description's index, which no planner should
  // walk filtering most of the table for the first hundred.
  QString Todas(const Indice& indice) const {
    return QStringLiteral("select top 100 DESCRIPCION, IDARTICULO from (select top 2000000000 "
                          "v_ma_articulos.DESCRIPCION, v_ma_articulos.IDARTICULO, v_ma_articulos.ID from "
                          "v_ma_articulos") +
           EnLista(QStringLiteral("v_ma_articulos")) + Coinciden(QStringLiteral("v_ma_articulos"), indice.likeApartado) +
           indice.condicion + d_.filtro + QStringLiteral(") as candidatos order by DESCRIPCION, ID");
  }

 private:
  // The first rows of the description order: its index holds every column
  // read here, so no row of the table is read.
  QString DeLasPrimeras(int recorrido, int paso) const {
    return QStringLiteral(" from (select top %1 DESCRIPCION, IDARTICULO, ID, SUSPENDIDO from V_MA_ARTICULOS order "
                          "by DESCRIPCION, ID) as primeras")
               .arg(recorrido) +
           EnLista(QStringLiteral("primeras")) + Coinciden(QStringLiteral("primeras"), false, paso) + d_.filtro;
  }
  QString EnLista(const QString& tabla) const {
    if (d_.lista.isEmpty()) return {};
    return QStringLiteral(" inner join v_tarifario on ") + tabla +
           QStringLiteral(".idarticulo = v_tarifario.idarticulo and idlista = ") +
           valorsql::texto(sesion().gDB(), d_.lista);
  }
  // The match; with `paso` over one, only on the rows whose ID it divides
  // (tested first: the LIKE is what costs).
  static QString Coinciden(const QString& tabla, bool apartado = false, int paso = 1) {
    const auto columna = [&](const char* c) {
      return apartado ? QStringLiteral("rtrim(") + tabla + u'.' + QLatin1String(c) + u')' : tabla + u'.' + QLatin1String(c);
    };
    return QStringLiteral(" where ") +
           (paso > 1 ? tabla + QStringLiteral(".ID % ") + QString::number(paso) + QStringLiteral(" = 0 and ")
                     : QString()) +
           u'(' + columna("DESCRIPCION") + QStringLiteral(" like ? ESCAPE '\\' or ") + columna("IDARTICULO") +
           QStringLiteral(" like ? ESCAPE '\\') ");
  }

  const Definicion& d_;
};

// What differs between the engines, in one place. The substring index:
// SQLite's FTS tables, PostgreSQL's trigram indexes (which serve the LIKE
// itself, so only short runs need a condition of their own). SQLite counts
// its FTS candidates for free; PostgreSQL cannot without reading them. The
// walk: PostgreSQL reads the walk's rows as a subquery from the covering
// index; SQLite walks that index up to the walk's last row.
class ConsultasBusqueda::Motor {
 public:
  explicit Motor(const ConsultasBusqueda& c) : c_(c), postgres_(valorsql::enPostgres(c.cn_)) {}

  // The rows of the description order the walk reads unless a test sets it.
  int Recorrido() const { return postgres_ ? 160000 : 150000; }

  // `corta`: a text of one or two characters, looked up in the texts
  // written three times over, where it is a run of three or more.
  Indice IndiceDe(const QString& patron, bool corta) const {
    Indice i;
    if (corta && postgres_) {
      const QString triple = ado::SubstringIndex::tripleLike(patron, u'\\');
      i.condicion = QStringLiteral(" and (kt_fold3(v_ma_articulos.DESCRIPCION) like ? ESCAPE '\\' or "
                                   "kt_fold3(v_ma_articulos.IDARTICULO) like ? ESCAPE '\\') ");
      i.valores = {vb::Variant(triple), vb::Variant(triple)};
      i.likeApartado = true;
      return i;
    }
    const QString consulta = ado::SubstringIndex::matchQuery(patron, u'\\', corta ? 3 : 1);
    if (consulta.isEmpty() || !ado::SubstringIndex::inSqliteFile(c_.cn_)) return i;
    i.tablaFts = QString::fromLatin1(corta ? ado::SubstringIndex::kTableTriple : ado::SubstringIndex::kTable);
    i.condicion = QStringLiteral(" and v_ma_articulos.ID in (select rowid from ") + i.tablaFts +
                  QStringLiteral(" where ") + i.tablaFts + QStringLiteral(" match ?) ");
    i.valores = {vb::Variant(consulta)};
    return i;
  }

  // Step 2: whether the index's candidates are known to be at most `tope`
  // (counted up to one past it).
  bool PocosCandidatos(const Indice& i, int tope) const {
    if (i.tablaFts.isEmpty()) return false;
    ado::Recordset rs = valorsql::consulta(
        c_.cn_,
        QStringLiteral("SELECT COUNT(*) FROM (SELECT TOP %1 rowid FROM %2 WHERE %2 MATCH ?) AS candidatos")
            .arg(tope + 1)
            .arg(i.tablaFts),
        i.valores);
    return (valorsql::hayFila(rs) ? rs.Fields().Item(0).Value().toLong() : 0) <= tope;
  }

  // Step 4.
  Sentencia Recorrer(const Textos& textos, const QList<vb::Variant>& valores, int recorrido) const {
    if (postgres_) return {textos.Primeras(recorrido), valores};
    return {textos.HastaElFin(), valores + valores << vb::Variant(c_.FinRecorrido().value_or(QString()))};
  }

 private:
  const ConsultasBusqueda& c_;
  const bool postgres_;
};

int ConsultasBusqueda::Recorrido() const { return recorridoFijado_ ? maximoRecorrido_ : Motor(*this).Recorrido(); }

namespace {

// The look-up layer's entry for the database of `cn`, emptied when it has
// outlived its time.
EstadoConsultas::BaseBuscada& baseBuscada(ado::Connection& cn) {
  EstadoConsultas::BaseBuscada& b = estadoConsultas().basesBuscadas[cn.ConnectionString()];
  const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
  if (b.hasta <= ahora) b = EstadoConsultas::BaseBuscada{ahora + kVigenciaMs, {}, {}};
  return b;
}

}  // namespace

bool ConsultasBusqueda::TieneTriple() const {
  EstadoConsultas::BaseBuscada& b = baseBuscada(cn_);
  if (!b.indiceCorto) b.indiceCorto = ado::SubstringIndex::hasTriple(cn_);
  return *b.indiceCorto;
}

std::optional<QString> ConsultasBusqueda::FinRecorrido() const {
  if (Recorrido() <= 0) return std::nullopt;
  // A test's own walk length is not the engine's: asked apart, every time.
  EstadoConsultas::BaseBuscada* b = recorridoFijado_ ? nullptr : &baseBuscada(cn_);
  if (b && b->finRecorrido) return b->finRecorrido;
  // The description alone: its index gives it without reading the rows.
  ado::Recordset rs = valorsql::consulta(
      cn_,
      QStringLiteral("select top 1 DESCRIPCION from (select top %1 DESCRIPCION from V_MA_ARTICULOS order by "
                     "DESCRIPCION) as inicio order by DESCRIPCION desc")
          .arg(Recorrido()),
      {});
  std::optional<QString> fin;
  if (valorsql::hayFila(rs) && !rs.Fields().Item(0).Value().isNull()) fin = rs.Fields().Item(0).Value().toString();
  if (b) b->finRecorrido = fin;
  return fin;
}

std::optional<QList<ConsultasBusqueda::Fila>> ConsultasBusqueda::Leer(const Sentencia& sentencia, int maximo) const {
  ado::Recordset rs = valorsql::consulta(cn_, sentencia.sql, sentencia.valores);
  if (rs.State() != ado::adStateOpen) return std::nullopt;
  QList<Fila> filas;
  const bool unaColumna = rs.Fields().Count() < 2;
  while (!rs.Eof() && filas.size() < maximo) {
    filas << Fila{Texto(rs.Fields().Item(0).Value()), Texto(rs.Fields().Item(unaColumna ? 0 : 1).Value())};
    rs.MoveNext();
  }
  rs.Close();
  return filas;
}

ConsultasBusqueda::Plan ConsultasBusqueda::Planear(const Definicion& d, const QString& patron) const {
  Plan plan;
  if (!esMaestroDeArticulos(d) && d.lista.isEmpty()) return plan;
  // No run of three characters: one of one or two alone.
  const bool corta = ado::SubstringIndex::matchQuery(patron, u'\\').isEmpty();
  if (corta && (ado::SubstringIndex::tripleLike(patron, u'\\').isEmpty() || !TieneTriple())) return plan;
  plan.porPasos = true;
  plan.primerasFilas = corta;
  plan.indice = Motor(*this).IndiceDe(patron, corta);
  return plan;
}

ConsultasBusqueda::Sentencia ConsultasBusqueda::Llana(const Definicion& d, const QString& patron) {
  if (!d.lista.isEmpty())
    return {QStringLiteral("select top 100 DESCRIPCION, v_ma_articulos.IDarticulo from v_ma_articulos inner join "
                           "v_tarifario on v_ma_articulos.idarticulo = v_tarifario.idarticulo and idlista = ") +
                valorsql::texto(sesion().gDB(), d.lista) +
                QStringLiteral("   where (v_ma_articulos.idarticulo like ? ESCAPE '\\' or Descripcion like ? ESCAPE "
                               "'\\')  ") +
                d.filtro + QStringLiteral(" order by DESCRIPCION, v_ma_articulos.ID"),
            {vb::Variant(patron), vb::Variant(patron)}};
  if (igual(d.tabla, "MA_MODELOS"))
    return {QStringLiteral("select top 100 NOMBRE from MA_MODELOS where NOMBRE like ? ESCAPE '\\'  GROUP BY NOMBRE "),
            {vb::Variant(patron)}};
  // The article master's ties come by ID, as on its other paths.
  return {QStringLiteral("select top 100 ") + d.columnaDescripcion + u',' + d.columnaClave + QStringLiteral(" from ") +
              d.tabla + QStringLiteral(" where (") + d.columnaDescripcion + QStringLiteral(" like ? ESCAPE '\\' or ") +
              d.columnaClave + QStringLiteral(" like ? ESCAPE '\\' )  ") + d.filtro + QStringLiteral(" order by ") +
              d.columnaDescripcion + (esMaestroDeArticulos(d) ? QStringLiteral(", ID") : QString()),
          {vb::Variant(patron), vb::Variant(patron)}};
}

bool ConsultasBusqueda::MuestraPrometePagina(const Textos& textos, const QList<vb::Variant>& valores, int pagina) const {
  // Chosen by ID, which does not follow the description: a sample of the
  // matches themselves would follow the table's own order, which may put
  // them all late, and without any sample a text whose matches sort late
  // would walk every row for nothing.
  ado::Recordset rs = valorsql::consulta(cn_, textos.Muestra(Recorrido(), paso_), valores);
  const long enMuestra = valorsql::hayFila(rs) ? rs.Fields().Item(0).Value().toLong() : 0;
  return enMuestra * paso_ >= (paso_ > 1 ? pagina * 3 / 2 : pagina);
}

std::optional<QList<ConsultasBusqueda::Fila>> ConsultasBusqueda::Buscar(const Definicion& definicion,
                                                                         const QString& patron, int maximo) const {
  const Plan plan = Planear(definicion, patron);
  if (!plan.porPasos) return Leer(Llana(definicion, patron), maximo);

  const Motor motor(*this);
  const Textos textos(definicion);
  const QList<vb::Variant> valores{vb::Variant(patron), vb::Variant(patron)};
  const Sentencia todas{textos.Todas(plan.indice), valores + plan.indice.valores};
  const int pagina = std::min(maximo, 100);
  const auto llena = [&](const std::optional<QList<Fila>>& filas) { return filas && filas->size() >= pagina; };

  if (plan.primerasFilas) {  // 1
    std::optional<QList<Fila>> filas = Leer({textos.Primeras(kPrimerasFilas), valores}, maximo);
    if (llena(filas)) return filas;
  }
  if (motor.PocosCandidatos(plan.indice, maximoCandidatos_) || Recorrido() <= 0) return Leer(todas, maximo);  // 2
  if (!MuestraPrometePagina(textos, valores, pagina)) return Leer(todas, maximo);                             // 3
  std::optional<QList<Fila>> filas = Leer(motor.Recorrer(textos, valores, Recorrido()), maximo);             // 4
  if (llena(filas)) return filas;
  return Leer(todas, maximo);  // 5
}

QString ConsultasBusqueda::Filtro(const QString& catalogo) {
  if (igual(catalogo, "MA_CUENTAS_CAJAYBANCO"))
    return QStringLiteral("and (MEDIODEPAGO='' or MEDIODEPAGO IS NULL) and titulo = 0 AND CAJAYBANCO = 1");
  if (igual(catalogo, "MA_CUENTAS")) return QStringLiteral(" and Dada_De_Baja = 0 ");
  if (igual(catalogo, "MA_CUENTAS/SOLOIMPUTABLES"))
    return QStringLiteral(
        " and (TIPOVISTA IS NULL OR TIPOVISTA = '') AND (MEDIODEPAGO IS NULL OR MEDIODEPAGO = '' OR MEDIODEPAGO = "
        "'RI' OR MEDIODEPAGO = 'RG' OR MEDIODEPAGO = 'RB')  AND TITULO = 0 AND Dada_De_Baja = 0 ");
  if (igual(catalogo, "VT_PROVEEDORES") || igual(catalogo, "VT_CLIENTES")) return QStringLiteral("and Dada_De_Baja = 0");
  if (igual(catalogo, "V_MA_ARTICULOS") || igual(catalogo, "VT_MA_ARTICULOS")) return QStringLiteral("and SUSPENDIDO = 0");
  return {};
}

QString ConsultasBusqueda::CondicionVendedor(const QString& usuario) const {
  const QString nombre = vb::Trim(usuario);
  if (nombre.isEmpty()) return {};
  ado::Recordset rs =
      valorsql::consulta(cn_, QStringLiteral("SELECT * FROM ta_USUARIOS where LTRIM(RTRIM(NOMBRE)) = ?"), {vb::Variant(nombre)});
  if (rs.State() != ado::adStateOpen || rs.Eof()) return {};
  const QString vendedor = Texto(rs.Fields().Item(QStringLiteral("IdVendedor")).Value());
  rs.Close();
  if (vendedor.isEmpty()) return {};
  return QStringLiteral(" and IDVENDEDOR = ") + valorsql::texto(sesion().gDB(), vendedor);
}

QString ConsultasBusqueda::TablaTelefonos(const QString& cuenta) {
  const QString c = QStringLiteral(
      "TELEFONO IS NOT NULL AND TELEFONO NOT LIKE '%[a-zA-Z]%' AND "
      "(LEN(TELEFONO) - LEN(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE("
      "TELEFONO,'0',''),'1',''),'2',''),'3',''),'4',''),'5',''),'6',''),'7',''),'8',''),'9',''))) >= 6");
  return QStringLiteral("(SELECT CODIGO, (TELEFONO + ISNULL(' - ' + NULLIF(LTRIM(RTRIM(RAZON_SOCIAL)), ''), '')) "
                        "AS TELEFONO FROM VT_CLIENTES WHERE ") +
         c +
         QStringLiteral(" UNION SELECT DISTINCT IDCOMPROBANTE AS CODIGO, (TELEFONO + ISNULL(' - ' + "
                        "NULLIF(LTRIM(RTRIM(NOMBRE)), ''), '')) AS TELEFONO FROM V_MV_CPTE WHERE CUENTA = ") +
         valorsql::texto(sesion().gDB(), vb::Trim(cuenta)) + QStringLiteral(" AND ") + c + QStringLiteral(") AS X");
}

std::optional<ConsultasBusqueda::Ajuste> ConsultasBusqueda::Configuracion(const QString& clave) const {
  ado::Recordset rs = valorsql::consulta(cn_, QStringLiteral("SELECT TOP 1 VALOR AS Valor, VALORAUX AS ValorAux FROM TA_CONFIGURACION WHERE CLAVE = ?"),
      {vb::Variant(clave)});
  if (rs.State() != ado::adStateOpen || rs.Eof()) return std::nullopt;
  return Ajuste{Texto(rs.Fields().Item(QStringLiteral("Valor")).Value()),
                Texto(rs.Fields().Item(QStringLiteral("ValorAux")).Value())};
}

QString ConsultasBusqueda::Texto(const vb::Variant& valor) {
  if (valor.isNull() || valor.isEmpty()) return {};
  try {
    return valor.toString();
  } catch (const vb::VbError&) {
    // A value with no text of its own shows as blank.
    return {};
  }
}

}  // namespace lookup
