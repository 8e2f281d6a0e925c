// The six barcode boxes of the article window: the check digit under both
// settings, the same code twice in one article, the codes of other articles
// while saving, articles sold by weight.
#include "BaseArticulos.h"
#include "TecleoArticulo.h"

#include "articles/widgets/frmMA_Articulos.h"
#include "articles/validation/CodigoBarra.h"
#include "config/EstadoConfig.h"

#include "platform/interaction/MsgBox.h"

#include <QCheckBox>
#include <QLineEdit>

namespace articulosprueba {
namespace {

TEST(DigitoVerificadorArticulo, OnlyEanAndDunLengthsCanBeValid) {
  struct Caso {
    const char* codigo;
    bool valido;
  };
  const Caso casos[] = {
      {"7790001001023", true},   {"7790001001024", false}, {"40170725", true},        {"40170726", false},
      {"17791234567895", true},  {"17791234567894", false},
      {"036000291452", false},   // a valid UPC-A, but twelve digits
      {"779000100102", false},   {"123456789012345", false}, {"", false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(articulos::DigitoVerificadorValido(QString::fromLatin1(c.codigo)), c.valido) << c.codigo;
}

class CodigoBarraArticulo : public PruebaArticulos {
 protected:
  QLineEdit* barra(const char* dato) { return ventana_->txtFields.ByDataField(QLatin1String(dato)); }
  frmMA_Articulos& articulo393() {
    frmMA_Articulos& v = ventana();
    EXPECT_TRUE(v.CargarCodigo(QStringLiteral("393")));
    v.ChkFields.ByDataField(QStringLiteral("Pesable"))->setChecked(false);
    for (const char* d : {"CodigoBarra", "CodigoBarraDun", "CodigoBarra1", "CodigoBarra2", "CodigoBarra3", "CodigoBarra4"})
      barra(d)->clear();
    ui::Script::clear();
    return v;
  }
  const QString noValido = QStringLiteral("El Código de barra ingresado no es válido.");
};

// A wrong check digit is refused at once with the setting on; without it the
// user is asked, and only a Yes keeps the code.
TEST_P(CodigoBarraArticulo, AWrongCheckDigitIsRefusedOrAskedAsTheSettingSays) {
  frmMA_Articulos& v = articulo393();
  QLineEdit* b = barra("CodigoBarra1");

  estadoConfig().gValidaCodigoBarra = true;
  teclear(b, QStringLiteral("7790001001024"));
  EXPECT_TRUE(v.Edicion.campoInvalido);
  EXPECT_EQ(avisos(), QStringList{noValido});
  EXPECT_EQ(ui::Script::asked().size(), 1u) << "no question with the setting on";
  EXPECT_EQ(b->text(), QStringLiteral("7790001001024"));

  estadoConfig().gValidaCodigoBarra = false;
  ui::Script::clear();
  ui::Script::answer(ui::vbNo);
  teclear(b, QStringLiteral("779000100102"));  // twelve digits are never valid
  EXPECT_TRUE(v.Edicion.campoInvalido);
  ASSERT_EQ(ui::Script::asked().size(), 2u);
  const ui::Asked pregunta = ui::Script::asked().front();
  EXPECT_EQ(pregunta.prompt, noValido + QStringLiteral("\r\n¿Desea continuar igualmente?"));
  EXPECT_EQ(pregunta.title, QStringLiteral("ATENCIÓN"));
  EXPECT_EQ(pregunta.buttons, ui::vbYesNo | ui::vbQuestion);
  EXPECT_EQ(avisos(), QStringList{QStringLiteral("Modifique el código de barra y vuelva a intentarlo.")});

  ui::Script::clear();
  ui::Script::answer(ui::vbYes);
  teclear(b, QStringLiteral("7790001001024"));
  EXPECT_FALSE(v.Edicion.campoInvalido);
  EXPECT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(b->text(), QStringLiteral("7790001001024"));

  ui::Script::clear();
  for (const char* bueno : {"7790001001023", "40170725", "17791234567895"}) {
    teclear(b, QString::fromLatin1(bueno));
    EXPECT_FALSE(v.Edicion.campoInvalido) << bueno;
  }
  EXPECT_TRUE(ui::Script::asked().empty());
}

// One article may not carry a code twice; the check needs no save.
TEST_P(CodigoBarraArticulo, TheSameCodeTwiceInOneArticleIsRefused) {
  frmMA_Articulos& v = articulo393();
  estadoConfig().gValidaCodigoBarra = true;
  const QString repetido = QStringLiteral("No puede haber dos código de barra iguales.");
  teclear(barra("CodigoBarra1"), QStringLiteral("7790001001023"));
  EXPECT_FALSE(v.Edicion.campoInvalido);
  for (const char* otra : {"CodigoBarra3", "CodigoBarra", "CodigoBarraDun"}) {
    ui::Script::clear();
    teclear(barra(otra), QStringLiteral("7790001001023"));
    EXPECT_TRUE(v.Edicion.campoInvalido) << otra;
    EXPECT_EQ(avisos(), QStringList{repetido}) << otra;
  }
  // A stored code shows right-aligned in its box and is still the same code.
  barra("CodigoBarra")->setText(QStringLiteral("7790001001030").rightJustified(25, u' '));
  ui::Script::clear();
  teclear(barra("CodigoBarra2"), QStringLiteral("7790001001030"));
  EXPECT_TRUE(v.Edicion.campoInvalido);
  EXPECT_EQ(avisos(), QStringList{repetido});
  // Letters compare without regard to case.
  estadoConfig().gValidaCodigoBarra = false;
  barra("CodigoBarra4")->setText(QStringLiteral("abc-1"));
  ui::Script::clear();
  ui::Script::answer(ui::vbYes);
  teclear(barra("CodigoBarra2"), QStringLiteral("ABC-1"));
  EXPECT_TRUE(v.Edicion.campoInvalido);
  EXPECT_EQ(avisos(), QStringList{repetido});
}

// Labels of articles sold by weight are not checked at all.
TEST_P(CodigoBarraArticulo, AnArticleSoldByWeightTakesAnyCode) {
  frmMA_Articulos& v = articulo393();
  estadoConfig().gValidaCodigoBarra = true;
  v.ChkFields.ByDataField(QStringLiteral("Pesable"))->setChecked(true);
  barra("CodigoBarra1")->setText(QStringLiteral("20123"));
  teclear(barra("CodigoBarra3"), QStringLiteral("20123"));
  EXPECT_FALSE(v.Edicion.campoInvalido);
  teclear(barra("CodigoBarra"), QStringLiteral("2012345"));
  EXPECT_FALSE(v.Edicion.campoInvalido);
  EXPECT_TRUE(ui::Script::asked().empty());
  EXPECT_EQ(v.txtCodigoBarra->text(), QStringLiteral("2012345")) << "the picture panel follows the main barcode";
}

// While saving, a code another article holds in any barcode column is
// refused naming that article, with one statement; the article's own row never counts.
TEST_P(CodigoBarraArticulo, WhileSavingACodeOfAnotherArticleIsRefused) {
  const QString desc10 =
      valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(10)));
  const QString propia =
      valor(QStringLiteral("SELECT CODIGOBARRA FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(393)))
          .trimmed();
  ASSERT_FALSE(propia.isEmpty());
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRA2 = '%1' WHERE IDARTICULO = '%2'")
               .arg(QStringLiteral("7790001001023").rightJustified(25, u' '), codigoDemo(10)));
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRA2 = NULL WHERE IDARTICULO = '%1'").arg(codigoDemo(10)));

  frmMA_Articulos& v = articulo393();
  estadoConfig().gValidaCodigoBarra = false;
  QLineEdit* b = barra("CodigoBarra4");
  teclear(b, QStringLiteral("7790001001023"));
  EXPECT_FALSE(v.Edicion.campoInvalido) << "other articles are looked at only while saving";

  v.Edicion.grabando = true;
  sentencias();
  EXPECT_FALSE(v.CampoValida(b));
  EXPECT_EQ(sentencias().size(), 1);
  EXPECT_EQ(avisos(), QStringList{QStringLiteral("El código de barras se repite en el artículo 10 - ") + desc10});

  // Its own stored barcode, and a code with an apostrophe, pass.
  ui::Script::clear();
  for (const QString& libre : {propia, QStringLiteral("77'90")}) {
    b->setText(libre);
    ui::Script::answer(ui::vbYes);
    EXPECT_TRUE(v.CampoValida(b)) << libre.toStdString();
  }
  EXPECT_TRUE(avisos().isEmpty());
  v.Edicion.grabando = false;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, CodigoBarraArticulo, KT_MOTORES);

}  // namespace articulosprueba
