// The article window's reading of price formulas, over fixed values: the
// cost 100, class 1 50, VAT 21.
#include "articles/validation/Precios_Formula.h"

#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

namespace {

using vb::Currency;

Currency importe(const char* texto) { return *Currency::parse(QString::fromLatin1(texto)); }

ValoresFormula valoresDeEjemplo() {
  ValoresFormula v;
  v.costo = importe("100");
  v.clase[0] = importe("50");
  v.iva = importe("21");
  return v;
}

Currency evaluar(const QString& formula, const ValoresFormula& v) {
  return articulos::EvaluaFormula(formula, [&v](VariableFormula x) { return v.valor(x); });
}

TEST(FormulaArticulo, FormulasAndTheirResults) {
  struct Caso {
    const char* formula;
    const char* resultado;
  };
  const Caso casos[] = {
      {"<COSTO>*2+10", "210"},
      {"<COSTO>+10*2", "220"},  // left to right: (100 + 10) * 2
      {"<COSTO>%+21", "121"},
      {"<COSTO>%-10", "90"},
      {"<COSTO>%+<IVA>", "121"},
      {"<COSTO>/3", "33.3333"},
      {"<COSTO>\\3", "33"},
      {"< COSTO > * 2", "200"},
      {"<costo>*2", "200"},
      {"", "0"},
      {"100", "0"},
      {"10+<COSTO>", "100"},
      {"<COSTO>*0", "100"},  // a last operand of zero is not applied
      {"<COSTO>/0", "100"},
      {"<COSTO>*<CLASE1>", "5000"},
      {"<CLASE1>+<CLASE1>", "100"},
      {"<COSTO>abc", "100"},
      {"<COSTO>%10", "100"},  // a lone "%" is no operator
      {"<NADA>+5", "0"},       // an unknown first variable starts from 0
      {"<CLASE2>+5", "0"},     // a first variable worth 0 gives 0
      {"<COSTO>%-10%-10", "81"},
      {"<COSTO>+<clase1>*2", "300"},
      {"<COSTO>-<IVA>+1", "80"},
  };
  const ValoresFormula v = valoresDeEjemplo();
  for (const Caso& c : casos) EXPECT_EQ(evaluar(QString::fromLatin1(c.formula), v), importe(c.resultado)) << c.formula;
}

TEST(FormulaArticulo, FailuresRaiseForTheValidationToAnswer) {
  struct Caso {
    const char* formula;
    long error;
  };
  const Caso casos[] = {
      {"<COSTO>/0+1", vb::errDivisionByZero},
      {"<COSTO>\\0+1", vb::errDivisionByZero},
      {"<COSTO>*", vb::errTypeMismatch},  // the last operand is empty
      {"<COSTO>+x1", vb::errTypeMismatch},
      {">COSTO<*2", vb::errInvalidProcCall},
      {"<COSTO>*9999999999999", vb::errOverflow},
  };
  const ValoresFormula v = valoresDeEjemplo();
  for (const Caso& c : casos) {
    try {
      evaluar(QString::fromLatin1(c.formula), v);
      ADD_FAILURE() << c.formula << " did not raise";
    } catch (const vb::VbError& e) {
      EXPECT_EQ(e.Number, c.error) << c.formula;
    }
  }
}

TEST(FormulaArticulo, RoundingAndNegativeValues) {
  ValoresFormula v = valoresDeEjemplo();
  v.clase[0] = importe("10.5");
  EXPECT_EQ(evaluar(QStringLiteral("<CLASE1>\\1"), v), importe("10"));  // halves to the even neighbour
  v.clase[0] = importe("11.5");
  EXPECT_EQ(evaluar(QStringLiteral("<CLASE1>\\1"), v), importe("12"));
  // A negative value's sign is an operator: 100 * (empty) - 5.
  v.clase[0] = importe("-5");
  EXPECT_EQ(evaluar(QStringLiteral("<COSTO>*<CLASE1>"), v), importe("-5"));
  // The first variable is read, then the operand's variable once for every
  // place the rest names it.
  int lecturas = 0;
  const Currency r = articulos::EvaluaFormula(QStringLiteral("<COSTO>+<COSTO>+<COSTO>"), [&](VariableFormula) {
    ++lecturas;
    return importe("2");
  });
  EXPECT_EQ(r, importe("6"));
  EXPECT_EQ(lecturas, 2);
}

}  // namespace
