// The payments tab of a voucher, on the totals window itself: quick entry
// of 100 payment rows through its code and amount boxes (the codes of the
// demo's payment means in turn; each row's code checked, the default row and
// the change recomputed after each; the card's and the dollar's prompts
// closed unanswered), then 200 key moves in its grid, each recomputing the
// change. Counts the statements sent (none per key or per recomputation;
// each account once per distinct code) and times the work beside the same
// reads done plainly: one SELECT per distinct code, in one sqlite3 shell kept
// open for the whole run (and with --pg in one psql session). Each side runs
// once before timing; then they take turns. Prints counts, medians, best
// times, the ratio and the load.
//
//   pagos_bench [--rows N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "payments/PestanaPagos.h"
#include "sales/widgets/FrmMvVentasTotales.h"
#include "platform/ui/FlexGrid.h"
#include "tools/kt-initdb/DatabaseTarget.h"

#include "platform/ado/Connection.h"
#include "platform/ado/StatementLog.h"
#include "platform/interaction/MsgBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace {

using banco::mediana;
using banco::medida;
using banco::segundos;

QTextStream out(stdout);

const QStringList kCodigos = {QStringLiteral("EF"), QStringLiteral("TJ"), QStringLiteral("US"), QStringLiteral("BN"),
                              QStringLiteral("CT")};

QString consultas() {
  QString s;
  for (const QString& c : kCodigos)
    s += QStringLiteral("SELECT CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA, MEDIODEPAGO, NOPIDEDATOSTARJETA FROM "
                        "MA_CUENTAS WHERE CODIGOOPCIONAL = '%1';\n")
             .arg(c);
  return s;
}

struct Resultado {
  QString vuelto;
  int filas = 0;
  QStringList sentencias;      // the entry's
  QStringList sentenciasTeclas;  // the key moves'
  double teclas = 0;             // seconds of the key moves
};

// One window's work: a fresh window and gateway, as a new voucher gets. Its
// set-up (settings, quick buttons) is not timed nor counted.
double cobrar(ado::Connection&, int filas, Resultado* r) {
  FrmMvVentasTotales w;
  w.Cargar();
  const QString total = QString::number(filas * 10);
  w.setTexto(QStringLiteral("TOTAL"), total);
  w.setTexto(QStringLiteral("TxtTot_Debitos"), total);
  ado::StatementLog::clear();
  QElapsedTimer c;
  c.start();
  for (int i = 0; i < filas; ++i) {
    w.TxtAux1->setText(kCodigos[i % kCodigos.size()]);
    int k = 13;
    w.TxtAux1_KeyPress(k);
    w.TxtAux2->setText(QStringLiteral("9"));
    k = 13;
    w.TxtAux2_KeyPress(k);
  }
  r->sentencias = ado::StatementLog::texts();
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
  const double s = segundos(c);
  r->sentenciasTeclas = ado::StatementLog::texts();
  r->vuelto = w.lblVuelto->text();
  r->filas = w.MSFlexGrid2->Rows() - 1;
  return s;
}

bool rondas(const QString& titulo, ado::Connection& cn, int filas, int runs,
            const std::function<bool(double*, QString*)>& select, const QString& nombre) {
  std::vector<double> programa, lado;
  Resultado res;
  QString salida;
  for (int r = 0; r <= runs; ++r) {
    double tp = 0, tl = 0;
    for (int turno = 0; turno < 2; ++turno) {
      if ((turno + r) % 2 == 0) tp = cobrar(cn, filas, &res);
      else if (!select(&tl, &salida)) return false;
    }
    if (r == 0) continue;
    programa.push_back(tp);
    lado.push_back(tl);
  }
  out << "\n" << titulo
      << QStringLiteral(" (%1 rondas alternadas tras una de calentamiento; mediana (mejor); carga %2)\n")
             .arg(runs)
             .arg(banco::carga());
  out << QStringLiteral("  %1 filas de pago cargadas (%2 en la grilla), 200 movimientos; %3\n")
             .arg(filas)
             .arg(res.filas)
             .arg(res.vuelto);
  out << QStringLiteral("  las 200 teclas (última ronda): %1 s\n").arg(res.teclas, 0, 'f', 4);
  out << QStringLiteral("  sentencias de la carga: %1 (códigos distintos: %2); de las teclas: %3\n")
             .arg(res.sentencias.size())
             .arg(kCodigos.size())
             .arg(res.sentenciasTeclas.size());
  for (const QString& s : res.sentencias) out << "    " << s.simplified().left(110) << "\n";
  out << QStringLiteral("  %1 %2 %3\n").arg(QStringLiteral("pagos"), 20).arg(nombre, 20).arg(QStringLiteral("ratio"), 7);
  out << QStringLiteral("  %1 %2 %3x\n")
             .arg(medida(programa), 20)
             .arg(medida(lado), 20)
             .arg(mediana(programa) / mediana(lado), 6, 'f', 2);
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
    const QFileInfo archivo(o.db);
    if (!banco::abrirSesion(QStringLiteral("sqlite:") + archivo.absolutePath(), archivo.completeBaseName(),
                            archivo.completeBaseName(), archivo.completeBaseName(), carpeta.path()))
      return 1;
    const auto select = [&](double* t, QString* salida) {
      QElapsedTimer r;
      r.start();
      const bool ok = banco::shell(o.db, consultas(), salida);
      *t = segundos(r);
      return ok;
    };
    if (!rondas(QStringLiteral("SQLite: pestaña de pagos frente a sqlite3"), db.gCnn(), n, o.runs, select,
                QStringLiteral("sqlite3")))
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
    DB_Dll& db = sesion().gDB();
    if (!banco::abrirSesion(QStringLiteral("pg:") + o.pg, base, base, base, carpeta.path())) return 1;
    ClienteSql psql(initdb::DatabaseTarget::parse(QStringLiteral("pg:") + o.pg + u'/' + base, o.user, o.password),
                    out);
    const auto select = [&](double* t, QString* salida) {
      const QString marca = QStringLiteral("FIN-DE-RONDA");
      QElapsedTimer r;
      r.start();
      const bool ok = psql.run(QStringLiteral("\\pset tuples_only on\n") + consultas() + QStringLiteral("\\echo ") +
                                   marca + u'\n',
                               marca, salida);
      *t = segundos(r);
      return ok;
    };
    if (!rondas(QStringLiteral("PostgreSQL: pestaña de pagos frente a psql"), db.gCnn(), n, o.runs, select,
                QStringLiteral("psql")))
      return 1;
  }
  reiniciarSesion();
  return 0;
}
