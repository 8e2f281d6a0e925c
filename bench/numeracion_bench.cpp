// Proposing a voucher number and an entry number where the type already has
// N stored vouchers and entries (N = 100,000 unless given): each rule's read
// through the numbering gateway, beside the same MAX sent by the sqlite3
// shell (and with --pg by psql), both kept open and warm. Each side runs
// once before timing, then they take turns; every round repeats each read
// R2 times on both sides. Prints the rows, the statements a whole proposal
// sends, medians, best times, the ratios and the load. Then one station
// alone taking voucher and entry numbers in its saves, against the same
// writes as plain transactions.
//
//   numeracion_bench [--rows N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "voucher_numbering/DatosNumeracion.h"
#include "voucher_numbering/Numeracion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using banco::mediana;
using banco::medida;
using banco::segundos;
using numeracion::ClaveAsiento;
using numeracion::DatosNumeracion;
using numeracion::TablaAsientos;
using numeracion::TablaIdentificadores;

QTextStream out(stdout);

// Reads of each rule repeated per round: one is far below the timer's grain.
constexpr int kRepeticiones = 200;

// The stored vouchers and entries, by the engine's own series.
QString carga(bool pg, int n) {
  const QString serie = pg ? QStringLiteral("generate_series(1, %1) AS s(i)").arg(n)
                           : QStringLiteral("(WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                                            "SELECT i FROM s)").arg(n);
  const QString ocho = pg ? QStringLiteral("lpad(i::text, 8, '0')") : QStringLiteral("printf('%08d', i)");
  const QString asiento = pg ? QStringLiteral("\"NUMERO ASIENTO\"") : QStringLiteral("\"NUMERO ASIENTO\"");
  const QString desde = pg ? QStringLiteral(" FROM ") + serie : QStringLiteral(" FROM ") + serie + QStringLiteral(" AS t");
  QString s;
  s += QStringLiteral("BEGIN;\n");
  s += QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, MES_OPERATIVO, PERIODO, TIPO_REG, %1) "
                      "SELECT 'FC', '0001', %2, 'A', 1 + i %% 12, 2024, '01', i%3;\n")
           .arg(asiento, ocho, desde).replace(QStringLiteral("%%"), QStringLiteral("%"));
  s += QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (MES_OPERATIVO, PERIODO, TIPO_REG, %1) "
                      "SELECT 1 + i %% 12, 2024, '01', i%2;\n").arg(asiento, desde).replace(QStringLiteral("%%"), QStringLiteral("%"));
  s += QStringLiteral("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) SELECT 'VJ', '0001' || %1 || 'X'%2;\n").arg(ocho, desde);
  s += QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDARTICULO) SELECT 'TR', '0001' || %1 || 'X', 'A'%2;\n")
           .arg(ocho, desde);
  s += QStringLiteral("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, SUCURSAL, NUMERO, LETRA) "
                      "SELECT 'OC', '0001' || %1 || 'X', 'P1', '0001', %1, 'X'%2;\n").arg(ocho, desde);
  s += QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, A_SUC_DEFAULT, A_ULTIMO_NRO, A_NRO_DESDE, A_NRO_HASTA) "
                      "VALUES ('FC', 9, 'A', 1, %1, 1, 99999999);\n").arg(n / 2);
  s += QStringLiteral("COMMIT;\n");
  return s;
}

// Rounds in which the program's side and the plain side take turns (the
// first of each round alternating), the first round a warm-up: the seconds
// of each side per round. False when a side failed.
bool alternadas(int runs, const std::function<bool(int ronda, double*)>& programa,
                const std::function<bool(int ronda, double*)>& plano, std::vector<double>* a, std::vector<double>* b) {
  for (int ronda = 0; ronda <= runs; ++ronda) {
    double x = 0, y = 0;
    for (int turno = 0; turno < 2; ++turno)
      if (!((turno + ronda) % 2 == 0 ? programa(ronda, &x) : plano(ronda, &y))) return false;
    if (ronda == 0) continue;
    a->push_back(x);
    b->push_back(y);
  }
  return true;
}

struct Regla {
  QString nombre;
  std::function<void(DatosNumeracion&)> programa;
  QString sql;
};

// The letter test of the identifier rules: PostgreSQL runs LIKE only under
// a deterministic collation.
QList<Regla> reglas(bool pg) {
  const QString como = pg ? QStringLiteral("IDCOMPROBANTE COLLATE \"C\" LIKE") : QStringLiteral("IDCOMPROBANTE LIKE");
  const ClaveAsiento clave{1, 2024, QStringLiteral("01")};
  const auto uno = QStringLiteral("0001");
  return {
      {QStringLiteral("asientos del comprobante"),
       [=](DatosNumeracion& d) { d.UltimoNumeroAsientos(QStringLiteral("FC"), uno, QStringLiteral("A")); },
       QStringLiteral("SELECT MAX(NUMERO) FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '0001' AND LETRA = 'A'")},
      {QStringLiteral("viajes"),
       [=](DatosNumeracion& d) { d.UltimoIdentificador(TablaIdentificadores::Viajes, QStringLiteral("VJ"), uno, QStringLiteral("X")); },
       QStringLiteral("SELECT MAX(IDCOMPROBANTE) FROM MV_VIAJES WHERE TC = 'VJ' AND IDCOMPROBANTE >= '0001' AND "
                      "IDCOMPROBANTE <= '000199999999X' AND ") + como + QStringLiteral(" '0001________X'")},
      {QStringLiteral("stock"),
       [=](DatosNumeracion& d) { d.UltimoIdentificador(TablaIdentificadores::Stock, QStringLiteral("TR"), uno, QStringLiteral("X")); },
       QStringLiteral("SELECT MAX(IDCOMPROBANTE) FROM V_MV_STOCK WHERE TC = 'TR' AND IDCOMPROBANTE >= '0001' AND "
                      "IDCOMPROBANTE <= '000199999999X' AND ") + como + QStringLiteral(" '0001________X'")},
      {QStringLiteral("compras"),
       [=](DatosNumeracion& d) { d.UltimoNumeroCompra(QStringLiteral("OC"), uno, QStringLiteral("X")); },
       QStringLiteral("SELECT MAX(NUMERO) FROM C_MV_CPTE WHERE TC = 'OC' AND SUCURSAL = '0001' AND LETRA = 'X' AND "
                      "NUMERO < '99999999'")},
      {QStringLiteral("número de asiento"),
       [=](DatosNumeracion& d) { d.UltimoAsiento(TablaAsientos::Asientos, clave); },
       QStringLiteral("SELECT MAX(\"NUMERO ASIENTO\") FROM MV_ASIENTOS WHERE MES_OPERATIVO = 1 AND PERIODO = 2024 AND "
                      "TIPO_REG = '01'")},
  };
}

// Times of the plain side: `sql` repeated, in the open client; false on a failure.
using LadoPlano = std::function<bool(const QString& sql, double* t)>;

bool rondas(const QString& titulo, DB_Dll& db, int n, int runs, const LadoPlano& plano, const QString& nombre, bool pg) {
  DatosNumeracion datos(db);
  // One whole proposal: its statements, counted once.
  ado::StatementLog::clear();
  QString tc = QStringLiteral("FC"), suc, num, letra = QStringLiteral("A");
  bool modifica = false;
  QElapsedTimer tp;
  tp.start();
  ast::Obtener_Nro_Comprobante(db, tc, suc, num, letra, modifica, true, {});
  const double propuesta = segundos(tp);
  const QStringList enviadas = ado::StatementLog::texts();
  out << "\n" << titulo
      << QStringLiteral(" (%1 rondas alternadas tras una de calentamiento, %2 lecturas por ronda; mediana (mejor); carga %3)\n")
             .arg(runs)
             .arg(kRepeticiones)
             .arg(banco::carga());
  out << QStringLiteral("  %1 comprobantes y asientos por tabla; una propuesta de FC (%2) envió %3 sentencias en %4 s\n")
             .arg(n)
             .arg(num)
             .arg(enviadas.size())
             .arg(propuesta, 0, 'f', 4);
  out << QStringLiteral("  %1 %2 %3 %4\n").arg(QStringLiteral("regla"), -26).arg(QStringLiteral("pasarela"), 22).arg(nombre, 22).arg(QStringLiteral("ratio"), 7);
  for (const Regla& r : reglas(pg)) {
    std::vector<double> programa, lado;
    const auto pasarela = [&](int, double* t) {
      QElapsedTimer c;
      c.start();
      for (int i = 0; i < kRepeticiones; ++i) r.programa(datos);
      *t = segundos(c);
      return true;
    };
    if (!alternadas(runs, pasarela, [&](int, double* t) { return plano(r.sql, t); }, &programa, &lado)) return false;
    out << QStringLiteral("  %1 %2 %3 %4x\n")
               .arg(r.nombre, -26)
               .arg(medida(programa), 22)
               .arg(medida(lado), 22)
               .arg(mediana(programa) / mediana(lado), 6, 'f', 2);
  }
  out.flush();
  return true;
}

QString repetida(const QString& sql) { return (sql + QStringLiteral(";\n")).repeated(kRepeticiones); }

// Numbers taken per round by one station alone, each with its entry number
// in a save of its own.
constexpr int kTomas = 50;

// The plain side of kTomas takes: per take one transaction with the writes
// the save makes (its control rows and the book moved on), and on
// PostgreSQL the turns of the two series; the numbers known beforehand, on
// a branch, book and month of their own.
QString guionTomas(bool pg, int desde) {
  const QString asiento = QStringLiteral("\"NUMERO ASIENTO\"");
  QString g;
  for (int k = desde; k < desde + kTomas; ++k) {
    const QString ocho = QStringLiteral("%1").arg(k, 8, 10, QChar(u'0'));
    g += QStringLiteral("BEGIN;\n");
    if (pg) g += QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended('COMPROBANTE|FC|0003|A', 0));\n");
    g += QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) SELECT 'FC', '0003', '%1', 'A' WHERE "
                        "NOT EXISTS (SELECT 1 FROM V_MV_CTROL_CPTE WHERE TC = 'FC' AND SUCURSAL = '0003' AND LETRA = 'A' "
                        "AND NUMERO = '%1');\n")
             .arg(ocho);
    g += QStringLiteral("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = %1 WHERE CODIGO = 'FC' AND TALONARIO = 7 AND "
                        "(A_ULTIMO_NRO IS NULL OR A_ULTIMO_NRO < %1);\n")
             .arg(k + 1);
    if (pg) g += QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended('ASIENTO|10|2026', 0));\n");
    g += QStringLiteral("INSERT INTO MV_ASIENTOS_CTROL (MES_OPERATIVO, PERIODO, TIPO_REG, %1) SELECT 10, 2026, '', %2 "
                        "WHERE NOT EXISTS (SELECT 1 FROM MV_ASIENTOS_CTROL WHERE MES_OPERATIVO = 10 AND PERIODO = 2026 "
                        "AND TIPO_REG = '' AND %1 = %2);\n")
             .arg(asiento)
             .arg(k);
    g += QStringLiteral("COMMIT;\n");
  }
  return g;
}

// One station taking voucher and entry numbers in its saves, against the
// plain transactions; what one take sends is listed.
bool tomas(const QString& titulo, DB_Dll& db, int runs, const std::function<bool(const QString&, double*)>& plano,
           const QString& nombre, bool pg) {
  db.gCnn().Execute(QStringLiteral("DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'FC'"));
  db.gCnn().Execute(QStringLiteral("DELETE FROM MV_ASIENTOS_CTROL WHERE PERIODO = 2026"));
  db.gCnn().Execute(QStringLiteral("DELETE FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO IN (7, 8)"));
  db.gCnn().Execute(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, A_SUC_DEFAULT, A_ULTIMO_NRO, "
                                   "A_NRO_DESDE, A_NRO_HASTA) VALUES ('FC', 8, 'A', 2, 1, 1, 99999999), "
                                   "('FC', 7, 'A', 3, 1, 1, 99999999)"));
  int siguiente = 1, planos = 1;
  QStringList unaToma;
  const auto tomar = [&] {
    const QString numero = QStringLiteral("%1").arg(siguiente, 8, 10, QChar(u'0'));
    const trabajo::Resultado r = ast::ConNumeroTomado(db, [&](trabajo::UnidadDeTrabajo&) {
      ast::TomarNroComprobante(db, QStringLiteral("FC"), QStringLiteral("0002"), numero, QStringLiteral("A"));
      ast::TomarNroAsiento(db, vb::Variant(11), vb::Variant(2026));
    });
    ++siguiente;
    return bool(r);
  };
  std::vector<double> programa, lado;
  const auto saves = [&](int ronda, double* t) {
    QElapsedTimer c;
    c.start();
    for (int i = 0; i < kTomas; ++i) {
      if (ronda == runs && i == 0) ado::StatementLog::clear();
      if (!tomar()) return false;
      if (ronda == runs && i == 0) unaToma = ado::StatementLog::texts();
    }
    *t = segundos(c) / kTomas;
    return true;
  };
  const auto planas = [&](int, double* t) {
    if (!plano(guionTomas(pg, planos), t)) return false;
    planos += kTomas;
    *t /= kTomas;
    return true;
  };
  if (!alternadas(runs, saves, planas, &programa, &lado)) return false;
  out << "\n" << titulo
      << QStringLiteral(" (%1 rondas alternadas tras una de calentamiento, %2 tomas por ronda; por toma, mediana (mejor); "
                        "carga %3)\n")
             .arg(runs)
             .arg(kTomas)
             .arg(banco::carga());
  out << QStringLiteral("  una toma envió %1 sentencias:\n").arg(unaToma.size());
  for (const QString& s : std::as_const(unaToma)) out << "    " << s.left(100) << "\n";
  out << QStringLiteral("  %1 %2 %3\n").arg(QStringLiteral("programa"), 22).arg(nombre, 22).arg(QStringLiteral("ratio"), 7);
  // A take is about a millisecond: shown in milliseconds.
  const auto ms = [](const std::vector<double>& v) {
    return QStringLiteral("%1 ms (%2)").arg(mediana(v) * 1000, 0, 'f', 2).arg(*std::min_element(v.begin(), v.end()) * 1000, 0, 'f', 2);
  };
  out << QStringLiteral("  %1 %2 %3x\n").arg(ms(programa), 22).arg(ms(lado), 22).arg(mediana(programa) / mediana(lado), 6, 'f', 2);
  out.flush();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  banco::Opciones o;
  o.articles = 300;
  int n = 100000;
  if (!banco::leerOpciones(app.arguments().mid(1), o, QLatin1String("--rows"), &n,
                           "numeracion_bench [--rows N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PORT] [--user U] [--password P]"))
    return 2;
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_numeracion_bench_%1.db").arg(n);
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
    ado::Recordset rs = db.gCnn().Execute(QStringLiteral("SELECT COUNT(*) FROM MV_VIAJES"));
    if (rs.Eof() || rs(0).Value().toDouble() < n) {
      QString salida;
      if (!banco::shell(o.db, carga(false, n), &salida)) return 1;
    }
    const LadoPlano plano = [&](const QString& sql, double* t) {
      std::vector<double> tiempos;
      if (!banco::tiemposShell(o.db, QStringList(kRepeticiones, sql), &tiempos)) return false;
      *t = 0;
      for (double x : tiempos) *t += x;
      return true;
    };
    if (!rondas(QStringLiteral("SQLite: numeración por la pasarela frente a sqlite3"), db, n, o.runs, plano,
                QStringLiteral("sqlite3"), false))
      return 1;
    const auto guion = [&](const QString& g, double* t) { return banco::shellCronometrado(o.db, g, t); };
    if (!tomas(QStringLiteral("SQLite: números tomados en la grabación frente a sqlite3"), db, o.runs, guion,
               QStringLiteral("sqlite3"), false))
      return 1;
    db.gCnn().Close();
  }
  if (!o.pg.isEmpty()) {
    const QString base = QStringLiteral("kt_numeracion_bench_%1").arg(n);
    if (!banco::prepararBasePg(o.pg, base, o.user, o.password, o.articles)) return 1;
    if (!banco::abrirSesionPg(o, base, carpeta.path())) return 1;
    DB_Dll& db = sesion().gDB();
    ClienteSql psql(initdb::DatabaseTarget::parse(QStringLiteral("pg:") + o.pg + u'/' + base, o.user, o.password),
                    out);
    const QString marca = QStringLiteral("FIN-DE-RONDA");
    ado::Recordset rs = db.gCnn().Execute(QStringLiteral("SELECT COUNT(*) FROM MV_VIAJES"));
    if (rs.Eof() || rs(0).Value().toDouble() < n) {
      QString salida;
      if (!psql.run(carga(true, n) + QStringLiteral("ANALYZE;\n\\echo ") + marca + u'\n', marca, &salida)) return 1;
    }
    const LadoPlano plano = [&](const QString& sql, double* t) {
      QString salida;
      if (!psql.run(QStringLiteral("\\timing on\n") + repetida(sql) +
                        QStringLiteral("\\timing off\n\\echo ") + marca + u'\n',
                    marca, &salida))
        return false;
      *t = 0;
      for (double x : ClienteSql::psqlTimes(salida)) *t += x;
      return true;
    };
    if (!rondas(QStringLiteral("PostgreSQL: numeración por la pasarela frente a psql"), db, n, o.runs, plano,
                QStringLiteral("psql"), true))
      return 1;
    const auto guion = [&](const QString& g, double* t) { return psql.runTimed(g, t); };
    if (!tomas(QStringLiteral("PostgreSQL: números tomados en la grabación frente a psql"), db, o.runs, guion,
               QStringLiteral("psql"), true))
      return 1;
  }
  reiniciarSesion();
  return 0;
}
