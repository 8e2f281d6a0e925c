// The supermarket article window's price tab on the demo business: the sales
// grid with its lists and a group that expands, editing a cell with the
// mark-up and price following the cost, the cells that open, the currency
// combo by code, the global increase, and the rules under them.
#include "PreciosSuperPrueba.h"

#include "articles/widgets/EstadoArticulos.h"
#include "articles/validation/ConsultasValidacion.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"
#include "articles_super/GrabacionArticuloSuper.h"
#include "articles_super/widgets/GrillaVentasSuper.h"
#include "articles_super/PestanaPreciosSuper.h"
#include "common/Formato.h"
#include "common/Lanzador.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"
#include "pricelists/widgets/FrmTarifario.h"
#include "support/BaseDatosPrueba.h"

#include "platform/corwprint/ArchivoIni.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ado/TransactionScope.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <map>
#include <memory>

namespace {

using namespace articulos_super;
using preciossuperprueba::importe;
using preciossuperprueba::t;

const QString kArticulo = QStringLiteral("393");
const QString kCodigo = QStringLiteral("393").rightJustified(25, u' ');

class PestanaPrecios : public ktprueba::BaseDatosPrueba {
 protected:
  PestanaPrecios()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_super_tab"),
                         .nombre = QStringLiteral("super_tab"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo,
                         .vaciarEnPg = {QStringLiteral("TA_CONFIG_FORM")}}) {}

  void despuesDeAbrir() override {
    estadoArticulos().ClaveEstacion = [] { return QStringLiteral("EQUIPO|SUPER"); };
    vb::App::setCommand(QString());
    corwprint::ArchivoIni::instancia().GrabarValorIni(QStringLiteral("KT700zm.INI"),
                                                      QStringLiteral("EQUIPO|SUPERLimpiarPantallaDeArticulos"),
                                                      QStringLiteral("Valor"), QStringLiteral("0"));
    // The price classes by role, whatever the demo sets.
    ajuste(QStringLiteral("ClasePrecioVenta"), QStringLiteral("1"));
    ajuste(QStringLiteral("ClasePrecioCompulsa"), QStringLiteral("2"));
    ajuste(QStringLiteral("ClasePrecioSugerido"), QStringLiteral("3"));
    ajuste(QStringLiteral("ClasePrecioOferta"), QStringLiteral("4"));
    ajuste(QStringLiteral("RespetarMKUP"), QStringLiteral("NO"));
    ajuste(QStringLiteral("RespetarVentaSobreMKUP"), QStringLiteral("NO"));
    ajuste(QStringLiteral("PreciosArticulosPorBorrador"), QStringLiteral("NO"));
    ajuste(QStringLiteral("ClasePrecioListaProv"), QStringLiteral("1"));
    ui::Script::clear();
  }

  void TearDown() override {
    ventana_.reset();
    common::setIniciador({});
    for (const QString& sql : restaurar_) ejecutar(sql);
    restaurar_.clear();
    for (const auto& [clave, valor] : ajustes_) GrabaCfg(clave, vb::Variant(valor));
    ajustes_.clear();
    vb::App::setCommand(std::nullopt);
    BaseDatosPrueba::TearDown();
  }

  // A setting for the test; its value before comes back at the end.
  void ajuste(const QString& clave, const QString& valor) {
    ajustes_.prepend({clave, Cfg(clave)});
    GrabaCfg(clave, vb::Variant(valor));
  }
  void cambiar(const QString& sql, const QString& deshacer) {
    ejecutar(sql);
    restaurar_.prepend(deshacer);
  }
  // Two more sales lists of the article in one group.
  void conGrupo() {
    cambiar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES "
                           "('ZT1', 'V', 'ZA CENTRO'), ('ZT2', 'V', 'ZB NORTE')"),
            QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA LIKE 'ZT%'"));
    cambiar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, UTILIDAD, PRECIO1, "
                           "CONIVA, ACTUALIZABASE, GRUPO) VALUES "
                           "('ZT1', 'V', '%1', 'ZA CENTRO', 10, 111, 1, 0, 'CADENA'), "
                           "('ZT2', 'V', '%1', 'ZB NORTE', 20, 222, 1, 0, 'CADENA')")
                .arg(kCodigo),
            QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA LIKE 'ZT%'"));
  }

  FrmMA_ArticulosSuper& ventana() {
    ventana_.reset();
    sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
    ventana_ = std::make_unique<FrmMA_ArticulosSuper>();
    ventana_->Cargar();
    return *ventana_;
  }

  std::unique_ptr<FrmMA_ArticulosSuper> ventana_;

 private:
  QStringList restaurar_;
  QList<std::pair<QString, QString>> ajustes_;
};

QLineEdit* caja(FrmMA_ArticulosSuper& v, const char* dato) { return v.txtFields.ByDataField(QLatin1String(dato)); }

QStringList textosColumna(ui::FlexGrid* g, int c) {
  QStringList r;
  for (int f = 1; f < g->Rows(); ++f) r << g->TextMatrix(f, c);
  return r;
}

int filaDe(ui::FlexGrid* g, const QString& nombre) {
  for (int f = 1; f < g->Rows(); ++f)
    if (g->TextMatrix(f, 0) == nombre) return f;
  return -1;
}

// Types `texto` into the cell (row, col) through its editor and confirms it with Enter.
void editar(FrmMA_ArticulosSuper& v, int fila, int col, const QString& texto) {
  ui::FlexGrid* g = v.MSFlexGrid6;
  g->setRow(fila);
  g->setCol(col);
  v.Ventas->Editor().MsflexGridEdt(32);
  ASSERT_FALSE(v.txtEditV->isHidden()) << "the cell opens";
  v.txtEditV->setText(texto);
  QTest::keyClick(v.txtEditV, Qt::Key_Return);
}

// The demo's mate: its retail list and the wholesale group; the group
// expands into its list and the price tab brings the groups back.
TEST_P(PestanaPrecios, LasListasYUnGrupoQueSeExpande) {
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(kArticulo));
  ui::FlexGrid* g = v.MSFlexGrid6;
  EXPECT_FALSE(g->isHidden());
  ASSERT_EQ(g->Cols(), 16);
  QStringList titulos;
  for (int c = 0; c < 9; ++c) titulos << g->TextMatrix(0, c);
  EXPECT_EQ(titulos, (QStringList{"LISTA O GRUPO", "MKTEORICO", "MK REAL", v.NOM_PCLASE1, v.NOM_PCLASE2, v.NOM_PCLASE3,
                                  v.NOM_PCLASE4, "Oferta_Desde", "Oferta_Hasta"}));
  EXPECT_EQ(textosColumna(g, 0), (QStringList{"LISTA MINORISTA", "MAYORISTAS", "", ""}));
  EXPECT_EQ(textosColumna(g, 14).mid(0, 2), (QStringList{"L", "G"}));
  EXPECT_EQ(g->TextMatrix(2, 3), v.Ventas->Filas()[1].venta() == importe("4613") ? t("4613.00") : QString())
      << "a group shows its first list, with the price decimals";
  EXPECT_EQ(g->ColWidth(0), 2000);
  EXPECT_EQ(g->ColWidth(14), 0);
  EXPECT_EQ(g->ColWidth(15), 0);
  EXPECT_GT(g->ColWidth(3), 0);
  EXPECT_EQ(v.IndiceGrid6(QStringLiteral("  oferta_desde ")), 7);
  EXPECT_EQ(v.IndiceGrid6(QStringLiteral("NINGUNA")), 16);
  EXPECT_EQ(v.ColGrid(QStringLiteral("NINGUNA")), -1);

  // The expand button shows on the name of a group row only.
  g->setRow(1);
  g->setCol(0);
  EXPECT_TRUE(v.cmdDesagrupar->isHidden()) << "a list row";
  g->setRow(2);
  g->setCol(1);
  EXPECT_TRUE(v.cmdDesagrupar->isHidden()) << "another column of the group row";
  g->setCol(0);
  EXPECT_FALSE(v.cmdDesagrupar->isHidden());
  v.cmdDesagrupar->click();
  EXPECT_TRUE(v.cmdDesagrupar->isHidden());
  ASSERT_EQ(g->Cols(), 12);
  const QStringList expandida = textosColumna(g, 0);
  EXPECT_TRUE(expandida.contains(QStringLiteral("LISTA MINORISTA")));
  EXPECT_TRUE(expandida.contains(QStringLiteral("LISTA MAYORISTA")));
  EXPECT_FALSE(expandida.contains(QStringLiteral("MAYORISTAS")));
  EXPECT_EQ(textosColumna(g, 10).mid(0, 2), (QStringList{"L", "L"}));
  // The price tab brings the grouped layout back.
  v.DatosTab1();
  EXPECT_EQ(g->Cols(), 16);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

TEST_P(PestanaPrecios, SinClasesConfiguradasLaGrillaQuedaVacia) {
  ajuste(QStringLiteral("ClasePrecioOferta"), QString());
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(kArticulo));
  EXPECT_EQ(v.MSFlexGrid6->Rows(), 2);
  EXPECT_EQ(v.MSFlexGrid6->Cols(), 10);
  EXPECT_EQ(v.MSFlexGrid6->TextMatrix(0, 0), QString());
}

// Every amount of the grid shows whole in its column: a wide offer price
// and a sales price under a title shorter than their texts are not cut.
TEST_P(PestanaPrecios, NingunImporteQuedaCortado) {
  cambiar(QStringLiteral("UPDATE V_TARIFARIO SET PRECIO1 = 115044.84, PRECIO4 = 114318.54 WHERE IDARTICULO = '%1' "
                         "AND IDLISTA = '   1' AND TIPOLISTA = 'V'")
              .arg(kCodigo),
          QStringLiteral("UPDATE V_TARIFARIO SET PRECIO1 = %2, PRECIO4 = %3 WHERE IDARTICULO = '%1' AND IDLISTA = '   1' "
                         "AND TIPOLISTA = 'V'")
              .arg(kCodigo,
                   valor(QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO WHERE IDARTICULO = '%1' AND IDLISTA = '   1' "
                                        "AND TIPOLISTA = 'V'").arg(kCodigo)),
                   valor(QStringLiteral("SELECT PRECIO4 FROM V_TARIFARIO WHERE IDARTICULO = '%1' AND IDLISTA = '   1' "
                                        "AND TIPOLISTA = 'V'").arg(kCodigo))));
  FrmMA_ArticulosSuper& v = ventana();
  v.show();
  ASSERT_TRUE(v.CargarCodigo(kArticulo));
  ui::FlexGrid* g = v.MSFlexGrid6;
  ASSERT_EQ(g->TextMatrix(1, 0), QStringLiteral("LISTA MINORISTA"));
  EXPECT_EQ(corwprint::Utilidades::instancia().ValorMoneda(g->TextMatrix(1, 6)), importe("114318.54"));
  const QFontMetrics fm(g->font());
  const int margenes = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
  QStringList cortados;
  for (int c = 0; c < g->Cols(); ++c) {
    if (g->ColWidth(c) == 0) continue;
    for (int f = 0; f < g->Rows(); ++f)
      if (fm.horizontalAdvance(g->TextMatrix(f, c)) + margenes > g->columnWidth(c - g->FixedCols()))
        cortados << QStringLiteral("%1,%2 %3").arg(f).arg(c).arg(g->TextMatrix(f, c));
  }
  EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'|').toStdString();
}

// Cost 100 and VAT 21: a price of 121 on a VAT list is no gain; the same
// price of an exempt article is 21 %; a mark-up typed gives its price.
TEST_P(PestanaPrecios, ElMarkUpRealSigueAlCostoYAlPrecio) {
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(kArticulo));
  ui::FlexGrid* g = v.MSFlexGrid6;
  const int conIva = filaDe(g, QStringLiteral("LISTA MINORISTA"));
  const int sinIva = filaDe(g, QStringLiteral("MAYORISTAS"));
  ASSERT_GT(conIva, 0);
  ASSERT_GT(sinIva, 0);
  ASSERT_TRUE(v.Ventas->FilaDe(conIva)->conIva);
  ASSERT_FALSE(v.Ventas->FilaDe(sinIva)->conIva);
  caja(v, "Costo")->setText(QStringLiteral("100"));
  caja(v, "TasaIVA")->setText(QStringLiteral("21"));
  v.ChkFields.ByDataField(QStringLiteral("Exento"))->setChecked(false);
  const int venta = v.ColGrid(v.NOM_PCLASE1);
  const int mk = v.ColGrid(QStringLiteral("MK REAL"));
  ASSERT_EQ(venta, 3);

  editar(v, conIva, venta, QStringLiteral("121"));
  EXPECT_EQ(g->TextMatrix(conIva, mk), common::FmtMoneda(vb::Variant(vb::Currency()), vb::Variant(2)));
  EXPECT_EQ(g->TextMatrix(conIva, mk), t("0.00"));
  EXPECT_EQ(v.Ventas->FilaDe(conIva)->venta(), importe("121"));
  EXPECT_EQ(g->Col(), venta + 1) << "Enter moves one column right";
  EXPECT_TRUE(v.txtEditV->isHidden());

  v.ChkFields.ByDataField(QStringLiteral("Exento"))->setChecked(true);
  v.CalculaUtilidadGrid();
  EXPECT_EQ(g->TextMatrix(conIva, mk), t("21.00"));

  editar(v, sinIva, mk, QStringLiteral("30"));
  EXPECT_EQ(g->TextMatrix(sinIva, venta), t("130.00"));
  EXPECT_EQ(v.Ventas->FilaDe(sinIva)->mkReal, importe("30"));

  // Esc drops what was typed.
  g->setRow(sinIva);
  g->setCol(venta);
  v.Ventas->Editor().MsflexGridEdt(u'9');
  EXPECT_EQ(v.txtEditV->text(), QStringLiteral("9"));
  QTest::keyClick(v.txtEditV, Qt::Key_Escape);
  EXPECT_TRUE(v.txtEditV->isHidden());
  EXPECT_EQ(g->TextMatrix(sinIva, venta), t("130.00"));
  EXPECT_FALSE(v.Ventas->Filas().empty()) << "the article stays: Escape ends the edit only";
  EXPECT_TRUE(v.HayCambios()) << "a cell edited is a change of the article";
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

// The name, the VAT flag, the hidden columns and a row without a list never
// open; a refused cell moves the cursor on. An offer date takes its mask.
TEST_P(PestanaPrecios, LasCeldasQueAbrenYLaMascaraDeFecha) {
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(kArticulo));
  ui::FlexGrid* g = v.MSFlexGrid6;
  struct Caso {
    int fila;
    int col;
    bool abre;
  } casos[] = {{1, 0, false}, {1, 13, false}, {1, 14, false}, {1, 15, false}, {g->Rows() - 1, 3, false},
               {1, 1, true},  {1, 3, true},   {1, 7, true},   {1, 12, true}};
  for (const Caso& c : casos) {
    g->setRow(c.fila);
    g->setCol(c.col);
    v.Ventas->Editor().MsflexGridEdt(32);
    EXPECT_EQ(!v.txtEditV->isHidden(), c.abre) << c.fila << "," << c.col;
    if (c.abre) {
      QTest::keyClick(v.txtEditV, Qt::Key_Escape);
    } else if (c.fila == 1 && c.col == 0) {
      EXPECT_EQ(g->Col(), 1) << "moved on to the right";
    }
  }

  g->setRow(1);
  g->setCol(v.IndiceGrid6(QStringLiteral("Oferta_Desde")));
  v.Ventas->Editor().MsflexGridEdt(32);
  ASSERT_FALSE(v.txtEditV->isHidden());
  EXPECT_EQ(v.txtEditV->maxLength(), 10);
  EXPECT_EQ(ui::Tag(v.txtEditV), QStringLiteral("Fecha"));
  v.txtEditV->clear();
  QTest::keyClicks(v.txtEditV, QStringLiteral("01022030"));
  EXPECT_EQ(v.txtEditV->text(), QStringLiteral("01/02/2030"));
  QTest::keyClick(v.txtEditV, Qt::Key_Return);
  EXPECT_EQ(v.Ventas->FilaDe(1)->ofertaDesde, QStringLiteral("01/02/2030"));
  EXPECT_EQ(g->TextMatrix(1, 7), QStringLiteral("01/02/2030"));
}

// A click (or two) below the list rows or on the grid's scroll bar moves
// nothing: no editor opens, and what is typed next goes to the cell chosen.
TEST_P(PestanaPrecios, LosClicsFueraDeLasCeldasNoMuevenElCursor) {
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(kArticulo));
  v.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
  v.SSTab2->setCurrentIndex(1);
  ui::FlexGrid* g = v.MSFlexGrid6;
  ASSERT_TRUE(g->isVisible());
  const int fila = filaDe(g, QStringLiteral("LISTA MINORISTA"));
  ASSERT_GT(fila, 0);
  // The vertical bar's arrow first, on the grid as the window lays it out;
  // then the grid made taller, to leave room below its rows.
  QScrollBar* vertical = g->verticalScrollBar();
  if (vertical->isVisible()) {
    g->setRow(fila);
    g->setCol(3);
    QTest::mouseClick(vertical, Qt::LeftButton, {}, {vertical->width() / 2, vertical->height() - 4});
    EXPECT_EQ(g->Row(), fila);
    EXPECT_EQ(g->Col(), 3);
    EXPECT_TRUE(v.txtEditV->isHidden());
  }
  g->setHeight(g->Height() + 2000);
  QCoreApplication::processEvents();
  QScrollBar* barra = g->horizontalScrollBar();
  struct Lugar {
    const char* nombre;
    QWidget* donde;
    QPoint punto;
  };
  const QModelIndex ultima = g->model()->index(g->model()->rowCount() - 1, 0);
  const int debajo = g->visualRect(ultima).bottom() + 4;
  ASSERT_LT(debajo, g->viewport()->height()) << "la grilla deja lugar bajo sus filas";
  std::vector<Lugar> lugares{{"debajo de las filas", g->viewport(), {4, debajo}}};
  if (barra->isVisible()) lugares.push_back({"barra de desplazamiento", barra, {barra->width() - 4, barra->height() - 4}});
  for (const Lugar& l : lugares) {
    for (const bool doble : {false, true}) {
      SCOPED_TRACE(testing::Message() << l.nombre << (doble ? ", doble clic" : ""));
      if (l.donde == g->viewport()) {
        ASSERT_FALSE(g->indexAt(l.punto).isValid()) << "fuera de las celdas";
      }
      g->setRow(fila);
      g->setCol(3);
      if (doble)
        QTest::mouseDClick(l.donde, Qt::LeftButton, {}, l.punto);
      else
        QTest::mouseClick(l.donde, Qt::LeftButton, {}, l.punto);
      EXPECT_EQ(g->Row(), fila);
      EXPECT_EQ(g->Col(), 3);
      EXPECT_TRUE(v.txtEditV->isHidden()) << "ningún editor se abrió";
    }
  }
  std::map<int, vb::Currency> antes;
  for (int f = 1; f < g->Rows(); ++f)
    if (const FilaVentaSuper* r = v.Ventas->FilaDe(f)) antes[f] = r->venta();
  g->setFocus();
  QTest::keyClicks(g, QStringLiteral("9"));
  ASSERT_FALSE(v.txtEditV->isHidden());
  QTest::keyClicks(v.txtEditV, QStringLiteral("99"));
  QTest::keyClick(v.txtEditV, Qt::Key_Return);
  EXPECT_EQ(v.Ventas->FilaDe(fila)->venta(), importe("999"));
  for (const auto& [f, venta] : antes) {
    if (f != fila) {
      EXPECT_EQ(v.Ventas->FilaDe(f)->venta(), venta) << f;
    }
  }
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

// The survey and offer of the row entered, once the grid was clicked; a row
// with neither hides the panel.
TEST_P(PestanaPrecios, ElPanelDeCompulsaSigueALaFila) {
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(kArticulo));
  ui::FlexGrid* g = v.MSFlexGrid6;
  const int conPanel = filaDe(g, QStringLiteral("LISTA MINORISTA"));
  const int sinPanel = filaDe(g, QStringLiteral("MAYORISTAS"));
  g->setRow(sinPanel);
  g->setRow(conPanel);
  EXPECT_TRUE(v.FrmCompulsa->isHidden()) << "no click in the grid yet";
  EXPECT_EQ(v.LblPrecioInsert->text(), QStringLiteral("0.00"));

  emit g->Click();
  g->setRow(sinPanel);
  g->setRow(conPanel);
  ASSERT_FALSE(v.FrmCompulsa->isHidden());
  EXPECT_EQ(v.lblNumeroCompulsa->text(), QStringLiteral("00000017"));
  EXPECT_EQ(v.lblCompetidor[0]->text(), QStringLiteral("LA ANONIMA"));
  EXPECT_EQ(v.lblCompetidor[2]->text(), QStringLiteral("Competidor 3"));
  EXPECT_EQ(v.lblCompulsa[2]->text(), QString());
  EXPECT_TRUE(v.lblOfertDesde->text().startsWith(QStringLiteral("Oferta Desde....: 01/12/2026")));
  EXPECT_EQ(v.LblPrecioInsert->text(), QStringLiteral("5490"));
  v.lblOcultarCompulsa->click();
  EXPECT_TRUE(v.FrmCompulsa->isHidden());

  g->setRow(sinPanel);
  EXPECT_TRUE(v.FrmCompulsa->isHidden());
  EXPECT_EQ(v.LblPrecioInsert->text(), QStringLiteral("0.00"));
  // A field box taking the focus ends the grid's turn.
  v.mEnGrillaVentas = false;
  g->setRow(conPanel);
  EXPECT_TRUE(v.FrmCompulsa->isHidden());
}

// In drafts mode what differs from the pending drafts is marked: the cost
// box with the draft as its tip, the retail price's cell, and a note line.
TEST_P(PestanaPrecios, LosBorradoresMarcanLoQueDifiere) {
  ajuste(QStringLiteral("PreciosArticulosPorBorrador"), QStringLiteral("SI"));
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(kArticulo));
  ASSERT_TRUE(v.pBorrador);
  QLineEdit* costo = caja(v, "Costo");
  EXPECT_TRUE(costo->font().bold());
  EXPECT_EQ(costo->toolTip(), common::FmtMoneda(vb::Variant(importe("3890")), vb::Variant(-1)));
  ui::FlexGrid* g = v.MSFlexGrid6;
  const int fila = filaDe(g, QStringLiteral("LISTA MINORISTA"));
  g->setRow(fila);
  g->setCol(3);
  EXPECT_TRUE(g->CellFontBold()) << "the retail price differs from its draft";
  EXPECT_EQ(g->CellForeColor(), 192);
  g->setCol(1);
  EXPECT_FALSE(g->CellFontBold()) << "no draft of the theoretical mark-up";
  EXPECT_TRUE(v.txtToolsTips->toPlainText().startsWith(QStringLiteral("LISTA MINORISTA: ")))
      << v.txtToolsTips->toPlainText().toStdString();
  EXPECT_FALSE(v.ImgToolTips->isHidden());
}

// The save takes the grid's rows as edited: a group row's price reaches
// every list of the group.
TEST_P(PestanaPrecios, LaGrabacionLlevaLasFilasEditadas) {
  conGrupo();
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(kArticulo));
  ui::FlexGrid* g = v.MSFlexGrid6;
  const int cadena = filaDe(g, QStringLiteral("CADENA"));
  ASSERT_GT(cadena, 0);
  editar(v, cadena, 3, QStringLiteral("999"));
  articulos_super::ArticuloSuperAGrabar a;
  v.VentasAGrabar(a);
  ASSERT_TRUE(a.sentenciasVentas);
  ASSERT_EQ(a.ventas.size(), v.Ventas->Filas().size());
  {
    // The save runs what the grid gives it, in its transaction.
    ado::TransactionScope tx(sesion().gDB().gCnn());
    const QStringList sentencias = a.sentenciasVentas();
    EXPECT_FALSE(sentencias.isEmpty());
    for (const QString& s : sentencias) valorsql::ejecutar(sesion().gDB().gCnn(), s, {});
    tx.commit();
  }
  for (const char* lista : {"ZT1", "ZT2"})
    EXPECT_EQ(valor(QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO WHERE IDLISTA = '%1'").arg(QLatin1String(lista)))
                  .toDouble(),
              999.0)
        << lista;

  EXPECT_FALSE(a.proveedorCompartido);
  // A supplier shared with the company group: each draft asks before it goes there.
  cambiar(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, PROVEEDORCOMPARTIDO) VALUES ('%1', 1)")
              .arg(caja(v, "CuentaProveedor")->text()),
          QStringLiteral("DELETE FROM MA_CUENTASADIC WHERE CODIGO = '%1'").arg(caja(v, "CuentaProveedor")->text()));
  articulos_super::ArticuloSuperAGrabar compartido;
  v.VentasAGrabar(compartido);
  EXPECT_TRUE(compartido.proveedorCompartido);
  ASSERT_TRUE(compartido.copiarBorrador);
  ui::Script::clear();
  ui::Script::answer(ui::vbNo);
  EXPECT_FALSE(compartido.copiarBorrador(QStringLiteral("   1")));
  EXPECT_EQ(ui::Script::prompts(),
            QStringList{QStringLiteral("¿Desea actualizar la Empresa Compartida sobre la lista de precios    1?")});

  // Hidden, the grid writes nothing.
  v.MSFlexGrid6->hide();
  articulos_super::ArticuloSuperAGrabar oculto;
  v.VentasAGrabar(oculto);
  EXPECT_FALSE(oculto.sentenciasVentas);
}

// The demo's policies on the window's boxes: a factor locks its class, a
// formula over other values locks its class, a code without a row opens all.
TEST_P(PestanaPrecios, LaPoliticaHabilitaLasCajasDelArticulo) {
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(kArticulo));
  struct Caso {
    const char* politica;
    bool costo, precio1, precio2;
  } casos[] = {{"2000", true, false, true}, {"3000", true, false, false}, {" 1000 ", true, false, false},
               {"9876", true, true, true}, {"", true, true, true}};
  for (const Caso& c : casos) {
    caja(v, "PoliticaPrecios")->setText(QLatin1String(c.politica));
    v.PoliticaEnabled();
    EXPECT_EQ(caja(v, "Costo")->isEnabled(), c.costo) << c.politica;
    EXPECT_EQ(caja(v, "Precio1")->isEnabled(), c.precio1) << c.politica;
    EXPECT_EQ(caja(v, "Precio2")->isEnabled(), c.precio2) << c.politica;
  }
}

// The combo's entries carry their codes: a table whose codes leave a gap
// still gives each article its own currency.
TEST_P(PestanaPrecios, LaMonedaViajaConSuCodigo) {
  ajuste(QStringLiteral("UsaMultilesMonedas"), QStringLiteral("si"));
  cambiar(QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   9', 'libras')"),
          QStringLiteral("DELETE FROM TA_MONEDAS WHERE CODIGO = '   9'"));
  const QString antes = valor(QStringLiteral("SELECT MONEDA FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(kCodigo));
  cambiar(QStringLiteral("UPDATE V_MA_ARTICULOS SET MONEDA = 9 WHERE IDARTICULO = '%1'").arg(kCodigo),
          QStringLiteral("UPDATE V_MA_ARTICULOS SET MONEDA = %2 WHERE IDARTICULO = '%1'")
              .arg(kCodigo, antes.isEmpty() ? QStringLiteral("NULL") : antes));
  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_FALSE(v.CmbMoneda->isHidden());
  ASSERT_TRUE(v.CargarCodigo(kArticulo));
  EXPECT_EQ(v.CmbMoneda->currentText(), QStringLiteral("LIBRAS"));
  EXPECT_EQ(v.MonedaElegida(), 9);
  EXPECT_EQ(v.Edicion.moneda, QStringLiteral("9"));
  v.CmbMoneda->setCurrentIndex(1);
  v.CmbMoneda_Click();
  EXPECT_EQ(v.Edicion.moneda, QStringLiteral("2"));
  EXPECT_EQ(v.CmbMoneda->currentIndex(), 1) << "the choice stays while the article is shown again";
}

// The button starts the suite's program from the program folder; without
// the program the user is told so and nothing starts.
TEST_P(PestanaPrecios, ElAumentoGlobalArrancaSuPrograma) {
  FrmMA_ArticulosSuper& v = ventana();
  QStringList arrancados;
  common::setIniciador([&](const QString& programa, const QStringList&, const QString&, qint64* tarea) {
    arrancados << programa;
    if (tarea) *tarea = 7;
    return true;
  });
  const QString programa = FrmTarifario::ProgramaAumentoGlobal();
  QFile::remove(programa);
  v.CmdAumentoGlobal_Click();
  EXPECT_TRUE(arrancados.isEmpty());
  ASSERT_FALSE(ui::Script::prompts().isEmpty());
  EXPECT_TRUE(ui::Script::prompts()[0].contains(QFileInfo(programa).fileName())) << "the missing program is named";

  // A stand-in in the program folder; the starter above never runs it.
  QFile marcador(programa);
  ASSERT_TRUE(marcador.open(QIODevice::WriteOnly));
  marcador.close();
  ui::Script::clear();
  v.CmdAumentoGlobal_Click();
  QFile::remove(programa);
  ASSERT_EQ(arrancados.size(), 1);
  EXPECT_EQ(QFileInfo(arrancados[0]).fileName(), QFileInfo(programa).fileName());
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, PestanaPrecios, KT_MOTORES);

// ---- the rules under the tab --------------------------------------------------------------------

TEST(PestanaPreciosReglas, LaPoliticaDejaLasCajasDeValoresPropios) {
  struct Caso {
    const char* nombre;
    bool existe;
    const char* formulaCosto;
    int clase;  // 1..8: the class of the case; its factor and formula below
    const char* factor;
    const char* formula;
    bool costo;
    bool claseAbierta;
  } casos[] = {
      {"no policy row: every box", false, "<COSTO>+1", 2, "5", "X", true, true},
      {"the cost's own formula in small letters", true, "<costo>", 1, "0", "", true, true},
      {"a cost formula over other values", true, "<CLASE1>*0.8", 1, "0", "", false, true},
      {"a blank cost formula", true, "", 1, "0", "", true, true},
      {"a factor above 0 locks whatever the formula", true, "", 2, "1.5", "<CLASE2>", true, false},
      {"no factor, no formula", true, "", 3, "0", "", true, true},
      {"no factor, its own variable", true, "", 4, "0", "<CLASE4>", true, true},
      {"a negative factor", true, "", 5, "-1", "<clase5>", true, true},
      {"blanks around the variable are another formula", true, "", 6, "0", " <CLASE6> ", true, false},
      {"another class's variable", true, "", 7, "0", "<CLASE1>", true, false},
  };
  for (const Caso& c : casos) {
    articulos::PoliticaArticulo p;
    p.existe = c.existe;
    p.formulaCosto = QLatin1String(c.formulaCosto);
    p.factores[size_t(c.clase - 1)] = importe(c.factor);
    p.formulasClase[size_t(c.clase - 1)] = QLatin1String(c.formula);
    const CajasPoliticaSuper r = PoliticaHabilitaSuper(p);
    EXPECT_EQ(r.costo, c.costo) << c.nombre;
    EXPECT_EQ(r.clases[size_t(c.clase - 1)], c.claseAbierta) << c.nombre;
  }
}

TEST(PestanaPreciosReglas, LaMascaraDeFechaYLasPropiedadesDeColumna) {
  QString texto;
  for (QChar ch : QStringLiteral("31122030")) {
    MascaraFechaVenta(texto, ch.unicode());
    texto += ch;
  }
  EXPECT_EQ(texto, QStringLiteral("31/12/2030"));
  QString dos = QStringLiteral("31");
  EXPECT_FALSE(MascaraFechaVenta(dos, 8)) << "Backspace never adds a '/'";
  QString tres = QStringLiteral("31/");
  EXPECT_FALSE(MascaraFechaVenta(tres, u'1'));

  struct Caso {
    const char* titulo;
    const char* tag;
    int largo;
  } casos[] = {{"Oferta_Desde", "Fecha", 10}, {" oferta_hasta", "Fecha", 10},
               {"PoliticaPrecios", "V_Ta_PoliticaPrecios", 4}, {"MK REAL", "", 0}};
  for (const Caso& c : casos) {
    const PropiedadesColumna p = PropiedadesVenta(QLatin1String(c.titulo));
    EXPECT_EQ(p.dato, QLatin1String(c.titulo));
    EXPECT_EQ(p.tag, QLatin1String(c.tag)) << c.titulo;
    EXPECT_EQ(p.largo, c.largo) << c.titulo;
  }

  FilaVentaSuper f;
  f.nombre = QStringLiteral("LISTA");
  for (const char* fija : {"LISTA O GRUPO", "id", "POLITICAPRECIOS", "coniva", ""})
    EXPECT_FALSE(CeldaVentaEditable(f, QLatin1String(fija))) << fija;
  for (const char* abre : {"COSTO", "MK REAL", "Minorista", "Cant. 1"})
    EXPECT_TRUE(CeldaVentaEditable(f, QLatin1String(abre))) << abre;
  EXPECT_FALSE(CeldaVentaEditable(FilaVentaSuper{}, QStringLiteral("MK REAL"))) << "a row without a list";
}

// A cell's text goes into its row as a value and comes back as the row holds it.
TEST(PestanaPreciosReglas, UnaCeldaVaYVuelveDeSuFila) {
  FilaVentaSuper f;
  f.nombre = QStringLiteral("L");
  PonerCeldaVenta(f, columnas_venta::kMkReal, false, t(" 30.5 "));
  EXPECT_EQ(f.mkReal, importe("30.5"));
  EXPECT_EQ(TextoCeldaVenta(f, columnas_venta::kMkReal, false, 2), t("30.50"));
  PonerCeldaVenta(f, columnas_venta::kMkReal, false, QStringLiteral("  "));
  EXPECT_FALSE(f.mkReal) << "a blank mark-up leaves the row out of the recomputation";
  PonerCeldaVenta(f, columnas_venta::kOferta, false, t("99.9"));
  EXPECT_EQ(f.precios[3], importe("99.9"));
  // Every price of the column with the price decimals, whole ones too.
  EXPECT_EQ(TextoCeldaVenta(f, columnas_venta::kOferta, false, 2, 2), t("99.90"));
  PonerCeldaVenta(f, columnas_venta::kOferta, false, t("6725"));
  EXPECT_EQ(TextoCeldaVenta(f, columnas_venta::kOferta, false, 2, 2), t("6725.00"));
  PonerCeldaVenta(f, columnas_venta::kPrecio9, false, QStringLiteral("5"));
  EXPECT_EQ(f.precio9, QStringLiteral("5"));
  PonerCeldaVenta(f, columnas_venta::kPrecio9, true, QStringLiteral("7"));
  EXPECT_EQ(f.precio9, QStringLiteral("5")) << "the expanded layout has no quantity offers";
  f.esGrupo = true;
  f.id = 42;
  EXPECT_EQ(TextoCeldaVenta(f, columnas_venta::tipo(true), true), QStringLiteral("G"));
  EXPECT_EQ(TextoCeldaVenta(f, columnas_venta::clave(false), false), QStringLiteral("42"));
}

}  // namespace
