#pragma once
// What an article window shows, control by control, to compare two windows
// of the same kind: every text box's text, every tick and every list's
// choice. The user's keys, sent where the focus is. An article's row, and
// the statements that put some of its columns back.
#include "support/CambiosDeFilas.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/ControlData.h"
#include "platform/vb/Variant.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace articulosprueba {

inline QMap<QString, QString> CajasDeVentana(const QWidget& ventana) {
  QMap<QString, QString> r;
  // A control is known by its kind, name, data field and index in its
  // control array; the controls alike beyond that by their order.
  const auto poner = [&r](const char* clase, const QWidget* w, const QString& valor) {
    const QString base = QStringLiteral("%1 %2 %3 %4")
                             .arg(QLatin1String(clase), w->objectName(), ui::DataField(w), w->property("Index").toString());
    QString clave = base;
    for (int n = 2; r.contains(clave); ++n) clave = base + QStringLiteral(" (%1)").arg(n);
    r.insert(clave, valor);
  };
  for (const QLineEdit* e : ventana.findChildren<QLineEdit*>()) poner("caja", e, e->text());
  for (const QCheckBox* c : ventana.findChildren<QCheckBox*>()) poner("tilde", c, QString::number(int(c->checkState())));
  for (const QComboBox* c : ventana.findChildren<QComboBox*>()) poner("lista", c, c->currentText());
  return r;
}

// The controls whose values differ, each as "control: a | b".
inline QStringList DiferenciasDeCajas(const QMap<QString, QString>& a, const QMap<QString, QString>& b) {
  QStringList r;
  for (auto it = a.cbegin(); it != a.cend(); ++it)
    if (b.value(it.key()) != it.value()) r << it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" | ") + b.value(it.key());
  return r;
}

// A key as the keyboard sends it: to the control that has the focus.
inline void Tecla(Qt::Key k) { QTest::keyClick(static_cast<QWidget*>(nullptr), k); }
inline void Teclas(const QString& texto) {
  for (const QChar c : texto) QTest::keyClick(static_cast<QWidget*>(nullptr), c.toLatin1());
}

// The article's row, column by column, but for the flag its save hands the
// database's triggers and the row number.
inline ktprueba::Filas FilaDeArticulo(ado::Connection& cn, const QString& codigo) {
  ktprueba::Filas r;
  ado::Recordset rs = cn.Execute(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo));
  if (rs.State() == ado::adStateClosed || rs.Eof()) return r;
  const ado::Fields campos = rs.Fields();
  for (long i = 0; i < campos.Count(); ++i) {
    const QString c = campos.Item(i).Name().toUpper();
    if (c == QLatin1String("DESDETRIGGER") || c == QLatin1String("ID")) continue;
    const vb::Variant v = campos.Item(i).Value();
    r.insert(c, v.isNull() ? QStringLiteral("NULL") : v.toString());
  }
  return r;
}

// The statements that put an article's columns back as they are now, read
// through `valor` (which gives "NULL" for a null).
template <class Valor>
QStringList RestaurarColumnas(Valor valor, const QString& codigo, const QStringList& columnas) {
  QStringList r;
  for (const QString& c : columnas) {
    const QString v = valor(QStringLiteral("SELECT %1 FROM V_MA_ARTICULOS WHERE IDARTICULO = '%2'").arg(c, codigo));
    r << QStringLiteral("UPDATE V_MA_ARTICULOS SET %1 = %2 WHERE IDARTICULO = '%3'")
             .arg(c, v == QLatin1String("NULL") ? v : u'\'' + QString(v).replace(u'\'', QStringLiteral("''")) + u'\'', codigo);
  }
  return r;
}

// Articles 7 and 8 made to differ in every box of these columns: 7 holds a
// value in each, with a habitual location no deposit proposes; 8 none (empty
// where a save writes an empty box, null where it leaves a null).
inline const QStringList& ColumnasSieteYOcho() {
  static const QStringList c = {"DESCRIPABREV", "PRESENTACION", "CODIGOBARRADUN", "CODIGOBARRA1", "CODIGOBARRA2",
                                "UMCB1", "PUNTOPEDIDO", "PUNTOMAXIMO", "CODIGOARTPROVEEDOR", "PORCSEGURO",
                                "STOCKOFERTA", "KILOS", "M3", "LARGO", "NOTAS", "OBSERVACIONES", "PROCEDENCIA",
                                "UBICACION_HABITUAL", "IDTARIFAFLETE", "UD_TTE", "DTO6"};
  return c;
}
inline QStringList SentenciasSieteYOcho(const QString& siete, const QString& ocho) {
  return {QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPABREV = 'FIDEOS 7', PRESENTACION = 'PAQUETE', "
                         "CODIGOBARRADUN = '17791074000071', CODIGOBARRA1 = '7791074000111', CODIGOBARRA2 = "
                         "'7791074000128', UMCB1 = '   1', PUNTOPEDIDO = 17, PUNTOMAXIMO = 68, CODIGOARTPROVEEDOR "
                         "= 'DL-10018', PORCSEGURO = 3, STOCKOFERTA = 4, KILOS = 2, M3 = 1, LARGO = 30, NOTAS = "
                         "'NOTA DE 7', OBSERVACIONES = 'OBSERVACION DE 7', PROCEDENCIA = 'IMPORTADO', "
                         "UBICACION_HABITUAL = 'Z-99-99', IDTARIFAFLETE = '   1', UD_TTE = '   1', DTO6 = 5 "
                         "WHERE IDARTICULO = '%1'")
              .arg(siete),
          QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPABREV = NULL, PRESENTACION = NULL, CODIGOBARRADUN = "
                         "NULL, CODIGOBARRA1 = '', CODIGOBARRA2 = '', UMCB1 = '', PUNTOPEDIDO = 0, PUNTOMAXIMO = 0, "
                         "CODIGOARTPROVEEDOR = NULL, PORCSEGURO = NULL, STOCKOFERTA = NULL, KILOS = 0, M3 = 0, "
                         "LARGO = NULL, NOTAS = NULL, OBSERVACIONES = NULL, PROCEDENCIA = '', UBICACION_HABITUAL = "
                         "NULL, IDTARIFAFLETE = NULL, UD_TTE = NULL, DTO6 = NULL WHERE IDARTICULO = '%1'")
              .arg(ocho)};
}

// The window on the screen and active, with keep-values as asked, and the
// code typed in its code box and confirmed with Enter, as the user does.
template <class Ventana>
void AbrirConTeclas(Ventana& v, bool mantener, const QString& codigo) {
  v.show();
  v.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  if (v.ChkLimpiar->isChecked() != mantener) v.ChkLimpiar->click();
  v.txtFields[0]->setFocus();
  Teclas(codigo);
  Tecla(Qt::Key_Return);
}

// The window opened on 7 (by its start) put on the screen: 7 shows its own
// value in every box that differs from 8's (`de8`, what a window shows of
// 8); then Esc, with Yes to what it asks. What it asked stays in the script.
template <class Ventana>
void DejarSieteConEsc(Ventana& v, const QMap<QString, QString>& de8) {
  v.show();
  v.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  ASSERT_EQ(v.txtFields.ByDataField(QStringLiteral("Ubicacion_Habitual"))->text(), QStringLiteral("Z-99-99"));
  const QStringList deSiete = DiferenciasDeCajas(CajasDeVentana(v), de8);
  EXPECT_GE(deSiete.size(), ColumnasSieteYOcho().size()) << deSiete.join(u'\n').toStdString();
  v.txtFields.ByDataField(QStringLiteral("descripcion"))->setFocus();
  ui::Script::clear();
  ui::Script::answer(ui::vbYes);
  Tecla(Qt::Key_Escape);
}

}  // namespace articulosprueba
