// The FTP client against a server of the test's own on loopback: logging in
// (a wrong password and a closed port are failures that say why, without
// the password), folder trees, streamed transfers with their progress and
// no partial file left by a failed one, listings (machine-readable or plain,
// names that differ only in case), renaming and deleting.
#include "ServidorFtp.h"
#include "transfer/cFTP.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace ftpprueba {
namespace {

QByteArray azar(qsizetype n) {
  QByteArray b(n, Qt::Uninitialized);
  for (qsizetype i = 0; i < n; ++i) b[i] = char(QRandomGenerator::global()->bounded(256));
  return b;
}

class Ftp : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!servidor_.activo()) GTEST_SKIP() << "no FTP server (python3-pyftpdlib)";
  }
  bool conectar(cFTP& ftp) {
    return ftp.OpenConnection(QStringLiteral("127.0.0.1"), QString::fromLatin1(ServidorFtp::kUsuario),
                              QString::fromLatin1(ServidorFtp::kClave), servidor_.puerto());
  }
  ServidorFtp servidor_;
  QTemporaryDir local_;
};

TEST_F(Ftp, UnaConexionRechazadaSeInformaSinLaClave) {
  cFTP ftp;
  EXPECT_FALSE(ftp.OpenConnection(QStringLiteral("127.0.0.1"), QStringLiteral("prueba"), QStringLiteral("mal-clave-77"),
                                  servidor_.puerto()));
  EXPECT_FALSE(ftp.Conectado());
  EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QStringLiteral("InternetConnect error code: ")))
      << ftp.GetLastErrorMessage().toStdString();
  EXPECT_FALSE(ftp.GetLastErrorMessage().contains(QStringLiteral("mal-clave-77")));
  // Why, in Spanish: libcurl's English texts never reach the user.
  EXPECT_TRUE(ftp.GetLastErrorMessage().contains(QStringLiteral("El servidor rechazó el usuario o la contraseña.")))
      << ftp.GetLastErrorMessage().toStdString();

  EXPECT_FALSE(ftp.OpenConnection(QStringLiteral("127.0.0.1"), QStringLiteral("prueba"), QStringLiteral("x"),
                                  ServidorFtp::puertoCerrado()));
  EXPECT_TRUE(ftp.GetLastErrorMessage().contains(
      QStringLiteral("No se pudo conectar con el servidor: el servicio no responde en esa dirección.")))
      << ftp.GetLastErrorMessage().toStdString();
  EXPECT_FALSE(ftp.OpenConnection(QStringLiteral("127.0.0.1"), QStringLiteral("prueba"), QStringLiteral("x"),
                                  QStringLiteral("veintiuno")));
  EXPECT_FALSE(ftp.OpenConnection(QStringLiteral("127.0.0.1/otra"), QStringLiteral("prueba"), QStringLiteral("x"),
                                  servidor_.puerto()));
  // Nothing is done while not connected.
  EXPECT_FALSE(ftp.CreateFTPDirectory(QStringLiteral("a")));
  EXPECT_TRUE(conectar(ftp));
  EXPECT_TRUE(ftp.Conectado());
  EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/"));
}

// /a exists: /a/b/c is created under it and entered; "a//b/" walks the same
// folders; entering a folder that is not there fails and keeps the current one.
TEST_F(Ftp, ElArbolDeCarpetasSeCreaYSeEntra) {
  ASSERT_TRUE(QDir().mkpath(servidor_.local(QStringLiteral("a"))));
  cFTP ftp;
  ASSERT_TRUE(conectar(ftp));
  ftp.FtpCreaArbolDirectorios(QStringLiteral("/a/b/c"));
  EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/a/b/c"));
  EXPECT_TRUE(QFileInfo(servidor_.local(QStringLiteral("a/b/c"))).isDir());
  ftp.FtpCreaArbolDirectorios(QStringLiteral("a//b/"));
  EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/a/b"));
  EXPECT_FALSE(ftp.SetFTPDirectory(QStringLiteral("no-hay")));
  EXPECT_FALSE(ftp.GetLastErrorMessage().isEmpty());
  EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/a/b"));
  EXPECT_TRUE(ftp.SetFTPDirectory(QStringLiteral("..")));
  EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/a"));
}

// Up and down, binary, into the current folder: the bytes come back the
// same, progress ends at (total, total); an empty file goes up reporting
// (0, 0); empty and missing remote files do not come down.
TEST_F(Ftp, SubeYBajaConSuAvance) {
  cFTP ftp;
  ftp.SetTransferBinary();
  ftp.SetModePassive();
  ASSERT_TRUE(conectar(ftp));
  ftp.FtpCreaArbolDirectorios(QStringLiteral("/img"));
  const QByteArray datos = azar(3 * 1024 * 1024 + 255);
  QString origen = local_.filePath(QStringLiteral("foto.bin"));
  ASSERT_TRUE(escribir(origen, datos));
  QList<QPair<qint64, qint64>> avances;
  QObject::connect(&ftp, &cFTP::FileTransferProgress, [&](qint64 a, qint64 t) { avances.append({a, t}); });
  QString remoto = QStringLiteral("  foto.bin ");
  ASSERT_TRUE(ftp.FTPUploadFile(origen, remoto)) << ftp.GetLastErrorMessage().toStdString();
  EXPECT_EQ(remoto, QStringLiteral("foto.bin")) << "trimmed in place";
  EXPECT_EQ(leer(servidor_.local(QStringLiteral("img/foto.bin"))), datos);
  ASSERT_FALSE(avances.isEmpty());
  EXPECT_EQ(avances.last(), qMakePair(qint64(datos.size()), qint64(datos.size())));
  EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("foto.bin")), datos.size());
  EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("/img/foto.bin")), datos.size());

  avances.clear();
  QString destino = local_.filePath(QStringLiteral("bajada.bin"));
  QString nombre = QStringLiteral("foto.bin");
  ASSERT_TRUE(ftp.FTPDownloadFile(destino, nombre)) << ftp.GetLastErrorMessage().toStdString();
  EXPECT_EQ(leer(destino), datos);
  EXPECT_EQ(avances.last(), qMakePair(qint64(datos.size()), qint64(datos.size())));

  avances.clear();
  QString vacio = local_.filePath(QStringLiteral("vacio.txt"));
  ASSERT_TRUE(escribir(vacio, {}));
  QString remotoVacio = QStringLiteral("vacio.txt");
  ASSERT_TRUE(ftp.FTPUploadFile(vacio, remotoVacio));
  EXPECT_TRUE(avances.contains(qMakePair(qint64(0), qint64(0))));
  EXPECT_TRUE(QFile::exists(servidor_.local(QStringLiteral("img/vacio.txt"))));

  const QString antes = ftp.GetLastErrorMessage();
  for (const char* r : {"vacio.txt", "no-existe.txt"}) {
    QString l = local_.filePath(QStringLiteral("nada"));
    QString rr = QLatin1String(r);
    EXPECT_FALSE(ftp.FTPDownloadFile(l, rr)) << r;
    EXPECT_FALSE(QFile::exists(l)) << r;
  }
  EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("no-existe.txt")), -1);
  EXPECT_EQ(ftp.GetLastErrorMessage(), antes) << "a missing file is no error of the client";
}

// A transfer stopped half way fails, and leaves no partial file: not on the
// server after an upload, not beside the old local file after a download. A
// stop given before the transfer starts holds for it too, until Reanudar. A
// local file that cannot be read opens nothing on the server.
TEST(FtpLento, UnaTransferenciaFallidaNoDejaArchivoAMedias) {
  // A server that holds the transfer: it is still running when stopped.
  ServidorFtp servidor_(ServidorFtp::Modo::Retiene);
  if (!servidor_.activo()) GTEST_SKIP() << "no FTP server (python3-pyftpdlib)";
  QTemporaryDir local_;
  cFTP ftp;
  ftp.SetTransferBinary();
  ftp.SetModePassive();
  ASSERT_TRUE(ftp.OpenConnection(QStringLiteral("127.0.0.1"), QString::fromLatin1(ServidorFtp::kUsuario),
                                 QString::fromLatin1(ServidorFtp::kClave), servidor_.puerto()));
  const QByteArray datos = azar(8 * 1024 * 1024);
  QString origen = local_.filePath(QStringLiteral("grande.bin"));
  ASSERT_TRUE(escribir(origen, datos));
  QString remoto = QStringLiteral("grande.bin");
  ftp.Cancelar();
  EXPECT_FALSE(ftp.FTPUploadFile(origen, remoto));
  EXPECT_FALSE(QFile::exists(servidor_.local(QStringLiteral("grande.bin"))));
  ftp.Reanudar();

  // The upload is stopped once a block has gone, the download at its first report.
  bool subiendo = true;
  QObject::connect(&ftp, &cFTP::FileTransferProgress, [&](qint64 a, qint64) {
    if (a > 0 || !subiendo) ftp.Cancelar();
  });
  EXPECT_FALSE(ftp.FTPUploadFile(origen, remoto));
  EXPECT_FALSE(ftp.GetLastErrorMessage().isEmpty());
  EXPECT_FALSE(QFile::exists(servidor_.local(QStringLiteral("grande.bin"))));

  subiendo = false;
  ftp.Reanudar();
  ASSERT_TRUE(escribir(servidor_.local(QStringLiteral("grande.bin")), datos));
  QString destino = local_.filePath(QStringLiteral("previo.bin"));
  ASSERT_TRUE(escribir(destino, QByteArrayLiteral("lo de antes")));
  EXPECT_FALSE(ftp.FTPDownloadFile(destino, remoto));
  EXPECT_EQ(leer(destino), QByteArrayLiteral("lo de antes"));
  EXPECT_EQ(QDir(local_.path()).entryList(QDir::Files).size(), 2) << "no partial file beside it";

  QString falta = local_.filePath(QStringLiteral("no-existe.bin"));
  QString r2 = QStringLiteral("otro.bin");
  EXPECT_FALSE(ftp.FTPUploadFile(falta, r2));
  EXPECT_FALSE(QFile::exists(servidor_.local(QStringLiteral("otro.bin"))));
}

TEST_F(Ftp, RenombraYBorraOInformaElFallo) {
  ASSERT_TRUE(QDir().mkpath(servidor_.local(QStringLiteral("d"))));
  ASSERT_TRUE(escribir(servidor_.local(QStringLiteral("d/uno.txt")), "1"));
  cFTP ftp;
  ASSERT_TRUE(conectar(ftp));
  ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("d")));
  EXPECT_TRUE(ftp.RenameFTPFile(QStringLiteral("uno.txt"), QStringLiteral("dos.txt")));
  EXPECT_TRUE(QFile::exists(servidor_.local(QStringLiteral("d/dos.txt"))));
  EXPECT_FALSE(ftp.RenameFTPFile(QStringLiteral("uno.txt"), QStringLiteral("tres.txt")));
  EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QStringLiteral("RenameFTPFile error code: ")));
  EXPECT_TRUE(ftp.DeleteFTPFile(QStringLiteral("dos.txt")));
  EXPECT_FALSE(ftp.DeleteFTPFile(QStringLiteral("dos.txt")));
  EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QStringLiteral("DeleteFTPFile error code: ")));
  EXPECT_FALSE(ftp.DeleteFTPFile(QStringLiteral("x\r\nDELE /d")));
  EXPECT_TRUE(ftp.CreateFTPDirectory(QStringLiteral("/d/sub")));
  EXPECT_TRUE(ftp.RemoveFTPDirectory(QStringLiteral("sub")));
  EXPECT_FALSE(QFileInfo::exists(servidor_.local(QStringLiteral("d/sub"))));
  EXPECT_FALSE(ftp.RemoveFTPDirectory(QStringLiteral("sub")));
}

// The same entries whether the server gives the machine-readable listing or
// only the plain one: a folder, sizes, two names that differ only in case.
TEST(FtpListado, LasDosFormasDeListarDanLoMismo) {
  for (const bool sinMlsd : {false, true}) {
    SCOPED_TRACE(sinMlsd);
    ServidorFtp servidor(sinMlsd ? ServidorFtp::Modo::SinMlsd : ServidorFtp::Modo::Normal);
    if (!servidor.activo()) GTEST_SKIP() << "no FTP server (python3-pyftpdlib)";
    ASSERT_TRUE(QDir().mkpath(servidor.local(QStringLiteral("carpeta"))));
    ASSERT_TRUE(escribir(servidor.local(QStringLiteral("foto.jpg")), QByteArray(300, 'x')));
    ASSERT_TRUE(escribir(servidor.local(QStringLiteral("FOTO.JPG")), QByteArray(7, 'y')));
    cFTP ftp;
    ASSERT_TRUE(ftp.OpenConnection(QStringLiteral("127.0.0.1"), QString::fromLatin1(ServidorFtp::kUsuario),
                                   QString::fromLatin1(ServidorFtp::kClave), servidor.puerto()));
    ASSERT_TRUE(ftp.GetDirectoryListing(QStringLiteral("*.*"))) << ftp.GetLastErrorMessage().toStdString();
    const cDirList& l = ftp.Directory();
    EXPECT_EQ(l.Count(), 3);
    ASSERT_NE(l.Item(QStringLiteral("carpeta")), nullptr);
    EXPECT_TRUE(l.Item(QStringLiteral("carpeta"))->Directory);
    ASSERT_NE(l.Item(QStringLiteral("foto.jpg")), nullptr);
    EXPECT_EQ(l.Item(QStringLiteral("foto.jpg"))->FileSize, 300);
    EXPECT_FALSE(l.Item(QStringLiteral("foto.jpg"))->Directory);
    EXPECT_TRUE(l.Item(QStringLiteral("foto.jpg"))->LastWriteTime.isValid());
    EXPECT_EQ(l.Item(QStringLiteral("FOTO.JPG"))->FileSize, 7);
    EXPECT_EQ(l.Item(QStringLiteral("Foto.Jpg"))->Filename.compare(QStringLiteral("foto.jpg"), Qt::CaseInsensitive), 0);

    ASSERT_TRUE(ftp.GetDirectoryListing(QStringLiteral("*.JPG")));
    EXPECT_EQ(ftp.Directory().Count(), 2);
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("carpeta")));
    EXPECT_FALSE(ftp.GetDirectoryListing());
    EXPECT_EQ(ftp.Directory().Count(), 0);
  }
}

// A server that offers TLS gets it: with a certificate nobody trusts, the
// client refuses to log in rather than send the password in clear.
TEST(FtpTls, ElServidorQueOfreceTlsLoRecibe) {
  ServidorFtp servidor(ServidorFtp::Modo::Tls);
  if (!servidor.activo()) GTEST_SKIP() << "no FTP server with TLS (python3-pyftpdlib, python3-openssl)";
  cFTP ftp;
  EXPECT_FALSE(ftp.OpenConnection(QStringLiteral("127.0.0.1"), QString::fromLatin1(ServidorFtp::kUsuario),
                                  QString::fromLatin1(ServidorFtp::kClave), servidor.puerto()));
  EXPECT_TRUE(ftp.GetLastErrorMessage().contains(
      QStringLiteral("No se pudo establecer la conexión segura con el servidor.")))
      << ftp.GetLastErrorMessage().toStdString();
}

TEST(MuestraMB, MegabytesConDosDecimales) {
  const QString t = cFTP::MuestraMB(1024 * 1024 + 512 * 1024, 3 * 1024 * 1024);
  EXPECT_TRUE(t.endsWith(QStringLiteral(" MB"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral(" de "))) << t.toStdString();
}

TEST(FileTimeAFecha, DeTicksDesde1601AFecha) {
  // 1 January 2000 00:00 UTC.
  const QDateTime d = FileTimeAFecha(125911584000000000ULL);
  EXPECT_EQ(d.toUTC(), QDateTime(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc()));
}

}  // namespace
}  // namespace ftpprueba
