// The price formula language: formulas and what they give, read strictly
// from left to right, under both decimal separators of the system.
#include "pricelists/FormulaPrecio.h"

#include "platform/vb/Regional.h"

#include <gtest/gtest.h>

namespace {

vb::Currency importe(const char* texto) { return *vb::Currency::parse(QString::fromLatin1(texto)); }

TEST(FormulaPrecio, FormulasYResultados) {
  const struct {
    const char* formula;
    const char* costo;
    const char* esperado;
    const char* guardada;  // nullptr: the formula itself
  } casos[] = {
      // No starting variable, or a starting value of 0: 0, nothing else is read.
      {"", "100", "0", nullptr},
      {"<COSTO", "100", "0", nullptr},
      {"COSTO>+5", "100", "0", nullptr},
      {">5<COSTO>", "100", "0", nullptr},
      {"<FOO>+5", "100", "0", nullptr},
      {"<COSTO>+5", "0", "0", nullptr},
      // Blanks and letter case carry no meaning; text before the variable is ignored.
      {" < costo > ", "100", "100", "<costo>"},
      {"3+<COSTO>", "100", "100", nullptr},
      {"<clase8> * 2", "100", "14", "<clase8>*2"},
      // Left to right, without precedence.
      {"<COSTO>+10*2", "5", "30", nullptr},
      {"<COSTO> %+ 21", "100", "121", "<COSTO>%+21"},
      {"<COSTO>%-10", "50", "45", nullptr},
      // Each step rounded to four decimals, halves to even.
      {"<COSTO>/3*3", "1", "0.9999", nullptr},
      {"<COSTO>/3", "2", "0.6667", nullptr},
      {"<COSTO>*0.5", "0.0005", "0.0002", nullptr},
      // Integer division: both sides rounded to whole numbers (halves to even), cut toward zero.
      {"<COSTO>\\3", "10.5", "3", nullptr},
      {"<COSTO>\\3", "11.5", "4", nullptr},
      {"<COSTO>\\2.5", "10", "5", nullptr},
      {"<COSTO>-20\\3", "10", "-3", nullptr},
      // A last operand equal to zero is not applied; in the middle it is.
      {"<COSTO>*0", "100", "100", nullptr},
      {"<COSTO>/0", "100", "100", nullptr},
      {"<COSTO>*<CLASE1>", "100", "100", nullptr},
      {"<COSTO>*0+5", "100", "5", nullptr},
      // An impossible operation is skipped; as the first one it leaves 0.
      {"<COSTO>/0+5", "100", "5", nullptr},
      {"<COSTO>+1/0*2", "100", "202", nullptr},
      {"<COSTO>\\0.4", "10", "0", nullptr},
      {"<COSTO>*99999999999999", "100", "0", nullptr},
      {"<COSTO>+1*99999999999999", "100", "101", nullptr},
      // An empty operand reads as 0 and is applied.
      {"<COSTO>*", "100", "0", nullptr},
      {"<COSTO>+", "100", "100", nullptr},
      // A negative variable value: its minus is the next operator.
      {"<COSTO>+<CLASE2>", "100", "97", nullptr},
      // The article's data, every occurrence of an operand variable.
      {"<IVA>", "100", "21", nullptr},
      {"<COSTO>+<KILOS>*<kilos>", "100", "256.25", nullptr},
      {"<COSTO>*<M3>", "2000", "2", nullptr},
      {"<COSTO>+<IMPUESTOS>%+10", "100", "121", nullptr},
      {"<COSTO>+<FOO>", "100", "100", nullptr},
  };
  ValoresFormula valores;
  valores.clase[0] = importe("0");
  valores.clase[1] = importe("-3");
  valores.clase[7] = importe("7");
  valores.iva = importe("21");
  valores.kilos = importe("2.5");
  valores.m3 = importe("0.001");
  valores.impuestos = importe("10");

  for (const QChar decimal : {QChar(u'.'), QChar(u',')}) {
    vb::setNumberSeparators({decimal, decimal == u'.' ? QChar(u',') : QChar(u'.')});
    for (const auto& c : casos) {
      SCOPED_TRACE(testing::Message() << "'" << c.formula << "' costo " << c.costo << " separador "
                                      << decimal.toLatin1());
      valores.costo = importe(c.costo);
      QString formula = QString::fromLatin1(c.formula);
      EXPECT_EQ(FormulaPrecio::Evaluar(formula, valores), importe(c.esperado));
      EXPECT_EQ(formula, QString::fromLatin1(c.guardada ? c.guardada : c.formula));
    }
  }
  vb::setNumberSeparators({});
}

}  // namespace
