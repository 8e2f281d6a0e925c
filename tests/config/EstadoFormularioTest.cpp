// Saved window state and templates, on both databases, with a small window
// holding every kind of control the routines handle.
#include "BaseConfig.h"

#include "config/widgets/EstadoFormulario.h"
#include "config/NombresGrilla.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Connection.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

// A stand-in for the paged grid, which lives in a higher layer: the routines
// see only its names, its two properties and its inner grid. The grid's own
// tests hold the real control to the same names.
class GrillaPaginadaPrueba : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int PageSize MEMBER PageSize)
  Q_PROPERTY(QString CamposSel MEMBER CamposSel)

 public:
  explicit GrillaPaginadaPrueba(QWidget* parent, int columnas) : QWidget(parent), MsFlexGrid(new ui::FlexGrid(this)) {
    setProperty("TypeName", QString::fromLatin1(nombresgrilla::kTipo));
    MsFlexGrid->setObjectName(QString::fromLatin1(nombresgrilla::kGrillaInterna));
    MsFlexGrid->setCols(columnas);
  }
  int PageSize = 2000;
  QString CamposSel;
  ui::FlexGrid* MsFlexGrid;
};

namespace {

using baseconfig::BaseConfig;

template <class T>
T* control(QWidget* padre, const char* nombre) {
  auto* c = new T(padre);
  c->setObjectName(QString::fromLatin1(nombre));
  return c;
}

struct VentanaPrueba : QWidget {
  explicit VentanaPrueba(int columnasGrilla = 4, int itemsTipo = 3) {
    setObjectName(QStringLiteral("FrmPrueba"));
    Txtfields.Add(0, control<QLineEdit>(this, "Txtfields"));
    Txtfields.Add(1, control<QLineEdit>(this, "Txtfields"));
    ui::SetDataField(Txtfields[0], QStringLiteral("IDLISTA"));
    ui::SetDataField(Txtfields[1], QStringLiteral("Codigo"));
    txtNombre = control<QLineEdit>(this, "txtNombre");
    ui::SetDataField(txtNombre, QStringLiteral("NOMBRE"));
    chkActivo = control<QCheckBox>(this, "chkActivo");
    ui::SetDataField(chkActivo, QStringLiteral("ACTIVO"));
    chkAct.Add(0, control<QCheckBox>(this, "chkAct"));
    chkAct.Add(1, control<QCheckBox>(this, "chkAct"));
    optA = control<QRadioButton>(this, "optA");
    optB = control<QRadioButton>(this, "optB");
    optA->setChecked(true);
    cboTipo = control<QComboBox>(this, "cboTipo");
    ui::SetDataField(cboTipo, QStringLiteral("TIPO"));
    for (int i = 0; i < itemsTipo; ++i) cboTipo->addItem(QStringLiteral("Tipo %1").arg(i));
    CboPlantilla = control<QComboBox>(this, "CboPlantilla");
    CboPlantilla->setEditable(true);
    auto* marco = control<QGroupBox>(this, "fraDatos");
    auto* solapas = control<QTabWidget>(marco, "SSTab1");
    auto* pagina = new QWidget;
    solapas->addTab(pagina, QStringLiteral("Datos"));
    txtNota = control<QLineEdit>(pagina, "txtNota");
    ui::SetDataField(txtNota, QStringLiteral("NOTA"));
    grilla = new GrillaPaginadaPrueba(this, columnasGrilla);
    grilla->setObjectName(QStringLiteral("CvDbGrid1"));
    move(100, 80);
    resize(600, 400);
  }

  ui::ControlArray<QLineEdit> Txtfields;
  ui::ControlArray<QCheckBox> chkAct;
  QLineEdit* txtNombre;
  QLineEdit* txtNota;
  QCheckBox* chkActivo;
  QRadioButton* optA;
  QRadioButton* optB;
  QComboBox* cboTipo;
  QComboBox* CboPlantilla;
  GrillaPaginadaPrueba* grilla;
};

void llenar(VentanaPrueba& v) {
  v.Txtfields[0]->setText(QStringLiteral("clave"));
  v.Txtfields[1]->setText(QStringLiteral("  codigo 1"));
  v.txtNombre->setText(QStringLiteral("D'Angelo"));
  v.txtNota->setText(QStringLiteral("nota"));
  v.chkActivo->setCheckState(Qt::PartiallyChecked);
  v.chkAct[1]->setChecked(true);
  v.optB->setChecked(true);
  v.cboTipo->setCurrentIndex(2);
  v.grilla->PageSize = 150;
  v.grilla->CamposSel = QStringLiteral("CODIGO,DESCRIPCION");
  for (int c = 0; c < 4; ++c) v.grilla->MsFlexGrid->setColWidth(c, 1000 + 100 * c);
  v.move(150, 90);
  v.resize(700, 450);
}

QString relleno(const QString& texto, int ancho) { return texto.leftJustified(ancho, u' ', true); }

class EstadoFormularioTest : public BaseConfig {
 protected:
  void SetUp() override {
    BaseConfig::SetUp();
    sesion().gUsuarioLogeado = QStringLiteral("ANA");
  }
  // A fresh run of the program: new session, same user.
  void otraEjecucion() {
    nuevaSesion();
    sesion().gUsuarioLogeado = QStringLiteral("ANA");
  }
  long filas(const QString& formulario) {
    return contar(QStringLiteral("TA_CONFIG_FORM WHERE FORMULARIO = '") + formulario + u'\'');
  }
};

TEST_P(EstadoFormularioTest, LaVentanaRecuperaSuEstadoEnOtraEjecucion) {
  {
    VentanaPrueba v;
    llenar(v);
    GuardaUltimosValoresDB(&v);
  }
  const QStringList s = sentencias();
  ASSERT_EQ(s.size(), 2);
  EXPECT_EQ(s[0], QStringLiteral("DELETE TA_CONFIG_FORM WHERE FORMULARIO = 'FrmPrueba' AND USUARIO= 'ANA'"));
  EXPECT_TRUE(s[1].startsWith(QStringLiteral(
      "INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES (")));
  EXPECT_TRUE(s[1].contains(QStringLiteral("('") + relleno(QStringLiteral("FrmPrueba"), 100) + QStringLiteral("','") +
                            relleno(QStringLiteral("ANA"), 50) + QStringLiteral("','") +
                            relleno(QStringLiteral("TextBox"), 50) + QStringLiteral("','") +
                            relleno(QStringLiteral("txtNombre"), 50) + QStringLiteral("','") +
                            relleno(QStringLiteral("Text"), 50) + QStringLiteral("','") + relleno(QStringLiteral("NOMBRE"), 50) + QStringLiteral("','D''Angelo')")))
      << s[1].toStdString();
  // Txtfields(1) but never its key (0), two check boxes of an array, two options, the grid's page size,
  // columns and four widths, and the window's four rows.
  EXPECT_EQ(filas(QStringLiteral("FrmPrueba")), 1 + 1 + 1 + 2 + 2 + 1 + 1 + 1 + 2 + 4 + 4);

  otraEjecucion();
  VentanaPrueba v;
  RecuperaUltimosValoresDB(&v);
  EXPECT_EQ(v.Txtfields[0]->text(), QString());
  EXPECT_EQ(v.Txtfields[1]->text(), QStringLiteral("codigo 1"));
  EXPECT_EQ(v.txtNombre->text(), QStringLiteral("D'Angelo"));
  EXPECT_EQ(v.txtNota->text(), QStringLiteral("nota"));
  EXPECT_EQ(v.chkActivo->checkState(), Qt::PartiallyChecked);
  EXPECT_FALSE(v.chkAct[0]->isChecked());
  EXPECT_TRUE(v.chkAct[1]->isChecked());
  EXPECT_TRUE(v.optB->isChecked());
  EXPECT_FALSE(v.optA->isChecked());
  EXPECT_EQ(v.cboTipo->currentIndex(), 2);
  EXPECT_EQ(v.grilla->PageSize, 150);
  EXPECT_EQ(v.grilla->CamposSel, QStringLiteral("CODIGO,DESCRIPCION"));
  EXPECT_EQ(v.grilla->MsFlexGrid->ColWidth(0), 1000);
  EXPECT_EQ(v.grilla->MsFlexGrid->ColWidth(2), 1200);
  EXPECT_EQ(v.grilla->MsFlexGrid->ColWidth(3), 0);
  EXPECT_EQ(v.pos(), QPoint(150, 90));
  EXPECT_EQ(v.size(), QSize(700, 450));
  EXPECT_EQ(sentencias().last(),
            QStringLiteral("SELECT TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, VALOR FROM TA_CONFIG_FORM with(nolock) "
                           "WHERE FORMULARIO = '") +
                relleno(QStringLiteral("FrmPrueba"), 100) + QStringLiteral("' AND USUARIO = '") +
                relleno(QStringLiteral("ANA"), 50) + QStringLiteral("' ORDER BY ID"));
}

TEST_P(EstadoFormularioTest, UnGuardadoQueFallaConservaElEstadoAnterior) {
  VentanaPrueba v;
  v.txtNombre->setText(QStringLiteral("uno"));
  GuardaUltimosValoresDB(&v);
  const long antes = filas(QStringLiteral("FrmPrueba"));
  fallaElInsertDeFALLA();
  v.txtNombre->setText(QStringLiteral("FALLA"));
  v.move(300, 200);
  EXPECT_FALSE(GuardaUltimosValoresDB(&v));
  EXPECT_EQ(filas(QStringLiteral("FrmPrueba")), antes);
  EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TA_CONFIG_FORM WHERE NOMBRE = 'txtNombre'")), QStringLiteral("uno"));
  EXPECT_EQ(db().gCnn().TransactionLevel(), 0);
  EXPECT_TRUE(ui::Script::asked().empty());
}

// The grid's saved column choice: one row under the program's key, replaced
// by the new choice; a failing insert leaves the user's old choice in place.
TEST_P(EstadoFormularioTest, UnaEleccionDeColumnasQueNoSeGrabaConservaLaAnterior) {
  const QString clave = QStringLiteral("tarifario @dbname=demo;");
  const auto eleccion = [](const QString& campos) {
    return QList<FilaEstado>{{QStringLiteral("@CvDbGrid"), QStringLiteral("@CVDBGRID"), QStringLiteral("CamposSel"),
                              QStringLiteral("@CvDbGrid"), campos}};
  };
  const QString leida = QStringLiteral("SELECT VALOR FROM TA_CONFIG_FORM WHERE PROPIEDAD = 'CamposSel'");
  ASSERT_TRUE(ReemplazaEstadoGuardado(clave, QStringLiteral("ANA"), QStringLiteral("@CVDBGRID"),
                                      eleccion(QStringLiteral("CODIGO|PRECIO"))));
  ASSERT_TRUE(ReemplazaEstadoGuardado(clave, QStringLiteral("ANA"), QStringLiteral("@CVDBGRID"),
                                      eleccion(QStringLiteral("CODIGO|DESCRIPCION"))));
  EXPECT_EQ(valor(leida), QStringLiteral("CODIGO|DESCRIPCION"));

  fallaElInsertDeFALLA();
  EXPECT_FALSE(ReemplazaEstadoGuardado(clave, QStringLiteral("ANA"), QStringLiteral("@CVDBGRID"),
                                       eleccion(QStringLiteral("CODIGO|FALLA"))));
  EXPECT_EQ(contar(QStringLiteral("TA_CONFIG_FORM")), 1);
  EXPECT_EQ(valor(leida), QStringLiteral("CODIGO|DESCRIPCION"));
  EXPECT_EQ(db().gCnn().TransactionLevel(), 0);
}

TEST_P(EstadoFormularioTest, LasFilasVanDeAQuinientasPorInsert) {
  QWidget v;
  v.setObjectName(QStringLiteral("FrmLista"));
  auto* lista = control<QListWidget>(&v, "lstItems");
  for (int i = 0; i < 615; ++i) lista->addItem(QStringLiteral("item %1").arg(i));
  lista->setSelectionMode(QAbstractItemView::MultiSelection);
  lista->item(7)->setSelected(true);
  GuardaUltimosValoresDB(&v, {}, {}, true);
  const QStringList s = sentencias();
  ASSERT_EQ(s.size(), 4);
  QList<int> porInsert;
  for (int i = 1; i < s.size(); ++i) porInsert << int(s[i].count(QStringLiteral("),("))) + 1;
  EXPECT_EQ(porInsert, (QList<int>{500, 500, 234}));
  EXPECT_EQ(filas(QStringLiteral("FrmLista")), 1234);
  EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TA_CONFIG_FORM WHERE PROPIEDAD = 'Selected' AND ID = "
                                 "(SELECT MIN(ID) FROM TA_CONFIG_FORM WHERE VALOR = 'item 7') + 1")),
            QStringLiteral("True"));
}

TEST_P(EstadoFormularioTest, ValoresQueNoCaben) {
  {
    VentanaPrueba v;
    v.cboTipo->setCurrentIndex(2);
    v.txtNombre->setText(QStringLiteral("vuelve"));
    for (int c = 0; c < 4; ++c) v.grilla->MsFlexGrid->setColWidth(c, 500 + c);
    GuardaUltimosValoresDB(&v);
  }
  // Fewer items and columns than saved: those controls stay, the rest is restored.
  VentanaPrueba chica(3, 2);
  chica.grilla->MsFlexGrid->setColWidth(2, 77);
  RecuperaUltimosValoresDB(&chica);
  EXPECT_EQ(chica.cboTipo->currentIndex(), 0);
  EXPECT_EQ(chica.txtNombre->text(), QStringLiteral("vuelve"));
  EXPECT_EQ(chica.grilla->MsFlexGrid->ColWidth(1), 501);
  EXPECT_EQ(chica.grilla->MsFlexGrid->ColWidth(2), 502);

  // More columns: the extra ones keep their widths, the last saved one is hidden.
  VentanaPrueba grande(6);
  grande.grilla->MsFlexGrid->setColWidth(5, 900);
  RecuperaUltimosValoresDB(&grande);
  EXPECT_EQ(grande.grilla->MsFlexGrid->ColWidth(2), 502);
  EXPECT_EQ(grande.grilla->MsFlexGrid->ColWidth(3), 0);
  EXPECT_EQ(grande.grilla->MsFlexGrid->ColWidth(5), 900);

  // A first item (index 0) saved is not restored: the combo keeps its index.
  VentanaPrueba cero;
  cero.cboTipo->setCurrentIndex(0);
  GuardaUltimosValoresDB(&cero);
  VentanaPrueba otra;
  otra.cboTipo->setCurrentIndex(1);
  RecuperaUltimosValoresDB(&otra);
  EXPECT_EQ(otra.cboTipo->currentIndex(), 1);
}

TEST_P(EstadoFormularioTest, UnSoloControl) {
  VentanaPrueba v;
  llenar(v);
  GuardaUltimosValoresDB(&v);
  v.chkActivo->setCheckState(Qt::Checked);
  v.txtNombre->setText(QStringLiteral("no se guarda"));
  sentencias();
  GuardaUltimosValoresDB(&v, {}, QStringLiteral("chkActivo"));
  const QStringList s = sentencias();
  ASSERT_EQ(s.size(), 2);
  EXPECT_EQ(s[0], QStringLiteral(
                      "DELETE TA_CONFIG_FORM WHERE FORMULARIO = 'FrmPrueba' AND USUARIO= 'ANA' and Nombre = 'chkActivo'"));
  EXPECT_EQ(s[1].count(QStringLiteral("),(")), 0);

  VentanaPrueba nueva;
  nueva.move(10, 10);
  RecuperaUltimosValoresDB(&nueva, {}, QStringLiteral("chkActivo"));
  EXPECT_EQ(nueva.chkActivo->checkState(), Qt::Checked);
  EXPECT_EQ(nueva.txtNombre->text(), QString());
  EXPECT_EQ(nueva.pos(), QPoint(150, 90));  // the window's own rows apply all the same
}

TEST_P(EstadoFormularioTest, LaVentanaQuedaEnLaPantalla) {
  VentanaPrueba v;
  v.move(-14, 20);
  v.resize(100, 100);
  RecuperaUltimosValoresDB(&v);
  EXPECT_EQ(v.pos(), QPoint(0, 20));
  EXPECT_EQ(v.size(), QSize(ui::TwipsToPixels(3500), ui::TwipsToPixels(3500)));

  // A fixed dialog gets back its place, not its size.
  VentanaPrueba fija;
  fija.setProperty("BorderStyle", 3);
  fija.move(40, 50);
  GuardaUltimosValoresDB(&fija);
  fija.move(0, 0);
  fija.resize(500, 300);
  RecuperaUltimosValoresDB(&fija);
  EXPECT_EQ(fija.pos(), QPoint(40, 50));
  EXPECT_EQ(fija.size(), QSize(500, 300));
}

TEST_P(EstadoFormularioTest, UnaListaAlFinalNoImpideRecuperarLaPosicion) {
  auto armar = [](QWidget& v) {
    v.setObjectName(QStringLiteral("FrmVista"));
    auto* vista = control<QTreeWidget>(&v, "lvwDatos");
    vista->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nombre")});
    return vista;
  };
  {
    QWidget v;
    QTreeWidget* vista = armar(v);
    vista->header()->resizeSection(0, 200);
    v.move(120, 130);
    v.resize(500, 400);
    GuardaUltimosValoresDB(&v);
  }
  EXPECT_EQ(valor(QStringLiteral("SELECT RTRIM(DATAFIELD) FROM TA_CONFIG_FORM WHERE PROPIEDAD = 'Top'")), QStringLiteral("Nombre"));
  QWidget v;
  QTreeWidget* vista = armar(v);
  RecuperaUltimosValoresDB(&v);
  EXPECT_EQ(v.pos(), QPoint(120, 130));
  EXPECT_EQ(vista->header()->sectionSize(0), 200);
}

TEST_P(EstadoFormularioTest, Plantillas) {
  VentanaPrueba v;
  CargaPlantillas(QStringLiteral("v_prueba"), &v);
  EXPECT_EQ(v.CboPlantilla->count(), 1);
  EXPECT_EQ(v.CboPlantilla->itemText(0), QStringLiteral("General"));
  EXPECT_EQ(v.CboPlantilla->currentText(), QStringLiteral("General"));
  EXPECT_EQ(sentencias().last(), QStringLiteral("select formulario from ta_config_form where formulario like "
                                                "'%@v_prueba@%' group by formulario"));

  v.txtNombre->setText(QStringLiteral("de la plantilla"));
  for (const char* nombre : {"Mi plantilla", "O'Neil"}) {
    v.CboPlantilla->setEditText(QString::fromLatin1(nombre));
    GuardaPlantilla(QStringLiteral("v_prueba"), &v);
    EXPECT_EQ(v.CboPlantilla->currentText(), QString::fromLatin1(nombre));
  }
  EXPECT_GT(filas(QStringLiteral("FrmPrueba@v_prueba@Mi plantilla")), 0);
  EXPECT_EQ(filas(QStringLiteral("FrmPrueba@v_prueba@Mi plantilla")),
            contar(QStringLiteral("TA_CONFIG_FORM WHERE FORMULARIO = 'FrmPrueba@v_prueba@Mi plantilla' AND USUARIO = ''")));
  EXPECT_EQ(contar(QStringLiteral("TA_CONFIG_FORM WHERE PROPIEDAD = 'Top'")), 0);
  QStringList nombres;
  for (int i = 0; i < v.CboPlantilla->count(); ++i) nombres << v.CboPlantilla->itemText(i);
  nombres.sort();
  EXPECT_EQ(nombres, (QStringList{QStringLiteral("Mi plantilla"), QStringLiteral("O'Neil")}));

  // Another user recalls it; the window stays where it is.
  otraEjecucion();
  sesion().gUsuarioLogeado = QStringLiteral("BETO");
  VentanaPrueba otra;
  otra.move(5, 6);
  otra.CboPlantilla->setEditText(QStringLiteral("Mi plantilla"));
  RecuperaPlantilla(QStringLiteral("v_prueba"), &otra);
  EXPECT_EQ(otra.txtNombre->text(), QStringLiteral("de la plantilla"));
  EXPECT_EQ(otra.pos(), QPoint(5, 6));
  EXPECT_EQ(otra.CboPlantilla->currentText(), QStringLiteral("Mi plantilla"));

  sentencias();
  otra.CboPlantilla->setEditText(QStringLiteral(" Mi plantilla "));
  EliminaPlantilla(QStringLiteral("v_prueba"), &otra);
  otra.CboPlantilla->setEditText(QStringLiteral("O'Neil"));
  EliminaPlantilla(QStringLiteral("v_prueba"), &otra);
  const QStringList s = sentencias();
  EXPECT_TRUE(s.contains(QStringLiteral("Delete ta_config_form where formulario = 'FrmPrueba@v_prueba@Mi plantilla'")));
  EXPECT_TRUE(s.contains(QStringLiteral("Delete ta_config_form where formulario = 'FrmPrueba@v_prueba@O''Neil'")));
  EXPECT_EQ(contar(QStringLiteral("TA_CONFIG_FORM")), 0);
  EXPECT_EQ(otra.CboPlantilla->itemText(0), QStringLiteral("General"));
}

INSTANTIATE_TEST_SUITE_P(Motores, EstadoFormularioTest, KT_MOTORES);

}  // namespace

#include "EstadoFormularioTest.moc"
