// Posting a voucher to stock: N incoming lines of four lots each, every
// article built from two inputs (N * 4 lot rows and N * 2 input rows under a
// discharge voucher), through the engine in one unit of work; beside it the
// same rows as plain INSERTs in one transaction in one sqlite3 shell kept
// open for the run (and with --pg in one psql session), both warm. Prints
// the counts, the statements one posting sent, medians, best times, ratios
// and the load.
//
//   stock_bench [--lines N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "config/EstadoConfig.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "vouchers/ClsCmnCptes.h"
#include "voucher_lines/Lineas.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using banco::mediana;
using banco::segundos;

QTextStream out(stdout);

QString articulo(int i) { return QStringLiteral("BST%1").arg(i, 5, 10, QChar(u'0')); }

// The articles, their inputs and the voucher type, made once.
void preparar(DB_Dll& db, int lineas) {
  ado::Connection& cn = db.gCnn();
  cn.Execute(QStringLiteral("DELETE FROM V_MA_INSUMOS WHERE IDARTICULO LIKE 'BST%'"));
  cn.Execute(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'BST%'"));
  cn.Execute(QStringLiteral("DELETE FROM V_MV_STOCK WHERE TC IN ('BSTK', 'PE')"));
  cn.Execute(QStringLiteral("DELETE FROM V_TA_CPTE WHERE CODIGO = 'BSTK'"));
  cn.Execute(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, ES) VALUES ('BSTK', 1, 'STOCK', 'E')"));
  // The accounting entry of stock movements, on a reason and a register type of its own.
  cn.Execute(QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = 'BSTK'"));
  cn.Execute(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'AsientosXStock'"));
  cn.Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'AsientosXStock', 'SI')"));
  cn.Execute(QStringLiteral("DELETE FROM V_TA_MOTIVOSTOCK WHERE IDMOTIVOSTOCK = '  90'"));
  cn.Execute(QStringLiteral("INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK, DESCRIPCION, CUENTACONTABLE) VALUES ('  90', 'Banco', 'RB')"));
  cn.Execute(QStringLiteral("DELETE FROM MA_SUBDIARIOS WHERE CODIGO = 'BS'"));
  cn.Execute(QStringLiteral("INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('BS', 'Banco')"));
  cn.Execute(QStringLiteral("DELETE FROM MA_SUBDIARIOSCOMPROBANTES WHERE TC = 'BSTK'"));
  cn.Execute(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('BSTK', 'BS')"));
  estadoConfig().gPeriodo = 2026;
  cn.BeginTrans();
  for (int desde = 0; desde < lineas + 2; desde += 400) {
    QStringList arts, ins;
    for (int i = desde; i < std::min(lineas + 2, desde + 400); ++i) {
      arts << QStringLiteral("('%1', 'Articulo %1', 3, 'CB')").arg(articulo(i));
      if (i < lineas)
        ins << QStringLiteral("('%1', '%2', 'UN', 0.5), ('%1', '%3', 'UN', 2)")
                   .arg(articulo(i), articulo(lineas), articulo(lineas + 1));
    }
    cn.Execute(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, CUENTACONTABLEC) VALUES ") + arts.join(u','));
    if (!ins.isEmpty())
      cn.Execute(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES ") +
                 ins.join(u','));
  }
  cn.CommitTrans();
}

lineas::LineasArticulos grilla(int n) {
  using namespace lineas;
  LineasArticulos g;
  for (int i = 0; i < n; ++i) {
    const int k = g.agregar();
    g.poner(k, colart::kCodigo, vb::Variant(articulo(i)));
    g.poner(k, colart::kDescripcion, vb::Variant(QStringLiteral("Articulo ") + articulo(i)));
    g.poner(k, colart::kCantidad, vb::Variant(12.0));
    g.poner(k, colart::kCosto, vb::Variant(vb::Currency::fromDouble(3)));
    g.ponerTexto(k, colart::kUnidad, QStringLiteral("UN"));
    g.ponerTexto(k, colart::kDeposito, QStringLiteral("1"));
    g.ponerTexto(k, colart::kPideLote, QStringLiteral("-1"));
    g.ponerTexto(k, colart::kNroLote, QStringLiteral("|A%1|B%1|C%1|D%1|").arg(i));
    g.ponerTexto(k, colart::kNroSerie, QStringLiteral("|3|3|3|3|"));
  }
  return g;
}

// A bound value as the plain script writes it.
QString literal(const vb::Variant& v) {
  switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
      return QStringLiteral("NULL");
    case vb::VarType::String:
      return u'\'' + QString(v.toString()).replace(u'\'', QStringLiteral("''")) + u'\'';
    case vb::VarType::Date:
      return u'\'' + v.toDate().toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\'';
    case vb::VarType::Boolean:
      return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case vb::VarType::Currency:
      return v.toCurrency().toString();
    default:
      return QString::number(v.toDouble(), 'g', 17);
  }
}

// The statements of one posting with their values written in, in one
// transaction: on PostgreSQL each statement text prepared once and executed
// with each row's values; in the sqlite3 shell, which prepares nothing for
// reuse, the rows of each statement text as multi-row INSERTs.
QString guionPlano(const QList<comprobantes::SentenciaLigada>& ss, bool pg) {
  QString g;
  QHash<QString, QString> nombres;
  if (pg) {
    g += QStringLiteral("DEALLOCATE ALL;\n");
    for (const auto& s : ss) {
      if (nombres.contains(s.sql)) continue;
      const QString nombre = QStringLiteral("p%1").arg(nombres.size());
      nombres.insert(s.sql, nombre);
      QString t;
      int n = 0;
      for (QChar c : s.sql) t += c == u'?' ? QStringLiteral("$%1").arg(++n) : QString(c);
      g += QStringLiteral("PREPARE %1 AS %2;\n").arg(nombre, t.replace(QStringLiteral("[NUMERO ASIENTO]"), QStringLiteral("\"NUMERO ASIENTO\""))
                                                              .replace(QStringLiteral("[DEBE-HABER]"), QStringLiteral("\"DEBE-HABER\"")));
    }
  }
  g += QStringLiteral("BEGIN;\n");
  QHash<QString, QStringList> filas;
  QStringList orden;
  for (const auto& s : ss) {
    if (pg) {
      QStringList vs;
      for (const auto& v : s.valores) vs << literal(v);
      g += QStringLiteral("EXECUTE %1(%2);\n").arg(nombres.value(s.sql), vs.join(u','));
      continue;
    }
    QStringList vs;
    for (const auto& v : s.valores) vs << literal(v);
    filas[s.sql] << u'(' + vs.join(u',') + u')';
    if (!orden.contains(s.sql)) orden << s.sql;
  }
  // The rows of one statement text as one multi-row INSERT per 500 rows.
  for (const QString& sql : std::as_const(orden)) {
    const QString cabeza = sql.left(sql.indexOf(QStringLiteral(" VALUES (")));
    const QStringList& fs = filas[sql];
    for (qsizetype d = 0; d < fs.size(); d += 500) g += cabeza + QStringLiteral(" VALUES ") + fs.mid(d, 500).join(u',') + QStringLiteral(";\n");
  }
  return g + QStringLiteral("COMMIT;\n");
}

ClsCmnCptes::OpcionesStock opciones() {
  ClsCmnCptes::OpcionesStock op;
  op.IdDeposito = QStringLiteral("1");
  op.IdMotivoStock = QStringLiteral("90");
  return op;
}

QString ms(const std::vector<double>& v) {
  return QStringLiteral("%1 ms (%2)").arg(mediana(v) * 1000, 0, 'f', 1).arg(*std::min_element(v.begin(), v.end()) * 1000, 0, 'f', 1);
}

bool rondas(const QString& titulo, int lineas, int runs, bool pg, const std::function<bool(const QString&, double*)>& plano) {
  ClsCmnCptes motor;
  // The rows one posting writes, collected to be written plainly.
  lineas::LineasArticulos g = grilla(lineas);
  ClsCmnCptes::OpcionesStock junta = opciones();
  junta.GeneraSentenciaSQL = true;
  motor.ActualizaStock(g, QStringLiteral("BSTK"), QStringLiteral("0009000000001"), QStringLiteral("0"),
                       vb::DateSerial(2026, 12, 16), junta);
  if (junta.HayError) return false;
  const QString guion = guionPlano(junta.SqlTemp, pg);

  std::vector<double> posteo, sql;
  QStringList enviadas;
  for (int r = 0; r <= runs; ++r) {
    lineas::LineasArticulos h = grilla(lineas);
    ClsCmnCptes::OpcionesStock op = opciones();
    ado::StatementLog::clear();
    QElapsedTimer t;
    t.start();
    motor.ActualizaStock(h, QStringLiteral("BSTK"), QStringLiteral("0001%1X").arg(r + 1, 8, 10, QChar(u'0')),
                         QStringLiteral("0"), vb::DateSerial(2026, 12, 16), op);
    const double tp = segundos(t);
    if (op.HayError) return false;
    if (r == runs) enviadas = ado::StatementLog::texts();
    double ts = 0;
    if (!plano(guion, &ts)) return false;
    if (r == 0) continue;  // warming
    posteo.push_back(tp);
    sql.push_back(ts);
  }
  // Statements sent, grouped by their text.
  QMap<QString, int> porTexto;
  for (const QString& s : enviadas) ++porTexto[s.left(70)];
  out << "\n" << titulo << QStringLiteral(" (%1 rondas alternadas tras una de calentamiento; mediana (mejor); carga %2)\n")
                                  .arg(runs)
                                  .arg(banco::carga());
  out << QStringLiteral("  %1 líneas de 4 lotes, 2 insumos por artículo: %2 filas por posteo; el posteo envió %3 "
                        "sentencias:\n")
             .arg(lineas)
             .arg(junta.SqlTemp.size())
             .arg(enviadas.size());
  for (auto it = porTexto.begin(); it != porTexto.end(); ++it) out << "    " << it.value() << " x " << it.key() << "\n";
  out << QStringLiteral("    %1 %2 ratio\n").arg(QStringLiteral("posteo"), 24).arg(QStringLiteral("INSERT planos"), 24);
  out << QStringLiteral("    %1 %2 %3x\n").arg(ms(posteo), 24).arg(ms(sql), 24).arg(mediana(posteo) / mediana(sql), 0, 'f', 2);
  out.flush();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  banco::Opciones o;
  o.articles = 50;
  int lineas = 500;
  if (!banco::leerOpciones(app.arguments().mid(1), o, QLatin1String("--lines"), &lineas,
                           "stock_bench [--lines N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PORT] [--user U] [--password P]"))
    return 2;
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_stock_bench.db");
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
    estadoConfig().gUnidadNegocio = QStringLiteral("1");
    preparar(db, lineas);
    const auto plano = [&](const QString& guion, double* t) { return banco::shellCronometrado(o.db, guion, t); };
    if (!rondas(QStringLiteral("SQLite: posteo de stock frente a sqlite3"), lineas, o.runs, false, plano)) return 1;
    db.gCnn().Close();
  }
  if (!o.pg.isEmpty()) {
    const QString base = QStringLiteral("kt_stock_bench_%1").arg(o.articles);
    if (!banco::prepararBasePg(o.pg, base, o.user, o.password, o.articles)) return 1;
    if (!banco::abrirSesionPg(o, base, carpeta.path())) return 1;
    DB_Dll& db = sesion().gDB();
    estadoConfig().gUnidadNegocio = QStringLiteral("1");
    preparar(db, lineas);
    ClienteSql psql(initdb::DatabaseTarget::parse(QStringLiteral("pg:") + o.pg + u'/' + base, o.user, o.password), out);
    const auto plano = [&](const QString& g, double* t) { return psql.runTimed(g, t); };
    if (!rondas(QStringLiteral("PostgreSQL: posteo de stock frente a psql"), lineas, o.runs, true, plano)) return 1;
  }
  reiniciarSesion();
  return 0;
}
