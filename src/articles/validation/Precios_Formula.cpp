// The formula evaluator of the article window's prices.
#include "articles/validation/Precios_Formula.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/NumericText.h"
#include "platform/vb/VbError.h"

namespace articulos {

vb::Currency EvaluaFormula(const QString& formula, const FormulaPrecio::Lector& valor) {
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
    const qsizetype p = FormulaPrecio::PrimerOperador(resto);
    if (p < 0) return corriente;
    const QString op = resto.at(p) == u'%' ? resto.mid(p, 2) : resto.mid(p, 1);
    resto = resto.mid(p + op.size());

    // A variable heading the operand: its value as text wherever the rest
    // names it. The closing ">" is looked for from the third character on.
    if (resto.contains(u'>')) {
      const qsizetype fin = resto.indexOf(u'>', 2);
      const QString candidato = fin < 0 ? QString() : resto.left(fin + 1).toUpper();
      for (VariableFormula v : FormulaPrecio::Variables()) {
        if (candidato != FormulaPrecio::Token(v)) continue;
        resto.replace(FormulaPrecio::Token(v), FormulaPrecio::TextoNumero(valor(v)), Qt::CaseInsensitive);
        break;
      }
    }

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
