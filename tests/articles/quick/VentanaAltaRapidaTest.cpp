// The quick creation window as a user drives it: from the article window's
// "CARGA RAPIDA", a barcode, cost and margin, F2; and a barcode the master
// base and the product-information service (on loopback) know.
#include "../BaseArticulos.h"
#include "../../platform/net/LocalHttpServer.h"

#include "articles/NumeracionArticulos.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "articles/widgets/quick/FrmArtAlta.h"

#include "data/ProveedorConsultaBD.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/interaction/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

using articulosprueba::codigoDemo;

class VentanaAltaRapida : public articulosprueba::PruebaArticulos {
 protected:
  void despuesDeAbrir() override {
    PruebaArticulos::despuesDeAbrir();
    alTerminar(QStringLiteral("DELETE FROM V_TA_TIPOARTICULO WHERE DESCRIPCION LIKE 'PRUEBA%'"));
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE DESCRIPCIONARTICULO LIKE 'PRUEBA%'"));
    alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE DESCRIPCION LIKE 'PRUEBA%'"));
  }
  static void teclea(FrmArtAlta& f, int indice, const QString& texto) {
    f.txtFields[indice]->setText(texto);
    f.CampoValida(f.txtFields[indice]);
  }
};

TEST_P(VentanaAltaRapida, CargaRapidaCreatesTheArticleAndTheMasterLoadsIt) {
  configurar(QStringLiteral("Flav_ListaPR"), QStringLiteral("1"));
  configurar(QStringLiteral("RETAIL"), QStringLiteral("SI"));
  configurar(QStringLiteral("WSArticulos"), QStringLiteral(" "));
  const QString codigo = codigoDemo(int(articulos::LeerNumeracion(db()).mayor + 1));
  frmMA_Articulos& v = ventana();
  QString visto;
  ui::Script::onModal([&](QWidget* w) {
    auto* f = qobject_cast<FrmArtAlta*>(w);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->Label1->isVisible()) << "no banner from the command";
    EXPECT_EQ(f->LblLista->text(), QStringLiteral("Lista: 1 LISTA MINORISTA"));
    teclea(*f, 8, QStringLiteral("7790009998887"));
    EXPECT_EQ(f->LblProceso->text(), QStringLiteral("Consultando Base Maestra DESACTIVADA..."));
    EXPECT_TRUE(f->EsNuevo);
    f->txtFields[1]->setText(QStringLiteral("PRUEBA GALLETITAS"));
    teclea(*f, 7, QStringLiteral("100"));
    teclea(*f, 10, QStringLiteral("30"));
    visto = f->txtFields[2]->text();
    // A saved article: the window stays open, reset, and says so.
    QTest::keyClick(f->txtFields[1], Qt::Key_F2);
    EXPECT_TRUE(f->pAceptar);
    EXPECT_EQ(f->CodArtNuevo, codigo.trimmed());
    EXPECT_EQ(f->LblProceso->text(), QStringLiteral("Se ha grabado correctamente el articulo ") + codigo.trimmed());
    EXPECT_TRUE(f->txtFields[1]->text().isEmpty());
  });
  QString clave = QStringLiteral("CARGARAPIDA");
  v.UtilCor1_click(clave);
  EXPECT_EQ(visto.toDouble(), 130.0) << visto.toStdString();
  // List 1's prices include VAT: 130 at the general 21 %.
  EXPECT_EQ(valor(QStringLiteral("SELECT CAST(ROUND(PRECIO1 * 100, 0) AS int) FROM V_TARIFARIO WHERE IDARTICULO = '%1' "
                                 "AND IDLISTA = '   1'")
                      .arg(codigo)),
            QStringLiteral("15730"));
  EXPECT_EQ(v.txtFields[0]->text().trimmed(), codigo.trimmed()) << "the master shows the new article";
  EXPECT_EQ(v.txtFields[1]->text().trimmed(), QStringLiteral("PRUEBA GALLETITAS"));
}

// F5 on a catalogue box: the row chosen in the look-up is confirmed as if typed;
// a box of no catalogue has no look-up.
TEST_P(VentanaAltaRapida, F5PutsTheChosenCodeInTheBoxAndConfirmsIt) {
  corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>());
  FrmArtAlta f;
  f.DesdeConsulta = true;
  f.Form_Load();
  const auto enfoca = [&](int i) {  // the box the look-up serves is the one last focused
    QFocusEvent e(QEvent::FocusIn);
    QApplication::sendEvent(f.txtFields[i], &e);
  };
  enfoca(1);  // the description: no catalogue
  f.ConsultarCampo();
  EXPECT_EQ(ui::Script::pending(), 0);
  EXPECT_TRUE(f.txtFields[1]->text().isEmpty());
  int filas = 0;
  ui::Script::onModal([&](QWidget* w) {
    auto* t = w->findChild<QTableWidget*>(QStringLiteral("grdConsulta"));
    ASSERT_TRUE(t);
    filas = t->rowCount();
    for (int r = 0; r < t->rowCount(); ++r)
      for (int c = 0; c < t->columnCount(); ++c)
        if (t->item(r, c) && t->item(r, c)->text().trimmed() == u"4") t->selectRow(r);
    static_cast<QDialog*>(w)->accept();
  });
  enfoca(4);  // the rubro
  f.ConsultarCampo();
  EXPECT_GT(filas, 1) << "the look-up lists the rubros";
  EXPECT_EQ(f.txtFields[4]->text(), QStringLiteral("4"));
  bool nombrado = false;
  for (QLabel* l : f.findChildren<QLabel*>(QStringLiteral("lblDesc"))) nombrado |= l->text() == u"FIAMBRERÍA";
  EXPECT_TRUE(nombrado) << "the rubro's name is shown, as for a typed code";
  EXPECT_EQ(ui::Script::pending(), 0);
}

TEST_P(VentanaAltaRapida, ACancelOrAFailedSaveIsNoSave) {
  FrmArtAlta f;
  f.DesdeConsulta = true;
  f.Form_Load();
  f.txtFields[1]->setText(QStringLiteral("PRUEBA SIN LISTA"));
  // The list row is refused (the list holds the code already): nothing is saved.
  configurar(QStringLiteral("Flav_ListaPR"), QStringLiteral("1"));
  f.Inicializa();
  const QString codigo = codigoDemo(int(articulos::LeerNumeracion(db()).mayor + 1));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, DESCRIPCIONARTICULO) VALUES "
                          "('   1', 'V', '%1', 'PRUEBA HUERFANA')")
               .arg(codigo));
  f.txtFields[1]->setText(QStringLiteral("PRUEBA QUE FALLA"));
  f.CmdAlta_Click();
  EXPECT_FALSE(f.pAceptar);
  EXPECT_TRUE(f.CodArtNuevo.isEmpty());
  EXPECT_EQ(f.txtFields[1]->text(), QStringLiteral("PRUEBA QUE FALLA")) << "what was typed stays";
  ASSERT_FALSE(ui::Script::prompts().isEmpty());
  EXPECT_TRUE(ui::Script::prompts().last().startsWith(QStringLiteral("No se pudo dar de alta automaticamente")));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'PRUEBA QUE FALLA'")), QStringLiteral("0"));
}

TEST_P(VentanaAltaRapida, TheServicesFillTheWindowAndMarkTheOffers) {
  LocalHttpServer servidor;
  configurar(QStringLiteral("WSArticulos"), servidor.baseUrl() + QStringLiteral("/maestra/"));
  configurar(QStringLiteral("WS_PRODUCTINFO_URL"), servidor.baseUrl());
  const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  const QString viejo = QDate::currentDate().addDays(-6).toString(QStringLiteral("yyyy-MM-dd"));
  // The master base does not know it: the product-information service fills the window.
  servidor.queue({.status = 200, .body = "{}", .headers = {}});
  servidor.queue({.status = 200,
                  .body = QStringLiteral(R"({"data": {"description": "Prueba Yerba", "descriptionBrand": "Prueba Marca",
                    "descriptionUnitOfMeasurement": "Unidad", "imageName": "", "prices": [
                    {"priceDate": "%1", "commerce": "A", "currentPrice": 100, "isAvailable": true, "availableQuantity": 5, "url": "https://a"},
                    {"priceDate": "%1", "commerce": "B", "currentPrice": 90, "isAvailable": true, "availableQuantity": 3, "url": "https://b"},
                    {"priceDate": "%1", "commerce": "C", "currentPrice": 80, "isAvailable": true, "availableQuantity": 0, "url": "https://c"},
                    {"priceDate": "%2", "commerce": "D", "currentPrice": 70, "isAvailable": true, "availableQuantity": 10, "url": "https://d"}]}})")
                              .arg(hoy, viejo)
                              .toUtf8(),
                  .headers = {}});
  FrmArtAlta f;
  f.Form_Load();
  ASSERT_TRUE(f.ChkBaseMaestra->isChecked()) << "the service is configured";
  f.PonerCodigo(QStringLiteral("7790007776665"));
  ASSERT_EQ(servidor.requests().size(), 2u);
  EXPECT_EQ(servidor.requests().at(0).path, QByteArray("/maestra/7790007776665"));
  EXPECT_TRUE(servidor.requests().at(1).path.startsWith("/ProductInfo/7790007776665?ApiKey="));
  EXPECT_EQ(f.txtFields[1]->text(), QString()) << "no description from the master base";
  EXPECT_EQ(f.TxtDesc[1]->text(), QStringLiteral("PRUEBA MARCA"));
  EXPECT_EQ(f.LblProceso->text(), QStringLiteral("Actualmente el codigo informado no existe en la base maestra"));
  ASSERT_EQ(f.ListView1->topLevelItemCount(), 4);
  const auto color = [&](int fila) { return f.ListView1->topLevelItem(fila)->foreground(0).color(); };
  EXPECT_EQ(color(1), QColor(0, 255, 0));
  EXPECT_TRUE(f.ListView1->topLevelItem(1)->font(0).bold());
  EXPECT_EQ(color(2), QColor(255, 0, 0));
  EXPECT_EQ(color(3), QColor(255, 0, 0));
  EXPECT_NE(color(0), QColor(0, 255, 0));
  EXPECT_EQ(f.ListView1->topLevelItem(1)->text(2).left(2), QStringLiteral("$ "));
}

TEST_P(VentanaAltaRapida, AMasterBaseHitMakesNoCatalogueEntryBeforeTheSave) {
  LocalHttpServer servidor;
  configurar(QStringLiteral("WSArticulos"), servidor.baseUrl() + QStringLiteral("/maestra/"));
  configurar(QStringLiteral("WS_PRODUCTINFO_URL"), servidor.baseUrl());
  servidor.queue({.status = 200,
                  .body = R"([{"descripcion": "PRUEBA FIDEOS", "descRubro": "BEBIDAS", "descMarca": "PRUEBA MARCA NUEVA",
                            "descUnidad": ""}])",
                  .headers = {}});
  servidor.queue({.status = 200, .body = R"({"error": {"message": "BARCODE NOT FOUND"}})", .headers = {}});
  const long marcas = contar(QStringLiteral("V_TA_TIPOARTICULO"));
  FrmArtAlta f;
  f.DesdeConsulta = true;
  f.Form_Load();
  f.PonerCodigo(QStringLiteral("7790005554443"));
  EXPECT_EQ(f.txtFields[1]->text(), QStringLiteral("PRUEBA FIDEOS"));
  EXPECT_EQ(f.txtFields[4]->text(), QStringLiteral("2")) << "a name in the catalogue gives its code";
  EXPECT_EQ(f.txtFields[5]->text(), QString()) << "a new name waits for the save";
  EXPECT_EQ(f.TxtDesc[1]->text(), QStringLiteral("PRUEBA MARCA NUEVA"));
  EXPECT_EQ(contar(QStringLiteral("V_TA_TIPOARTICULO")), marcas);
  EXPECT_TRUE(f.LblProceso->text().endsWith(QStringLiteral("No se ha encontrado el CODIGO de BARRAS en nuestro web service")));
  f.CmdAlta_Click();
  ASSERT_TRUE(f.pAceptar);
  EXPECT_EQ(contar(QStringLiteral("V_TA_TIPOARTICULO")), marcas + 1) << "made with the article";
  EXPECT_EQ(valor(QStringLiteral("SELECT T.DESCRIPCION FROM V_MA_ARTICULOS A JOIN V_TA_TIPOARTICULO T ON T.IDTIPO = A.IDTIPO "
                                 "WHERE A.DESCRIPCION = 'PRUEBA FIDEOS'")),
            QStringLiteral("PRUEBA MARCA NUEVA"));
}

// Keyboard only, with neither service knowing the barcode: an unknown unit
// code sends the focus to its name box, and Enter there moves on. No button
// is pressed, nothing typed is lost, the services are asked once, and Esc
// closes the window.
TEST_P(VentanaAltaRapida, EnterInTheUnitNameMovesOnAndLosesNothing) {
  LocalHttpServer servidor;  // nothing queued: every request is answered 404
  configurar(QStringLiteral("WSArticulos"), servidor.baseUrl() + QStringLiteral("/maestra/"));
  configurar(QStringLiteral("WS_PRODUCTINFO_URL"), servidor.baseUrl());
  configurar(QStringLiteral("Flav_ListaPR"), QStringLiteral("1"));
  FrmArtAlta f;
  f.DesdeConsulta = true;
  f.Form_Load();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ASSERT_TRUE(f.ChkBaseMaestra->isChecked());
  // A validation that enters itself asks the services without end: past a
  // few requests the master base is switched off, which ends it.
  QTimer guardia;
  QObject::connect(&guardia, &QTimer::timeout, [&] {
    if (servidor.requests().size() > 6) f.ChkBaseMaestra->setChecked(false);
  });
  guardia.start(5);
  // The services' notice takes the activation while they are asked; the
  // window gets it back as the window system would give it.
  const auto activa = [&] {
    f.activateWindow();
    return QTest::qWaitForWindowActive(&f);
  };
  const auto escribe = [&](QWidget* caja, const QString& texto) {
    ASSERT_TRUE(activa());
    caja->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
  };
  escribe(f.txtFields[8], QStringLiteral("7790001234575"));
  ASSERT_EQ(servidor.requests().size(), 2u) << "the master base, then the product-information service";
  escribe(f.txtFields[1], QStringLiteral("PRUEBA FIDEOS"));
  escribe(f.txtFields[7], QStringLiteral("1000"));
  escribe(f.txtFields[10], QStringLiteral("40"));
  const QString precio = f.txtFields[2]->text();
  EXPECT_FALSE(precio.isEmpty());
  escribe(f.txtFields[3], QStringLiteral("ZZ9"));
  ASSERT_EQ(QApplication::focusWidget(), f.TxtDesc[2]) << "an unknown unit asks for its name";
  ASSERT_TRUE(activa());
  QTest::keyClicks(f.TxtDesc[2], QStringLiteral("PAQUETE"));
  QTest::keyClick(f.TxtDesc[2], Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), f.txtFields[4]) << "Enter moves on to the rubro";
  EXPECT_EQ(servidor.requests().size(), 2u) << "no look-up ran again";
  EXPECT_EQ(f.txtFields[8]->text(), QStringLiteral("7790001234575"));
  EXPECT_EQ(f.txtFields[1]->text(), QStringLiteral("PRUEBA FIDEOS"));
  EXPECT_EQ(f.txtFields[7]->text(), QStringLiteral("1000"));
  EXPECT_EQ(f.txtFields[2]->text(), precio);
  EXPECT_EQ(f.txtFields[3]->text(), QStringLiteral("ZZ9"));
  EXPECT_EQ(f.TxtDesc[2]->text(), QStringLiteral("PAQUETE"));
  // F7 from another box looks the barcode up once more, and only once.
  QTest::keyClick(f.txtFields[4], Qt::Key_F7);
  EXPECT_EQ(servidor.requests().size(), 4u);
  ASSERT_TRUE(activa());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.pAceptar);
}

// A unit, rubro or brand code found in its catalogue shows its name, and
// Enter goes on to the next code: the name box, there to name a code the
// catalogue lacks, is passed over, so the next key cannot replace the name
// shown. A code not found still asks for its name; Up goes back to the box
// before.
TEST_P(VentanaAltaRapida, UnCodigoHalladoSigueAlCodigoSiguiente) {
  FrmArtAlta f;
  f.DesdeConsulta = true;
  f.Form_Load();
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  const auto escribe = [&](QWidget* caja, const QString& texto, Qt::Key tecla = Qt::Key_Return) {
    caja->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, tecla);
  };
  // A blank barcode first: a new article, the focus in the price.
  escribe(f.txtFields[8], QString());
  ASSERT_EQ(QApplication::focusWidget(), f.txtFields[2]);
  const struct {
    int caja;
    const char* codigo;
    int nombre;
    QWidget* siguiente;
    const char* mostrado;
  } casos[] = {{3, "1", 2, f.txtFields[4], "UNIDAD"},
               {4, "2", 0, f.txtFields[5], "BEBIDAS"},
               {5, "1", 1, f.txtFields[12], "DON ANSELMO"},
               {5, "ZZ9", 1, f.TxtDesc[1], ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    f.TxtDesc[c.nombre]->clear();
    escribe(f.txtFields[c.caja], QLatin1String(c.codigo));
    EXPECT_EQ(QApplication::focusWidget(), c.siguiente);
    EXPECT_EQ(f.TxtDesc[c.nombre]->text(), QString::fromUtf8(c.mostrado));
  }
  escribe(f.txtFields[4], QStringLiteral("2"), Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), f.TxtDesc[2]) << "Up goes to the box before, the unit's name";
}

TEST_P(VentanaAltaRapida, TheOffersCaptionsShowWhole) {
  FrmArtAlta f;
  f.Form_Load();
  QHeaderView* h = f.ListView1->header();
  const QFontMetrics letra(h->font());
  for (int c = 0; c < f.ListView1->columnCount(); ++c) {
    const QString titulo = f.ListView1->headerItem()->text(c);
    EXPECT_GT(h->sectionSize(c), letra.horizontalAdvance(titulo)) << titulo.toStdString();
  }
}

// The web search is given the whole description: blanks as "+", and the
// characters that would cut or change the query encoded.
TEST(BusquedaWebAltaRapida, LaDescripcionVaEntera) {
  const struct {
    const char* descripcion;
    const char* consulta;
  } casos[] = {
      {" ACEITE DE OLIVA ", "q=ACEITE+DE+OLIVA"},
      {"A&B 50%", "q=A%26B+50%25"},
      {"C+C #1=2", "q=C%2BC+%231%3D2"},
      {"ÑANDÚ", "q=%C3%91AND%C3%9A"},
  };
  for (const auto& c : casos) {
    const QUrl url = FrmArtAlta::UrlBusquedaWeb(QString::fromUtf8(c.descripcion));
    EXPECT_EQ(url.query(QUrl::FullyEncoded), QLatin1String(c.consulta)) << c.descripcion;
    EXPECT_EQ(url.toString(QUrl::RemoveQuery), QStringLiteral("https://www.google.com/search"));
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, VentanaAltaRapida, KT_MOTORES);

}  // namespace
