// The supermarket article window's lists tab, new purchase list, freight
// frame, stock card and price history, on the demo business: what each
// shows for article 393 with rows the test adds, which ticks save, the
// freight run with Esc, and the exports.
#include "articles/widgets/EstadoArticulos.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"
#include "articles/widgets/EstadoArticulos.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"
#include "common/Formato.h"
#include "data/Sesion.h"
#include "support/BaseDatosPrueba.h"

#include "platform/corwprint/ArchivoIni.h"
#include "platform/office/LectorXlsx.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>
#include <QUrl>
#include <memory>

namespace {

QString codigo25(const QString& c) { return c.rightJustified(25, u' '); }
const QString k393 = codigo25(QStringLiteral("393"));

class Aperturas : public QObject {
  Q_OBJECT

 public:
  QStringList rutas;

 public slots:
  void abrir(const QUrl& url) { rutas << url.toLocalFile(); }
};

class ListasSuper : public ktprueba::BaseDatosPrueba {
 protected:
  ListasSuper()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_super_listas"),
                         .nombre = QStringLiteral("super_listas"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo,
                         .vaciarEnPg = {QStringLiteral("TA_CONFIG_FORM")}}) {}

  void despuesDeAbrir() override {
    estadoArticulos().ClaveEstacion = [] { return QStringLiteral("EQUIPO|SUPER"); };
    vb::App::setCommand(QString());
    corwprint::ArchivoIni::instancia().GrabarValorIni(QStringLiteral("KT700zm.INI"),
                                                      QStringLiteral("EQUIPO|SUPERLimpiarPantallaDeArticulos"),
                                                      QStringLiteral("Valor"), QStringLiteral("0"));
    sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  }

  void TearDown() override {
    ventana_.reset();
    FrmMA_ArticulosSuper::ImprimirCpteGenerico = nullptr;
    for (const QString& sql : restaurar_) ejecutar(sql);
    restaurar_.clear();
    vb::App::setCommand(std::nullopt);
    BaseDatosPrueba::TearDown();
  }

  // The window with article 393 loaded; saves are counted, not made.
  FrmMA_ArticulosSuper& ventana() {
    ventana_ = std::make_unique<FrmMA_ArticulosSuper>();
    ventana_->Cargar();
    ventana_->GrabarDesdePestanas = [this] {
      grabados << ventana_->txtFields[0]->text().trimmed() + u'|' +
                      ventana_->txtFields.ByDataField(QStringLiteral("PorcSeguro"))->text();
      if (alGrabar) alGrabar();
      return grabacionAceptada;
    };
    EXPECT_TRUE(ventana_->CargarCodigo(QStringLiteral("393")));
    return *ventana_;
  }
  // Run now, undone at the end of the test (the PostgreSQL database is shared).
  void cambiar(const QString& sql, const QString& deshacer) {
    ejecutar(sql);
    restaurar_.prepend(deshacer);
  }
  void alTerminar(const QString& sql) { restaurar_.prepend(sql); }
  static QStringList textos(const QTreeWidget* v, int columna) {
    QStringList r;
    for (int i = 0; i < v->topLevelItemCount(); ++i) r << v->topLevelItem(i)->text(columna);
    return r;
  }
  static QList<bool> marcas(const QTreeWidget* v) {
    QList<bool> r;
    for (int i = 0; i < v->topLevelItemCount(); ++i) r << (v->topLevelItem(i)->checkState(0) == Qt::Checked);
    return r;
  }
  static QTreeWidgetItem* item(const QTreeWidget* v, const QString& lista) {
    for (int i = 0; i < v->topLevelItemCount(); ++i)
      if (v->topLevelItem(i)->text(2).trimmed() == lista) return v->topLevelItem(i);
    return nullptr;
  }
  QString importe(double valor, int decimales) const {
    return common::FmtMoneda(vb::Variant(valor), decimales);
  }

  QStringList grabados;
  bool grabacionAceptada = true;
  std::function<void()> alGrabar;
  std::unique_ptr<FrmMA_ArticulosSuper> ventana_;

 private:
  QStringList restaurar_;
};

// A third sales list, a sales row whose list has no header and a purchase
// row of 393, with the demo's two sales rows of the article.
class ListasDelArticulo : public ListasSuper {
 protected:
  void despuesDeAbrir() override {
    ListasSuper::despuesDeAbrir();
    cambiar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('   3', 'V', 'LISTA EMPLEADOS')"),
            QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA = '   3' AND TIPOLISTA = 'V'"));
    cambiar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, PRECIO1, IDMONEDA) "
                           "VALUES ('   9', 'V', '%1', 'LISTA SIN CABECERA', 12.5, 2)")
                .arg(k393),
            QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '   9'"));
    cambiar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, IDARTICULOPROVEEDOR, "
                           "PRECIO8, IDMONEDA) VALUES ('0001', 'C', '%1', 'X', 'PRV-393', 77, 1)")
                .arg(k393),
            QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '0001' AND TIPOLISTA = 'C' AND IDARTICULO = '%1'")
                .arg(k393));
  }
};

// The first showing of the tab loads both views: the purchase list named
// with the supplier's code and ticked with the window's prices, every sales
// list with the article's ticked, the headerless row unticked; nothing is
// saved, and showing the tab again reads nothing.
TEST_P(ListasDelArticulo, LaPestanaMuestraLasListasDelArticulo) {
  FrmMA_ArticulosSuper& v = ventana();
  EXPECT_FALSE(v.ListasMarcadas().has_value()) << "not loaded yet: the save leaves the rows alone";
  v.SSTab1->setCurrentIndex(3);
  const int dec = static_cast<int>(v.Edicion.ajustes.decimales);

  ASSERT_EQ(v.LvwCompras->topLevelItemCount(), 1);
  QTreeWidgetItem* compra = v.LvwCompras->topLevelItem(0);
  EXPECT_EQ(compra->text(1), QStringLiteral("DISTRIBUIDORA DEL LITORAL – PRV-393"));
  EXPECT_EQ(compra->text(2), QStringLiteral("0001"));
  EXPECT_EQ(compra->checkState(0), Qt::Checked);
  for (int n = 1; n <= 7; ++n)
    EXPECT_EQ(compra->text(2 + n), v.txtFields.ByDataField(QStringLiteral("precio%1").arg(n))->text()) << n;
  EXPECT_EQ(compra->text(10), importe(77, dec)) << "class 8 keeps the stored price";
  EXPECT_EQ(compra->text(11), v.CmbMoneda->currentText());

  EXPECT_EQ(v.LvwVentas->headerItem()->text(3), v.NOM_PCLASE1);
  EXPECT_EQ(textos(v.LvwVentas, 2), (QStringList{"   1", "   2", "   3", "   9"}));
  EXPECT_EQ(marcas(v.LvwVentas), (QList<bool>{true, true, false, false}));
  EXPECT_EQ(item(v.LvwVentas, "1")->text(3),
            importe(valor(QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO WHERE IDLISTA = '   1' AND IDARTICULO = '%1'")
                              .arg(k393))
                        .toDouble(),
                    dec));
  EXPECT_EQ(item(v.LvwVentas, "1")->text(11), QStringLiteral("PESOS"));
  EXPECT_EQ(item(v.LvwVentas, "3")->text(3), QString()) << "a list without the article shows no price";
  EXPECT_EQ(item(v.LvwVentas, "9")->text(1), QStringLiteral("LISTA SIN CABECERA"));
  EXPECT_EQ(item(v.LvwVentas, "9")->text(3), importe(12.5, dec));
  EXPECT_EQ(item(v.LvwVentas, "9")->text(11), QStringLiteral("DÓLARES ESTADOUNIDENSES"));

  const auto listas = v.ListasMarcadas();
  ASSERT_TRUE(listas.has_value());
  QStringList vistas;
  for (const articulos_super::ListaMarcadaSuper& l : *listas) vistas << l.tipo + l.lista + (l.marcada ? "+" : "-");
  EXPECT_EQ(vistas, (QStringList{"C0001+", "V   1+", "V   2+", "V   3-", "V   9-"}));
  EXPECT_TRUE(grabados.isEmpty()) << "ticks set by loading never save";
  EXPECT_EQ(ui::Script::prompts(), QStringList());

  ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '   9'"));
  v.SSTab1->setCurrentIndex(0);
  v.SSTab1->setCurrentIndex(3);
  EXPECT_EQ(v.LvwVentas->topLevelItemCount(), 4) << "the second showing does not reload";
}

// Marking all writes the window's prices and currency; unmarking changes
// only the ticks; neither saves. A user's tick in the sales view saves:
// done, the hint turns red; refused, the tick waits for the next save. A
// tick in the purchase view saves nothing.
TEST_P(ListasDelArticulo, SoloLaMarcaDelUsuarioEnVentasGraba) {
  FrmMA_ArticulosSuper& v = ventana();
  v.SSTab1->setCurrentIndex(3);
  v.txtFields.ByDataField(QStringLiteral("precio3"))->setText(QStringLiteral("33,3"));
  v.cmdMarcarV->click();
  EXPECT_EQ(marcas(v.LvwVentas), (QList<bool>{true, true, true, true}));
  EXPECT_EQ(item(v.LvwVentas, "3")->text(5), QStringLiteral("33,3"));
  EXPECT_EQ(item(v.LvwVentas, "3")->text(11), v.CmbMoneda->currentText());
  const QString clase8 = item(v.LvwVentas, "1")->text(10);
  v.cmdDesMarcarV->click();
  EXPECT_EQ(marcas(v.LvwVentas), (QList<bool>{false, false, false, false}));
  EXPECT_EQ(item(v.LvwVentas, "3")->text(5), QStringLiteral("33,3")) << "unmarking leaves the texts";
  EXPECT_EQ(item(v.LvwVentas, "1")->text(10), clase8);
  EXPECT_TRUE(grabados.isEmpty());

  item(v.LvwVentas, "3")->setCheckState(0, Qt::Checked);  // as the user's click does
  EXPECT_EQ(grabados, QStringList{QStringLiteral("393|") + v.txtFields.ByDataField(QStringLiteral("PorcSeguro"))->text()});
  EXPECT_EQ(v.LblMensajeLista->styleSheet(), QStringLiteral("background-color: red;"));
  EXPECT_EQ(v.SSTab1->currentIndex(), 3);

  v.LblMensajeLista->setStyleSheet(QStringLiteral("background-color: white;"));
  grabacionAceptada = false;
  item(v.LvwVentas, "2")->setCheckState(0, Qt::Checked);
  EXPECT_EQ(grabados.size(), 2);
  EXPECT_EQ(v.LblMensajeLista->styleSheet(), QStringLiteral("background-color: white;"));
  const auto listas = v.ListasMarcadas();
  ASSERT_TRUE(listas.has_value());
  EXPECT_TRUE((*listas)[2].marcada) << "the refused tick waits for the next save";

  item(v.LvwCompras, "0001")->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(grabados.size(), 2) << "a purchase tick waits for the next save";
  EXPECT_FALSE(v.ListasMarcadas()->front().marcada);
}

// A header click sorts by that column's texts, the order reversed at each
// click (the view starts ascending); a reload keeps the order. The list
// look-up trims and ignores case, and leaves the position alone when it
// finds nothing.
TEST_P(ListasDelArticulo, OrdenYBusquedaDeListas) {
  FrmMA_ArticulosSuper& v = ventana();
  v.SSTab1->setCurrentIndex(3);
  v.Lvw_ColumnClick(v.LvwVentas, 1);
  EXPECT_EQ(textos(v.LvwVentas, 1),
            (QStringList{"LISTA SIN CABECERA", "LISTA MINORISTA", "LISTA MAYORISTA", "LISTA EMPLEADOS"}));
  v.Lvw_ColumnClick(v.LvwVentas, 2);
  EXPECT_EQ(textos(v.LvwVentas, 2), (QStringList{"   1", "   2", "   3", "   9"}));
  v.Lvw_ColumnClick(v.LvwVentas, 2);
  EXPECT_EQ(textos(v.LvwVentas, 2), (QStringList{"   9", "   3", "   2", "   1"}));
  v.InicializaListas(v.LvwVentas);
  v.CargaListasDelArticulo(v.LvwVentas);
  EXPECT_EQ(textos(v.LvwVentas, 2), (QStringList{"   9", "   3", "   2", "   1"}));
  EXPECT_EQ(marcas(v.LvwVentas), (QList<bool>{false, false, true, true})) << "ticks follow their lists";

  int posicion = 7;
  EXPECT_TRUE(v.ExisteEnList(v.LvwVentas, QStringLiteral(" 2 "), QString(), posicion));
  EXPECT_EQ(posicion, 3);
  posicion = 7;
  EXPECT_FALSE(v.ExisteEnList(v.LvwVentas, QStringLiteral("22"), QString(), posicion));
  EXPECT_EQ(posicion, 7);
  EXPECT_FALSE(v.ExisteEnList(v.LvwCompras, QStringLiteral("1"), QString(), posicion)) << "'1' is not '0001'";
}

// "Nueva" proposes the article's supplier, code and cost; "Crear" checks the
// boxes in order, adds the article with the chosen currency's code, reloads
// the purchase view and hides the panel; a second "Crear" is refused on the
// panel's label.
TEST_P(ListasSuper, NuevaListaDeCompras) {
  FrmMA_ArticulosSuper& v = ventana();
  v.SSTab1->setCurrentIndex(3);
  v.cmdNuevaListaCompras_Click();
  const auto caja = [&v](const char* dato) { return v.txtFields.ByDataField(QLatin1String(dato)); };
  EXPECT_TRUE(v.frmNLCFrame->isVisibleTo(&v));
  EXPECT_EQ(caja("NLCCuentaProveedor")->text(), caja("CuentaProveedor")->text());
  EXPECT_EQ(caja("NLCCosto")->text(), caja("Costo")->text());
  EXPECT_EQ(v.cmbNLCMoneda->count(), 5);
  EXPECT_EQ(v.cmbNLCMoneda->currentIndex(), -1);
  EXPECT_EQ(v.lblMensajeError->text(), QStringLiteral("..."));

  const QString cuenta = caja("CuentaProveedor")->text().trimmed();
  ASSERT_FALSE(cuenta.isEmpty());
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE TIPOLISTA = 'C' AND IDARTICULO = '%1'").arg(k393));
  struct Caso {
    const char *cuenta, *codigo, *costo, *mensaje;
  } const casos[] = {
      {"", "NLC-1", "10", "Debe informar la cuenta del proveedor!"},
      {"*", "", "10", "Debe informar el Codigo de articulo del proveedor!"},
      {"*", "NLC-1", " ", "Debe informar el costo del producto!"},
  };
  for (const Caso& c : casos) {
    caja("NLCCuentaProveedor")->setText(QLatin1String(c.cuenta) == u"*" ? cuenta : QLatin1String(c.cuenta));
    caja("NLCCodigoArt")->setText(QLatin1String(c.codigo));
    caja("NLCCosto")->setText(QLatin1String(c.costo));
    ui::Script::clear();
    v.cmdAltaNLC_Click();
    EXPECT_EQ(ui::Script::prompts(), QStringList{QLatin1String(c.mensaje)});
    EXPECT_TRUE(v.frmNLCFrame->isVisibleTo(&v));
  }
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE TIPOLISTA = 'C' AND IDARTICULO = '%1'").arg(k393)),
            QStringLiteral("0"));

  caja("NLCCosto")->setText(QStringLiteral("10"));
  v.cmbNLCMoneda->setCurrentIndex(1);
  ui::Script::clear();
  v.cmdAltaNLC_Click();
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Articulo agregado correctamente!")});
  EXPECT_FALSE(v.frmNLCFrame->isVisibleTo(&v));
  EXPECT_EQ(valor(QStringLiteral("SELECT IDMONEDA FROM V_TARIFARIO WHERE TIPOLISTA = 'C' AND IDARTICULO = '%1'").arg(k393)),
            v.cmbNLCMoneda->itemData(1).toString().trimmed())
      << "the chosen entry's own code";
  ASSERT_EQ(v.LvwCompras->topLevelItemCount(), 1);
  EXPECT_TRUE(v.LvwCompras->topLevelItem(0)->text(1).endsWith(QStringLiteral(" – NLC-1")));

  v.cmdNuevaListaCompras_Click();
  caja("NLCCodigoArt")->setText(QStringLiteral("NLC-1"));
  caja("NLCCosto")->setText(QStringLiteral("10"));
  ui::Script::clear();
  v.cmdAltaNLC_Click();
  EXPECT_EQ(ui::Script::prompts(), QStringList());
  EXPECT_TRUE(v.lblMensajeError->text().startsWith(QStringLiteral("El articulo ya existe en la lista ")))
      << v.lblMensajeError->text().toStdString();
  EXPECT_TRUE(v.frmNLCFrame->isVisibleTo(&v));
  v.cmdNLCCancelar_Click();
  EXPECT_FALSE(v.frmNLCFrame->isVisibleTo(&v));
}

// An ISO date, days from today.
QString dia(int dias, const char* hora = "10:00:00") {
  return QDate::currentDate().addDays(dias).toString(Qt::ISODate) + u' ' + QLatin1String(hora);
}

// The purchase invoice of 393's supplier: Enter formats the branch and the
// number, the letter finds the invoice and lists its lines whose article
// exists; 500 of freight on 20000 is 2.50, copied into the percentage; the
// run saves each listed article with that percentage, skipping one that has
// it already; the date box lists the whole day.
TEST_P(ListasSuper, FleteDeUnaFacturaYSuCorrida) {
  FrmMA_ArticulosSuper& v = ventana();
  const QString cuenta = v.txtFields.ByDataField(QStringLiteral("CuentaProveedor"))->text().trimmed();
  ASSERT_FALSE(cuenta.isEmpty());
  cambiar(QStringLiteral("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, IMPORTE_S_IVA) "
                         "VALUES ('FCC', '000700000123A', '%1', 20000)").arg(cuenta),
          QStringLiteral("DELETE FROM C_MV_CPTE WHERE IDCOMPROBANTE = '000700000123A'"));
  cambiar(QStringLiteral("INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, CUENTA, IDARTICULO, DESCRIPCION, SECUENCIA) "
                         "VALUES ('FCC', '000700000123A', '%1', '%2', 'LINEA 393', 1), "
                         "('FCC', '000700000123A', '%1', '%3', 'LINEA 4', 2), "
                         "('FCC', '000700000123A', '%1', 'NO-EXISTE', 'SIN ARTICULO', 3), "
                         "('FCC', '000700000123A', '%1', '%2', 'LINEA 393 BIS', 4)")
              .arg(cuenta, k393, codigo25(QStringLiteral("4"))),
          QStringLiteral("DELETE FROM C_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '000700000123A'"));
  const QString seguro4 = valor(QStringLiteral("SELECT PORCSEGURO FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                                    .arg(codigo25(QStringLiteral("4"))));
  cambiar(QStringLiteral("UPDATE V_MA_ARTICULOS SET PORCSEGURO = 2.5 WHERE IDARTICULO = '%1'").arg(codigo25(QStringLiteral("4"))),
          QStringLiteral("UPDATE V_MA_ARTICULOS SET PORCSEGURO = %1 WHERE IDARTICULO = '%2'")
              .arg(seguro4, codigo25(QStringLiteral("4"))));
  v.SSTab1->setCurrentIndex(5);
  const auto enter = [&v](int i, const QString& texto) {
    v.TxtAux1[i]->setText(texto);
    QTest::keyClick(v.TxtAux1[i], Qt::Key_Return);
  };
  enter(0, cuenta);
  EXPECT_EQ(v.lblprovotro->text(),
            valor(QStringLiteral("SELECT RAZON_SOCIAL FROM VT_PROVEEDORES WHERE CODIGO = '%1'").arg(cuenta)).trimmed());
  enter(1, QStringLiteral("7"));
  EXPECT_EQ(v.TxtAux1[1]->text(), QStringLiteral("0007"));
  enter(2, QStringLiteral("123"));
  EXPECT_EQ(v.TxtAux1[2]->text(), QStringLiteral("00000123"));
  enter(3, QStringLiteral("A"));
  EXPECT_EQ(v.lblnetofactura->text(), common::FmtMoneda(vb::Variant(20000.0), 2, true));
  EXPECT_EQ(textos(v.lvwDetalleCpra, 0), (QStringList{"393", "4", "393"}));
  EXPECT_EQ(textos(v.lvwDetalleCpra, 1), (QStringList{"LINEA 393", "LINEA 4", "LINEA 393 BIS"}));
  enter(6, QStringLiteral("500"));
  const QString porcentaje = common::FmtMoneda(vb::Variant(2.5), 2);
  EXPECT_EQ(v.lblcalculoflete->text(), porcentaje);
  EXPECT_EQ(v.TxtAux1[5]->text(), porcentaje);
  EXPECT_EQ(v.TxtAux1[6]->text(), common::FmtMoneda(vb::Variant(500.0), 2, true));

  // A second click while the run goes on does nothing; an Esc left from
  // before the run does not stop it.
  alGrabar = [&v] { v.CmdAplicar_Click(); };
  v.Edicion.corridaFlete.Cancelar();
  ui::Script::clear();
  v.CmdAplicar_Click();
  EXPECT_EQ(grabados, (QStringList{"393|" + porcentaje, "393|" + porcentaje})) << "4 has the percentage already";
  EXPECT_FALSE(ui::Script::prompts().contains(QStringLiteral("Proceso cancelado.")));
  EXPECT_FALSE(v.AplicandoFlete());

  // Esc during the run: the article being saved is saved, the run stops at the next.
  grabados.clear();
  alGrabar = [&v] {
    int esc = 27;
    v.Form_KeyDown(esc, 0);
  };
  v.TxtAux1[5]->setText(porcentaje);
  v.CmdAplicar_Click();
  EXPECT_EQ(grabados.size(), 1);
  EXPECT_TRUE(ui::Script::prompts().contains(QStringLiteral("Proceso cancelado."))) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_FALSE(v.AplicandoFlete());

  alGrabar = nullptr;
  grabados.clear();
  ui::Script::clear();
  v.TxtAux1[5]->setText(QStringLiteral("0"));
  v.CmdAplicar_Click();
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("debe completar el % del campo seguro")});

  // The whole day, to its last second.
  cambiar(QStringLiteral("UPDATE V_MA_ARTICULOS SET FHALTA = '%1' WHERE IDARTICULO = '%2'")
              .arg(dia(400, "23:59:30"), codigo25(QStringLiteral("4"))),
          QStringLiteral("UPDATE V_MA_ARTICULOS SET FHALTA = NULL WHERE IDARTICULO = '%1' AND FHALTA > '%2'")
              .arg(codigo25(QStringLiteral("4")), dia(399)));
  v.SSTab1->setCurrentIndex(5);
  enter(4, QDate::currentDate().addDays(400).toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_EQ(textos(v.lvwDetalleCpra, 0), QStringList{QStringLiteral("4")});
  enter(4, QStringLiteral("01/01/1990"));
  EXPECT_EQ(v.lvwDetalleCpra->topLevelItemCount(), 0);
  EXPECT_EQ(v.lvwDetalleCpra->headerItem()->text(2), QStringLiteral("% seg actual"));
  v.TxtAux1[5]->setText(porcentaje);
  ui::Script::clear();
  v.CmdAplicar_Click();
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("No hay articulos para procesar.")});
  EXPECT_TRUE(grabados.isEmpty());
}

// The price history of an article: newest first, a cost's change against
// its previous value (80 to 100: + 25.00%), a list's price against the
// same list only (100 to 50: - 50.00%); exported as the grid shows it.
TEST_P(ListasSuper, HistorialDePreciosYSuExportacion) {
  FrmMA_ArticulosSuper& v = ventana();
  const QString codigo = QStringLiteral("T2HIST");
  cambiar(QStringLiteral("INSERT INTO V_MV_PRECIOSHIS (FECHAHORA, IDARTICULO, IDLISTA, COSTO, PRECIO1, PRECIO4, USUARIO) "
                         "VALUES ('%2', '%1', NULL, 80, 0, 0, 'T2'), ('%3', '%1', NULL, 100, 0, 0, 'T2'), "
                         "('%4', '%1', '   1', 0, 0, 100, 'T2'), ('%5', '%1', '   2', 0, 0, 70, 'T2'), "
                         "('%6', '%1', '   1', 0, 0, 50, 'T2')")
              .arg(codigo, dia(-5), dia(-4), dia(-3), dia(-2), dia(-1)),
          QStringLiteral("DELETE FROM V_MV_PRECIOSHIS WHERE IDARTICULO = '%1'").arg(codigo));
  v.txtFields[0]->setText(QStringLiteral("T2HIST"));
  v.CmdPreciosHis_Click();
  ui::FlexGrid& g = *v.MSFlexGrid1;
  ASSERT_EQ(g.Rows(), 6);
  EXPECT_EQ(g.Cols(), 15);
  EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("Costo"));
  EXPECT_EQ(g.TextMatrix(0, 6), v.NOM_PCLASE4);
  const QString menos50 = QStringLiteral(" (- ") + common::FmtMoneda(vb::Variant(50.0), 2) + QStringLiteral("%)");
  const QString mas25 = QStringLiteral(" (+ ") + common::FmtMoneda(vb::Variant(25.0), 2) + QStringLiteral("%)");
  EXPECT_TRUE(g.TextMatrix(1, 6).endsWith(menos50)) << g.TextMatrix(1, 6).toStdString();
  EXPECT_EQ(g.TextMatrix(1, 1), QString()) << "a list's row shows no cost";
  EXPECT_EQ(g.TextMatrix(1, 14).trimmed(), QStringLiteral("1"));
  EXPECT_FALSE(g.TextMatrix(2, 6).contains(u'(')) << "list 2's first price: no change";
  EXPECT_TRUE(g.TextMatrix(4, 1).endsWith(mas25)) << g.TextMatrix(4, 1).toStdString();
  EXPECT_EQ(g.TextMatrix(4, 6), QString()) << "a row without a list shows no class 4";
  EXPECT_FALSE(g.TextMatrix(5, 1).contains(u'(')) << "the first cost: no change";

  Aperturas abiertos;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &abiertos, "abrir");
  const QString libro = QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("historial-super.xlsx"));
  QFile::remove(libro);
  ui::Script::onModal([libro](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(d);
    d->selectFile(libro);
    static_cast<QDialog*>(d)->done(QDialog::Accepted);
  });
  v.cmdexcelprecios->click();
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  ASSERT_EQ(abiertos.rutas, QStringList{libro});
  const LectorXlsx x(libro);
  ASSERT_TRUE(x.ok());
  EXPECT_EQ(x.valor(QStringLiteral("A1")), QStringLiteral("Fecha/Hora"));
  EXPECT_EQ(x.valor(QStringLiteral("G2")), g.TextMatrix(1, 6).trimmed());
  EXPECT_EQ(x.ultimaFila(), 6);
}

// The stock card: movements since the date without the voided one, a
// balance per deposit and lot over every movement (also the old one), the
// reservations that hold something, painted yellow; "Ver comprobante" shows
// a movement's voucher with its supplier and nothing for the other rows.
TEST_P(ListasSuper, FichaDeStockYComprobantes) {
  FrmMA_ArticulosSuper& v = ventana();
  const QString codigo = QStringLiteral("T2FICHA");
  cambiar(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, FECHA, IDDEPOSITO, IDARTICULO, NROLOTE, IDUNIDAD, "
                         "CANTIDAD, CANTIDADUD, PRECIOVENTA, ANULADO) VALUES "
                         "('FCC', '000100000077B', '%2', '   1', '%1', 'L1', 'UN', 5, 5, 12.5, 0), "
                         "('FC', '000200000001A', '%3', '   1', '%1', 'L1', 'UN', -3, -3, 20, 0), "
                         "('AJ', '000200000002A', '%3', '   2', '%1', NULL, 'UN', 0, 0, 0, 0), "
                         "('FC', '000200000003A', '%3', '   1', '%1', 'L1', 'UN', -4, -4, 20, 1), "
                         "('FCC', '000100000001B', '%4', '   2', '%1', NULL, 'UN', 10, 10, 9, 0)")
              .arg(codigo, dia(-3), dia(-2), dia(-90)),
          QStringLiteral("DELETE FROM V_MV_STOCK WHERE IDARTICULO = '%1'").arg(codigo));
  cambiar(QStringLiteral("INSERT INTO STK_RESERVAS (IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('%1', '   1', 2), ('%1', '   2', 0)")
              .arg(codigo),
          QStringLiteral("DELETE FROM STK_RESERVAS WHERE IDARTICULO = '%1'").arg(codigo));
  cambiar(QStringLiteral("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, IMPORTE_S_IVA) VALUES ('FCC', '000100000077B', 'PROV-T2', 1)"),
          QStringLiteral("DELETE FROM C_MV_CPTE WHERE IDCOMPROBANTE = '000100000077B'"));
  v.txtFields[0]->setText(QStringLiteral("T2FICHA"));
  v.TxtDesde->setText(QDate::currentDate().addDays(-30).toString(QStringLiteral("dd/MM/yy")));
  v.CmdFicha_Click();
  ui::FlexGrid& g = *v.MSFlexGrid3;
  QStringList filas;
  for (int r = 1; r < g.Rows(); ++r) {
    QStringList celdas;
    for (int c = 1; c < g.Cols(); ++c) celdas << g.TextMatrix(r, c).trimmed();
    filas << celdas.join(u'|');
  }
  ASSERT_EQ(g.Rows(), 1 + 3 + 1 + 2 + 1 + 1) << filas.join(u'\n').toStdString();
  EXPECT_TRUE(filas[0].startsWith(QStringLiteral("FCC|000100000077B|5||UN|"))) << filas[0].toStdString();
  EXPECT_TRUE(filas[1].startsWith(QStringLiteral("FC|000200000001A||3|UN|"))) << filas[1].toStdString();
  EXPECT_TRUE(filas[2].startsWith(QStringLiteral("AJ|000200000002A||0|UN|"))) << filas[2].toStdString();
  EXPECT_EQ(g.TextMatrix(4, 2), QStringLiteral("Saldos en Uds"));
  EXPECT_EQ(g.TextMatrix(5, 0), QStringLiteral("DEPOSITO"));
  EXPECT_EQ(g.TextMatrix(5, 2), QStringLiteral("SALDO"));
  EXPECT_EQ(g.TextMatrix(7, 2), QStringLiteral("Reservas (Rtos/Ped.preparados)"));
  EXPECT_EQ(g.TextMatrix(8, 1).trimmed(), QStringLiteral("1"));
  g.setRow(5);
  g.setCol(3);
  EXPECT_EQ(g.CellBackColor(), 0xFFFF);
  g.setRow(1);
  EXPECT_NE(g.CellBackColor(), 0xFFFF);

  QStringList vistos;
  FrmMA_ArticulosSuper::ImprimirCpteGenerico = [&vistos](const QString& t, const QString& n, const QString& c) {
    vistos << t + u'|' + n + u'|' + c;
  };
  for (int fila : {1, 2, 4, 5, 7, 8}) {
    g.setRow(fila);
    v.cmdVerComprobante_Click();
  }
  EXPECT_EQ(vistos, (QStringList{"FCC|000100000077B|PROV-T2", "FC|000200000001A|"}));

  FrmMA_ArticulosSuper::ImprimirCpteGenerico = nullptr;
  g.setRow(1);
  ui::Script::clear();
  v.cmdVerComprobante_Click();
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Ver comprobante: no disponible")});
}

INSTANTIATE_TEST_SUITE_P(Motores, ListasSuper, KT_MOTORES);
INSTANTIATE_TEST_SUITE_P(Motores, ListasDelArticulo, KT_MOTORES);

}  // namespace

#include "ListasSuperTest.moc"
