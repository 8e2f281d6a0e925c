// The plans of the statements the programs send against the article master
// and the price-list rows, as a recorded run sent them (text and bound
// values, one JSON line each, in planes_sentencias.jsonl), on a master of
// some thousand articles in two sales lists and a supplier's purchase list,
// stored list by list as kt-initdb and the programs store them, with the
// engine's statistics taken: none of them may read either table whole, nor
// walk one of its indexes whole, nor scan it under a LIMIT (the scan counts
// on meeting a matching row soon, and a list stored after others meets its
// first row only once it has read all of theirs). Where PostgreSQL reads so
// small a table by a scan with no LIMIT over it, the plan with sequential
// scans off must show an index serving it. A statement that reads a table
// whole by intent (a structure probe, the whole catalogue, a bounded walk of
// the description order) says why in the fixture; one still known to scan
// says so too, and the check expects its scan until it is fixed.
#include "BaseLookup.h"

#include "data/DB_Dll.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/SqlTranslator.h"
#include "platform/ado/SubstringIndex.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {

constexpr int kArticulosPlanes = 20000;

struct Sentencia {
  QString sql;
  QStringList valores;
  QString recorre;    // why it reads a table whole (or none of it) by intent
  QString recorreEn;  // "pg" or "sqlite" when that is on one engine alone
  QString pendiente;  // a known scan still sent: the check expects it
  QString pendienteEn;  // "pg" or "sqlite" when the scan is that engine's alone
  QString motor;      // "sqlite" or "pg" when only that engine sends it
};

QList<Sentencia> registradas() {
  QFile f(QStringLiteral(KT_PLANES_SENTENCIAS));
  QList<Sentencia> out;
  if (!f.open(QIODevice::ReadOnly)) return out;
  for (const QByteArray& linea : f.readAll().split('\n')) {
    if (linea.trimmed().isEmpty()) continue;
    const QJsonObject o = QJsonDocument::fromJson(linea).object();
    Sentencia s{o.value(QStringLiteral("sql")).toString(), {}, o.value(QStringLiteral("recorre")).toString(),
                o.value(QStringLiteral("recorreEn")).toString(),
                o.value(QStringLiteral("pendiente")).toString(), o.value(QStringLiteral("pendienteEn")).toString(),
                o.value(QStringLiteral("motor")).toString()};
    for (const QJsonValue& v : o.value(QStringLiteral("valores")).toArray()) s.valores << v.toString();
    out << s;
  }
  return out;
}

// The statement with its values written in as literals, in the order of its marks.
QString conValores(const Sentencia& s) {
  QString out;
  qsizetype k = 0;
  bool enTexto = false;
  for (const QChar c : s.sql) {
    if (c == u'\'') enTexto = !enTexto;
    if (c == u'?' && !enTexto && k < s.valores.size())
      out += u'\'' + QString(s.valores[k++]).replace(u'\'', QStringLiteral("''")) + u'\'';
    else
      out += c;
  }
  return out;
}

class PlanesSentencias : public baselookup::PruebaLookup {
 protected:
  QSqlDatabase nativa() { return db().gCnn().core()->db(); }

  // Articles with distinct codes and descriptions, each in the sales lists 1
  // and 2 and in the purchase list 0001 of one supplier, a list's rows
  // stored together after the list before it; statistics taken.
  void llenar() {
    const QString articulos = QStringLiteral(
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA, CUENTAPROVEEDOR, CODIGOARTPROVEEDOR, "
        "IDUNIDAD) SELECT %1, 'ARTICULO ' || i, '779' || i, '2.1.1.0001', 'P' || i, '   1' FROM %2");
    const QString filas = QStringLiteral(
        "INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, DESCRIPCIONARTICULO, "
        "CUENTAPROVEEDOR, IDUNIDAD, FCOSTO) SELECT '%1', '%2', IDARTICULO, CODIGOARTPROVEEDOR, DESCRIPCION, %3, "
        "'   1', '<COSTO>' FROM V_MA_ARTICULOS ORDER BY IDARTICULO");
    const auto listas = [&] {
      nativo(filas.arg(QStringLiteral("   1"), QStringLiteral("V"), QStringLiteral("NULL")));
      nativo(filas.arg(QStringLiteral("   2"), QStringLiteral("V"), QStringLiteral("NULL")));
      nativo(filas.arg(QStringLiteral("0001"), QStringLiteral("C"), QStringLiteral("'2.1.1.0001'")));
    };
    if (esPg()) {
      nativo(articulos.arg(QStringLiteral("lpad(i::text, 25)"),
                           QStringLiteral("generate_series(1, %1) i").arg(kArticulosPlanes)));
      listas();
      // The trigram indexes of the substring search, as kt-initdb makes them.
      QSqlDatabase cn = nativa();
      QString error;
      EXPECT_TRUE(ado::SubstringIndex::create(cn, ado::Backend::Postgres, &error)) << error.toStdString();
      nativo(QStringLiteral("ANALYZE"));
    } else {
      nativo(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                 .arg(kArticulosPlanes) +
             articulos.arg(QStringLiteral("substr('                         ' || i, -25)"), QStringLiteral("n")));
      listas();
      nativo(QStringLiteral("ANALYZE"));
    }
  }

  // The first column of a PostgreSQL index; empty for an expression.
  QString primeraColumna(const QString& indice) {
    const QStringList c = nativo(QStringLiteral(
        "SELECT a.attname FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid JOIN pg_attribute a ON "
        "a.attrelid = i.indrelid AND a.attnum = i.indkey[0] WHERE c.relname = '%1'").arg(indice));
    return c.value(0);
  }

  // The table the plan reads whole, or empty.
  QString recorrida(const QString& tsql) {
    const ado::TranslatedBatch b =
        ado::SqlTranslator::translate(tsql, esPg() ? ado::Backend::Postgres : ado::Backend::Sqlite);
    if (!b.ok()) {
      ADD_FAILURE() << tsql.toStdString() << ": " << b.error.toStdString();
      return {};
    }
    static const QRegularExpression pg(QStringLiteral("Seq Scan on (v_ma_articulos|v_tarifario)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sqlite(QStringLiteral("^SCAN (V_MA_ARTICULOS|V_TARIFARIO)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // An index walked from end to end (no condition on its first column)
    // reads the table whole as well.
    static const QRegularExpression recorrido(
        QStringLiteral("Index (Only )?Scan (Backward )?using (\\S+) on (v_ma_articulos|v_tarifario)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // A PostgreSQL scan of either table that a LIMIT above it stops early
    // (the LIMIT expects fewer rows than the scan, and the nodes between
    // them pass rows on as they come). Its line, or empty.
    static const QRegularExpression nodo(QStringLiteral("^(\\s*)(->\\s*)?([A-Za-z][A-Za-z ]*?)\\s*(\\(|on |using |$)"));
    auto bajoLimite = [&](const QStringList& plan) -> QString {
      static const QStringList pasan{QStringLiteral("Nested Loop"), QStringLiteral("Subquery Scan"),
                                     QStringLiteral("Result"), QStringLiteral("Append"), QStringLiteral("Gather"),
                                     QStringLiteral("Memoize")};
      const auto sangria = [](const QString& l) { return l.indexOf(QStringLiteral("->")); };
      static const QRegularExpression estimadas(QStringLiteral("rows=(\\d+)"));
      const auto filas = [](const QString& l) { return estimadas.match(l).captured(1).toDouble(); };
      for (qsizetype i = 0; i < plan.size(); ++i) {
        if (!pg.match(plan[i]).hasMatch()) continue;
        // Up the tree: each parent is the nearest node line less indented.
        for (qsizetype j = i - 1, hijo = sangria(plan[i]); j >= 0; --j) {
          const qsizetype s = plan[j].contains(QStringLiteral("->")) ? sangria(plan[j]) : -1;
          if (s >= hijo || (s < 0 && j > 0)) continue;
          const QString tipo = nodo.match(plan[j]).captured(3).trimmed();
          if (tipo.startsWith(QStringLiteral("Limit"))) {
            if (filas(plan[j]) < filas(plan[i])) return plan[i].trimmed();
            break;
          }
          if (std::none_of(pasan.begin(), pasan.end(), [&](const QString& p) { return tipo.startsWith(p); })) break;
          hijo = s;
        }
      }
      return {};
    };
    // The first line of `plan` that reads a table whole: a scan, or (on
    // PostgreSQL, with `indices`) an index walked whole.
    auto entera = [&](const QStringList& plan, bool indices) -> QString {
      for (qsizetype i = 0; i < plan.size(); ++i) {
        const QString& l = plan[i];
        if ((esPg() ? pg : sqlite).match(l).hasMatch()) return l.trimmed();
        const QRegularExpressionMatch m = recorrido.match(l);
        if (!indices || !esPg() || !m.hasMatch()) continue;
        const QString primera = primeraColumna(m.captured(3));
        if (primera.isEmpty()) continue;
        const QRegularExpression sobreElla(QStringLiteral("\\b%1\\b").arg(primera));
        bool condicion = false;
        for (qsizetype j = i + 1; j < plan.size() && !plan[j].contains(QStringLiteral("->")); ++j)
          condicion = condicion || (plan[j].contains(QStringLiteral("Index Cond")) && sobreElla.match(plan[j]).hasMatch());
        if (!condicion) return l.trimmed();
      }
      return {};
    };
    for (const QString& s : b.statements) {
      const QString explicar = esPg() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ");
      const QStringList plan = nativo(explicar + s);
      if (esPg())
        if (const QString l = bajoLimite(plan); !l.isEmpty()) return l + u'\n' + plan.join(u'\n');
      QString linea = entera(plan, true);
      // A small table may be read whole by choice: the same plan with
      // sequential scans off says whether an index serves it at all.
      if (!linea.isEmpty() && esPg() && linea.contains(QStringLiteral("Seq Scan"), Qt::CaseInsensitive)) {
        nativo(QStringLiteral("SET enable_seqscan = off"));
        const QStringList sinScan = nativo(explicar + s);
        nativo(QStringLiteral("RESET enable_seqscan"));
        linea = entera(sinScan, true);
        if (!linea.isEmpty()) return linea + u'\n' + sinScan.join(u'\n');
      } else if (!linea.isEmpty()) {
        return linea + u'\n' + plan.join(u'\n');
      }
    }
    return {};
  }
};

TEST_P(PlanesSentencias, NingunaSentenciaRegistradaRecorreArticulosNiListas) {
  const QList<Sentencia> sentencias = registradas();
  ASSERT_FALSE(sentencias.isEmpty()) << KT_PLANES_SENTENCIAS;
  llenar();
  int vistas = 0;
  for (const Sentencia& s : sentencias) {
    const QString motor = esPg() ? QStringLiteral("pg") : QStringLiteral("sqlite");
    if ((!s.recorre.isEmpty() && (s.recorreEn.isEmpty() || s.recorreEn == motor)) ||
        (!s.motor.isEmpty() && s.motor != motor))
      continue;
    ++vistas;
    const QString sql = conValores(s);
    const QString tabla = recorrida(sql);
    if (s.pendiente.isEmpty() || (!s.pendienteEn.isEmpty() && s.pendienteEn != motor))
      EXPECT_TRUE(tabla.isEmpty()) << sql.toStdString() << "\n" << tabla.toStdString();
    else
      EXPECT_FALSE(tabla.isEmpty()) << "ya no recorre: quitar la marca \"pendiente\"\n" << sql.toStdString();
  }
  EXPECT_GT(vistas, 50);
}

// The check itself: a column without an index is read whole on both
// engines; the supplier's purchase list is found through its index, and
// without that index it is read whole too. On PostgreSQL a list's first row
// asked for in no order (a formula row, a grid's first row) is a scan under
// a LIMIT, which sequential scans off would hide behind an index.
TEST_P(PlanesSentencias, ElControlVeLosRecorridos) {
  llenar();
  EXPECT_FALSE(recorrida(QStringLiteral("SELECT TOP 1 IDLISTA FROM V_TARIFARIO WHERE NOMBRE = 'X'")).isEmpty());
  if (esPg())
    for (const char* primera : {"SELECT TOP 1 FCOSTO, MODIFICAPRECIOS FROM V_TARIFARIO WHERE TIPOLISTA = 'V' AND "
                                "IDLISTA = '   2' AND (POLITICAPRECIOS IS NULL OR POLITICAPRECIOS = '')",
                                "SELECT TOP 1 IdArticulo, CodigoBarra, DescMarca, Precio1 FROM VT_TARIFARIO_ARTICULOS "
                                "WHERE TIPOLISTA = 'V' AND IDLISTA = '   2'"}) {
      const QString linea = recorrida(QString::fromLatin1(primera));
      EXPECT_TRUE(linea.contains(QStringLiteral("Seq Scan"))) << primera << "\n" << linea.toStdString();
    }
  const QString proveedor = QStringLiteral(
      "SELECT TOP 1 idLista FROM V_TARIFARIO WHERE cuentaproveedor = '2.1.1.0001' AND TipoLista = 'C' ORDER BY idLista");
  EXPECT_TRUE(recorrida(proveedor).isEmpty());
  nativo(QStringLiteral("BEGIN"));
  nativo(QStringLiteral("DROP INDEX IX_V_TARIFARIO_CUENTAPROVEEDOR"));
  EXPECT_FALSE(recorrida(proveedor).isEmpty())
      << nativo(QStringLiteral("EXPLAIN ") +
                ado::SqlTranslator::translate(proveedor, esPg() ? ado::Backend::Postgres : ado::Backend::Sqlite)
                    .statements.value(0))
             .join(u'\n')
             .toStdString();
  nativo(QStringLiteral("ROLLBACK"));
}

INSTANTIATE_TEST_SUITE_P(Motores, PlanesSentencias, KT_MOTORES);

}  // namespace
