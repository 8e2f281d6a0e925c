// The filter fields a list code enables, and the templates of the window's
// control values, shared by every user.
#include "TarifarioPrueba.h"

#include "data/Sesion.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/interaction/MsgBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarifarioprueba {
namespace {

using Plantillas = PruebaTarifario;

const QString kFiltro = QStringLiteral("Descripcion");

QStringList entradas(const QComboBox* c) {
  QStringList r;
  for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
  return r;
}

TEST_P(Plantillas, SinNombreNingunBotonHaceNada) {
  FrmTarifario& v = ventana();
  for (const char* boton : {"Nueva", "Grabar", "Eliminar"}) {
    SCOPED_TRACE(boton);
    v.CboPlantilla->setEditText(QStringLiteral("  "));
    ui::Script::clear();
    v.TbarPlantilla_ButtonClick(QString::fromUtf8(boton) + u' ');
    EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Debe seleccionar una plantilla")});
    EXPECT_EQ(v.CboPlantilla->currentText(), QStringLiteral("  "));
  }
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE FORMULARIO LIKE '%@v_tarifario@%'")),
            QStringLiteral("0"));
}

// New, save, replace, apply (also for another user), delete: the template's
// name, typed with a quote, is stored as it was typed.
TEST_P(Plantillas, UnaPlantillaSeGuardaAplicaYBorraParaTodos) {
  const QString nombre = QStringLiteral("O'Brien; --");
  const QString filas = QStringLiteral("SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE FORMULARIO = "
                                       "'FrmTarifario@v_tarifario@O''Brien; --' AND (USUARIO = '' OR USUARIO IS NULL)");
  FrmTarifario& v = ventana();
  EXPECT_EQ(entradas(v.CboPlantilla), QStringList{QStringLiteral("General")});
  QLineEdit* filtro = v.txtFields.ByDataField(kFiltro);

  v.TbarPlantilla_ButtonClick(QStringLiteral("Nueva"));
  EXPECT_EQ(v.CboPlantilla->currentText(), QString());
  v.CboPlantilla->setEditText(nombre);
  filtro->setText(QStringLiteral("primera"));
  v.TbarPlantilla_ButtonClick(QStringLiteral("Grabar"));
  const QString guardadas = valor(filas);
  EXPECT_NE(guardadas, QStringLiteral("0"));
  EXPECT_EQ(entradas(v.CboPlantilla), QStringList{nombre});
  EXPECT_EQ(v.CboPlantilla->currentText(), nombre);

  // Saved again under the same name: replaced, not added to.
  filtro->setText(QStringLiteral("segunda"));
  v.TbarPlantilla_ButtonClick(QStringLiteral("Grabar"));
  EXPECT_EQ(valor(filas), guardadas);

  // Another user, another window: the template is listed and applied at once.
  sesion().gUsuarioLogeado = QStringLiteral("CAJERO");
  FrmTarifario& otra = ventana();
  ASSERT_EQ(entradas(otra.CboPlantilla), QStringList{nombre});
  otra.txtFields.ByDataField(kFiltro)->setText(QStringLiteral("otra cosa"));
  otra.CboPlantilla->setCurrentIndex(0);
  emit otra.CboPlantilla->activated(0);
  EXPECT_EQ(otra.txtFields.ByDataField(kFiltro)->text(), QStringLiteral("segunda"));
  EXPECT_EQ(otra.CboPlantilla->currentText(), nombre);

  // Delete: No keeps it; Yes removes it and the combo shows "General".
  ui::Script::clear();
  ui::Script::answer(ui::vbNo);
  otra.TbarPlantilla_ButtonClick(QStringLiteral("Eliminar"));
  EXPECT_EQ(ui::Script::prompts(), QStringList{QStringLiteral("Seguro desea borrar la plantilla ") + nombre});
  EXPECT_EQ(ui::Script::asked().front().buttons, ui::vbYesNo + ui::vbDefaultButton2);
  EXPECT_EQ(valor(filas), guardadas);
  ui::Script::answer(ui::vbYes);
  otra.TbarPlantilla_ButtonClick(QStringLiteral("Eliminar"));
  EXPECT_EQ(valor(filas), QStringLiteral("0"));
  EXPECT_EQ(otra.CboPlantilla->currentText(), QStringLiteral("General"));
}

TEST_P(Plantillas, LosFiltrosDeCodigoDescripcionYRubroSeHabilitanJuntos) {
  FrmTarifario& v = ventana();
  const char* const afectados[] = {"CodigoDesde", "CodigoHasta", "Descripcion", "RubroDesde", "RubroHasta"};
  for (const char* c : afectados) v.txtFields.ByDataField(QLatin1String(c))->setText(QStringLiteral("x"));
  QLineEdit* marca = v.txtFields.ByDataField(QStringLiteral("TipoDesde"));
  marca->setText(QStringLiteral("m"));

  for (bool h : {false, true}) {
    SCOPED_TRACE(h);
    v.HabilitaFiltros(h);
    for (const char* c : afectados) {
      const int i = v.txtFields.IndexOfDataField(QLatin1String(c));
      EXPECT_EQ(v.txtFields[i]->isEnabled(), h) << c;
      EXPECT_EQ(v.lblFiltros.value(i)->isEnabled(), h) << c;
      // Disabled boxes are emptied; enabling them again writes nothing.
      EXPECT_EQ(v.txtFields[i]->text(), QString()) << c;
    }
    EXPECT_EQ(v.cmdFiltrar->isEnabled(), h);
    EXPECT_TRUE(marca->isEnabled());
    EXPECT_EQ(marca->text(), QStringLiteral("m"));
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, Plantillas, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
