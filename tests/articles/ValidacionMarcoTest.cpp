// The validation frame of the article window: when a box is validated
// (Enter, leaving it, never for the multi-line boxes or towards the check-
// digit button), the article code's road, the descriptions of coded boxes,
// the check before a save, the look-up command and the flag boxes.
#include "BaseArticulos.h"

#include "articles/widgets/frmMA_Articulos.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "data/ProveedorConsultaBD.h"

#include "platform/ado/StatementLog.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace articulosprueba {
namespace {

class MarcoValidacion : public PruebaArticulos {
 protected:
  void TearDown() override {
    frmMA_Articulos::AltaRapida = {};
    corwprint::DialogoConsulta::setProveedorFilas(nullptr);
    ado::StatementLog::disable();
    PruebaArticulos::TearDown();
  }
  static QLineEdit* caja(frmMA_Articulos& v, const char* dato) {
    return v.txtFields.ByDataField(QLatin1String(dato));
  }
  // The window on the screen, its focus working, with a new article started
  // (every box empty and enabled).
  frmMA_Articulos& enPantallaConArticuloNuevo() {
    frmMA_Articulos& v = ventana();
    v.show();
    v.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
    v.CargarCodigo(QStringLiteral("999999"));
    // A new article's description is required: leaving it empty refuses.
    caja(v, "descripcion")->setText(QStringLiteral("ARTICULO DE PRUEBA"));
    ui::Script::clear();
    return v;
  }
  // Messages of the unit look-up refusing a code: one per validation of a
  // box when a unit box holds a missing code and ValidaFamilia is "NO".
  static int avisosDeUnidad() {
    int n = 0;
    for (const ui::Asked& a : ui::Script::asked())
      if (a.prompt == QStringLiteral("Codigo Inexistente, Tabla V_ta_unidad")) {
        EXPECT_EQ(a.title, QStringLiteral("Aviso al operador..."));
        ++n;
      }
    return n;
  }
};

// A box is validated once per visit: by Enter or by leaving it; leaving it
// for the check-digit button does not validate it, and the multi-line boxes
// never validate. Every validation of a box with a look-up table refreshes
// the descriptions, which here reports the missing unit of UMCB1 once.
TEST_P(MarcoValidacion, UnaCajaSeValidaUnaVezPorVisita) {
  configurar(QStringLiteral("ValidaFamilia"), QStringLiteral("NO"));
  enum Accion { Enter, Tab, HaciaDV, EnterYTab };
  const struct {
    const char* caja;
    const char* vecina;
    int pestana1, pestana2;
    Accion accion;
    int validaciones;
  } casos[] = {
      {"UMCB1", "CodigoBarraDun", 0, 2, Enter, 1}, {"UMCB1", "CodigoBarraDun", 0, 2, EnterYTab, 1},
      {"UMCB1", "CodigoBarraDun", 0, 2, Tab, 1},   {"UMCB1", "CodigoBarraDun", 0, 2, HaciaDV, 0},
      {"Kilos", "M3", 0, 0, EnterYTab, 1},        {"Kilos", "M3", 0, 0, Tab, 1},
      {"Notas", "Observaciones", 1, 0, EnterYTab, 0}, {"Observaciones", "Notas", 1, 0, EnterYTab, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.caja) + " " + std::to_string(c.accion));
    frmMA_Articulos& v = enPantallaConArticuloNuevo();
    v.SSTab1->setCurrentIndex(c.pestana1);
    v.SSTab2->setCurrentIndex(c.pestana2);
    QLineEdit* box = caja(v, c.caja);
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(box->hasFocus());
    // Boxes without a table of their own get one, so their validation shows.
    if (ui::Tag(box).isEmpty()) ui::SetTag(box, QStringLiteral("V_ta_unidad"));
    caja(v, "UMCB1")->setText(QStringLiteral("ZZZ"));
    ui::Script::clear();
    // Tab goes to a neighbour on the same page.
    QWidget::setTabOrder(box, caja(v, c.vecina));
    if (c.accion == Enter || c.accion == EnterYTab) QTest::keyClick(box, Qt::Key_Return);
    if (c.accion == Tab || c.accion == EnterYTab) {
      QTest::keyClick(box, Qt::Key_Tab);
      EXPECT_TRUE(caja(v, c.vecina)->hasFocus());
    }
    if (c.accion == HaciaDV) {
      v.cmdDV->setFocus(Qt::MouseFocusReason);
      ASSERT_TRUE(v.cmdDV->hasFocus());
    }
    EXPECT_EQ(avisosDeUnidad(), c.validaciones) << ui::Script::prompts().join(u'|').toStdString();
  }
}

// Enter on a box that passes moves the focus on; a refused one keeps it, and
// a box left after a refusal that pulled the focus back is checked again.
TEST_P(MarcoValidacion, ElFocoSigueAlValorAceptado) {
  configurar(QStringLiteral("ValidaFamilia"), QStringLiteral("NO"));
  frmMA_Articulos& v = enPantallaConArticuloNuevo();
  v.SSTab2->setCurrentIndex(2);
  QLineEdit* umcb = caja(v, "UMCB1");
  umcb->setText(QStringLiteral("   1"));
  umcb->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(umcb, Qt::Key_Return);
  EXPECT_FALSE(umcb->hasFocus()) << "accepted: the focus moved on";
  EXPECT_EQ(v.lblDesc[14]->text(), QStringLiteral("UNIDAD"));

  umcb->setText(QStringLiteral("ZZZ"));
  umcb->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(umcb, Qt::Key_Return);
  EXPECT_TRUE(umcb->hasFocus()) << "refused: the focus stays";
  EXPECT_TRUE(v.Edicion.campoInvalido);
  EXPECT_EQ(avisosDeUnidad(), 1);
}

// The code box: what an empty, a two-part and a four-part code do, inside
// and outside a save.
TEST_P(MarcoValidacion, ElCodigoVacioOVarianteSeRechazaSegunElMomento) {
  const struct {
    const char* codigo;
    bool grabando;
    const char* mensaje;  // empty: accepted
    bool nuevo;
  } casos[] = {
      {"", false, "", false},
      {"   ", false, "", false},
      {"", true, " Debe informar el Codigo!", false},
      {"7|M", false, "", true},
      {"7|M|40|ROJO", false, " CODIGO 7|M|40|ROJO NO MODIFICABLE, SOLO PUEDE MODIFICAR EL CODIGO PRINCIPAL 7", false},
      {" 12 |M|40|ROJO", true, " CODIGO 12 |M|40|ROJO NO MODIFICABLE, SOLO PUEDE MODIFICAR EL CODIGO PRINCIPAL 12",
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    frmMA_Articulos& v = ventana();
    ui::Script::clear();
    v.Edicion.grabando = c.grabando;
    v.txtFields[0]->setText(QLatin1String(c.codigo));
    const bool valido = v.CampoValida(v.txtFields[0]);
    const QString mensaje = QLatin1String(c.mensaje);
    EXPECT_EQ(valido, mensaje.isEmpty());
    EXPECT_EQ(v.Edicion.campoInvalido, !mensaje.isEmpty());
    EXPECT_EQ(v.Edicion.EsAlta(), c.nuevo);
    EXPECT_FALSE(v.Edicion.EsModificacion());
    if (mensaje.isEmpty()) {
      EXPECT_FALSE(ui::Script::prompts().contains(mensaje));
    } else {
      ASSERT_EQ(ui::Script::asked().size(), 1u);
      EXPECT_EQ(ui::Script::asked()[0].prompt, mensaje);
      EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Aviso al operador..."));
    }
    if (!c.nuevo) {
      EXPECT_FALSE(v.txtFields[1]->isEnabled()) << "nothing opened";
    }
  }
}

// A stored code loads its article; a new one starts an article, padded to
// the configured width, with or without the notice and the clearing of the
// kept values; quotes in a typed code are only text.
TEST_P(MarcoValidacion, ElCodigoCargaOIniciaUnArticulo) {
  configurar(QStringLiteral("ART_AnchoCodigo"), QStringLiteral("6"));
  const struct {
    const char* codigo;
    bool rellenar;
    bool mantener;
    bool existe;
    const char* enCaja;
    bool aviso;
  } casos[] = {
      {"2", false, true, true, "2", false},
      {"9123", true, true, false, "009123", true},
      {"9123", true, false, false, "009123", false},
      {"9123", false, true, false, "9123", true},
      {"O'BRIEN 12", false, true, false, "O'BRIEN 12", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + (c.rellenar ? " padded" : "") + (c.mantener ? " kept" : ""));
    configurar(QStringLiteral("ART_RellenarCodigo"), c.rellenar ? QStringLiteral("SI") : QStringLiteral("NO"));
    frmMA_Articulos& v = ventana();
    v.ChkLimpiar->setChecked(c.mantener);
    caja(v, "descripcion")->setText(QStringLiteral("KEPT"));
    ui::Script::clear();
    v.txtFields[0]->setText(QLatin1String(c.codigo));
    EXPECT_TRUE(v.CampoValida(v.txtFields[0]));
    EXPECT_EQ(v.Edicion.EsAlta(), !c.existe);
    EXPECT_EQ(v.Edicion.EsModificacion(), c.existe);
    EXPECT_FALSE(v.Edicion.EsBaja());
    const QString enCaja = QLatin1String(c.enCaja);
    EXPECT_EQ(vb::Trim(v.txtFields[0]->text()), enCaja);
    EXPECT_TRUE(caja(v, "descripcion")->isEnabled()) << "editing is on";
    EXPECT_FALSE(v.txtFields[0]->isEnabled()) << "the code is locked";
    if (c.existe) EXPECT_NE(caja(v, "descripcion")->text(), QStringLiteral("KEPT"));
    else EXPECT_EQ(caja(v, "descripcion")->text(), c.mantener ? QStringLiteral("KEPT") : QString());
    ASSERT_EQ(ui::Script::asked().size(), c.aviso ? 1u : 0u) << ui::Script::prompts().join(u'|').toStdString();
    if (c.aviso) {
      EXPECT_EQ(ui::Script::asked()[0].prompt, QStringLiteral("Se dará de alta un nuevo articulo"));
      EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Altas"));
    }
  }
}

// Saving a new article whose code was taken meanwhile is refused, and the
// window keeps its values from then on.
TEST_P(MarcoValidacion, UnCodigoYaUsadoAlGrabarSeRechaza) {
  frmMA_Articulos& v = ventana();
  v.CargarCodigo(QStringLiteral("NUEVO-77"));
  ASSERT_TRUE(v.Edicion.EsAlta());
  // Another station creates the article with the same code.
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET IDARTICULO = 'NUEVO-77' WHERE IDARTICULO = '%1'")
               .arg(codigoDemo(5)));
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET IDARTICULO = '%1' WHERE IDARTICULO = 'NUEVO-77'")
                 .arg(codigoDemo(5)));
  caja(v, "descripcion")->setText(QStringLiteral("MI ARTICULO"));
  ui::Script::clear();
  v.Edicion.grabando = true;
  EXPECT_FALSE(v.DatosValidos());
  EXPECT_TRUE(v.Edicion.codigoTomado);
  EXPECT_TRUE(v.Edicion.campoInvalido);
  ASSERT_FALSE(ui::Script::prompts().isEmpty());
  EXPECT_EQ(ui::Script::prompts().first(),
            QStringLiteral(" El Codigo informado ya fue utilizado, por favor cambie el mismo y vuelva a grabar!"));
  v.InicializaDetalle();
  EXPECT_EQ(caja(v, "descripcion")->text(), QStringLiteral("MI ARTICULO")) << "kept after the refusal";
}

// The stock points of an article kept per depot are locked; the next article
// without depot rows opens them again.
TEST_P(MarcoValidacion, LosPuntosDeStockPorDepositoQuedanBloqueados) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO) VALUES ('%1', '   1', "
                          "2, 9)")
               .arg(codigoDemo(3)));
  alTerminar(QStringLiteral("DELETE FROM V_TA_DEPOSITO_MM WHERE IDARTICULO = '%1'").arg(codigoDemo(3)));
  frmMA_Articulos& v = ventana();
  v.CargarCodigo(QStringLiteral("3"));
  EXPECT_FALSE(caja(v, "PuntoPedido")->isEnabled());
  EXPECT_FALSE(caja(v, "PuntoMaximo")->isEnabled());
  v.Inicializa();
  v.CargarCodigo(QStringLiteral("4"));
  EXPECT_TRUE(caja(v, "PuntoPedido")->isEnabled());
  EXPECT_TRUE(caja(v, "PuntoMaximo")->isEnabled());
}

// A long new code offers the quick creation only when the article service
// is configured; what it creates is loaded, a cancel keeps the new article.
TEST_P(MarcoValidacion, LaAltaRapidaSoloConServicioYCodigoLargo) {
  const struct {
    const char* servicio;  // nullptr: the setting is missing
    const char* codigo;
    const char* creado;  // what the creation gives back
    bool ofrecida;
  } casos[] = {
      {nullptr, "7790001234567", "2", false},
      {"", "7790001234567", "2", false},
      {"http://articulos.local/", "779000123456", "2", false},
      {"http://articulos.local/", "7790001234567", "2", true},
      {"http://articulos.local/", "7790001234567", "", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.servicio ? c.servicio : "(none)") + " " + c.codigo + " -> " + c.creado);
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'WSArticulos'"));
    if (c.servicio) configurar(QStringLiteral("WSArticulos"), QLatin1String(c.servicio));
    QStringList ofrecidos;
    frmMA_Articulos::AltaRapida = [&](const QString& codigo) {
      ofrecidos << codigo;
      return QString::fromLatin1(c.creado);
    };
    frmMA_Articulos& v = ventana();
    v.CargarCodigo(QLatin1String(c.codigo));
    EXPECT_EQ(ofrecidos, c.ofrecida ? QStringList{QLatin1String(c.codigo)} : QStringList{});
    const bool cargado = c.ofrecida && *c.creado;
    EXPECT_EQ(v.Edicion.EsModificacion(), cargado);
    EXPECT_EQ(v.Edicion.EsAlta(), !cargado);
    EXPECT_EQ(vb::Trim(v.txtFields[0]->text()), cargado ? QStringLiteral("2") : QLatin1String(c.codigo));
  }
}

// A run-time error inside a case goes to the error dialog: retry runs the
// case again, ignore goes on as accepted, abort refuses the value.
TEST_P(MarcoValidacion, UnErrorEnUnCasoPreguntaQueHacer) {
  configurar(QStringLiteral("WSArticulos"), QStringLiteral("http://articulos.local/"));
  const struct {
    int respuesta;
    int llamadas;
    bool invalido;
  } casos[] = {{ui::vbRetry, 2, false}, {ui::vbIgnore, 1, false}, {ui::vbAbort, 1, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.respuesta);
    int llamadas = 0;
    frmMA_Articulos::AltaRapida = [&](const QString&) -> QString {
      if (++llamadas == 1) vb::Raise(vb::errInvalidProcCall);
      return {};
    };
    frmMA_Articulos& v = ventana();
    v.ChkLimpiar->setChecked(false);
    ui::Script::clear();
    ui::Script::answer(c.respuesta);
    v.txtFields[0]->setText(QStringLiteral("7790001234567"));
    v.CampoValida(v.txtFields[0]);
    EXPECT_EQ(llamadas, c.llamadas);
    EXPECT_EQ(v.Edicion.campoInvalido, c.invalido);
    EXPECT_EQ(ui::Script::asked().size(), 1u) << "the error dialog only";
  }
}

// Descriptions: each coded box's label shows its code's description, "..."
// for an empty box; every table is read once for all its boxes. With
// ValidaFamilia "NO" a missing code is reported, except the family's.
TEST_P(MarcoValidacion, LasDescripcionesSeLeenUnaVezPorTabla) {
  configurar(QStringLiteral("ValidaFamilia"), QStringLiteral("NO"));
  frmMA_Articulos& v = ventana();
  v.CargarCodigo(QStringLiteral("999999"));
  const struct {
    const char* caja;
    const char* codigo;
    int etiqueta;
    const char* descripcion;
  } cajas[] = {
      {"IdUnidad", "1", 2, "UNIDAD"}, {"UD_CPRA", "5", 8, "CAJA"}, {"UD_STOCK", "   2", 9, "KILOGRAMO"},
      {"UMCB1", "ZZZ", 14, ""},       {"UMCB2", "", 12, "..."},   {"IdRubro", "2", 1, "BEBIDAS"},
      {"IdFamilia", "NOHAY", 7, ""},
  };
  for (const auto& c : cajas) caja(v, c.caja)->setText(QLatin1String(c.codigo));
  ui::Script::clear();
  ado::StatementLog::enable();
  ado::StatementLog::clear();
  v.VerRelacion();
  const QStringList sentencias = ado::StatementLog::texts();
  ado::StatementLog::disable();
  for (const auto& c : cajas) EXPECT_EQ(v.lblDesc[c.etiqueta]->text(), QLatin1String(c.descripcion)) << c.caja;
  int deUnidades = 0;
  for (const QString& s : sentencias) deUnidades += s.contains(QLatin1String("V_ta_unidad"), Qt::CaseInsensitive);
  EXPECT_EQ(deUnidades, 1) << sentencias.join(u'\n').toStdString();
  EXPECT_LE(sentencias.size(), 6) << sentencias.join(u'\n').toStdString();
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Codigo Inexistente, Tabla V_ta_unidad")})
      << "the unit is reported, the family is not";
  EXPECT_TRUE(v.Edicion.campoInvalido);
}

// The check before a save: the conditional quantities and the component
// percentages, each refusal with its own message.
TEST_P(MarcoValidacion, LaRevisionAntesDeGrabar) {
  const struct {
    const char *cantidad, *clase, *cantidad1, *clase1;
    bool porcentaje;
    QStringList porcentajes;
    const char* mensaje;  // empty: the article may be saved
  } casos[] = {
      {"", "", "", "", false, {}, ""},
      {"10", "2", "10", "3", false, {}, " La cantidad condicional 1  debe ser mayor a la anterior"},
      {"10", "2", "20", "", false, {}, " La cantidad condicional 1  debe tener una clase de precios asociada"},
      {"10", "", "", "", false, {}, " La cantidad condicional   debe tener una clase de precios asociada"},
      {"10", "2", "20", "3", true, {"60", "40"}, ""},
      {"", "", "", "", true, {"60", "41"}, " La Suma de los porcentajes de Insumos es Mayor a 100 %"},
      {"", "", "", "", true, {"60", "30"}, " La Suma de los porcentajes de Insumos es Menor a 100 %"},
      {"", "", "", "", false, {"60", "30"}, ""},
      {"", "", "", "", true, {}, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.cantidad) + "/" + c.clase + " " + c.cantidad1 + "/" + c.clase1 + " " +
                 c.porcentajes.join(u'+').toStdString());
    frmMA_Articulos& v = ventana();
    v.CargarCodigo(QStringLiteral("2"));
    v.TxtCondicionMayor->setText(QLatin1String(c.cantidad));
    v.TxtCondicionClase->setText(QLatin1String(c.clase));
    v.TxtCondicionMayor1->setText(QLatin1String(c.cantidad1));
    v.TxtCondicionClase1->setText(QLatin1String(c.clase1));
    v.ChkInsumosPorPorcentaje->setChecked(c.porcentaje);
    v.MSFlexGrid2->setRows(1 + static_cast<int>(c.porcentajes.size()));
    for (int f = 0; f < c.porcentajes.size(); ++f) {
      v.PonCelda(v.MSFlexGrid2, f + 1, 0, QStringLiteral("*COMPONENTE %1").arg(f));
      v.PonCelda(v.MSFlexGrid2, f + 1, 3, c.porcentajes[f]);
    }
    ui::Script::clear();
    v.Edicion.grabando = true;
    const QString mensaje = QLatin1String(c.mensaje);
    EXPECT_EQ(v.DatosValidos(), mensaje.isEmpty());
    EXPECT_EQ(v.Edicion.campoInvalido, !mensaje.isEmpty());
    EXPECT_EQ(ui::Script::prompts(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
  }
}

// The look-up command: price classes from their list, several categories
// into the box and the article's list, a family from the catalogue; each
// choice is confirmed as if typed.
TEST_P(MarcoValidacion, LaConsultaPoneLoElegidoEnLaCaja) {
  corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>());
  frmMA_Articulos& v = ventana();
  v.CargarCodigo(QStringLiteral("999999"));
  QLineEdit* kilos = caja(v, "Kilos");
  ui::SetTag(kilos, QStringLiteral("CLASES_PRECIOS"));
  for (const auto& [fila, esperado] : {std::pair{0, "0"}, std::pair{8, "8"}}) {
    ui::Script::onModal([fila](QWidget* w) {
      w->findChild<QListWidget*>(QStringLiteral("lstElegir"))->setCurrentRow(fila);
      static_cast<QDialog*>(w)->accept();
    });
    v.TextoActivo = kilos;
    v.mIndiceCampo = kilos->property("Index").toInt();
    v.ConsultarCampo();
    EXPECT_EQ(kilos->text(), QLatin1String(esperado));
  }

  QLineEdit* categorias = caja(v, "IdCategoria");
  ui::Script::onModal([](QWidget* w) {
    auto* t = w->findChild<QTableWidget*>(QStringLiteral("grdConsulta"));
    t->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int f = 0; f < t->rowCount(); ++f)
      for (int col = 0; col < t->columnCount(); ++col) {
        const QString texto = t->item(f, col) ? t->item(f, col)->text().trimmed() : QString();
        if (texto == u"1" || texto == u"3" || texto == u"4") t->selectRow(f);
      }
    static_cast<QDialog*>(w)->accept();
  });
  v.TextoActivo = categorias;
  v.mIndiceCampo = categorias->property("Index").toInt();
  v.ConsultarCampo();
  EXPECT_EQ(categorias->text(), QStringLiteral("REGALERÍA, FERRETERÍA PROFESIONAL, OFERTAS DEL MES, "));
  ASSERT_EQ(v.Edicion.categorias.size(), 4);
  EXPECT_EQ(vb::Trim(v.Edicion.categorias[1]), QStringLiteral("1"));
  EXPECT_EQ(vb::Trim(v.Edicion.categorias[3]), QStringLiteral("4"));
  EXPECT_EQ(ui::Script::pending(), 0);
}

// Flag boxes: perishable, batch and size/colour exclude each other; measures
// hide the perishable flag and the days to expiry. The days box drops its
// placeholder when entered.
TEST_P(MarcoValidacion, LasMarcasSeExcluyen) {
  frmMA_Articulos& v = ventana();
  v.CargarCodigo(QStringLiteral("999999"));
  auto marca = [&](const char* dato) { return v.ChkFields.ByDataField(QLatin1String(dato)); };
  marca("Perecedero")->setChecked(true);
  marca("UsaLote")->setChecked(true);
  EXPECT_FALSE(marca("Perecedero")->isChecked());
  marca("UsaTalle")->setChecked(true);
  EXPECT_FALSE(marca("UsaLote")->isChecked());
  EXPECT_TRUE(v.SSTab3->isTabEnabled(1));
  EXPECT_EQ(v.SSTab3->currentIndex(), 1);
  marca("Perecedero")->setChecked(true);
  EXPECT_FALSE(marca("UsaTalle")->isChecked());
  EXPECT_FALSE(v.SSTab3->isTabEnabled(1));
  marca("PideMedidas")->setChecked(true);
  EXPECT_TRUE(marca("Perecedero")->isHidden());
  EXPECT_TRUE(v.TxtDiasCaducidad->isHidden());
  EXPECT_TRUE(marca("Perecedero")->isChecked()) << "hidden, not unticked";
  EXPECT_EQ(v.SSTab3->currentIndex(), 2);
  marca("PideMedidas")->setChecked(false);
  EXPECT_FALSE(marca("Perecedero")->isHidden());
  EXPECT_EQ(v.SSTab3->currentIndex(), 0);

  frmMA_Articulos& w = ventana();
  EXPECT_EQ(w.TxtDiasCaducidad->placeholderText(), QStringLiteral("Dias Vencim."));
  const struct {
    const char* antes;
    bool entrar;
    const char* despues;
  } dias[] = {{"0", true, ""}, {"30", true, "30"}, {"30", false, "30"}, {"0", false, ""}, {"abc", false, ""}};
  for (const auto& d : dias) {
    w.TxtDiasCaducidad->setText(QLatin1String(d.antes));
    if (d.entrar) w.TxtDiasCaducidad_GotFocus();
    else w.TxtDiasCaducidad_LostFocus();
    EXPECT_EQ(w.TxtDiasCaducidad->text(), QLatin1String(d.despues)) << d.antes;
  }
}

// Typing: the first seven class prices take digits, "-", "%" and one decimal
// separator (either key gives the regional one); the title follows the
// description; entering the sales-class price keeps its value.
TEST_P(MarcoValidacion, LoTipeadoYElTitulo) {
  configurar(QStringLiteral("ClasePrecioVenta"), QStringLiteral("2"));
  frmMA_Articulos& v = enPantallaConArticuloNuevo();
  v.SSTab2->setCurrentIndex(1);
  const QString sep = corwprint::CamposForm::instancia().CaracterDecimal();
  QLineEdit* precio1 = caja(v, "precio1");
  precio1->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(precio1, QStringLiteral("1,5.2a%-"));
  EXPECT_EQ(precio1->text(), QStringLiteral("1") + sep + QStringLiteral("52%-"));

  QLineEdit* precio2 = caja(v, "precio2");
  precio2->setText(QStringLiteral("150"));
  precio2->setFocus(Qt::MouseFocusReason);
  // Leaving precio1 rounded every class price and wrote it with the price decimals.
  EXPECT_EQ(v.Edicion.precioVentaAlEntrar, QStringLiteral("150") + sep + QStringLiteral("00"));
  EXPECT_EQ(v.TextoActivo, precio2);

  caja(v, "descripcion")->setText(QStringLiteral("TORNILLO"));
  EXPECT_EQ(v.lbltitulo->text(), QStringLiteral("999999 \u00A6 TORNILLO"));
}

// Leaving the code-search pop-up for another control hides it and leaves the
// focus where the user put it; the half-typed code is not validated.
TEST_P(MarcoValidacion, SalirDeLaBusquedaVuelveALaCaja) {
  frmMA_Articulos& v = ventana();
  v.show();
  v.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  v.BusquedaCodigo1->setRetardoBusqueda(0);
  QLineEdit* codigo = v.txtFields[0];
  codigo->setFocus();
  QTest::keyClicks(codigo, QStringLiteral("SPAG"));
  ASSERT_TRUE(v.BusquedaCodigo1->isVisible());
  EXPECT_FALSE(codigo->hasFocus()) << "the pop-up takes the typing";
  EXPECT_TRUE(ui::Script::asked().empty()) << "opening it validates nothing";
  v.ChkLimpiar->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(v.BusquedaCodigo1->isVisible());
  EXPECT_TRUE(v.ChkLimpiar->hasFocus());
  EXPECT_FALSE(v.Edicion.EsAlta() || v.Edicion.EsModificacion()) << "the half-typed code was not validated";
}

INSTANTIATE_TEST_SUITE_P(Motores, MarcoValidacion, KT_MOTORES);

}  // namespace
}  // namespace articulosprueba
