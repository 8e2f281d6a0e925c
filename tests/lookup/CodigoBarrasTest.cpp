// Check digits and scale labels, without a database.
#include "lookup/CodigoBarras.h"
#include "lookup/EtiquetaBalanza.h"

#include <gtest/gtest.h>

using namespace lookup;

namespace {

TEST(DigitoVerificador, ValidatesEanAndDun) {
  struct Caso {
    const char* codigo;
    bool valido;
  };
  const Caso casos[] = {
      {"1234567890128", true},    // EAN-13
      {"1234567890127", false},
      {"7790001001023", true},
      {"7790580601309", false},
      {"40170725", true},         // EAN-8
      {"40170726", false},
      {"036000291452", false},    // twelve characters are never valid, even with the right digit
      {"123456789012", false},
      {"17791234567895", true},   // DUN-14
      {"17791234567894", false},
      {"ABCDEFGHIJKL0", true},    // letters count as 0
      {"1234567", false},         // no other length is checked
      {"123456789012345", false},
      {"", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(ValidaDigitoVerificador(QString::fromLatin1(c.codigo)), c.valido) << c.codigo;
}

TEST(DigitoVerificador, ComputesTheDigitToAppend) {
  struct Caso {
    const char* datos;
    const char* digito;
  };
  const Caso casos[] = {
      {"123456789012", "8"},   // in-store EAN-13
      {"779058060130", "0"},
      {"1779123456789", "5"},  // DUN-14
      {"00000000", "0"},
      {"12345678", "4"},       // weights 1,3,...,3 on eight characters
      {"12345678901", ""},     // no other length
      {"12345678901234", ""},
      {"", ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(CalculaDigitoVerificador(QString::fromLatin1(c.datos)), QString::fromLatin1(c.digito)) << c.datos;
  // What it computes, the check accepts.
  for (const char* datos : {"123456789012", "1779123456789", "200012301250"}) {
    const QString d = QString::fromLatin1(datos);
    EXPECT_TRUE(ValidaDigitoVerificador(d + CalculaDigitoVerificador(d))) << datos;
  }
}

struct CasoEtiqueta {
  const char* mascara;
  const char* codigo;
  const char* queda;  // the code to look up
  double cantidad;
  double importe;
  bool etiqueta;  // still decoding afterwards (recognised as a label)
};

TEST(Etiqueta, DecodesEachMaskFromItsPositions) {
  // The caller's values: 0 quantity, 7 amount.
  const CasoEtiqueta casos[] = {
      {"CCCCCPPPPPP", "2012345012507", "12345", 1.25, 7, true},
      {"CCCCCPPPPPP", "-2012345012507", "12345", -1.25, 7, true},
      {"2CCCCCTTTTTT0", "2123450012500", "12345", 1, 1250, true},
      {"2CCCCCTTTTTT0", "-2123450012500", "12345", -1, -1250, true},
      {"2cccccTTTTTT0", "123450012500", "12345", 1, 1250, true},  // 12 characters: 6 at position 6
      {"0CCCCCPPPPPP", "0123450012507", "12345", 1.25, 7, true},
      {"0CCCCCTTTTT", "0012345012509", "12345", 1, 1250, true},
      {"CCCCCTTTTTT", "123450012500", "12345", 1, 1250, true},
      {"CCCCCTTTTTT", "2123450125003", "12345", 1, 12500, true},
      {"CCCC0TTTTTT", "123400012507", "1234", 1, 1250, true},
      {"CCCCCCTTTTT", "-012345012503", "012345", -1, 1250, true},  // the amount keeps its sign
      {"CCCCC0PPPPP", "2123450012509", "12345", 1.25, 7, true},
      {"CCCCC0QQQQQ", "2123450000039", "12345", 3, 7, true},
      {"CCCCCCPPPPP", "2123456012509", "123456", 1.25, 7, true},
      {"CCCCCTTTTT", "2012345012509", "12345", 1, 1250, true},
      {"CCCCTTTTT", "2001234012509", "1234", 1, 1250, true},
      {"CCCCCCQQQQQ", "2123456000059", "123456", 5, 7, true},
      {"00CCCCPPPPP", "2001234025009", "1234", 2.5, 7, true},
      {"00CCCCQQQQQ", "2001234000029", "1234", 2, 7, true},
      {"0CCCCCPPPPP", "2012345007509", "12345", 0.75, 7, true},
      {"0CCCCCQQQQQ", "-012345000049", "12345", -4, 7, true},
      {"7CCCPPPPPP", "7012300015009", "123", 1.5, 7, true},
      // No mask, or one of no layout: only a return loses its "-".
      {"", "-2012345012507", "2012345012507", 0, 7, true},
      {"XXXXX", "2012345012507", "2012345012507", 0, 7, true},
      // Never labels: the 77 prefix, separators, letters, other lengths.
      {"CCCCCPPPPPP", "7712345012507", "7712345012507", 0, 7, false},
      {"CCCCCPPPPPP", "2012345.12507", "2012345.12507", 0, 7, false},
      {"CCCCCPPPPPP", "20123-5012507", "20123-5012507", 0, 7, false},
      {"CCCCCPPPPPP", "ABCDEFGHIJKL", "ABCDEFGHIJKL", 0, 7, false},
      {"CCCCCPPPPPP", "3012345012507", "3012345012507", 0, 7, false},
      {"CCCCCPPPPPP", "12345", "12345", 0, 7, false},
  };
  for (const CasoEtiqueta& c : casos) {
    QString codigo = QString::fromLatin1(c.codigo);
    EstadoEtiqueta e;
    double cantidad = 0;
    vb::Currency importe = vb::Currency::fromInt(7);
    DecodificaEtiqueta(codigo, QString::fromLatin1(c.mascara), e, cantidad, importe);
    const std::string donde = std::string(c.mascara) + " " + c.codigo;
    EXPECT_EQ(codigo, QString::fromLatin1(c.queda)) << donde;
    EXPECT_DOUBLE_EQ(cantidad, c.cantidad) << donde;
    EXPECT_EQ(importe, vb::Currency::fromDouble(c.importe)) << donde;
    EXPECT_EQ(e.decodificar, c.etiqueta) << donde;
  }
}

TEST(Etiqueta, NothingIsDecodedOnceDecodingWasStopped) {
  QString codigo = QStringLiteral("2012345012507");
  EstadoEtiqueta e;
  e.decodificar = false;
  double cantidad = 3;
  vb::Currency importe;
  DecodificaEtiqueta(codigo, QStringLiteral("CCCCCPPPPPP"), e, cantidad, importe);
  EXPECT_EQ(codigo, QStringLiteral("2012345012507"));
  EXPECT_EQ(cantidad, 3);
}

TEST(Etiqueta, QuantityFollowsTheUnitOfTheArticleFound) {
  struct Caso {
    const char* mascara;
    const char* unidad;
    double antes;
    int signo;
    double despues;
  };
  const Caso casos[] = {
      {"0CCCCCPPPPPP", "   2", 1.25, 1, 1250},  // grams for an article not sold by the kilogram
      {"0CCCCCPPPPPP", "KG", 1.25, 1, 1.25},
      {"0CCCCCPPPPP", "   2", -0.123, -1, -123},
      {"0CCCCCQQQQQ", "   2", 4, -1, -1},       // a count becomes one unit
      {"0CCCCCQQQQQ", " kg ", 4, 1, 4},
      {"CCCCCPPPPPP", "   2", 1.25, 1, 1.25},   // other masks are left alone
  };
  for (const Caso& c : casos) {
    EstadoEtiqueta e;
    e.signo = c.signo;
    double cantidad = c.antes;
    AjustaCantidadEtiqueta(QString::fromLatin1(c.mascara), e, QString::fromLatin1(c.unidad), QStringLiteral("KG"),
                           cantidad);
    EXPECT_DOUBLE_EQ(cantidad, c.despues) << c.mascara << " " << c.unidad;
  }
  EstadoEtiqueta detenida;
  detenida.decodificar = false;
  double cantidad = 1.25;
  AjustaCantidadEtiqueta(QStringLiteral("0CCCCCPPPPPP"), detenida, QStringLiteral("UN"), QStringLiteral("KG"), cantidad);
  EXPECT_DOUBLE_EQ(cantidad, 1.25);
}

}  // namespace
