// The price formula language: formulas and what they give, read strictly
// from left to right, under both decimal separators of the system.
#include "pricelists/FormulaPrecio.h"

#include "platform/vb/Regional.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

vb::Currency importe(const char* texto) { return *vb::Currency::parse(QString::fromLatin1(texto)); }

const struct CasoFormula {
  const char* formula;
  const char* costo;
  const char* esperado;
  const char* guardada;  // nullptr: the formula itself
} kCasosFormula[] = {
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

TEST(FormulaPrecio, FormulasYResultados) {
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
    for (const auto& c : kCasosFormula) {
      SCOPED_TRACE(testing::Message() << "'" << c.formula << "' costo " << c.costo << " separador "
                                      << decimal.toLatin1());
      valores.costo = importe(c.costo);
      QString formula = QString::fromLatin1(c.formula);
      // Read once, as a list's formulas are read for all its rows.
      EXPECT_EQ(FormulaCompilada(formula).Evaluar(valores), importe(c.esperado));
      EXPECT_EQ(FormulaPrecio::Evaluar(formula, valores), importe(c.esperado));
      EXPECT_EQ(formula, QString::fromLatin1(c.guardada ? c.guardada : c.formula));
    }
  }
  vb::setNumberSeparators({});
}

// A formula read once gives what the text gives, row after row, where the
// values decide how the text reads: negative, zero and very large values in
// operand position, tokens glued to numbers, the same token twice.
TEST(FormulaPrecio, LeidaUnaVezComoElTexto) {
  std::vector<QString> formulas;
  for (const auto& c : kCasosFormula) formulas.push_back(QString::fromLatin1(c.formula));
  for (const char* f : {"<COSTO>-<CLASE1>*<CLASE1>", "<CLASE1>/<COSTO>+<CLASE1>", "<COSTO>*2<CLASE1>",
                        "<COSTO>+<CLASE1>5", "<COSTO>*<CLASE1>%+<IVA>", "<COSTO>\\<CLASE1>-<KILOS>",
                        "<COSTO>+1.5*<M3>%-2,5", "<COSTO>+<clase1>-<CLASE1>/0", "<COSTO>*<IMPUESTOS>"})
    formulas.push_back(QString::fromLatin1(f));
  const char* importes[] = {"0", "1", "-1", "0.0001", "-0.5", "12.3456", "-250", "1500", "99999999.9999",
                            "922337203685477.5807", "-922337203685477.5807"};
  for (const QChar decimal : {QChar(u'.'), QChar(u',')}) {
    vb::setNumberSeparators({decimal, decimal == u'.' ? QChar(u',') : QChar(u'.')});
    for (const QString& formula : formulas) {
      const FormulaCompilada compilada(formula);
      for (const char* costo : importes) {
        for (const char* otro : importes) {
          ValoresFormula v;
          v.costo = importe(costo);
          v.clase[0] = importe(otro);
          v.iva = importe("21");
          v.kilos = v.m3 = v.impuestos = importe(otro);
          QString texto = formula;
          SCOPED_TRACE(testing::Message() << "'" << formula.toStdString() << "' costo " << costo << " otro " << otro
                                          << " separador " << decimal.toLatin1());
          EXPECT_EQ(compilada.Evaluar(v), FormulaPrecio::Evaluar(texto, v));
        }
      }
    }
  }
  vb::setNumberSeparators({});
}

}  // namespace
