#include "transfer/cFTP.h"

#include "platform/net/MotivoCurl.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimeZone>
#include <QUrl>
#include <curl/curl.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace {

std::once_flag gCurlIniciado;

// Transfers go in blocks of this size (memory stays flat in the file's size).
constexpr long kBloque = 512 * 1024;

QString comoTexto(const QByteArray& b) { return QString::fromUtf8(b).trimmed(); }

QDateTime fechaMlsd(const QString& v) {
  // YYYYMMDDHHMMSS[.sss], universal time.
  QDateTime d = QDateTime::fromString(v.left(14), QStringLiteral("yyyyMMddHHmmss"));
  if (!d.isValid()) return {};
  d.setTimeZone(QTimeZone::utc());
  return d.toLocalTime();
}

QDateTime fechaList(const QString& mes, const QString& dia, const QString& horaOAnio) {
  static const QStringList meses{QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("apr"),
                                 QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("aug"),
                                 QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
  const int m = int(meses.indexOf(mes.toLower())) + 1;
  if (m == 0) return {};
  const QDate hoy = QDate::currentDate();
  if (horaOAnio.contains(u':')) {
    const QTime t = QTime::fromString(horaOAnio, QStringLiteral("H:mm"));
    QDate f(hoy.year(), m, dia.toInt());
    if (f > hoy.addDays(1)) f = f.addYears(-1);
    return QDateTime(f, t);
  }
  return QDateTime(QDate(horaOAnio.toInt(), m, dia.toInt()), QTime(0, 0));
}

}  // namespace

struct cFTP::Curl {
  CURL* h = nullptr;
  QList<QByteArray> respuestas;  // the server's reply lines of the last operation
};

struct cFTP::Respuesta {
  QByteArray cuerpo;
};

struct CurlCallbacks {
  static size_t cabecera(char* datos, size_t tam, size_t n, void* usuario) {
    auto* c = static_cast<cFTP::Curl*>(usuario);
    c->respuestas.append(QByteArray(datos, qsizetype(tam * n)).trimmed());
    return tam * n;
  }
  static size_t acumular(char* datos, size_t tam, size_t n, void* usuario) {
    static_cast<cFTP::Respuesta*>(usuario)->cuerpo.append(datos, qsizetype(tam * n));
    return tam * n;
  }
  static size_t descartar(char*, size_t tam, size_t n, void*) { return tam * n; }
  static size_t leer(char* buffer, size_t tam, size_t n, void* usuario) {
    auto* f = static_cast<QFile*>(usuario);
    const qint64 leidos = f->read(buffer, qint64(tam * n));
    return leidos < 0 ? CURL_READFUNC_ABORT : size_t(leidos);
  }
  static size_t escribir(char* datos, size_t tam, size_t n, void* usuario) {
    auto* f = static_cast<QSaveFile*>(usuario);
    return f->write(datos, qint64(tam * n)) == qint64(tam * n) ? tam * n : 0;
  }
  struct Avance {
    cFTP* ftp;
    std::int64_t total;
    bool subida;
    std::int64_t ultimo = -1;
    std::chrono::steady_clock::time_point cuando{};
  };
  static int avance(void* usuario, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
    (void)dltotal;
    (void)ultotal;
    auto* a = static_cast<Avance*>(usuario);
    if (a->ftp->cancelar_) return 1;
    const std::int64_t hecho = a->subida ? ulnow : dlnow;
    const auto ahora = std::chrono::steady_clock::now();
    // A report per block, or per tenth of a second on a slow line: what a
    // window can show without being flooded.
    if (hecho != a->ultimo && hecho < a->total &&
        (hecho - std::max<std::int64_t>(a->ultimo, 0) >= kBloque || ahora - a->cuando > std::chrono::milliseconds(100))) {
      a->ultimo = hecho;
      a->cuando = ahora;
      a->ftp->progreso(hecho, a->total);
    }
    return 0;
  }
};

QDateTime FileTimeAFecha(std::uint64_t ticks) {
  // 100-nanosecond ticks since 1601 to milliseconds since 1970.
  constexpr std::int64_t kMs1601a1970 = 11644473600000LL;
  const std::int64_t ms = std::int64_t(ticks / 10000) - kMs1601a1970;
  return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toLocalTime();
}

cFTP::cFTP(QObject* parent) : QObject(parent), curl_(std::make_unique<Curl>()) {
  std::call_once(gCurlIniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  curl_->h = curl_easy_init();
  if (!curl_->h) registrarError(CURLE_FAILED_INIT, QStringLiteral("InternetOpen"));
}

cFTP::~cFTP() {
  if (curl_->h) curl_easy_cleanup(curl_->h);
}

void cFTP::registrarError(int codigo, const QString& nombreError, const QString& detalle) {
  QString texto = nombreError + QStringLiteral(" error code: ") + QString::number(codigo) + QStringLiteral(" Message: ");
  texto += detalle.isEmpty() ? net::motivoCurl(codigo) : detalle;
  // The server's last reply says most; it never carries the password (PASS
  // is answered with a code and a greeting).
  for (auto i = curl_->respuestas.size() - 1; i >= 0; --i) {
    const QByteArray& l = curl_->respuestas[i];
    if (l.size() >= 3 && (l[0] == '4' || l[0] == '5')) {
      texto += QStringLiteral(" (") + comoTexto(l) + u')';
      break;
    }
  }
  ultimoError_ = texto;
}

QString cFTP::RutaRemota(const QString& nombre) const {
  QString r = nombre.startsWith(u'/') ? nombre : carpeta_ + u'/' + nombre;
  // "a//b/", "." and ".." are walked as the server would.
  QStringList partes;
  for (const QString& p : r.split(u'/', Qt::SkipEmptyParts)) {
    if (p == QLatin1String(".")) continue;
    if (p == QLatin1String("..")) {
      if (!partes.isEmpty()) partes.removeLast();
      continue;
    }
    partes << p;
  }
  return u'/' + partes.join(u'/');
}

QString cFTP::url(const QString& ruta, bool esCarpeta) const {
  QString host = servidor_;
  if (host.contains(u':')) host = u'[' + host + u']';
  QString u = QStringLiteral("ftp://") + host + u':' + QString::number(puerto_) + QStringLiteral("/%2F");
  QStringList partes;
  for (const QString& p : ruta.split(u'/', Qt::SkipEmptyParts)) partes << QString::fromLatin1(QUrl::toPercentEncoding(p));
  u += partes.join(u'/');
  if (esCarpeta && !partes.isEmpty()) u += u'/';
  return u;
}

bool cFTP::nombreValido(const QString& nombre, const QString& nombreError) {
  // A line break would end the command and start another one on the server.
  if (nombre.contains(u'\r') || nombre.contains(u'\n') || nombre.contains(QChar(0))) {
    registrarError(CURLE_URL_MALFORMAT, nombreError, QStringLiteral("nombre no valido"));
    return false;
  }
  return true;
}

// A reset keeps the open connection; every option of an exchange is given
// again (libcurl copies the texts).
void cFTP::preparar(const QString& ruta, bool esCarpeta) {
  CURL* h = curl_->h;
  curl_easy_reset(h);
  curl_->respuestas.clear();
  curl_easy_setopt(h, CURLOPT_URL, url(ruta, esCarpeta).toUtf8().constData());
  curl_easy_setopt(h, CURLOPT_USERNAME, usuario_.toUtf8().constData());
  curl_easy_setopt(h, CURLOPT_PASSWORD, clave_.toUtf8().constData());
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 15L);
  curl_easy_setopt(h, CURLOPT_FTP_RESPONSE_TIMEOUT, 60L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
  curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
  // An empty proxy keeps the environment's out of it.
  curl_easy_setopt(h, CURLOPT_PROXY, pProxyName.toUtf8().constData());
  if (!pProxyPass.isEmpty()) curl_easy_setopt(h, CURLOPT_NOPROXY, pProxyPass.toUtf8().constData());
  if (!pasivo_) curl_easy_setopt(h, CURLOPT_FTPPORT, "-");
  if (ascii_) curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 1L);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &CurlCallbacks::cabecera);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, curl_.get());
  curl_easy_setopt(h, CURLOPT_BUFFERSIZE, kBloque);
  curl_easy_setopt(h, CURLOPT_UPLOAD_BUFFERSIZE, kBloque);
}

bool cFTP::realizar(const QString& nombreError) {
  const CURLcode res = curl_easy_perform(curl_->h);
  if (res == CURLE_OK) return true;
  registrarError(res, nombreError);
  return false;
}

bool cFTP::listo(const QString& nombreError) {
  if (!curl_->h) {
    registrarError(CURLE_FAILED_INIT, nombreError);
    return false;
  }
  if (!conectado_) {
    registrarError(CURLE_COULDNT_CONNECT, nombreError, QStringLiteral("no conectado"));
    return false;
  }
  return true;
}

// One exchange with the server: the path (a folder unless said otherwise),
// the commands sent after logging in, a listing command whose answer goes
// into `r`.
bool cFTP::ejecutar(const QString& ruta, const QStringList& comandos, const QString& nombreError, Respuesta* r,
                    bool esCarpeta, const char* listado) {
  if (!listo(nombreError)) return false;
  preparar(ruta, esCarpeta);
  CURL* h = curl_->h;
  struct curl_slist* lista = nullptr;
  for (const QString& c : comandos) lista = curl_slist_append(lista, c.toUtf8().constData());
  if (lista) curl_easy_setopt(h, CURLOPT_QUOTE, lista);
  if (r) {
    if (listado) curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, listado);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CurlCallbacks::acumular);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, r);
  } else {
    // What libcurl tells of a file without its body (its size) is not printed.
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CurlCallbacks::descartar);
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  }
  const bool ok = realizar(nombreError);
  curl_easy_setopt(h, CURLOPT_QUOTE, nullptr);
  curl_slist_free_all(lista);
  return ok;
}

bool cFTP::comando(const QString& cmd, const QString& nombreError) { return ejecutar(QStringLiteral("/"), {cmd}, nombreError); }

void cFTP::CloseConnection() {
  if (conectado_ && curl_->h) {
    // A reset keeps connections open: a fresh handle closes them.
    curl_easy_cleanup(curl_->h);
    curl_->h = curl_easy_init();
  }
  conectado_ = false;
}

bool cFTP::OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword, const QString& sPort) {
  CloseConnection();
  bool numero = false;
  const int puerto = sPort.trimmed().toInt(&numero);
  const QString host = sServer.trimmed();
  static const QRegularExpression kHostValido(QStringLiteral("^[A-Za-z0-9._:-]+$"));
  if (!numero || puerto < 1 || puerto > 65535 || !kHostValido.match(host).hasMatch()) {
    registrarError(CURLE_URL_MALFORMAT, QStringLiteral("InternetConnect"), QStringLiteral("servidor o puerto no valido"));
    return false;
  }
  servidor_ = host;
  usuario_ = sUser;
  clave_ = sPassword;
  puerto_ = puerto;
  carpeta_ = QStringLiteral("/");
  conectado_ = true;
  // Logging in is checked now: the server's own folder of the user.
  if (!ejecutar(QStringLiteral("/"), {QStringLiteral("PWD")}, QStringLiteral("InternetConnect"))) {
    conectado_ = false;
    return false;
  }
  for (const QByteArray& l : curl_->respuestas) {
    if (!l.startsWith("257")) continue;
    const int a = l.indexOf('"');
    const int b = l.indexOf('"', a + 1);
    if (a >= 0 && b > a) carpeta_ = RutaRemota(QString::fromUtf8(l.mid(a + 1, b - a - 1)).replace(QStringLiteral("\"\""), QStringLiteral("\"")));
  }
  return true;
}

bool cFTP::SimpleFTPPutFile(const QString& sLocal, const QString& sRemote) {
  QString l = sLocal, r = sRemote;
  const bool ok = FTPUploadFile(l, r);
  if (!ok) ultimoError_.replace(QStringLiteral("FtpOpenFile:PutFile"), QStringLiteral("SimpleFtpPutFile"));
  return ok;
}

bool cFTP::SimpleFTPGetFile(const QString& sLocal, const QString& sRemote) {
  QString l = sLocal, r = sRemote;
  return FTPDownloadFile(l, r);
}

void cFTP::progreso(std::int64_t actual, std::int64_t total) {
  emit FileTransferProgress(actual, total);
  if (OcultarMsg) emit Progreso(MuestraMB(actual, total));
}

QString cFTP::MuestraMB(std::int64_t sum, std::int64_t size) {
  const auto mb = [](std::int64_t b) {
    return vb::Format(vb::Variant(double(b) / 1024.0 / 1024.0), QStringLiteral("###,###,###,###.#0"));
  };
  return mb(sum) + QStringLiteral(" de ") + mb(size) + QStringLiteral(" MB");
}

bool cFTP::FTPUploadFile(QString& sLocal, QString& sRemote) {
  sLocal = sLocal.trimmed();
  sRemote = sRemote.trimmed();
  if (sLocal.isEmpty() || sRemote.isEmpty()) return false;
  if (!nombreValido(sRemote, QStringLiteral("FtpOpenFile:PutFile"))) return false;
  QFile local(sLocal);
  // Nothing is opened on the server for a file that cannot be read.
  if (!local.open(QIODevice::ReadOnly)) {
    registrarError(CURLE_READ_ERROR, QStringLiteral("FtpOpenFile:PutFile"), local.errorString());
    return false;
  }
  const std::int64_t total = local.size();
  const QString remota = RutaRemota(sRemote);
  if (!listo(QStringLiteral("FtpOpenFile:PutFile"))) return false;
  CurlCallbacks::Avance avance{this, total, true};
  progreso(0, total);
  preparar(remota, false);
  CURL* h = curl_->h;
  curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h, CURLOPT_READFUNCTION, &CurlCallbacks::leer);
  curl_easy_setopt(h, CURLOPT_READDATA, &local);
  curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(total));
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CurlCallbacks::avance);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &avance);
  const bool ok = realizar(cancelar_ ? QStringLiteral("InternetWriteFile") : QStringLiteral("FtpOpenFile:PutFile"));
  local.close();
  if (!ok) {
    // What reached the server of a failed upload is no file of anyone's. The
    // server may still be closing the broken data connection (and create the
    // file only then): it is asked again until the file stays away.
    // A busy server may take a while, so the file must stay away for a
    // whole second (five at the most).
    const QString error = ultimoError_;
    QElapsedTimer reloj;
    reloj.start();
    qint64 visto = 0;
    while (reloj.elapsed() < 5000 && reloj.elapsed() - visto < 1000) {
      if (GetFTPFileSize(remota) != -1) {
        comando(QStringLiteral("DELE ") + remota, QStringLiteral("DeleteFTPFile"));
        visto = reloj.elapsed();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ultimoError_ = error;
    return false;
  }
  progreso(total, total);
  if (!OcultarMsg) emit Progreso(MuestraMB(total, total));
  return true;
}

bool cFTP::FTPDownloadFile(QString& sLocal, QString& sRemote) {
  sLocal = sLocal.trimmed();
  sRemote = sRemote.trimmed();
  if (sLocal.isEmpty() || sRemote.isEmpty()) return false;
  const std::int64_t total = GetFTPFileSize(sRemote);
  if (total <= 0) return false;
  const QString remota = RutaRemota(sRemote);
  // Written aside and put in place only when complete: a failed download
  // leaves the local file as it was.
  QSaveFile local(sLocal);
  if (!local.open(QIODevice::WriteOnly)) {
    registrarError(CURLE_WRITE_ERROR, QStringLiteral("FtpOpenFile:GetFile"), local.errorString());
    return false;
  }
  if (!listo(QStringLiteral("FtpOpenFile:GetFile"))) return false;
  CurlCallbacks::Avance avance{this, total, false};
  progreso(0, total);
  preparar(remota, false);
  CURL* h = curl_->h;
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CurlCallbacks::escribir);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &local);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CurlCallbacks::avance);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &avance);
  if (!realizar(QStringLiteral("InternetReadFile"))) {
    local.cancelWriting();
    return false;
  }
  if (!local.commit()) {
    registrarError(CURLE_WRITE_ERROR, QStringLiteral("InternetReadFile"), local.errorString());
    return false;
  }
  progreso(total, total);
  return true;
}

bool cFTP::RenameFTPFile(const QString& sExisting, const QString& sNewName) {
  if (!nombreValido(sExisting, QStringLiteral("RenameFTPFile")) || !nombreValido(sNewName, QStringLiteral("RenameFTPFile")))
    return false;
  return ejecutar(QStringLiteral("/"),
                  {QStringLiteral("RNFR ") + RutaRemota(sExisting), QStringLiteral("RNTO ") + RutaRemota(sNewName)},
                  QStringLiteral("RenameFTPFile"));
}

bool cFTP::CreateFTPDirectory(const QString& sDirectory) {
  if (!nombreValido(sDirectory, QStringLiteral("CreateFTPDirectory"))) return false;
  return comando(QStringLiteral("MKD ") + RutaRemota(sDirectory), QStringLiteral("CreateFTPDirectory"));
}

bool cFTP::RemoveFTPDirectory(const QString& sDirectory) {
  if (!nombreValido(sDirectory, QStringLiteral("RemoveFTPDirectory"))) return false;
  return comando(QStringLiteral("RMD ") + RutaRemota(sDirectory), QStringLiteral("RemoveFTPDirectory"));
}

bool cFTP::DeleteFTPFile(const QString& sRemote) {
  if (!nombreValido(sRemote, QStringLiteral("DeleteFTPFile"))) return false;
  return comando(QStringLiteral("DELE ") + RutaRemota(sRemote), QStringLiteral("DeleteFTPFile"));
}

QString cFTP::GetFTPDirectory() {
  if (!conectado_) {
    registrarError(CURLE_COULDNT_CONNECT, QStringLiteral("FtpGetCurrentDirectory"), QStringLiteral("no conectado"));
    return {};
  }
  return carpeta_;
}

bool cFTP::SetFTPDirectory(const QString& sDir) {
  if (!nombreValido(sDir, QStringLiteral("FtpSetCurrentDirectory"))) return false;
  const QString destino = RutaRemota(sDir);
  // The server is asked: a folder that is not there is not entered.
  if (!comando(QStringLiteral("CWD ") + destino, QStringLiteral("FtpSetCurrentDirectory"))) return false;
  carpeta_ = destino;
  return true;
}

void cFTP::FtpCreaArbolDirectorios(const QString& sDir) {
  const QString error = ultimoError_;
  const bool existe = SetFTPDirectory(sDir);
  if (!existe) ultimoError_ = error;
  QString ruta;
  for (const QString& parte : sDir.split(u'/')) {
    const QString p = parte.trimmed();
    if (p.isEmpty()) continue;
    ruta += u'/' + p;
    if (existe) {
      SetFTPDirectory(ruta);
    } else if (!SetFTPDirectory(ruta)) {
      CreateFTPDirectory(ruta);
      SetFTPDirectory(ruta);
    }
  }
}

std::int64_t cFTP::GetFTPFileSize(const QString& sFile) {
  if (!nombreValido(sFile, QStringLiteral("FtpFindFirstFile"))) return -2;
  const QString ruta = RutaRemota(sFile);
  const QString error = ultimoError_;
  if (!ejecutar(ruta, {}, QStringLiteral("FtpFindFirstFile"), nullptr, false)) {
    // A file the server does not have is no failure of the client.
    for (const QByteArray& l : curl_->respuestas)
      if (l.startsWith("550")) {
        ultimoError_ = error;
        return -1;
      }
    return -2;
  }
  curl_off_t tam = -1;
  if (curl_easy_getinfo(curl_->h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tam) != CURLE_OK || tam < 0) {
    ultimoError_ = error;
    return -1;
  }
  return std::int64_t(tam);
}

bool cFTP::GetDirectoryListing(const QString& sFilter) {
  listado_.Clear();
  const QString f = sFilter.trimmed();
  const bool todos = f.isEmpty() || f == QLatin1String("*.*") || f == QLatin1String("*");
  const QRegularExpression patron(QRegularExpression::wildcardToRegularExpression(todos ? QStringLiteral("*") : f),
                                  QRegularExpression::CaseInsensitiveOption);
  const auto agregar = [&](std::uint32_t atributos, const QDateTime& fecha, std::int64_t tam, const QString& nombre) {
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String("..")) return;
    if (!todos && !patron.match(nombre).hasMatch()) return;
    listado_.Add(atributos, fecha, fecha, fecha, tam, nombre);
  };

  // The machine-readable listing; a server without it gives the plain one.
  const QString error = ultimoError_;
  Respuesta r;
  bool mlsd = ejecutar(carpeta_, {}, QStringLiteral("FtpFindFirstFile"), &r, true, "MLSD");
  if (!mlsd) {
    r.cuerpo.clear();
    if (!ejecutar(carpeta_, {}, QStringLiteral("InternetFindNextFile"), &r, true, "LIST")) return false;
    ultimoError_ = error;
  }
  leerListado(r.cuerpo, mlsd, agregar);
  return listado_.Count() > 0;
}

void cFTP::leerListado(const QByteArray& texto, bool mlsd,
                       const std::function<void(std::uint32_t, const QDateTime&, std::int64_t, const QString&)>& agregar) {
  constexpr std::uint32_t kSoloLectura = 1, kCarpeta = 16, kNormal = 128;
  static const QRegularExpression kUnix(
      QStringLiteral("^([dl-])([rwxsStT-]{9})\\S*\\s+\\S+\\s+\\S+\\s+\\S+\\s+(\\d+)\\s+(\\w{3})\\s+(\\d{1,2})\\s+(\\d{1,2}:\\d{2}|\\d{4})\\s(.+)$"));
  static const QRegularExpression kDos(
      QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{2,4})\\s+(\\d{1,2}):(\\d{2})([AP]M)\\s+(<DIR>|\\d+)\\s+(.+)$"));
  for (QByteArray linea : texto.split('\n')) {
    if (linea.endsWith('\r')) linea.chop(1);
    if (linea.isEmpty()) continue;
    const QString l = QString::fromUtf8(linea);
    if (mlsd) {
      // "fact=value;fact=value; name"
      const auto blanco = l.indexOf(u' ');
      if (blanco < 0) continue;
      const QString nombre = l.mid(blanco + 1);
      std::uint32_t atributos = 0;
      std::int64_t tam = 0;
      QDateTime fecha;
      bool escribible = true;
      for (const QString& hecho : l.left(blanco).split(u';', Qt::SkipEmptyParts)) {
        const auto igual = hecho.indexOf(u'=');
        const QString clave = hecho.left(igual).toLower();
        const QString valor = hecho.mid(igual + 1);
        if (clave == QLatin1String("type")) {
          const QString t = valor.toLower();
          if (t == QLatin1String("cdir") || t == QLatin1String("pdir")) atributos = 0xFFFFFFFFu;
          else if (t == QLatin1String("dir")) atributos |= kCarpeta;
          else atributos |= kNormal;
        } else if (clave == QLatin1String("size")) {
          tam = valor.toLongLong();
        } else if (clave == QLatin1String("modify")) {
          fecha = fechaMlsd(valor);
        } else if (clave == QLatin1String("perm")) {
          escribible = valor.contains(u'w') || valor.contains(u'a') || valor.contains(u'c') || valor.contains(u'm');
        }
      }
      if (atributos == 0xFFFFFFFFu) continue;
      if (!escribible) atributos |= kSoloLectura;
      agregar(atributos, fecha, tam, nombre);
    } else if (const auto m = kUnix.match(l); m.hasMatch()) {
      std::uint32_t atributos = m.captured(1) == QLatin1String("d") ? kCarpeta : kNormal;
      if (m.captured(2).at(1) != u'w') atributos |= kSoloLectura;
      QString nombre = m.captured(7);
      if (m.captured(1) == QLatin1String("l")) nombre = nombre.section(QStringLiteral(" -> "), 0, 0);
      agregar(atributos, fechaList(m.captured(4), m.captured(5), m.captured(6)), m.captured(3).toLongLong(), nombre);
    } else if (const auto d = kDos.match(l); d.hasMatch()) {
      int anio = d.captured(3).toInt();
      if (anio < 100) anio += anio < 70 ? 2000 : 1900;
      int hora = d.captured(4).toInt() % 12;
      if (d.captured(6) == QLatin1String("PM")) hora += 12;
      const QDateTime fecha(QDate(anio, d.captured(1).toInt(), d.captured(2).toInt()), QTime(hora, d.captured(5).toInt()));
      const bool carpeta = d.captured(7) == QLatin1String("<DIR>");
      agregar(carpeta ? kCarpeta : kNormal, fecha, carpeta ? 0 : d.captured(7).toLongLong(), d.captured(8));
    }
  }
}
