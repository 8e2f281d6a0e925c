// The print rows of a receipt of N applications and N entry lines (cash,
// cheques with their bank, cards, IVA withholdings), two copies: what the
// program reads (each table once, never per row) and writes (one prepared
// INSERT per row, one transaction), beside the same reads and writes done
// plainly, on SQLite by a routine on libsqlite3 with one connection kept
// open for the run (banco::SqliteDirecta), with --pg in one psql session: one
// SELECT per table read through, the DELETE and one prepared INSERT bound
// and run per row, in one transaction. Each side runs once before timing; then they
// take turns. Prints counts, medians, best times, the ratio and the load.
//
//   recibo_bench [--rows N] [--runs R] [--articles A] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"
#include "printing/EstadoImpresion.h"
#include "printing/GeneraAuxiliarRecibo.h"
#include "tools/kt-initdb/DatabaseTarget.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/ado/TransactionScope.h"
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
using V = vb::Variant;

QTextStream out(stdout);

const QString kClave = QStringLiteral("BANCO|RECIBO");
const QString kNumero = QStringLiteral("99999999");
const QString kId = QStringLiteral("0001") + kNumero + u'X';

// The receipt: N origin invoices applied, N entry lines of four kinds.
void cargarRecibo(DB_Dll& db, int n) {
  ado::Connection& cn = db.gCnn();
  ado::TransactionScope tx(cn);
  valorsql::ejecutar(cn, QStringLiteral("DELETE FROM MV_APLICACION WHERE TC_PRINT = 'CB' AND IDCOMPROBANTE_PRINT = ?"),
                     {V(kId)});
  valorsql::ejecutar(cn, QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = 'CB' AND NUMERO = ?"), {V(kNumero)});
  valorsql::ejecutar(cn, QStringLiteral("DELETE FROM V_MV_CPTE WHERE SUCURSAL = '0009'"), {});
  const char* cuentas[] = {"1.1.1.01", "1.1.1.03", "1.1.3.01", "1.1.5.01"};
  for (int i = 1; i <= n; ++i) {
    const QString numero = QString::number(i).rightJustified(8, u'0');
    valorsql::ejecutar(cn,
                       QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, "
                                      "LETRA, FECHA, IMPORTE, CUENTA) VALUES ('FC', ?, 0, '0009', ?, 'A', ?, ?, "
                                      "'1.1.4.0004')"),
                       {V(QStringLiteral("0009") + numero + u'A'), V(numero),
                        V(QStringLiteral("2026-11-%1").arg(1 + i % 28, 2, 10, QChar(u'0'))), V(1000.0 + i)});
    valorsql::ejecutar(cn,
                       QStringLiteral("INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA, CUENTA, "
                                      "TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
                                      "IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT) VALUES ('CB', ?, '0001', ?, 'X', "
                                      "'1.1.4.0004', 'FC', ?, '0009', ?, 'A', ?, 'CB', ?)"),
                       {V(kId), V(kNumero), V(QStringLiteral("0009") + numero + u'A'), V(numero), V(900.0 + i), V(kId)});
    valorsql::ejecutar(cn,
                       QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, [DEBE-HABER], "
                                      "IMPORTE, MONEDA, COTIZACION, IDBANCO, NROCOMPROBANTEBANCARIO, VENCIMIENTO, "
                                      "TJ_NROCUPON, TJ_NROSOCIO, TJ_CUOTAS, DETALLE) VALUES ('CB', '0001', ?, 'X', ?, "
                                      "'D', ?, '   1', 1, ?, ?, '2027-01-15', ?, '4509950012345678', '3', 'COBRANZA')"),
                       {V(kNumero), V(QString::fromLatin1(cuentas[i % 4])), V(100.0 + i),
                        V(QStringLiteral("   %1").arg(1 + i % 3)), V(numero), V(QStringLiteral("C") + numero)});
  }
  tx.commit();
}

// The same reads written plainly: one SELECT per table.
QStringList lecturasPlanas() {
  const QString apl = QStringLiteral("TC_PRINT = 'CB' AND IDCOMPROBANTE_PRINT = '%1'").arg(kId);
  const QString asi = QStringLiteral("TC = 'CB' AND SUCURSAL = '0001' AND NUMERO = '%1' AND LETRA = 'X'").arg(kNumero);
  const QString une = QStringLiteral("SUCURSAL_ORIGEN || NUMERO_ORIGEN || LETRA_ORIGEN");
  QStringList s;
  s << QStringLiteral("SELECT CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, SUM(IMPORTE), SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                      "LETRA_ORIGEN FROM MV_APLICACION WHERE %1 GROUP BY CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, "
                      "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN ORDER BY TCO_ORIGEN, IDCOMPROBANTE_ORIGEN")
           .arg(apl);
  s << QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE %1 ORDER BY ID").arg(asi);
  s << QStringLiteral("SELECT CODIGO, DESCRIPCION, MEDIODEPAGO, TIPOVISTA FROM MA_CUENTAS WHERE CODIGO IN (SELECT "
                      "CUENTA FROM MV_ASIENTOS WHERE %1)")
           .arg(asi);
  s << QStringLiteral("SELECT IDBANCO, DESCRIPCION FROM V_TA_BANCOS WHERE TRIM(IDBANCO) IN (SELECT TRIM(IDBANCO) FROM "
                      "MV_ASIENTOS WHERE %1)")
           .arg(asi);
  s << QStringLiteral("SELECT CODIGO, SISTEMA FROM V_TA_CPTE WHERE CODIGO IN (SELECT TCO_ORIGEN FROM MV_APLICACION "
                      "WHERE %1)")
           .arg(apl);
  s << QStringLiteral("SELECT TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE FROM V_MV_CPTE WHERE IDCOMPROBANTE IN (SELECT "
                      "%1 FROM MV_APLICACION WHERE %2) ORDER BY ID")
           .arg(une, apl);
  s << QStringLiteral("SELECT TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, CUENTA, SALDO FROM "
                      "VE_SALDOAPLICACION WHERE NUMERO_ORIGEN IN (SELECT NUMERO_ORIGEN FROM MV_APLICACION WHERE %1)")
           .arg(apl);
  s << QStringLiteral("SELECT TC, IDCOMPROBANTE, IMPORTE FROM MV_APLICACION WHERE %1 AND (TC = 'NC' OR TC = 'CB') AND "
                      "NOT (TC = 'CB' AND IDCOMPROBANTE = '%2')")
           .arg(apl, kId);
  s << QStringLiteral("SELECT RETGAN_IMPORTE, RETIVA_IMPORTE, RETIBR_IMPORTE, IMPDESCUENTO1, RETSUSS_IMPORTE FROM "
                      "V_MV_CPTE WHERE TC = 'CB' AND IDCOMPROBANTE = '%1'")
           .arg(kId);
  return s;
}

QString columnasAux() {
  QString columnas = QStringLiteral("TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO");
  for (int c = 1; c <= 13; ++c) columnas += QStringLiteral(", COLUMNA%1").arg(c);
  return columnas;
}

// The values of print row i, in the order of columnasAux().
QVariantList valoresFila(int i) {
  QVariantList v{QStringLiteral("CB"), kClave, QString::number(i % 2 + 1), kId, 0};
  const QStringList textos{QStringLiteral("14/11/2026"), QStringLiteral("FC-0009000000%1A").arg(i), QStringLiteral("1000.00"),
                           QStringLiteral("VALORES A DEPOSITAR"), QStringLiteral("C%1").arg(i),
                           QStringLiteral("   1-BANCO DE LA NACIÓN ARGENTINA"), QStringLiteral("15/01/2027"),
                           QStringLiteral("1100.00"), QStringLiteral("2000.00"), QStringLiteral("   1"),
                           QStringLiteral("100.00"), QStringLiteral(""), QStringLiteral("")};
  for (const QString& t : textos) v << t;
  return v;
}

// The reads and writes through libsqlite3 in one transaction: each SELECT
// read through, the DELETE, then the one prepared INSERT bound and stepped
// for each row.
bool ladoDirecto(banco::SqliteDirecta& directa, int filas, double* t) {
  const QStringList lecturas = lecturasPlanas();
  std::vector<QVariantList> valores;
  for (int i = 0; i < filas; ++i) valores.push_back(valoresFila(i));
  QStringList marcas;
  for (int k = 0; k < 18; ++k) marcas << QStringLiteral("?");
  const QString insert = QStringLiteral("INSERT INTO AUX_MV_CPTE (%1) VALUES (%2)").arg(columnasAux(), marcas.join(u','));
  QElapsedTimer r;
  r.start();
  bool ok = directa.ejecutar(QStringLiteral("BEGIN"));
  for (const QString& l : lecturas) ok = ok && directa.ejecutar(l);
  ok = ok && directa.ejecutar(QStringLiteral("DELETE FROM AUX_MV_CPTE WHERE USUARIO = ?"), {kClave});
  for (const QVariantList& v : valores) ok = ok && directa.ejecutar(insert, v);
  ok = ok && directa.ejecutar(QStringLiteral("COMMIT"));
  *t = segundos(r);
  if (!ok) directa.ejecutar(QStringLiteral("ROLLBACK"));
  return ok;
}

// The same in one psql session, the INSERT prepared there.
QString guionPsql(int filas) {
  QString s = QStringLiteral("BEGIN;\n");
  for (const QString& l : lecturasPlanas()) s += l + QStringLiteral(";\n");
  s += QStringLiteral("DELETE FROM AUX_MV_CPTE WHERE USUARIO = '%1';\n").arg(kClave);
  QStringList m;
  for (int k = 1; k <= 18; ++k) m << QStringLiteral("$%1").arg(k);
  s += QStringLiteral("PREPARE ins AS INSERT INTO AUX_MV_CPTE (%1) VALUES (%2);\n").arg(columnasAux(), m.join(u','));
  for (int i = 0; i < filas; ++i) {
    QStringList v;
    for (const QVariant& x : valoresFila(i))
      v << (x.typeId() == QMetaType::Int ? x.toString() : u'\'' + x.toString() + u'\'');
    s += QStringLiteral("EXECUTE ins(%1);\n").arg(v.join(QStringLiteral(", ")));
  }
  s += QStringLiteral("DEALLOCATE ins;\n");
  s += QStringLiteral("COMMIT;\n");
  return s;
}

struct Cuenta {
  int selects = 0, inserts = 0, otras = 0;
  QStringList lecturas;
};

double imprimir(DB_Dll& db, int n, Cuenta* c) {
  ado::StatementLog::clear();
  QElapsedTimer r;
  r.start();
  QStringList parametros{QString()};
  recibos::GeneraAuxiliarRecibo_PagoCobranza(db, QStringLiteral("CB"), QStringLiteral("0001"), kNumero,
                                             QStringLiteral("X"), QString(), parametros, 2, -1);
  const double s = segundos(r);
  *c = {};
  for (const QString& t : ado::StatementLog::texts()) {
    const QString x = t.trimmed().toUpper();
    if (x.startsWith(QStringLiteral("SELECT"))) {
      ++c->selects;
      c->lecturas << t.simplified().left(100);
    } else if (x.startsWith(QStringLiteral("INSERT"))) {
      ++c->inserts;
    } else {
      ++c->otras;
    }
  }
  if (parametros.size() != 13) out << "parámetros: " << parametros.size() << "\n";
  (void)n;
  return s;
}

bool rondas(const QString& titulo, DB_Dll& db, int n, int runs, const std::function<bool(double*, QString*)>& plano,
            const QString& nombre) {
  std::vector<double> programa, lado;
  Cuenta c;
  QString salida;
  for (int r = 0; r <= runs; ++r) {
    double tp = 0, tl = 0;
    for (int turno = 0; turno < 2; ++turno) {
      if ((turno + r) % 2 == 0) tp = imprimir(db, n, &c);
      else if (!plano(&tl, &salida)) return false;
    }
    if (r == 0) continue;
    programa.push_back(tp);
    lado.push_back(tl);
  }
  const QString filas = valorsql::sinNulo(
      valorsql::consulta(db.gCnn(), QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = ?"), {V(kClave)})(0)
          .Value());
  out << "\n" << titulo
      << QStringLiteral(" (%1 rondas alternadas tras una de calentamiento; mediana (mejor); carga %2)\n")
             .arg(runs)
             .arg(banco::carga());
  out << QStringLiteral("  recibo de %1 aplicaciones y %1 líneas de asiento, 2 copias: %2 filas escritas\n")
             .arg(n)
             .arg(filas);
  out << QStringLiteral("  sentencias del programa: %1 SELECT, %2 INSERT, %3 otras (DELETE, transacción)\n")
             .arg(c.selects)
             .arg(c.inserts)
             .arg(c.otras);
  for (const QString& s : c.lecturas) out << "    " << s << "\n";
  out << QStringLiteral("  %1 %2 %3\n").arg(QStringLiteral("programa"), 20).arg(nombre, 20).arg(QStringLiteral("ratio"), 7);
  out << QStringLiteral("  %1 %2 %3x\n")
             .arg(medida(programa), 20)
             .arg(medida(lado), 20)
             .arg(mediana(programa) / mediana(lado), 6, 'f', 2);
  out.flush();
  // Reads per table, not per row: at most twice the plain script's nine.
  if (c.selects > 18 || c.inserts != 2 * n) {
    out << "lecturas por fila o filas de más\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  banco::Opciones o;
  o.articles = 300;
  int n = 200;
  if (!banco::leerOpciones(app.arguments().mid(1), o, QLatin1String("--rows"), &n,
                           "recibo_bench [--rows N] [--runs R] [--articles A] [--db ARCHIVO.db] [--pg HOST:PORT] "
                           "[--user U] [--password P]"))
    return 2;
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_recibo_bench.db");
  QTemporaryDir carpeta;
  qputenv("ZKR_HOME", carpeta.path().toLocal8Bit());
  ui::Script::enable();
  ado::StatementLog::enable();
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  estadoImpresion().ClaveEstacion = [] { return kClave; };

  if (!banco::prepararBase(o.db, o.articles)) return 1;
  {
    DB_Dll& db = sesion().gDB();
    if (!banco::abrirSesionSqlite(o.db, carpeta.path()))
      return 1;
    cargarRecibo(db, n);
    banco::SqliteDirecta directa(o.db);
    if (!directa.abierta()) return 1;
    const auto plano = [&](double* t, QString*) { return ladoDirecto(directa, 2 * n, t); };
    if (!rondas(QStringLiteral("SQLite: filas de un recibo frente a libsqlite3"), db, n, o.runs, plano,
                QStringLiteral("libsqlite3")))
      return 1;
    db.gCnn().Close();
  }
  if (!o.pg.isEmpty()) {
    const QString base = QStringLiteral("kt_recibo_bench_%1").arg(o.articles);
    if (!banco::prepararBasePg(o.pg, base, o.user, o.password, o.articles)) return 1;
    if (!banco::abrirSesionPg(o, base, carpeta.path())) return 1;
    DB_Dll& db = sesion().gDB();
    cargarRecibo(db, n);
    ClienteSql psql(initdb::DatabaseTarget::parse(QStringLiteral("pg:") + o.pg + u'/' + base, o.user, o.password),
                    out);
    const QString script = guionPsql(2 * n);
    const auto plano = [&](double* t, QString* salida) {
      const QString marca = QStringLiteral("FIN-DE-RONDA");
      QElapsedTimer r;
      r.start();
      const bool ok = psql.run(QStringLiteral("\\pset tuples_only on\n") + script + QStringLiteral("\\echo ") + marca +
                                   u'\n',
                               marca, salida);
      *t = segundos(r);
      return ok;
    };
    if (!rondas(QStringLiteral("PostgreSQL: filas de un recibo frente a psql"), db, n, o.runs, plano,
                QStringLiteral("psql")))
      return 1;
  }
  reiniciarSesion();
  return 0;
}
