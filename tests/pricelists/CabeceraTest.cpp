// The header boxes: validation on keys and on leaving, the group of the
// list's rows, the list's comment and decimals.
#include "TarifarioPrueba.h"

#include "pricelists/widgets/FrmTarifario.h"

#include "platform/interaction/MsgBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace tarifarioprueba {
namespace {

using Cabecera = PruebaTarifario;

TEST_P(Cabecera, ElGrupoPasaATodasLasFilasDeLaLista) {
  if (esPg()) GTEST_SKIP() << "las filas cambiadas quedarían en la base compartida";
  FrmTarifario& v = ventana();
  v.txtFields[0]->setText(QStringLiteral("1"));
  QLineEdit* grupo = v.txtFields.ByDataField(QStringLiteral("GRUPO"));
  const int g = v.txtFields.IndexOf(grupo);
  bool cancel = false;
  const QString filas = QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '   1' AND TIPOLISTA = 'V' AND "
                                       "GRUPO = 'O''NEIL'");

  // No: the box shows the list's group again and nothing changes.
  grupo->setText(QStringLiteral("O'Neil"));
  ui::Script::answer(ui::vbNo);
  v.txtFields_Validate(g, cancel);
  EXPECT_EQ(grupo->text(), QString());
  EXPECT_EQ(valor(filas), QStringLiteral("0"));

  grupo->setText(QStringLiteral("O'Neil"));
  ui::Script::answer(ui::vbYes);
  v.txtFields_Validate(g, cancel);
  EXPECT_EQ(valor(filas), QStringLiteral("388"));
  EXPECT_EQ(ui::Script::prompts().last(), QStringLiteral("Todos los artículos de esta lista de precios pasarán a formar "
                                                         "parte del grupo O'Neil.\r\n¿Confirma?"));

  // The same group in other letters asks nothing; emptied, the rows get none.
  ui::Script::clear();
  grupo->setText(QStringLiteral("o'neil "));
  v.txtFields_Validate(g, cancel);
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
  grupo->setText(QString());
  ui::Script::answer(ui::vbYes);
  v.txtFields_Validate(g, cancel);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '   1' AND GRUPO IS NULL")),
            QStringLiteral("388"));
}

TEST_P(Cabecera, ComentarioYDecimalesDeLaLista) {
  FrmTarifario& v = ventana();
  alTerminar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('COMENTARIOSLISTAV', 'COMENTARIOSLISTAV7', "
                            "'DECIMALESLISTAV   7', 'DECIMALESLISTAV')"));
  const QString antes = valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE LIKE 'DECIMALESLISTA%'"));
  bool cancel = false;
  // Decimals without a list code are not kept; a comment is, under the type alone.
  v.TxtDecimales->setText(QStringLiteral("4"));
  v.TxtDecimales_LostFocus();
  v.txtComentarios->setPlainText(QStringLiteral("general"));
  v.txtComentarios_Validate(cancel);
  v.txtFields[0]->setText(QStringLiteral("7"));
  v.TxtDecimales->setText(QStringLiteral("x"));
  v.TxtDecimales_LostFocus();
  v.txtComentarios->setPlainText(QStringLiteral(" lista 'siete' "));
  v.txtComentarios_Validate(cancel);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE LIKE 'DECIMALESLISTA%'")).toInt(),
            antes.toInt() + 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'DECIMALESLISTAV   7'")),
            QStringLiteral("x"));
  EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'COMENTARIOSLISTAV'")),
            QStringLiteral("general"));
  EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'COMENTARIOSLISTAV7'")),
            QStringLiteral("lista 'siete'"));
}

// A box validated by an advance key is not validated again on leaving; the
// expert statement never validates on a key, and Enter is never typed.
TEST_P(Cabecera, ValidacionPendienteYTeclas) {
  FrmTarifario& v = ventana();
  const int nombre = v.txtFields.IndexOfDataField(QStringLiteral("Nombre"));
  const int sql = v.txtFields.IndexOfDataField(QStringLiteral("SQL"));
  v.txtFields_GotFocus(nombre);
  EXPECT_EQ(v.CampoActivo, v.txtFields[nombre]);
  EXPECT_TRUE(v.txtFields[nombre]->property("CausesValidation").toBool());
  int enter = 13;
  v.txtFields_KeyDown(nombre, enter, 0);
  EXPECT_FALSE(v.txtFields[nombre]->property("CausesValidation").toBool());
  v.txtFields_GotFocus(sql);
  v.txtFields_KeyDown(sql, enter, 0);
  EXPECT_TRUE(v.txtFields[sql]->property("CausesValidation").toBool());
  int tecla = 13;
  v.txtFields_KeyPress(sql, tecla);
  EXPECT_EQ(tecla, 0);
}

// The focus going to another window (a message box, the look-up, a menu) is
// no move between the window's controls: the box is not validated then, so a
// refusal is not shown a second time under the first, and F5 on an empty code
// does not ask for it before the look-up opens. Moving to another control of
// the window still validates a pending box.
TEST_P(Cabecera, SalirHaciaOtraVentanaNoValida) {
  FrmTarifario& v = ventana(QStringLiteral("C"));
  v.show();
  v.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  QLineEdit* codigo = v.txtFields[0];
  codigo->setFocus();
  v.txtFields_GotFocus(0);
  ui::Script::clear();
  for (const Qt::FocusReason motivo : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
    QFocusEvent salida(QEvent::FocusOut, motivo);
    QApplication::sendEvent(codigo, &salida);
  }
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_TRUE(codigo->property("CausesValidation").toBool()) << "still pending";

  // Code 1 is a sales list: leaving the box for another control refuses it.
  codigo->setText(QStringLiteral("1"));
  QFocusEvent otroControl(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(codigo, &otroControl);
  EXPECT_EQ(ui::Script::prompts(),
            QStringList{QStringLiteral("El código ingresado ya existe para ventas. Seleccione otro por favor.")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Cabecera, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
