// Set-up, display states, the command bar and its keys, the tab of settings
// and the unload.
#include "TarifarioPrueba.h"

#include "commandbar/widgets/UtilCor.h"
#include "common/widgets/frmMsgBox.h"
#include "commandbar/widgets/UtilCor.h"
#include "common/widgets/frmMsgBox.h"
#include "data/Sesion.h"
#include "pricelists/widgets/FrmTarifario.h"
#include "pricelists/AjustesTarifario.h"
#include "config/Cfg.h"
#include "platform/ado/StatementLog.h"
#include "platform/vb/VbError.h"
#include "platform/vb/Variant.h"

#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace tarifarioprueba {
namespace {

using Ventana = PruebaTarifario;

TEST_P(Ventana, LaFamiliaYLosNombresDeClaseSalenDelInicio) {
  ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = ' ' WHERE CLAVE = 'NOM_PCLASE4'"));
  alTerminar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'Oferta' WHERE CLAVE = 'NOM_PCLASE4'"));
  const struct {
    const char* parametro;
    const char* tipo;
    bool proveedorVisible;
  } casos[] = {{"c", "C", true}, {"C", "C", true}, {"", "V", false}, {"X", "V", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.parametro);
    FrmTarifario& v = ventana(QLatin1String(c.parametro));
    v.show();
    EXPECT_EQ(v.Edicion.tipo, QLatin1String(c.tipo));
    EXPECT_EQ(v.Edicion.EsCompra(), c.proveedorVisible);
    EXPECT_EQ(v.txtFields.ByDataField(QStringLiteral("CUENTAPROVEEDOR"))->isVisible(), c.proveedorVisible);
    EXPECT_EQ(v.lblProv->isVisible(), c.proveedorVisible);
    EXPECT_EQ(v.Label5->isVisible(), c.proveedorVisible);
    EXPECT_EQ(v.chkAct[0]->text(), QStringLiteral("COSTO"));
    EXPECT_EQ(v.chkAct[1]->text(), QStringLiteral("Minorista"));
    EXPECT_EQ(v.chkAct[4]->text(), QStringLiteral("Precio 4"));
    EXPECT_EQ(v.chkAct[4]->toolTip(), QStringLiteral("Precio 4"));
    EXPECT_EQ(v.Edicion.ajustes.colClasePrecioVenta, 11);
    EXPECT_TRUE(v.Mostrar);
    // No list: header open, detail and settings closed, NUEVO and CERRAR usable.
    EXPECT_TRUE(v.FrmEnc->isEnabled());
    EXPECT_FALSE(v.SSTab1->isTabEnabled(1));
    EXPECT_TRUE(v.UtilCor1->NuevoEnabled());
    EXPECT_TRUE(v.UtilCor1->CerrarEnabled());
    EXPECT_FALSE(v.UtilCor1->BorrarEnabled());
    EXPECT_FALSE(v.UtilCor1->CancelarEnabled());
    EXPECT_EQ(v.TxtDecimales->text(), QStringLiteral("2"));
  }
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

TEST_P(Ventana, ElAvisoAlUsuarioApagaMostrarPorSuNombre) {
  FrmTarifario& v = ventana();
  EXPECT_EQ(v.objectName(), QStringLiteral("FrmTarifario"));
  common::frmMsgBox aviso(QStringLiteral("¿Vincular la columna?"));
  aviso.chkMostrar->setChecked(true);
  aviso.chkMostrar_Click();
  EXPECT_FALSE(v.Mostrar);
  aviso.chkMostrar->setChecked(false);
  aviso.chkMostrar_Click();
  EXPECT_TRUE(v.property("Mostrar").toBool());
}

// F3 on any control proposes the next number, past codes with letters or
// leading zeros and headers without rows.
TEST_P(Ventana, NuevoProponeElSiguienteNumeroConCualquierCodigo) {
  FrmTarifario& v = ventana();
  v.show();
  QTest::keyClick(&v, Qt::Key_F3);
  EXPECT_EQ(v.txtFields[0]->text(), QStringLiteral("6")) << "0005 es el mayor del ejemplo";
  EXPECT_TRUE(v.Edicion.EsAlta());

  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO) VALUES ('  12', 'C', 'X')"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO) VALUES ('ZZ9', 'V', 'X')"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('  20', 'V', 'SIN FILAS')"));
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA IN ('  12', 'ZZ9')"));
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA = '  20'"));
  QString nuevo = QStringLiteral("NUEVO");
  v.UtilCor1_click(nuevo);
  EXPECT_EQ(v.txtFields[0]->text(), QStringLiteral("21"));
}

TEST_P(Ventana, TeclasDeLaBarraSegunElEstado) {
  FrmTarifario& v = ventana();
  v.show();
  v.txtFields[0]->setText(QStringLiteral("1"));
  // F2, F4 and F6 name items never usable here; F10 does nothing without a list.
  for (const Qt::Key k : {Qt::Key_F2, Qt::Key_F4, Qt::Key_F6, Qt::Key_F10}) QTest::keyClick(&v, k);
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
  EXPECT_EQ(v.txtFields[0]->text(), QStringLiteral("1"));

  // With a list open Esc cancels it and writes the list's decimals.
  v.DetalleOn(true);
  v.TxtDecimales->setText(QStringLiteral("3"));
  ASSERT_TRUE(v.UtilCor1->BorrarEnabled() && v.UtilCor1->BorrarVisible());
  // BORRAR answered No at either question changes nothing.
  for (int no : {1, 2}) {
    if (no == 2) ui::Script::answer(ui::vbYes);
    ui::Script::answer(ui::vbNo);
    QTest::keyClick(&v, Qt::Key_F10);
    EXPECT_FALSE(v.Edicion.EsBaja());
  }
  EXPECT_EQ(ui::Script::prompts().size(), 3);
  EXPECT_EQ(ui::Script::prompts().at(0), QStringLiteral("Confirma la baja de esta Lista de precios"));
  QTest::keyClick(&v, Qt::Key_Escape);
  EXPECT_TRUE(v.isVisible());
  EXPECT_TRUE(v.UtilCor1->NuevoEnabled());
  EXPECT_EQ(v.txtFields[0]->text(), QString());
  EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'DECIMALESLISTAV   1'")),
            QStringLiteral("3"));
  alTerminar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'DECIMALESLISTAV   1'"));

  // Without a list Esc closes the window and ends the run once.
  EXPECT_EQ(finalizadas, 0);
  QTest::keyClick(&v, Qt::Key_Escape);
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(finalizadas, 1);
  v.close();
  EXPECT_EQ(finalizadas, 1);
}

TEST_P(Ventana, SoloLosAdministradoresConfiguranLasListas) {
  const struct {
    const char* usuario;
    int pestana;
    bool aviso;
  } casos[] = {{"ADMIN", 1, false}, {"CAJERO", 0, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.usuario);
    sesion().gUsuarioLogeado = QLatin1String(c.usuario);
    FrmTarifario& v = ventana();
    v.DetalleOn(true);
    ui::Script::clear();
    v.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(v.SSTab1->currentIndex(), c.pestana);
    EXPECT_EQ(ui::Script::prompts(),
              c.aviso ? QStringList{QStringLiteral("Solo los administradores pueden configurar las listas de precios.")}
                      : QStringList{});
  }
}

// Boxes set by code (showing a list) ask nothing and write nothing.
TEST_P(Ventana, LasCasillasPuestasPorCodigoNoPreguntan) {
  FrmTarifario& v = ventana();
  v.show();
  v.DetalleOn(true);
  sentencias();
  ui::Script::clear();
  v.Mostrar = false;
  v.chkAct[3]->setChecked(true);
  v.Cargando = true;
  v.ChkActualizaBase->setChecked(true);
  v.Cargando = false;
  EXPECT_TRUE(v.SSTab1->isTabEnabled(2));
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
  EXPECT_TRUE(escrituras().isEmpty()) << escrituras().join(u'\n').toStdString();
}

// Every text of the window shows whole, on either family and with the demo's
// class names ("Distribuidor", "Cuenta Corriente"), in the window's own fonts.
TEST_P(Ventana, LosTextosSeVenEnteros) {
  for (const char* parametro : {"C", ""}) {
    SCOPED_TRACE(parametro);
    FrmTarifario& v = ventana(QLatin1String(parametro));
    v.show();
    QStringList cortados;
    for (const QLabel* l : v.findChildren<QLabel*>()) {
      if (l->isHidden() || l->text().isEmpty()) continue;
      if (l->wordWrap() ? l->heightForWidth(l->width()) > l->height()
                        : l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width())
        cortados << l->text();
    }
    for (const QCheckBox* b : v.findChildren<QCheckBox*>()) {
      if (!b->isHidden() && !b->text().isEmpty() && b->sizeHint().width() > b->width()) cortados << b->text();
    }
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(QStringLiteral(" | ")).toStdString();
    // The boxes beside the labels are not covered by them, and the class boxes not by each other.
    for (const QLineEdit* box : v.txtFields) {
      for (const QLabel* l : box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!l->isHidden() && l->geometry().intersects(box->geometry()))
          ADD_FAILURE() << l->text().toStdString() << " sobre " << ui::DataField(box).toStdString();
      }
    }
    for (int i = 0; i < 8; ++i)
      EXPECT_FALSE(v.chkAct[i]->geometry().intersects(v.chkAct[i + 1]->geometry())) << i;
    EXPECT_LE(v.ChkActualizaBase->geometry().bottom(), v.frmAct->height());
  }
}

// The window's settings: those of the opening read in one statement, typed
// as the window uses them; a clearing reads its three again and keeps the
// sales class of the opening, which a use reads afresh; an amount that
// cannot be read keeps its value and is told once the rest is read.
TEST_P(Ventana, LosAjustesSeLeenTipadosYEnSuMomento) {
  const auto ajustar = [this](const char* clave, const char* valor) {
    const QString k = QString::fromLatin1(clave).toUpper();
    const QString antes = Cfg(QLatin1String(clave));
    alTerminar(antes == QLatin1String(" ")
                   ? QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(k)
                   : QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = '%2'").arg(antes, k));
    GrabaCfg(QLatin1String(clave), vb::Variant(QString::fromLatin1(valor)), {}, false, QStringLiteral("DATOS"), false);
  };
  ajustar("NOM_PCLASE2", "  ");
  ajustar("NOM_PCLASE3", " Mayorista ");
  ajustar("ClasePrecioVenta", " 3 ");
  ajustar("DeshabilitarPoliticaEnListas", "si");
  ajustar("Clase2ConIVA", "Si");
  ajustar("CantidadDecimalesArticulos", "3");
  ajustar("piva", "10.5");

  AjustesTarifario a;
  ado::StatementLog::enable();
  ado::StatementLog::clear();
  a.LeerAlAbrir();
  EXPECT_EQ(ado::StatementLog::texts().size(), 1) << ado::StatementLog::texts().join(u'\n').toStdString();
  ado::StatementLog::disable();
  EXPECT_EQ(a.nombreClase[2], QStringLiteral("Precio 2"));
  EXPECT_EQ(a.nombreClase[3], QStringLiteral(" Mayorista "));
  ASSERT_EQ(a.nombresConfigurados.size(), 8);
  EXPECT_EQ(a.nombresConfigurados[1], QStringLiteral("  "));
  EXPECT_EQ(a.clasePrecioVentaConfigurada, QStringLiteral("3"));
  EXPECT_EQ(a.clasePrecioVenta, QStringLiteral("3"));
  EXPECT_EQ(a.colClasePrecioVenta, 13);
  EXPECT_FALSE(a.politicaHabilitada);
  EXPECT_TRUE(a.precioClase2ConIVA);
  EXPECT_EQ(a.decimalesPrecio, vb::Currency::fromDouble(3));
  EXPECT_FLOAT_EQ(a.tasaIVAGeneral, 10.5f);

  ajustar("ClasePrecioVenta", "5");
  ajustar("Clase2ConIVA", "NO");
  ajustar("CantidadDecimalesArticulos", "4");
  ajustar("piva", "99999999999999999999");
  EXPECT_THROW(a.LeerAlLimpiar(), vb::VbError);
  EXPECT_FALSE(a.precioClase2ConIVA);
  EXPECT_EQ(a.decimalesPrecio, vb::Currency::fromDouble(4));
  EXPECT_FLOAT_EQ(a.tasaIVAGeneral, 10.5f);
  EXPECT_EQ(a.colClasePrecioVenta, 13);
  EXPECT_EQ(AjustesTarifario::ClaseVentaAhora(), QStringLiteral("5"));
  for (const char* clase : {"0", "9", "x", " "}) {
    ajustar("ClasePrecioVenta", clase);
    EXPECT_EQ(AjustesTarifario::ClaseVentaAhora(), QString()) << clase;
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, Ventana, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
