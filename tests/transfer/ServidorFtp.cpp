#include "ServidorFtp.h"

#include "transfer/widgets/TransferirFTP.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpServer>

namespace ftpprueba {

namespace {
// Transfers to the test's server show their notice, as in the programs.
[[maybe_unused]] const bool kAvisoTransferencia = [] {
  RegistrarAvisoTransferencia();
  return true;
}();
}  // namespace

ServidorFtp::ServidorFtp(Modo modo) {
  const QString python = QStringLiteral("/usr/bin/python3");
  if (!QFileInfo::exists(python)) return;
  QStringList args{QStringLiteral(KT_SERVIDOR_FTP), raiz_.path(), QString::fromLatin1(kUsuario),
                   QString::fromLatin1(kClave)};
  if (modo == Modo::SinMlsd) args << QStringLiteral("sin-mlsd");
  if (modo == Modo::Tls) args << QStringLiteral("tls");
  if (modo == Modo::Retiene) args << QStringLiteral("retiene");
  proceso_.setProcessChannelMode(QProcess::SeparateChannels);
  proceso_.start(python, args);
  if (!proceso_.waitForStarted(5000)) return;
  if (!proceso_.waitForReadyRead(10000)) return;
  puerto_ = proceso_.readLine().trimmed().toInt();
}

ServidorFtp::~ServidorFtp() { detener(); }

void ServidorFtp::detener() {
  if (proceso_.state() != QProcess::NotRunning) {
    proceso_.kill();
    proceso_.waitForFinished(5000);
  }
}

QString ServidorFtp::puertoCerrado() {
  // A port just given up by a listener of ours: nothing takes it meanwhile.
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  const quint16 p = s.serverPort();
  s.close();
  return QString::number(p);
}

bool escribir(const QString& archivo, const QByteArray& datos) {
  QFile f(archivo);
  return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
}

QByteArray leer(const QString& archivo) {
  QFile f(archivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace ftpprueba
