#pragma once
// Typing into the article window's boxes as a user does, and reading back the
// refusal messages of its validation.
#include "platform/interaction/MsgBox.h"

#include <QLineEdit>
#include <QStringList>
#include <QTest>

namespace articulosprueba {

// Replaces the box's text by typing `texto` and confirms it with Enter.
inline void teclear(QLineEdit* caja, const QString& texto) {
  caja->setFocus();
  caja->selectAll();
  QTest::keyClick(caja, Qt::Key_Backspace);
  QTest::keyClicks(caja, texto);
  QTest::keyClick(caja, Qt::Key_Return);
}

// The messages of the validation's refusals shown since the script began.
inline QStringList avisos() {
  QStringList r;
  for (const ui::Asked& a : ui::Script::asked())
    if (a.kind == ui::Asked::Message && a.title == QStringLiteral("Aviso al operador...")) r.append(a.prompt);
  return r;
}

}  // namespace articulosprueba
