#include "transfer/MotorTransferencia.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kSubiendo = QStringLiteral("||FTP Subiendo||");
const QString kDescargando = QStringLiteral("||FTP Descargando||");
}  // namespace

MotorTransferencia::MotorTransferencia(const ParametrosFTP& parametros, const QString& carpetaLista,
                                       const QString& servidorAlternativo, QObject* parent)
    : QObject(parent),
      p_(parametros),
      // The list file is named after the folder: a folder given without its
      // separator still holds it.
      carpetaLista_(corwprint::Utilidades::instancia().ConBarra(carpetaLista)),
      alternativo_(servidorAlternativo.trimmed()) {
  p_.DirWeb = ParametrosFTP::NormalizaDirWeb(p_.DirWeb);
  if (p_.Puerto.trimmed().isEmpty()) p_.Puerto = QStringLiteral("21");
  connect(&ftp_, &cFTP::FileTransferProgress, this, &MotorTransferencia::Avance);
  connect(&ftp_, &cFTP::Progreso, this, &MotorTransferencia::Progreso);
}

void MotorTransferencia::Cancelar() {
  cancelado_ = true;
  ftp_.Cancelar();
}

bool MotorTransferencia::PuertoValido(const QString& puerto) {
  bool numero = false;
  puerto.trimmed().toInt(&numero);
  return numero;
}

bool MotorTransferencia::NombreLocalValido(const QString& nombre) {
  const QString n = QString(nombre).replace(u'\\', u'/');
  if (n.trimmed().isEmpty() || n.startsWith(u'/') || (n.size() > 1 && n.at(1) == u':')) return false;
  for (const QString& parte : n.split(u'/'))
    if (parte.trimmed() == QLatin1String("..")) return false;
  return true;
}

QString MotorTransferencia::local(const QString& nombre) const {
  QString r = p_.DirDestino + nombre;
#ifndef Q_OS_WIN
  r.replace(u'\\', u'/');
#endif
  return r;
}

bool MotorTransferencia::conectar() {
  if (ftp_.OpenConnection(p_.Server, p_.Usuario, p_.Password, p_.Puerto)) {
    // connected
  } else if (!alternativo_.isEmpty() && ftp_.OpenConnection(alternativo_, p_.Usuario, p_.Password, p_.Puerto)) {
    // The fallback stays the server for the rest of the job.
    p_.Server = alternativo_;
  } else {
    return false;
  }
  // The tree walk ends in the folder's last level (its parts trimmed), where
  // the files go when the folder as given cannot be entered.
  ftp_.FtpCreaArbolDirectorios(p_.DirWeb);
  ftp_.SetFTPDirectory(p_.DirWeb);
  return true;
}

// A local step that may fail: asked again, passed over or the end of the job.
bool MotorTransferencia::paso(const std::function<bool()>& accion, const QString& mensaje, bool& seguir) {
  seguir = true;
  for (;;) {
    if (accion()) return true;
    const QString texto = QStringLiteral("Error ") + mensaje + QStringLiteral("\nArchivo:") + p_.Archivo +
                          QStringLiteral("\nDest: ") + p_.DirDestino + QStringLiteral("\nimagen: ") + lineaActual_ +
                          QStringLiteral("\nDirWeb ") + p_.DirWeb;
    const int respuesta = Preguntar ? Preguntar(texto) : 3;
    if (respuesta == 4) continue;
    seguir = respuesta == 5;
    return false;
  }
}

void MotorTransferencia::fallo(Resultado& r, const QString& nombre) {
  ++r.fallidos;
  r.errores << nombre + QStringLiteral(": ") + ftp_.GetLastErrorMessage();
}

bool MotorTransferencia::subir(const QString& nombre, const QString& titulo, Resultado& r, bool conReintento,
                               const QString& tituloFallo) {
  if (!NombreLocalValido(nombre)) {
    ++r.fallidos;
    r.errores << nombre + QStringLiteral(": nombre de archivo no valido");
    return false;
  }
  emit Aviso(kSubiendo, titulo, QStringLiteral("Subiendo ") + nombre, true);
  QString l = local(nombre);
  QString remoto = nombre;
  if (ftp_.FTPUploadFile(l, remoto)) {
    ++r.transferidos;
    return true;
  }
  if (cancelado_ || !conReintento) {
    fallo(r, nombre);
    return false;
  }
  const QString& tituloAviso = tituloFallo.isNull() ? titulo : tituloFallo;
  emit Aviso(kSubiendo, tituloAviso, QStringLiteral("** FALLO  ") + nombre, false);
  bool ok = false;
  if (conectar()) {
    emit Aviso(kSubiendo, tituloAviso, QStringLiteral("** REINTENTANDO  ") + nombre, false);
    l = local(nombre);
    remoto = nombre;
    ok = ftp_.FTPUploadFile(l, remoto);
    if (ok) emit Aviso(kSubiendo, tituloAviso, QStringLiteral("** OK  ") + nombre, false);
  }
  if (ok) ++r.transferidos;
  else fallo(r, nombre);
  emit MostrarDeNuevo();
  return ok;
}

bool MotorTransferencia::bajar(const QString& nombre, Resultado& r) {
  if (!NombreLocalValido(nombre)) {
    ++r.fallidos;
    r.errores << nombre + QStringLiteral(": nombre de archivo no valido");
    return false;
  }
  QString l = local(nombre);
  QString remoto = nombre;
  if (ftp_.FTPDownloadFile(l, remoto)) {
    ++r.transferidos;
    return true;
  }
  fallo(r, nombre);
  return false;
}

MotorTransferencia::Resultado MotorTransferencia::Ejecutar() {
  Resultado r;
  // Nothing shows the notice (nothing can cancel) before the first file.
  cancelado_ = false;
  ftp_.Reanudar();
  ftp_.OcultarMsg = true;
  ftp_.pProxyName = p_.Proxy;
  ftp_.pProxyPass = p_.ProxyPass;
  ftp_.SetModePassive();
  ftp_.SetTransferBinary();
  bool seguir = true;
  // A port that is no number is the user's to hear of (asked like a local
  // step); gone on with, the connection is refused.
  if (!PuertoValido(p_.Puerto)) {
    paso([&] { return PuertoValido(p_.Puerto); }, vb::VbError::standardDescription(13), seguir);
    if (!seguir) {
      r.errores << QStringLiteral("Puerto no valido: ") + p_.Puerto;
      return r;
    }
  }
  r.conectado = conectar();
  if (!r.conectado) {
    r.errores << ftp_.GetLastErrorMessage();
    return r;
  }
  const QString carpetaLocal = local(QString());
  if (!QFileInfo(carpetaLocal).isDir()) {
    paso([&] { return QDir().mkpath(carpetaLocal); },
         QStringLiteral("No se pudo crear la carpeta ") + carpetaLocal, seguir);
    if (!seguir) return r;
  }

  const bool todos = p_.Archivo.compare(QStringLiteral("TODOS"), Qt::CaseInsensitive) == 0;
  const bool lista = p_.Archivo.compare(QStringLiteral("ComandosI.txt"), Qt::CaseInsensitive) == 0;
  const bool bajada = p_.Download.compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0;

  if (todos && bajada) {
    if (ftp_.GetDirectoryListing(QStringLiteral("*.*"))) {
      // The listing is taken whole before the first file comes down.
      const cDirList listado = ftp_.Directory();
      for (const cDirItem& d : listado) {
        if (cancelado_) break;
        if (d.Directory) continue;
        emit Aviso(kDescargando, QStringLiteral("Descargando Información"), QStringLiteral("Descargando ") + d.Filename,
                   true);
        bajar(d.Filename.trimmed(), r);
      }
    }
  } else if (todos) {
    // Hidden files are no pictures of anyone's.
    const QStringList archivos = QDir(carpetaLocal).entryList(QDir::Files | QDir::System, QDir::NoSort);
    for (const QString& a : archivos) {
      if (cancelado_) break;
      // A failed file's notices go under the bare title.
      subir(a, QStringLiteral("Subiendo Información"), r, true, QStringLiteral("Subiendo "));
    }
  } else if (lista) {
    QString archivoLista = carpetaLista_ + p_.Archivo;
#ifndef Q_OS_WIN
    archivoLista.replace(u'\\', u'/');
#endif
    if (!QFileInfo::exists(archivoLista)) {
      // The name is the list's in any case, as on the systems that ignore it.
      const QFileInfo buscado(archivoLista);
      for (const QString& n : buscado.dir().entryList(QDir::Files))
        if (n.compare(buscado.fileName(), Qt::CaseInsensitive) == 0) archivoLista = buscado.dir().filePath(n);
    }
    p_.Archivo = archivoLista;
    QFile f(archivoLista);
    if (!paso([&] { return f.open(QIODevice::ReadOnly | QIODevice::Text); },
              QStringLiteral("No se pudo abrir ") + archivoLista, seguir))
      return r;
    const QStringList lineas = QString::fromLocal8Bit(f.readAll()).split(u'\n');
    f.close();
    QStringList sinFinal = lineas;
    if (!sinFinal.isEmpty() && sinFinal.last().isEmpty()) sinFinal.removeLast();
    const int n = int(sinFinal.size());
    for (int i = 0; i < n && !cancelado_; ++i) {
      QString linea = sinFinal[i];
      if (linea.endsWith(u'\r')) linea.chop(1);
      if (linea.isEmpty()) continue;
      lineaActual_ = linea;
      subir(linea, QStringLiteral("Subiendo %1 de %2").arg(i + 1).arg(n), r, true);
    }
    lineaActual_.clear();
    // A list that moved nothing is the failure the caller hears of.
    if (r.transferidos == 0 && r.errores.isEmpty()) r.errores << QStringLiteral("No se subio ningun archivo");
  } else if (bajada) {
    emit Aviso(kDescargando, QStringLiteral("Descargando Información"), QStringLiteral("Descargando ") + p_.Archivo, true);
    bajar(p_.Archivo, r);
  } else if (p_.Download.compare(QStringLiteral("NO"), Qt::CaseInsensitive) == 0) {
    subir(p_.Archivo, QStringLiteral("Subiendo Información"), r, false);
  } else if (p_.Download.compare(QStringLiteral("BORRAR"), Qt::CaseInsensitive) == 0) {
    if (ftp_.DeleteFTPFile(p_.Archivo)) ++r.transferidos;
    else fallo(r, p_.Archivo);
  }
  ftp_.CloseConnection();
  r.cancelado = cancelado_;
  if (r.cancelado) r.errores << QStringLiteral("Cancelado por el usuario");
  r.error = r.cancelado || r.fallidos > 0 || (lista && r.transferidos == 0);
  return r;
}
