// The payments tab of a voucher, on the totals window itself: quick entry
// of 100 payment rows through its code and amount boxes (the codes of the
// demo's payment means in turn; each row's code checked, the default row and
// the change recomputed after each; the card's and the dollar's prompts
// closed unanswered), then 200 key moves in its grid, each recomputing the
// change. Counts the statements sent (none per key or per recomputation,
// none per row: the accounts and the group's rights once per window) and
// times them inside the data layer (from the statement taken to its rows in
// hand) beside the same reads written plainly, in one sqlite3 shell and one
// psql session kept open for the whole run (on SQLite also kept prepared on
// the engine's own interface, as the program keeps them). The whole window's time is shown
// beside, split into its reads and its own work, and the same entry over
// codes that open no prompt shows what the prompts take. Each side runs once
// before timing; then they take turns. Prints counts, medians, best times,
// the ratio and the load.
//
//   pagos_bench [--rows N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"
#include "payments/PestanaPagos.h"
#include "sales/widgets/FrmMvVentasTotales.h"
#include "platform/ui/FlexGrid.h"
#include "tools/kt-initdb/DatabaseTarget.h"

#include "platform/ado/Connection.h"
#include "platform/ado/StatementLog.h"
#include "platform/interaction/MsgBox.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using banco::mediana;
using banco::medida;
using banco::segundos;

QTextStream out(stdout);

const QStringList kCodigos = {QStringLiteral("EF"), QStringLiteral("TJ"), QStringLiteral("US"), QStringLiteral("BN"),
                              QStringLiteral("CT")};

// The codes of rows that open no prompt (cash, a bank account, a cheque).
const QStringList kSinPedido = {QStringLiteral("EF"), QStringLiteral("BN"), QStringLiteral("CT")};

// The reads the window sends during the entry, written plainly for the
// engine with the values it binds (the sqlite3 shell and psql time them),
// each once: the accounts the user's group may use, the settings, the card
// plans, the server's date, the currencies and the day's rate, the
// chequebooks. `cuentas` are the accounts of kCodigos, in order.
QStringList consultas(const QStringList& cuentas, bool pg) {
  QStringList s;
  s << QStringLiteral("SELECT CUENTA FROM MA_CUENTAS_USUARIOS WHERE GRUPOUSER = 'ADMIN'");
  s << QStringLiteral("SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = 'CtaSolicitudCredito'")
    << QStringLiteral("SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = 'Point_Token' AND GRUPO = 'Mercado_Pago'")
    << QStringLiteral("SELECT DENOMINACION, RECARGO FROM TA_MONEDAS_BILLETE WHERE CUENTA = '%1' ORDER BY DENOMINACION")
           .arg(cuentas.value(1))
    << QStringLiteral("SELECT CLAVE, VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE IN ('CuentaDesCuentosOtorgados', "
                      "'CuentaDesCuentosObtenidos', 'NoIncluirPercepcionEnCoefTJT')")
    << QStringLiteral("SELECT CLAVE, VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE IN ('Digitos_Capitulo', "
                      "'Digitos_SubCapitulo', 'Digitos_Rubro', 'Digitos_SubRubro', 'Digitos_Cuenta', 'Digitos_SubCuenta')")
    << (pg ? QStringLiteral("SELECT LOCALTIMESTAMP AS FECHA") : QStringLiteral("SELECT DATETIME('now', 'localtime') AS FECHA"))
    << QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_MONEDAS ORDER BY CODIGO")
    << QStringLiteral("SELECT * FROM TA_COTIZACION WHERE FECHA_HORA <= '%1' ORDER BY FECHA_HORA DESC LIMIT 1")
           .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))
    << QStringLiteral("SELECT IDBANCO, SERIE, NUMERO_DESDE, NUMERO_HASTA, CUENTABANCO, CUENTABANCODIFERIDO FROM "
                      "V_TA_CTRL_CHEQUERAS ORDER BY IDBANCO, SERIE, NUMERO_DESDE");
  return s;
}

// The same reads as the window sends them, through the data layer, each
// with its values, every field of every row read.
struct Lectura {
  QString sql;
  QList<vb::Variant> valores;
};
QList<Lectura> comoLaVentana(const QStringList& cuentas) {
  const QString dia = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
  return {
      {QStringLiteral("SELECT CUENTA FROM MA_CUENTAS_USUARIOS WHERE GRUPOUSER = ?"), {vb::Variant(QStringLiteral("ADMIN"))}},
      {QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock) WHERE CLAVE = 'CtaSolicitudCredito'"), {}},
      {QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock) WHERE CLAVE = 'Point_Token' AND "
                      "GRUPO ='Mercado_Pago'"),
       {}},
      {QStringLiteral("SELECT DENOMINACION, RECARGO FROM TA_MONEDAS_BILLETE WHERE CUENTA = ? ORDER BY DENOMINACION"),
       {vb::Variant(cuentas.value(1))}},
      {QStringLiteral("SELECT CLAVE, VALOR, valoraux FROM TA_CONFIGURACION with(nolock) WHERE CLAVE IN "
                      "('CuentaDesCuentosOtorgados', 'CuentaDesCuentosObtenidos', 'NoIncluirPercepcionEnCoefTJT')"),
       {}},
      {QStringLiteral("SELECT CLAVE, VALOR, valoraux FROM TA_CONFIGURACION with(nolock) WHERE CLAVE IN ('Digitos_Capitulo', "
                      "'Digitos_SubCapitulo', 'Digitos_Rubro', 'Digitos_SubRubro', 'Digitos_Cuenta', 'Digitos_SubCuenta')"),
       {}},
      {QStringLiteral("select getDate() as fecha"), {}},
      {QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_MONEDAS ORDER BY CODIGO"), {}},
      {QStringLiteral("select top 1 * from ta_Cotizacion with(nolock) where fecha_hora <= '%1' order by fecha_hora desc")
           .arg(dia),
       {}},
      {QStringLiteral("SELECT IDBANCO, SERIE, NUMERO_DESDE, NUMERO_HASTA, CUENTABANCO, CUENTABANCODIFERIDO FROM "
                      "V_TA_CTRL_CHEQUERAS ORDER BY IDBANCO, SERIE, NUMERO_DESDE"),
       {}},
  };
}

// Seconds of one pass over `lecturas`, run `veces` over in a row as the
// plain side runs its reads.
double porLaCapa(const QList<Lectura>& lecturas, int veces) {
  ado::Connection& cn = sesion().gDB().gCnn();
  QElapsedTimer t;
  t.start();
  for (int v = 0; v < veces; ++v)
    for (const Lectura& l : lecturas) {
      ado::Recordset rs = valorsql::consulta(cn, l.sql, l.valores);
      for (; !rs.Eof(); rs.MoveNext())
        for (int f = 0; f < rs.Fields().Count(); ++f) (void)rs.Fields().Item(f).Value();
    }
  return segundos(t) / veces;
}

// The accounts of kCodigos, read through the program's connection (untimed).
QStringList cuentasDeLosCodigos() {
  QStringList c;
  for (const QString& codigo : kCodigos) {
    ado::Recordset rs = sesion().gDB().gCnn().Execute(
        QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE CODIGOOPCIONAL = '%1'").arg(codigo));
    c << (rs.Eof() ? QString() : rs(QStringLiteral("CODIGO")).Value().toString().trimmed());
  }
  return c;
}

struct Resultado {
  QString vuelto;
  int filas = 0;
  QStringList sentencias;        // the entry's
  QList<qint64> nanos;           // and each one's time in the data layer
  QStringList sentenciasTeclas;  // the key moves'
  int ventanas = 0;              // prompts opened and closed during the entry
  double entrada = 0;            // seconds of the quick entry, all of it
  double sinPedidos = 0;         // the same entry over codes that open no prompt
  double teclas = 0;             // seconds of the key moves
  double lecturas = 0;           // seconds the data layer spent on the window's statements
};

// A fresh window and gateway, as a new voucher gets; its set-up (settings,
// quick buttons) is not timed nor counted.
void abrir(FrmMvVentasTotales& w, int filas) {
  w.Cargar();
  const QString total = QString::number(filas * 10);
  w.setTexto(QStringLiteral("TOTAL"), total);
  w.setTexto(QStringLiteral("TxtTot_Debitos"), total);
}

// Quick entry of `filas` rows over `codigos` in turn; its seconds.
double cargar(FrmMvVentasTotales& w, int filas, const QStringList& codigos) {
  QElapsedTimer c;
  c.start();
  for (int i = 0; i < filas; ++i) {
    w.TxtAux1->setText(codigos[i % codigos.size()]);
    int k = 13;
    w.TxtAux1_KeyPress(k);
    w.TxtAux2->setText(QStringLiteral("9"));
    k = 13;
    w.TxtAux2_KeyPress(k);
  }
  return segundos(c);
}

// One window's work, and the same entry on a second window over the codes
// that open no prompt: what the prompts cost shows as the difference.
void cobrar(int filas, Resultado* r) {
  {
    EdicionComprobante sesionSin;
    FrmMvVentasTotales sin(sesionSin);
    abrir(sin, filas);
    r->sinPedidos = cargar(sin, filas, kSinPedido);
  }
  EdicionComprobante edicion;
  FrmMvVentasTotales w(edicion);
  abrir(w, filas);
  ado::StatementLog::clear();
  ui::Script::clear();
  r->entrada = cargar(w, filas, kCodigos);
  r->sentencias = ado::StatementLog::texts();
  r->nanos.clear();
  for (const auto& e : ado::StatementLog::entries()) r->nanos << e.nanos;
  r->lecturas = ado::StatementLog::seconds();
  r->ventanas = 0;
  for (const ui::Asked& a : ui::Script::asked()) r->ventanas += a.kind == ui::Asked::Modal;
  ado::StatementLog::clear();
  QElapsedTimer t;
  t.start();
  for (int n = 0; n < 200; ++n) {
    // Down through the rows, then up again.
    const bool abajo = (n / filas) % 2 == 0;
    int k = abajo ? 40 : 38;
    w.MSFlexGrid2_KeyDown(k, 0);
    const int fila = w.MSFlexGrid2->Row() + (abajo ? 1 : -1);
    if (fila >= 1 && fila < w.MSFlexGrid2->Rows()) w.MSFlexGrid2->setRow(fila);
  }
  r->teclas = segundos(t);
  r->sentenciasTeclas = ado::StatementLog::texts();
  r->lecturas += ado::StatementLog::seconds();
  r->vuelto = w.lblVuelto->text();
  r->filas = w.MSFlexGrid2->Rows() - 1;
}

// `plano` times the same reads plainly (the client's own figures, summed).
// `capa` times the same reads through the data layer the way the plain side
// runs them, one after the other.
// `preparadas`, when given, times the plain reads kept prepared on the
// engine's own interface: the shell parses each statement every time, as the
// program did before keeping its reads prepared.
bool rondas(const QString& titulo, int filas, int runs, const std::function<bool(double*)>& plano,
            const QString& nombre, qsizetype planas, const std::function<double()>& capa, int veces,
            const std::function<double()>& preparadas = {}) {
  std::vector<double> lecturas, lado, entrada, propia, teclas, sinPedidos, seguidas, guardadas;
  Resultado res;
  for (int r = 0; r <= runs; ++r) {
    double tl = 0;
    for (int turno = 0; turno < 2; ++turno) {
      if ((turno + r) % 2 == 0) cobrar(filas, &res);
      else if (!plano(&tl)) return false;
    }
    const double tc = capa();
    const double tp = preparadas ? preparadas() : 0;
    if (r == 0) continue;
    guardadas.push_back(tp);
    lecturas.push_back(res.lecturas);
    lado.push_back(tl);
    entrada.push_back(res.entrada);
    propia.push_back(res.entrada - res.lecturas);
    teclas.push_back(res.teclas);
    sinPedidos.push_back(res.sinPedidos);
    seguidas.push_back(tc);
  }
  const double ratio = mediana(lecturas) / mediana(lado);
  out << "\n" << titulo
      << QStringLiteral(" (%1 rondas alternadas tras una de calentamiento; mediana (mejor); carga %2)\n")
             .arg(runs)
             .arg(banco::carga());
  out << QStringLiteral("  %1 filas de pago cargadas (%2 en la grilla), 200 movimientos; %3\n")
             .arg(filas)
             .arg(res.filas)
             .arg(res.vuelto);
  out << QStringLiteral("  sentencias de la carga: %1 (códigos distintos: %2); de las teclas: %3\n")
             .arg(res.sentencias.size())
             .arg(kCodigos.size())
             .arg(res.sentenciasTeclas.size());
  for (qsizetype i = 0; i < res.sentencias.size(); ++i)
    out << QStringLiteral("    %1 ms  ").arg(double(res.nanos.value(i)) / 1e6, 6, 'f', 3) << res.sentencias[i].simplified()
        << "\n";
  const auto ms = [](std::vector<double> v) {
    const double mejor = v.empty() ? 0 : *std::min_element(v.begin(), v.end());
    return QStringLiteral("%1 ms (%2)").arg(mediana(v) * 1000, 0, 'f', 3).arg(mejor * 1000, 0, 'f', 3);
  };
  out << QStringLiteral("  lecturas (%1 sentencias; planas %2): %3 %4 %5\n")
             .arg(res.sentencias.size())
             .arg(planas)
             .arg(QStringLiteral("la ventana (capa de datos)"), 28)
             .arg(nombre + QStringLiteral(" (las mismas, planas)"), 28)
             .arg(QStringLiteral("ratio"), 7);
  out << QStringLiteral("  %1 %2 %3 %4x\n")
             .arg(QString(), 28)
             .arg(ms(lecturas), 28)
             .arg(ms(lado), 28)
             .arg(ratio, 6, 'f', 2);
  // Inside the window each read comes between prompts and repaints, with the
  // processor's caches cold; one after the other, as the plain side runs
  // them, the same reads show what the data layer itself adds.
  out << QStringLiteral("  las mismas lecturas por la capa de datos, una tras otra como las planas (%1 pasada(s) "
                        "seguidas): %2 -> %3x\n")
             .arg(veces)
             .arg(ms(seguidas))
             .arg(mediana(seguidas) / mediana(lado), 0, 'f', 2);
  if (preparadas)
    out << QStringLiteral("  las mismas planas preparadas una vez y guardadas (%1 pasada(s) seguidas): %2; la ventana "
                          "frente a ellas %3x, la capa una tras otra %4x\n")
               .arg(veces)
               .arg(ms(guardadas))
               .arg(mediana(lecturas) / mediana(guardadas), 0, 'f', 2)
               .arg(mediana(seguidas) / mediana(guardadas), 0, 'f', 2);
  out << QStringLiteral("  la ventana entera: carga %1 = lecturas %2 + su propio trabajo %3, del que %4 ventanas de "
                        "pedido abiertas y cerradas; la misma carga con códigos sin pedido (%5): %6; las 200 teclas %7\n")
             .arg(medida(entrada), medida(lecturas), medida(propia))
             .arg(res.ventanas)
             .arg(kSinPedido.join(u','), medida(sinPedidos), medida(teclas));
  out.flush();
  // No statement per key or per recomputation.
  if (!res.sentenciasTeclas.isEmpty()) {
    out << "sentencias por tecla\n";
    return false;
  }
  // Each distinct code's account is read once (and the user's right to it
  // once); a read per row would give one per row.
  if (res.sentencias.size() >= filas) {
    out << "una lectura por fila\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  banco::Opciones o;
  o.articles = 100;
  // The window's reads are one sample of a few tenths of a millisecond per
  // round, between prompts and repaints: fifteen rounds unless told, for a
  // median that holds from run to run (each round takes a tenth of a second).
  o.runs = 15;
  int n = 100;
  if (!banco::leerOpciones(app.arguments().mid(1), o, QLatin1String("--rows"), &n,
                           "pagos_bench [--rows N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PORT] [--user U] [--password P]"))
    return 2;
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_pagos_bench.db");
  QTemporaryDir carpeta;
  qputenv("ZKR_HOME", carpeta.path().toLocal8Bit());
  ui::Script::enable();
  ado::StatementLog::enable();
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");

  if (!banco::prepararBase(o.db, o.articles)) return 1;
  {
    DB_Dll& db = sesion().gDB();
    if (!banco::abrirSesionSqlite(o.db, carpeta.path()))
      return 1;
    const QStringList planas = consultas(cuentasDeLosCodigos(), false);
    // The shell's own timer counts whole milliseconds, more than these reads
    // take: the reads run kVeces over in one script, less the same script
    // without them, by the clock.
    constexpr int kVeces = 20;
    const QString todas = (planas.join(QStringLiteral(";\n")) + QStringLiteral(";\n")).repeated(kVeces);
    const auto plano = [&](double* t) {
      QString salida;
      QElapsedTimer r;
      r.start();
      if (!banco::shell(o.db, QStringLiteral(".output /dev/null\n") + todas + QStringLiteral(".output stdout\n"), &salida))
        return false;
      const double lleno = segundos(r);
      r.restart();
      if (!banco::shell(o.db, QStringLiteral(".output /dev/null\n.output stdout\n"), &salida)) return false;
      *t = std::max(0.0, lleno - segundos(r)) / kVeces;
      return true;
    };
    const QList<Lectura> mismas = comoLaVentana(cuentasDeLosCodigos());
    banco::SqliteDirecta directa(o.db);
    if (!directa.abierta()) return 1;
    const auto guardadas = [&] {
      QElapsedTimer t;
      t.start();
      for (int v = 0; v < kVeces; ++v)
        for (const QString& sql : planas) directa.ejecutar(sql);
      return segundos(t) / kVeces;
    };
    if (!rondas(QStringLiteral("SQLite: pestaña de pagos frente a sqlite3"), n, o.runs, plano,
                QStringLiteral("sqlite3"), planas.size(), [&] { return porLaCapa(mismas, kVeces); }, kVeces,
                guardadas))
      return 1;
    db.gCnn().Close();
  }
  if (!o.pg.isEmpty()) {
    const QString base = QStringLiteral("kt_pagos_bench_%1").arg(o.articles);
    if (!banco::prepararBasePg(o.pg, base, o.user, o.password, o.articles)) return 1;
    if (!o.user.isEmpty()) qputenv("KT_DB_USER", o.user.toUtf8());
    if (!o.password.isEmpty()) qputenv("KT_DB_PASSWORD", o.password.toUtf8());
    reiniciarSesion();
    sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
    if (!banco::abrirSesion(QStringLiteral("pg:") + o.pg, base, base, base, carpeta.path())) return 1;
    ClienteSql psql(initdb::DatabaseTarget::parse(QStringLiteral("pg:") + o.pg + u'/' + base, o.user, o.password),
                    out);
    const QStringList sentencias = consultas(cuentasDeLosCodigos(), true);
    const auto plano = [&](double* t) {
      const QString marca = QStringLiteral("FIN-DE-RONDA");
      QString salida;
      if (!psql.run(QStringLiteral("\\pset tuples_only on\n\\timing on\n") + sentencias.join(QStringLiteral(";\n")) +
                        QStringLiteral(";\n\\timing off\n\\echo ") + marca + u'\n',
                    marca, &salida))
        return false;
      const QList<double> tiempos = ClienteSql::psqlTimes(salida);
      if (tiempos.size() != sentencias.size()) {
        out << "psql dio: " << salida << "\n";
        return false;
      }
      *t = 0;
      for (double x : tiempos) *t += x;
      return true;
    };
    const QList<Lectura> mismas = comoLaVentana(cuentasDeLosCodigos());
    if (!rondas(QStringLiteral("PostgreSQL: pestaña de pagos frente a psql"), n, o.runs, plano,
                QStringLiteral("psql"), sentencias.size(), [&] { return porLaCapa(mismas, 1); }, 1))
      return 1;
  }
  reiniciarSesion();
  return 0;
}
