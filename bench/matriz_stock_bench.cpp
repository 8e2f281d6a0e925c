// The stock matrix of one parent with 500 variants (sexes H and M, 10 sizes,
// 25 colours), each with two stock movements, on a database made by
// kt-initdb: the matrix read by the variants' stock class (statements sent,
// time) beside the same SELECT of the variants and their stock, run as a
// plain statement in one sqlite3 shell (and one psql session with --pg) kept
// open for the whole run. After a warm-up round the sides take turns.
//
//   matriz_stock_bench [--articles N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "MotoresBanco.h"
#include "articles/variants/MatrizStock.h"
#include "data/DB_Dll.h"

#include "platform/ado/SqlTranslator.h"
#include "platform/ado/StatementLog.h"
#include "platform/ado/TransactionScope.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <vector>

namespace {

using articulos::variantes::ContextoVariantes;
using articulos::variantes::MatrizStock;
using banco::mediana;
using banco::out;
using banco::segundos;

constexpr int kTalles = 10, kColores = 25;

// The sizes (codes 901..) and colours (951..), the 500 variants of article 1
// as plain rows, and two movements of each; untimed.
bool familia(DB_Dll& db) {
  ado::TransactionScope tx(db.gCnn());
  QStringList s{
      QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'TALLE_ART_MT%' OR CLAVE LIKE 'COLOR_ART_MC%'"),
      QStringLiteral("DELETE FROM V_MV_STOCK WHERE SUBSTRING(IDARTICULO, 1, 2) = '1|'"),
      QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE SUBSTRING(IDARTICULO, 1, 2) = '1|'")};
  for (int t = 0; t < kTalles; ++t)
    s << QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, DESCRIPCION, VALOR) VALUES ('DATOS', "
                        "'TALLE_ART_MT%1', '%2', 'MT%1')")
             .arg(t, 2, 10, QLatin1Char('0'))
             .arg(QString::number(901 + t).rightJustified(25, u' '));
  for (int k = 0; k < kColores; ++k)
    s << QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, DESCRIPCION, VALOR, VALORAUX) VALUES ('DATOS', "
                        "'COLOR_ART_MC%1', '%2', 'MC%1', '255')")
             .arg(k, 2, 10, QLatin1Char('0'))
             .arg(QString::number(951 + k).rightJustified(25, u' '));
  int n = 0;
  for (const char* sexo : {"H", "M"})
    for (int t = 0; t < kTalles; ++t)
      for (int k = 0; k < kColores; ++k) {
        const QString codigo = QStringLiteral("1|%1|%2|%3").arg(QLatin1String(sexo)).arg(901 + t).arg(951 + k);
        s << QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, TALLEDEFAULT, COLORDEFAULT, IDUNIDAD) "
                            "VALUES ('%1', 'ARTICULO 1 %2', 'MT%3', 'MC%4', '   1')")
                 .arg(codigo, codigo)
                 .arg(t, 2, 10, QLatin1Char('0'))
                 .arg(k, 2, 10, QLatin1Char('0'));
        for (int d = 1; d <= 2; ++d) {
          ++n;
          s << QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, IDDEPOSITO, IDARTICULO, CANTIDAD) "
                              "VALUES ('AJ', '0001-00000001', %1, '   %2', '%3', %4)")
                   .arg(n)
                   .arg(d)
                   .arg(codigo)
                   .arg(QString::number(n % 7) + QStringLiteral(".5"));
        }
      }
  if (!banco::ejecutarTodas(db, s)) return false;
  tx.commit();
  return true;
}

// The matrix's read of the variants and their stock, its pattern written in.
QString lectura(bool pg) {
  const ado::TranslatedBatch b = ado::SqlTranslator::translate(
      QStringLiteral("SELECT IDARTICULO, TALLEDEFAULT, COLORDEFAULT, COALESCE((SELECT SUM(S.STOCK) FROM "
                     "STK_MA_ARTICULOS S WHERE S.IDARTICULO = V_MA_ARTICULOS.IDARTICULO), 0) * 1.0 AS STOCK FROM "
                     "V_MA_ARTICULOS WHERE SUBSTRING(IDARTICULO, 1, 2) = '1|' AND NOT TALLEDEFAULT IS NULL ORDER BY IDARTICULO"),
      pg ? ado::Backend::Postgres : ado::Backend::Sqlite);
  if (!b.ok()) out << "no se tradujo: " << b.error << "\n";
  return b.statements.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
}

bool rondaPlana(ClienteSql& c, bool pg, double* segundosLectura) {
  const QString guion =
      pg ? QStringLiteral("\\o /dev/null\n\\timing on\n") + lectura(true) + QStringLiteral("\\timing off\n\\o\n\\echo FIN\n")
         : QStringLiteral(".output /dev/null\n.timer on\n") + lectura(false) +
               QStringLiteral(".timer off\n.output stdout\n.print FIN\n");
  QString texto;
  if (!c.run(guion, QStringLiteral("FIN"), &texto)) return false;
  const QRegularExpressionMatch m =
      QRegularExpression(pg ? QStringLiteral("Time: ([0-9.]+) ms") : QStringLiteral("Run Time: real ([0-9.]+)"))
          .match(texto);
  if (!m.hasMatch()) {
    out << "el cliente no dio su tiempo: " << texto << "\n";
    return false;
  }
  *segundosLectura = m.captured(1).toDouble() * (pg ? 0.001 : 1.0);
  return true;
}

bool medir(const QString& motor, ClienteSql& cliente, bool pg, int rondas) {
  DB_Dll& db = sesion().gDB();
  if (!familia(db)) return false;
  ado::StatementLog::enable();
  std::vector<double> programa, plano;
  int sentencias = 0, celdas = 0;
  for (int r = 0; r <= rondas; ++r) {
    double p = 0, c = 0;
    for (int lado = 0; lado < 2; ++lado) {
      if ((lado + r) % 2 == 0) {
        ado::StatementLog::clear();
        QElapsedTimer t;
        t.start();
        const MatrizStock m = MatrizStock::Leer(db, ContextoVariantes{QStringLiteral("1"), {}});
        p = segundos(t);
        sentencias = int(ado::StatementLog::texts().size());
        celdas = 0;
        for (int f = 0; f < m.colores().size(); ++f)
          for (int k = 0; k < m.talles().size(); ++k) celdas += m.stock(f, k).has_value();
      } else if (!rondaPlana(cliente, pg, &c)) {
        return false;
      }
    }
    if (r == 0) continue;
    programa.push_back(p);
    plano.push_back(c);
  }
  const QString otro = pg ? QStringLiteral("psql") : QStringLiteral("sqlite3");
  out << "\n" << motor << ": matriz de 500 variantes (" << celdas << " celdas con stock, H y M sumados); mediana (mejor) de "
      << rondas << " rondas alternadas tras una de calentamiento; carga " << banco::carga() << "\n";
  out << "  MatrizStock::Leer: " << sentencias << " sentencias (catálogo y variantes), " << banco::medida(programa)
      << "\n";
  out << "  lado plano, el mismo SELECT de las variantes y su stock en " << otro << ": " << banco::medida(plano) << "\n";
  out << "  ratio " << QString::number(mediana(programa) / mediana(plano), 'f', 2) << "x\n";
  out.flush();
  for (const char* sql : {"DELETE FROM V_MV_STOCK WHERE SUBSTRING(IDARTICULO, 1, 2) = '1|'",
                          "DELETE FROM V_MA_ARTICULOS WHERE SUBSTRING(IDARTICULO, 1, 2) = '1|'"})
    if (!db.EjecutaConsultaSQL(QString::fromLatin1(sql))) out << "no se borró la familia\n";
  return celdas == kTalles * kColores;
}

}  // namespace

int main(int argc, char** argv) {
  return banco::principal(argc, argv, QStringLiteral("matriz_stock_bench"), QStringLiteral("matriz"), medir);
}
