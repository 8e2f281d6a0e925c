// A large file up and down over FTP on loopback: the client's streamed
// transfers beside the curl program moving the same file to and from the
// same server (a pyftpdlib server of its own), warm, taking turns; with the
// client's peak memory for two file sizes (it must not grow with the file).
//   ftp_bench [--mb N] [--runs R]
#include "BancoComun.h"
#include "transfer/cFTP.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

const QString kUsuario = QStringLiteral("banco");
const QString kClave = QStringLiteral("clave-del-banco");

bool archivoDe(const QString& ruta, qint64 mb) {
  QFile f(ruta);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QByteArray bloque(1024 * 1024, Qt::Uninitialized);
  for (qsizetype i = 0; i < bloque.size(); ++i) bloque[i] = char((i * 7919) & 0xFF);
  for (qint64 i = 0; i < mb; ++i)
    if (f.write(bloque) != bloque.size()) return false;
  return true;
}

// curl with the credentials on its standard input, not its command line.
bool curl(const QStringList& args) {
  QString salida;
  return banco::correr(QStringLiteral("curl"), QStringList{QStringLiteral("-s"), QStringLiteral("-S"), QStringLiteral("-K"),
                                                           QStringLiteral("-")} + args,
                       QStringLiteral("user = \"%1:%2\"\n").arg(kUsuario, kClave), &salida);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int mb = 200;
  int rondas = 5;
  const QStringList args = app.arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--mb") && i + 1 < args.size()) mb = args[++i].toInt();
    else if (args[i] == QLatin1String("--runs") && i + 1 < args.size()) rondas = std::max(1, args[++i].toInt());
  }
  QTextStream out(stdout);
  QTemporaryDir raiz;
  QTemporaryDir local;
  QDir().mkpath(raiz.filePath(QStringLiteral("srv")));
  QProcess servidor;
  servidor.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(KT_SERVIDOR_FTP), raiz.filePath(QStringLiteral("srv")), kUsuario, kClave});
  if (!servidor.waitForStarted(5000) || !servidor.waitForReadyRead(10000)) {
    out << "no FTP server (python3-pyftpdlib)\n";
    return 1;
  }
  const QString puerto = QString::fromLatin1(servidor.readLine().trimmed());
  const QString base = QStringLiteral("ftp://127.0.0.1:%1/").arg(puerto);

  const auto medir = [&](int megas, bool conCurl) {
    const QString origen = local.filePath(QStringLiteral("origen_%1.bin").arg(megas));
    if (!QFile::exists(origen) && !archivoDe(origen, megas)) return false;
    const QString bajada = local.filePath(QStringLiteral("bajada.bin"));
    std::vector<double> subeCliente, bajaCliente, subeCurl, bajaCurl;
    long picoKb = 0;
    cFTP ftp;
    ftp.SetTransferBinary();
    ftp.SetModePassive();
    if (!ftp.OpenConnection(QStringLiteral("127.0.0.1"), kUsuario, kClave, puerto)) {
      out << "connection refused: " << ftp.GetLastErrorMessage() << "\n";
      return false;
    }
    // One untimed round of each side first: both start warm.
    // The sides take turns going first: the disk's write-back of what the
    // one before wrote falls on each side alike.
    const auto cliente = [&](bool medir) {
      QString l = origen, rem = QStringLiteral("cliente.bin");
      banco::PicoMemoria pico;
      QElapsedTimer t;
      t.start();
      if (!ftp.FTPUploadFile(l, rem)) return false;
      const double s1 = banco::segundos(t);
      QString b = bajada, rem2 = QStringLiteral("cliente.bin");
      t.restart();
      if (!ftp.FTPDownloadFile(b, rem2)) return false;
      const double s2 = banco::segundos(t);
      picoKb = std::max(picoKb, pico.crecimientoKb());
      if (medir) {
        subeCliente.push_back(s1);
        bajaCliente.push_back(s2);
      }
      return true;
    };
    const auto conCurlProg = [&](bool medir) {
      QElapsedTimer t;
      t.start();
      if (!curl({QStringLiteral("-T"), origen, base + QStringLiteral("curl.bin")})) return false;
      const double c1 = banco::segundos(t);
      t.restart();
      if (!curl({QStringLiteral("-o"), bajada, base + QStringLiteral("curl.bin")})) return false;
      const double c2 = banco::segundos(t);
      if (medir) {
        subeCurl.push_back(c1);
        bajaCurl.push_back(c2);
      }
      return true;
    };
    // One untimed round of each side first: both start warm.
    for (int r = -1; r < rondas; ++r) {
      const bool medir = r >= 0;
      const bool curlPrimero = conCurl && r % 2 != 0;
      if (curlPrimero && !conCurlProg(medir)) return false;
      if (!cliente(medir)) return false;
      if (conCurl && !curlPrimero && !conCurlProg(medir)) return false;
    }
    out << megas << " MB, " << rondas << " rounds, load " << banco::carga() << "\n";
    out << "  client up   " << banco::medida(subeCliente) << "   down " << banco::medida(bajaCliente)
        << "   peak heap growth " << picoKb << " KB\n";
    if (conCurl) {
      out << "  curl   up   " << banco::medida(subeCurl) << "   down " << banco::medida(bajaCurl) << "\n";
      out << "  ratio  up   " << QString::number(banco::mediana(subeCliente) / banco::mediana(subeCurl), 'f', 2)
          << "x   down " << QString::number(banco::mediana(bajaCliente) / banco::mediana(bajaCurl), 'f', 2) << "x\n";
    }
    out.flush();
    return true;
  };
  const bool ok = medir(mb, true) && medir(std::max(1, mb / 10), false);
  servidor.kill();
  servidor.waitForFinished(5000);
  return ok ? 0 : 1;
}
