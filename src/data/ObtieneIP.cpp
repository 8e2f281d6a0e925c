#include "ObtieneIP.h"

bool NombraMotor(const QString& Servidor) {
  const QString s = Servidor.trimmed();
  for (const char* prefijo : {"sqlite:", "pg:", "postgresql://", "postgres://"})
    if (s.startsWith(QLatin1String(prefijo), Qt::CaseInsensitive)) return true;
  return false;
}

QString ObtieneIP(const QString& Servidor) {
  if (NombraMotor(Servidor)) return Servidor;
  QString resto = Servidor;
  const qsizetype barra = resto.indexOf(u'/');
  if (barra >= 0) resto = resto.mid(barra + 1);
  const qsizetype dosPuntos = resto.indexOf(u':');
  if (dosPuntos >= 0) resto = resto.left(dosPuntos);
  return resto;
}
