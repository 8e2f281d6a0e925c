#include "TextoSql.h"

#include "platform/vb/VbError.h"

#include <QRegularExpression>
#include <QStringList>

namespace lookup {

namespace {

const QString kNombre = QStringLiteral("[A-Za-z_][A-Za-z0-9_]*");

bool esColumna(const QString& columna) {
  static const QRegularExpression re(QStringLiteral("^(%1\\.)?(%1|\\*)$").arg(kNombre));
  return re.match(columna).hasMatch();
}

}  // namespace

bool EsNombreTabla(const QString& nombre) {
  static const QRegularExpression re(
      QStringLiteral("^((%1\\.)?%1|\\[[A-Za-z0-9_ ]+\\])$").arg(kNombre));
  return re.match(nombre).hasMatch();
}

bool EsListaColumnas(const QString& lista) {
  const QStringList columnas = lista.split(u',');
  for (const QString& c : columnas)
    if (!esColumna(c.trimmed())) return false;
  return true;
}

void ExigeNombreTabla(const QString& nombre) {
  if (!EsNombreTabla(nombre)) vb::Raise(vb::errInvalidProcCall, QStringLiteral("Nombre de tabla no válido: ") + nombre);
}

void ExigeListaColumnas(const QString& lista) {
  if (!EsListaColumnas(lista)) vb::Raise(vb::errInvalidProcCall, QStringLiteral("Lista de columnas no válida: ") + lista);
}

QString EscapaLike(const QString& texto) {
  QString out;
  out.reserve(texto.size() + 4);
  for (const QChar c : texto) {
    if (c == u'\\' || c == u'%' || c == u'_' || c == u'[') out += u'\\';
    out += c;
  }
  return out;
}

}  // namespace lookup
