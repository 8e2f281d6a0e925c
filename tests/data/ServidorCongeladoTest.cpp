// A PostgreSQL server that stops answering after the login (its processes
// frozen, its sockets still open): a statement ends at the command time-out
// and the lost-connection question follows, instead of a wait without end.
// The server is a throw-away one of this test's own, since freezing it stops
// every session on it; it needs the PostgreSQL the database suites use.
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/TerminarPrograma.h"
#include "data/widgets/frmReconectar.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>

namespace {

// The server, started on a private port, stopped (and woken first) at the end.
class ServidorPropio {
 public:
  ServidorPropio() {
    if (!carpeta_.isValid()) return;
    ::chmod(QFile::encodeName(carpeta_.path()).constData(), 0755);  // the server's user must reach it
    // Below the kernel's range for outgoing connections (from 32768), where a
    // client socket of the suite may hold the port; a port some other server
    // holds is tried again with another.
    for (int intento = 0; intento < 5 && !listo_; ++intento) {
      puerto_ = 20000 + int(QRandomGenerator::global()->bounded(12000));
      QProcess p;
      p.start(script(), {QStringLiteral("start"), datos(), QString::number(puerto_)});
      listo_ = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
      error_ = listo_ ? QString() : QString::fromLocal8Bit(p.readAllStandardError());
    }
  }
  ~ServidorPropio() {
    if (!carpeta_.isValid()) return;
    despertar();
    QProcess p;
    p.start(script(), {QStringLiteral("stop"), datos()});
    p.waitForFinished(120000);
  }
  bool listo() const { return listo_; }
  const QString& error() const { return error_; }
  QString servidor() const { return QStringLiteral("pg:127.0.0.1:%1").arg(puerto_); }

  // Freezes every process of the server: the postmaster and its children.
  // Should this test hang and be killed, a detached guard wakes and stops the
  // server once this process is gone, so that no frozen server outlives it.
  void congelar() {
    procesos_ = procesos();
    for (qint64 pid : procesos_) ::kill(pid_t(pid), SIGSTOP);
    QStringList pids;
    for (qint64 pid : procesos_) pids << QString::number(pid);
    QProcess guardia;
    guardia.setProgram(QStringLiteral("/bin/sh"));
    guardia.setArguments({QStringLiteral("-c"),
                          QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 1; done; kill -CONT %2; '%3' stop '%4'")
                              .arg(QString::number(QCoreApplication::applicationPid()), pids.join(u' '), script(),
                                   datos())});
    guardia.setStandardOutputFile(QProcess::nullDevice());
    guardia.setStandardErrorFile(QProcess::nullDevice());
    guardia.startDetached();
  }
  void despertar() {
    for (qint64 pid : procesos_) ::kill(pid_t(pid), SIGCONT);
    procesos_.clear();
  }

 private:
  static QString script() { return QStringLiteral(KT_SCRIPTS_DIR "/pg-test-server"); }
  QString datos() const { return carpeta_.filePath(QStringLiteral("datos")); }
  QList<qint64> procesos() const {
    QFile pidFile(QDir(datos()).filePath(QStringLiteral("postmaster.pid")));
    if (!pidFile.open(QIODevice::ReadOnly)) return {};
    const qint64 principal = pidFile.readLine().trimmed().toLongLong();
    if (principal <= 0) return {};
    QList<qint64> todos{principal};
    for (const QString& entrada : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
      QFile stat(QStringLiteral("/proc/%1/stat").arg(entrada));
      if (!stat.open(QIODevice::ReadOnly)) continue;
      // "pid (name) state ppid ...": the name may hold blanks, the last ')' ends it.
      const QByteArray texto = stat.readAll();
      const QList<QByteArray> campos = texto.mid(texto.lastIndexOf(')') + 2).split(' ');
      if (campos.size() > 1 && campos[1].toLongLong() == principal) todos << entrada.toLongLong();
    }
    return todos;
  }

  QTemporaryDir carpeta_;
  int puerto_ = 0;
  QList<qint64> procesos_;
  bool listo_ = false;
  QString error_;
};

// The statement ends at the command time-out and the question follows at
// once (no silent reopening against a server that let the time-out pass);
// the reconnection window that follows keeps answering while it asks the
// silent server, so "Cerrar Sistema" ends it at once.
TEST(ServidorCongelado, SeNotaAlTiempoLimiteYLaVentanaNoSeTraba) {
  if (qEnvironmentVariableIsEmpty("KT_TEST_PG")) GTEST_SKIP() << "KT_TEST_PG no indica PostgreSQL";
  ServidorPropio servidor;
  ASSERT_TRUE(servidor.listo()) << servidor.error().toStdString();

  reiniciarSesion();
  ui::Script::enable();
  int terminado = 0;
  setTerminarPrograma([&] { ++terminado; });
  DB_Dll& db = sesion().gDB();
  db.gServidor = servidor.servidor();
  db.gDBName = db.gUsuario = db.gUserPassWord = QStringLiteral("postgres");
  db.OpenServerADODB(false, 3, QString(), false, false);
  ASSERT_TRUE(db.gOpenFlag);
  const int tiempoLimiteMs = 2000;
  db.gCnn().setCommandTimeout(tiempoLimiteMs / 1000);

  servidor.congelar();
  ui::Script::answer(ui::vbYes);
  QElapsedTimer reloj;
  reloj.start();
  qint64 ventanaVista = -1, cierre = -1;
  QTimer vigia;
  vigia.callOnTimeout([&] {
    frmReconectar* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* r = qobject_cast<frmReconectar*>(w); r && r->isVisible()) f = r;
    if (!f) return;
    if (ventanaVista < 0) ventanaVista = reloj.elapsed();
    // Well into the first attempt on the silent server.
    if (reloj.elapsed() - ventanaVista < 300) return;
    vigia.stop();
    cierre = reloj.elapsed();
    f->cmdCancelar->click();
  });
  vigia.start(10);
  ado::Recordset rs;
  db.AbrirRecordset(QStringLiteral("SELECT 1"), rs);
  const qint64 fin = reloj.elapsed();
  vigia.stop();
  std::printf("ventana de reconexion a los %lld ms, cerrada a los %lld ms, fin a los %lld ms\n",
              static_cast<long long>(ventanaVista), static_cast<long long>(cierre), static_cast<long long>(fin));

  EXPECT_EQ(rs.State(), ado::adStateClosed);
  EXPECT_EQ(terminado, 1);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Conexión a la base de datos"));
  // The time-out and room for a busy machine: no wait beyond it, no silent reopening.
  ASSERT_GE(ventanaVista, 0);
  EXPECT_GE(ventanaVista, tiempoLimiteMs - 500);
  EXPECT_LT(ventanaVista, tiempoLimiteMs + 1500);
  // The attempt under way does not hold the window: the click ends it at once.
  ASSERT_GE(cierre, 0);
  EXPECT_LT(fin - cierre, 1000);

  servidor.despertar();
  reiniciarSesion();
  setTerminarPrograma({});
  ui::Script::clear();
  ui::Script::disable();
}

}  // namespace
#endif
