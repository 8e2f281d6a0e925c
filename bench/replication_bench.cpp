// One saved article replicated to N reachable points of sale (the save
// script by statement replication, then the article row by row replication),
// beside the same work done plainly on N connections of the bench's own that
// stay open: per target, in one transaction, the script's statements and the
// row copy (the target's row read and the columns that differ from the main
// database's row, read once, written). With --pg the databases are PostgreSQL
// databases of that server and the connections each call opens are counted
// from the server's statistics. The first round warms both sides up (every
// statement of each side runs once before timing) and is not counted; the
// rounds alternate which side goes first. The program replicates as the
// article save does (both changes noted in the save's transaction, sent after
// its commit); the same two calls made outside a transaction, each sending at
// once, are timed too. The connections are counted around one more save after
// the timed rounds.
//
// Then a point of sale goes down: the calls made with a few changes waiting
// for it and with --waiting W waiting (3,000) are timed, the program against
// itself, since what matters is that a long outbox does not make each later
// call slower. The engine's statistics are taken first while the outbox is all
// but empty, as after busy hours, so that the outbox read is planned with them.
//
//   replication_bench [--targets N] [--runs R] [--waiting W] [--pg HOST:PORT] [--user U] [--log]
//
// --log prints the statements of one replicated save, by connection.
#include "BancoComun.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "replication/Replicacion.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "tools/kt-initdb/InitDb.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Field.h"
#include "platform/ado/Command.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/ado/TransactionScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

using banco::out;
using banco::segundos;

struct Opciones {
  int destinos = 5;
  int rondas = 20;
  int esperando = 3000;
  QString pg;
  QString usuario;
  bool log = false;
};

QString script(const QString& codigo) {
  return QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO1) VALUES "
                        "('") +
         codigo + QStringLiteral("', 'Articulo ") + codigo + QStringLiteral("', 10)\r");
}

// One statement on database `base` of the PostgreSQL server, past the
// program's data layer (maintenance it does not speak); the first column of
// the first row, -1 when it fails or has none.
long directoPg(const Opciones& o, const QString& base, const QString& sql) {
  long n = -1;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("banco-directo"));
    const QStringList hp = o.pg.split(u':');
    db.setHostName(hp.value(0));
    db.setPort(hp.value(1, QStringLiteral("5432")).toInt());
    db.setUserName(o.usuario);
    db.setDatabaseName(base);
    if (db.open()) {
      QSqlQuery q(db);
      if (!q.exec(sql))
        out << "falló: " << sql << ": " << q.lastError().text() << "\n";
      else if (q.next())
        n = q.value(0).toLongLong();
      else
        n = 0;
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("banco-directo"));
  return n;
}

// From the PostgreSQL server's statistics, for the databases whose names begin
// with `prefijo`: the sessions that ended (`abiertas` false) or the ones open now.
long sesionesPg(const Opciones& o, const QString& prefijo, bool abiertas = false) {
  const QString sql = abiertas ? QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname LIKE '")
                               : QStringLiteral("SELECT SUM(sessions) FROM pg_stat_database WHERE datname LIKE '");
  return directoPg(o, QStringLiteral("postgres"), sql + prefijo + QStringLiteral("%'"));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Opciones o;
  const QStringList a = app.arguments();
  for (qsizetype i = 1; i < a.size(); i += 2) {
    if (a[i] == QLatin1String("--log")) {
      o.log = true;
      --i;
      continue;
    }
    if (i + 1 >= a.size()) break;
    if (a[i] == QLatin1String("--targets")) o.destinos = a[i + 1].toInt();
    else if (a[i] == QLatin1String("--runs")) o.rondas = a[i + 1].toInt();
    else if (a[i] == QLatin1String("--waiting")) o.esperando = a[i + 1].toInt();
    else if (a[i] == QLatin1String("--pg")) o.pg = a[i + 1];
    else if (a[i] == QLatin1String("--user")) o.usuario = a[i + 1];
  }
  QTemporaryDir carpeta;
  const bool pg = !o.pg.isEmpty();
  const QString prefijo = QStringLiteral("kt_banco_repl_%1_").arg(QCoreApplication::applicationPid());
  const QString servidor = pg ? QStringLiteral("pg:") + o.pg : QStringLiteral("sqlite:") + carpeta.path();
  if (pg) qputenv("KT_DB_USER", o.usuario.toUtf8());

  QStringList bases{prefijo + QStringLiteral("principal")};
  for (int i = 1; i <= o.destinos; ++i) bases << prefijo + QStringLiteral("tpv%1").arg(i);
  for (const QString& b : bases) {
    initdb::InitDbOptions io;
    io.target = pg ? servidor + u'/' + b : carpeta.filePath(b + QStringLiteral(".db"));
    io.force = true;
    io.user = o.usuario;
    initdb::InitDbReport informe;
    QString error;
    if (!initdb::InitDb::run(io, &informe, &error)) {
      out << "no se pudo crear " << b << ": " << error << "\n";
      return 1;
    }
  }
  if (!banco::abrirSesion(servidor, bases[0], bases[0], bases[0], carpeta.path())) return 1;
  DB_Dll& db = sesion().gDB();
  for (int i = 1; i <= o.destinos; ++i)
    db.gCnn().Execute(QStringLiteral("INSERT INTO V_TA_TPV (CODIGO, SERVER, DBNAME, DESCRIPCION, INTERNET, BAJA) "
                                     "VALUES ('T%1', '%2', '%3', 'Sucursal %1', 0, 0)")
                          .arg(i)
                          .arg(servidor, bases[i]));

  // The direct side: one connection per target, open for the whole run.
  std::vector<std::unique_ptr<DB_Dll>> directas;
  for (int i = 1; i <= o.destinos; ++i) {
    auto d = std::make_unique<DB_Dll>();
    d->gServidor = servidor;
    d->gDBName = d->gUsuario = d->gUserPassWord = bases[i];
    d->OpenServerADODB(false, 3, QString(), false, false);
    if (!d->gOpenFlag) return 1;
    directas.push_back(std::move(d));
  }

  // The plain side: the script's statements, then the row copy, in one
  // transaction per target on its open connection.
  auto plano = [&](const QString& codigo) {
    const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = '") + codigo + u'\'';
    ado::Recordset rs = db.gCnn().Execute(QStringLiteral("SELECT *") + donde);
    const ado::Fields campos = rs.Fields();
    QStringList columnas;
    QList<vb::Variant> fila;
    for (long i = 0; i < campos.Count(); ++i) {
      columnas << campos.Item(i).Name();
      fila << campos.Item(i).Value();
    }
    for (auto& d : directas) {
      ado::Connection& cn = d->gCnn();
      ado::TransactionScope tx(cn);
      cn.Execute(script(codigo).section(u'\r', 3), nullptr, ado::adExecuteNoRecords);
      ado::Recordset actual = cn.Execute(QStringLiteral("SELECT *") + donde);
      QStringList asignaciones;
      QList<vb::Variant> valores;
      const ado::Fields suyos = actual.Fields();
      for (qsizetype i = 0; i < columnas.size(); ++i) {
        if (vb::EqualsNoCase(columnas[i], u"ID") || vb::EqualsNoCase(columnas[i], u"IDARTICULO")) continue;
        const vb::Variant v = suyos.Item(columnas[i]).Value();
        if (v.isNull() && fila[i].isNull()) continue;
        if (!v.isNull() && !fila[i].isNull() && v.toString() == fila[i].toString()) continue;
        asignaciones << columnas[i] + QStringLiteral(" = ?");
        valores << fila[i];
      }
      if (!asignaciones.isEmpty()) {
        ado::Command cmd;
        cmd.setActiveConnection(cn);
        cmd.setCommandText(QStringLiteral("UPDATE V_MA_ARTICULOS SET ") + asignaciones.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE IDARTICULO = ?"));
        valores << vb::Variant(codigo);
        cmd.Execute(nullptr, valores, ado::adExecuteNoRecords);
      }
      tx.commit();
    }
  };
  // As the article save replicates: both changes noted inside the save's
  // transaction, sent once after its commit. Returns the time of the two
  // calls and of the sending; the transaction's BEGIN and COMMIT are the
  // save's own and are not counted.
  auto replicar = [&](const QString& codigo) {
    QElapsedTimer t;
    ado::TransactionScope tx(db.gCnn());
    t.start();
    ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), script(codigo));
    ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, u'\'' + codigo + u'\'');
    double s = segundos(t);
    tx.commit();
    t.restart();
    EnviaReplicacionPendiente();
    return s + segundos(t);
  };
  // The two calls outside any transaction, as other callers make them: each
  // notes its change and sends it at once.
  auto replicarSueltas = [&](const QString& codigo) {
    QElapsedTimer t;
    t.start();
    ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), script(codigo));
    ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, u'\'' + codigo + u'\'');
    return segundos(t);
  };

  std::vector<double> replicado, sueltas, directo;
  long sesiones = 0;
  for (int r = 0; r <= o.rondas; ++r) {
    const QString codigo = QStringLiteral("B%1").arg(r, 5, 10, QLatin1Char('0'));
    const QString otro = QStringLiteral("D%1").arg(r, 5, 10, QLatin1Char('0'));
    const QString suelto = QStringLiteral("E%1").arg(r, 5, 10, QLatin1Char('0'));
    for (const QString& c : {codigo, otro, suelto})
      db.gCnn().Execute(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO1) VALUES ('") + c +
                        QStringLiteral("', 'Articulo ") + c + QStringLiteral("', 10)"));
    double s = 0, ss = 0, sd = 0;
    auto ladoPrograma = [&] { s = replicar(codigo); };
    auto ladoPlano = [&] {
      QElapsedTimer t;
      t.start();
      plano(otro);
      sd = segundos(t);
    };
    if (r % 2 == 0) {
      ladoPrograma();
      ss = replicarSueltas(suelto);
      ladoPlano();
    } else {
      ladoPlano();
      ss = replicarSueltas(suelto);
      ladoPrograma();
    }
    if (r == 0) continue;  // warm-up
    replicado.push_back(s);
    sueltas.push_back(ss);
    directo.push_back(sd);
  }
  // The connections one more save closes, counted apart from the timed
  // rounds: the count's own session (a server process started and ended) and
  // the wait for the statistics would fall just before a timed save.
  if (pg) {
    const long antes = sesionesPg(o, prefijo);
    replicar(QStringLiteral("C00000"));
    QThread::msleep(1200);  // the server publishes a closed session's count within a second
    sesiones = sesionesPg(o, prefijo) - antes;
  }
  if (o.log) {
    ado::StatementLog::enable();
    ado::StatementLog::clear();
    replicar(QStringLiteral("L00000"));
    out << "sentencias de un guardado replicado:\n";
    for (const ado::StatementLog::Entry& e : ado::StatementLog::entries())
      out << "  [" << e.connection << "] " << e.text.left(140).replace(u'\r', u' ') << "\n";
    ado::StatementLog::disable();
  }
  for (int i = 1; i <= o.destinos; ++i) {
    ado::Recordset rs = directas[size_t(i - 1)]->gCnn().Execute(
        QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'B%'"));
    if (rs(0).Value().toLong() != o.rondas + 1) out << "falta en tpv" << i << "\n";
    rs = directas[size_t(i - 1)]->gCnn().Execute(
        QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'D%'"));
    if (rs(0).Value().toLong() != o.rondas + 1) out << "falta el lado plano en tpv" << i << "\n";
    rs = directas[size_t(i - 1)]->gCnn().Execute(
        QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'E%'"));
    if (rs(0).Value().toLong() != o.rondas + 1) out << "faltan las llamadas sueltas en tpv" << i << "\n";
  }
  // Milliseconds to the hundredth: a save takes a few.
  const auto ms = [](const std::vector<double>& v) {
    return QStringLiteral("%1 ms (%2)")
        .arg(banco::mediana(v) * 1000, 0, 'f', 2)
        .arg(*std::min_element(v.begin(), v.end()) * 1000, 0, 'f', 2);
  };
  const auto ratio = [&](const std::vector<double>& v) {
    return QString::number(banco::mediana(v) / banco::mediana(directo), 'f', 2) + u'x';
  };
  out << (pg ? "PostgreSQL" : "SQLite") << ", " << o.destinos << " destinos, " << o.rondas
      << " rondas alternadas tras una de calentamiento, mediana (mejor); carga " << banco::carga() << "\n";
  out << "  lado plano (conexiones propias abiertas, por destino en una transacción: las sentencias del script y la "
         "copia de la fila): "
      << ms(directo) << "\n";
  out << "  replicación de un artículo guardado (los dos cambios anotados en la transacción del guardado, enviados tras "
         "su commit): "
      << ms(replicado) << "  ratio " << ratio(replicado) << "\n";
  out << "  las dos llamadas sueltas, fuera de transacción (cada una anota y envía): " << ms(sueltas) << "  ratio "
      << ratio(sueltas) << "\n";
  if (pg) {
    out << "  conexiones a los destinos cerradas en un guardado más tras las rondas (dos llamadas): " << sesiones
        << "\n";
    // Less the main database's and the direct side's own.
    out << "  conexiones de la replicación abiertas a los destinos: "
        << sesionesPg(o, prefijo, true) - 1 - o.destinos << "\n";
  }
  const size_t mensajesRondas = ui::Script::asked().size();

  // A point of sale that is down: its changes wait in the outbox.
  QTcpSocket puertoCerrado;  // bound and never listening: it refuses at once
  puertoCerrado.bind(QHostAddress::LocalHost, 0);
  const QString parado = pg ? QStringLiteral("pg:127.0.0.1:%1").arg(puertoCerrado.localPort())
                            : QStringLiteral("sqlite:") + carpeta.filePath(QStringLiteral("no-existe"));
  ado::Connection& cn = db.gCnn();
  const QString pendientes = QStringLiteral(
      "INSERT INTO AUX_REPLICACION_PENDIENTE (DESTINO, TIPO, TABLA, OPERACION, SENTENCIA) VALUES ");
  const auto relleno = [](const QString& destino, int n) {
    QStringList filas;
    for (int i = 0; i < n; ++i)
      filas << QStringLiteral("('") + destino +
                   QStringLiteral("', 'S', 'V_MA_ARTICULOS', 0, 'UPDATE V_MA_ARTICULOS SET PRECIO1 = 1 WHERE 1 = 0')");
    return filas.join(QStringLiteral(", "));
  };
  // PostgreSQL's own maintenance is kept out of the table meanwhile: it would
  // take the statistics again at a moment of its choosing.
  if (pg) directoPg(o, bases[0], QStringLiteral("ALTER TABLE aux_replicacion_pendiente SET (autovacuum_enabled = false)"));
  cn.Execute(pendientes + relleno(QStringLiteral("ZZ"), 200));
  cn.Execute(QStringLiteral(
      "DELETE FROM AUX_REPLICACION_PENDIENTE WHERE ID < (SELECT MAX(ID) FROM AUX_REPLICACION_PENDIENTE)"));
  if (pg) directoPg(o, bases[0], QStringLiteral("VACUUM ANALYZE aux_replicacion_pendiente"));
  int n = 0;
  const auto llamadas = [&](int veces) {
    std::vector<double> tiempos;
    for (int i = 0; i < veces; ++i) {
      const QString codigo = QStringLiteral("P%1").arg(++n, 5, 10, QLatin1Char('0'));
      cn.Execute(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO1) VALUES ('") + codigo +
                 QStringLiteral("', 'Articulo ") + codigo + QStringLiteral("', 10)"));
      QElapsedTimer t;
      t.start();
      ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), script(codigo));
      tiempos.push_back(segundos(t));
    }
    return tiempos;
  };
  llamadas(8);  // planned with the statistics above, while every target answers
  cn.Execute(QStringLiteral("UPDATE V_TA_TPV SET SERVER = '") + parado + QStringLiteral("' WHERE CODIGO = 'T1'"));
  const std::vector<double> pocos = llamadas(7);
  for (int hechos = 0; hechos < o.esperando; hechos += 100)
    cn.Execute(pendientes + relleno(QStringLiteral("T1"), std::min(100, o.esperando - hechos)));
  const std::vector<double> muchos = llamadas(7);
  if (pg) directoPg(o, bases[0], QStringLiteral("ALTER TABLE aux_replicacion_pendiente RESET (autovacuum_enabled)"));
  ado::Recordset espera =
      cn.Execute(QStringLiteral("SELECT COUNT(*) FROM AUX_REPLICACION_PENDIENTE WHERE DESTINO = 'T1'"));
  const long enEspera = espera(0).Value().toLong();
  out << "  un punto de venta parado (el otro recibe), llamadas sueltas, mediana (mejor) de 7:\n";
  out << "    con pocos cambios esperando: " << ms(pocos) << "\n";
  out << "    con " << enEspera << " cambios esperando: " << ms(muchos) << "  ratio "
      << QString::number(banco::mediana(muchos) / banco::mediana(pocos), 'f', 2) << "x\n";
  out << "  mensajes mostrados en las rondas: " << mensajesRondas << "\n";
  directas.clear();
  sesion().liberarGDB();
  if (pg)
    for (const QString& b : bases) {
      QString error;
      initdb::DatabaseTarget::parse(servidor + u'/' + b, o.usuario, QString()).drop(&error);
    }
  return 0;
}
