// The supermarket's own demo, as its program opens it: a new article typed
// with the keys gets its cost built up from the supplier's list price, and
// the save stores it with its list price and its row in the supplier's list.
#include "VentanaSuperPrueba.h"

#include "config/Cfg.h"
#include "pricelists/MargenTarifario.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

class DemoSuper : public superprueba::VentanaSuperPrueba {
 protected:
  DemoSuper()
      : VentanaSuperPrueba(QStringLiteral("kt_super_demo"), QStringLiteral("super_demo"),
                           ktprueba::OpcionesBase::Contenido::DemoSuper) {}

  QLineEdit* caja(const char* dato) { return ventana_->txtFields.ByDataField(QLatin1String(dato)); }
};

// NUEVO, Enter on the code proposed, the boxes a clerk fills typed with the
// keys, then on the prices tab the supplier's list price and a discount: the
// cost shown is the list price less the supplier's discount and the one
// typed, without a warning; F2 stores the article with its list price and
// discounts, and puts it in its supplier's list at that cost.
TEST_P(DemoSuper, NuevoConTeclasGrabaElCostoDeLaLista) {
  FrmMA_ArticulosSuper& v = abrirVentana(true);
  EXPECT_EQ(v.lblClase[0]->text(), QStringLiteral("P.L. Proveed."));
  EXPECT_EQ(v.lblClase[1]->text(), QStringLiteral("Flete"));
  v.UtilCor1_click(QStringLiteral("NUEVO"));
  const QString codigo = v.txtFields[0]->text().trimmed().rightJustified(25, u' ');
  ASSERT_FALSE(codigo.trimmed().isEmpty());
  for (const char* t : {"V_MA_ARTICULOS", "V_TARIFARIO", "V_MA_ARTCATREL", "S_TA_EQUIV", "V_MV_PRECIOSHIS"})
    alTerminar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), codigo));
  QTest::keyClick(v.txtFields[0], Qt::Key_Return);
  ASSERT_TRUE(v.Edicion.EsAlta());
  ui::Script::clear();
  const auto escribir = [&](const char* dato, const QString& texto) {
    QLineEdit* c = caja(dato);
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), c) << dato;
    QTest::keyClick(c, Qt::Key_End);
    QTest::keyClick(c, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(c, texto);
    QTest::keyClick(c, Qt::Key_Return);
  };
  escribir("descripcion", QStringLiteral("YERBA MATE CON PALO 500 G"));
  escribir("CuentaProveedor", QStringLiteral("2.1.1.0001"));
  escribir("IdUnidad", QStringLiteral("1"));
  escribir("IdRubro", QStringLiteral("1"));
  escribir("IdFamilia", QStringLiteral("0103"));
  v.SSTab2->setCurrentIndex(1);
  escribir("precio1", QStringLiteral("1000"));
  escribir("Dto7", QStringLiteral("10"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  // The supplier's 5 % stands in its box; 1000 less 5 % less 10 %.
  EXPECT_EQ(caja("Dto1")->text(), QStringLiteral("5"));
  EXPECT_EQ(caja("Costo")->text(), QStringLiteral("855.00"));

  ui::Script::clear();
  QTest::keyClick(caja("Dto7"), Qt::Key_F2);
  ASSERT_TRUE(v.pAceptar) << ui::Script::prompts().join(u'|').toStdString();
  const QString donde = QStringLiteral(" WHERE IDARTICULO = '%1'").arg(codigo);
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS") + donde),
            QStringLiteral("YERBA MATE CON PALO 500 G"));
  const auto numero = [&](const QString& sql) { return vb::Val(valor(sql)); };
  EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS") + donde), 855);
  EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT PRECIO1 FROM V_MA_ARTICULOS") + donde), 1000);
  EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT DTO1 FROM V_MA_ARTICULOS") + donde), 5);
  EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT DTO7 FROM V_MA_ARTICULOS") + donde), 10);
  // Its supplier's list has it at that cost; no sales list had it before.
  EXPECT_EQ(columna(QStringLiteral("SELECT TIPOLISTA || IDLISTA FROM V_TARIFARIO") + donde),
            QStringList{QStringLiteral("C0001")});
  EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT COSTO FROM V_TARIFARIO") + donde), 855);
}

// The wholesale list (2, without VAT) stores with each row the margin of
// its sales class (4) over the cost, as the list's window works it out from
// them: on every engine, none left at 0 by a division of whole amounts.
TEST_P(DemoSuper, LosMargenesDeLaListaMayoristaSiguenASusPrecios) {
  corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  const AjustesMargen ajustes{util.ValorMoneda(Cfg(QStringLiteral("CantidadDecimalesArticulos"))), 21};
  const QStringList filas = columna(QStringLiteral(
      "SELECT IDARTICULO || '|' || COSTO || '|' || PRECIO4 || '|' || UTILIDAD FROM V_TARIFARIO "
      "WHERE IDLISTA = '   2' AND TIPOLISTA = 'V' AND COSTO > 0 ORDER BY IDARTICULO"));
  ASSERT_GT(filas.size(), 300);
  int distintas = 0;
  for (const QString& f : filas) {
    const QStringList v = f.split(u'|');
    const vb::Currency costo = util.ValorMoneda(v[1]), precio = util.ValorMoneda(v[2]);
    const vb::Currency margen = PorcentajeUtilidad(costo, {}, precio, true, false, false, 0, ajustes);
    if (margen != util.ValorMoneda(v[3]) && ++distintas <= 5)
      ADD_FAILURE() << v[0].trimmed().toStdString() << ": costo " << v[1].toStdString() << ", precio "
                    << v[2].toStdString() << ", margen guardado " << v[3].toStdString() << ", calculado "
                    << margen.toDouble();
  }
  EXPECT_EQ(distintas, 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, DemoSuper, KT_MOTORES);

}  // namespace
