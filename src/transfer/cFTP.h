#pragma once
// The FTP client: one server connection (kept open by libcurl between
// operations), the current remote folder kept here, transfers streamed in
// blocks with progress reports, listings, folder trees and the text of the
// last error. TLS is used whenever the server offers it.
//
// Every operation blocks until the server has answered: a window runs them
// as a job on a worker (ui::runJob); the progress signals then reach the
// window's thread queued. Cancelar (from any thread) stops a transfer at its
// next block, and every later one until Reanudar. Nothing of the credentials is ever written into an error text.
#include "transfer/cDirList.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <cstdint>
#include <memory>

class cFTP : public QObject {
  Q_OBJECT
 public:
  explicit cFTP(QObject* parent = nullptr);
  ~cFTP() override;

  // Proxy server and bypass list, taken at the next connection.
  QString pProxyName;
  QString pProxyPass;
  // On: transfers also report their megabytes (Progreso) for a notice.
  bool OcultarMsg = false;

  // The listing of the last GetDirectoryListing (empty when none).
  const cDirList& Directory() const { return listado_; }
  QString GetLastErrorMessage() const { return ultimoError_; }

  void CloseConnection();
  // Logs in (checking the user) and starts in the user's own folder. A port
  // that is no number from 1 to 65535 is refused.
  bool OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword, const QString& sPort);
  bool Conectado() const { return conectado_; }

  bool SimpleFTPPutFile(const QString& sLocal, const QString& sRemote);
  bool SimpleFTPGetFile(const QString& sLocal, const QString& sRemote);
  // Streamed, with progress. A failed upload leaves no partial remote file;
  // a failed download no partial local one. Both texts are trimmed in place.
  bool FTPUploadFile(QString& sLocal, QString& sRemote);
  bool FTPDownloadFile(QString& sLocal, QString& sRemote);
  static QString MuestraMB(std::int64_t sum, std::int64_t size);

  bool RenameFTPFile(const QString& sExisting, const QString& sNewName);
  bool CreateFTPDirectory(const QString& sDirectory);
  bool RemoveFTPDirectory(const QString& sDirectory);
  bool DeleteFTPFile(const QString& sRemote);

  QString GetFTPDirectory();
  bool SetFTPDirectory(const QString& sDir);
  // Creates the missing folders of a "/"-separated path and ends in its last one.
  void FtpCreaArbolDirectorios(const QString& sDir);
  // The size of one remote file; -1 when there is none, -2 on another failure.
  std::int64_t GetFTPFileSize(const QString& sFile);
  // Lists the current remote folder (names matching the pattern, "*.*" all);
  // false when the folder holds none or the listing failed.
  bool GetDirectoryListing(const QString& sFilter = QStringLiteral("*.*"));

  void SetTransferASCII() { ascii_ = true; }
  void SetTransferBinary() { ascii_ = false; }
  // Taken at the next connection, as the server's data connections are.
  void SetModeActive() { pasivo_ = false; }
  void SetModePassive() { pasivo_ = true; }

  // Stops the transfer in progress, and any started later, until Reanudar
  // (they then fail); any thread. A transfer does not clear it when it
  // starts: a cancel given between the notice of a file and the start of its
  // transfer would be lost.
  void Cancelar() { cancelar_ = true; }
  // Lets transfers run again: called before a job starts, where nothing can
  // cancel it yet.
  void Reanudar() { cancelar_ = false; }

  // The absolute remote path of a name given relative to the current folder.
  QString RutaRemota(const QString& nombre) const;

 signals:
  void FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);
  // "x de y MB" while OcultarMsg is on.
  void Progreso(const QString& texto);

 private:
  struct Curl;
  struct Respuesta;
  void preparar(const QString& ruta, bool esCarpeta);
  bool realizar(const QString& nombreError);
  bool listo(const QString& nombreError);
  bool ejecutar(const QString& ruta, const QStringList& comandos, const QString& nombreError, Respuesta* r = nullptr,
                bool esCarpeta = true, const char* listado = nullptr);
  void leerListado(const QByteArray& texto, bool mlsd, const std::function<void(std::uint32_t, const QDateTime&,
                                                                                  std::int64_t, const QString&)>& agregar);
  bool comando(const QString& cmd, const QString& nombreError);
  bool nombreValido(const QString& nombre, const QString& nombreError);
  void registrarError(int codigo, const QString& nombreError, const QString& detalle = {});
  void progreso(std::int64_t actual, std::int64_t total);
  QString url(const QString& ruta, bool esCarpeta) const;

  std::unique_ptr<Curl> curl_;
  cDirList listado_;
  QString ultimoError_;
  QString servidor_, usuario_, clave_;
  int puerto_ = 21;
  QString carpeta_ = QStringLiteral("/");
  bool conectado_ = false;
  bool ascii_ = true;
  bool pasivo_ = false;
  std::atomic<bool> cancelar_{false};
  friend struct CurlCallbacks;
};

// A file time (100-nanosecond ticks since 1 January 1601, universal time)
// as a local date and time.
QDateTime FileTimeAFecha(std::uint64_t ticks);
