#include "Linea.h"

#include "common/Formato.h"

#include "platform/vb/Strings.h"

#include <cmath>

namespace lineas {

namespace {

const vb::Variant& vacio() {
  static const vb::Variant v;
  return v;
}

bool esNumero(const vb::Variant& v) { return v.isNumber(true); }

QString horas(double minutos) {
  const long long total = std::llround(minutos);
  const long long h = total / 60;
  const long long m = std::llabs(total % 60);
  return QStringLiteral("%1%2:%3")
      .arg(total < 0 && h == 0 ? QStringLiteral("-") : QString())
      .arg(h)
      .arg(m, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString textoCelda(Tipo tipo, const vb::Variant& valor) {
  if (valor.isEmpty() || valor.isNull()) return {};
  if (!esNumero(valor)) return valor.toString();
  switch (tipo) {
    case Tipo::Bandera:
      if (valor.type() == vb::VarType::Boolean) return valor.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
      return valor.toString();
    case Tipo::Horas:
      return horas(valor.toDouble());
    default:
      if (valor.type() == vb::VarType::Boolean) return valor.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
      return valor.toString();
  }
}

vb::Variant normalizado(Tipo tipo, vb::Variant valor) {
  if (tipo == Tipo::Importe && valor.isNumber() && valor.type() != vb::VarType::Currency)
    return vb::Variant(valor.toCurrency());
  return valor;
}

std::pair<vb::Currency, QString> importeConDecimales(const vb::Currency& importe, int decimales) {
  const vb::Currency redondeado = common::RedondeaMoneda(importe, decimales);
  return {redondeado, common::FmtMoneda(vb::Variant(redondeado), decimales)};
}

vb::Variant valorDeEntrada(Tipo tipo, const QString& entrada) {
  if (vb::Trim(entrada).isEmpty()) return {};
  const vb::Variant texto(entrada);
  switch (tipo) {
    case Tipo::Texto:
      return texto;
    case Tipo::Horas:
      return vb::Variant(common::HorasAMinutos(entrada, QStringLiteral("HHHH"), QStringLiteral("MM"), true));
    case Tipo::Bandera:
      if (!texto.isNumeric()) return texto;
      return vb::Variant(texto.toDouble() != 0);
    case Tipo::Importe:
      if (!texto.isNumeric()) return texto;
      return vb::Variant(texto.toCurrency());
    case Tipo::Numero:
      if (!texto.isNumeric()) return texto;
      return vb::Variant(texto.toDouble());
  }
  return texto;
}

const vb::Variant& Linea::valor(int columna) const {
  return columna >= 0 && columna < int(v_.size()) ? v_[std::size_t(columna)] : vacio();
}

const QString* Linea::mostrado(int columna) const {
  for (const auto& [c, texto] : mostrados_)
    if (c == columna) return &texto;
  return nullptr;
}

QString Linea::textoDe(int columna) const {
  const QString* texto = mostrado(columna);
  return texto ? *texto : textoCelda(mapa_->tipo(columna), valor(columna));
}

vb::Currency Linea::importeDe(int columna) const {
  const vb::Variant& v = valor(columna);
  return esNumero(v) ? v.toCurrency() : vb::Currency();
}

double Linea::numeroDe(int columna) const {
  const vb::Variant& v = valor(columna);
  return esNumero(v) ? v.toDouble() : 0.0;
}

bool Linea::banderaDe(int columna) const {
  const vb::Variant& v = valor(columna);
  return esNumero(v) && v.toDouble() != 0;
}

QString Linea::clave() const { return vb::Trim(textoDe(0)); }

void Linea::poner(int columna, vb::Variant valor) {
  if (columna < 0 || columna >= int(v_.size())) return;
  v_[std::size_t(columna)] = normalizado(mapa_->tipo(columna), std::move(valor));
  std::erase_if(mostrados_, [columna](const auto& m) { return m.first == columna; });
}

void Linea::poner(int columna, vb::Variant valor, QString mostrado) {
  if (columna < 0 || columna >= int(v_.size())) return;
  poner(columna, std::move(valor));
  mostrados_.emplace_back(columna, std::move(mostrado));
}

}  // namespace lineas
