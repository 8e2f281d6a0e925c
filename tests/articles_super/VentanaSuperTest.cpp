// The supermarket article window on the demo business: opening and the
// start parameters, loading an article into the controls, nothing of the
// previous article left, the price right, keep-values, the article list and
// the questions before edits are lost, the code commands.
#include "articles/widgets/EstadoArticulos.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"
#include "articles_super/widgets/GrillasSuper.h"
#include "articles_super/widgets/PanelImagenSuper.h"
#include "articles/widgets/EstadoArticulos.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"
#include "articles_super/widgets/GrillasSuper.h"
#include "articles_super/widgets/PanelImagenSuper.h"
#include "articles_super/PreciosSuper.h"
#include "PreciosSuperPrueba.h"
#include "articles/CajasDeVentana.h"
#include "articles/PlanillaQueNoSeLee.h"
#include "commandbar/widgets/UtilCor.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "support/BaseDatosPrueba.h"

#include "platform/corwprint/ArchivoIni.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

const QString kDescartar = QStringLiteral("El articulo tiene cambios sin grabar.\r\n¿Desea descartarlos?");

QString codigo25(int n) { return QString::number(n).rightJustified(25, u' '); }

class VentanaSuper : public ktprueba::BaseDatosPrueba {
 protected:
  VentanaSuper()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_super_ventana"),
                         .nombre = QStringLiteral("super_ventana"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo,
                         .vaciarEnPg = {QStringLiteral("TA_CONFIG_FORM")}}) {}

  void despuesDeAbrir() override {
    EstadoArticulos& e = estadoArticulos();
    e.ClaveEstacion = [] { return QStringLiteral("EQUIPO|SUPER"); };
    e.FinalizaAplicacion = [this] { ++finalizadas; };
    vb::App::setCommand(QString());
    corwprint::ArchivoIni::instancia().GrabarValorIni(QStringLiteral("KT700zm.INI"),
                                                      QStringLiteral("EQUIPO|SUPERLimpiarPantallaDeArticulos"),
                                                      QStringLiteral("Valor"), QStringLiteral("0"));
    altaRapida_ = VentanaArticulo::AltaRapida;
  }

  void TearDown() override {
    ventana_.reset();
    VentanaArticulo::AltaRapida = altaRapida_;
    for (const QString& sql : restaurar_) ejecutar(sql);
    restaurar_.clear();
    vb::App::setCommand(std::nullopt);
    sesion().gParametroAdicional.clear();
    BaseDatosPrueba::TearDown();
  }

  FrmMA_ArticulosSuper& ventana(const QString& usuario = QStringLiteral("ADMIN")) {
    ventana_.reset();
    sesion().gUsuarioLogeado = usuario;
    ventana_ = std::make_unique<FrmMA_ArticulosSuper>();
    ventana_->Cargar();
    return *ventana_;
  }
  QString stored(const QString& columna, int articulo) {
    return valor(QStringLiteral("SELECT %1 FROM V_MA_ARTICULOS WHERE IDARTICULO = '%2'").arg(columna, codigo25(articulo)));
  }
  // Put back after the test (the PostgreSQL database is shared by the process).
  void cambiar(const QString& sql, const QString& deshacer) {
    ejecutar(sql);
    restaurar_.prepend(deshacer);
  }

  int finalizadas = 0;
  std::unique_ptr<FrmMA_ArticulosSuper> ventana_;

 private:
  QStringList restaurar_;
  std::function<QString(const QString&)> altaRapida_;
};

QLineEdit* caja(FrmMA_ArticulosSuper& v, const char* dato) { return v.txtFields.ByDataField(QLatin1String(dato)); }

// Waiting for a code: only the code box, NUEVO and CERRAR; every box with
// the data field, tag and length of its place.
TEST_P(VentanaSuper, AlAbrirEsperaUnCodigo) {
  FrmMA_ArticulosSuper& v = ventana();
  EXPECT_EQ(v.windowTitle(), QStringLiteral("Maestro de Articulos"));
  EXPECT_EQ(v.txtFields.Count(), 70);
  EXPECT_EQ(v.ChkFields.Count(), 12);
  EXPECT_EQ(v.txtFields.IndexOfDataField(QStringLiteral("IDARTICULO")), 0);
  EXPECT_EQ(v.txtFields.IndexOfDataField(QStringLiteral("idarticulo")), 0);
  EXPECT_EQ(v.txtFields.IndexOfDataField(QStringLiteral("precio3")), 55);
  EXPECT_EQ(v.txtFields.IndexOfDataField(QStringLiteral("Procedencia")), 64);
  EXPECT_EQ(v.ChkFields[11]->property("DataField").toString(), QStringLiteral("NO_CONTROLA_STOCK"));
  for (QLineEdit* box : v.txtFields) EXPECT_EQ(box->isEnabled(), box == v.txtFields[0]) << box->property("Index").toInt();
  EXPECT_TRUE(v.UtilCor1->NuevoEnabled());
  EXPECT_TRUE(v.UtilCor1->CerrarEnabled());
  EXPECT_FALSE(v.UtilCor1->BorrarEnabled());
  EXPECT_FALSE(v.UtilCor1->GrabarEnabled());
  EXPECT_TRUE(v.UtilCor1->ItemEnabled(QStringLiteral("CARGARAPIDA")));
  for (int t = 1; t <= 4; ++t) EXPECT_FALSE(v.SSTab1->isTabEnabled(t));
  EXPECT_EQ(v.SSTab1->count(), 7);
  EXPECT_EQ(v.SSTab1->tabText(6), QStringLiteral("Planilla"));
  EXPECT_EQ(v.Edicion.tabla, QStringLiteral("V_MA_Articulos"));
  EXPECT_FALSE(v.Edicion.EsModificacion());
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

// The article with components, tasks, categories, equivalences and depot
// limits fills every place it has.
TEST_P(VentanaSuper, CargarElArticuloDemoLlenaLosControles) {
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("393")));
  EXPECT_TRUE(v.Edicion.EsModificacion());
  EXPECT_FALSE(v.Edicion.EsAlta());
  EXPECT_EQ(caja(v, "descripcion")->text(), stored(QStringLiteral("DESCRIPCION"), 393));
  EXPECT_EQ(v.LblArt->text(), QStringLiteral("393 ") + stored(QStringLiteral("DESCRIPCION"), 393));
  EXPECT_FALSE(v.txtFields[0]->isEnabled()) << "the code box is locked while an article is shown";
  EXPECT_TRUE(caja(v, "descripcion")->isEnabled());
  EXPECT_TRUE(v.UtilCor1->GrabarEnabled());
  // Limits summed over the depots, and edited there only.
  EXPECT_EQ(caja(v, "PuntoPedido")->text(), QStringLiteral("12"));
  EXPECT_EQ(caja(v, "PuntoMaximo")->text(), QStringLiteral("50"));
  EXPECT_FALSE(caja(v, "PuntoPedido")->isEnabled());
  EXPECT_EQ(caja(v, "IdCategoria")->text(), QStringLiteral("REGALERÍA, ARTESANAL, "));
  // Coefficients of the purchase (dozen) and transport (box of 24) units and
  // of the box's barcode.
  EXPECT_EQ(v.TxtCoeficiente[0]->text(), QStringLiteral("12"));
  EXPECT_EQ(v.TxtCoeficiente[2]->text(), QStringLiteral("24"));
  EXPECT_EQ(caja(v, "UMCB1")->text(), QStringLiteral("   5"));
  EXPECT_EQ(caja(v, "CODIGOBARRA1")->text().trimmed(), QStringLiteral("17791888003930"));
  EXPECT_EQ(v.txtCoefEAN[0]->text(), QStringLiteral("24"));
  bool pais = false;
  for (const articulos_super::AtributoPersonalizado& a : v.Atributos->Filas())
    pais |= a.nombre.compare(QStringLiteral("PAIS_ORIGEN"), Qt::CaseInsensitive) == 0 &&
            a.valor == QStringLiteral("ARGENTINA");
  EXPECT_TRUE(pais) << "the custom attribute with its value";
  EXPECT_EQ(v.Edicion.categorias.size(), 4);
  EXPECT_EQ(v.MSFlexGrid2->Rows(), 5) << "the title row and four components";
  EXPECT_EQ(v.MSFlexGrid4->Rows(), 3) << "the title row and two tasks";
  EXPECT_EQ(caja(v, "CostoInsumos")->text().toDouble(), 632.26) << "components and tasks, shown whole";
  EXPECT_EQ(caja(v, "PoliticaPrecios")->text(), QString());
  // The cost written with the article decimals, as ValorMoneda reads it back.
  EXPECT_FALSE(caja(v, "Costo")->text().isEmpty());
  EXPECT_EQ(v.Edicion.Originales().costo, v.Edicion.costoAnterior);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();

  // Counted in rolls, stored the other way round (four rolls to a pack).
  const QString papel = QStringLiteral("WHERE IDARTICULO = '%1' AND ").arg(codigo25(235));
  cambiar(QStringLiteral("UPDATE S_TA_EQUIV SET IDUNIDAD = '   1', IDUNIDAD_EQUIV = '   9', COEFICIENTE = 4 ") + papel +
              QStringLiteral("IDUNIDAD = '   9' AND IDUNIDAD_EQUIV = '   1'"),
          QStringLiteral("UPDATE S_TA_EQUIV SET IDUNIDAD = '   9', IDUNIDAD_EQUIV = '   1', COEFICIENTE = 0.25 ") + papel +
              QStringLiteral("IDUNIDAD = '   1' AND IDUNIDAD_EQUIV = '   9'"));
  v.UtilCor1_click(QStringLiteral("NUEVO"));
  v.CargarCodigo(QStringLiteral("235"));
  EXPECT_EQ(v.TxtCoeficiente[1]->text(), QStringLiteral("0.25"));
}

// Opening another article leaves nothing of the first: categories, detail
// rows, attributes, limits.
TEST_P(VentanaSuper, NadaDelArticuloAnteriorQueda) {
  FrmMA_ArticulosSuper& v = ventana();
  v.CargarCodigo(QStringLiteral("393"));
  ASSERT_FALSE(caja(v, "IdCategoria")->text().isEmpty());
  v.CargarCodigo(QStringLiteral("4"));
  EXPECT_EQ(caja(v, "descripcion")->text(), stored(QStringLiteral("DESCRIPCION"), 4));
  EXPECT_EQ(caja(v, "IdCategoria")->text(), QString());
  EXPECT_EQ(v.Edicion.categorias, (QStringList{QString(), QString()}));
  EXPECT_LE(v.MSFlexGrid2->Rows(), 2);
  EXPECT_TRUE(caja(v, "PuntoPedido")->isEnabled());
  EXPECT_FALSE(v.PanelImagen->mImagenModificada);
}

// NUEVO after a stored article starts without its categories: a new
// article saved then takes none of them.
TEST_P(VentanaSuper, NuevoNoTomaLasCategoriasDelAnterior) {
  FrmMA_ArticulosSuper& v = ventana();
  v.CargarCodigo(QStringLiteral("393"));
  ASSERT_GT(v.Edicion.categorias.size(), 2);
  v.UtilCor1_click(QStringLiteral("NUEVO"));
  EXPECT_TRUE(v.Edicion.EsAlta());
  EXPECT_EQ(v.Edicion.categorias, QStringList{QString()});
}

// Price right: no TA_Usuarios row is no right; a user without it cannot
// delete, and the history tab stays closed, also after an article opens.
TEST_P(VentanaSuper, SinDerechoDePreciosNoSeBorra) {
  const struct {
    const char* usuario;
    bool derecho;
  } casos[] = {{"ADMIN", true}, {"CAJERO", false}, {"NADIE", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.usuario);
    FrmMA_ArticulosSuper& v = ventana(QLatin1String(c.usuario));
    EXPECT_EQ(v.Edicion.modificaPrecios, c.derecho);
    v.CargarCodigo(QStringLiteral("393"));
    EXPECT_EQ(v.UtilCor1->BorrarEnabled(), c.derecho);
    EXPECT_EQ(v.SSTab1->isTabEnabled(2), c.derecho);
    EXPECT_EQ(v.FrmCosto->isEnabled(), c.derecho);
    ui::Script::clear();
    v.UtilCor1_click(QStringLiteral("BORRAR"));
    EXPECT_EQ(ui::Script::prompts().size(), c.derecho ? 1 : 0) << "without the right the command does nothing";
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo25(393))),
              QStringLiteral("1"));
  }
}

// Keep-values: stored per station; checked, a cleared window keeps the
// description and prices and drops the barcodes and the supplier's code.
TEST_P(VentanaSuper, MantenerValores) {
  FrmMA_ArticulosSuper& v = ventana();
  EXPECT_FALSE(v.ChkLimpiar->isChecked());
  v.ChkLimpiar->click();
  EXPECT_EQ(corwprint::ArchivoIni::instancia().LeerValorIni(QStringLiteral("KT700zm.INI"),
                                                            QStringLiteral("EQUIPO|SUPERLimpiarPantallaDeArticulos"),
                                                            QStringLiteral("Valor"), QString()),
            QStringLiteral("1"));
  v.CargarCodigo(QStringLiteral("393"));
  const QString descripcion = caja(v, "descripcion")->text();
  const QString costo = caja(v, "Costo")->text();
  caja(v, "CodigoBarra")->setText(QStringLiteral("7790001000017"));
  caja(v, "CodigoArtProveedor")->setText(QStringLiteral("PROV-1"));
  v.UtilCor1_click(QStringLiteral("NUEVO"));
  EXPECT_TRUE(v.Edicion.EsAlta());
  EXPECT_EQ(caja(v, "descripcion")->text(), descripcion);
  EXPECT_EQ(caja(v, "Costo")->text(), costo);
  EXPECT_EQ(caja(v, "CodigoBarra")->text(), QString());
  EXPECT_EQ(caja(v, "CodigoArtProveedor")->text(), QString());
  // A new code keeps them too, and says so.
  ui::Script::clear();
  v.CargarCodigo(QStringLiteral("99999"));
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Se dará de alta un nuevo articulo")});
  EXPECT_TRUE(v.Edicion.EsAlta());
  EXPECT_EQ(caja(v, "descripcion")->text(), descripcion);

  // A new window reads the preference back; unchecked, everything is blanked.
  FrmMA_ArticulosSuper& otra = ventana();
  EXPECT_TRUE(otra.ChkLimpiar->isChecked());
  otra.ChkLimpiar->click();
  otra.CargarCodigo(QStringLiteral("393"));
  otra.UtilCor1_click(QStringLiteral("NUEVO"));
  EXPECT_EQ(caja(otra, "descripcion")->text(), QString());
  EXPECT_EQ(caja(otra, "Costo")->text(), QString());
}

// "Planilla" lists every article once per run; Enter on a row opens it,
// asking first when the shown article has edits.
TEST_P(VentanaSuper, PlanillaAbreOtroArticuloYPreguntaConCambios) {
  FrmMA_ArticulosSuper& v = ventana();
  v.CargarCodigo(QStringLiteral("393"));
  v.SSTab1->setCurrentIndex(6);
  ASSERT_TRUE(v.CvDbGrid1->isVisibleTo(&v));
  ASSERT_GT(v.CvDbGrid1->MsFlexGrid->Rows(), 2);
  int fila = -1;
  for (int r = 1; r < v.CvDbGrid1->MsFlexGrid->Rows(); ++r)
    if (v.CvDbGrid1->Valor(r, 1).toString().trimmed() == QStringLiteral("4")) fila = r;
  ASSERT_GT(fila, 0);
  v.CvDbGrid1->MsFlexGrid->setRow(fila);

  // The user typed into the description: keep it when they say no.
  QLineEdit* descripcion = caja(v, "descripcion");
  descripcion->setFocus();
  QTest::keyClicks(descripcion, QStringLiteral(" XL"));
  ASSERT_TRUE(v.HayCambios());
  const QString editado = descripcion->text();
  ui::Script::answer(ui::vbNo);
  std::int16_t enter = 13;
  v.CvDbGrid1_MSFlexGridKeyPress(enter);
  EXPECT_EQ(descripcion->text(), editado);
  EXPECT_EQ(ui::Script::prompts().count(kDescartar), 1);

  ui::Script::answer(ui::vbYes);
  v.SSTab1->setCurrentIndex(6);
  v.CvDbGrid1_MSFlexGridKeyPress(enter);
  EXPECT_EQ(v.SSTab1->currentIndex(), 0);
  EXPECT_EQ(descripcion->text(), stored(QStringLiteral("DESCRIPCION"), 4));
  EXPECT_EQ(v.txtFields[0]->text().trimmed(), QStringLiteral("4"));
  EXPECT_FALSE(v.HayCambios());
  EXPECT_EQ(ui::Script::prompts().count(kDescartar), 2) << "asked once per replacement";

  // Coming back keeps the list without reading it again.
  const int filas = v.CvDbGrid1->MsFlexGrid->Rows();
  sentencias();
  v.SSTab1->setCurrentIndex(6);
  EXPECT_EQ(v.CvDbGrid1->MsFlexGrid->Rows(), filas);
  EXPECT_TRUE(sentencias().filter(QStringLiteral("vt_pl_articulos"), Qt::CaseInsensitive).isEmpty());
}

TEST_P(VentanaSuper, PlanillaQueNoSeLeeSeAvisaUnaVez) {
  FrmMA_ArticulosSuper& v = ventana();
  v.CargarCodigo(QStringLiteral("393"));
  ASSERT_TRUE(quitarVista(QStringLiteral("vt_pl_articulos")));
  articulosprueba::PlanillaQueNoSeLeeSeAvisaUnaVez(v, 6, [this] { devolverVistas(); });
}

// The names beside the codes and the cost frame's information line show the
// demo article's texts whole, none covering another.
TEST_P(VentanaSuper, LosNombresSeVenEnteros) {
  FrmMA_ArticulosSuper& v = ventana();
  v.resize(1400, 900);
  v.show();
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("393")));
  const int flags = v.ChkFields[0]->x();
  for (int d : {0, 1, 2, 3, 7}) {
    QLabel* l = v.lblDesc[d];
    ASSERT_FALSE(l->text().trimmed().isEmpty()) << d;
    EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
    EXPECT_LE(l->geometry().right(), flags) << l->text().toStdString();
  }
  EXPECT_EQ(v.lblDesc[3]->text(), QStringLiteral("PAPELERA MITRE S.R.L."));
  for (QCheckBox* c : v.ChkFields) {
    if (c->parentWidget() == v.ChkFields[0]->parentWidget()) {
      EXPECT_GE(c->width(), c->sizeHint().width()) << c->text().toStdString();
    }
  }

  v.SSTab2->setCurrentIndex(1);
  const QString descripcion = v.txtFields[1]->text().trimmed();
  QLabel* linea[] = {v.LblDesc1[0], v.LblDesc1[2], v.LblDesc1[1], v.LblDesc1[3], v.LblDesc1[4]};
  for (std::size_t i = 0; i < std::size(linea); ++i) {
    QLabel* l = linea[i];
    EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
    EXPECT_LE(l->geometry().right(), v.FrmCosto->width()) << l->text().toStdString();
    if (i > 0) {
      EXPECT_LT(linea[i - 1]->geometry().right(), l->x()) << l->text().toStdString();
    }
  }
  // The description gives way only when the line is longer than the frame, and says so.
  if (v.LblDesc1[2]->toolTip().isEmpty()) {
    EXPECT_EQ(v.LblDesc1[2]->text(), descripcion);
  } else {
    EXPECT_EQ(v.LblDesc1[2]->toolTip(), descripcion);
    EXPECT_TRUE(v.LblDesc1[2]->text().endsWith(QChar(0x2026))) << v.LblDesc1[2]->text().toStdString();
  }
  EXPECT_EQ(v.LblDesc1[4]->text(), QStringLiteral("PUNTA ALTA"));
}

// Other replacements of unsaved edits ask too: NUEVO, "1 libre", closing.
TEST_P(VentanaSuper, ReemplazarCambiosPreguntaAntes) {
  FrmMA_ArticulosSuper& v = ventana();
  v.CargarCodigo(QStringLiteral("393"));
  QLineEdit* descripcion = caja(v, "descripcion");
  descripcion->setFocus();
  QTest::keyClicks(descripcion, QStringLiteral(" XL"));
  const QString editado = descripcion->text();
  ui::Script::answer(ui::vbNo);
  v.UtilCor1_click(QStringLiteral("NUEVO"));
  ui::Script::answer(ui::vbNo);
  v.cmdlibre_Click();
  ui::Script::answer(ui::vbNo);
  v.UtilCor1_click(QStringLiteral("CANCELAR"));
  EXPECT_EQ(descripcion->text(), editado);
  EXPECT_TRUE(v.Edicion.EsModificacion());
  EXPECT_EQ(ui::Script::prompts().count(kDescartar), 3);

  // Another currency shows the stored article again: asked too, and "no"
  // keeps both the edits and the currency.
  ASSERT_GE(v.CmbMoneda->count(), 2);
  const int moneda = v.CmbMoneda->currentIndex();
  v.CmbMoneda->setCurrentIndex(1);
  ui::Script::answer(ui::vbNo);
  v.CmbMoneda_Click();
  EXPECT_EQ(descripcion->text(), editado);
  EXPECT_EQ(v.CmbMoneda->currentIndex(), moneda);
  v.CmbMoneda->setCurrentIndex(1);
  ui::Script::answer(ui::vbYes);
  v.CmbMoneda_Click();
  EXPECT_EQ(descripcion->text(), stored(QStringLiteral("DESCRIPCION"), 393));
  EXPECT_EQ(v.Edicion.moneda, QStringLiteral("2"));
  EXPECT_EQ(ui::Script::prompts().count(kDescartar), 5);
}

// The start parameters open their article as if typed.
TEST_P(VentanaSuper, ParametrosDeInicio) {
  vb::App::setCommand(QStringLiteral(" ; @IdArticulo=  393 ;"));
  FrmMA_ArticulosSuper& v = ventana();
  EXPECT_TRUE(v.Edicion.EsModificacion());
  EXPECT_EQ(caja(v, "descripcion")->text(), stored(QStringLiteral("DESCRIPCION"), 393));

  vb::App::setCommand(QString());
  sesion().gParametroAdicional = QStringLiteral("pea4");
  FrmMA_ArticulosSuper& w = ventana();
  EXPECT_EQ(caja(w, "descripcion")->text(), stored(QStringLiteral("DESCRIPCION"), 4));
  sesion().gParametroAdicional = QStringLiteral("PE4");
  FrmMA_ArticulosSuper& x = ventana();
  EXPECT_FALSE(x.Edicion.EsModificacion()) << "PE alone opens nothing";
}

// "DV" makes the in-store EAN-13 and never overwrites a complete barcode;
// quick creation left without an article keeps the code box.
TEST_P(VentanaSuper, CodigosDeLaVentana) {
  FrmMA_ArticulosSuper& v = ventana();
  v.CargarCodigo(QStringLiteral("393"));
  QLineEdit* barra = caja(v, "CodigoBarra");
  const struct {
    const char* antes;
    const char* despues;
  } casos[] = {{"123", "7000000001239"}, {"", ""}, {"ABC", "ABC"}, {"7790001000017", "7790001000017"}};
  for (const auto& c : casos) {
    barra->setText(QLatin1String(c.antes));
    v.cmdDV_Click();
    EXPECT_EQ(barra->text(), QLatin1String(c.despues)) << c.antes;
  }

  // "1 libre" clears the window and offers a code no article has.
  FrmMA_ArticulosSuper& l = ventana();
  l.cmdlibre_Click();
  const QString libre = l.txtFields[0]->text().trimmed();
  ASSERT_FALSE(libre.isEmpty());
  EXPECT_GT(libre.toLongLong(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                      .arg(libre.rightJustified(25, u' '))),
            QStringLiteral("0"));
  EXPECT_FALSE(l.Edicion.EsModificacion()) << "the code is offered, not validated";

  // A code with an apostrophe is a new article, not a broken statement.
  FrmMA_ArticulosSuper& n = ventana();
  ui::Script::clear();
  n.CargarCodigo(QStringLiteral("O'BRIEN"));
  EXPECT_TRUE(n.Edicion.EsAlta());
  EXPECT_FALSE(n.Edicion.EsModificacion());
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();

  FrmMA_ArticulosSuper& w = ventana();
  QString pedido;
  VentanaArticulo::AltaRapida = [&](const QString& codigo) {
    pedido = codigo;
    return QString();
  };
  w.txtFields[0]->setText(QStringLiteral("7790001"));
  w.UtilCor1_click(QStringLiteral("CARGARAPIDA"));
  EXPECT_EQ(pedido, QStringLiteral("7790001"));
  EXPECT_EQ(w.txtFields[0]->text(), QStringLiteral("7790001")) << "cancelled: the code box stays";
  EXPECT_FALSE(w.Edicion.EsModificacion());

  VentanaArticulo::AltaRapida = [](const QString&) { return QStringLiteral("4"); };
  w.UtilCor1_click(QStringLiteral("CARGARAPIDA"));
  EXPECT_TRUE(w.Edicion.EsModificacion()) << "the created article is shown";
  EXPECT_EQ(caja(w, "descripcion")->text(), stored(QStringLiteral("DESCRIPCION"), 4));
}

// Closing without a host ends the run, with one only hides.
TEST_P(VentanaSuper, ActivacionYCierre) {
  FrmMA_ArticulosSuper& v = ventana();
  v.CargarCodigo(QStringLiteral("393"));
  EXPECT_TRUE(v.Edicion.EsModificacion());

  // Opened by another window: the first activation loads the code the caller
  // put in the box, on the prices with pLlamadaPrecios; later ones do nothing.
  FrmMA_ArticulosSuper& llamada = ventana();
  llamada.pLlamadaInterna = true;
  llamada.pLlamadaPrecios = true;
  llamada.txtFields[0]->setText(QStringLiteral("4"));
  llamada.Form_Activate();
  EXPECT_TRUE(llamada.Edicion.EsModificacion());
  EXPECT_EQ(caja(llamada, "descripcion")->text(), stored(QStringLiteral("DESCRIPCION"), 4));
  EXPECT_EQ(llamada.SSTab2->currentIndex(), 1);
  llamada.SSTab2->setCurrentIndex(0);
  llamada.Form_Activate();
  EXPECT_EQ(llamada.SSTab2->currentIndex(), 0);

  FrmMA_ArticulosSuper& w = ventana();
  w.CargarCodigo(QStringLiteral("393"));
  FrmMA_ArticulosSuper& v2 = w;
  v2.pLlamadaInterna = true;
  v2.show();
  v2.UtilCor1_click(QStringLiteral("CERRAR"));
  EXPECT_TRUE(v2.pCancelar);
  EXPECT_FALSE(v2.isVisible());
  EXPECT_EQ(finalizadas, 0);
  FrmMA_ArticulosSuper& propia = ventana();
  propia.show();
  propia.UtilCor1_click(QStringLiteral("CERRAR"));
  EXPECT_EQ(finalizadas, 1);
}

// Sizes and colours from the settings, the five sexes; an article with sizes
// shows the frame with its stored defaults, one without leaves it hidden.
TEST_P(VentanaSuper, TallesColoresYSexo) {
  for (const char* clave : {"TallesHabilitados", "ColoresHabilitados"})
    cambiar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(QLatin1String(clave)),
            QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(QLatin1String(clave)));
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) "
                          "VALUES ('DATOS', 'TallesHabilitados', 'S,M,L,XL,', '', 0)"));
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) "
                          "VALUES ('DATOS', 'ColoresHabilitados', 'ROJO, AZUL', '', 0)"));
  cambiar(QStringLiteral("UPDATE V_MA_ARTICULOS SET USATALLE = 1, TALLEDEFAULT = 'l', COLORDEFAULT = ' AZUL', "
                         "SEXODEFAULT = 'j' WHERE IDARTICULO = '%1'").arg(codigo25(4)),
          QStringLiteral("UPDATE V_MA_ARTICULOS SET USATALLE = 0, TALLEDEFAULT = NULL, COLORDEFAULT = NULL, "
                         "SEXODEFAULT = NULL WHERE IDARTICULO = '%1'").arg(codigo25(4)));
  FrmMA_ArticulosSuper& v = ventana();
  EXPECT_EQ(v.Edicion.talles, (QStringList{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("XL")}));
  EXPECT_EQ(v.dpdTalle->count(), 4);
  EXPECT_EQ(v.dpdColor->itemText(1), QStringLiteral(" AZUL")) << "an item keeps its leading blank";
  ASSERT_EQ(v.dpdSexo->count(), 5);
  EXPECT_TRUE(v.dpdSexo->itemText(3).startsWith(QStringLiteral("J - JUNIOR")));
  EXPECT_TRUE(v.dpdSexo->itemText(3).endsWith(QStringLiteral(" J")));

  v.CargarCodigo(QStringLiteral("4"));
  EXPECT_TRUE(v.FrmTalleColorSexo->isVisibleTo(&v));
  EXPECT_EQ(v.dpdTalle->currentIndex(), 2) << "found without regard to case";
  EXPECT_EQ(v.dpdColor->currentIndex(), 1);
  EXPECT_EQ(v.dpdSexo->currentIndex(), 3);
  EXPECT_TRUE(v.ChkFields[8]->isChecked());

  v.UtilCor1_click(QStringLiteral("NUEVO"));
  EXPECT_FALSE(v.FrmTalleColorSexo->isVisibleTo(&v));
  v.CargarCodigo(QStringLiteral("5"));
  EXPECT_FALSE(v.FrmTalleColorSexo->isVisibleTo(&v));
}

// Shift+Enter steps through the inner tabs and back to the first; the
// coefficient boxes select their text, move on with Enter and switch the
// look-up command off.
TEST_P(VentanaSuper, TeclasYCajasDeCoeficientes) {
  FrmMA_ArticulosSuper& v = ventana();
  v.show();
  v.CargarCodigo(QStringLiteral("393"));
  for (int esperado : {1, 2, 0}) {
    int k = 13;
    v.Form_KeyDown(k, 1);
    EXPECT_EQ(v.SSTab2->currentIndex(), esperado);
  }
  v.SSTab2->setCurrentIndex(2);
  QLineEdit* coef = v.TxtCoeficiente[0];
  coef->setFocus();
  v.TxtCoeficiente_GotFocus(0);
  EXPECT_EQ(coef->selectedText(), QStringLiteral("12"));
  v.UtilCor1->setConsultaEnabled(true);
  QTest::keyClick(coef, Qt::Key_5);
  EXPECT_FALSE(v.UtilCor1->ConsultaEnabled()) << "any key in a unit coefficient box";
  v.UtilCor1->setConsultaEnabled(true);
  v.txtCoefEAN_GotFocus(0);
  EXPECT_FALSE(v.UtilCor1->ConsultaEnabled()) << "entering a barcode coefficient box";
}

// ---- the validation frame ------------------------------------------------------------------------

// The window shown and active, so the focus moves as the user sees it.
void activar(FrmMA_ArticulosSuper& v) {
  v.show();
  v.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
}

// Types a value into a box and presses Enter.
void teclear(QLineEdit* box, const QString& texto) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, texto);
  QTest::keyClick(box, Qt::Key_Return);
}

// The cost frame of the worked example: list price 100 in class 4, Dto1 10,
// Rec1 2, taxes 3, freight 4, insurance 1.5, the demo's policy of class 1 at
// 30 % over the cost; no other discount.
void marcoDeEjemplo(FrmMA_ArticulosSuper& v) {
  v.Edicion.ajustes.limpieza.claseListaProv = QStringLiteral("4");
  for (const QString& dato : articulos_super::CajasPreciosSuper::Campos())
    if (dato.startsWith(QLatin1String("Dto")) || dato.startsWith(QLatin1String("Rec")) ||
        dato.startsWith(QLatin1String("FhDto")))
      v.txtFields.ByDataField(dato)->clear();
  caja(v, "precio4")->setText(QStringLiteral("100"));
  caja(v, "Dto1")->setText(QStringLiteral("10"));
  caja(v, "Rec1")->setText(QStringLiteral("2"));
  caja(v, "Impuestos")->setText(QStringLiteral("3"));
  caja(v, "precio2")->setText(QStringLiteral("4"));
  caja(v, "PorcSeguro")->setText(preciossuperprueba::t("1.5"));
  caja(v, "PoliticaPrecios")->setText(QStringLiteral("2000"));
}

// A discount typed recomputes the net price, the cost and the policy's price
// to the cent; the focus moves on.
TEST_P(VentanaSuper, DescuentoRecalculaCostoYPrecios) {
  FrmMA_ArticulosSuper& v = ventana();
  activar(v);
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("393")));
  v.SSTab2->setCurrentIndex(1);
  marcoDeEjemplo(v);
  ui::Script::clear();
  // The price tab freezes the supplier's discounts; the box's rule is the same.
  caja(v, "Dto2")->setEnabled(true);
  teclear(caja(v, "Dto2"), QStringLiteral("5"));
  EXPECT_FALSE(v.Edicion.hayError);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(v.PrecioNeto->text(), preciossuperprueba::t("90.21"));
  EXPECT_EQ(caja(v, "Costo")->text(), preciossuperprueba::t("95.71"));
  EXPECT_EQ(caja(v, "precio1")->text(), preciossuperprueba::t("124.42"));
  EXPECT_EQ(caja(v, "precio4")->text(), QStringLiteral("100"));
  EXPECT_FALSE(caja(v, "Dto2")->hasFocus()) << "a value taken moves the focus on";
}

// A cost the policy cannot price (a formula dividing by zero) is refused:
// the message under "Aviso al operador...", the prices as they were, the
// focus kept. A discount typed and left is validated on leaving, refused
// once, and the focus comes back.
TEST_P(VentanaSuper, CostoRechazadoAvisaYConservaElFoco) {
  cambiar(QStringLiteral("INSERT INTO V_TA_POLITICAPRECIOS (CODIGO, DESCRIPCION, FCOSTO, FCLASE1) "
                         "VALUES ('9999', 'DIVIDE', '<COSTO>', '<COSTO>/0+1')"),
          QStringLiteral("DELETE FROM V_TA_POLITICAPRECIOS WHERE CODIGO = '9999'"));
  FrmMA_ArticulosSuper& v = ventana();
  activar(v);
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("393")));
  v.SSTab2->setCurrentIndex(1);
  v.Edicion.ajustes.limpieza.claseListaProv = QStringLiteral("4");
  caja(v, "PoliticaPrecios")->setText(QStringLiteral("9999"));
  const QString precio1 = caja(v, "precio1")->text();
  ui::Script::clear();
  // The cost box is locked: the components' cost is what writes it.
  QLineEdit* costo = caja(v, "Costo");
  costo->setFocus();
  costo->setText(QStringLiteral("80"));
  QTest::keyClick(costo, Qt::Key_Return);
  EXPECT_TRUE(v.Edicion.hayError);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Aviso al operador..."));
  EXPECT_EQ(ui::Script::asked()[0].buttons & ui::vbInformation, ui::vbInformation);
  EXPECT_TRUE(ui::Script::asked()[0].prompt.startsWith(QStringLiteral("No se pudo calcular")))
      << ui::Script::asked()[0].prompt.toStdString();
  EXPECT_TRUE(costo->hasFocus());
  EXPECT_EQ(caja(v, "precio1")->text(), precio1);
  EXPECT_EQ(costo->text(), QStringLiteral("80"));

  ui::Script::clear();
  QLineEdit* lista = caja(v, "Dto1");
  lista->setEnabled(true);  // frozen by the price tab; the rule on leaving is the same
  lista->setFocus();
  lista->selectAll();
  QTest::keyClicks(lista, QStringLiteral("7"));
  caja(v, "Rec1")->setFocus(Qt::MouseFocusReason);
  QTest::qWait(20);
  EXPECT_EQ(ui::Script::prompts().size(), 1) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_TRUE(lista->hasFocus()) << "a refusal on leaving brings the focus back";
  EXPECT_TRUE(v.Edicion.hayError);
  EXPECT_EQ(caja(v, "precio1")->text(), precio1);
}

// The description labels show the loaded article's codes; a code with no row
// is refused naming its table.
TEST_P(VentanaSuper, EtiquetasDeLosCodigosYCodigoInexistente) {
  FrmMA_ArticulosSuper& v = ventana();
  activar(v);
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("393")));
  const auto descripcion = [&](const char* tabla, const char* clave, const char* columna) {
    return valor(QStringLiteral("SELECT DESCRIPCION FROM %1 WHERE %2 = (SELECT %3 FROM V_MA_ARTICULOS "
                                "WHERE IDARTICULO = '%4')")
                     .arg(QLatin1String(tabla), QLatin1String(clave), QLatin1String(columna), codigo25(393)));
  };
  const QString rubro = descripcion("V_TA_RUBROS", "IDRUBRO", "IDRUBRO");
  const QString unidad = descripcion("V_TA_UNIDAD", "IDUNIDAD", "IDUNIDAD");
  const QString caja1 = descripcion("V_TA_UNIDAD", "IDUNIDAD", "UMCB1");
  ASSERT_FALSE(rubro.isEmpty());
  EXPECT_EQ(v.lblDesc.ByDataField(QStringLiteral("IdRubro"))->text(), rubro);
  EXPECT_EQ(v.lblDesc.ByDataField(QStringLiteral("IdUnidad"))->text(), unidad);
  EXPECT_EQ(v.lblDesc.ByDataField(QStringLiteral("UMCB1"))->text(), caja1);
  EXPECT_EQ(v.lblDesc.ByDataField(QStringLiteral("UMCB4"))->text(), QStringLiteral("..."));

  ui::Script::clear();
  QLineEdit* tipo = caja(v, "IdTipo");
  teclear(tipo, QStringLiteral("9999"));
  EXPECT_TRUE(v.Edicion.hayError);
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Codigo Inexistente, Tabla V_ta_tipoarticulo")});
  EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Aviso al operador..."));
  EXPECT_TRUE(tipo->hasFocus());
}

// Every box before a save: the loaded article passes; a refused box stops it.
TEST_P(VentanaSuper, DatosValidos) {
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("393")));
  ui::Script::clear();
  v.Edicion.grabando = true;
  EXPECT_TRUE(v.DatosValidos()) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_FALSE(v.Edicion.validacionFinal);
  caja(v, "Dto3")->setText(QStringLiteral("x"));
  EXPECT_FALSE(v.DatosValidos());
  EXPECT_TRUE(v.Edicion.hayError);
  EXPECT_EQ(ui::Script::prompts().size(), 1);
  v.Edicion.grabando = false;
}

// The article of the start (7) given up with Esc, and another (8) typed in
// the code box and confirmed with Enter: every box, tick and list shows what
// the same keys show in a window that never held 7, with keep-values off
// and on; and F2 stores 8 as it was. Article 7 has a value in every box that
// is empty for 8.
TEST_P(VentanaSuper, CadaCajaMuestraElArticuloAbiertoConTeclas) {
  using namespace articulosprueba;
  const QString siete = codigo25(7), ocho = codigo25(8);
  for (const QString& codigo : {siete, ocho})
    for (const QString& sql : RestaurarColumnas([this](const QString& q) { return valor(q); }, codigo, ColumnasSieteYOcho()))
      cambiar(sql, sql);
  for (const QString& sql : SentenciasSieteYOcho(siete, ocho)) ejecutar(sql);
  for (const bool mantener : {false, true}) {
    SCOPED_TRACE(mantener ? "mantener valores" : "sin mantener valores");
    FrmMA_ArticulosSuper& w = ventana();
    AbrirConTeclas(w, mantener, QStringLiteral("8"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(w.Edicion.EsModificacion());
    const QMap<QString, QString> sinAnterior = CajasDeVentana(w);

    vb::App::setCommand(QStringLiteral(" ; @server=sqlite:var; @dbname=demo; @IdArticulo=7;"));
    FrmMA_ArticulosSuper& v = ventana();
    vb::App::setCommand(QString());
    DejarSieteConEsc(v, sinAnterior);
    if (HasFatalFailure()) return;
    ui::Script::clear();
    Teclas(QStringLiteral("8"));
    Tecla(Qt::Key_Return);
    ASSERT_TRUE(v.Edicion.EsModificacion());
    EXPECT_EQ(DiferenciasDeCajas(CajasDeVentana(v), sinAnterior), QStringList());

    const ktprueba::Filas antes = FilaDeArticulo(conexion(), ocho);
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
    EXPECT_EQ(ktprueba::CambiosDeFilas(QStringLiteral("8"), antes, FilaDeArticulo(conexion(), ocho)), QStringList());
  }
}

// A code scanned right after an unchanged save, a key every 12 ms: F2's
// release opens the code search over the emptied code box, and the event loop
// may or may not turn between two keys while the window settles. Whichever
// keys arrive together, they reach the search in the order typed, and the
// search starts from the empty box, not from the code scanned before; Enter
// opens the code scanned, which is saved unchanged for the next turn.
TEST_P(VentanaSuper, UnCodigoEscaneadoTrasGrabarLlegaEnOrden) {
  FrmMA_ArticulosSuper& v = ventana();
  v.show();
  v.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("393")));
  // The keys go where the focus is, as the keyboard's do.
  const auto tecla = [](Qt::Key k, bool esperar) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), k, Qt::NoModifier, esperar ? 12 : 0);
  };
  for (const char* codigo : {"393", "204"}) {
    // Bit i: the loop turns before key i + 1 after F2 (the three digits, Enter).
    for (int pausas = 0; pausas < 16; ++pausas) {
      SCOPED_TRACE(std::string(codigo) + " pausas " + std::to_string(pausas));
      ui::Script::clear();
      tecla(Qt::Key_F2, true);
      ASSERT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
      for (int i = 0; i < 3; ++i) tecla(Qt::Key(Qt::Key_0 + (codigo[i] - '0')), pausas & (1 << i));
      tecla(Qt::Key_Return, pausas & 8);
      QTest::qWait(30);
      ASSERT_EQ(v.txtFields[0]->text().trimmed(), QLatin1String(codigo));
      EXPECT_EQ(caja(v, "descripcion")->text(), stored(QStringLiteral("DESCRIPCION"), QByteArray(codigo).toInt()));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, VentanaSuper, KT_MOTORES);

}  // namespace
