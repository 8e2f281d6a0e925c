// The code-search control through its widgets: definitions, the search as
// the user types, the choice, cancel and the settings it reads.
#include "BusquedaCodigoPrueba.h"

#include "data/DB_Dll.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"
#include "support/Espera.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

namespace busqprueba {
namespace {

// ---- definitions (no database needed) ---------------------------------------------

struct Definicion {
  const char* argumento;
  bool disponible;
  const char* tabla;
  const char* descripcion;
  const char* clave;
  const char* argumentoDespues;  // nullptr: unchanged
  const char* filtro = "";
};

TEST(BusquedaCodigoDefiniciones, CadaTablaDaSusColumnasYSuFuente) {
  const Definicion casos[] = {
      {"V_TA_Rubros", true, "V_TA_Rubros", "DESCRIPCION", "IDRubro", nullptr},
      {"v_ta_unidad", true, "v_ta_unidad", "DESCRIPCION", "IDunidad", nullptr},
      {"V_TA_Cajas", true, "V_TA_Cajas", "DESCRIPCION", "IDCajas", nullptr},
      {"V_TA_Tecnicos", true, "V_TA_Tecnicos", "NOMBRE", "IDTecnico", nullptr},
      {"V_TA_CPRA_VTA", true, "V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA", nullptr},
      {"P_TA_Areas", true, "P_TA_Areas", "Descripcion", "IDAreas", nullptr},
      {"P_TA_TITULOs", true, "P_TA_TITULOs", "Descripcion", "IDTITULO", nullptr},
      {"P_MA_Empresas", true, "P_MA_Empresas", "NombreEmpresa", "IDEmpresa", nullptr},
      {"P_TA_Funciones", true, "P_TA_Funciones", "DESCRIPCION", "IDFunciones", nullptr},
      {"TA_TipoArticulo", true, "TA_TipoArticulo", "DESCRIPCION", "IDTIPO", nullptr},
      {"V_ma_articulos", true, "V_ma_articulos", "DESCRIPCION", "IDarticulo", nullptr, "and SUSPENDIDO = 0"},
      {"V_TA_FAMILIAS", true, "V_TA_FAMILIAS", "DESCRIPCION", "IDFAMILIA", nullptr},
      {"TA_PAISES", true, "TA_PAISES", "DESCRIPCION", "CODIGO", nullptr},
      {"FIS_TA_PAISES", true, "TA_PAISES", "DESCRIPCION", "CODIGO", "TA_PAISES"},
      {"TA_COMPROBANTES_1", true, "TA_COMPROBANTES", "DESCRIPCION", "CODIGO", "TA_COMPROBANTES"},
      {"TA_COMPROBANTES", true, "TA_COMPROBANTES", "Descripcion", "Codigo", "VT_TA_Cpte"},
      {"TC", true, "TA_COMPROBANTES", "DESCRIPCION", "CODIGO", "TA_COMPROBANTES"},
      {"MPAGO", true, "VT_MP_PAGOS", "Descripcion", "CodigoOpcional", nullptr},
      {"MA_PROVEEDORES", true, "MA_PROVEEDORES", "Razon_Social", "Codigo", nullptr},
      {"MA_CUENTAS", true, "MA_CUENTAS", "Descripcion", "Codigo", nullptr, " and Dada_De_Baja = 0 "},
      {"MA_CUENTAS_CAJAYBANCO", true, "MA_CUENTAS", "Descripcion", "Codigo", nullptr,
       "and (MEDIODEPAGO='' or MEDIODEPAGO IS NULL) and titulo = 0 AND CAJAYBANCO = 1"},
      {"vt_clientes", true, "vt_clientes", "Razon_Social", "Codigo", nullptr, "and Dada_De_Baja = 0"},
      {"MA_CONTACTOS", true, "MA_CONTACTOS", "Nombre_y_Apellido", "IdContacto", nullptr},
      {"MV_OTRA", false, "MV_OTRA", "", "", nullptr},
      {"NADA_QUE_VER", false, "NADA_QUE_VER", "", "", nullptr},
  };
  for (const Definicion& c : casos) {
    SCOPED_TRACE(c.argumento);
    lookup::BusquedaCodigo bc;
    QString arg = QString::fromLatin1(c.argumento);
    EXPECT_EQ(bc.BusquedaDisponible(arg), c.disponible);
    EXPECT_EQ(ui::Tag(bc.TxtBusqueda), QString::fromLatin1(c.argumento));
    EXPECT_EQ(bc.Tabla(), QString::fromLatin1(c.tabla));
    EXPECT_EQ(bc.ColumnaDescripcion(), QString::fromLatin1(c.descripcion));
    EXPECT_EQ(bc.ColumnaClave(), QString::fromLatin1(c.clave));
    EXPECT_EQ(arg, QString::fromLatin1(c.argumentoDespues ? c.argumentoDespues : c.argumento));
    EXPECT_EQ(bc.FiltroAdicional(), QString::fromLatin1(c.filtro));
  }
}

TEST(BusquedaCodigoDefiniciones, LosInterruptoresApaganLaBusqueda) {
  lookup::BusquedaCodigo bc;
  bc.DeshabilitarBCArticulos = true;
  QString articulos = QStringLiteral("V_MA_ARTICULOS");
  EXPECT_FALSE(bc.BusquedaDisponible(articulos));
  QString rubros = QStringLiteral("V_TA_Rubros");
  EXPECT_TRUE(bc.BusquedaDisponible(rubros));
  bc.DeshabilitarBCTodos = true;
  EXPECT_FALSE(bc.BusquedaDisponible(rubros));
  EXPECT_EQ(ui::Tag(bc.TxtBusqueda), rubros);  // the tag is still written
}

TEST(BusquedaCodigoDefiniciones, PatronLikeEscapaComodinesYUneLasPalabras) {
  const std::pair<const char*, const char*> casos[] = {
      {"abc def", "%abc%def%"}, {"  abc  ", "%abc%"},      {"", "%"},
      {"50%", "%50\\%%"},      {"a_b", "%a\\_b%"},      {"[x]", "%\\[x]%"},
      {"o'brien", "%o'brien%"}, {"si!", "%si!%"},         {"c:\\d", "%c:\\\\d%"},
  };
  for (const auto& [texto, patron] : casos) {
    SCOPED_TRACE(texto);
    const QString esperado = QString::fromLatin1(patron);
    EXPECT_EQ(lookup::PatronLike(QString::fromLatin1(texto)), esperado);
  }
}

TEST(BusquedaCodigoDefiniciones, FormatoDeCodigosYValores) {
  EXPECT_EQ(lookup::BusquedaCodigo::FmtLeerCodigo(QStringLiteral("12"), 4), QStringLiteral("  12"));
  EXPECT_EQ(lookup::BusquedaCodigo::FmtLeerCodigo(QStringLiteral(" AB "), 4), QStringLiteral("AB"));
  EXPECT_EQ(lookup::BusquedaCodigo::FmtLeerCodigo(QStringLiteral("123456"), 4), QStringLiteral("1234"));
  EXPECT_EQ(lookup::BusquedaCodigo::FieldVal(vb::Variant::Null()), QString());
}

// ---- the search through the widget ------------------------------------------------------

using BusquedaCodigoTest = PruebaBusqueda;

TEST_P(BusquedaCodigoTest, ListaHastaCienCoincidenciasYSaltaLosSuspendidos) {
  for (int i = 1; i <= 130; ++i)
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO) VALUES ('%1', "
                            "'TORNILLO %2', 0)")
                 .arg(QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i)));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO) VALUES "
                          "('A001', 'ARANDELA TORNEADA', 1), ('A002', 'TUERCA', 0)"));
  armarVentana(QStringLiteral("V_MA_ARTICULOS"));
  busquedas();
  tipear(QStringLiteral("tor"));
  EXPECT_EQ(control->LstBusqueda->count(), 100);
  for (int i = 0; i < control->LstBusqueda->count(); ++i)
    EXPECT_FALSE(control->LstBusqueda->item(i)->text().contains(QLatin1String("ARANDELA")));
  // Typing runs one search once the keys pause, not one per key.
  EXPECT_EQ(busquedas().size(), 1);

  control->TxtBusqueda->clear();
  tipear(QStringLiteral("tuer"));
  ASSERT_EQ(control->LstBusqueda->count(), 1);
  EXPECT_EQ(control->LstBusqueda->item(0)->text(), QStringLiteral("TUERCA") + QString(50, u' ') + "A002");
}

TEST_P(BusquedaCodigoTest, ElTextoTipeadoSoloEsUnValor) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('   1', '50% OFF'), "
                          "('   2', '50 OFF'), ('   3', 'A_B'), ('   4', 'AXB'), ('   5', 'MARCA [X]'), "
                          "('   6', 'O''BRIEN'), ('   7', 'ACEITE DE OLIVA')"));
  armarVentana(QStringLiteral("V_TA_Rubros"));
  struct Caso {
    const char* tipeado;
    QStringList descripciones;
  };
  const Caso casos[] = {
      {"50%", {"50% OFF"}},
      {"a_b", {"A_B"}},
      {"[x]", {"MARCA [X]"}},
      {"o'brien", {"O'BRIEN"}},
      {"x') or 1=1 --", {}},
      {"aceite oliva", {"ACEITE DE OLIVA"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipeado);
    control->TxtBusqueda->clear();
    tipear(QString::fromLatin1(c.tipeado));
    EXPECT_EQ(control->ErrorBusqueda(), QString());
    QStringList vistas;
    for (int i = 0; i < control->LstBusqueda->count(); ++i)
      vistas << control->LstBusqueda->item(i)->data(Qt::UserRole + 1).toString();
    EXPECT_EQ(vistas, c.descripciones);
  }
  const QStringList s = busquedas();
  ASSERT_FALSE(s.isEmpty());
  EXPECT_EQ(s.last(), QStringLiteral("select top 100 DESCRIPCION,IDRubro from V_TA_Rubros where (DESCRIPCION like ? "
                                     "ESCAPE '\\' or IDRubro like ? ESCAPE '\\' )   order by DESCRIPCION"));
}

TEST_P(BusquedaCodigoTest, AbajoYEnterEligenLaClaveEnteraYCancelarDevuelveElValorAnterior) {
  const QString larga = QStringLiteral("ABCDEFGHIJKLMNOPQRSTU");  // longer than 15 characters
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO) VALUES ('") + larga +
           QStringLiteral("', 'TORNO DE BANCO', 0)"));
  armarVentana(QStringLiteral("V_MA_ARTICULOS"));
  tipear(QStringLiteral("torno"));
  ASSERT_EQ(control->LstBusqueda->count(), 1);
  QTest::keyClick(control->TxtBusqueda, Qt::Key_Down);
  EXPECT_EQ(control->TxtBusqueda->text(), QStringLiteral("TORNO DE BANCO"));
  QTest::keyClick(control->LstBusqueda, Qt::Key_Return);
  EXPECT_EQ(elegidos, 1);
  EXPECT_EQ(control->codigo, larga);
  EXPECT_FALSE(control->Cancelado());

  // Esc hands back the value the field had before the search.
  control->ValorPrevio = QStringLiteral("T001");
  control->show();
  tipear(QStringLiteral("x"));
  QTest::keyClick(control->TxtBusqueda, Qt::Key_Escape);
  EXPECT_EQ(elegidos, 2);
  EXPECT_TRUE(control->Cancelado());
  EXPECT_EQ(caja->text(), QStringLiteral("T001"));

  // Enter takes the typed text when creation is not offered.
  control->show();
  control->TxtBusqueda->clear();
  tipear(QStringLiteral("NUEVO1"));
  QTest::keyClick(control->TxtBusqueda, Qt::Key_Return);
  EXPECT_EQ(elegidos, 3);
  EXPECT_EQ(control->codigo, QStringLiteral("NUEVO1"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
}

TEST_P(BusquedaCodigoTest, EnterSobreUnTextoNuevoOfreceElAltaYDevuelveElCodigoCreado) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('   1', 'FERRETERIA'), "
                          "('   2', 'BAZAR')"));
  armarVentana(QStringLiteral("V_TA_Rubros"));
  EXPECT_FALSE(control->imgMas->isHidden());

  // No: the typed text is taken as it is.
  tipear(QStringLiteral("PINTURERIA"));
  ui::Script::answer(ui::vbNo);
  QTest::keyClick(control->TxtBusqueda, Qt::Key_Return);
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Rubros\nDesea dar de alta un registro nuevo?")});
  EXPECT_EQ(control->codigo, QStringLiteral("PINTURERIA"));
  EXPECT_EQ(contar(QStringLiteral("V_TA_RUBROS")), 2);

  // Yes: the next code is created with the typed name, apostrophe and all.
  ui::Script::clear();
  control->show();
  control->TxtBusqueda->clear();
  tipear(QStringLiteral("PINTURERIA D'ANGELO"));
  ui::Script::answer(ui::vbYes);
  QTest::keyClick(control->TxtBusqueda, Qt::Key_Return);
  EXPECT_EQ(control->codigo, QStringLiteral("3"));
  EXPECT_EQ(elegidos, 2);
  EXPECT_EQ(valor(QStringLiteral("SELECT RTRIM(DESCRIPCION) FROM V_TA_RUBROS WHERE IDRUBRO = '   3'")),
            QStringLiteral("PINTURERIA D'ANGELO"));

  // Short texts and texts with matches never ask.
  ui::Script::clear();
  for (const char* texto : {"XYZW", "BAZAR"}) {
    control->show();
    control->TxtBusqueda->clear();
    tipear(QString::fromLatin1(texto));
    QTest::keyClick(control->TxtBusqueda, Qt::Key_Return);
    EXPECT_EQ(control->codigo, QString::fromLatin1(texto));
  }
  EXPECT_TRUE(ui::Script::prompts().isEmpty());

  // Catalogues without creation do not show the image.
  QString articulos = QStringLiteral("V_MA_ARTICULOS");
  control->BusquedaDisponible(articulos);
  EXPECT_TRUE(control->imgMas->isHidden());
}

TEST_P(BusquedaCodigoTest, UnaBusquedaQueFallaLoDice) {
  armarVentana(QStringLiteral("MA_CHOFERES"));  // no such table here
  tipear(QStringLiteral("ju"));
  EXPECT_EQ(control->LstBusqueda->count(), 0);
  EXPECT_TRUE(control->ErrorBusqueda().startsWith(QStringLiteral("No se pudo realizar la búsqueda")));
  EXPECT_TRUE(control->LblError->isVisible());
  // An empty text runs nothing and clears the message.
  control->TxtBusqueda->clear();
  ASSERT_TRUE(ktprueba::esperar([this] { return !control->BusquedaPendiente(); }));
  EXPECT_EQ(control->ErrorBusqueda(), QString());
}

TEST_P(BusquedaCodigoTest, ClientesDelVendedorDelUsuario) {
  ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, IDVENDEDOR) VALUES ('ANA', 'KT', '   2')"));
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, DADA_DE_BAJA, IDVENDEDOR) VALUES "
                          "('C1', 'PEREZ HNOS', 'CL', 0, '   1'), ('C2', 'PEREZ Y CIA', 'CL', 0, '   2'), "
                          "('C3', 'PEREZ BAJA', 'CL', 1, '   2')"));
  ventana = std::make_unique<QWidget>();
  control = new lookup::BusquedaCodigo(ventana.get());
  control->setRetardoBusqueda(0);
  control->setGConnString(db().gConnString);
  control->Usuario = QStringLiteral("ANA");
  QString t = QStringLiteral("VT_CLIENTES");
  ASSERT_TRUE(control->BusquedaDisponible(t));
  EXPECT_EQ(control->FiltroAdicional(), QStringLiteral("and Dada_De_Baja = 0 and IDVENDEDOR = '   2'"));
  control->Buscar = QStringLiteral("perez");
  control->Busqueda();
  ASSERT_EQ(control->LstBusqueda->count(), 1);
  EXPECT_EQ(control->LstBusqueda->item(0)->data(Qt::UserRole).toString(), QStringLiteral("C2"));
}

TEST_P(BusquedaCodigoTest, AjustesLeidosDeLaConfiguracion) {
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX) VALUES "
                          "('DeshabilitaBusquedaCodigoArt', 'si', NULL), ('Mensaje_Bienvenida', '', 'Hola a todos'), "
                          "('TEXTOCONEXION_DEFAULT', '', 'Texto largo'), ('Otra''Clave', 'V', 'A')"));
  lookup::BusquedaCodigo bc;
  bc.setGConnString(db().gConnString);
  bc.AbrirConexion();
  ASSERT_TRUE(bc.ConexionAbierta());
  EXPECT_TRUE(bc.DeshabilitarBCArticulos);
  EXPECT_FALSE(bc.DeshabilitarBCTodos);

  struct Caso {
    const char* clave;
    const char* control;  // through the control's connection
    const char* modulo;   // through the main connection
    const char* aux;
  };
  const Caso casos[] = {
      {"NoExiste", " ", " ", ""},
      {"Mensaje_Bienvenida", "Hola a todos", "Hola a todos", "Hola a todos"},
      {"TEXTOCONEXION_DEFAULT", "", "Texto largo", "Texto largo"},
      {"Otra'Clave", "V", "V", "A"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clave);
    QString aux = QStringLiteral("sin tocar");
    EXPECT_EQ(bc.sp_Cfg(QString::fromUtf8(c.clave), aux), QString::fromUtf8(c.control));
    EXPECT_EQ(aux, QString::fromUtf8(c.aux));
    EXPECT_EQ(lookup::sp_Cfg(QString::fromUtf8(c.clave), aux), QString::fromUtf8(c.modulo));
  }
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
}

TEST_P(BusquedaCodigoTest, ActivarColocaElControlSobreLaCajaYSoloConTeclasQueEscriben) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('   1', 'FERRETERIA')"));
  ventana = std::make_unique<QWidget>();
  ventana->resize(900, 600);
  auto* pestanas = new QTabWidget(ventana.get());
  pestanas->setGeometry(10, 20, 800, 500);
  auto* pagina = new QWidget();
  pestanas->addTab(pagina, QStringLiteral("Datos"));
  auto* marco = new QFrame(pagina);
  marco->setGeometry(30, 40, 500, 300);
  caja = new QLineEdit(marco);
  caja->setGeometry(15, 25, 80, 20);  // 1200 twips wide
  ui::SetTag(caja, QStringLiteral("V_TA_Rubros"));
  control = new lookup::BusquedaCodigo(ventana.get());
  control->setRetardoBusqueda(0);
  control->setGConnString(db().gConnString);
  ventana->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));

  // Keys that type nothing leave it closed.
  caja->setText(QStringLiteral("fer"));
  for (int tecla : {13, 9, 27, 37, 38, 39, 40}) {
    lookup::ActivarBusquedaCodigo(*control, *caja, tecla, QStringLiteral("0"));
    EXPECT_FALSE(control->isVisible()) << tecla;
  }
  // What a host last left there (a key down of another field, or of a key
  // typed meanwhile) is not the value this box had.
  control->CodigoAnt = QStringLiteral("T001");
  lookup::ActivarBusquedaCodigo(*control, *caja, 'R', QStringLiteral("0"));
  ASSERT_TRUE(control->isVisible());
  const QPoint esperado = caja->mapTo(ventana.get(), QPoint(0, 0)) - QPoint(0, 1);
  EXPECT_EQ(control->pos(), esperado);
  EXPECT_EQ(control->width(), 260);  // 3900 twips
  EXPECT_EQ(control->height(), 10 * caja->height());
  EXPECT_EQ(control->ValorPrevio, QStringLiteral("fer"));
  EXPECT_EQ(control->CodigoAnt, QStringLiteral("fer"));
  EXPECT_EQ(caja->text(), QStringLiteral("fer"));
  ASSERT_EQ(control->LstBusqueda->count(), 1);

  // Open already: another key only refreshes the list.
  caja->setText(QStringLiteral("xyz"));
  lookup::ActivarBusquedaCodigo(*control, *caja, 'Z', QStringLiteral("0"));
  EXPECT_EQ(control->LstBusqueda->count(), 0);
  EXPECT_EQ(control->ValorPrevio, QStringLiteral("fer"));
  // Esc hands that value back to the box.
  QObject::connect(control, &lookup::BusquedaCodigo::CodigoSeleccionado, caja,
                   [this] { caja->setText(control->codigo); });
  QTest::keyClick(control->TxtBusqueda, Qt::Key_Escape);
  EXPECT_EQ(caja->text(), QStringLiteral("fer"));

  // A wide host gives its width; tags without a pop-up change nothing.
  control->hide();
  caja->resize(400, 20);  // 6000 twips
  caja->setText(QStringLiteral("fer"));
  lookup::ActivarBusquedaCodigo(*control, *caja, 116, QStringLiteral("0"));
  EXPECT_EQ(control->width(), 400);
  control->hide();
  ui::SetTag(caja, QStringLiteral(" zona "));
  lookup::ActivarBusquedaCodigo(*control, *caja, 'R', QStringLiteral("0"));
  EXPECT_FALSE(control->isVisible());
}

// Opened over an empty box by a key that types nothing there (F2 released
// after a save), the control starts from that empty box, not from the text
// of its search before; and keys that reach its box before the event loop
// turns keep their order once it turns (a scanner types faster than the
// window settles).
TEST_P(BusquedaCodigoTest, AbiertaSobreUnaCajaVaciaTomaLasTeclasEnOrden) {
  armarVentana(QStringLiteral("V_TA_RUBROS"));
  ventana->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
  tipear(QStringLiteral("393"));
  control->setVisible(false);
  caja->clear();
  caja->setFocus();
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    SCOPED_TRACE(vuelta);
    lookup::ActivarBusquedaCodigo(*control, *caja, 113, QStringLiteral("0"));
    ASSERT_TRUE(control->TxtBusqueda->hasFocus());
    EXPECT_EQ(control->TxtBusqueda->text(), QString());
    // Two keys before the loop turns, the third after.
    QTest::keyClick(control->TxtBusqueda, Qt::Key_3);
    QTest::keyClick(control->TxtBusqueda, Qt::Key_9);
    QCoreApplication::processEvents();
    QTest::keyClick(control->TxtBusqueda, Qt::Key_3);
    EXPECT_EQ(control->TxtBusqueda->text(), QStringLiteral("393"));
    control->setVisible(false);
    caja->setFocus();
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, BusquedaCodigoTest, KT_MOTORES);

}  // namespace
}  // namespace busqprueba
