// "Aplicar Formulas" on the whole of a sales list made by kt-initdb (every
// article of the catalogue on list '   1'), nine formulas, beside one UPDATE
// statement that computes the same columns in the sqlite3 shell (our
// collation loaded, the program connection's settings), and with --pg beside
// the same statement in one psql session kept open. After a warm-up round
// the two sides take turns on the same database; prints medians, ratios and
// the window's peak memory above what it held before the command.
//
// With --desde CODE the window loads the list from that article code on
// (every page of it) and both sides change those rows only.
//
//   formulas_bench [--articles N] [--rounds R] [--desde CODE] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
//                  [--solo-pg]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "common/Formato.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "pricelists/EstadoTarifario.h"
#include "pricelists/FormulaPrecio.h"
#include "pricelists/widgets/FrmTarifario.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionCore.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

using banco::segundos;
using banco::mediana;

QTextStream out(stdout);

// The formulas typed into the window, and the same in SQL over the old cost.
const char* const kCajas[] = {"FCosto",  "FClase1", "FClase2", "FClase3", "FClase4",
                              "FClase5", "FClase6", "FClase7", "FClase8"};
QString formula(int i) {
  return i == 0 ? QStringLiteral("<COSTO>*1.01") : QStringLiteral("<COSTO>*1.%1").arg(i);
}
// What the window stores follows the list's settings: each result with the
// decimals of article prices, and the margin of the sales class worked out
// again (with the article's VAT data on a list with VAT included). Read from
// a loaded window before the rounds.
struct AjustesLista {
  int decimales = 2;
  int claseVenta = 1;  // 0: no sales class, no margin
  bool conIva = false;
  double tasaGeneral = 21;
};
AjustesLista lista;
// The first article code of the load (as typed); empty: the whole list.
QString desde;
// The same rows in SQL: the code as the list stores it (digits right-aligned).
QString condicionDesde() {
  if (desde.isEmpty()) return {};
  return QStringLiteral(" AND IDARTICULO >= '%1'").arg(desde.rightJustified(25, u' '));
}

void leerAjustes() {
  FrmTarifario v;
  v.txtFields[0]->setText(QStringLiteral("1"));
  v.cmdFiltrar_Click();
  lista.decimales = int(v.Edicion.ajustes.decimalesPrecio.toDouble());
  const int clase = v.Edicion.ajustes.colClasePrecioVenta - 10;
  lista.claseVenta = clase >= 1 && clase <= 8 ? clase : 0;
  lista.conIva = v.ChkConIVa->checkState() != Qt::Unchecked;
  lista.tasaGeneral = double(v.Edicion.ajustes.tasaIVAGeneral);
}

// The plain statement doing the same work: results rounded step by step as
// the window stores them, and the margin from the new cost and sales price.
QString actualizacion() {
  const QString d = QString::number(lista.decimales);
  const QString costo = QStringLiteral("ROUND(COSTO * 1.01, %1)").arg(d);
  const auto precio = [&](int n) { return QStringLiteral("ROUND(%1 * 1.%2, %3)").arg(costo).arg(n).arg(d); };
  QString sql = QStringLiteral("UPDATE V_TARIFARIO SET COSTO = ") + costo;
  for (int n = 1; n <= 8; ++n) sql += QStringLiteral(", PRECIO%1 = %2").arg(n).arg(precio(n));
  sql += QStringLiteral(", FCOSTO = '%1'").arg(formula(0));
  for (int n = 1; n <= 8; ++n) sql += QStringLiteral(", FCLASE%1 = '%2'").arg(n).arg(formula(n));
  QString desde;
  if (lista.claseVenta > 0) {
    const QString p = precio(lista.claseVenta);
    QString neto = p;
    if (lista.conIva) {
      neto = QStringLiteral("(CASE WHEN x.EXENTO <> 0 THEN %1 ELSE ROUND(%1 / (1 + COALESCE(NULLIF(x.TASAIVA, 0), %2) / 100.0), %3) END)")
                 .arg(p)
                 .arg(lista.tasaGeneral)
                 .arg(d);
      desde = QStringLiteral(" FROM (SELECT T.ID AS TID, COALESCE(A.EXENTO, 0) AS EXENTO, A.TASAIVA FROM V_TARIFARIO T "
                             "LEFT JOIN V_MA_ARTICULOS A ON A.IDARTICULO = T.IDARTICULO) x");
    }
    sql += QStringLiteral(", UTILIDAD = CASE WHEN %1 <= 0 THEN (CASE WHEN %2 > 0 THEN 100 ELSE 0 END) "
                          "ELSE ROUND((%3 / %1 - 1) * 100, %4) END")
               .arg(costo, p, neto, d);
  }
  sql += QStringLiteral(", ACTUALIZABASE = 0, DESDETRIGGER = 0") + desde;
  sql += QStringLiteral(" WHERE IDLISTA = '   1' AND TIPOLISTA = 'V' AND (POLITICAPRECIOS IS NULL OR "
                        "LTRIM(RTRIM(POLITICAPRECIOS)) = '')") +
         condicionDesde();
  if (!desde.isEmpty()) sql += QStringLiteral(" AND x.TID = V_TARIFARIO.ID");
  return sql;
}

// The cost and prices of every row the formulas change, by row key.
using Importes = std::vector<std::pair<long, std::array<vb::Currency, 9>>>;
Importes importesDeLaLista() {
  // The whole list in one statement, for the check only: on a large list and
  // a busy machine it may take longer than the program's own time limit.
  ado::Connection& cn = sesion().gDB().gCnn();
  const long limite = cn.CommandTimeout();
  cn.setCommandTimeout(0);
  struct Restaurar {
    ado::Connection& cn;
    long limite;
    ~Restaurar() { cn.setCommandTimeout(limite); }
  } restaurar{cn, limite};
  ado::Recordset rs = cn.Execute(QStringLiteral(
      "SELECT ID, COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8 FROM V_TARIFARIO "
      "WHERE IDLISTA = '   1' AND TIPOLISTA = 'V' AND (POLITICAPRECIOS IS NULL OR LTRIM(RTRIM(POLITICAPRECIOS)) = '') ") +
      condicionDesde() + QStringLiteral(" ORDER BY ID"));
  Importes filas;
  for (; !rs.Eof(); rs.MoveNext()) {
    std::array<vb::Currency, 9> v;
    for (int c = 0; c < 9; ++c) v[std::size_t(c)] = rs(1 + c).Value().isNull() ? vb::Currency() : rs(1 + c).Value().toCurrency();
    filas.emplace_back(rs(0).Value().toLong(), v);
  }
  return filas;
}

// What the text evaluator gives for the formulas over `antes`, each result
// seen by the next formulas of the row: what the command must store.
Importes esperados(Importes antes) {
  for (auto& [id, v] : antes) {
    ValoresFormula valores;
    valores.costo = v[0];
    for (int n = 0; n < 8; ++n) valores.clase[std::size_t(n)] = v[std::size_t(n + 1)];
    for (int i = 0; i < 9; ++i) {
      QString f = formula(i);
      v[std::size_t(i)] = common::RedondeaMoneda(FormulaPrecio::Evaluar(f, valores), vb::Variant(lista.decimales));
      if (i == 0) valores.costo = v[0];
      else valores.clase[std::size_t(i - 1)] = v[std::size_t(i)];
    }
  }
  return antes;
}

long distintas(const Importes& a, const Importes& b) {
  if (a.size() != b.size()) return long(std::max(a.size(), b.size()));
  long n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

struct Ronda {
  double segundos = 0;
  double cpu = 0;   // the process's processor time during the command
  long picoKb = 0;  // anonymous memory above what was held before the command
};

// One window: the list shown (not timed), the formulas typed, the command
// timed; every changed row is then checked against the text evaluator.
// `medirMemoria`: the memory sampler runs beside the command (it gives memory
// back to the system first, which the command then takes again: timed rounds
// go without it).
bool rondaVentana(Ronda* r, bool medirMemoria) {
  FrmTarifario v;
  v.resize(1400, 860);
  v.txtFields[0]->setText(QStringLiteral("1"));
  v.txtFields.ByDataField(QStringLiteral("CodigoDesde"))->setText(desde);
  v.cmdFiltrar_Click();
  for (int i = 0; i < 9; ++i) v.txtFields.ByDataField(QLatin1String(kCajas[i]))->setText(formula(i));
  QCoreApplication::processEvents();
  Importes esperado = esperados(importesDeLaLista());
  ui::Script::clear();
  ui::Script::answer(ui::vbYes);
  {
    std::optional<banco::PicoMemoria> memoria;
    if (medirMemoria) memoria.emplace();
    QElapsedTimer t;
    const double cpu = banco::segundosCpu();
    t.start();
    v.AplicarFormulas();
    r->segundos = segundos(t);
    r->cpu = banco::segundosCpu() - cpu;
    r->picoKb = memoria ? memoria->crecimientoKb() : 0;
  }
  const QStringList avisos = ui::Script::prompts();
  const bool aplicadas = !avisos.isEmpty() && avisos.last().startsWith(QStringLiteral("Proceso Finalizado!!!"));
  if (!aplicadas) out << "la ventana no aplicó las fórmulas: " << avisos.join(QStringLiteral(" | ")) << "\n";
  const long mal = aplicadas ? distintas(importesDeLaLista(), esperado) : 0;
  if (mal != 0) out << "¡" << mal << " filas difieren de lo que da el evaluador!\n";
  esperado = {};
  return aplicadas && mal == 0;
}

// The sum of the `tiempos` times the client printed for the script's
// statements (`patron`, in units of `aSegundos`); the script ends with
// `marca`, a command that prints FIN-DE-RONDA.
bool correr(ClienteSql& cliente, const QString& guion, const QString& marca, const QString& patron, double aSegundos,
            int tiempos, double* total) {
  QString texto;
  if (!cliente.run(guion + QStringLiteral("\n") + marca + QStringLiteral("\n"), QStringLiteral("FIN-DE-RONDA"), &texto))
    return false;
  QList<double> t;
  auto it = QRegularExpression(patron).globalMatch(texto);
  while (it.hasNext()) t << it.next().captured(1).toDouble() * aSegundos;
  if (t.size() != tiempos) {
    out << "el cliente dio: " << texto << "\n";
    return false;
  }
  *total = 0;
  for (double x : t) *total += x;
  return true;
}

void informe(const QString& titulo, const QString& otro, const std::vector<Ronda>& ventana,
             const std::vector<double>& plano, int filas, long pico, long picoCacheChicaKb = -1) {
  std::vector<double> t, cpu;
  for (const Ronda& r : ventana) {
    t.push_back(r.segundos);
    cpu.push_back(r.cpu);
  }
  out << "\n" << titulo << QStringLiteral(": %1 filas, mediana de %2 rondas alternadas tras una de calentamiento; carga %3\n")
                               .arg(filas)
                               .arg(ventana.size())
                               .arg(banco::carga());
  out << "  lado plano: el mismo UPDATE en una sesión de " << otro << " abierta toda la corrida\n";
  out << QStringLiteral("  Aplicar Formulas (ventana)  %1 s\n").arg(mediana(t), 0, 'f', 3);
  out << QStringLiteral("  un UPDATE en %1  %2 s\n").arg(otro, -14).arg(mediana(plano), 0, 'f', 3);
  out << QStringLiteral("  ratio %1x; tiempo de procesador de la ventana %2 s\n")
             .arg(mediana(t) / mediana(plano), 0, 'f', 2)
             .arg(mediana(cpu), 0, 'f', 3);
  out << QStringLiteral("  memoria anónima: pico de la ventana sobre la previa, en la ronda de calentamiento +%1 MB\n")
             .arg(double(pico) / 1024, 0, 'f', 1);
  if (picoCacheChicaKb >= 0)
    out << QStringLiteral("  la misma con la caché de páginas de SQLite en 2 MB y sin mapeo: +%1 MB\n")
               .arg(double(picoCacheChicaKb) / 1024, 0, 'f', 1);
  out << "  cada fila escrita es la que da el evaluador de fórmulas\n";
  out.flush();
}

int filasDeLaLista() {
  return sesion()
      .gDB()
      .gCnn()
      .Execute(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'"))(0)
      .Value()
      .toLong();
}

bool abrirSesion(const QString& servidor, const QString& base) {
  DB_Dll& db = sesion().gDB();
  db.gServidor = servidor;
  db.gDBName = base;
  db.gUsuario = db.gUserPassWord = base;
  db.OpenServerADODB(false, 3, QString(), false, false);
  if (!db.gOpenFlag) {
    out << "no se pudo abrir " << servidor << " " << base << "\n";
    return false;
  }
  db.gEsAdmin = true;
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  estadoConfig().gCantidadDecimales = QStringLiteral("2");
  return true;
}

bool sqlite(int articulos, int rondas, QString archivo) {
  if (archivo.isEmpty()) archivo = QStringLiteral("/tmp/kt_formulas_bench_%1.db").arg(articulos);
  // Made once by kt-initdb in its own process and reused: a large one takes long to make.
  if (!banco::prepararBase(archivo, articulos)) return false;
  const QFileInfo info(archivo);
  if (!abrirSesion(QStringLiteral("sqlite:") + info.absolutePath(), info.completeBaseName())) return false;
  ClienteSql shell(QStringLiteral("sqlite3"),
                   {QStringLiteral("-bail"), QStringLiteral("-cmd"), QStringLiteral(".load " KT_KTCI_EXTENSION), archivo},
                   QProcessEnvironment::systemEnvironment(), out);
  const QString ajustes = QStringLiteral(
      "PRAGMA journal_mode=WAL;\nPRAGMA synchronous=NORMAL;\nPRAGMA cache_size=-65536;\n"
      "PRAGMA mmap_size=1073741824;\n");
  leerAjustes();
  const QString guion = ajustes + QStringLiteral(".timer on\nBEGIN;\n") + actualizacion() +
                        QStringLiteral(";\nCOMMIT;\n.timer off");
  std::vector<Ronda> ventana;
  std::vector<double> plano;
  long pico = 0;
  for (int r = 0; r <= rondas; ++r) {
    Ronda v;
    double p = 0;
    for (int lado = 0; lado < 2; ++lado) {
      if ((lado + r) % 2 == 0) {
        if (!rondaVentana(&v, r == 0)) return false;
      } else if (!correr(shell, guion, QStringLiteral(".print FIN-DE-RONDA"), QStringLiteral("Run Time: real ([0-9.]+)"),
                               1.0, 3, &p)) {
        return false;
      }
    }
    if (r == 0) {
      pico = v.picoKb;
      continue;
    }
    ventana.push_back(v);
    plano.push_back(p);
  }
  // Once more, outside the timed rounds, with the page cache held small:
  // what the command itself holds.
  {
    // Straight to the driver: the program's statements take no PRAGMA.
    QSqlQuery q(sesion().gDB().gCnn().core()->db());
    if (!q.exec(QStringLiteral("PRAGMA cache_size=-2000")) || !q.exec(QStringLiteral("PRAGMA mmap_size=0"))) {
      out << "PRAGMA: " << q.lastError().text() << "\n";
      return false;
    }
  }
  Ronda chica;
  if (!rondaVentana(&chica, true)) return false;
  informe(QStringLiteral("SQLite"), QStringLiteral("sqlite3"), ventana, plano, filasDeLaLista(), pico, chica.picoKb);
  sesion().gDB().gCnn().Close();
  reiniciarSesion();
  return true;
}

bool postgres(const QString& servidor, const QString& user, const QString& password, int articulos, int rondas) {
  const QString base = QStringLiteral("kt_bench_formulas");
  const QString destino = QStringLiteral("pg:%1/%2").arg(servidor, base);
  // One left by an earlier run that holds the articles is taken as it is.
  if (!banco::prepararBasePg(servidor, base, user, password, articulos)) return false;
  const initdb::DatabaseTarget t = initdb::DatabaseTarget::parse(destino, user, password);
  if (!user.isEmpty()) qputenv("KT_DB_USER", user.toUtf8());
  if (!password.isEmpty()) qputenv("KT_DB_PASSWORD", password.toUtf8());
  if (!abrirSesion(QStringLiteral("pg:") + servidor, base)) return false;
  ClienteSql psql(t, out);
  leerAjustes();
  const QString guion = QStringLiteral("\\timing on\nBEGIN;\n") + actualizacion() +
                        QStringLiteral(";\nCOMMIT;\n\\timing off");
  std::vector<Ronda> ventana;
  std::vector<double> plano;
  long pico = 0;
  for (int r = 0; r <= rondas; ++r) {
    Ronda v;
    double p = 0;
    for (int lado = 0; lado < 2; ++lado) {
      if ((lado + r) % 2 == 0) {
        if (!rondaVentana(&v, r == 0)) return false;
      } else if (!correr(psql, guion, QStringLiteral("\\echo FIN-DE-RONDA"), QStringLiteral("Time: ([0-9.]+) ms"), 0.001,
                              3, &p)) {
        return false;
      }
    }
    if (r == 0) {
      pico = v.picoKb;
      continue;
    }
    ventana.push_back(v);
    plano.push_back(p);
  }
  informe(QStringLiteral("PostgreSQL"), QStringLiteral("psql"), ventana, plano, filasDeLaLista(), pico);
  sesion().gDB().gCnn().Close();
  reiniciarSesion();
  QString ignorado;
  t.drop(&ignorado);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int articulos = 100000, rondas = 5;
  QString pg, user, password, db;
  bool soloPg = false;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    const auto valor = [&]() { return i + 1 < args.size() ? args.at(++i) : QString(); };
    if (args[i] == QLatin1String("--articles")) articulos = valor().toInt();
    else if (args[i] == QLatin1String("--rounds")) rondas = std::max(1, valor().toInt());
    else if (args[i] == QLatin1String("--pg")) pg = valor();
    else if (args[i] == QLatin1String("--user")) user = valor();
    else if (args[i] == QLatin1String("--password")) password = valor();
    else if (args[i] == QLatin1String("--db")) db = valor();
    else if (args[i] == QLatin1String("--solo-pg")) soloPg = true;
    else if (args[i] == QLatin1String("--desde")) desde = valor();
    else {
      out << "uso: formulas_bench [--articles N] [--rounds R] [--desde CODIGO] [--db ARCHIVO.db] [--pg HOST:PUERTO] "
             "[--user U] [--password P] [--solo-pg]\n";
      return 2;
    }
  }
  QTemporaryDir carpeta;
  qputenv("ZKR_HOME", carpeta.path().toLocal8Bit());
  ui::Script::enable();
  CvDbGrid::setLineaComando(QStringLiteral(" ; @server=sqlite:/tmp; @dbname=bench; @usuario=ADMIN; @Password=admin;"));
  int codigo = 0;
  try {
    if (!soloPg && !sqlite(articulos, rondas, db)) codigo = 1;
    if (codigo == 0 && !pg.isEmpty() && !postgres(pg, user, password, articulos, rondas)) codigo = 1;
  } catch (const vb::VbError& e) {
    out << "error " << e.Number << ": " << e.Description << "\n";
    codigo = 1;
  }
  estadoTarifario().ventana = nullptr;
  return codigo;
}
