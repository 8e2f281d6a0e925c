// Loading one article into the supermarket article window's record: an
// article with 50 components, 10 categories, 5 tasks, 7 units with their
// coefficients and stock limits in two depots, on a database made by
// kt-initdb. The gateway's read (statements sent, time) beside the same
// reads as one plain SELECT per table in one sqlite3 shell (and one psql
// session with --pg) kept open for the whole run, each statement run once
// before it is timed. An article with one component shows that the
// statements do not grow with the rows. After a warm-up round the sides
// take turns.
//
//   articulo_super_bench [--articles N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "MotoresBanco.h"
#include "articles_super/DatosArticuloSuper.h"
#include "data/DB_Dll.h"

#include "platform/ado/StatementLog.h"
#include "platform/ado/TransactionScope.h"

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace {

using banco::mediana;
using banco::out;
using banco::segundos;

QString codigoBanco(int n) { return QString::number(n).rightJustified(25, u' '); }
QString litBanco(int n) { return u'\'' + codigoBanco(n) + u'\''; }

constexpr int kGrande = 1;   // 50 components, 10 categories, 5 tasks, 7 units, 2 depots
constexpr int kChico = 100;  // one component
constexpr int kComponentes = 50, kCategorias = 10, kTareas = 5;

// The rows that hang off the two articles; untimed. The units: purchase and
// stock forward, transport only the other way round, and four barcode units.
bool sembrar(DB_Dll& db) {
  ado::TransactionScope tx(db.gCnn());
  QStringList s;
  for (int a : {kGrande, kChico})
    for (const char* t : {"V_MA_ARTCATREL", "V_MA_INSUMOS", "V_MA_INSUMOSTAREAS", "S_TA_EQUIV", "V_TA_DEPOSITO_MM"})
      s << QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = %2").arg(QLatin1String(t), litBanco(a));
  s << QStringLiteral("DELETE FROM V_TA_CATEGORIAARTICULO WHERE IDCATEGORIA LIKE ' 9%'")
    << QStringLiteral("DELETE FROM V_TA_TAREAS WHERE IDTAREA LIKE ' 8%'");
  for (int i = 0; i < kCategorias; ++i) {
    s << QStringLiteral("INSERT INTO V_TA_CATEGORIAARTICULO (IDCATEGORIA, DESCRIPCION) VALUES (' 9%1', 'CATEGORIA %1')")
             .arg(i, 2, 10, QLatin1Char('0'));
    s << QStringLiteral("INSERT INTO V_MA_ARTCATREL (IDARTICULO, IDCATEGORIA) VALUES (%1, ' 9%2')")
             .arg(litBanco(kGrande))
             .arg(i, 2, 10, QLatin1Char('0'));
  }
  for (int i = 0; i < kTareas; ++i) {
    s << QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, VALORCOSTO) VALUES (' 8%1', 'TAREA %1', 600)")
             .arg(i, 2, 10, QLatin1Char('0'));
    s << QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA, DESCRIPCION, MINUTOS, SEGUNDOS) "
                        "VALUES (%1, ' 8%2', 'TAREA %2', 10, 30)")
             .arg(litBanco(kGrande))
             .arg(i, 2, 10, QLatin1Char('0'));
  }
  for (int i = 0; i < kComponentes; ++i)
    s << QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                        "VALUES (%1, %2, '   1', 2, 0)")
             .arg(litBanco(kGrande), litBanco(200 + i));
  s << QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                      "VALUES (%1, %2, '   1', 1, 0)")
           .arg(litBanco(kChico), litBanco(300));
  s << QStringLiteral("UPDATE V_MA_ARTICULOS SET IDUNIDAD = '   1', UD_CPRA = '   7', UD_STOCK = '   5', UD_TTE = '   6', "
                      "UMCB1 = '   2', UMCB2 = '   3', UMCB3 = '   4', UMCB4 = '   8' WHERE IDARTICULO = %1")
           .arg(litBanco(kGrande));
  const struct {
    const char *unidad, *equivalente, *coeficiente;
  } filas[] = {{"   7", "   1", "12"}, {"   5", "   1", "24"}, {"   1", "   6", "4"}, {"   2", "   1", "1.5"},
               {"   3", "   1", "2"},  {"   4", "   1", "3"},  {"   8", "   1", "10"}};
  for (const auto& f : filas)
    s << QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) "
                        "VALUES (%1, '%2', '%3', %4, 0)")
             .arg(litBanco(kGrande), QLatin1String(f.unidad), QLatin1String(f.equivalente),
                  QLatin1String(f.coeficiente));
  for (int d = 1; d <= 2; ++d)
    s << QStringLiteral("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO) VALUES (%1, '   %2', 5, 20)")
             .arg(litBanco(kGrande))
             .arg(d);
  if (!banco::ejecutarTodas(db, s)) return false;
  tx.commit();
  return true;
}

// The same reads as one plain SELECT per table, written for the engine.
QString lecturas(int n, bool pg) {
  const QString a = litBanco(n);
  const QStringList tsql{
      QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + a,
      QStringLiteral("SELECT R.IDCATEGORIA, C.DESCRIPCION FROM V_MA_ARTCATREL R LEFT JOIN V_TA_CATEGORIAARTICULO C ON "
                     "C.IDCATEGORIA = R.IDCATEGORIA WHERE R.IDARTICULO = ") +
          a,
      QStringLiteral("SELECT I.*, A.DESCRIPCION, A.COSTO FROM V_MA_INSUMOS I LEFT JOIN V_MA_ARTICULOS A ON "
                     "I.IDARTICULOINSUMO = A.IDARTICULO WHERE I.IDARTICULO = ") +
          a,
      QStringLiteral("SELECT T.*, C.VALORCOSTO FROM V_MA_INSUMOSTAREAS T LEFT JOIN V_TA_TAREAS C ON C.IDTAREA = "
                     "T.IDTAREA WHERE T.IDARTICULO = ") +
          a,
      QStringLiteral("SELECT IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE FROM S_TA_EQUIV WHERE IDARTICULO = ") + a,
      QStringLiteral("SELECT COUNT(*), ISNULL(SUM(MINIMO), 0), ISNULL(SUM(MAXIMO), 0) FROM V_TA_DEPOSITO_MM WHERE "
                     "IDARTICULO = ") +
          a,
  };
  return banco::guionDelMotor(tsql, pg);
}

// The shells print whole milliseconds, more than one read takes here: the
// plain side is the clock around kVeces rounds of the six statements sent to
// the kept session (output thrown away), less the clock around an empty
// script, per round.
constexpr int kVeces = 25;

bool rondaPlana(ClienteSql& c, bool pg, int n, double* porLectura) {
  return banco::tiempoPlano(c, pg, lecturas(n, pg), kVeces, porLectura);
}

// kVeces reads by the gateway: the statements one read sends, and the
// seconds per read.
int leer(int n, double* tiempo, articulos_super::RegistroArticuloSuper* r) {
  articulos_super::DatosArticuloSuper datos(sesion().gDB());
  std::optional<articulos_super::RegistroArticuloSuper> leido;
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < kVeces; ++i) {
    if (i == 1) ado::StatementLog::clear();
    leido = datos.LeerArticulo(codigoBanco(n));
  }
  *tiempo = segundos(t) / kVeces;
  if (leido) *r = *leido;
  return static_cast<int>(ado::StatementLog::texts().size()) / (kVeces - 1);
}

bool medir(const QString& motor, ClienteSql& cliente, bool pg, int rondas) {
  if (!sembrar(sesion().gDB())) return false;
  ado::StatementLog::enable();
  std::vector<double> programa, plano, programaChico, planoChico;
  int sentenciasGrande = 0, sentenciasChico = 0;
  articulos_super::RegistroArticuloSuper grande, chico;
  for (int r = 0; r <= rondas; ++r) {
    double p = 0, c = 0, pc = 0, cc = 0;
    for (int lado = 0; lado < 2; ++lado) {
      if ((lado + r) % 2 == 0) {
        sentenciasGrande = leer(kGrande, &p, &grande);
        sentenciasChico = leer(kChico, &pc, &chico);
      } else if (!rondaPlana(cliente, pg, kGrande, &c) || !rondaPlana(cliente, pg, kChico, &cc)) {
        return false;
      }
    }
    if (r == 0) continue;
    programa.push_back(p);
    plano.push_back(c);
    programaChico.push_back(pc);
    planoChico.push_back(cc);
  }
  const QString otro = pg ? QStringLiteral("psql") : QStringLiteral("sqlite3");
  out << "\n" << motor << ": por lectura, mediana (mejor) de " << rondas << " rondas de " << kVeces
      << " lecturas, alternadas tras una de calentamiento; carga " << banco::carga() << "\n";
  out << "  artículo con " << grande.componentes.size() << " insumos, " << grande.categorias.size() << " categorías, "
      << grande.tareas.size() << " tareas, 7 unidades (compra " << grande.coeficientes.compra << ", stock "
      << grande.coeficientes.stock << ", transporte " << grande.coeficientes.transporte << "), límites en "
      << grande.limites.filas << " depósitos\n";
  out << "    DatosArticuloSuper::LeerArticulo: " << sentenciasGrande << " sentencias, " << banco::milisegundos(programa) << "\n";
  out << "    lado plano, un SELECT por tabla (6) en " << otro << " (sesión abierta, reloj menos un guion vacío): "
      << banco::milisegundos(plano) << "\n";
  out << "    ratio " << QString::number(mediana(programa) / mediana(plano), 'f', 2) << "x\n";
  out << "  artículo con " << chico.componentes.size() << " insumo: " << sentenciasChico << " sentencias, "
      << banco::milisegundos(programaChico) << "; plano " << banco::milisegundos(planoChico) << "; ratio "
      << QString::number(mediana(programaChico) / mediana(planoChico), 'f', 2) << "x\n";
  out.flush();
  return grande.componentes.size() == kComponentes && grande.categorias.size() == kCategorias &&
         sentenciasGrande == sentenciasChico;
}

}  // namespace

int main(int argc, char** argv) {
  return banco::principal(argc, argv, QStringLiteral("articulo_super_bench"), QStringLiteral("super"), medir);
}
