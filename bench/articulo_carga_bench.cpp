// Showing one article with 50 components (and 5 tasks, 5 categories, unit
// equivalences and stock limits in two depots) in the article window, on a
// database of 2,000 articles made by kt-initdb: the statements the load sends
// (statement log) and its time (also in ms, and in processor time, which a
// busy machine disturbs less), beside the same reads run as plain statements
// in one sqlite3 shell kept open for the whole run. The same counts for an article with one component
// and one task show that the statements do not grow with the rows.
//
//   articulo_carga_bench [--runs R] [--db FILE]
#include "BancoComun.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "articles/DatosArticulo.h"
#include "data/Accesos.h"

#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/ado/TransactionScope.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <vector>

namespace {

using banco::medida;
using banco::out;
using banco::segundos;

QString codigo(int n) { return QString::number(n).rightJustified(25, u' '); }
QString lit(int n) { return u'\'' + codigo(n) + u'\''; }

constexpr int kArticulos = 2000;
constexpr int kGrande = 1;   // the article with 50 components
constexpr int kChico = 100;  // the article with one

bool sembrar(DB_Dll& db) {
  ado::TransactionScope t(db.gCnn());
  QStringList s;
  for (int i = 0; i < 5; ++i) {
    s << QStringLiteral("INSERT INTO V_TA_CATEGORIAARTICULO (IDCATEGORIA, DESCRIPCION) VALUES ('  9%1', 'CATEGORIA %1')")
             .arg(i);
    s << QStringLiteral("INSERT INTO V_MA_ARTCATREL (IDARTICULO, IDCATEGORIA) VALUES (%1, '  9%2')").arg(lit(kGrande)).arg(i);
    s << QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, VALORCOSTO) VALUES ('  8%1', 'TAREA %1', 600)")
             .arg(i);
    s << QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA, DESCRIPCION, MINUTOS, SEGUNDOS) "
                        "VALUES (%1, '  8%2', 'TAREA %2', 10, 30)")
             .arg(lit(kGrande))
             .arg(i);
  }
  for (int i = 0; i < 50; ++i)
    s << QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                        "VALUES (%1, %2, '   1', 2, 0)")
             .arg(lit(kGrande), lit(200 + i));
  s << QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                      "VALUES (%1, %2, '   1', 1, 0)")
           .arg(lit(kChico), lit(300));
  // And one task: its catalogue's read is sent only for an article with tasks.
  s << QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA, DESCRIPCION, MINUTOS, SEGUNDOS) "
                      "VALUES (%1, '  80', 'TAREA 0', 5, 0)")
           .arg(lit(kChico));
  for (int a : {kGrande, kChico}) {
    s << QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES (%1, '   5', "
                        "'   1', 12)")
             .arg(lit(a));
    s << QStringLiteral("UPDATE V_MA_ARTICULOS SET UD_CPRA = '   5' WHERE IDARTICULO = %1").arg(lit(a));
  }
  for (int d = 1; d <= 2; ++d)
    s << QStringLiteral("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO) VALUES (%1, '   %2', 5, "
                        "20)")
             .arg(lit(kGrande))
             .arg(d);
  for (const QString& sql : s)
    if (!db.EjecutaConsultaSQL(sql)) {
      out << "no se pudo: " << sql << "\n";
      return false;
    }
  t.commit();
  return true;
}

// The processor time of this thread, in seconds: unlike the clock, it does
// not count the time the load waits for a processor on a busy machine.
double cpuHilo() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// One load as the code box's validation makes it: the article's row, then
// the window's load of the record and its rows. Returns the statements sent;
// `tiempo` the clock's time, `cpu` (when given) the processor time.
int cargar(frmMA_Articulos& v, int n, double* tiempo, double* cpu = nullptr) {
  ado::StatementLog::clear();
  QElapsedTimer t;
  const double cpu0 = cpuHilo();
  t.start();
  QString c = codigo(n);
  articulos::DatosArticulo::ArticuloBuscado b = articulos::DatosArticulo(accesos::db()).BuscarArticulo(c);
  v.Edicion.guardado = std::move(b.articulo);
  v.Edicion.columnas = std::move(b.columnas);
  v.AsignarDatos();
  *tiempo = segundos(t);
  if (cpu) *cpu = cpuHilo() - cpu0;
  return static_cast<int>(ado::StatementLog::texts().size());
}

// The same reads as plain statements.
QStringList lecturas(int n) {
  const QString a = lit(n);
  return {
      QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + a,
      QStringLiteral("SELECT V_MA_INSUMOS.*, V_MA_ARTICULOS.DESCRIPCION, V_MA_ARTICULOS.COSTO FROM V_MA_INSUMOS LEFT "
                     "JOIN V_MA_ARTICULOS ON V_MA_INSUMOS.IDARTICULOINSUMO = V_MA_ARTICULOS.IDARTICULO WHERE "
                     "V_MA_INSUMOS.IDARTICULO = ") +
          a,
      QStringLiteral("SELECT R.IDCATEGORIA, C.DESCRIPCION FROM V_MA_ARTCATREL R LEFT JOIN V_TA_CATEGORIAARTICULO C ON "
                     "C.IDCATEGORIA = R.IDCATEGORIA WHERE R.IDARTICULO = ") +
          a,
      QStringLiteral("SELECT T.*, C.VALORCOSTO FROM V_MA_INSUMOSTAREAS T LEFT JOIN V_TA_TAREAS C ON C.IDTAREA = "
                     "T.IDTAREA WHERE T.IDARTICULO = ") +
          a,
      QStringLiteral("SELECT IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE FROM S_TA_EQUIV WHERE IDARTICULO = ") + a,
      QStringLiteral("SELECT COUNT(*), IFNULL(SUM(MINIMO), 0), IFNULL(SUM(MAXIMO), 0) FROM V_TA_DEPOSITO_MM WHERE "
                     "IDARTICULO = ") +
          a,
      QStringLiteral("SELECT RUTA_ARCHIVO, OBSERVACIONES FROM V_MA_ARTICULOS_REL WHERE IDARTICULO = ") + a,
  };
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int runs = 9;
  QString archivo;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("--runs")) runs = std::max(1, args[i + 1].toInt());
    if (args[i] == QLatin1String("--db")) archivo = args[i + 1];
  }
  QTemporaryDir dir;
  if (archivo.isEmpty()) archivo = dir.filePath(QStringLiteral("carga.db"));
  if (!banco::prepararBase(archivo, kArticulos)) return 1;
  const QFileInfo fi(archivo);
  if (!banco::abrirSesion(QStringLiteral("sqlite:") + fi.absolutePath(), fi.completeBaseName(), QStringLiteral("ADMIN"),
                          QStringLiteral("admin"), dir.path()))
    return 1;
  DB_Dll& db = sesion().gDB();
  if (!sembrar(db)) return 1;

  frmMA_Articulos v;
  v.Cargar();
  ado::StatementLog::enable();
  std::vector<double> ventana, procesador, shell;
  int sentenciasGrande = 0, sentenciasChico = 0;
  // Rounds alternate which side goes first; the first warms both up (each
  // plain statement runs once before it is timed) and is not counted.
  for (int r = 0; r <= runs; ++r) {
    double t = 0, cpu = 0;
    std::vector<double> tiempos;
    if (r % 2 == 1 && !banco::tiemposShell(archivo, lecturas(kGrande), &tiempos)) return 1;
    sentenciasGrande = cargar(v, kGrande, &t, &cpu);
    if (r > 0) ventana.push_back(t);
    if (r > 0) procesador.push_back(cpu);
    sentenciasChico = cargar(v, kChico, &t);
    if (r % 2 == 0 && !banco::tiemposShell(archivo, lecturas(kGrande), &tiempos)) return 1;
    double total = 0;
    for (double x : tiempos) total += x;
    if (r > 0) shell.push_back(total);
  }
  double tc = 0;
  cargar(v, kGrande, &tc);
  const QStringList enviadas = ado::StatementLog::texts();
  out << "artículo con " << v.MSFlexGrid2->Rows() - 1 << " insumos, " << v.MSFlexGrid4->Rows() - 1 << " tareas\n";
  out << "sentencias de la carga: " << sentenciasGrande << " (con un insumo: " << sentenciasChico << ")\n";
  for (const QString& s : enviadas) out << "  " << s.left(110) << "\n";
  out << runs << " rondas alternadas tras una de calentamiento, mediana (mejor); carga " << banco::carga() << "\n";
  out << "ventana: " << medida(ventana) << "\n";
  // In ms as well: a load takes a few, below the seconds' resolution above.
  out << "ventana en ms: " << QString::number(banco::mediana(ventana) * 1000, 'f', 2) << "; procesador: "
      << QString::number(banco::mediana(procesador) * 1000, 'f', 2) << " (mejor "
      << QString::number(*std::min_element(procesador.begin(), procesador.end()) * 1000, 'f', 2) << ")\n";
  out << "lado plano: las mismas " << lecturas(kGrande).size()
      << " lecturas en un shell sqlite3 abierto toda la corrida: " << medida(shell) << "\n";
  out << "lado plano en ms: " << QString::number(banco::mediana(shell) * 1000, 'f', 2) << "\n";
  // The shell times each statement to the ms: seven reads may all show 0.
  if (banco::mediana(shell) > 0)
    out << "ratio: " << QString::number(banco::mediana(ventana) / banco::mediana(shell), 'f', 2) << "x\n";
  else
    out << "ratio: sin cifra (el lado plano queda bajo el ms que mide el shell)\n";
  out.flush();
  return sentenciasGrande == sentenciasChico ? 0 : 2;
}
