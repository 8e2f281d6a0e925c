// One article's prices on one list, opened for a row of the article window
// through a stand-in of that window.
#include "config/Cfg.h"
#include "pricelists/widgets/FrmPreciosLP.h"
#include "support/BaseDatosPrueba.h"

#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kArticulo = QStringLiteral("4711");

// The article window as the dialog sees it.
struct MaestroFalso : MaestroPreciosLP {
  QHash<QString, QString> campos{{QStringLiteral("IDARTICULO"), kArticulo}, {QStringLiteral("TASAIVA"), "21"},
                                 {QStringLiteral("COSTO"), "80.5"},         {QStringLiteral("PRECIO1"), "100"},
                                 {QStringLiteral("PRECIO5"), "10,50"}};
  QStringList monedas{QStringLiteral("PESOS"), QStringLiteral("DOLARES"), QStringLiteral("EUROS")};
  QString moneda = QStringLiteral("DOLARES");

  QString NOM_PCLASE(int clase) const override { return QStringLiteral("Clase nombre %1").arg(clase); }
  QString TextoCampo(const QString& dataField) const override { return campos.value(dataField.toUpper()); }
  QStringList EntradasMoneda() const override { return monedas; }
  QString TextoMoneda() const override { return moneda; }
};

struct FilaFalsa : FilaListaPreciosLP {
  QString sub[13] = {{},     "LISTA PROVEEDOR", "   7", "50",   "61",   "62",   "63",
                     "64",   "65",              "66",   "67",   "68",   "PESOS"};
  bool marcada = true;

  QString SubItem(int i) const override { return sub[i]; }
  void setSubItem(int i, const QString& t) override { sub[i] = t; }
  void setChecked(bool m) override { marcada = m; }
  QStringList textos() const {
    QStringList t;
    for (int i = 3; i <= 12; ++i) t << sub[i];
    return t;
  }
};

class PreciosLP : public ktprueba::BaseDatosPrueba {
 protected:
  PreciosLP()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_precioslp"),
                         .nombre = QStringLiteral("precioslp"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                         .vaciarEnPg = {QStringLiteral("V_TARIFARIO"), QStringLiteral("TA_CONFIGURACION")}}) {}

  void SetUp() override {
    BaseDatosPrueba::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    compras.setObjectName(QStringLiteral("LvwCompras"));
    ventas.setObjectName(QStringLiteral("LvwVentas"));
    GrabaCfg(QStringLiteral("CantidadDecimalesArticulos"), vb::Variant(QStringLiteral("2")));
  }

  // The link digits of list 7 for the article, as stored (a code of digits right-aligned).
  void vincular(const QString& tipo, const QString& digitos, const QString& articulo = kArticulo.rightJustified(25),
                const QString& lista = QStringLiteral("   7")) {
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, MODIFICAPRECIOS) VALUES "
                            "('%4', '%1', '%2', '%3')")
                 .arg(tipo, QString(articulo).replace(u'\'', QStringLiteral("''")), digitos, lista));
  }

  // A dialog loaded as the opening loads it.
  std::unique_ptr<FrmPreciosLP> cargado(const QObject& lvw) {
    auto f = std::make_unique<FrmPreciosLP>();
    f->TasaIVAArt = vb::Currency::fromInt(21);
    f->frmMA_Articulos = &maestro;
    f->Lvw = &lvw;
    f->Item = &fila;
    f->Form_Load();
    return f;
  }

  static QString editables(const FrmPreciosLP& f) {
    QString s;
    s += f.Campo(QStringLiteral("COSTO"))->isEnabled() ? u'C' : u'-';
    for (int n = 1; n <= 8; ++n) s += f.Campo(QStringLiteral("Precio%1").arg(n))->isEnabled() ? QChar(u'0' + n) : u'-';
    return s;
  }

  QObject compras, ventas;
  MaestroFalso maestro;
  FilaFalsa fila;
};

TEST_P(PreciosLP, SeAbreParaLaFilaYAceptarCopiaLosTextos) {
  vincular(QStringLiteral("C"), QStringLiteral("0134"));
  sentencias();
  bool visto = false;
  ui::Script::onModal([&](QWidget* w) {
    auto* f = qobject_cast<FrmPreciosLP*>(w);
    ASSERT_NE(f, nullptr);
    visto = true;
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Lista de Precios"));
    EXPECT_EQ(f->lblTitulo->text(),
              QStringLiteral("Ingrese las clases de precios para la lista de precios LISTA PROVEEDOR"));
    EXPECT_EQ(f->Frame1->title(), QStringLiteral(" Precios "));
    EXPECT_EQ(f->lblPrecio[3]->text(), QStringLiteral("Clase nombre 3"));
    EXPECT_EQ(f->cmdDatosAct->text(), QStringLiteral("&Establecer Datos Del Maestro"));
    EXPECT_EQ(f->TasaIVAArt, vb::Currency::fromInt(21));
    EXPECT_EQ(f->Campo(QStringLiteral("COSTO"))->text(), QStringLiteral("50"));
    EXPECT_EQ(f->Campo(QStringLiteral("Precio8"))->text(), QStringLiteral("68"));
    EXPECT_EQ(f->cboMoneda->currentText(), QStringLiteral("PESOS"));
    EXPECT_EQ(f->cboMoneda->count(), 3);
    EXPECT_EQ(f->cboMoneda->itemText(2), QStringLiteral("EUROS"));
    // The linked cost and classes 1, 3 and 4 are closed.
    EXPECT_EQ(editables(*f), QStringLiteral("--2--5678"));
    EXPECT_TRUE(f->cmdAceptar->isEnabled());

    f->Campo(QStringLiteral("COSTO"))->setText(QStringLiteral("55,25"));
    f->Campo(QStringLiteral("Precio2"))->setText(QStringLiteral("abc"));
    f->cboMoneda->setCurrentIndex(2);
    f->cmdAceptar->click();
    EXPECT_FALSE(f->isVisible());
  });
  FrmPreciosLP::Abrir(maestro, &compras, fila);
  ASSERT_TRUE(visto);
  // Exactly as shown; the row stays ticked.
  EXPECT_EQ(fila.textos(), (QStringList{"55,25", "61", "abc", "63", "64", "65", "66", "67", "68", "EUROS"}));
  EXPECT_TRUE(fila.marcada);
  const QStringList leidas = sentencias().filter(QStringLiteral("V_TARIFARIO"), Qt::CaseInsensitive);
  EXPECT_EQ(leidas.size(), 1) << leidas.join(u'\n').toStdString();
}

TEST_P(PreciosLP, CancelarQuitaLaMarcaYDejaLaFila) {
  ui::Script::onModal([](QWidget* w) {
    auto* f = static_cast<FrmPreciosLP*>(w);
    f->Campo(QStringLiteral("Precio1"))->setText(QStringLiteral("999"));
    f->cmdCancelar->click();
  });
  const QStringList antes = fila.textos();
  FrmPreciosLP::Abrir(maestro, &ventas, fila);
  EXPECT_FALSE(fila.marcada);
  EXPECT_EQ(fila.textos(), antes);
}

TEST_P(PreciosLP, LosPreciosVinculadosAlMaestroNoSeEditan) {
  // Another list and another article must not count.
  vincular(QStringLiteral("V"), QStringLiteral("12345678"), QStringLiteral("9999").rightJustified(25));
  vincular(QStringLiteral("V"), QStringLiteral("0123"));
  vincular(QStringLiteral("C"), QStringLiteral("08"));
  vincular(QStringLiteral("C"), QStringLiteral("28"), kArticulo.rightJustified(25), QStringLiteral("   9"));
  const struct {
    const QObject* lista;
    const char* codigoLista;
    const char* esperado;
  } casos[] = {
      {&ventas, "   7", "----45678"},   // the cost only on purchase lists
      {&compras, "   7", "-1234567-"},  // digit 0: the linked cost is closed too
      {&compras, "   9", "C1-34567-"},  // an unlinked cost is typed on a purchase list
      {&ventas, "   8", "-12345678"},   // no row: every price open
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.esperado);
    fila.sub[2] = QString::fromLatin1(c.codigoLista);
    EXPECT_EQ(editables(*cargado(*c.lista)), QString::fromLatin1(c.esperado));
  }

  // A code with a quote is a literal, not SQL.
  maestro.campos[QStringLiteral("IDARTICULO")] = QStringLiteral("O'BRIEN");
  vincular(QStringLiteral("V"), QStringLiteral("2"), QStringLiteral("O'BRIEN"));
  fila.sub[2] = QStringLiteral("   7");
  EXPECT_EQ(editables(*cargado(ventas)), QStringLiteral("-1-345678"));
  EXPECT_TRUE(ui::Script::asked().empty()) << ui::Script::prompts().join(u'\n').toStdString();
}

TEST_P(PreciosLP, AceptarPideLosNueveImportesYLaMoneda) {
  auto f = cargado(ventas);
  EXPECT_TRUE(f->cmdAceptar->isEnabled());
  const auto pruebaVaciar = [&](QLineEdit* box) {
    const QString antes = box->text();
    box->clear();
    EXPECT_FALSE(f->cmdAceptar->isEnabled()) << ui::DataField(box).toStdString();
    box->setText(antes);
    EXPECT_TRUE(f->cmdAceptar->isEnabled());
  };
  // The cost counts also where it cannot be typed.
  for (QLineEdit* box : f->txtFields) pruebaVaciar(box);

  f->cboMoneda->setEditText(QString());
  f->cmdDatosAct->click();
  EXPECT_EQ(f->cboMoneda->currentText(), QStringLiteral("DOLARES"));
  EXPECT_TRUE(f->cmdAceptar->isEnabled());

  fila.sub[12].clear();
  EXPECT_FALSE(cargado(compras)->cmdAceptar->isEnabled());
}

TEST_P(PreciosLP, LosDatosDelMaestroLleganSinFormato) {
  vincular(QStringLiteral("C"), QStringLiteral("0125"));
  const vb::NumberSeparators antes = vb::numberSeparators();
  vb::setNumberSeparators({u',', u'.'});
  auto f = cargado(compras);
  f->cmdDatosAct_Click();
  vb::setNumberSeparators(antes);
  // Closed fields are filled too; a missing master value is 0.
  EXPECT_EQ(f->Campo(QStringLiteral("COSTO"))->text(), QStringLiteral("80,5"));
  EXPECT_EQ(f->Campo(QStringLiteral("Precio1"))->text(), QStringLiteral("100"));
  EXPECT_EQ(f->Campo(QStringLiteral("Precio5"))->text(), QStringLiteral("10,5"));
  EXPECT_EQ(f->Campo(QStringLiteral("Precio8"))->text(), QStringLiteral("0"));
  EXPECT_EQ(f->cboMoneda->currentText(), QStringLiteral("DOLARES"));
}

// Classes 1 and 2 follow each other when class 2 includes VAT.
TEST_P(PreciosLP, ClaseDosConIva) {
  const struct {
    const char* clase2ConIva;
    int tasaArticulo;
    const char* piva;
    int clase;
    const char* tecleado;
    const char* otra;  // the other class afterwards
  } casos[] = {
      {"SI", 21, "", 1, "100", "121.00"},  {"SI", 21, "", 2, "100", "82.64"},
      {"SI", 0, "10.5", 1, "100", "110.50"}, {"SI", 0, "0", 1, "100", "62"},
      {"si", 21, "", 1, "100", "62"},      {"SI", 21, "", 2, "0", "61"},
      {"SI", 21, "", 2, "242", "200.00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.clase2ConIva << " " << c.tasaArticulo << " " << c.clase << " " << c.tecleado);
    GrabaCfg(QStringLiteral("Clase2ConIVA"), vb::Variant(QString::fromLatin1(c.clase2ConIva)), {}, false,
             QStringLiteral("DATOS"), false);
    GrabaCfg(QStringLiteral("PIVA"), vb::Variant(QString::fromLatin1(c.piva)));
    auto f = cargado(compras);
    f->TasaIVAArt = vb::Currency::fromInt(c.tasaArticulo);
    QLineEdit* tecleada = f->Campo(QStringLiteral("Precio%1").arg(c.clase));
    tecleada->setText(QString::fromLatin1(c.tecleado));
    f->CampoValida(tecleada);
    EXPECT_EQ(f->Campo(QStringLiteral("Precio%1").arg(3 - c.clase))->text(), QString::fromLatin1(c.otra));
  }
}

// Typing and leaving a box with the keys, as the user does.
TEST_P(PreciosLP, TeclasYFoco) {
  GrabaCfg(QStringLiteral("Clase2ConIVA"), vb::Variant(QStringLiteral("SI")));
  auto f = cargado(compras);
  f->show();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  QLineEdit* precio1 = f->Campo(QStringLiteral("Precio1"));
  QLineEdit* precio2 = f->Campo(QStringLiteral("Precio2"));
  // The window's activation puts the focus on class 1, highlighted and all selected.
  ASSERT_TRUE(precio1->hasFocus());
  EXPECT_EQ(precio1->palette().color(QPalette::Base), QColor(0, 255, 255));
  EXPECT_TRUE(precio1->font().bold());
  EXPECT_EQ(precio1->selectedText(), QStringLiteral("61"));

  QTest::keyClicks(precio1, QStringLiteral("100"));
  QTest::keyClick(precio1, Qt::Key_Return);
  EXPECT_TRUE(precio2->hasFocus());
  EXPECT_EQ(precio1->text(), QStringLiteral("100"));
  EXPECT_EQ(precio2->text(), QStringLiteral("121.00"));
  EXPECT_EQ(precio1->palette().color(QPalette::Base), QColor(255, 255, 255));
  EXPECT_FALSE(precio1->font().bold());

  QTest::keyClick(precio2, Qt::Key_Up);
  EXPECT_TRUE(precio1->hasFocus());
  QTest::keyClick(precio1, Qt::Key_PageDown);
  EXPECT_TRUE(precio2->hasFocus());
  QTest::keyClick(precio2, Qt::Key_PageUp);
  EXPECT_TRUE(precio1->hasFocus());
  QTest::keyClick(precio1, Qt::Key_Down);
  EXPECT_TRUE(precio2->hasFocus());

  // The currency is chosen, never typed; Enter goes on.
  f->cboMoneda->setFocus();
  QTest::keyClicks(f->cboMoneda, QStringLiteral("XY"));
  EXPECT_EQ(f->cboMoneda->currentText(), QStringLiteral("PESOS"));
  QTest::keyClick(f->cboMoneda, Qt::Key_Return);
  EXPECT_TRUE(f->cmdDatosAct->hasFocus());
  EXPECT_TRUE(f->isVisible());

  // Neither Escape nor closing the window ends it.
  QTest::keyClick(f.get(), Qt::Key_Escape);
  f->close();
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(fila.marcada);
}

INSTANTIATE_TEST_SUITE_P(Motores, PreciosLP, KT_MOTORES);

}  // namespace
