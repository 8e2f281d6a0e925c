#include "FormulaPrecio.h"
#include "data/Accesos.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <limits>
#include <optional>

namespace {

using accesos::util;

constexpr std::array<VariableFormula, 13> kVariables = {
    VariableFormula::Costo,  VariableFormula::Clase1, VariableFormula::Clase2, VariableFormula::Clase3,
    VariableFormula::Clase4, VariableFormula::Clase5, VariableFormula::Clase6, VariableFormula::Clase7,
    VariableFormula::Clase8, VariableFormula::Iva,    VariableFormula::Kilos,  VariableFormula::M3,
    VariableFormula::Impuestos};

// Searched in this order; the one found first in the text wins.
const QString kOperadores[] = {QStringLiteral("+"), QStringLiteral("-"),  QStringLiteral("*"), QStringLiteral("/"),
                               QStringLiteral("\\"), QStringLiteral("%-"), QStringLiteral("%+")};

QString nombre(VariableFormula v) {
  switch (v) {
    case VariableFormula::Costo:
      return QStringLiteral("COSTO");
    case VariableFormula::Iva:
      return QStringLiteral("IVA");
    case VariableFormula::Kilos:
      return QStringLiteral("KILOS");
    case VariableFormula::M3:
      return QStringLiteral("M3");
    case VariableFormula::Impuestos:
      return QStringLiteral("IMPUESTOS");
    default:
      return QStringLiteral("CLASE%1").arg(int(v) - int(VariableFormula::Clase1) + 1);
  }
}

// A whole 32-bit number, halves to even; out of range raises.
std::int64_t entero32(vb::Currency v) {
  const std::int64_t n = v.roundTo(0).raw() / vb::Currency::kScale;
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
    vb::Raise(vb::errOverflow);
  return n;
}

vb::Currency porcentaje(vb::Currency v, vb::Currency x) { return vb::Currency::fromDouble((v * x).toDouble() / 100); }

}  // namespace

std::optional<VariableFormula> FormulaPrecio::Variable(const QString& n) {
  for (VariableFormula v : kVariables)
    if (n.compare(nombre(v), Qt::CaseInsensitive) == 0) return v;
  return std::nullopt;
}

qsizetype FormulaPrecio::PrimerOperador(const QString& texto) {
  qsizetype mejor = -1;
  for (const QString& op : kOperadores) {
    const qsizetype p = texto.indexOf(op);
    if (p >= 0 && (mejor < 0 || p < mejor)) mejor = p;
  }
  return mejor;
}

QString FormulaPrecio::TomaOperador(QString& resto) {
  const qsizetype p = PrimerOperador(resto);
  if (p < 0) return {};
  const QString op = resto.at(p) == u'%' ? resto.mid(p, 2) : resto.mid(p, 1);
  resto = resto.mid(p + op.size());
  return op;
}

std::optional<VariableFormula> FormulaPrecio::VariableAlFrente(const QString& resto) {
  if (!resto.contains(u'>')) return std::nullopt;
  const qsizetype fin = resto.indexOf(u'>', 2);
  const QString candidato = fin < 0 ? QString() : resto.left(fin + 1).toUpper();
  for (VariableFormula v : kVariables)
    if (candidato == Token(v)) return v;
  return std::nullopt;
}

// A value as the running system writes a plain number: its own decimal
// separator, up to four decimals, no thousands separator.
QString FormulaPrecio::TextoNumero(vb::Currency v) {
  QString t = v.toString();
  t.replace(u'.', vb::numberSeparators().decimal);
  return t;
}

vb::Currency FormulaPrecio::Aplicar(const QString& op, vb::Currency v, vb::Currency x) {
  return FormulaCompilada::aplicar(FormulaCompilada::operacion(op), v, x);
}

FormulaCompilada::Operacion FormulaCompilada::operacion(const QString& op) {
  if (op == QLatin1String("+")) return Operacion::Suma;
  if (op == QLatin1String("-")) return Operacion::Resta;
  if (op == QLatin1String("*")) return Operacion::Producto;
  if (op == QLatin1String("/")) return Operacion::Cociente;
  if (op == QLatin1String("\\")) return Operacion::CocienteEntero;
  if (op == QLatin1String("%-")) return Operacion::MenosPorcentaje;
  return Operacion::MasPorcentaje;  // "%+"
}

vb::Currency FormulaCompilada::aplicar(Operacion op, vb::Currency v, vb::Currency x) {
  switch (op) {
    case Operacion::Suma:
      return v + x;
    case Operacion::Resta:
      return v - x;
    case Operacion::Producto:
      return v * x;
    case Operacion::Cociente:
      if (x == vb::Currency()) vb::Raise(vb::errDivisionByZero);
      return vb::Currency::fromDouble(v.toDouble() / x.toDouble());
    case Operacion::CocienteEntero: {
      const std::int64_t a = entero32(v);
      const std::int64_t b = entero32(x);
      if (b == 0) vb::Raise(vb::errDivisionByZero);
      const std::int64_t q = a / b;  // cut toward zero
      if (q > std::numeric_limits<std::int32_t>::max()) vb::Raise(vb::errOverflow);
      return vb::Currency::fromInt(q);
    }
    case Operacion::MenosPorcentaje:
      return v - porcentaje(v, x);
    case Operacion::MasPorcentaje:
      break;
  }
  return v + porcentaje(v, x);
}

namespace {

bool esCeroNumerico(const QString& texto) {
  const QString t = texto.trimmed();
  // Most operands are not zero: their text is read once, not twice.
  return util().ValorDoble(t) == 0 && util().EsNumero(vb::Variant(t));
}

// The variable that starts a formula without blanks (the first "<...>"), and
// where its ">" stands; none when there is none or it names no variable.
std::optional<VariableFormula> variableInicial(const QString& formula, qsizetype* cierra) {
  const qsizetype abre = formula.indexOf(u'<');
  *cierra = formula.indexOf(u'>');
  // No starting variable: also a ">" before the first "<".
  if (abre < 0 || *cierra < 0 || *cierra < abre) return std::nullopt;
  return FormulaPrecio::Variable(formula.mid(abre + 1, *cierra - abre - 1).trimmed());
}

// The variable whose token the operand is, whole (letter case ignored).
std::optional<VariableFormula> soloVariable(const QString& operando) {
  for (VariableFormula v : kVariables)
    if (operando.compare(FormulaPrecio::Token(v), Qt::CaseInsensitive) == 0) return v;
  return std::nullopt;
}

bool nombraAlguna(const QString& operando) {
  for (VariableFormula v : kVariables)
    if (operando.contains(FormulaPrecio::Token(v), Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

vb::Currency ValoresFormula::valor(VariableFormula v) const {
  switch (v) {
    case VariableFormula::Costo:
      return costo;
    case VariableFormula::Iva:
      return iva;
    case VariableFormula::Kilos:
      return kilos;
    case VariableFormula::M3:
      return m3;
    case VariableFormula::Impuestos:
      return impuestos;
    default:
      return clase[std::size_t(int(v) - int(VariableFormula::Clase1))];
  }
}

QString FormulaPrecio::Token(VariableFormula variable) { return u'<' + nombre(variable) + u'>'; }

QString FormulaPrecio::SinBlancos(const QString& formula) {
  // Met once per formula and row when a list's formulas are applied: a text
  // without blanks is shared as it is, not copied.
  if (!formula.contains(u' ')) return formula;
  return util().ReemplazarTexto(formula, QStringLiteral(" "), QString());
}

bool FormulaPrecio::Nombra(const QString& formula, VariableFormula variable) {
  return SinBlancos(formula).contains(Token(variable), Qt::CaseInsensitive);
}

vb::Currency FormulaPrecio::Evaluar(QString& formula, const ValoresFormula& valores) {
  return Evaluar(formula, [&valores](VariableFormula v) { return valores.valor(v); });
}

vb::Currency FormulaPrecio::Evaluar(QString& formula, const Lector& valor) {
  formula = SinBlancos(formula);
  qsizetype cierra = -1;
  const auto inicial = variableInicial(formula, &cierra);
  if (!inicial) return {};
  vb::Currency corriente;
  try {
    corriente = valor(*inicial);
  } catch (const vb::VbError&) {
    // An unreadable first value gives 0, as a zero one does below.
    return {};
  }
  if (corriente == vb::Currency()) return {};

  QString resto = formula.mid(cierra + 1);
  bool primera = true;
  for (;;) {
    const QString op = TomaOperador(resto);
    if (op.isEmpty()) return corriente;

    // A variable at the head of the operand stands in as its value, in
    // every place the rest names it.
    if (const auto v = VariableAlFrente(resto)) {
      try {
        resto.replace(Token(*v), TextoNumero(valor(*v)), Qt::CaseInsensitive);
      } catch (const vb::VbError&) {
        // An unreadable value leaves the token, which reads as 0.
      }
    }

    QString operando;
    const qsizetype siguiente = PrimerOperador(resto);
    if (siguiente >= 0) {
      operando = resto.left(siguiente);
      resto = resto.mid(siguiente);
    } else if (esCeroNumerico(resto)) {
      return corriente;  // a last operand of zero is not applied
    } else {
      operando = resto;
      resto.clear();
    }

    try {
      corriente = Aplicar(op, corriente, util().ValorMoneda(operando));
    } catch (const vb::VbError&) {
      // Skipped; the first operation of a formula leaves 0 behind it.
      if (primera) corriente = vb::Currency();
    }
    primera = false;
  }
}

// ---- a formula read once ---------------------------------------------------------

// The text is split where Evaluar splits it. A value written in place of a
// variable (digits and the decimal separator, when it is not negative) holds
// no operator, so the split does not depend on the values; an operand that is
// a variable's token, whole, then reads as that value, and any other operand
// without a token reads as its own text every time.
FormulaCompilada::FormulaCompilada(const QString& formula) : texto_(FormulaPrecio::SinBlancos(formula)) {
  qsizetype cierra = -1;
  inicial_ = variableInicial(texto_, &cierra);
  if (!inicial_) return;
  if (QStringView(u"+-*/\\%<>").contains(vb::numberSeparators().decimal)) {
    literal_ = true;
    return;
  }
  QString resto = texto_.mid(cierra + 1);
  for (;;) {
    const QString op = FormulaPrecio::TomaOperador(resto);
    if (op.isEmpty()) break;
    const qsizetype siguiente = FormulaPrecio::PrimerOperador(resto);
    const QString operando = siguiente >= 0 ? resto.left(siguiente) : resto;
    resto = siguiente >= 0 ? resto.mid(siguiente) : QString();
    Paso p{operacion(op), soloVariable(operando), std::nullopt, false};
    if (!p.variable) {
      if (nombraAlguna(operando)) {
        // A token glued to other characters: its value would join them.
        literal_ = true;
        pasos_.clear();
        return;
      }
      p.cero = siguiente < 0 && esCeroNumerico(operando);
      try {
        p.numero = util().ValorMoneda(operando);
      } catch (const vb::VbError&) {
        // Unreadable (too large): the step is skipped every time.
      }
    }
    pasos_.push_back(p);
  }
}

vb::Currency FormulaCompilada::desdeTexto(const ValoresFormula& valores) const {
  QString f = texto_;
  return FormulaPrecio::Evaluar(f, valores);
}

vb::Currency FormulaCompilada::Evaluar(const ValoresFormula& valores) const {
  if (literal_) return desdeTexto(valores);
  if (!inicial_) return {};
  vb::Currency corriente = valores.valor(*inicial_);
  if (corriente == vb::Currency()) return {};
  bool primera = true;
  for (std::size_t i = 0; i < pasos_.size(); ++i) {
    const Paso& p = pasos_[i];
    const bool ultimo = i + 1 == pasos_.size();
    std::optional<vb::Currency> x = p.numero;
    if (p.variable) {
      x = valores.valor(*p.variable);
      // Written into the text, its minus would be read as an operator.
      if (*x < vb::Currency()) return desdeTexto(valores);
      if (ultimo && *x == vb::Currency()) return corriente;
    } else if (ultimo && p.cero) {
      return corriente;
    }
    if (!x) {
      if (primera) corriente = vb::Currency();  // skipped, as an impossible operation
    } else {
      try {
        corriente = aplicar(p.op, corriente, *x);
      } catch (const vb::VbError&) {
        // Skipped; the first operation of a formula leaves 0 behind it.
        if (primera) corriente = vb::Currency();
      }
    }
    primera = false;
  }
  return corriente;
}
