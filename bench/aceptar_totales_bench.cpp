// Accepting a voucher's totals with 50 payment rows, as the totals window
// accepts it (a fresh window each round: its settings, the totals, the
// check of every box and every payment row, the receipt setting stored):
// the statements one accept sends and its time beside the plain work on
// the same rows, one SELECT per table it reads (and the one UPDATE it
// writes) in one sqlite3 shell kept open for the whole run (and with --pg
// in one psql session). Two vouchers on the demo's payment means: a sale
// paid in cash, customers' cheques and cards, and a purchase paid with 45
// cheques of the demo's chequebook and cash. Each side runs once before
// timing; then they take turns. Prints counts, medians, best times, the
// ratio and the load.
//
//   aceptar_totales_bench [--rows N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "MotoresBanco.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "sales/AceptarTotales.h"
#include "sales/DatosTotales.h"
#include "tools/kt-initdb/DatabaseTarget.h"

#include "platform/ado/Connection.h"
#include "platform/ado/StatementLog.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace {

using banco::mediana;
using banco::milisegundos;
using banco::segundos;

QTextStream out(stdout);

// The payments tab as the accept sees it: the rows and nothing typed aside.
class Pagos : public PestanaPagos {
 public:
  Pagos(EstadoTotales& e, pagos::FilasPago f) : e_(e), lista(std::move(f)) {}
  bool ObtieneTotales() override {
    vb::Currency cobrado;
    for (const pagos::FilaMedioPago& f : lista) cobrado += f.Importe;
    e_.setTexto(QStringLiteral("TxtTot_Cobrado"), vb::Variant(cobrado).toString());
    return false;
  }
  bool CargoMediosDePago() override { return !lista.isEmpty(); }
  pagos::FilasPago& filas() override { return lista; }
  void irAFila(int) override {}
  QString codigoRapido() const override { return {}; }
  QString importeRapido() const override { return {}; }
  void confirmarCodigoRapido() override {}
  void confirmarImporteRapido() override {}
  bool tabPagosVisible() const override { return true; }
  int tabActual() const override { return 1; }
  void seleccionarTab(int) override {}
  bool imprimeRecibo() const override { return true; }
  void agregarRecargo(const vb::Currency&) override {}

 private:
  EstadoTotales& e_;

 public:
  pagos::FilasPago lista;
};

pagos::FilaMedioPago fila(const char* cpte, const QString& banco, const QString& serie, const QString& numero, int importe,
                          std::optional<QDate> vencimiento) {
  pagos::FilaMedioPago f;
  f.Cpte = QString::fromLatin1(cpte);
  f.CodBanco = banco;
  f.Serie = serie;
  f.Numero = numero;
  f.Importe = vb::Currency::fromInt(importe);
  f.Vencimiento = vencimiento;
  return f;
}

const QDate kVence(2030, 12, 30);

// A sale: cash, customers' cheques of three banks and cards, in turn.
pagos::FilasPago filasVenta(int n) {
  pagos::FilasPago l;
  for (int i = 0; i < n; ++i) {
    if (i % 3 == 0) l << fila("EF", {}, {}, {}, 100, {});
    else if (i % 3 == 1) l << fila("CT", QString::number(1 + i % 3), QStringLiteral("B"), QString::number(5000 + i), 100, kVence);
    else l << fila("TJ", {}, {}, QString::number(700 + i), 100, {});
  }
  return l;
}

// A purchase: the chequebook's cheques 10000002 on, every tenth row cash.
pagos::FilasPago filasCompra(int n) {
  pagos::FilasPago l;
  for (int i = 0; i < n; ++i) {
    if (i % 10 == 9) l << fila("EF", {}, {}, {}, 100, {});
    else l << fila("BN", QStringLiteral("1"), QStringLiteral("A"), QString::number(10000002 + i), 100, kVence);
  }
  return l;
}

// What the accept reads, one SELECT per table, and the setting it writes.
QString consulta(bool compra, int n) {
  QString s = QStringLiteral(
      "SELECT COUNT(*) FROM TA_CONFIGURACION WHERE GRUPO = 'DATOS';\n"
      "SELECT COUNT(*) FROM MA_CUENTAS WHERE CODIGOOPCIONAL IN ('  EF', '  CT', '  TJ', '  BN');\n"
      "UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = 'IMPRIMERECIBO_BANCO';\n");
  if (compra) {
    QStringList claves;
    for (int i = 0; i < n; ++i) claves << QStringLiteral("'A-%1'").arg(10000002 + i);
    s += QStringLiteral("SELECT COUNT(*) FROM V_TA_CTRL_CHEQUERAS;\n"
                        "SELECT COUNT(*) FROM V_CHEQUESFIRMADOS WHERE CUENTA = '1.1.2.02' AND "
                        "NROCOMPROBANTEBANCARIO IN (%1);\n")
             .arg(claves.join(u','));
  }
  return s;
}

struct Resultado {
  ResultadoAceptar::Estado estado = ResultadoAceptar::Rechazada;
  QString mensaje;
  QStringList sentencias;
};

double aceptar(bool compra, int n, Resultado* r) {
  ado::StatementLog::clear();
  QElapsedTimer c;
  c.start();
  EdicionComprobante v;
  v.cabecera.esProveedores = compra;
  v.totales.parcial = v.totales.netoGravado = v.totales.netoGravado1 = vb::Currency::fromInt(100 * n);
  v.totales.alicIVA = QStringLiteral("21");
  v.totales.importeIVA = vb::Currency::fromInt(21 * n);
  v.cabecera.condicionIVA = QStringLiteral("1");
  DatosTotales datos(accesos::cn(), QStringLiteral("banco"));
  EstadoTotales e(v, datos.ajustes());
  e.cargar(1);
  e.fijarBloqueos();
  ReglasPago reglas(datos, compra);
  Pagos pagos(e, compra ? filasCompra(n) : filasVenta(n));
  AceptarTotales flujo(e, reglas, pagos, nullptr, 1, QStringLiteral("banco"));
  const ResultadoAceptar a = flujo.CmdAceptar_Click();
  const double s = segundos(c);
  r->estado = a.estado;
  r->mensaje = a.mensaje;
  r->sentencias = ado::StatementLog::texts();
  return s;
}

bool rondas(const QString& titulo, bool compra, int n, int runs, const std::function<bool(double*, QString*)>& select,
            const QString& nombre) {
  std::vector<double> programa, lado;
  Resultado res;
  QString salida;
  for (int r = 0; r <= runs; ++r) {
    double tp = 0, tl = 0;
    for (int turno = 0; turno < 2; ++turno) {
      if ((turno + r) % 2 == 0) tp = aceptar(compra, n, &res);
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
  out << QStringLiteral("  %1 filas de pago; la consulta dio: %2\n").arg(n).arg(salida.simplified());
  out << QStringLiteral("  sentencias por aceptación: %1\n").arg(res.sentencias.size());
  QHash<QString, int> veces;
  QStringList orden;
  for (const QString& s : res.sentencias) {
    const QString t = s.simplified().left(110);
    if (!veces.contains(t)) orden << t;
    ++veces[t];
  }
  for (const QString& t : orden) out << QStringLiteral("    %1x %2\n").arg(veces[t]).arg(t);
  out << QStringLiteral("  %1 %2 %3\n").arg(QStringLiteral("aceptar"), 20).arg(nombre, 20).arg(QStringLiteral("ratio"), 7);
  out << QStringLiteral("  %1 %2 %3x\n")
             .arg(milisegundos(programa), 20)
             .arg(milisegundos(lado), 20)
             .arg(mediana(programa) / mediana(lado), 6, 'f', 2);
  out.flush();
  // The bench's vouchers are valid: an accept that does not close measured nothing.
  if (res.estado != ResultadoAceptar::Cerrada) {
    out << "la aceptación no cerró la ventana: " << res.mensaje << "\n";
    return false;
  }
  return true;
}

bool ambos(const QString& motor, int n, int runs, const std::function<bool(bool, double*, QString*)>& select,
           const QString& nombre) {
  for (const bool compra : {false, true})
    if (!rondas(motor + (compra ? QStringLiteral(": aceptar una compra") : QStringLiteral(": aceptar una venta")) +
                    QStringLiteral(" frente a ") + nombre,
                compra, n, runs, [&](double* t, QString* s) { return select(compra, t, s); }, nombre))
      return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  banco::Opciones o;
  o.articles = 1000;
  int n = 50;
  if (!banco::leerOpciones(app.arguments().mid(1), o, QLatin1String("--rows"), &n,
                           "aceptar_totales_bench [--rows N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PORT] [--user U] "
                           "[--password P]"))
    return 2;
  n = std::min(n, 50);  // the demo's chequebook runs to 10000050
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_aceptar_totales_bench.db");
  QTemporaryDir carpeta;
  qputenv("ZKR_HOME", carpeta.path().toLocal8Bit());
  ui::Script::enable();
  ado::StatementLog::enable();
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");

  if (!banco::prepararBase(o.db, o.articles)) return 1;
  {
    if (!banco::abrirSesionSqlite(o.db, carpeta.path()))
      return 1;
    const auto select = [&](bool compra, double* t, QString* salida) {
      QElapsedTimer r;
      r.start();
      const bool ok = banco::shell(o.db, consulta(compra, n), salida);
      *t = segundos(r);
      return ok;
    };
    if (!ambos(QStringLiteral("SQLite"), n, o.runs, select, QStringLiteral("sqlite3"))) return 1;
    sesion().gDB().gCnn().Close();
  }
  if (!o.pg.isEmpty()) {
    const QString base = QStringLiteral("kt_aceptar_totales_bench_%1").arg(o.articles);
    if (!banco::prepararBasePg(o.pg, base, o.user, o.password, o.articles)) return 1;
    if (!o.user.isEmpty()) qputenv("KT_DB_USER", o.user.toUtf8());
    if (!o.password.isEmpty()) qputenv("KT_DB_PASSWORD", o.password.toUtf8());
    reiniciarSesion();
    sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
    if (!banco::abrirSesion(QStringLiteral("pg:") + o.pg, base, base, base, carpeta.path())) return 1;
    ClienteSql psql(initdb::DatabaseTarget::parse(QStringLiteral("pg:") + o.pg + u'/' + base, o.user, o.password),
                    out);
    const auto select = [&](bool compra, double* t, QString* salida) {
      const QString marca = QStringLiteral("FIN-DE-RONDA");
      QElapsedTimer r;
      r.start();
      const bool ok = psql.run(QStringLiteral("\\pset tuples_only on\n") + consulta(compra, n) +
                                   QStringLiteral("\\echo ") + marca + u'\n',
                               marca, salida);
      *t = segundos(r);
      return ok;
    };
    if (!ambos(QStringLiteral("PostgreSQL"), n, o.runs, select, QStringLiteral("psql"))) return 1;
  }
  reiniciarSesion();
  return 0;
}
