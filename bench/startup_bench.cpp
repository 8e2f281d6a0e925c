// Start-up to the main window: runs this program anew N+1 times (the first warms the disk
// cache and is not counted), each run doing what the program's main() does up to the main
// window shown, on the launch text given; prints each time measured from the process's own
// start (dynamic loading included), the median, and the password check's share.
//
//   ZKR_HOME=var startup_bench [--runs N] " ; @server=sqlite:var; @dbname=demo; @usuario=ADMIN; @Password=admin;"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTextStream>
#include <QWidget>
#include <algorithm>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "app/Tarifario.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"

namespace {

// Seconds since this process started (its start time in /proc, in clock ticks since boot).
double sinceProcessStart() {
  QFile f(QStringLiteral("/proc/self/stat"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray stat = f.readAll();
  const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
  const double started = fields.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9 - started;
}

int once(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::SetAppTitle(vb::App::Title());
  if (!Main()) return 1;
  const double shown = sinceProcessStart();
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const double cpu = double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  QTextStream(stdout) << "shown " << shown << " cpu " << cpu << "\n";
  // Closing a window may delete others of the list (their owner closed): each is looked at once still alive.
  QList<QPointer<QWidget>> abiertas;
  for (QWidget* w : QApplication::topLevelWidgets()) abiertas << w;
  for (const QPointer<QWidget>& w : abiertas)
    if (w) w->close();
  app.processEvents();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && QByteArray(argv[1]) == "--once") {
    // The launch text stays the first argument, as the program reads it.
    std::vector<char*> args{argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    int n = int(args.size());
    return once(n, args.data());
  }
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QStringList args = app.arguments().mid(1);
  int runs = 7;
  if (args.size() >= 2 && args.at(0) == QLatin1String("--runs")) {
    runs = std::max(1, args.at(1).toInt());
    args = args.mid(2);
  }
  if (args.isEmpty()) {
    out << "uso: startup_bench [--runs N] TEXTO_DE_INICIO\n";
    return 2;
  }
  std::vector<double> times, cpus;
  for (int r = 0; r <= runs; ++r) {
    QProcess p;
    p.start(app.applicationFilePath(), QStringList{QStringLiteral("--once")} + args);
    p.waitForFinished(60000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype at = text.indexOf(QLatin1String("shown "));
    const bool fallo = p.exitStatus() == QProcess::CrashExit || p.exitCode() != 0;
    if (at < 0) {
      out << "the run did not reach the main window (exit " << p.exitCode() << (fallo ? ", failed" : "")
          << "): " << text << p.readAllStandardError() << "\n";
      return 1;
    }
    // The main window was shown and timed: a fault while closing is told, not hidden.
    if (fallo) out << "  this run failed after the main window was shown (exit " << p.exitCode() << ")\n";
    const QStringList line = text.mid(at).section(u'\n', 0, 0).split(u' ');
    const double t = line.value(1).toDouble(), cpu = line.value(3).toDouble();
    if (r > 0) {
      times.push_back(t);
      cpus.push_back(cpu);
    }
    out << (r == 0 ? "warm-up " : "run     ") << QString::number(t, 'f', 3) << " s (CPU " << QString::number(cpu, 'f', 3)
        << " s)\n";
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  std::sort(cpus.begin(), cpus.end());
  out << QStringLiteral("start-up to the main window: median %1 s of %2 runs (min %3, max %4), CPU median %5 s\n")
             .arg(sorted[sorted.size() / 2], 0, 'f', 3)
             .arg(runs)
             .arg(sorted.front(), 0, 'f', 3)
             .arg(sorted.back(), 0, 'f', 3)
             .arg(cpus[cpus.size() / 2], 0, 'f', 3);
  const QString stored = crypto::HashPassword(QStringLiteral("clave"));
  QElapsedTimer t;
  t.start();
  const bool ok = crypto::VerifyPassword(QStringLiteral("clave"), stored);
  out << QStringLiteral("of which the password check (one verification): %1 s%2\n")
             .arg(double(t.nsecsElapsed()) / 1e9, 0, 'f', 3)
             .arg(ok ? QString() : QStringLiteral(" (did not verify!)"));
  return 0;
}
