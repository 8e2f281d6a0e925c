// The payments tab of a voucher: quick entry of 100 payment rows (the
// codes of the demo's payment means in turn, each row's account looked up,
// the default row and the change recomputed after each), then 200 moves
// through the rows, each recomputing the change. Counts the statements
// sent (none per key or per recomputation; each account once per distinct
// code) and times the work beside the same reads done plainly: one SELECT
// per distinct code, in one sqlite3 shell kept open for the whole run (and
// with --pg in one psql session). Each side runs once before timing; then
// they take turns. Prints counts, medians, best times, the ratio and the load.
//
//   pagos_bench [--rows N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "payments/PestanaPagos.h"
#include "tools/kt-initdb/DatabaseTarget.h"

#include "platform/ado/Connection.h"
#include "platform/ado/StatementLog.h"
#include "platform/interaction/MsgBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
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
  QStringList sentencias;
};

// One window's work: a fresh gateway, as a new voucher gets.
double cobrar(ado::Connection& cn, int filas, Resultado* r) {
  ado::StatementLog::clear();
  QElapsedTimer c;
  c.start();
  DatosTotales totales(cn, QStringLiteral("ventas"));
  pagos::DatosPagos datos(cn, totales);
  // The tab's set-up reads the payment means once (its quick buttons and
  // the list of its messages); the codes typed afterwards find them there.
  totales.mediosDePago();
  pagos::PestanaPagos p;
  p.Debitos = p.TotalCampo = vb::Currency::fromInt(filas * 10);
  p.mMedioPagoContado = QStringLiteral("EF");
  for (int i = 0; i < filas; ++i) {
    const std::optional<CuentaTotales> cuenta = totales.cuentaPorCodigoOpcional(kCodigos[i % kCodigos.size()]);
    pagos::FilaMedioPago& f = p.filas[p.filaActual];
    f.Cpte = kCodigos[i % kCodigos.size()];
    if (cuenta) {
      f.Descripcion = cuenta->Descripcion;
      f.MedioDePago = cuenta->MedioDePago;
    }
    f.Importe = vb::Currency::fromInt(9);
    pagos::MediosPagoDefault(p, datos);
    p.filas.append(pagos::FilaMedioPago{});
    p.filaActual = static_cast<int>(p.filas.size()) - 1;
  }
  for (int k = 0; k < 200; ++k) {
    p.filaActual = k % filas;
    pagos::MuestraVuelto(p);
  }
  const double s = segundos(c);
  r->vuelto = p.lblVuelto;
  r->sentencias = ado::StatementLog::texts();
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
  out << QStringLiteral("  %1 filas de pago, 200 movimientos; %2\n").arg(filas).arg(res.vuelto);
  out << QStringLiteral("  sentencias: %1 (códigos distintos: %2)\n").arg(res.sentencias.size()).arg(kCodigos.size());
  for (const QString& s : res.sentencias) out << "    " << s.simplified().left(110) << "\n";
  out << QStringLiteral("  %1 %2 %3\n").arg(QStringLiteral("pagos"), 20).arg(nombre, 20).arg(QStringLiteral("ratio"), 7);
  out << QStringLiteral("  %1 %2 %3x\n")
             .arg(medida(programa), 20)
             .arg(medida(lado), 20)
             .arg(mediana(programa) / mediana(lado), 6, 'f', 2);
  out.flush();
  // Each account once: more statements than codes is a read per row or per key.
  if (res.sentencias.size() > kCodigos.size()) {
    out << "más sentencias que códigos distintos\n";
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
