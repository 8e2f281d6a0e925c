#include "transfer/ParametrosFTP.h"

QString ParametrosFTP::Valor(const QString& texto, const QString& clave) {
  for (const QString& item : texto.split(u';')) {
    const auto igual = item.indexOf(u'=');
    if (igual < 0) continue;
    if (item.left(igual).trimmed().compare(clave, Qt::CaseInsensitive) == 0) return item.mid(igual + 1);
  }
  return {};
}

QString ParametrosFTP::NormalizaDirWeb(const QString& dir) {
  if (dir.trimmed().isEmpty()) return QStringLiteral("/");
  return dir.startsWith(u'/') ? dir : u'/' + dir;
}

ParametrosFTP ParametrosFTP::Leer(const QString& texto) {
  ParametrosFTP p;
  p.Download = Valor(texto, QStringLiteral("DOWNLOAD"));
  p.Server = Valor(texto, QStringLiteral("SERVER"));
  p.Usuario = Valor(texto, QStringLiteral("USUARIO"));
  p.Password = Valor(texto, QStringLiteral("PASSWORD"));
  p.Puerto = Valor(texto, QStringLiteral("PUERTO"));
  if (p.Puerto.trimmed().isEmpty()) p.Puerto = QStringLiteral("21");
  p.Archivo = Valor(texto, QStringLiteral("ARCHIVO"));
  p.DirWeb = NormalizaDirWeb(Valor(texto, QStringLiteral("DIRWEB")));
  p.DirDestino = Valor(texto, QStringLiteral("DIRDESTINO"));
  p.Proxy = Valor(texto, QStringLiteral("PROXY"));
  p.ProxyPass = Valor(texto, QStringLiteral("PROXYPASS"));
  return p;
}
