// The article window's lists tab, price history, picture download and the
// similar-articles window.
#include "SeguimientoPrueba.h"

#include "articles/widgets/FrmSimilares.h"
#include "articles/ListasDelArticulo.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "common/Proporcion.h"
#include "pricelists/widgets/FrmPreciosLP.h"

#include "platform/net/LocalHttpServer.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"

#include <QBuffer>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace articulosprueba {
namespace {

class ListasArticulo : public PruebaSeguimiento {
 protected:
  void SetUp() override {
    PruebaSeguimiento::SetUp();
    if (IsSkipped()) return;
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA LIKE 'Z%'"));
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA LIKE 'Z%'"));
    for (const char* cab : {"('ZV1','V','VENTA UNO')", "('ZV2','V','VENTA DOS')", "('ZC1','C','COMPRA UNO')"})
      ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ") + QLatin1String(cab));
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, COSTO, PRECIO1, "
                            "PRECIO8, IDMONEDA) VALUES ('ZV1', 'V', '%1', 'VENTA UNO', 10, 12.5, 3, 3)")
                 .arg(codigoDemo(2)));
  }

  static QTreeWidgetItem* fila(QTreeWidget* lvw, const QString& lista) {
    for (int i = 0; i < lvw->topLevelItemCount(); ++i)
      if (lvw->topLevelItem(i)->text(1) == lista) return lvw->topLevelItem(i);
    return nullptr;
  }

  frmMA_Articulos& conArticulo2() {
    frmMA_Articulos& v = ventana();
    v.CargarCodigo(QStringLiteral("2"));
    for (QTreeWidget* lvw : {v.LvwCompras, v.LvwVentas}) {
      v.InicializaListas(lvw);
      v.CargaListasDelArticulo(lvw);
    }
    return v;
  }
};

TEST_P(ListasArticulo, CadaListaDelTipoMarcadaSiTieneAlArticulo) {
  frmMA_Articulos& v = conArticulo2();
  QStringList columnas;
  for (int c = 0; c < v.LvwVentas->columnCount(); ++c) columnas << v.LvwVentas->headerItem()->text(c);
  ASSERT_EQ(columnas.size(), 12);
  EXPECT_EQ(columnas.mid(0, 4), (QStringList{"Lista de Precios", "Codigo", "COSTO", v.NOM_PCLASE1}));
  EXPECT_EQ(columnas.last(), QStringLiteral("Moneda"));

  QTreeWidgetItem* uno = fila(v.LvwVentas, QStringLiteral("ZV1"));
  QTreeWidgetItem* dos = fila(v.LvwVentas, QStringLiteral("ZV2"));
  ASSERT_TRUE(uno && dos);
  EXPECT_EQ(uno->checkState(0), Qt::Checked);
  EXPECT_EQ(uno->text(0), QStringLiteral("VENTA UNO"));
  EXPECT_EQ(v.Edicion.ajustes.decimales >= 0, true);
  EXPECT_DOUBLE_EQ(uno->text(2).replace(u',', u'.').toDouble(), 10.0);
  EXPECT_DOUBLE_EQ(uno->text(3).replace(u',', u'.').toDouble(), 12.5);
  EXPECT_DOUBLE_EQ(uno->text(10).replace(u',', u'.').toDouble(), 3.0);
  EXPECT_EQ(uno->text(11), QStringLiteral("EUROS"));
  EXPECT_EQ(dos->checkState(0), Qt::Unchecked);
  EXPECT_TRUE(dos->text(2).isEmpty());
  // Purchase lists in the other view only.
  EXPECT_EQ(fila(v.LvwVentas, QStringLiteral("ZC1")), nullptr);
  ASSERT_NE(fila(v.LvwCompras, QStringLiteral("ZC1")), nullptr);
  EXPECT_EQ(fila(v.LvwCompras, QStringLiteral("ZC1"))->checkState(0), Qt::Unchecked);
}

TEST_P(ListasArticulo, MarcarPidePreciosYLaGrabacionLosEscribeEnSuTransaccion) {
  frmMA_Articulos& v = conArticulo2();
  bool visto = false;
  ui::Script::onModal([&](QWidget* w) {
    auto* f = qobject_cast<FrmPreciosLP*>(w);
    ASSERT_NE(f, nullptr);
    visto = true;
    EXPECT_EQ(f->lblTitulo->text(), QStringLiteral("Ingrese las clases de precios para la lista de precios VENTA DOS"));
    // A list without the article: every box must be filled to accept.
    f->Campo(QStringLiteral("COSTO"))->setText(QStringLiteral("15"));
    for (int n = 1; n <= 8; ++n) f->Campo(QStringLiteral("Precio%1").arg(n))->setText(QStringLiteral("0"));
    EXPECT_FALSE(f->cmdAceptar->isEnabled()) << "no currency yet";
    f->cboMoneda->setCurrentIndex(1);
    f->Campo(QStringLiteral("Precio1"))->setText(QStringLiteral("20"));
    ASSERT_TRUE(f->cmdAceptar->isEnabled());
    f->cmdAceptar->click();
  });
  QTreeWidgetItem* dos = fila(v.LvwVentas, QStringLiteral("ZV2"));
  dos->setCheckState(0, Qt::Checked);
  ASSERT_TRUE(visto);
  EXPECT_EQ(dos->checkState(0), Qt::Checked);
  // Clearing a tick opens nothing.
  fila(v.LvwVentas, QStringLiteral("ZV1"))->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(ui::Script::pending(), 0);
  fila(v.LvwVentas, QStringLiteral("ZV1"))->setCheckState(0, Qt::Checked);  // scripted: closed unchanged
  fila(v.LvwVentas, QStringLiteral("ZV1"))->setText(3, QStringLiteral("14"));

  const QString donde = QStringLiteral(" FROM V_TARIFARIO WHERE IDARTICULO = '%1' AND IDLISTA IN ('ZV1','ZV2')")
                            .arg(codigoDemo(2));
  // A save the engine refuses (at the new list's row, after the first
  // list's row was written) leaves the lists as they were.
  rechazarEscrituras(QStringLiteral("INSERT"), QStringLiteral("V_TARIFARIO"), codigoDemo(2));
  EXPECT_FALSE(grabar(v));
  quitarEscriturasRechazadas();
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*)") + donde), QStringLiteral("1"));
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIO1") + donde + QStringLiteral(" AND IDLISTA = 'ZV1'")).toDouble(), 12.5);
  const articulos::ResultadoEdicion r = grabar(v);
  ASSERT_TRUE(r) << r.mensaje.toStdString();
  EXPECT_EQ(columna(QStringLiteral("SELECT IDLISTA") + donde + QStringLiteral(" ORDER BY IDLISTA")),
            (QStringList{"ZV1", "ZV2"}))
      << "the list that had the article keeps one row";
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIO1") + donde + QStringLiteral(" AND IDLISTA = 'ZV1'")).toDouble(), 14.0);
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIO1") + donde + QStringLiteral(" AND IDLISTA = 'ZV2'")).toDouble(), 20.0);
  EXPECT_EQ(valor(QStringLiteral("SELECT IDMONEDA") + donde + QStringLiteral(" AND IDLISTA = 'ZV1'")), QStringLiteral("3"));
  EXPECT_EQ(valor(QStringLiteral("SELECT IDMONEDA") + donde + QStringLiteral(" AND IDLISTA = 'ZV2'")), QStringLiteral("2"));
}

// A list whose code is made of digits is stored right-aligned ("  77"): the
// tick and the save reach that list's row, never a new row under "77".
TEST_P(ListasArticulo, UnaListaDeDigitosSeGrabaConSuCodigoGuardado) {
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA = '  77'"));
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA IN ('  77', '77')"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('  77', 'V', 'SETENTA')"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, COSTO, PRECIO1, "
                          "MODIFICAPRECIOS, IDMONEDA) VALUES ('  77', 'V', '%1', 'SETENTA', 10, 11, '2', 1)")
               .arg(codigoDemo(2)));
  frmMA_Articulos& v = conArticulo2();
  QTreeWidgetItem* item = nullptr;
  for (int i = 0; i < v.LvwVentas->topLevelItemCount(); ++i)
    if (v.LvwVentas->topLevelItem(i)->text(1).trimmed() == QLatin1String("77")) item = v.LvwVentas->topLevelItem(i);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->checkState(0), Qt::Checked);
  bool visto = false;
  ui::Script::onModal([&](QWidget* w) {
    auto* f = qobject_cast<FrmPreciosLP*>(w);
    ASSERT_NE(f, nullptr);
    visto = true;
    // The list's own row says class 2 comes from the article master.
    EXPECT_FALSE(f->Campo(QStringLiteral("Precio2"))->isEnabled());
    EXPECT_TRUE(f->Campo(QStringLiteral("Precio1"))->isEnabled());
    f->Campo(QStringLiteral("Precio1"))->setText(QStringLiteral("13"));
    f->cmdAceptar->click();
  });
  item->setCheckState(0, Qt::Unchecked);
  item->setCheckState(0, Qt::Checked);
  ASSERT_TRUE(visto);
  const articulos::ResultadoEdicion r = grabar(v);
  ASSERT_TRUE(r) << r.mensaje.toStdString();
  const QString donde = QStringLiteral(" FROM V_TARIFARIO WHERE IDARTICULO = '%1' AND TIPOLISTA = 'V' AND "
                                       "IDLISTA IN ('  77', '77')")
                            .arg(codigoDemo(2));
  EXPECT_EQ(columna(QStringLiteral("SELECT IDLISTA") + donde), QStringList{QStringLiteral("  77")});
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIO1") + donde).toDouble(), 13.0);
}

// Choosing a currency on a loaded article shows that currency's rate (the
// demo's: 1050 for currency 2, 1130 for currency 3); the first one hides it.
// The prices typed for a list are that list's: a new row takes the list's
// VAT flag, and every row written keeps the margin of its sales class price
// over the cost, worked out on the list's side of VAT (21 %: 3509 with VAT
// and 2900 without are both 45 % over 2000; an exempt article's 2900 too).
TEST_P(ListasArticulo, CadaFilaGrabadaGuardaElIvaDeSuListaYElMargenDeSusPrecios) {
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDARTICULO = 'ZART'"));
  // ZV1 keeps prices with VAT (another article's row says so); ZV2 and ZC1 have no rows.
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, CONIVA) "
                          "VALUES ('ZV1', 'V', 'ZOTRO', 'VENTA UNO', 1)"));
  ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET CONIVA = 1 WHERE IDLISTA = 'ZV1'"));
  struct Caso {
    const char* lista;
    const char* tipo;
    bool exento;
    double precio;
    const char* esperado;  // CONIVA|UTILIDAD x 100
  };
  const Caso casos[] = {
      {"ZV1", "V", false, 3509, "1|4500"},  // sales list with VAT
      {"ZV2", "V", false, 2900, "0|4500"},  // sales list without VAT
      {"ZC1", "C", false, 2900, "0|4500"},  // purchase list
      {"ZV1", "V", true, 2900, "1|4500"},   // exempt: its prices are final on any list
  };
  const auto fila = [&](const Caso& c) {
    return valor(QStringLiteral("SELECT CONIVA || '|' || CAST(ROUND(UTILIDAD * 100, 0) AS int) FROM V_TARIFARIO "
                                "WHERE IDARTICULO = 'ZART' AND IDLISTA = '%1' AND TIPOLISTA = '%2'")
                     .arg(QLatin1String(c.lista), QLatin1String(c.tipo)));
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.lista) + (c.exento ? " exempt" : ""));
    std::array<vb::Currency, 8> precios{};
    precios[0] = vb::Currency::fromDouble(c.precio);
    articulos::GrabaFilaDeLista(vb::Currency::fromInt(2000), precios, vb::Variant::Null(), QLatin1String(c.lista),
                                QLatin1String(c.tipo), QStringLiteral("ZART"), QStringLiteral("NOMBRE"), c.exento,
                                vb::Currency::fromInt(21));
    EXPECT_EQ(fila(c), QLatin1String(c.esperado)) << "a new row";
    // Written again over the row it has, at another price: the margin follows it.
    precios[0] = vb::Currency::fromDouble(c.precio * 2);
    articulos::GrabaFilaDeLista(vb::Currency::fromInt(1000), precios, vb::Variant::Null(), QLatin1String(c.lista),
                                QLatin1String(c.tipo), QStringLiteral("ZART"), QStringLiteral("NOMBRE"), c.exento,
                                vb::Currency::fromInt(21));
    EXPECT_EQ(fila(c), QString::fromLatin1(c.esperado).replace(QStringLiteral("4500"), QStringLiteral("48000")))
        << "the same row rewritten";
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDARTICULO = 'ZART'"));
  }
}

TEST_P(ListasArticulo, LaMonedaElegidaMuestraSuCotizacion) {
  frmMA_Articulos& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("2")));
  ASSERT_TRUE(v.Edicion.EsModificacion());
  ASSERT_GE(v.CmbMoneda->count(), 3);
  const struct {
    int indice;
    double cotizacion;  // 0: no rate shown
  } casos[] = {{1, 1050}, {2, 1130}, {0, 0}, {1, 1050}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.indice);
    v.CmbMoneda->setCurrentIndex(c.indice);
    v.CmbMoneda_Click();
    QLabel* cotizacion = v.LBLMONEDAPESOS[1];
    EXPECT_EQ(!cotizacion->isHidden(), c.cotizacion > 0);
    EXPECT_EQ(!v.LBLMONEDAPESOS[0]->isHidden(), c.cotizacion > 0);
    if (c.cotizacion == 0) continue;
    ASSERT_TRUE(cotizacion->text().startsWith(QStringLiteral("Cotiz: "))) << cotizacion->text().toStdString();
    EXPECT_DOUBLE_EQ(corwprint::Utilidades::instancia().ValorMoneda(cotizacion->text().mid(7)).toDouble(), c.cotizacion);
  }
}

// With the cost taken from a supplier's list price class the price tab says
// so in a tip that is read whole and covers no other control.
TEST_P(ListasArticulo, ElAvisoDelCostoDeListaSeLeeEntero) {
  configurar(QStringLiteral("CLASEPRECIOLISTAPROV"), QStringLiteral("8"));
  frmMA_Articulos& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("2")));
  ASSERT_EQ(v.Edicion.ajustes.clasePrecioListaProv.trimmed(), QStringLiteral("8"));
  QLabel* tip = v.lblTipPrecioProv;
  ASSERT_NE(tip, nullptr);
  ASSERT_FALSE(tip->isHidden());
  ASSERT_FALSE(tip->text().isEmpty());
  const QRect lugar = tip->geometry();
  const QRect texto = tip->fontMetrics().boundingRect(QRect(0, 0, lugar.width(), 10000),
                                                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, tip->text());
  EXPECT_TRUE(tip->wordWrap() ? texto.height() <= lugar.height() : texto.width() <= lugar.width())
      << "text " << texto.width() << "x" << texto.height() << " in " << lugar.width() << "x" << lugar.height();
  EXPECT_LE(lugar.right(), v.FrmPrecios->contentsRect().right());
  for (QWidget* otro : v.FrmPrecios->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (otro == tip || otro->isHidden()) continue;
    EXPECT_FALSE(otro->geometry().intersects(lugar)) << otro->objectName().toStdString();
  }
}

TEST_P(ListasArticulo, HistorialDePreciosDelMasNuevoAlMasViejo) {
  alTerminar(QStringLiteral("DELETE FROM V_MV_PRECIOSHIS WHERE OBSERVACIONES LIKE 'PRUEBA%'"));
  for (const char* obs : {"PRUEBA VIEJA", "PRUEBA NUEVA"})
    ejecutar(QStringLiteral("INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, IDLISTA, OBSERVACIONES, COSTO, PRECIO1) "
                            "VALUES ('%1', 'ZV1', '%2', 5, 7.5)")
                 .arg(codigoDemo(2), QLatin1String(obs)));
  ejecutar(QStringLiteral("INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, OBSERVACIONES) VALUES ('%1', 'PRUEBA OTRO')")
               .arg(codigoDemo(3)));
  frmMA_Articulos& v = ventana();
  v.CargarCodigo(QStringLiteral("2"));
  v.CmdPreciosHis->click();
  ui::FlexGrid* g = v.MSFlexGrid1;
  QStringList observaciones;
  for (int r = 1; r < g->Rows(); ++r) observaciones << g->TextMatrix(r, 2);
  EXPECT_EQ(observaciones.filter(QStringLiteral("PRUEBA")), (QStringList{"PRUEBA NUEVA", "PRUEBA VIEJA"}));
  EXPECT_EQ(g->TextMatrix(0, 5), v.NOM_PCLASE1);
  EXPECT_DOUBLE_EQ(g->TextMatrix(1, 5).replace(u',', u'.').toDouble(), 7.5);
}

QByteArray png(int ancho, int alto) {
  QImage imagen(ancho, alto, QImage::Format_RGB32);
  imagen.fill(Qt::red);
  QByteArray datos;
  QBuffer b(&datos);
  b.open(QIODevice::WriteOnly);
  imagen.save(&b, "PNG");
  return datos;
}

TEST_P(ListasArticulo, LaImagenSeDescargaPorCodigoDeBarras) {
  LocalHttpServer servidor;
  configurar(QStringLiteral("ServidorImagenesCodigoBarra"), servidor.baseUrl());
  frmMA_Articulos& v = ventana();
  v.CargarCodigo(QStringLiteral("2"));
  QLineEdit* barra = v.txtFields.ByDataField(QStringLiteral("CodigoBarra"));

  servidor.queue({.status = 200, .body = png(400, 100), .headers = {}});
  barra->setText(QStringLiteral("77 9/x?a"));
  v.CmdDescargar->click();
  ASSERT_EQ(servidor.requests().size(), 1u);
  // The typed barcode is one encoded name of the picture folder.
  EXPECT_EQ(servidor.requests().at(0).path, QByteArray("/UPC/77%209%2Fx%3Fa.png"));
  EXPECT_EQ(v.lblDescargaImagen->text(), QStringLiteral("Imagen descargada con exito..."));
  const QPixmap foto = v.imglogo->pixmap();
  ASSERT_FALSE(foto.isNull());
  EXPECT_LE(foto.width(), v.PicLogo->width());
  EXPECT_NEAR(double(foto.width()) / foto.height(), 4.0, 0.1) << "scaled keeping its proportions";

  // Not on the server.
  barra->setText(QStringLiteral("123"));
  v.CmdDescargar->click();
  EXPECT_EQ(v.lblDescargaImagen->text(), QStringLiteral("No se encontro la imagen para el Codigo 123"));

  // No barcode: asked for, and nothing happens without one.
  barra->clear();
  ui::Script::answerInput(QString());
  v.CmdDescargar->click();
  EXPECT_EQ(ui::Script::prompts().last(), QStringLiteral("Ingrese el codigo de barras"));
  EXPECT_EQ(v.lblDescargaImagen->text(),
            QStringLiteral("para descargar la imagen debe informar el codigo de barras..."));
  EXPECT_EQ(servidor.requests().size(), 2u);
}

TEST_P(ListasArticulo, SimilaresSeGuardanEnAmbosSentidos) {
  alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS_SIMILARES"));
  FrmSimilares f;
  f.iIdarticulo = QStringLiteral("2");
  f.Cargar();
  EXPECT_TRUE(f.cmdAgregar->isEnabled());
  f.txtCodigo->setText(QStringLiteral("3"));
  ASSERT_TRUE(f.cmdAgregar_Click());
  ASSERT_EQ(f.lvwSimilares->topLevelItemCount(), 1);
  EXPECT_EQ(f.lvwSimilares->topLevelItem(0)->text(0), QStringLiteral("3"));
  EXPECT_EQ(contar(QStringLiteral("V_MA_ARTICULOS_SIMILARES")), 2) << "both directions";

  const struct {
    const char* codigo;
    const char* mensaje;
  } rechazos[] = {
      {"3", "El artículo 3 ya figura como similar."},
      {"2", "Un artículo no puede ser similar a sí mismo."},
      {"99999999", "No existe el artículo 99999999"},
      {"' OR 1=1 --", "No existe el artículo ' OR 1=1 --"},
  };
  for (const auto& r : rechazos) {
    ui::Script::clear();
    f.txtCodigo->setText(QString::fromUtf8(r.codigo));
    EXPECT_FALSE(f.cmdAgregar_Click()) << r.codigo;
    ASSERT_EQ(ui::Script::prompts().size(), 1);
    EXPECT_EQ(ui::Script::prompts().first(), QString::fromUtf8(r.mensaje));
  }
  EXPECT_EQ(contar(QStringLiteral("V_MA_ARTICULOS_SIMILARES")), 2);

  FrmSimilares otro;
  otro.iIdarticulo = QStringLiteral("3");
  otro.Cargar();
  ASSERT_EQ(otro.lvwSimilares->topLevelItemCount(), 1);
  otro.lvwSimilares->setCurrentItem(otro.lvwSimilares->topLevelItem(0));
  otro.cmdQuitar_Click();
  EXPECT_EQ(otro.lvwSimilares->topLevelItemCount(), 0);
  EXPECT_EQ(contar(QStringLiteral("V_MA_ARTICULOS_SIMILARES")), 0);
}

TEST_P(ListasArticulo, ElBotonAbreSimilaresSinEsperarYElAvisoNoCargaLaVentana) {
  frmMA_Articulos& v = ventana();
  v.CargarCodigo(QStringLiteral("2"));
  v.CmdArtSimilares->click();
  auto* f = v.findChild<FrmSimilares*>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->iIdarticulo, QStringLiteral("2"));
  f->close();

  frmMA_Articulos otra;
  otra.NovedadPreciosHis(codigoDemo(2));
  EXPECT_FALSE(otra.Cargado());
}

INSTANTIATE_TEST_SUITE_P(Motores, ListasArticulo, KT_MOTORES);

TEST(ReduceProporcional, ElOtroLadoSigueLaProporcion) {
  const struct {
    float a, b, monto, a2, b2;
  } casos[] = {{200, 100, 20, 180, 90}, {100, 300, 10, 90, 270}, {0, 50, 5, -5, 0}, {10, 10, 10, 0, 0}};
  for (const auto& c : casos) {
    float a = c.a, b = c.b;
    common::ReduceProporcional(a, b, c.monto);
    EXPECT_FLOAT_EQ(a, c.a2);
    EXPECT_FLOAT_EQ(b, c.b2);
  }
}

}  // namespace
}  // namespace articulosprueba
