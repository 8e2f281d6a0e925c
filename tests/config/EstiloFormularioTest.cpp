// The common window look and the status bar panels.
#include "BaseConfig.h"

#include "config/EstadoConfig.h"
#include "config/widgets/EstiloFormulario.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/corwprint/ArchivoIni.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/VbColor.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

// A command bar as the style routine reaches it.
class UtilCor : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Theme MEMBER Theme)
  Q_PROPERTY(int StyleBar MEMBER StyleBar)

 public:
  using QWidget::QWidget;
  Q_INVOKABLE void ApplyColorStyle(int estilo) { aplicado = estilo; }
  int Theme = 0;
  int StyleBar = 0;
  int aplicado = -1;
};

namespace {

using baseconfig::BaseConfig;

QColor colorRgb(int r, int g, int b) { return QColor(r, g, b); }

template <class T>
T* controlNombrado(QWidget* padre, const char* nombre) {
  auto* c = new T(padre);
  c->setObjectName(QString::fromLatin1(nombre));
  return c;
}

QPushButton* boton(QWidget* padre, const char* nombre, const char* titulo) {
  auto* b = controlNombrado<QPushButton>(padre, nombre);
  b->setText(QString::fromUtf8(titulo));
  return b;
}

void colorPropio(QWidget* w, QPalette::ColorRole rol, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(rol, color);
  w->setPalette(p);
}

void tamanoFuente(QWidget* w, double puntos, const QString& familia = QStringLiteral("Arial")) {
  QFont f(familia);
  f.setPointSizeF(puntos);
  w->setFont(f);
}

QString seccion() {
  return corwprint::InfoSistema::instancia().NombreUsuarioWindows().toUpper() + QStringLiteral("_EMPRESA");
}

class EstiloFormularioTest : public ::testing::Test {
 protected:
  void SetUp() override { sesion().gDB().gDBName = QStringLiteral("Empresa"); }
  void ini(const char* clave, const QString& valor) {
    corwprint::ArchivoIni::instancia().GrabarValorIni(QStringLiteral("kt700zm.ini"), seccion() + QString::fromLatin1(clave),
                                                      QString::fromLatin1(clave), valor);
  }
};

TEST_F(EstiloFormularioTest, ColoresYFuentesPorTipoDeControl) {
  QWidget v;
  auto* total = controlNombrado<QLabel>(&v, "LblTotal");
  colorPropio(total, QPalette::WindowText, Qt::red);
  auto* comun = controlNombrado<QLabel>(&v, "lblComun");
  auto* blancaTransparente = controlNombrado<QLabel>(&v, "lblA");
  colorPropio(blancaTransparente, QPalette::WindowText, Qt::white);
  auto* blancaOscura = controlNombrado<QLabel>(&v, "lblB");
  colorPropio(blancaOscura, QPalette::WindowText, Qt::white);
  colorPropio(blancaOscura, QPalette::Window, colorRgb(0, 0, 128));
  blancaOscura->setAutoFillBackground(true);
  auto* blancaClara = controlNombrado<QLabel>(&v, "lblC");
  colorPropio(blancaClara, QPalette::WindowText, Qt::white);
  colorPropio(blancaClara, QPalette::Window, colorRgb(200, 200, 200));
  blancaClara->setAutoFillBackground(true);
  auto* simbolo = controlNombrado<QLabel>(&v, "lblSimbolo");
  tamanoFuente(simbolo, 10, QStringLiteral("Marlett"));
  auto* grande = controlNombrado<QLabel>(&v, "lblGrande");
  tamanoFuente(grande, 14);
  tamanoFuente(comun, 12);
  tamanoFuente(total, 8);

  auto* aceptar = boton(&v, "cmdA", "&Cancelar");
  aceptar->setDefault(true);
  auto* cancelar = boton(&v, "cmdB", "Aceptar");
  cancelar->setProperty("Cancel", true);
  auto* otro = boton(&v, "cmdC", "Ver");
  auto* salir = boton(&v, "cmdD", "Salir");

  auto* suelta = controlNombrado<QCheckBox>(&v, "chkSuelta");
  auto* solapas = controlNombrado<QTabWidget>(&v, "SSTab1");
  auto* pagina = new QWidget;
  solapas->addTab(pagina, QStringLiteral("Uno"));
  auto* marco = controlNombrado<QGroupBox>(pagina, "fraDentro");
  auto* enSolapa = controlNombrado<QCheckBox>(marco, "chkEnSolapa");
  auto* grilla = controlNombrado<ui::FlexGrid>(&v, "MSFlexGrid1");
  auto* barra = new UtilCor(&v);
  barra->setObjectName(QStringLiteral("UtilCor1"));

  AplicarEstiloFormulario(&v, true, -1);

  EXPECT_EQ(v.palette().color(QPalette::Window), colorRgb(235, 236, 238));
  EXPECT_EQ(total->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(total->font().family(), QStringLiteral("Segoe UI"));
  EXPECT_EQ(comun->palette().color(QPalette::WindowText), colorRgb(42, 44, 46));
  EXPECT_FALSE(comun->autoFillBackground());
  EXPECT_EQ(comun->font().family(), QStringLiteral("Segoe UI"));
  EXPECT_EQ(comun->font().pointSizeF(), 9.0);
  EXPECT_EQ(blancaTransparente->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(blancaTransparente->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_TRUE(blancaTransparente->autoFillBackground());
  EXPECT_EQ(blancaOscura->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(blancaClara->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(simbolo->font().family(), QStringLiteral("Marlett"));
  EXPECT_EQ(grande->font().family(), QStringLiteral("Arial"));
  EXPECT_EQ(grande->font().pointSizeF(), 14.0);

  // "Cancelar" with Default counts as accept: Default is asked before the caption.
  EXPECT_EQ(aceptar->palette().color(QPalette::Button), colorRgb(123, 187, 138));
  EXPECT_EQ(aceptar->palette().color(QPalette::ButtonText), QColor(Qt::black));
  EXPECT_EQ(cancelar->palette().color(QPalette::Button), colorRgb(206, 131, 132));
  EXPECT_EQ(otro->palette().color(QPalette::Button), colorRgb(218, 221, 224));
  EXPECT_EQ(salir->palette().color(QPalette::Button), colorRgb(206, 131, 132));

  EXPECT_EQ(suelta->palette().color(QPalette::Window), colorRgb(235, 236, 238));
  EXPECT_EQ(enSolapa->palette().color(QPalette::Window), ui::ColorFromVb(ui::vbButtonFace));
  EXPECT_EQ(enSolapa->palette().color(QPalette::WindowText), colorRgb(42, 44, 46));
  EXPECT_EQ(marco->palette().color(QPalette::WindowText), colorRgb(88, 90, 92));

  EXPECT_EQ(grilla->BackColorFixed(), ui::VbFromColor(colorRgb(218, 220, 222)));
  EXPECT_EQ(grilla->ForeColor(), ui::VbFromColor(colorRgb(42, 44, 46)));
  EXPECT_EQ(barra->Theme, 5);
  EXPECT_EQ(barra->aplicado, 5);
}

TEST_F(EstiloFormularioTest, EstiloYFuenteDelArchivoIni) {
  ini("Styles", QStringLiteral("1"));
  ini("Font", QStringLiteral(" DejaVu Sans "));
  ini("FontSize", QStringLiteral(" 11 "));
  QWidget v;
  auto* sistema = controlNombrado<QLineEdit>(&v, "txtSistema");
  auto* blanca = controlNombrado<QLineEdit>(&v, "txtBlanca");
  colorPropio(blanca, QPalette::Base, Qt::white);
  colorPropio(blanca, QPalette::Text, Qt::blue);
  auto* barra = new UtilCor(&v);

  AplicarEstiloFormulario(&v, true, -1);

  EXPECT_EQ(v.palette().color(QPalette::Window), colorRgb(205, 208, 211));
  EXPECT_EQ(sistema->palette().color(QPalette::Base), colorRgb(242, 243, 244));
  EXPECT_EQ(sistema->palette().color(QPalette::Text), QColor(Qt::black));
  // Disabled, a box still looks disabled: its text keeps the style's grey.
  const QColor gris = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
  EXPECT_NE(gris, QColor(Qt::black));
  EXPECT_EQ(sistema->palette().color(QPalette::Disabled, QPalette::Text), gris);
  EXPECT_EQ(sistema->palette().color(QPalette::Disabled, QPalette::Base), colorRgb(242, 243, 244));
  EXPECT_EQ(sistema->font().family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(sistema->font().pointSizeF(), 11.0);
  EXPECT_EQ(blanca->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(blanca->palette().color(QPalette::Text), QColor(Qt::blue));
  EXPECT_EQ(barra->Theme, 2);
}

TEST_F(EstiloFormularioTest, NumeroDeEstiloDadoPorElLlamador) {
  ini("Styles", QStringLiteral("3"));
  const struct {
    long estilo;
    QColor fondo;
    int tema;
  } casos[] = {{0, colorRgb(239, 245, 250), 1}, {1, colorRgb(205, 208, 211), 2}, {2, colorRgb(242, 241, 225), 3},
               {3, colorRgb(238, 238, 244), 4}, {4, colorRgb(235, 236, 238), 5}, {7, colorRgb(244, 245, 247), 2},
               {-1, colorRgb(238, 238, 244), 4}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estilo);
    QWidget v;
    auto* barra = new UtilCor(&v);
    AplicarEstiloFormulario(&v, true, c.estilo);
    EXPECT_EQ(v.palette().color(QPalette::Window), c.fondo);
    EXPECT_EQ(barra->Theme, c.tema);
  }
}

TEST_F(EstiloFormularioTest, IconoYBarrasPlanas) {
  estadoConfig().gFlatToolbars = vb::Variant(1);
  QWidget v;
  auto* barra = new UtilCor(&v);
  barra->setObjectName(QStringLiteral("UtilCor1"));
  auto* otra = new UtilCor(&v);
  otra->setObjectName(QStringLiteral("UtilCor2"));
  AsignaIconoFormulario(&v);
  EXPECT_EQ(barra->StyleBar, 1);
  EXPECT_EQ(otra->StyleBar, 0);
}

// The status bar reads the session and the cash-box table.
class BarraEstadoTest : public BaseConfig {};

TEST_P(BarraEstadoTest, PanelesDeLaBarra) {
  QStatusBar barra;
  CrearPanelesBarraEstado(&barra);
  barra.resize(1500, 20);
  ActualizaBarraEstado(&barra, QStringLiteral("Listo"));
  auto texto = [&](const char* clave) { return barra.findChild<QLabel*>(QString::fromLatin1(clave))->text(); };
  EXPECT_EQ(texto("MENSAJE"), QStringLiteral("Listo"));
  EXPECT_EQ(texto("SERVER"), QStringLiteral("Srv: ") + db().gServidor);
  EXPECT_EQ(texto("USUARIO"), QStringLiteral("Uid: ") + db().gUsuario);
  EXPECT_EQ(texto("BASEDEDATOS"), QStringLiteral("Db: ") + db().gDBName);
  EXPECT_EQ(barra.findChild<QLabel*>(QStringLiteral("BASEDEDATOS"))->toolTip(), texto("BASEDEDATOS"));
  EXPECT_EQ(texto("CAJA"), QStringLiteral("1 CAJA 1"));
  EXPECT_TRUE(texto("VERSION").startsWith(QStringLiteral("V.")));
  EXPECT_EQ(barra.findChild<QLabel*>(QStringLiteral("VERSION"))->width(), 75);  // 5% of 22500 twips
  EXPECT_EQ(sesion().gCaja, QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_TA_CAJAS WHERE IDCAJAS = '   1'")), QStringLiteral("CAJA 1"));
  EXPECT_TRUE(sentencias().contains(
      QStringLiteral("INSERT INTO V_TA_Cajas (IDCAJAS,DESCRIPCION) VALUES('   1','CAJA 1')")));

  sesion().gUsuarioLogeado = QStringLiteral("OTRO");
  ActualizaBarraEstado(&barra, QStringLiteral("Grabado"));
  EXPECT_EQ(texto("MENSAJE"), QStringLiteral("Grabado"));
  EXPECT_EQ(texto("USUARIO"), QStringLiteral("Uid: ") + db().gUsuario);
  EXPECT_TRUE(sentencias().isEmpty());
}

TEST_P(BarraEstadoTest, CajaConApostrofe) {
  sesion().gCaja = QStringLiteral("9'");
  sesion().gUsuarioLogeado = QStringLiteral("ANA");
  QStatusBar barra;
  CrearPanelesBarraEstado(&barra);
  ActualizaBarraEstado(&barra, {});
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_TA_CAJAS WHERE IDCAJAS = '9'''")), QStringLiteral("CAJA 9'"));
  EXPECT_EQ(barra.findChild<QLabel*>(QStringLiteral("CAJA"))->text(), QStringLiteral("9' CAJA 9'"));
  EXPECT_EQ(barra.findChild<QLabel*>(QStringLiteral("USUARIO"))->text(), QStringLiteral("Uid: ANA"));
}

INSTANTIATE_TEST_SUITE_P(Motores, BarraEstadoTest, KT_MOTORES);

}  // namespace

#include "EstiloFormularioTest.moc"
