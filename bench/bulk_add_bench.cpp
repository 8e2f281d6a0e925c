// "Todos los Articulos" on an empty sales list of a kt-initdb database of N
// articles (100,000 by default): the click of the price-list window (the
// question answered, every article added in one transaction, the report, the
// list shown again), beside one INSERT ... SELECT writing the same rows in one
// sqlite3 shell kept open for the whole run (the program's collation loaded
// from libktci, the settings of the program's connection), and with --pg beside the same statement in one
// psql session kept open for every round. After a warm-up round the two sides
// take turns; the list is emptied between rounds outside the clock. Prints
// medians, best times, ratios and the window's peak memory growth during the warm-up
// click, and checks that both sides wrote the same rows.
//
//   bulk_add_bench [--articles N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
//                  [--solo-pg] [--conservar-pg]
#include "BancoComun.h"
#include "ClienteSql.h"

#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "pricelists/FilaNuevaLista.h"
#include "pricelists/EstadoTarifario.h"
#include "pricelists/widgets/FrmTarifario.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "tools/kt-initdb/InitDb.h"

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
#include <optional>
#include <vector>

namespace {

using banco::segundos;
using banco::mediana;
using banco::medida;
using banco::correr;

QTextStream out(stdout);

struct Options : banco::Opciones {
  bool soloPg = false;
  bool conservarPg = false;  // reuse the database of an earlier run, and keep it
};

const QString kLista = QStringLiteral("  50");

// ---- the statement the window's click amounts to ------------------------------------

// A code as the list stores it: digits only right-aligned to the width, any
// other code trimmed (the source value is trimmed first).
QString formatoCodigo(const QString& x, int ancho, bool pg) {
  const QString t = QStringLiteral("TRIM(%1)").arg(x);
  if (pg)
    return QStringLiteral("CASE WHEN (%1 COLLATE \"C\") ~ '^[0-9]+$' AND length(%1) < %2 THEN lpad(%1, %2) ELSE %1 END")
        .arg(t)
        .arg(ancho);
  return QStringLiteral("CASE WHEN %1 <> '' AND %1 NOT GLOB '*[^0-9]*' THEN printf('%2', %1) ELSE %1 END")
      .arg(t, u'%' + QString::number(ancho) + u's');
}

// How the window passes the master's prices to the list (with or without
// VAT), read from the window of the last click.
filanueva::Iva ivaDeLaLista;

// A master price as the list keeps it: the VAT added or taken off, at the
// article's rate (0: the general one), with the article decimals; exempt
// articles and zero prices pass as they are.
QString precioDeLista(int n) {
  const QString p = QStringLiteral("COALESCE(a.PRECIO%1, 0)").arg(n);
  const filanueva::Iva& iva = ivaDeLaLista;
  if (iva.origenConIva == iva.destinoConIva || (n == 2 && iva.clase2ConIva)) return p;
  const QString tasa = QStringLiteral("(CASE WHEN COALESCE(a.TASAIVA, 0) = 0 THEN %1 ELSE a.TASAIVA END)")
                           .arg(iva.tasaGeneral.toDouble());
  const QString factor = QStringLiteral("(1 + %1 / 100.0)").arg(tasa);
  // Rounded as the program rounds amounts: a tie goes to the even cent.
  const int d = int(iva.decimales.toDouble());
  const QString escala = QStringLiteral("1") + QString(d, u'0');
  const QString x = QStringLiteral("(%1 %2 %3)").arg(p, QLatin1String(iva.destinoConIva ? "*" : "/"), factor);
  const QString y = QStringLiteral("(%1 * %2)").arg(x, escala);
  const QString redondeado =
      QStringLiteral("CASE WHEN ABS(%1 - FLOOR(%1) - 0.5) < 0.000001 THEN (FLOOR(%1) + CAST(FLOOR(%1) AS INTEGER) % 2) / %2.0 "
                     "ELSE ROUND(%3, %4) END")
          .arg(y, escala, x)
          .arg(d);
  return QStringLiteral("CASE WHEN COALESCE(a.EXENTO, 0) <> 0 OR %1 = 0 OR %2 = 0 THEN %1 ELSE %3 END").arg(p, tasa, redondeado);
}

// The margin of class 1 (the sales class of the demo settings) over the
// cost, as the window stores it beside the prices: of the price without VAT.
QString margenDeLista() {
  const filanueva::Iva& iva = ivaDeLaLista;
  QString neto = QStringLiteral("COALESCE(a.PRECIO1, 0)");
  if (iva.origenConIva)
    neto = QStringLiteral("(%1 / (1 + (CASE WHEN COALESCE(a.TASAIVA, 0) = 0 THEN %2 ELSE a.TASAIVA END) / 100.0))")
               .arg(neto)
               .arg(iva.tasaGeneral.toDouble());
  return QStringLiteral("CASE WHEN COALESCE(a.COSTO, 0) <= 0 THEN CASE WHEN COALESCE(a.PRECIO1, 0) > 0 THEN 100 ELSE 0 "
                        "END ELSE ROUND((%1 / a.COSTO - 1) * 100, %2) END, ")
      .arg(neto)
      .arg(int(iva.decimales.toDouble()));
}

QString insertarTodos(bool pg, const QString& nombre, bool conIva) {
  QString precios;
  for (int n = 1; n <= 8; ++n) precios += precioDeLista(n) + QStringLiteral(", ");
  precios += margenDeLista();
  QString formulas;
  for (int n = 0; n < 9; ++n) formulas += QStringLiteral("'', ");
  const QString moneda = pg ? QStringLiteral("CAST(TRIM(a.MONEDA) AS integer)") : QStringLiteral("CAST(TRIM(a.MONEDA) AS INTEGER)");
  return QStringLiteral(
             "INSERT INTO V_TARIFARIO (IDARTICULO, IDARTICULOPROVEEDOR, DESCRIPCIONARTICULO, RUBRO, COSTO, IDUNIDAD, "
             "PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8, UTILIDAD, IDMONEDA, IDLISTA, NOMBRE, "
             "CUENTAPROVEEDOR, CONIVA, ACTUALIZABASE, TIPOLISTA, FCOSTO, FCLASE1, FCLASE2, FCLASE3, FCLASE4, FCLASE5, "
             "FCLASE6, FCLASE7, FCLASE8, POLITICAPRECIOS, DESDETRIGGER, GRUPO) SELECT ") +
         formatoCodigo(QStringLiteral("a.IDARTICULO"), 25, pg) + QStringLiteral(", '', COALESCE(a.DESCRIPCION, ''), ") +
         QStringLiteral("COALESCE(%1, ''), ").arg(formatoCodigo(QStringLiteral("a.IDRUBRO"), 4, pg)) +
         QStringLiteral("COALESCE(a.COSTO, 0), ") +
         QStringLiteral("COALESCE(%1, '   1'), ").arg(formatoCodigo(QStringLiteral("a.IDUNIDAD"), 4, pg)) + precios +
         QStringLiteral("CASE WHEN TRIM(COALESCE(a.MONEDA, '')) = '' THEN 1 ELSE %1 END, ").arg(moneda) +
         QStringLiteral("'%1', '%2', '', %3, 0, 'V', ").arg(kLista, nombre).arg(conIva ? 1 : 0) + formulas +
         QStringLiteral("COALESCE(%1, ''), NULL, '' FROM V_MA_ARTICULOS a WHERE NOT EXISTS (SELECT 1 FROM V_TARIFARIO "
                        "t WHERE t.IDARTICULO = a.IDARTICULO AND t.TIPOLISTA = 'V' AND t.IDLISTA = '%2') ORDER BY "
                        "a.IDARTICULO")
             .arg(formatoCodigo(QStringLiteral("a.POLITICAPRECIOS"), 4, pg), kLista);
}

// What both sides must have written alike.
const QString kResumen = QStringLiteral(
    "SELECT 'rows=' || COUNT(*) || ' articles=' || COUNT(DISTINCT IDARTICULO) || ' cost=' || SUM(COSTO) || ' p8=' || "
    "SUM(PRECIO8) || ' cur=' || SUM(IDMONEDA) || ' chars=' || SUM(LENGTH(IDARTICULO) + LENGTH(IDUNIDAD) + "
    "LENGTH(RUBRO) + LENGTH(DESCRIPCIONARTICULO) + LENGTH(COALESCE(POLITICAPRECIOS, 'x')) + LENGTH(NOMBRE) + "
    "LENGTH(COALESCE(CUENTAPROVEEDOR, 'x')) + LENGTH(COALESCE(FCOSTO, 'x')) + LENGTH(COALESCE(FCLASE8, 'x')) + "
    "LENGTH(COALESCE(GRUPO, 'x')) + LENGTH(IDARTICULOPROVEEDOR) + LENGTH(TIPOLISTA)) || "
    "' flags=' || SUM(CONIVA + ACTUALIZABASE) FROM V_TARIFARIO WHERE IDLISTA = '  50'");

// ---- the window ---------------------------------------------------------------------

struct Ventana {
  double tiempo = 0;
  double cpu = 0;
  long picoKb = 0;
};

// One click of "Todos los Articulos" on the empty list 50; the name and VAT
// flag the window gave the list come back for the shell's statement.
// `medirMemoria`: the memory sampler runs beside the click (it gives memory
// back to the system first, which the click then takes again: timed clicks go
// without it).
bool clickVentana(int articulos, Ventana* r, QString* nombre, bool* conIva, bool medirMemoria) {
  FrmTarifario v;
  v.resize(1400, 860);
  v.show();
  QCoreApplication::processEvents();
  v.txtFields[0]->setText(QStringLiteral("50"));
  v.txtFields.ByDataField(QStringLiteral("Nombre"))->setText(QStringLiteral("BENCH"));
  v.cmdFiltrar_Click();
  QCoreApplication::processEvents();
  *nombre = v.txtFields.ByDataField(QStringLiteral("Nombre"))->text();
  *conIva = v.ChkConIVa->isChecked();
  ivaDeLaLista = v.IvaParaLista();
  ivaDeLaLista.origenConIva = FrmTarifario::PreciosMaestroConIva();
  ui::Script::clear();
  ui::Script::answer(ui::vbYes);
  std::optional<banco::PicoMemoria> pico;
  if (medirMemoria) pico.emplace();
  QElapsedTimer t;
  const double cpu = banco::segundosCpu();
  t.start();
  v.CmdOpcion_Click(2);
  QCoreApplication::processEvents();
  r->tiempo = segundos(t);
  r->cpu = banco::segundosCpu() - cpu;
  r->picoKb = pico ? pico->crecimientoKb() : 0;
  // The master holds the generated articles and the demo's own.
  const long enMaestro =
      sesion().gDB().gCnn().Execute(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS"))(0).Value().toLong();
  if (enMaestro < articulos) return false;
  const QString esperado = QStringLiteral("Se agregaron satisfactoriamente %1 Items").arg(enMaestro);
  const bool ok = !ui::Script::prompts().isEmpty() && ui::Script::prompts().last() == esperado;
  if (!ok) out << "  la ventana dijo: " << ui::Script::prompts().join(QStringLiteral(" | ")) << "\n";
  ui::Script::clear();
  return ok;
}

bool abrirSesion(const QString& servidor, const QString& base) {
  DB_Dll& db = sesion().gDB();
  db.gServidor = servidor;
  db.gDBName = base;
  db.gUsuario = db.gUserPassWord = base;
  db.OpenServerADODB(false, 3, QString(), false, false);
  if (!db.gOpenFlag) out << "no se pudo abrir " << servidor << " " << base << "\n";
  db.gEsAdmin = true;
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  estadoConfig().gCantidadDecimales = QStringLiteral("2");
  return db.gOpenFlag;
}

// ---- the two engines ------------------------------------------------------------------

struct Tiempos {
  std::vector<double> ventana, plano, cpu;
  long picoKb = 0;
  long picoPropioKb = -1;  // with SQLite's page cache held small
  QString resumenVentana, resumenPlano;
};

void imprimir(const QString& titulo, const QString& plano, const Tiempos& t, int articulos, int runs) {
  out << "\n" << titulo << ": " << articulos << " artículos a una lista de venta vacía; " << runs
      << " pasadas alternadas tras una de calentamiento, mediana (mejor); carga " << banco::carga() << "\n";
  out << QStringLiteral("  %1 %2\n").arg(QStringLiteral("ventana (clic completo)"), -34).arg(medida(t.ventana), 20);
  out << QStringLiteral("  %1 %2\n").arg(plano, -34).arg(medida(t.plano), 20);
  out << QStringLiteral("  ratio %1x; tiempo de procesador de la ventana %2 s\n")
             .arg(mediana(t.ventana) / mediana(t.plano), 0, 'f', 2)
             .arg(mediana(t.cpu), 0, 'f', 3);
  out << QStringLiteral("  memoria anónima: pico de la ventana durante el clic de calentamiento +%1 MB\n")
             .arg(double(t.picoKb) / 1024, 0, 'f', 1);
  if (t.picoPropioKb >= 0)
    out << QStringLiteral("  la misma con la caché de páginas de SQLite en 2 MB y sin mapeo: +%1 MB\n")
               .arg(double(t.picoPropioKb) / 1024, 0, 'f', 1);
  out << "  filas de la ventana: " << t.resumenVentana << "\n  filas del otro lado: " << t.resumenPlano << "\n";
  if (t.resumenVentana != t.resumenPlano) out << "  ¡LAS FILAS DIFIEREN!\n";
  out.flush();
}

// The sqlite3 shell kept open on the file for the whole run, with the
// program's collation and connection settings.
bool shell(const QString& base, const QString& guion, QString* salida) { return banco::shell(base, guion, salida); }

QString resumenDe(const QString& salida) {
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("rows=[^\\n]*")).match(salida);
  return m.hasMatch() ? m.captured(0).trimmed() : salida.trimmed();
}

bool sqlite(const Options& o) {
  if (!QFileInfo::exists(o.db)) {
    out << "base: " << o.db << " (kt-initdb --articles " << o.articles << ") ...\n";
    out.flush();
    QString salida;
    if (!correr(QStringLiteral(KT_INITDB_PROGRAM),
                {o.db, QStringLiteral("--articles"), QString::number(o.articles), QStringLiteral("--force")}, {},
                &salida)) {
      out << salida;
      return false;
    }
  }
  const QFileInfo archivo(o.db);
  if (!abrirSesion(QStringLiteral("sqlite:") + archivo.absolutePath(), archivo.completeBaseName())) return false;
  const QString vaciar = QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  50';\n"
                                        "DELETE FROM V_TARIFARIOCAB WHERE IDLISTA = '  50';\nVACUUM;\n");
  QString salida;
  if (!shell(o.db, vaciar, &salida)) return false;

  Tiempos t;
  QString nombre = QStringLiteral("BENCH");
  bool conIva = false;
  for (int r = 0; r <= o.runs; ++r) {
    for (int lado = 0; lado < 2; ++lado) {
      if ((lado + r) % 2 == 0) {
        Ventana v;
        if (!clickVentana(o.articles, &v, &nombre, &conIva, r == 0)) return false;
        if (!shell(o.db, kResumen + QStringLiteral(";\n"), &salida)) return false;
        t.resumenVentana = resumenDe(salida);
        if (r == 0) t.picoKb = v.picoKb;
        if (r > 0) {
          t.ventana.push_back(v.tiempo);
          t.cpu.push_back(v.cpu);
        }
      } else {
        if (!shell(o.db,
                   QStringLiteral(".timer on\n") + insertarTodos(false, nombre, conIva) +
                       QStringLiteral(";\n.timer off\n") + kResumen + QStringLiteral(";\n"),
                   &salida))
          return false;
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Run Time: real ([0-9.]+)")).match(salida);
        if (!m.hasMatch()) {
          out << "sqlite3: " << salida << "\n";
          return false;
        }
        t.resumenPlano = resumenDe(salida);
        if (r > 0) t.plano.push_back(m.captured(1).toDouble());
      }
      // The header stays (the window made it); the rows go, outside the clock.
      if (!shell(o.db, QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  50';\nVACUUM;\n"), &salida))
        return false;
    }
  }
  // Once more, outside the timed rounds, with the page cache held small: what
  // the add itself holds.
  {
    // Straight to the driver: the program's statements take no PRAGMA.
    QSqlQuery q(sesion().gDB().gCnn().core()->db());
    if (!q.exec(QStringLiteral("PRAGMA cache_size=-2000")) || !q.exec(QStringLiteral("PRAGMA mmap_size=0"))) {
      out << "PRAGMA: " << q.lastError().text() << "\n";
      return false;
    }
  }
  Ventana propia;
  if (!clickVentana(o.articles, &propia, &nombre, &conIva, true)) return false;
  t.picoPropioKb = propia.picoKb;
  if (!shell(o.db, QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  50';\nVACUUM;\n"), &salida)) return false;
  sesion().gDB().gCnn().Close();
  imprimir(QStringLiteral("SQLite"), QStringLiteral("INSERT ... SELECT en un shell sqlite3 abierto"), t, o.articles, o.runs);
  return true;
}

bool postgres(const Options& o) {
  const QString destino = QStringLiteral("pg:%1/kt_bench_alta").arg(o.pg);
  const initdb::DatabaseTarget objetivo = initdb::DatabaseTarget::parse(destino, o.user, o.password);
  initdb::InitDbOptions io;
  io.target = destino;
  io.articles = o.articles;
  io.user = o.user;
  io.password = o.password;
  initdb::InitDbReport informe;
  QString error;
  out << "\nbase PostgreSQL " << destino << " (kt-initdb --articles " << o.articles << ") ...\n";
  out.flush();
  io.force = !o.conservarPg;
  if (!initdb::InitDb::run(io, &informe, &error) && !o.conservarPg) {
    out << "kt-initdb: " << error << "\n";
    return false;
  }
  if (!o.user.isEmpty()) qputenv("KT_DB_USER", o.user.toUtf8());
  if (!o.password.isEmpty()) qputenv("KT_DB_PASSWORD", o.password.toUtf8());
  if (!abrirSesion(QStringLiteral("pg:") + o.pg, QStringLiteral("kt_bench_alta"))) return false;

  ClienteSql psql(objetivo, out);
  const QString marca = QStringLiteral("FIN-DE-PASADA");
  const auto guion = [&](const QString& sql, QString* salida) {
    return psql.run(sql + QStringLiteral("\\echo %1\n").arg(marca), marca, salida);
  };
  QString salida;
  if (!guion(QStringLiteral("\\pset tuples_only on\nDELETE FROM v_tarifario WHERE idlista = '  50';\n"
                            "DELETE FROM v_tarifariocab WHERE idlista = '  50';\n"
                            // The whole database freshly loaded: both sides read the master.
                            "VACUUM ANALYZE;\n"),
             &salida))
    return false;

  Tiempos t;
  QString nombre = QStringLiteral("BENCH");
  bool conIva = false;
  for (int r = 0; r <= o.runs; ++r) {
    for (int lado = 0; lado < 2; ++lado) {
      if ((lado + r) % 2 == 0) {
        Ventana v;
        if (!clickVentana(o.articles, &v, &nombre, &conIva, r == 0)) return false;
        if (!guion(kResumen + QStringLiteral(";\n"), &salida)) return false;
        t.resumenVentana = resumenDe(salida);
        if (r == 0) t.picoKb = v.picoKb;
        if (r > 0) {
          t.ventana.push_back(v.tiempo);
          t.cpu.push_back(v.cpu);
        }
      } else {
        if (!guion(QStringLiteral("\\timing on\n") + insertarTodos(true, nombre, conIva) +
                       QStringLiteral(";\n\\timing off\n") + kResumen + QStringLiteral(";\n"),
                   &salida))
          return false;
        const QList<double> tiempos = ClienteSql::psqlTimes(salida);
        if (tiempos.size() != 1) {
          out << "psql: " << salida << "\n";
          return false;
        }
        t.resumenPlano = resumenDe(salida);
        if (r > 0) t.plano.push_back(tiempos.front());
      }
      if (!guion(QStringLiteral("DELETE FROM v_tarifario WHERE idlista = '  50';\nVACUUM ANALYZE v_tarifario;\n"),
                 &salida))
        return false;
    }
  }
  sesion().gDB().gCnn().Close();
  imprimir(QStringLiteral("PostgreSQL"), QStringLiteral("INSERT ... SELECT en una sesión de psql"), t, o.articles,
           o.runs);
  QString ignorado;
  if (!o.conservarPg) objetivo.drop(&ignorado);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Options o;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (banco::leerOpcion(args, i, o)) continue;
    if (args[i] == QLatin1String("--solo-pg")) o.soloPg = true;
    else if (args[i] == QLatin1String("--conservar-pg")) o.conservarPg = true;
    else {
      out << "uso: bulk_add_bench [--articles N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PUERTO] [--user U] "
             "[--password P] [--solo-pg] [--conservar-pg]\n";
      return 2;
    }
  }
  if (o.articles <= 0) return 2;
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_bulk_add_bench_%1.db").arg(o.articles);

  QTemporaryDir carpeta;
  qputenv("ZKR_HOME", carpeta.path().toLocal8Bit());
  ui::Script::enable();
  CvDbGrid::setLineaComando(QStringLiteral(" ; @server=sqlite:/tmp; @dbname=bench; @usuario=ADMIN; @Password=admin;"));
  int codigo = 0;
  try {
    if (!o.soloPg && !sqlite(o)) codigo = 1;
    if (codigo == 0 && !o.pg.isEmpty() && !postgres(o)) codigo = 1;
  } catch (const vb::VbError& e) {
    out << "error " << e.Number << ": " << e.Description << "\n";
    codigo = 1;
  }
  estadoTarifario().ventana = nullptr;
  reiniciarSesion();
  return codigo;
}
