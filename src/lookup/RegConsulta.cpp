#include "RegConsulta.h"

#include "platform/corwprint/Cp1252.h"
#include "platform/vb/Strings.h"

namespace lookup {

namespace {

QByteArray campoFijo(const QString& valor, int ancho) {
  QByteArray bytes = corwprint::Cp1252::encode(valor).left(ancho);
  bytes.append(ancho - bytes.size(), ' ');
  return bytes;
}

QString limpio(const QString& campo) {
  QString t = campo;
  t.remove(QChar(0)).remove(QChar(255));
  return vb::Trim(t);
}

}  // namespace

QByteArray RegConsulta::aBytes() const {
  QByteArray out;
  out.reserve(kLargo);
  out += campoFijo(Titulo, kAnchoTitulo);
  out += campoFijo(Tabla, kAnchoTabla);
  out += campoFijo(Campos, kAnchoCampos);
  out += campoFijo(Filtro, kAnchoFiltro);
  out += "\r\n";
  return out;
}

RegConsulta RegConsulta::desdeBytes(const QByteArray& bytes) {
  QByteArray registro = bytes.left(kLargo);
  registro.append(kLargo - registro.size(), ' ');
  qsizetype desde = 0;
  auto campo = [&](int ancho) {
    const QString texto = corwprint::Cp1252::decode(registro.mid(desde, ancho));
    desde += ancho;
    return texto;
  };
  RegConsulta r;
  r.Titulo = campo(kAnchoTitulo);
  r.Tabla = campo(kAnchoTabla);
  r.Campos = campo(kAnchoCampos);
  r.Filtro = campo(kAnchoFiltro);
  return r;
}

QString RegConsulta::TablaLimpia() const { return limpio(Tabla); }
QString RegConsulta::FiltroLimpio() const { return limpio(Filtro); }

}  // namespace lookup
