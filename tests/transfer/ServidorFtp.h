#pragma once
// An FTP server of the test's own on 127.0.0.1 at a free port (Debian's
// python3-pyftpdlib), serving a temporary folder to one user; stopped when
// the object goes. A test without the server is skipped.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace ftpprueba {

class ServidorFtp {
 public:
  static constexpr const char* kUsuario = "prueba";
  static constexpr const char* kClave = "clave-de-prueba";

  enum class Modo { Normal, SinMlsd, Tls, Retiene };
  // SinMlsd: a server that only gives the plain listing; Tls: one that
  // offers TLS with a certificate nobody trusts; Retiene: one that holds a
  // transfer after its first block until the client lets it go.
  explicit ServidorFtp(Modo modo = Modo::Normal);
  ~ServidorFtp();
  bool activo() const { return puerto_ > 0; }
  QString puerto() const { return QString::number(puerto_); }
  // A path under the served folder.
  QString local(const QString& ruta) const { return raiz_.filePath(ruta); }
  // A port where nothing listens.
  static QString puertoCerrado();
  void detener();

 private:
  QTemporaryDir raiz_;
  QProcess proceso_;
  int puerto_ = 0;
};

// A file's bytes written whole, and read back (empty when unreadable).
bool escribir(const QString& archivo, const QByteArray& datos);
QByteArray leer(const QString& archivo);

}  // namespace ftpprueba
