#include "ConsultasBusqueda.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"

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

namespace {

bool igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

int ConsultasBusqueda::Recorrido() const {
  if (maximoRecorrido_ < 0) maximoRecorrido_ = valorsql::enPostgres(cn_) ? 160000 : 150000;
  return maximoRecorrido_;
}

bool ConsultasBusqueda::TieneTriple() const {
  if (!triple_) triple_ = ado::SubstringIndex::hasTriple(cn_);
  return *triple_;
}

QString ConsultasBusqueda::RestriccionSubcadenas(const QString& patron, bool corta, QList<vb::Variant>& valores,
                                                  QString* tablaFts) const {
  tablaFts->clear();
  if (corta && valorsql::enPostgres(cn_)) {
    // The trigram indexes of the texts written three times over serve this
    // LIKE of the same written so.
    const QString triple = ado::SubstringIndex::tripleLike(patron, u'\\');
    valores << vb::Variant(triple) << vb::Variant(triple);
    return QStringLiteral(" and (kt_triple(v_ma_articulos.DESCRIPCION) like ? ESCAPE '\\' or "
                          "kt_triple(v_ma_articulos.IDARTICULO) like ? ESCAPE '\\') ");
  }
  const QString consulta = ado::SubstringIndex::matchQuery(patron, u'\\', corta ? 3 : 1);
  if (consulta.isEmpty() || !ado::SubstringIndex::inSqliteFile(cn_)) return {};
  valores << vb::Variant(consulta);
  *tablaFts = QString::fromLatin1(corta ? ado::SubstringIndex::kTableTriple : ado::SubstringIndex::kTable);
  return QStringLiteral(" and v_ma_articulos.ID in (select rowid from ") + *tablaFts + QStringLiteral(" where ") +
         *tablaFts + QStringLiteral(" match ?) ");
}

long ConsultasBusqueda::CandidatosSqlite(const QString& tabla, const vb::Variant& consulta) const {
  ado::Recordset rs = valorsql::consulta(
      cn_,
      QStringLiteral("SELECT COUNT(*) FROM (SELECT TOP %1 rowid FROM %2 WHERE %2 MATCH ?) AS candidatos")
          .arg(maximoCandidatos_ + 1)
          .arg(tabla),
      {consulta});
  return valorsql::hayFila(rs) ? rs.Fields().Item(0).Value().toLong() : 0;
}

std::optional<QList<ConsultasBusqueda::Fila>> ConsultasBusqueda::Leer(const QString& sql, const QList<vb::Variant>& valores,
                                                                        int maximo) const {
  ado::Recordset rs = valorsql::consulta(cn_, sql, valores);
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

std::optional<QString> ConsultasBusqueda::FinRecorrido() const {
  if (finRecorrido_ || Recorrido() <= 0) return finRecorrido_;
  // Kept for the process a while: every window's first search would read
  // the walk's rows for it, and a row added since only moves where a walk
  // stops, not what it finds.
  struct Fin {
    QString descripcion;
    qint64 hasta;
  };
  static QHash<QString, Fin> fines;
  const QString clave = cn_.ConnectionString() + u'|' + QString::number(Recorrido());
  const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
  if (!recorridoFijado_) {
    const auto f = fines.constFind(clave);
    if (f != fines.constEnd() && f->hasta > ahora) return finRecorrido_ = f->descripcion;
  }
  // The description alone: its index gives it without reading the rows.
  ado::Recordset rs = valorsql::consulta(
      cn_,
      QStringLiteral("select top 1 DESCRIPCION from (select top %1 DESCRIPCION from V_MA_ARTICULOS order by "
                     "DESCRIPCION) as inicio order by DESCRIPCION desc")
          .arg(Recorrido()),
      {});
  if (valorsql::hayFila(rs) && !rs.Fields().Item(0).Value().isNull())
    finRecorrido_ = rs.Fields().Item(0).Value().toString();
  if (!recorridoFijado_ && finRecorrido_) fines.insert(clave, Fin{*finRecorrido_, ahora + 10 * 60 * 1000});
  return finRecorrido_;
}

std::optional<QList<ConsultasBusqueda::Fila>> ConsultasBusqueda::Buscar(const Definicion& definicion,
                                                                         const QString& patron, int maximo) const {
  const QString& d = definicion.columnaDescripcion;
  const QString& k = definicion.columnaClave;
  QString sql;
  QList<vb::Variant> valores{vb::Variant(patron), vb::Variant(patron)};
  const bool articulos = igual(definicion.tabla, "V_MA_ARTICULOS") && igual(d, "DESCRIPCION") && igual(k, "IDARTICULO");
  const bool conLista = !definicion.lista.isEmpty();
  // A run of one or two characters alone is looked up in the texts written
  // three times over, where it is one of three or more.
  const bool corta = ado::SubstringIndex::matchQuery(patron, u'\\').isEmpty();
  if ((articulos || conLista) &&
      (!corta || (!ado::SubstringIndex::tripleLike(patron, u'\\').isEmpty() && TieneTriple()))) {
    // The matches found through the substring index (SQLite's FTS table,
    // PostgreSQL's trigram indexes) and sorted apart: the limit sits outside
    // the subquery, which no planner merges into a walk of the
    // description's index filtering most of the table for the first
    // hundred. When the matches are common, the first rows of the
    // description order are walked instead, if a sample of those rows says
    // they hold the page; only when they do not are all the matches sorted.
    // With a price list, only the list's articles.
    const auto enLista = [&](const QString& tabla) {
      return conLista ? QStringLiteral(" inner join v_tarifario on ") + tabla +
                            QStringLiteral(".idarticulo = v_tarifario.idarticulo and idlista = ") +
                            valorsql::texto(sesion().gDB(), definicion.lista)
                      : QString();
    };
    QList<vb::Variant> conIndice = valores;
    QString fts;
    const QString indice = RestriccionSubcadenas(patron, corta, conIndice, &fts);
    // On PostgreSQL a short run's own LIKE is written apart from the trigram
    // indexes, which would read every row for it (it has no three
    // characters to look up) beside the index that serves it.
    const bool apartarLike = corta && fts.isEmpty() && !indice.isEmpty();
    // The match; with `paso` over one, only on the rows whose ID it divides
    // (tested first: the LIKE is what costs).
    const auto coinciden = [](const QString& tabla, bool apartado = false, int paso = 1) {
      const auto columna = [&](const char* c) {
        return apartado ? QStringLiteral("rtrim(") + tabla + u'.' + QLatin1String(c) + u')'
                        : tabla + u'.' + QLatin1String(c);
      };
      return QStringLiteral(" where ") +
             (paso > 1 ? tabla + QStringLiteral(".ID % ") + QString::number(paso) + QStringLiteral(" = 0 and ")
                       : QString()) +
             u'(' + columna("DESCRIPCION") + QStringLiteral(" like ? ESCAPE '\\' or ") + columna("IDARTICULO") +
             QStringLiteral(" like ? ESCAPE '\\') ");
    };
    // The first rows of the description order, those of the walk: its
    // index holds every column read here, so no row of the table is read.
    const auto deLasPrimeras = [&](int recorrido, int paso) {
      return QStringLiteral(" from (select top %1 DESCRIPCION, IDARTICULO, ID, SUSPENDIDO from V_MA_ARTICULOS order "
                            "by DESCRIPCION, ID) as primeras")
                 .arg(recorrido) +
             enLista(QStringLiteral("primeras")) + coinciden(QStringLiteral("primeras"), false, paso) +
             definicion.filtro;
    };
    const auto primeras = [&](int recorrido) {
      return QStringLiteral("select top 100 primeras.DESCRIPCION, primeras.IDARTICULO") + deLasPrimeras(recorrido, 1) +
             QStringLiteral(" order by primeras.DESCRIPCION, primeras.ID");
    };
    const int pagina = std::min(maximo, 100);
    // A letter or two is mostly found at once in the first rows: tried
    // before the index, whose pieces of one repeated letter are in most rows.
    if (corta) {
      std::optional<QList<Fila>> primerasFilas = Leer(primeras(2000), valores, maximo);
      if (primerasFilas && primerasFilas->size() >= pagina) return primerasFilas;
    }
    // Every match, sorted; the subquery's limit (above any table) keeps it
    // apart from the description's index.
    const auto todas = [&] {
      return Leer(QStringLiteral("select top 100 DESCRIPCION, IDARTICULO from (select top 2000000000 "
                                 "v_ma_articulos.DESCRIPCION, v_ma_articulos.IDARTICULO, v_ma_articulos.ID from "
                                 "v_ma_articulos") +
                      enLista(QStringLiteral("v_ma_articulos")) +
                      coinciden(QStringLiteral("v_ma_articulos"), apartarLike) + indice + definicion.filtro +
                      QStringLiteral(") as candidatos order by DESCRIPCION, ID"),
                  conIndice, maximo);
    };
    // SQLite counts its FTS candidates alone, without reading the rows: up
    // to the bound they are sorted at once.
    if ((!fts.isEmpty() && CandidatosSqlite(fts, conIndice.last()) <= maximoCandidatos_) || Recorrido() <= 0)
      return todas();
    // The matches among one in `paso` of the walk's rows, by ID (which does
    // not follow the description): the walk is begun only when they promise
    // the page with room to spare. Without it, a text whose matches sort
    // late would walk every row for nothing, and any sample of the matches
    // themselves follows the table's own order, which may put them all late.
    {
      ado::Recordset rs = valorsql::consulta(cn_, QStringLiteral("select count(*)") + deLasPrimeras(Recorrido(), paso_),
                                             valores);
      const long enMuestra = valorsql::hayFila(rs) ? rs.Fields().Item(0).Value().toLong() : 0;
      if (enMuestra * paso_ < (paso_ > 1 ? pagina * 3 / 2 : pagina)) return todas();
    }
    std::optional<QList<Fila>> filas;
    if (valorsql::enPostgres(cn_)) {
      filas = Leer(primeras(Recorrido()), valores, maximo);
    } else {
      // SQLite walks its description index up to the walk's last row and
      // stops at the page, where a subquery of the walk's rows would be
      // read whole first.
      filas = Leer(QStringLiteral("select top 100 v_ma_articulos.DESCRIPCION, v_ma_articulos.IDARTICULO from "
                                  "v_ma_articulos") +
                       enLista(QStringLiteral("v_ma_articulos")) + coinciden(QStringLiteral("v_ma_articulos")) +
                       definicion.filtro +
                       QStringLiteral(" and v_ma_articulos.DESCRIPCION <= ? order by v_ma_articulos.DESCRIPCION, "
                                      "v_ma_articulos.ID"),
                   QList<vb::Variant>(valores) << vb::Variant(FinRecorrido().value_or(QString())), maximo);
    }
    if (filas && filas->size() >= pagina) return filas;
    return todas();
  }
  if (conLista) {
    // A text too short for the substring index: the description's order.
    sql = QStringLiteral("select top 100 DESCRIPCION, v_ma_articulos.IDarticulo from v_ma_articulos inner join "
                         "v_tarifario on v_ma_articulos.idarticulo = v_tarifario.idarticulo and idlista = ") +
          valorsql::texto(sesion().gDB(), definicion.lista) +
          QStringLiteral("   where (v_ma_articulos.idarticulo like ? ESCAPE '\\' or Descripcion like ? ESCAPE '\\')  ") +
          definicion.filtro + QStringLiteral(" order by DESCRIPCION, v_ma_articulos.ID");
  } else if (igual(definicion.tabla, "MA_MODELOS")) {
    sql = QStringLiteral("select top 100 NOMBRE from MA_MODELOS where NOMBRE like ? ESCAPE '\\'  GROUP BY NOMBRE ");
    valores.removeLast();
  } else {
    // The article master's ties come by ID, as from its candidates.
    sql = QStringLiteral("select top 100 ") + d + u',' + k + QStringLiteral(" from ") + definicion.tabla +
          QStringLiteral(" where (") + d + QStringLiteral(" like ? ESCAPE '\\' or ") + k +
          QStringLiteral(" like ? ESCAPE '\\' )  ") + definicion.filtro + QStringLiteral(" order by ") + d +
          (articulos ? QStringLiteral(", ID") : QString());
  }
  return Leer(sql, valores, maximo);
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
