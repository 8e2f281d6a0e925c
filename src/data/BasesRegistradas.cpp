#include "BasesRegistradas.h"

#include "platform/corwprint/Cp1252.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {
constexpr long kErrorAccesoArchivo = 75;  // "Error de acceso a la ruta o el archivo"
}

QString BasesRegistradas::Archivo() { return QDir(vb::App::Path()).filePath(QStringLiteral("BASES.TXT")); }

QList<BaseRegistrada> BasesRegistradas::Leer(const QString& archivo) {
  QList<BaseRegistrada> bases;
  if (!QFile::exists(archivo)) return bases;
  QFile f(archivo);
  if (!f.open(QIODevice::ReadOnly)) vb::Raise(kErrorAccesoArchivo, {}, archivo);
  const QString texto = corwprint::Cp1252::decode(f.readAll());
  QStringList campos;
  static const QRegularExpression finDeLinea(QStringLiteral("\r\n|\r|\n"));
  for (const QString& linea : texto.split(finDeLinea)) {
    if (vb::Trim(linea).isEmpty()) continue;
    for (const QString& campo : linea.split(u',')) campos.append(vb::Trim(campo));
  }
  for (qsizetype i = 0; i + 4 < campos.size(); i += 5)
    bases.append({campos[i], campos[i + 1], campos[i + 2], campos[i + 3], campos[i + 4]});
  return bases;
}

void AgregarBaseRegistrada(const QString& Nombre, const QString& Base, const QString& Usuario, const QString& Clave,
                           const QString& Servidor, const bool& Oracle) {
  const QString archivo = BasesRegistradas::Archivo();
  const QString servidor = Oracle ? Servidor + u'#' : Servidor;

  QByteArray previo;
  if (QFile::exists(archivo)) {
    QFile lectura(archivo);
    if (!lectura.open(QIODevice::ReadOnly)) vb::Raise(kErrorAccesoArchivo, {}, archivo);
    previo = lectura.readAll();
  }
  QByteArray salida;
  if (!previo.isEmpty()) {
    // What follows the last CR LF is a line without its end.
    const qsizetype fin = previo.lastIndexOf("\r\n");
    const QString ultima = corwprint::Cp1252::decode(fin < 0 ? previo : previo.mid(fin + 2));
    if (!vb::Trim(ultima).isEmpty()) salida += '\r';
  }
  const corwprint::Utilidades util;
  const QStringList campos{vb::Trim(Nombre), vb::Trim(Base), vb::Trim(Usuario), vb::Trim(util.Codificar(Clave)),
                           vb::Trim(servidor)};
  salida += corwprint::Cp1252::encode(campos.join(u',')) + "\r\n";

  QFile escritura(archivo);
  if (!escritura.open(QIODevice::WriteOnly | QIODevice::Append) || escritura.write(salida) != salida.size())
    vb::Raise(kErrorAccesoArchivo, {}, archivo);
}
