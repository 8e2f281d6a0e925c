// Showing a stored article: the record's fields and the rows that hang off it,
// on the demo business (article 393 is an assembled mate with components,
// tasks, categories, equivalences and stock limits; 263 is bought by the box).
#include "BaseArticulos.h"

#include "articles/widgets/frmMA_Articulos.h"
#include "platform/ado/StatementLog.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Currency.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>

namespace {

using articulosprueba::codigoDemo;

class CargaArticulo : public articulosprueba::PruebaArticulos {
 protected:
  QString campo(frmMA_Articulos& v, const char* dato) { return v.txtFields.ByDataField(QString::fromLatin1(dato))->text(); }
  static vb::Currency importe(const QString& texto) { return corwprint::Utilidades::instancia().ValorMoneda(texto); }
  static QStringList filas(const ui::FlexGrid* g, int hastaCol) {
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r) {
      QStringList celdas;
      for (int c = 0; c <= hastaCol; ++c) celdas << g->TextMatrix(r, c);
      out << celdas.join(u'|');
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // A change to a demo article for this test, put back afterwards.
  void cambiarArticulo(int numero, const QString& asignacion, const QString& restauracion) {
    const QString donde = QStringLiteral(" WHERE IDARTICULO = '%1'").arg(codigoDemo(numero));
    alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET ") + restauracion + donde);
    ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET ") + asignacion + donde);
  }
};

TEST_P(CargaArticulo, ShowsComponentsTasksCategoriesEquivalencesAndStockLimits) {
  // Without a usual place of its own, the one kept for its rubro is proposed.
  cambiarArticulo(393, QStringLiteral("UBICACION_HABITUAL = NULL"), QStringLiteral("UBICACION_HABITUAL = 'A-01-01'"));
  frmMA_Articulos& v = ventana();
  v.CargarCodigo(QStringLiteral("393"));

  EXPECT_EQ(filas(v.MSFlexGrid2, 4),
            (QStringList{QStringLiteral("*|BOMBILLA DE ACERO|1|1|0"), QStringLiteral("*|CALABAZA CURADA|1|1|0"),
                         QStringLiteral("*|VIROLA DE ALPACA|1|1|0"),
                         QStringLiteral("60|YERBA MATE CON PALO DON ANSELMO 1 KG|1|0.05|0")}));
  // Each task priced at its hourly cost: 20 min (0.3333 h) at 1200 and
  // 5 min 30 s (0.0917 h) at 900; the product's cost adds the priced
  // component rows.
  ASSERT_EQ(v.MSFlexGrid4->Rows(), 3);
  vb::Currency tareas;
  for (int r = 1; r < 3; ++r) tareas += importe(v.MSFlexGrid4->TextMatrix(r, 4));
  EXPECT_EQ(tareas, *vb::Currency::parse(u"482.49"));
  vb::Currency insumos;
  for (int r = 1; r < v.MSFlexGrid2->Rows(); ++r) insumos += importe(v.MSFlexGrid2->TextMatrix(r, 5));
  EXPECT_GT(insumos, vb::Currency());
  EXPECT_EQ(importe(v.lblCosto->text()), tareas + insumos);
  EXPECT_EQ(importe(campo(v, "CostoInsumos")), tareas + insumos);
  EXPECT_TRUE(v.ReflejarTarea);

  const QString categorias = campo(v, "IdCategoria");
  EXPECT_TRUE(categorias.contains(QStringLiteral("REGALERÍA, ")) && categorias.contains(QStringLiteral("ARTESANAL, ")))
      << categorias.toStdString();
  ASSERT_EQ(v.Edicion.categorias.size(), 4);  // positions 0 and 3 empty
  EXPECT_TRUE(v.Edicion.categorias.first().isEmpty() && v.Edicion.categorias.last().isEmpty());
  QStringList codigos = v.Edicion.categorias.mid(1, 2);
  std::sort(codigos.begin(), codigos.end());
  EXPECT_EQ(codigos, (QStringList{QStringLiteral("   1"), QStringLiteral("   2")}));

  // Bought by the dozen (12), carried in boxes of 24; kept in the base unit (1).
  EXPECT_EQ(importe(v.TxtCoeficiente[0]->text()), vb::Currency::fromInt(12));
  EXPECT_EQ(importe(v.TxtCoeficiente[1]->text()), vb::Currency::fromInt(1));
  EXPECT_EQ(importe(v.TxtCoeficiente[2]->text()), vb::Currency::fromInt(24));
  // Two depots: minima 5 and 7, maxima 20 and 30.
  EXPECT_EQ(importe(campo(v, "PuntoPedido")), vb::Currency::fromInt(12));
  EXPECT_EQ(importe(campo(v, "PuntoMaximo")), vb::Currency::fromInt(50));
  // The position kept for its rubro (bazaar), not the free ones nor the title.
  EXPECT_EQ(campo(v, "Ubicacion_Habitual"), QStringLiteral("A-01-01"));
  EXPECT_TRUE(v.FrmPrecios->isEnabled());
}

TEST_P(CargaArticulo, NothingOfTheArticleBeforeStaysBehind) {
  QTemporaryDir fotos;
  ASSERT_TRUE(fotos.isValid());
  QImage(4, 4, QImage::Format_RGB32).save(fotos.filePath(QStringLiteral("393.jpg")));
  configurar(QStringLiteral("RUTAIMAGENES"), fotos.path());
  cambiarArticulo(393, QStringLiteral("PROCEDENCIA = 'Produccion', ANCHO = 6, ESPESOR = 2"),
                  QStringLiteral("PROCEDENCIA = '', ANCHO = 0, ESPESOR = 0"));
  cambiarArticulo(263, QStringLiteral("PROCEDENCIA = 'exento ley', UBICACION_HABITUAL = NULL, ANCHO = NULL, ESPESOR = NULL"),
                  QStringLiteral("PROCEDENCIA = '', UBICACION_HABITUAL = 'A-01-02', ANCHO = 0, ESPESOR = 0"));
  frmMA_Articulos& v = ventana();

  v.CargarCodigo(QStringLiteral("393"));
  ASSERT_TRUE(v.ChkProduccion->isChecked());
  QLineEdit* origen = v.txtFields.ByDataField(QStringLiteral("Procedencia"));
  EXPECT_EQ(origen->text(), QStringLiteral("PRODUCCION"));
  EXPECT_EQ(v.TxtCondicionMayor->text(), QStringLiteral("6"));
  EXPECT_FALSE(v.imglogo->pixmap().isNull());
  EXPECT_TRUE(campo(v, "RutaImagen").endsWith(QStringLiteral("393.jpg")));
  v.Edicion.codigoTomado = true;

  v.CargarCodigo(QStringLiteral("263"));
  EXPECT_FALSE(v.ChkProduccion->isChecked());
  EXPECT_TRUE(origen->isEnabled());
  EXPECT_EQ(origen->text(), QStringLiteral("exento ley"));
  EXPECT_TRUE(v.ChkIVA0->isChecked());
  EXPECT_EQ(v.TxtCondicionMayor->text(), QString());
  EXPECT_EQ(v.TxtCondicionClase->text(), QString());
  EXPECT_TRUE(v.imglogo->pixmap().isNull());
  EXPECT_FALSE(v.Edicion.codigoTomado);
  EXPECT_EQ(v.MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(v.MSFlexGrid2->TextMatrix(1, 0), QString());
  EXPECT_EQ(v.MSFlexGrid4->Rows(), 2);
  EXPECT_EQ(importe(v.lblCosto->text()), vb::Currency());
  const QString categorias = campo(v, "IdCategoria");
  EXPECT_TRUE(categorias.contains(QStringLiteral("FERRETERÍA PROFESIONAL, ")) &&
              categorias.contains(QStringLiteral("OFERTAS DEL MES, ")) && !categorias.contains(QStringLiteral("REGAL")))
      << categorias.toStdString();
  EXPECT_EQ(importe(v.TxtCoeficiente[0]->text()), vb::Currency::fromInt(10));
  EXPECT_EQ(v.TxtCoeficiente[2]->text(), QString());
  EXPECT_EQ(campo(v, "Ubicacion_Habitual"), QStringLiteral("A-01-02"));  // the first free position
}

TEST_P(CargaArticulo, AnArticleWithoutRowsEmptiesTheCategories) {
  frmMA_Articulos& v = ventana();
  v.CargarCodigo(QStringLiteral("393"));
  v.CargarCodigo(QStringLiteral("10"));
  EXPECT_EQ(campo(v, "IdCategoria"), QString());
  EXPECT_EQ(v.Edicion.categorias, QStringList{QString()});
}

TEST_P(CargaArticulo, StatementsDoNotGrowWithTheArticlesRows) {
  // Article 10 gets 40 components, 6 tasks and 4 categories for this test.
  const QString a = codigoDemo(10);
  for (const char* t : {"V_MA_INSUMOS", "V_MA_INSUMOSTAREAS", "V_MA_ARTCATREL"})
    alTerminar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QString::fromLatin1(t), a));
  for (int i = 0; i < 40; ++i)
    ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                            "VALUES ('%1', '%2', '   1', 2, 1)")
                 .arg(a, codigoDemo(100 + i)));
  for (int i = 1; i <= 6; ++i)
    ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA, DESCRIPCION, MINUTOS, SEGUNDOS) "
                            "VALUES ('%1', '   %2', 'T', 1, 0)")
                 .arg(a)
                 .arg(i % 3 + 1));
  for (int i = 1; i <= 4; ++i)
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTCATREL (IDARTICULO, IDCATEGORIA) VALUES ('%1', '   %2')").arg(a).arg(i));
  // Article 11 gets one row of each.
  const QString b = codigoDemo(11);
  for (const char* t : {"V_MA_INSUMOS", "V_MA_INSUMOSTAREAS", "V_MA_ARTCATREL"})
    alTerminar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QString::fromLatin1(t), b));
  ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                          "VALUES ('%1', '%2', '   1', 2, 1)")
               .arg(b, codigoDemo(100)));
  ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA, DESCRIPCION, MINUTOS, SEGUNDOS) "
                          "VALUES ('%1', '   1', 'T', 1, 0)")
               .arg(b));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTCATREL (IDARTICULO, IDCATEGORIA) VALUES ('%1', '   1')").arg(b));
  frmMA_Articulos& v = ventana();
  auto sentenciasDe = [&](const char* codigo) {
    sentencias();
    v.CargarCodigo(QString::fromLatin1(codigo));
    return sentencias().size();
  };
  // The window's price object reads its settings when the first row is
  // priced, and a first load finds the price frame still closed (no price
  // history is read): warm up before counting.
  sentenciasDe("393");
  const qsizetype muchas = sentenciasDe("10");
  ASSERT_EQ(v.MSFlexGrid2->Rows(), 41);
  EXPECT_EQ(muchas, sentenciasDe("11"));
}

TEST_P(CargaArticulo, AUserWithoutThePriceRightGetsThePriceFrameClosed) {
  frmMA_Articulos& v = ventana(QStringLiteral("CAJERO"));
  v.CargarCodigo(QStringLiteral("393"));
  EXPECT_FALSE(v.FrmPrecios->isEnabled());
  EXPECT_FALSE(v.CmdAumentoGlobal->isEnabled());
}

TEST_P(CargaArticulo, SizeColourAndSexOfAnArticleSoldBySize) {
  cambiarArticulo(393, QStringLiteral("USATALLE = 1, TALLEDEFAULT = 'xl', COLORDEFAULT = 'Azul', SEXODEFAULT = 'i'"),
                  QStringLiteral("USATALLE = 0, TALLEDEFAULT = NULL, COLORDEFAULT = NULL, SEXODEFAULT = NULL"));
  cambiarArticulo(394, QStringLiteral("USATALLE = 1, TALLEDEFAULT = 'ZZ'"),
                  QStringLiteral("USATALLE = 0, TALLEDEFAULT = NULL"));
  frmMA_Articulos& v = ventana();
  v.CargarCodigo(QStringLiteral("393"));
  EXPECT_EQ(v.dpdTalle->currentText(), QStringLiteral("XL"));
  EXPECT_EQ(v.dpdColor->currentText(), QStringLiteral("AZUL"));
  EXPECT_EQ(v.dpdSexo->currentIndex(), 1);
  // An unknown size shows the first one; nothing of the article before stays.
  v.CargarCodigo(QStringLiteral("394"));
  EXPECT_EQ(v.dpdTalle->currentIndex(), 0);
  EXPECT_EQ(v.dpdColor->currentIndex(), 0);
  EXPECT_EQ(v.dpdSexo->currentIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, CargaArticulo, KT_MOTORES);

}  // namespace
