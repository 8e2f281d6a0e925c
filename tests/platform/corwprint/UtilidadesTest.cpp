#include "platform/corwprint/Utilidades.h"
#include "platform/corwprint/widgets/UtilidadesVentana.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Regional.h"
#include "platform/vb/VbError.h"

#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using corwprint::Utilidades;

namespace {

Utilidades& u() { return Utilidades::instancia(); }

// ---------------------------------------------------------------- codes

struct CodigoCase {
  const char* codigo;
  int ancho;
  const char* esperado;
};

class FormatoCodigo : public ::testing::TestWithParam<CodigoCase> {};

TEST_P(FormatoCodigo, RightAlignsDigitOnlyCodesAndLeavesOthers) {
  const auto& c = GetParam();
  EXPECT_EQ(u().FormatoCodigo(QString::fromUtf8(c.codigo), c.ancho), QString::fromUtf8(c.esperado))
      << '"' << c.codigo << "\" width " << c.ancho;
}

INSTANTIATE_TEST_SUITE_P(
    Codigos, FormatoCodigo,
    ::testing::Values(CodigoCase{"123", 4, " 123"}, CodigoCase{"7", 25, "                        7"},
                      CodigoCase{"  12", 4, "  12"},   // already stored form stays
                      CodigoCase{"12  ", 4, "  12"},   // trailing blanks of a typed code
                      CodigoCase{"A12", 4, "A12"}, CodigoCase{" A12 ", 4, " A12 "}, CodigoCase{"", 4, ""},
                      CodigoCase{"   ", 4, "   "}, CodigoCase{"12345", 4, "12345"},  // longer: not cut
                      CodigoCase{"-12", 4, "-12"}, CodigoCase{"1.5", 4, "1.5"}, CodigoCase{"1 2", 4, "1 2"},
                      CodigoCase{"١٢", 4, "١٢"}));  // only ASCII digits count

TEST(FormatoCodigoDefecto, WithoutWidthUsesFour) { EXPECT_EQ(u().FormatoCodigo("9"), "   9"); }

// ---------------------------------------------------------------- amounts

struct MonedaCase {
  const char* texto;
  std::int64_t raw;  // value x 10,000
};

class ValorMoneda : public ::testing::TestWithParam<MonedaCase> {};

TEST_P(ValorMoneda, ReadsAmountsAndGivesZeroForNoNumber) {
  vb::Currency got;
  ASSERT_NO_THROW(got = u().ValorMoneda(QString::fromUtf8(GetParam().texto))) << GetParam().texto;
  EXPECT_EQ(got.raw(), GetParam().raw) << '"' << GetParam().texto << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Textos, ValorMoneda,
    ::testing::Values(
        // blanks and garbage
        MonedaCase{"", 0}, MonedaCase{"   ", 0}, MonedaCase{".", 0}, MonedaCase{"-", 0}, MonedaCase{"abc", 0},
        MonedaCase{"12abc", 0}, MonedaCase{"12/05/2024", 0}, MonedaCase{"$ 12", 0}, MonedaCase{"1,2,3", 0},
        MonedaCase{"1.2.3,4,5", 0}, MonedaCase{"--5", 0}, MonedaCase{"1e", 0},
        // what the amount formatter writes: "." decimals, "," thousands, width with blanks
        MonedaCase{"12.50", 125000}, MonedaCase{"  1,234.56", 12345600}, MonedaCase{"-1,234,567.891", -12345678910},
        MonedaCase{"1,500", 15000000}, MonedaCase{"0.0001", 1}, MonedaCase{"+7", 70000}, MonedaCase{"-0.5", -5000},
        MonedaCase{"922,337,203,685,477.5807", 9223372036854775807LL},
        // plain number texts of the run time
        MonedaCase{"1E3", 10000000}, MonedaCase{"1E-05", 0}, MonedaCase{".5", 5000}, MonedaCase{"5.", 50000},
        // decimal comma forms
        MonedaCase{"12,5", 125000}, MonedaCase{"1.234,56", 12345600}, MonedaCase{"1.234.567", 12345670000},
        // rounding at the fourth decimal, half to even
        MonedaCase{"1.23456", 12346}, MonedaCase{"1.23445", 12344}, MonedaCase{"1.23455", 12346},
        MonedaCase{"0.00005", 0}, MonedaCase{"-0.00015", -2}, MonedaCase{"2.000050001", 20001}));

TEST(ValorMonedaLimites, TooLargeANumberRaisesOverflow) {
  for (const char* t : {"922337203685478", "-922,337,203,685,478", "1E20"}) {
    try {
      u().ValorMoneda(QString::fromLatin1(t));
      ADD_FAILURE() << t << " did not raise";
    } catch (const vb::VbError& e) {
      EXPECT_EQ(e.Number, vb::errOverflow) << t;
    }
  }
}

TEST(ValorMonedaVariant, TakesNumbersAsTheyAreAndNullAsZero) {
  EXPECT_EQ(u().ValorMoneda(vb::Variant::Null()).raw(), 0);
  EXPECT_EQ(u().ValorMoneda(vb::Variant(2.5)).raw(), 25000);
  EXPECT_EQ(u().ValorMoneda(vb::Variant(QStringLiteral("1,000.25"))).raw(), 10002500);
  EXPECT_EQ(u().ValorMoneda("3.5").raw(), 35000);
}

// Taking a whole number or a Currency as it is gives what its text read back
// gives, under every choice of separators.
TEST(ValorMonedaVariant, OfTheTextIsTheReadingOfTheWrittenValue) {
  using vb::Variant;
  const Variant valores[] = {Variant(std::int16_t(-7)),
                             Variant(std::int32_t(0)),
                             Variant(std::int32_t(1500)),
                             Variant(std::int32_t(-2147483647 - 1)),
                             Variant(std::int32_t(2147483647)),
                             Variant(*vb::Currency::parse(u"1234.5")),
                             Variant(*vb::Currency::parse(u"-0.0001")),
                             Variant(*vb::Currency::parse(u"1000")),
                             Variant(*vb::Currency::parse(u"922337203685477.5807")),
                             Variant(*vb::Currency::parse(u"-922337203685477.5808")),
                             Variant(2.5),
                             Variant(0.1 + 0.2),
                             Variant(1e-7),
                             Variant(QStringLiteral("1,5")),
                             Variant(QStringLiteral("1.234,5")),
                             Variant(QStringLiteral("abc")),
                             Variant(true),
                             Variant(vb::Date{45000.5}),
                             Variant::Null(),
                             Variant()};
  for (const vb::NumberSeparators s : {vb::NumberSeparators{}, vb::NumberSeparators{u',', u'.'},
                                       vb::NumberSeparators{u'.', u'\''}, vb::NumberSeparators{u',', u' '}}) {
    vb::setNumberSeparators(s);
    for (const Variant& v : valores) {
      const QString texto = v.isNull() || v.isEmpty() ? QString() : v.toString();
      EXPECT_EQ(u().ValorMonedaDeTexto(v).raw(), u().ValorMoneda(texto).raw())
          << texto.toStdString() << " con decimal " << QString(s.decimal).toStdString();
    }
  }
  vb::setNumberSeparators({});
}

TEST(OtrosValores, DoubleSingleAndWholeNumbersFollowTheSameReading) {
  EXPECT_DOUBLE_EQ(u().ValorDoble("1,234.5"), 1234.5);
  EXPECT_DOUBLE_EQ(u().ValorDoble(" "), 0.0);
  EXPECT_DOUBLE_EQ(u().ValorDoble("12/05/2024"), 0.0);
  EXPECT_FLOAT_EQ(u().ValorSimple("0.1"), 0.1f);
  EXPECT_EQ(u().ValorEntero("0012"), 12);
  EXPECT_EQ(u().ValorEntero("2.5"), 2);  // half to even
  EXPECT_EQ(u().ValorEntero("3.5"), 4);
  EXPECT_EQ(u().ValorEntero(" "), 0);
  EXPECT_THROW(u().ValorEntero("3000000000"), vb::VbError);
}

TEST(EsNumero, AgreesWithTheReadingOfAmounts) {
  EXPECT_TRUE(u().EsNumero(QStringLiteral("1,234.5")));
  EXPECT_TRUE(u().EsNumero(QStringLiteral(" -3 ")));
  EXPECT_TRUE(u().EsNumero(vb::Variant(3.0)));
  EXPECT_FALSE(u().EsNumero(QStringLiteral("")));
  EXPECT_FALSE(u().EsNumero(QStringLiteral("12/05/2024")));
  EXPECT_FALSE(u().EsNumero(vb::Variant::Null()));
  bool r = true;
  EXPECT_TRUE(u().TextoEsNumerico(" 0123 "));
  EXPECT_FALSE(u().TextoEsNumerico("12.5", &r));
  EXPECT_FALSE(r);
  EXPECT_FALSE(u().TextoEsNumerico(""));
}

// ---------------------------------------------------------------- texts

TEST(Textos, FixedWidthsCutOrFillToExactlyTheWidth) {
  EXPECT_EQ(u().AlinearIzquierda("abc", 5), "abc  ");
  EXPECT_EQ(u().AlinearIzquierda("abcdef", 4), "abcd");
  EXPECT_EQ(u().AlinearIzquierda("abc", 0), "");
  EXPECT_EQ(u().AlinearDerecha("12.50", 8), "   12.50");
  EXPECT_EQ(u().AlinearDerecha("abcdef", 4), "abcd");
  EXPECT_EQ(u().TextoFijo(QStringLiteral("ab c   ") + QChar(0) + QChar(0)), "ab c");
  EXPECT_EQ(u().TextoFijo("  x"), "  x");
}

TEST(Textos, RemovingAndReplacing) {
  EXPECT_EQ(u().QuitarCaracteres("O'Brien, \"J\"", "'", ",", "\""), "OBrien J");
  EXPECT_EQ(u().QuitarCaracteres(QStringLiteral("a") + QChar(0) + "b" + QChar(255), QString(QChar(0)),
                                 QString(QChar(255))),
            "ab");
  EXPECT_EQ(u().Reemplazar("a|b|c|", "|", ",X."), "a,X.b,X.c,X.");
  EXPECT_EQ(u().Reemplazar("abc", "", "x"), "abc");
  QString r;
  EXPECT_EQ(u().ReemplazarTexto("1 0 0", " ", "", &r), "100");
  EXPECT_EQ(r, "100");
}

TEST(Textos, WordsAreSeparatedByAnyBlank) {
  EXPECT_EQ(u().CantidadPalabras(""), 0);
  EXPECT_EQ(u().CantidadPalabras("   "), 0);
  EXPECT_EQ(u().CantidadPalabras("LEN"), 1);
  EXPECT_EQ(u().CantidadPalabras("  SELECT  a\r\nFROM\tt "), 4);
}

TEST(Textos, NormalFormRemovesControlsQuotesAndExtraBlanks) {
  EXPECT_EQ(u().NormalizarTexto("OC"), "OC");
  EXPECT_EQ(u().NormalizarTexto("  L1 'a'\r\n\"b\"\t c  "), "L1 a b c");
  EXPECT_EQ(u().NormalizarTexto("\r\n \t "), "");
  // A quote between blanks leaves one blank; a lone CR or LF is a blank, controls go.
  EXPECT_EQ(u().NormalizarTexto("a ' b\rc\nd\x01\x7f e\r\r\n"), "a b c d e");
  EXPECT_EQ(u().NormalizarTexto("\"'x'\"  \t"), "x");
  EXPECT_EQ(u().TextoParaImprimir("a\r\nb\x01" "c"), "a bc");
}

TEST(Listas, ValueInListComparesTextsWithoutCaseAndNumbersByValue) {
  EXPECT_TRUE(u().EstaEnLista(QStringLiteral("fc"), {"FC", "NC", "ND"}));
  EXPECT_FALSE(u().EstaEnLista(QStringLiteral("FCE"), {"FC", "NC", "ND"}));
  bool r = false;
  EXPECT_TRUE(u().EstaEnLista(vb::Variant(std::int32_t(5)), {"4", vb::Variant(5.0)}, &r));
  EXPECT_TRUE(r);
  EXPECT_FALSE(u().EstaEnLista(vb::Variant::Null(), {"", vb::Variant()}));
}

TEST(Controles, ArrayMembersCarryAnIndex) {
  QWidget suelto, miembro;
  miembro.setProperty("Index", 3);
  EXPECT_FALSE(u().EsElementoDeArreglo(&suelto));
  EXPECT_TRUE(u().EsElementoDeArreglo(&miembro));
  EXPECT_FALSE(u().EsElementoDeArreglo(nullptr));
}

// ---------------------------------------------------------------- paths

struct BarraCase {
  const char* carpeta;
  const char* esperado;
};

class ConBarra : public ::testing::TestWithParam<BarraCase> {};

TEST_P(ConBarra, EndsInExactlyOneSeparatorOfThePathsKind) {
  EXPECT_EQ(u().ConBarra(QString::fromLatin1(GetParam().carpeta)), QString::fromLatin1(GetParam().esperado));
}

INSTANTIATE_TEST_SUITE_P(Carpetas, ConBarra,
                         ::testing::Values(BarraCase{"C:\\Kt", "C:\\Kt\\"}, BarraCase{"C:\\Kt\\", "C:\\Kt\\"},
                                           BarraCase{"C:\\Kt\\\\", "C:\\Kt\\"}, BarraCase{"/var/kt", "/var/kt/"},
                                           BarraCase{"/var/kt//", "/var/kt/"}, BarraCase{"/", "/"},
                                           BarraCase{"imagenes", "imagenes/"}, BarraCase{"", ""}));

TEST(Rutas, SplitsFolderNameAndExtension) {
  QString carpeta, nombre, extension, archivo;
  u().SepararRuta("C:\\fotos\\art.1.JPG", &carpeta, &nombre, &extension, &archivo);
  EXPECT_EQ(carpeta, "C:\\fotos\\");
  EXPECT_EQ(nombre, "art.1");
  EXPECT_EQ(extension, "JPG");
  EXPECT_EQ(archivo, "art.1.JPG");
  u().SepararRuta("/srv/fotos/sinext", &carpeta, &nombre, &extension);
  EXPECT_EQ(carpeta, "/srv/fotos/");
  EXPECT_EQ(nombre, "sinext");
  EXPECT_EQ(extension, "");
}

// ---------------------------------------------------------------- encoding

TEST(Codificar, IsAnExactInverseWithoutCommasOrLineEnds) {
  const QStringList textos = {"",
                              "a",
                              "admin",
                              "clave con blancos  ",
                              "a,b;c\r\nd\re\nf",
                              QStringLiteral("ñandú ÁÉÍÓÚ €™ ©"),
                              QStringLiteral("日本語 😀"),
                              QString(QChar(0)) + "x" + QChar(0x7F),
                              "=+/-_?&%",
                              QString(500, QChar(u'z'))};
  for (const QString& t : textos) {
    const QString c = u().Codificar(t);
    EXPECT_FALSE(c.contains(u',') || c.contains(u'\r') || c.contains(u'\n')) << c.toStdString();
    for (QChar ch : c) EXPECT_LT(ch.unicode(), 128) << c.toStdString();
    EXPECT_EQ(u().Decodificar(c), t) << t.toStdString();
  }
  EXPECT_NE(u().Codificar("admin"), "admin");
}

TEST(Codificar, ATextThatIsNoEncodingComesBackUnchanged) {
  for (const QString& t : {QStringLiteral("abc,def"), QStringLiteral("no es$"), QStringLiteral("ab")})
    EXPECT_EQ(u().Decodificar(t), t);
}

// ---------------------------------------------------------------- dialogs

using ConGuion = ::testing::Test;

TEST_F(ConGuion, TratarErrorShowsTheErrorAndReturnsTheAnswer) {
  ui::Script::answer(ui::vbRetry);
  const int r = u().TratarError(vb::VbError(13, "No coinciden los tipos"), 18, "AbrirRecordset");
  EXPECT_EQ(r, ui::vbRetry);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  const ui::Asked& a = ui::Script::asked().front();
  EXPECT_EQ(a.prompt, "Ha ocurrido el Siguiente Error (13) No coinciden los tipos");
  EXPECT_EQ(a.buttons, 18);
  EXPECT_TRUE(a.title.contains("AbrirRecordset"));

  ui::Script::answer(ui::vbIgnore);
  EXPECT_EQ(u().TratarError(vb::VbError(3021, "x")), ui::vbIgnore);
  EXPECT_EQ(ui::Script::asked().back().buttons, ui::vbAbortRetryIgnore + ui::vbCritical);
}

TEST_F(ConGuion, TratarErrorWithErrorZeroShowsNothing) {
  EXPECT_EQ(u().TratarError(vb::VbError(0, "")), 0);
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_F(ConGuion, ElegirFechaWritesTheChosenDate) {
  ui::Script::onModal([](QWidget* w) {
    w->findChild<QCalendarWidget*>("calFecha")->setSelectedDate(QDate(2024, 3, 5));
    static_cast<QDialog*>(w)->accept();
  });
  QString fecha = "01/01/2020";
  EXPECT_TRUE(corwprint::ElegirFecha(fecha));
  EXPECT_EQ(fecha, "05/03/2024");

  ui::Script::onModal([](QWidget* w) {  // starts on the text's date; closing keeps the text
    EXPECT_EQ(w->findChild<QCalendarWidget*>("calFecha")->selectedDate(), QDate(2024, 3, 5));
  });
  EXPECT_FALSE(corwprint::ElegirFecha(fecha));
  EXPECT_EQ(fecha, "05/03/2024");
}

TEST(Ventanas, UbicarFormularioCentresOnTheScreen) {
  QWidget w;
  w.resize(200, 100);
  corwprint::UbicarFormulario(&w);
  const QRect area = w.screen()->availableGeometry();
  EXPECT_LE((w.frameGeometry().center() - area.center()).manhattanLength(), 2);
}

TEST(Ventanas, EstadoEsperaDoesNotStack) {
  Utilidades propia;  // a data-access object's own instance
  propia.EstadoEspera(true);
  propia.EstadoEspera(true);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  propia.EstadoEspera(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
