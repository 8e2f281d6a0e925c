// A new cost of one input carried up to the 2,000 composed articles built
// from it on two levels (1,000 use the input, 1,000 more use one of those;
// each has 5 components and 2 tasks), by the roll-up the cost confirmation
// runs, beside the same reads (one SELECT per table and 500 codes) and the
// same UPDATEs run in one transaction in one sqlite3 shell kept open for the
// whole run (and with --pg in one psql session). Each side runs once before
// timing; then they take turns. Prints the statements the roll-up sent per
// level, medians, best times, ratios and the load.
//
//   insumos_bench [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "articles/costos/CostosPorInsumos.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "tools/kt-initdb/DatabaseTarget.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/ado/TransactionScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace {

using banco::mediana;
using banco::medida;
using banco::segundos;

QTextStream out(stdout);

constexpr int kPorNivel = 1000;
constexpr int kTramo = 500;

QString codigo(int nivel, int i) { return QStringLiteral("BI-%1-%2").arg(nivel).arg(i, 4, 10, QLatin1Char('0')); }

QString enLista(const QStringList& codigos) {
  QStringList l;
  for (const QString& c : codigos) l << u'\'' + c + u'\'';
  return u'(' + l.join(u',') + u')';
}

// The composed articles of both levels, their components and tasks.
bool cargar(DB_Dll& db) {
  ado::Connection& cn = db.gCnn();
  for (const char* t : {"V_MA_INSUMOS", "V_MA_INSUMOSTAREAS", "V_MA_ARTICULOS"})
    cn.Execute(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO LIKE 'BI-%'").arg(QLatin1String(t)));
  cn.Execute(QStringLiteral("DELETE FROM V_TA_TAREAS WHERE IDTAREA IN ('BT1', 'BT2')"));
  ado::TransactionScope tx(cn);
  cn.Execute(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, VALORCOSTO) VALUES ('BT1', 'CORTE', 100)"));
  cn.Execute(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, VALORCOSTO) VALUES ('BT2', 'ARMADO', 50)"));
  const auto articulo = [&](const QString& c, const char* costo, int sigue) {
    cn.Execute(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, IDUNIDAD, ACTUALIZACOSTO, "
                              "MONEDA, TASAIVA) VALUES ('%1', 'ART %1', %2, '   1', %3, '   1', 21)")
                   .arg(c, QLatin1String(costo))
                   .arg(sigue));
  };
  articulo(QStringLiteral("BI-X"), "10", 0);
  for (int b = 1; b <= 4; ++b) articulo(QStringLiteral("BI-B%1").arg(b), "1.5", 0);
  for (int nivel = 1; nivel <= 2; ++nivel)
    for (int i = 0; i < kPorNivel; ++i) {
      const QString c = codigo(nivel, i);
      articulo(c, "0", 1);
      const QString primero = nivel == 1 ? QStringLiteral("BI-X") : codigo(1, i);
      QStringList componentes{primero};
      for (int b = 1; b <= 4; ++b) componentes << QStringLiteral("BI-B%1").arg(b);
      for (const QString& k : componentes)
        cn.Execute(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, "
                                  "CLASEPR) VALUES ('%1', '%2', '   1', 2, 0)")
                       .arg(c, k));
      cn.Execute(QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA, DESCRIPCION, MINUTOS, SEGUNDOS) "
                                "VALUES ('%1', 'BT1', 'CORTE', 10, 30)")
                     .arg(c));
      cn.Execute(QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA, DESCRIPCION, MINUTOS, SEGUNDOS) "
                                "VALUES ('%1', 'BT2', 'ARMADO', 5, 0)")
                     .arg(c));
    }
  tx.commit();
  return true;
}

// The plain side: per level the composed articles read by their component,
// their component rows, their tasks with the hourly costs and the master
// rows of them and their inputs, a SELECT per table and 500 codes; then one
// UPDATE of each article's cost; all in one transaction.
QString guionPlano(DB_Dll& db) {
  QString g = QStringLiteral("BEGIN;\n");
  QStringList anteriores{QStringLiteral("BI-X")};
  for (int nivel = 1; nivel <= 2; ++nivel) {
    QStringList codigos;
    for (int i = 0; i < kPorNivel; ++i) codigos << codigo(nivel, i);
    g += QStringLiteral("SELECT V_MA_INSUMOS.*, V_MA_ARTICULOS.DESCRIPCION, V_MA_ARTICULOS.COSTO FROM V_MA_INSUMOS "
                        "INNER JOIN V_MA_ARTICULOS ON V_MA_INSUMOS.IDARTICULO = V_MA_ARTICULOS.IDARTICULO WHERE "
                        "V_MA_INSUMOS.IDARTICULOINSUMO IN ") +
         enLista(anteriores.mid(0, kTramo)) + QStringLiteral(" AND V_MA_ARTICULOS.ACTUALIZACOSTO = 1;\n");
    for (int d = 0; d < kPorNivel; d += kTramo) {
      const QString en = enLista(codigos.mid(d, kTramo));
      g += QStringLiteral("SELECT * FROM V_MA_INSUMOS WHERE IDARTICULO IN ") + en + QStringLiteral(";\n");
      g += QStringLiteral("SELECT T.IDARTICULO, T.MINUTOS, T.SEGUNDOS, A.VALORCOSTO FROM V_MA_INSUMOSTAREAS T INNER "
                          "JOIN V_TA_TAREAS A ON T.IDTAREA = A.IDTAREA WHERE T.IDARTICULO IN ") +
           en + QStringLiteral(";\n");
      g += QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO IN ") + en + QStringLiteral(";\n");
    }
    for (const QString& c : codigos) {
      const QString costo =
          db.gCnn().Execute(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(c))(0)
              .Value()
              .toString();
      g += QStringLiteral("UPDATE V_MA_ARTICULOS SET DESDETRIGGER = 0, USUARIO = 'ADMIN', COSTO = %1 WHERE "
                          "IDARTICULO = '%2';\n")
               .arg(costo, c);
    }
    anteriores = codigos;
  }
  return g + QStringLiteral("COMMIT;\n");
}

// The roll-up as "Autorizar" runs it; the statements it sent.
double rollUp(QStringList* sentencias) {
  ado::StatementLog::clear();
  ui::Script::clear();
  QElapsedTimer t;
  t.start();
  articulos::ActualizaCostosPorInsumos(nullptr, QStringLiteral("BI-X"), QStringLiteral("1"), true);
  const double s = segundos(t);
  *sentencias = ado::StatementLog::texts();
  for (const QString& p : ui::Script::prompts()) out << "  diálogo: " << p << "\n";
  return s;
}

bool rondas(const QString& titulo, int runs, const std::function<bool(double*)>& plano, const QString& nombre) {
  std::vector<double> programa, lado;
  QStringList sentencias;
  for (int r = 0; r <= runs; ++r) {
    double tp = 0, tl = 0;
    for (int turno = 0; turno < 2; ++turno) {
      if ((turno + r) % 2 == 0)
        tp = rollUp(&sentencias);
      else if (!plano(&tl))
        return false;
    }
    if (r == 0) continue;
    programa.push_back(tp);
    lado.push_back(tl);
  }
  int lecturas = 0, escrituras = 0;
  QMap<QString, int> porTabla;
  for (const QString& s : sentencias) {
    const QString t = s.trimmed().toUpper();
    lecturas += t.startsWith(u"SELECT");
    escrituras += t.startsWith(u"UPDATE");
    const qsizetype desde = t.indexOf(QStringLiteral(" FROM "));
    if (t.startsWith(u"SELECT") && desde > 0) porTabla[t.mid(desde + 6).section(u' ', 0, 0)] += 1;
  }
  out << "\n" << titulo
      << QStringLiteral(" (%1 rondas alternadas tras una de calentamiento; mediana (mejor); carga %2)\n")
             .arg(runs)
             .arg(banco::carga());
  out << QStringLiteral("  la rutina: %1 sentencias (%2 SELECT, %3 UPDATE) para %4 compuestos en 2 niveles\n")
             .arg(sentencias.size())
             .arg(lecturas)
             .arg(escrituras)
             .arg(2 * kPorNivel);
  out << "  lecturas por tabla:";
  for (auto it = porTabla.cbegin(); it != porTabla.cend(); ++it) out << " " << it.key() << " " << it.value();
  out << "\n";
  out << QStringLiteral("  %1 %2 %3\n").arg(QStringLiteral("rutina"), 20).arg(nombre, 20).arg(QStringLiteral("ratio"), 7);
  out << QStringLiteral("  %1 %2 %3x\n")
             .arg(medida(programa), 20)
             .arg(medida(lado), 20)
             .arg(mediana(programa) / mediana(lado), 6, 'f', 2);
  out.flush();
  return true;
}

bool hacerBasePg(const QString& target, const banco::Opciones& o) {
  QStringList args{target, QStringLiteral("--force")};
  if (!o.user.isEmpty()) args << QStringLiteral("--user") << o.user;
  if (!o.password.isEmpty()) args << QStringLiteral("--password") << o.password;
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral(KT_INITDB_PROGRAM), args);
  p.waitForFinished(-1);
  if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
  out << "kt-initdb: " << QString::fromUtf8(p.readAll()) << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  banco::Opciones o;
  o.articles = 1000;
  const QStringList args = app.arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (banco::leerOpcion(args, i, o)) continue;
    out << "uso: insumos_bench [--runs R] [--db ARCHIVO.db] [--pg HOST:PORT] [--user U] [--password P]\n";
    return 2;
  }
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_insumos_bench.db");
  QTemporaryDir carpeta;
  qputenv("ZKR_HOME", carpeta.path().toLocal8Bit());
  ui::Script::enable();
  ado::StatementLog::enable();
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  estadoConfig().gCantidadDecimales = QStringLiteral("2");

  if (!banco::prepararBase(o.db, o.articles)) return 1;
  {
    DB_Dll& db = sesion().gDB();
    if (!banco::abrirSesionSqlite(o.db, carpeta.path()) ||
        !cargar(db))
      return 1;
    QStringList s;
    rollUp(&s);
    const QString guion = QStringLiteral(".output /dev/null\n") + guionPlano(db);
    const auto plano = [&](double* t) {
      QString salida;
      QElapsedTimer r;
      r.start();
      const bool ok = banco::shell(o.db, guion, &salida);
      *t = segundos(r);
      return ok;
    };
    if (!rondas(QStringLiteral("SQLite: la rutina frente a sqlite3"), o.runs, plano, QStringLiteral("sqlite3")))
      return 1;
    db.gCnn().Close();
  }
  if (!o.pg.isEmpty()) {
    const QString base = QStringLiteral("kt_insumos_bench");
    const QString target = QStringLiteral("pg:") + o.pg + u'/' + base;
    if (!hacerBasePg(target, o)) return 1;
    if (!o.user.isEmpty()) qputenv("KT_DB_USER", o.user.toUtf8());
    if (!o.password.isEmpty()) qputenv("KT_DB_PASSWORD", o.password.toUtf8());
    reiniciarSesion();
    sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
    DB_Dll& db = sesion().gDB();
    if (!banco::abrirSesion(QStringLiteral("pg:") + o.pg, base, base, base, carpeta.path()) || !cargar(db)) return 1;
    QStringList s;
    rollUp(&s);
    ClienteSql psql(initdb::DatabaseTarget::parse(target, o.user, o.password), out);
    const QString guion = QStringLiteral("\\o /dev/null\n") + guionPlano(db) + QStringLiteral("\\o\n");
    const auto plano = [&](double* t) {
      const QString marca = QStringLiteral("FIN-DE-RONDA");
      QString salida;
      QElapsedTimer r;
      r.start();
      const bool ok = psql.run(guion + QStringLiteral("\\echo ") + marca + u'\n', marca, &salida);
      *t = segundos(r);
      return ok;
    };
    if (!rondas(QStringLiteral("PostgreSQL: la rutina frente a una sesión de psql"), o.runs, plano,
                QStringLiteral("psql")))
      return 1;
  }
  reiniciarSesion();
  return 0;
}
