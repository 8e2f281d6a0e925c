// The article master window: opening and clearing, settings and captions,
// the price right, start parameters, the command bar, keep-values, the
// detail switch, the tabs and the article list.
#include "BaseArticulos.h"
#include "CajasDeVentana.h"
#include "PlanillaQueNoSeLee.h"
#include "articles/ParametrosInicio.h"

#include "articles/widgets/frmMA_Articulos.h"
#include "commandbar/widgets/UtilCor.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "commandbar/widgets/UtilCor.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "pricelists/PoliticasPrecios.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "support/Espera.h"

#include "platform/corwprint/ArchivoIni.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace articulosprueba {
namespace {

using Ventana = PruebaArticulos;

QLineEdit* caja(frmMA_Articulos& v, const char* dato) { return v.txtFields.ByDataField(QLatin1String(dato)); }

TEST_P(Ventana, AlAbrirEsperaUnCodigoConLosNombresDeClase) {
  ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '  ' WHERE CLAVE = 'NOM_PCLASE3'"));
  alTerminar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'Distribuidor' WHERE CLAVE = 'NOM_PCLASE3'"));
  ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '  Oferta' WHERE CLAVE = 'NOM_PCLASE4'"));
  alTerminar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'Oferta' WHERE CLAVE = 'NOM_PCLASE4'"));
  frmMA_Articulos& v = ventana();
  EXPECT_EQ(v.windowTitle(), QStringLiteral("Maestro de Articulos"));
  EXPECT_EQ(v.NOM_PCLASE1, QStringLiteral("Minorista"));
  EXPECT_EQ(v.NOM_PCLASE3, QStringLiteral("Clase 3")) << "a blank name";
  EXPECT_EQ(v.NOM_PCLASE4, QStringLiteral("  Oferta")) << "leading blanks stay";
  EXPECT_EQ(v.lblClase[0]->text(), QStringLiteral("1: Minorista"));
  EXPECT_EQ(v.lblClase[2]->text(), QStringLiteral("3: Clase 3"));
  EXPECT_EQ(v.lblNombreArticulo->text(), QStringLiteral("Código"));
  EXPECT_EQ(v.Edicion.tabla, QStringLiteral("V_MA_Articulos"));
  EXPECT_GT(v.Edicion.columnas.Lista().size(), 50) << "the table's columns type a new article's values";

  // Waiting for a code: of the boxes only the code box, NUEVO and CERRAR.
  for (QLineEdit* box : v.txtFields) EXPECT_EQ(box->isEnabled(), box == v.txtFields[0]) << box->property("Index").toInt();
  for (QCheckBox* box : v.ChkFields) EXPECT_FALSE(box->isEnabled());
  for (int t = 1; t <= 4; ++t) EXPECT_FALSE(v.SSTab1->isTabEnabled(t));
  EXPECT_FALSE(v.SSTab2->isTabEnabled(1));
  EXPECT_TRUE(v.UtilCor1->NuevoEnabled());
  EXPECT_TRUE(v.UtilCor1->CerrarEnabled());
  EXPECT_FALSE(v.UtilCor1->BorrarEnabled());
  EXPECT_FALSE(v.UtilCor1->GrabarEnabled());
  EXPECT_FALSE(v.UtilCor1->CancelarEnabled());
  EXPECT_TRUE(v.UtilCor1->ItemEnabled(QStringLiteral("CARGARAPIDA")));
  EXPECT_FALSE(v.CvDbGrid1->isVisibleTo(&v));
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

// Settings shape the window at load and at every clearing.
TEST_P(Ventana, LosAjustesDanFormaALaVentana) {
  configurar(QStringLiteral("TIPOEAN"), QStringLiteral("ccCCCCPPPPPP"));
  configurar(QStringLiteral("Clase2ConIVA"), QStringLiteral("si"));
  configurar(QStringLiteral("MaestroArticuloConIva"), QStringLiteral("SI"));
  configurar(QStringLiteral("MultiplesDescuentosArticulos"), QStringLiteral("no"));
  configurar(QStringLiteral("ClasePrecioListaProv"), QStringLiteral("3"));
  configurar(QStringLiteral("CLASEPRECIOLISTAPROV"), QStringLiteral("3"));
  configurar(QStringLiteral("ClasePrecioVenta"), QStringLiteral(" "));
  configurar(QStringLiteral("NombreArticulos"), QStringLiteral("CÓDIGO INTERNO"));
  configurar(QStringLiteral("SincronizaPrecios"), QStringLiteral("SI"));
  configurar(QStringLiteral("PROCEDENCIACOMOID"), QStringLiteral("SI"));
  configurar(QStringLiteral("UsaNroLote"), QStringLiteral("NO"));
  configurar(QStringLiteral("RutaImagenes"), QStringLiteral(" "));
  frmMA_Articulos& v = ventana();
  EXPECT_EQ(v.Edicion.ajustes.digitosBalanza, 6);
  EXPECT_TRUE(v.Edicion.ajustes.clase2ConIva);
  EXPECT_EQ(v.lblPreciosIva->text(), QStringLiteral("Todos los precios de venta informados incluyen IVA"));
  EXPECT_FALSE(v.lblPreciosIva->isHidden());
  EXPECT_EQ(v.lblClase[0]->text(), QStringLiteral("1: Minorista NETO"));
  EXPECT_EQ(v.lblClase[1]->text(), QStringLiteral("2: Mayorista C/IVA"));
  EXPECT_TRUE(caja(v, "Dto1")->isHidden()) << "MultiplesDescuentosArticulos NO";
  EXPECT_TRUE(v.lblRecargos->isHidden());
  EXPECT_TRUE(caja(v, "Utl_P3")->isHidden()) << "the supplier-list class has no margin box";
  EXPECT_FALSE(caja(v, "Utl_P2")->isHidden());
  EXPECT_TRUE(caja(v, "UTILIDAD")->isHidden()) << "no sales class";
  EXPECT_EQ(v.Edicion.ajustes.clasePrecioVenta, QString());
  EXPECT_EQ(v.lblNombreArticulo->text(), QStringLiteral("Código Interno"));
  EXPECT_EQ(v.cmdTalles->text(), QStringLiteral("Lados"));
  EXPECT_TRUE(v.Edicion.ajustes.procedenciaComoId);
  EXPECT_FALSE(v.ChkFields[14]->isHidden());
  EXPECT_TRUE(caja(v, "URL1")->isHidden());
  EXPECT_TRUE(v.ChkFields[2]->isHidden()) << "UsaNroLote NO";
  EXPECT_FALSE(v.ChkFields[1]->isHidden());
  // A blank picture folder is repaired in the settings.
  EXPECT_EQ(v.Edicion.ajustes.rutaImagenes, QStringLiteral("Imagenes\\ImagenesWeb\\"));
  EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'RUTAIMAGENES'")),
            QStringLiteral("Imagenes\\ImagenesWeb\\"));
}

TEST_P(Ventana, LosParametrosDeInicioNombranUnCodigo) {
  const struct {
    const char* linea;
    const char* codigo;
  } lineas[] = {
      {" ; @server=x; @IdArticulo=  1234 ; @dbname=demo;", "1234"},
      {"@idarticulo = 0042 ;", "0042"},
      {"@IDARTICULO=A B C;", "A B C"},
      {"@server=x; @dbname=demo;", ""},
      {"@IdArticulo=77", "77"},
  };
  for (const auto& l : lineas)
    EXPECT_EQ(articulos::CodigoDeLineaComando(QLatin1String(l.linea)), QLatin1String(l.codigo)) << l.linea;
  const struct {
    const char* parametro;
    const char* codigo;
  } adicionales[] = {{"pea00045", "00045"}, {"PEA 12", " 12"}, {"XPEA12", ""}, {"", ""}};
  for (const auto& a : adicionales)
    EXPECT_EQ(articulos::CodigoDeParametroAdicional(QLatin1String(a.parametro)), QLatin1String(a.codigo))
        << a.parametro;
}

// The article named at the start is loaded when the window opens, once its
// recordset and currency list are ready; an unknown one starts a new article.
TEST_P(Ventana, ElArticuloDelInicioSeCargaAlAbrir) {
  vb::App::setCommand(QStringLiteral(" ; @server=sqlite:var; @dbname=demo; @IdArticulo= 7 ;"));
  frmMA_Articulos& v = ventana();
  EXPECT_TRUE(v.Edicion.EsModificacion());
  EXPECT_FALSE(v.Edicion.EsAlta());
  EXPECT_EQ(caja(v, "descripcion")->text(),
            valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(7))));
  EXPECT_GT(v.CmbMoneda->count(), 0);
  // The detail is open: the code box closed, the rest open.
  EXPECT_FALSE(v.txtFields[0]->isEnabled());
  EXPECT_TRUE(caja(v, "descripcion")->isEnabled());
  EXPECT_FALSE(caja(v, "FhAlta")->isEnabled());
  EXPECT_TRUE(v.UtilCor1->GrabarEnabled());
  EXPECT_TRUE(v.UtilCor1->BorrarEnabled());
  EXPECT_FALSE(v.UtilCor1->NuevoEnabled());
  EXPECT_TRUE(v.SSTab1->isTabEnabled(2));

  // With keep-values on, a new article is announced.
  vb::App::setCommand(QStringLiteral("@Server=x;"));
  sesion().gParametroAdicional = QStringLiteral("pea999999");
  corwprint::ArchivoIni::instancia().GrabarValorIni(QStringLiteral("KT700zm.INI"),
                                                    QStringLiteral("EQUIPO|USUARIOLimpiarPantallaDeArticulos"),
                                                    QStringLiteral("Valor"), QStringLiteral("1"));
  frmMA_Articulos& nuevo = ventana();
  EXPECT_TRUE(nuevo.Edicion.EsAlta());
  EXPECT_FALSE(nuevo.Edicion.EsModificacion());
  EXPECT_EQ(nuevo.txtFields[0]->text(), QStringLiteral("999999"));
  EXPECT_TRUE(ui::Script::prompts().contains(QStringLiteral("Se dará de alta un nuevo articulo")));
}

// Only a user row that grants it opens prices and BORRAR; the user label
// says so.
TEST_P(Ventana, ElDerechoDePreciosFallaCerrado) {
  ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, V_MODIFICAPRECIO) VALUES ('SINMARCA', 'kt700zm', "
                          "NULL)"));
  alTerminar(QStringLiteral("DELETE FROM TA_USUARIOS WHERE NOMBRE = 'SINMARCA'"));
  const struct {
    const char* usuario;
    bool derecho;
    const char* etiqueta;
  } casos[] = {
      {"ADMIN", true, "ADMIN"},
      {"CAJERO", false, "(No autorizado para modificar precios) "},
      {"SINMARCA", false, "(No autorizado para modificar precios) "},
      {"NADIE", false, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.usuario);
    frmMA_Articulos& v = ventana(QLatin1String(c.usuario));
    EXPECT_EQ(v.Edicion.modificaPrecio, c.derecho);
    EXPECT_EQ(v.LblUsuario->text(), QLatin1String(c.etiqueta));
    ASSERT_TRUE(v.CargarCodigo(QStringLiteral("3")));
    EXPECT_TRUE(v.Edicion.EsModificacion());
    EXPECT_EQ(v.UtilCor1->BorrarEnabled(), c.derecho);
    EXPECT_EQ(v.SSTab1->isTabEnabled(2), c.derecho) << "price history";
    EXPECT_EQ(v.FrmPrecios->isEnabled(), c.derecho);
    // F10 reaches BORRAR only through its item; a direct call obeys the right too.
    ui::Script::clear();
    QString borrar = QStringLiteral("BORRAR");
    v.UtilCor1_click(borrar);
    EXPECT_EQ(ui::Script::prompts().contains(QStringLiteral("Confirma la baja de este registro?")), c.derecho);
  }
}

TEST_P(Ventana, SinModificarPreciosDesdeElMaestroElMarcoDePreciosQuedaCerrado) {
  configurar(QStringLiteral("NoModPreciosDesdeMaestro"), QStringLiteral("si"));
  frmMA_Articulos& v = ventana();
  EXPECT_FALSE(v.FrmPrecios->isEnabled());
  v.CargarCodigo(QStringLiteral("2"));
  EXPECT_FALSE(v.FrmPrecios->isEnabled()) << "also after a code is accepted";
}

// NUEVO proposes the next number past the highest numbered code, by value.
TEST_P(Ventana, NuevoProponeElSiguienteNumero) {
  frmMA_Articulos& v = ventana();
  // The demo's numbered codes run from 1 without gaps.
  const long mayor = valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE ' %'")).toLong();
  QString nuevo = QStringLiteral("NUEVO");
  v.UtilCor1_click(nuevo);
  EXPECT_EQ(v.txtFields[0]->text(), QString::number(mayor + 1));
  EXPECT_TRUE(v.Edicion.EsAlta());

  // Codes with letters are not numbered; a short numbered code is not the highest.
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('ZZ99', 'Letras')"));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('  9', 'Corto')"));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('%1', 'Alto')")
               .arg(codigoDemo(100000)));
  alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE DESCRIPCION IN ('Letras', 'Corto', 'Alto')"));
  v.UtilCor1_click(nuevo);
  EXPECT_EQ(v.txtFields[0]->text(), QStringLiteral("100001"));
  EXPECT_TRUE(v.txtFields[0]->isEnabled());
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

// An edited article is neither replaced nor cleared without asking, and a
// return to the window does not reload over it.
TEST_P(Ventana, UnArticuloEditadoNoSePierdeSinPreguntar) {
  frmMA_Articulos& v = ventana();
  v.CargarCodigo(QStringLiteral("4"));
  QLineEdit* descripcion = caja(v, "descripcion");
  descripcion->setFocus();
  QTest::keyClicks(descripcion, QStringLiteral(" XL"));
  ASSERT_TRUE(v.HayCambios());
  const QString editado = descripcion->text();

  ui::Script::answer(ui::vbNo);
  EXPECT_FALSE(v.CargarCodigo(QStringLiteral("5")));
  QString nuevo = QStringLiteral("NUEVO");
  ui::Script::answer(ui::vbNo);
  v.UtilCor1_click(nuevo);
  EXPECT_EQ(descripcion->text(), editado);
  EXPECT_TRUE(v.Edicion.EsModificacion());
  EXPECT_EQ(ui::Script::prompts().count(QStringLiteral("El articulo tiene cambios sin grabar.\r\n¿Desea descartarlos?")),
            2);

  v.pLlamadaInterna = true;
  v.txtFields[0]->setText(QStringLiteral("5"));
  v.Form_Activate();
  EXPECT_EQ(descripcion->text(), editado) << "activation keeps the edits";

  ui::Script::answer(ui::vbYes);
  EXPECT_TRUE(v.CargarCodigo(QStringLiteral("5")));
  EXPECT_EQ(descripcion->text(),
            valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(5))));
  EXPECT_FALSE(v.HayCambios());
}

// With pLlamadaInterna, activation loads the code the host put in the box
// (and the prices with pLlamadaPrecios); closing only hides the window.
TEST_P(Ventana, LlamadaInternaCargaAlActivarYSoloOcultaAlCerrar) {
  frmMA_Articulos& v = ventana();
  v.pLlamadaInterna = true;
  v.pLlamadaPrecios = true;
  v.txtFields[0]->setText(QStringLiteral("6"));
  v.Form_Activate();
  EXPECT_TRUE(v.Edicion.EsModificacion());
  EXPECT_EQ(v.SSTab2->currentIndex(), 1);
  v.show();
  QString cerrar = QStringLiteral("CERRAR");
  v.UtilCor1_click(cerrar);
  EXPECT_TRUE(v.pCancelar);
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(finalizadas, 0);

  frmMA_Articulos& propia = ventana();
  propia.show();
  propia.UtilCor1_click(cerrar);
  EXPECT_EQ(finalizadas, 1) << "without a host the program ends";
  EXPECT_FALSE(propia.isVisible());
}

TEST_P(Ventana, F12MuestraLosPrecios) {
  frmMA_Articulos& v = ventana();
  v.show();
  v.CargarCodigo(QStringLiteral("2"));
  caja(v, "Kilos")->setFocus();
  QTest::keyClick(caja(v, "Kilos"), Qt::Key_F12);
  EXPECT_EQ(v.SSTab1->currentIndex(), 0);
  EXPECT_EQ(v.SSTab2->currentIndex(), 1);
}

// The keep-values preference is written at once per station and read back
// by the next window.
TEST_P(Ventana, MantenerValoresSeGuardaPorEstacion) {
  frmMA_Articulos& v = ventana();
  EXPECT_FALSE(v.ChkLimpiar->isChecked()) << "no stored preference reads 0";
  v.ChkLimpiar->click();
  EXPECT_EQ(corwprint::ArchivoIni::instancia().LeerValorIni(QStringLiteral("KT700zm.INI"),
                                                            QStringLiteral("EQUIPO|USUARIOLimpiarPantallaDeArticulos"),
                                                            QStringLiteral("Valor"), QString()),
            QStringLiteral("1"));
  EXPECT_TRUE(ventana().ChkLimpiar->isChecked());
}

// Keep-values on: clearing blanks only the codes and dates of the article
// shown before; off: every data control. A duplicate code keeps everything.
TEST_P(Ventana, LimpiarRespetaMantenerValores) {
  frmMA_Articulos& v = ventana();
  for (bool mantener : {true, false}) {
    SCOPED_TRACE(mantener);
    v.ChkLimpiar->setChecked(false);
    v.Inicializa();
    v.CargarCodigo(QStringLiteral("8"));
    caja(v, "FhAlta")->setText(QStringLiteral("01/01/2025"));
    caja(v, "CodigoBarra")->setText(QStringLiteral("779000"));
    const QString descripcion = caja(v, "descripcion")->text();
    ASSERT_FALSE(descripcion.isEmpty());

    v.Edicion.codigoTomado = true;
    v.ChkLimpiar->setChecked(mantener);
    v.InicializaDetalle();
    EXPECT_EQ(caja(v, "FhAlta")->text(), QStringLiteral("01/01/2025"));
    v.Edicion.codigoTomado = false;

    v.InicializaDetalle();
    EXPECT_EQ(caja(v, "FhAlta")->text(), QString());
    EXPECT_EQ(caja(v, "descripcion")->text(), mantener ? descripcion : QString());
    EXPECT_EQ(v.txtFields[0]->text().trimmed(), QStringLiteral("8")) << "the code box keeps the code";

    v.ChkLimpiar->setChecked(mantener);
    v.Inicializa();
    EXPECT_EQ(caja(v, "CodigoBarra")->text(), QString());
    EXPECT_EQ(caja(v, "descripcion")->text(), mantener ? descripcion : QString());
    EXPECT_FALSE(v.Edicion.EsModificacion());
  }
}

// "Planilla" lays the list over the tabs and loads it once; a double click
// or Enter on a row loads that row's article on tab 0.
TEST_P(Ventana, LaPlanillaListaYCargaArticulos) {
  frmMA_Articulos& v = ventana();
  sentencias();
  v.SSTab1->setCurrentIndex(5);
  EXPECT_TRUE(v.CvDbGrid1->isVisibleTo(&v));
  EXPECT_FALSE(sentencias().filter(QStringLiteral("vt_pl_articulos"), Qt::CaseInsensitive).isEmpty());
  ui::FlexGrid* g = v.CvDbGrid1->MsFlexGrid;
  ASSERT_GT(g->Rows(), 10);
  EXPECT_EQ(g->TextMatrix(0, 1).toUpper(), QStringLiteral("ARTICULO"));
  v.SSTab1->setCurrentIndex(0);
  EXPECT_FALSE(v.CvDbGrid1->isVisibleTo(&v));
  v.SSTab1->setCurrentIndex(5);
  EXPECT_TRUE(sentencias().filter(QStringLiteral("vt_pl_articulos"), Qt::CaseInsensitive).isEmpty())
      << "the second visit shows the list as it was";

  for (int modo = 0; modo < 2; ++modo) {
    SCOPED_TRACE(modo);
    if (v.Edicion.EsModificacion()) v.Inicializa();
    v.SSTab1->setCurrentIndex(5);
    g->setRow(3 + modo);
    const QString codigo = g->TextMatrix(3 + modo, 1);
    // The code comes from the row as the list read it, whatever its cell shows.
    g->setTextMatrix(3 + modo, 1, QStringLiteral("?"));
    if (modo == 0) {
      v.CvDbGrid1_MsFlexGridDblClick();
    } else {
      std::int16_t enter = 13;
      v.CvDbGrid1_MSFlexGridKeyPress(enter);
    }
    EXPECT_EQ(v.SSTab1->currentIndex(), 0);
    EXPECT_FALSE(v.CvDbGrid1->isVisibleTo(&v));
    EXPECT_TRUE(v.Edicion.EsModificacion());
    EXPECT_EQ(caja(v, "descripcion")->text(),
              valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                        .arg(codigo.trimmed().rightJustified(25, u' '))));
  }
}

TEST_P(Ventana, PlanillaQueNoSeLeeSeAvisaUnaVez) {
  frmMA_Articulos& v = ventana();
  ASSERT_TRUE(quitarVista(QStringLiteral("vt_pl_articulos")));
  PlanillaQueNoSeLeeSeAvisaUnaVez(v, 5, [this] { devolverVistas(); });
}

TEST_P(Ventana, LaPestanaDeInsumosHabilitaConsultar) {
  frmMA_Articulos& v = ventana();
  v.CargarCodigo(QStringLiteral("2"));
  v.UtilCor1->setConsultaEnabled(false);
  v.SSTab1->setCurrentIndex(4);
  EXPECT_TRUE(v.UtilCor1->ConsultaEnabled());
}

// BORRAR asks first; declined, nothing changes; confirmed, the article is
// gone and the window is empty with no mode set.
TEST_P(Ventana, BorrarPideConfirmacionYDaDeBajaElArticulo) {
  // The drafts' table comes with the follow-up of a save.
  ASSERT_TRUE(directo(QStringLiteral("CREATE TABLE IF NOT EXISTS V_TARIFARIO_BORRADOR (IDLISTA varchar(4), IDARTICULO "
                                     "varchar(25), PRECIO1 decimal(18,4))")));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('B-1', 'A BORRAR', "
                          "'   1')"));
  alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'B-1'"));
  frmMA_Articulos& v = ventana();
  for (const int respuesta : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(respuesta);
    ASSERT_TRUE(v.CargarCodigo(QStringLiteral("B-1")));
    ui::Script::clear();
    ui::Script::answer(respuesta);
    QString borrar = QStringLiteral("BORRAR");
    v.UtilCor1_click(borrar);
    EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Confirma la baja de este registro?")});
    const bool borrado = respuesta == ui::vbYes;
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'B-1'")),
              borrado ? QStringLiteral("0") : QStringLiteral("1"));
    EXPECT_EQ(caja(v, "IdArticulo")->text(), borrado ? QString() : QStringLiteral("B-1"));
    EXPECT_EQ(v.Edicion.EsModificacion(), !borrado);
    EXPECT_FALSE(v.Edicion.EsBaja());
  }
}

// GRABAR checks the article first: a loaded article passes without a
// message; the window is cleared only after a save that succeeded.
TEST_P(Ventana, GrabarRevisaElArticuloAntesDeGuardar) {
  frmMA_Articulos& v = ventana();
  v.CargarCodigo(QStringLiteral("2"));
  QString grabar = QStringLiteral("GRABAR");
  v.UtilCor1_click(grabar);
  EXPECT_FALSE(v.Edicion.grabando);
  EXPECT_EQ(v.pAceptar, !v.Edicion.campoInvalido);
  EXPECT_EQ(v.Edicion.EsModificacion(), v.Edicion.campoInvalido) << "cleared only after a save";
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

// Typing in the code box opens the code-search pop-up over it; the chosen
// code is loaded as if typed. The setting that turns the article search off
// keeps the pop-up closed.
TEST_P(Ventana, LaBusquedaDeCodigosCargaElArticuloElegido) {
  for (const bool deshabilitada : {false, true}) {
    SCOPED_TRACE(deshabilitada);
    if (deshabilitada) configurar(QStringLiteral("DeshabilitaBusquedaCodigoArt"), QStringLiteral("si"));
    frmMA_Articulos& v = ventana();
    EXPECT_EQ(v.BusquedaCodigo1->DeshabilitarBCArticulos, deshabilitada);
    EXPECT_FALSE(v.BusquedaCodigo1->isVisibleTo(&v));
    v.show();
    v.BusquedaCodigo1->setRetardoBusqueda(0);
    QLineEdit* codigo = v.txtFields[0];
    codigo->setFocus();
    QTest::keyClicks(codigo, QStringLiteral("SPAGHETTI LA"));
    if (deshabilitada) {
      EXPECT_FALSE(v.BusquedaCodigo1->isVisible());
      continue;
    }
    ASSERT_TRUE(v.BusquedaCodigo1->isVisible());
    ASSERT_TRUE(ktprueba::esperar([&] { return !v.BusquedaCodigo1->BusquedaPendiente(); }));
    ASSERT_EQ(v.BusquedaCodigo1->LstBusqueda->count(), 1);
    QTest::keyClick(v.BusquedaCodigo1->TxtBusqueda, Qt::Key_Down);
    QTest::keyClick(v.BusquedaCodigo1->LstBusqueda, Qt::Key_Return);
    EXPECT_FALSE(v.BusquedaCodigo1->isVisible());
    EXPECT_TRUE(v.Edicion.EsModificacion());
    EXPECT_EQ(caja(v, "descripcion")->text(), QStringLiteral("FIDEOS SPAGHETTI LA PAMPEANA 500 G"));
  }
}

// The article of the start (7) given up with Esc, and another (8) typed in
// the code box and confirmed with Enter: every box, tick and list shows what
// the same keys show in a window that never held 7, with keep-values off
// and on; and F2 stores what was shown. Article 7 has a value in every box
// that is empty for 8; 8 has no habitual location, so the window proposes
// the deposit's first free position, whatever 7 had, and the save stores it.
TEST_P(Ventana, CadaCajaMuestraElArticuloAbiertoConTeclas) {
  // As the article program starts: its name and the shop's price rounding.
  const QString programa = vb::App::EXEName();
  vb::App::setEXEName(QStringLiteral("articulos"));
  CargarRedondeoPrecios();
  const QString siete = codigoDemo(7), ocho = codigoDemo(8);
  for (const QString& codigo : {siete, ocho})
    for (const QString& sql : RestaurarColumnas([this](const QString& q) { return valor(q); }, codigo, ColumnasSieteYOcho()))
      alTerminar(sql);
  for (const QString& sql : SentenciasSieteYOcho(siete, ocho)) ejecutar(sql);
  const QString propuesta = QStringLiteral("A-01-02");
  for (const bool mantener : {false, true}) {
    SCOPED_TRACE(mantener ? "mantener valores" : "sin mantener valores");
    vb::App::setCommand(QString());
    frmMA_Articulos& w = ventana();
    AbrirConTeclas(w, mantener, QStringLiteral("8"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(w.Edicion.EsModificacion());
    EXPECT_EQ(caja(w, "Ubicacion_Habitual")->text(), propuesta);
    const QMap<QString, QString> sinAnterior = CajasDeVentana(w);

    vb::App::setCommand(QStringLiteral(" ; @server=sqlite:var; @dbname=demo; @IdArticulo=7;"));
    frmMA_Articulos& v = ventana();
    DejarSieteConEsc(v, sinAnterior);
    if (HasFatalFailure()) return;
    ASSERT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("¿Realmente desea abandonar la carga de datos?")});
    Teclas(QStringLiteral("8"));
    Tecla(Qt::Key_Return);
    ASSERT_TRUE(v.Edicion.EsModificacion());
    EXPECT_EQ(DiferenciasDeCajas(CajasDeVentana(v), sinAnterior), QStringList());

    const ktprueba::Filas antes = FilaDeArticulo(conexion(), ocho);
    ui::Script::clear();
    Tecla(Qt::Key_F2);
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
    ktprueba::Filas esperadas = antes;
    esperadas.insert(QStringLiteral("UBICACION_HABITUAL"), propuesta);
    EXPECT_EQ(ktprueba::CambiosDeFilas(QStringLiteral("8"), esperadas, FilaDeArticulo(conexion(), ocho)), QStringList());
    ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET UBICACION_HABITUAL = NULL WHERE IDARTICULO = '%1'").arg(ocho));
  }
  vb::App::setEXEName(programa);
}

INSTANTIATE_TEST_SUITE_P(Motores, Ventana, KT_MOTORES);

}  // namespace
}  // namespace articulosprueba
