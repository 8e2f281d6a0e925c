#include "support/Estaciones.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace ktprueba {

QList<Estacion> correrEstaciones(const QString& programa, const QString& servidor, const QString& base, int cuantas,
                                 const QStringList& trabajo, int esperaMaximaMs) {
  QTemporaryDir carpeta;
  const QString largada = carpeta.filePath(QStringLiteral("largada"));
  std::vector<std::unique_ptr<QProcess>> procesos;
  for (int k = 1; k <= cuantas; ++k) {
    // Each station keeps its own files (settings, error log), as on its own machine.
    const QString propia = carpeta.filePath(QStringLiteral("estacion%1").arg(k));
    QDir().mkpath(propia);
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("ZKR_HOME"), propia);
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(entorno);
    p->start(programa, QStringList{servidor, base, QString::number(k), largada} + trabajo);
    procesos.push_back(std::move(p));
  }
  QDeadlineTimer limite(esperaMaximaMs);
  // Connected, all of them: then they start together.
  for (const auto& p : procesos)
    while (p->state() != QProcess::NotRunning && !p->canReadLine() && !limite.hasExpired()) p->waitForReadyRead(10);
  QFile(largada).open(QIODevice::WriteOnly);
  QList<Estacion> salida;
  for (const auto& p : procesos) {
    Estacion e;
    if (p->waitForFinished(int(std::max<qint64>(limite.remainingTime(), 1))) &&
        p->exitStatus() == QProcess::NormalExit)
      e.salida = p->exitCode();
    else
      p->kill(), p->waitForFinished(5000);
    QStringList lineas = QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    if (!lineas.isEmpty() && lineas.first() == u"LISTO") lineas.removeFirst();
    e.lineas = lineas;
    e.errores = QString::fromUtf8(p->readAllStandardError());
    salida << e;
  }
  return salida;
}

QStringList lineasCon(const QList<Estacion>& estaciones, const QString& marca) {
  QStringList out;
  for (const Estacion& e : estaciones)
    for (const QString& l : e.lineas)
      if (l.startsWith(marca)) out << l.mid(marca.size());
  return out;
}

}  // namespace ktprueba
