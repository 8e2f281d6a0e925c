// The formula evaluator of the article window's prices.
#include "articles/validation/Precios_Formula.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/NumericText.h"
#include "platform/vb/VbError.h"

namespace articulos {

vb::Currency EvaluaFormula(const QString& formula, const FormulaPrecio::Lector& valor,
                           const FormulaPrecio::Lector& operando) {
  const FormulaPrecio::Lector& enOperando = operando ? operando : valor;
  const corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  const QString texto = FormulaPrecio::SinBlancos(formula);
  const qsizetype abre = texto.indexOf(u'<');
  const qsizetype cierra = texto.indexOf(u'>');
  if (abre < 0 || cierra < 0) return {};
  // The name between them would have a negative length.
  if (cierra < abre) vb::Raise(vb::errInvalidProcCall);

  vb::Currency corriente;
  if (const auto inicial = FormulaPrecio::Variable(texto.mid(abre + 1, cierra - abre - 1).trimmed()))
    corriente = valor(*inicial);
  if (corriente == vb::Currency()) return {};

  QString resto = texto.mid(cierra + 1);
  for (;;) {
    const QString op = FormulaPrecio::TomaOperador(resto);
    if (op.isEmpty()) return corriente;
    // A variable heading the operand: its value as text wherever the rest
    // names it.
    if (const auto v = FormulaPrecio::VariableAlFrente(resto))
      resto.replace(FormulaPrecio::Token(*v), FormulaPrecio::TextoNumero(enOperando(*v)), Qt::CaseInsensitive);

    QString operando;
    const qsizetype siguiente = FormulaPrecio::PrimerOperador(resto);
    if (siguiente >= 0) {
      operando = resto.left(siguiente);
      resto = resto.mid(siguiente);
    } else {
      const auto numero = vb::scanNumericText(resto);
      if (!numero) vb::Raise(vb::errTypeMismatch);
      if (numero->value == 0) return corriente;  // not applied
      operando = resto;
      resto.clear();
    }
    corriente = FormulaPrecio::Aplicar(op, corriente, util.ValorMoneda(operando));
  }
}

}  // namespace articulos
