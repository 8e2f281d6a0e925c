#pragma once
// A file or folder made read-only for the test's life. Permissions alone do
// not stop root, so as root the file system's immutable flag is set too;
// where neither holds, `vale()` is false and the test skips.
#include <QFile>
#include <QFileInfo>
#include <QString>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace ktprueba {

class SoloLectura {
 public:
  explicit SoloLectura(const QString& ruta) : ruta_(ruta), permisos_(QFile::permissions(ruta)) {
    QFile::setPermissions(ruta_, permisos_ & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup |
                                               QFile::WriteOther));
#ifdef __linux__
    if (::geteuid() == 0) inmutable_ = cambiarInmutable(true);
#endif
  }
  ~SoloLectura() {
#ifdef __linux__
    if (inmutable_) cambiarInmutable(false);
#endif
    QFile::setPermissions(ruta_, permisos_);
  }
  SoloLectura(const SoloLectura&) = delete;
  SoloLectura& operator=(const SoloLectura&) = delete;

  bool vale() const { return !QFileInfo(ruta_).isWritable(); }

 private:
#ifdef __linux__
  bool cambiarInmutable(bool poner) const {
    const int fd = ::open(QFile::encodeName(ruta_).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
      flags = poner ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
  }
#endif

  QString ruta_;
  QFile::Permissions permisos_;
  bool inmutable_ = false;
};

}  // namespace ktprueba
