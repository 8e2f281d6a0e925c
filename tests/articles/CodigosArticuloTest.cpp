// Numbering of articles, the in-store barcode button, the launchers and the
// size, colour and sex lists, on the demo business (articles 1 to 400).
#include "BaseArticulos.h"

#include "articles/NumeracionArticulos.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "common/Lanzador.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "platform/interaction/MsgBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <vector>

namespace {

using articulosprueba::codigoDemo;

class CodigoArticulo : public articulosprueba::PruebaArticulos {
 protected:
  void TearDown() override {
    common::setIniciador({});
    PruebaArticulos::TearDown();
  }
  // A demo article renamed for this test (a code with letters is no number).
  void renombrar(int numero, const QString& nuevo) {
    alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET IDARTICULO = '%1' WHERE IDARTICULO = '%2'")
                   .arg(codigoDemo(numero), nuevo));
    ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET IDARTICULO = '%1' WHERE IDARTICULO = '%2'")
                 .arg(nuevo, codigoDemo(numero)));
  }
  QLineEdit* codigo(frmMA_Articulos& v) { return v.txtFields[0]; }
};

TEST_P(CodigoArticulo, NumberingReadsHolesAndTheNumericHighest) {
  auto renombre = [](int n, const char* nuevo) {
    return QStringLiteral("UPDATE V_MA_ARTICULOS SET IDARTICULO = '%1' WHERE IDARTICULO = '%2'")
        .arg(QString::fromLatin1(nuevo), codigoDemo(n));
  };
  auto deshacerRenombre = [](int n, const char* nuevo) {
    return QStringLiteral("UPDATE V_MA_ARTICULOS SET IDARTICULO = '%1' WHERE IDARTICULO = '%2'")
        .arg(codigoDemo(n), QString::fromLatin1(nuevo));
  };
  auto alta = [](const QString& c) {
    return QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('%1', 'PRUEBA')").arg(c);
  };
  auto baja = [](const QString& c) { return QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(c); };
  struct Caso {
    const char* nombre;
    QStringList hacer, deshacer;
    const char* hueco;  // "" none
    long mayor;
    const char* libre;
  };
  const Caso casos[] = {
      {"1 to 400 without holes", {}, {}, "", 400, "401"},
      {"a hole at 5", {renombre(5, "X5")}, {deshacerRenombre(5, "X5")}, "5", 400, "5"},
      {"no 1", {renombre(1, "X1")}, {deshacerRenombre(1, "X1")}, "1", 400, "1"},
      {"holes after 400",
       {alta(codigoDemo(402)), alta(codigoDemo(1000))},
       {baja(codigoDemo(402)), baja(codigoDemo(1000))},
       "401",
       1000,
       "401"},
      // Codes with letters sort after the numbers as text, but are no number.
      {"letters", {alta(QStringLiteral("ZZZ-9"))}, {baja(QStringLiteral("ZZZ-9"))}, "", 400, "401"},
      // Blank-led codes that are no number, or no 64-bit one, are passed over.
      {"blank-led, not digits",
       {alta(QStringLiteral("9e99").rightJustified(25, u' ')), alta(QStringLiteral("1-5").rightJustified(25, u' ')),
        alta(QStringLiteral("12345678901234567890").rightJustified(25, u' '))},
       {baja(QStringLiteral("9e99").rightJustified(25, u' ')), baja(QStringLiteral("1-5").rightJustified(25, u' ')),
        baja(QStringLiteral("12345678901234567890").rightJustified(25, u' '))},
       "",
       400,
       "401"},
  };
  for (const Caso& c : casos) {
    for (const QString& sql : c.deshacer) alTerminar(sql);
    for (const QString& sql : c.hacer) ejecutar(sql);
    const articulos::Numeracion n = articulos::LeerNumeracion(db());
    EXPECT_TRUE(n.leida) << c.nombre;
    EXPECT_EQ(n.hueco ? QString::number(*n.hueco) : QString(), QString::fromLatin1(c.hueco)) << c.nombre;
    EXPECT_EQ(n.mayor, c.mayor) << c.nombre;
    EXPECT_EQ(articulos::PrimerNumeroLibre(n), QString::fromLatin1(c.libre)) << c.nombre;
    for (const QString& sql : c.deshacer) ejecutar(sql);
  }
}

TEST_P(CodigoArticulo, TheNextNumberKeepsTheWidthOfTheHighestCode) {
  const auto a25 = [](const char* c) { return QString::fromLatin1(c).rightJustified(25, u' '); };
  const struct {
    std::vector<const char*> altas;
    const char* siguiente;
  } casos[] = {
      {{}, "401"},
      {{"0000999"}, "0001000"},
      {{"999", "0000999"}, "0001000"},  // the same number twice: the wider text
      {{"0999", "1000"}, "1001"},      // only the highest code's zeros count
  };
  for (const auto& c : casos) {
    for (const char* a : c.altas)
      ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('%1', 'PRUEBA')").arg(a25(a)));
    const articulos::Numeracion n = articulos::LeerNumeracion(db());
    EXPECT_EQ(articulos::SiguienteNumero(n), QLatin1String(c.siguiente)) << c.siguiente;
    for (const char* a : c.altas)
      ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(a25(a)));
  }
}

TEST_P(CodigoArticulo, TheHoleButtonAsksProposesAndPads) {
  renombrar(5, QStringLiteral("X5"));
  frmMA_Articulos& v = ventana();
  codigo(v)->setText(QStringLiteral("77"));
  ui::Script::answer(ui::vbNo);
  v.cmdBuscaHuecos();
  EXPECT_EQ(codigo(v)->text(), QStringLiteral("77"));
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts().first().startsWith(QStringLiteral("Esta opcion busca el primer numero")));

  ui::Script::answer(ui::vbYes);
  v.cmdBuscaHuecos();
  EXPECT_EQ(codigo(v)->text(), QStringLiteral("5"));
  v.Edicion.ajustes.rellenarCodigo = true;
  v.Edicion.ajustes.anchoCodigo = 6;
  ui::Script::answer(ui::vbYes);
  v.cmdBuscaHuecos();
  EXPECT_EQ(codigo(v)->text(), QStringLiteral("000005"));
}

TEST_P(CodigoArticulo, AFreeNumberThatIsABarcodeGivesWayToTheHighestPlusOne) {
  renombrar(1, QStringLiteral("X1"));
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRA = NULL WHERE IDARTICULO = '%1'").arg(codigoDemo(7)));
  // Barcodes made of digits are stored right-aligned like codes.
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRA = '%1' WHERE IDARTICULO = '%2'")
               .arg(codigoDemo(1), codigoDemo(7)));
  frmMA_Articulos& v = ventana();
  ui::Script::answer(ui::vbYes);
  v.cmdBuscaHuecos();
  EXPECT_EQ(codigo(v)->text(), QStringLiteral("401"));
}

TEST_P(CodigoArticulo, TheSearchOfNewProposesAHoleOrKeepsTheCode) {
  frmMA_Articulos& v = ventana();
  codigo(v)->setText(QStringLiteral("401"));
  v.BuscaNumeroDisponible();
  EXPECT_EQ(codigo(v)->text(), QStringLiteral("401"));
  renombrar(5, QStringLiteral("X5"));
  v.BuscaNumeroDisponible();
  EXPECT_EQ(codigo(v)->text(), QStringLiteral("5"));
}

TEST_P(CodigoArticulo, CheckDigitButtonCompletesTheBarcodeBox) {
  frmMA_Articulos& v = ventana();
  QLineEdit* barra = v.txtFields.ByDataField(QStringLiteral("CodigoBarra"));
  barra->setText(QStringLiteral("123"));
  v.cmdDV_Click();
  EXPECT_EQ(barra->text(), QStringLiteral("7000000001239"));
}

TEST_P(CodigoArticulo, LaunchersPassTheCodeWholeAndNoPassword) {
  struct Lanzado {
    QString programa;
    QStringList argumentos;
  };
  QList<Lanzado> lanzados;
  common::setIniciador([&](const QString& p, const QStringList& a, const QString&, qint64* tarea) {
    lanzados.append({p, a});
    *tarea = 4321;
    return true;
  });
  sesion().gDB().gUserPassWord = QStringLiteral("clave-secreta");
  frmMA_Articulos& v = ventana();
  codigo(v)->setText(QStringLiteral(" AB 12 "));
  v.ConsultaFichaStock();
  v.CmdUnidadesDeMedida_Click();
  ASSERT_EQ(lanzados.size(), 2);
  EXPECT_TRUE(lanzados[0].programa.endsWith(QStringLiteral("fichastock")));
  ASSERT_EQ(lanzados[0].argumentos.size(), 1);
  EXPECT_TRUE(lanzados[0].argumentos[0].contains(QStringLiteral("@ParametroAdicional=@IDARTICULO=AB 12;")))
      << lanzados[0].argumentos[0].toStdString();
  EXPECT_TRUE(lanzados[1].programa.endsWith(QStringLiteral("equivalencias")));
  EXPECT_TRUE(lanzados[1].argumentos[0].contains(QStringLiteral("@ParametroAdicional= AB 12 ;")));
  for (const Lanzado& l : lanzados) EXPECT_FALSE(l.argumentos.join(u' ').contains(QStringLiteral("clave-secreta")));
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
}

TEST_P(CodigoArticulo, TheVariantsWindowOnlyForAStoredArticle) {
  frmMA_Articulos& v = ventana();
  codigo(v)->setText(QStringLiteral("NO-EXISTE"));
  v.cmdTalles_Click();
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_EQ(ui::Script::prompts().first(), QStringLiteral("Debe grabar el articulo para poder ingresar al detalle."));
  QString padre;
  const auto abrir = frmMA_Articulos::AbrirVariantes;
  frmMA_Articulos::AbrirVariantes = [&](const QString& codigoPadre, const QString&, bool) { padre = codigoPadre; };
  codigo(v)->setText(QStringLiteral("393"));
  v.cmdTalles_Click();
  frmMA_Articulos::AbrirVariantes = abrir;
  EXPECT_EQ(padre, QStringLiteral("393"));
}

TEST_P(CodigoArticulo, SizeColourAndSideListsFromTheSettings) {
  configurar(QStringLiteral("TALLESHABILITADOS"), QStringLiteral("S,,L"));
  configurar(QStringLiteral("COLORESHABILITADOS"), QStringLiteral("ROJO,AZUL,"));
  configurar(QStringLiteral("SINCRONIZAPRECIOS"), QStringLiteral("si"));
  frmMA_Articulos& v = ventana();
  QStringList talles;
  for (int i = 0; i < v.dpdTalle->count(); ++i) talles << v.dpdTalle->itemText(i);
  EXPECT_EQ(talles, (QStringList{QStringLiteral("S"), QString(), QStringLiteral("L")}));
  EXPECT_EQ(v.dpdColor->count(), 2);
  ASSERT_EQ(v.dpdSexo->count(), 3);
  QString letras;
  for (int i = 0; i < 3; ++i) letras += v.dpdSexo->itemText(i).right(1);
  EXPECT_EQ(letras, QStringLiteral("DIU"));
  EXPECT_TRUE(v.dpdSexo->itemText(0).startsWith(QStringLiteral("D - DERECHA")));
}

INSTANTIATE_TEST_SUITE_P(Motores, CodigoArticulo, KT_MOTORES);

}  // namespace
