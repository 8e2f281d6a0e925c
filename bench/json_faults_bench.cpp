// Reading a long JSON text full of bad literals: every fault quotes the rest
// of the text in the error text, so the reader must stop that text from
// growing to stay linear. Parses texts of N, 2N, 4N and 8N faults (after a
// warm-up), prints the median of 5 runs of each and the ratio to the size
// before: about 2 when linear, about 4 when quadratic.
//
//   json_faults_bench [--faults N]     (N = 25000 by default)
#include "common/Json.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

QString textWithFaults(int faults) {
  QString text = QStringLiteral("{");
  for (int i = 0; i < faults; ++i) text += QStringLiteral("k%1:tx ").arg(i);
  return text;
}

double medianSeconds(const QString& text, int runs) {
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    QElapsedTimer clock;
    clock.start();
    const common::JsonValue v = common::ParseJSON(text);
    times.push_back(clock.nsecsElapsed() / 1e9);
    if (!v.isObject() || common::JSONErrorText().isEmpty()) qFatal("the text did not read as an object with faults");
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int faults = 25000;
  const QStringList args = app.arguments();
  if (const auto i = args.indexOf(QStringLiteral("--faults")); i > 0 && i + 1 < args.size())
    faults = args[i + 1].toInt();
  QTextStream out(stdout);
  medianSeconds(textWithFaults(faults), 1);  // warm-up
  double before = 0;
  for (int n = faults; n <= 8 * faults; n *= 2) {
    const double t = medianSeconds(textWithFaults(n), 5);
    out << QStringLiteral("%1 faults: %2 s").arg(n, 8).arg(t, 0, 'f', 3);
    if (before > 0) out << QStringLiteral("  (x%1 for twice the faults)").arg(t / before, 0, 'f', 2);
    out << Qt::endl;
    before = t;
  }
  return 0;
}
