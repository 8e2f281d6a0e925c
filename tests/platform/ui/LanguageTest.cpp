#include "platform/ui/Language.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

QString shown(const QDialogButtonBox& box, QDialogButtonBox::StandardButton b) {
  return box.button(b)->text().remove(u'&');
}

struct ButtonCase {
  QDialogButtonBox::StandardButton button;
  const char* english;
  const char* spanish;
};

// Qt's standard buttons, as message boxes and dialogs show them, are Spanish
// once the translations are installed, and English again without them.
TEST(QtTranslations, StandardButtonsSpeakSpanish) {
  const ButtonCase cases[] = {{QDialogButtonBox::Yes, "Yes", "Sí"},
                              {QDialogButtonBox::No, "No", "No"},
                              {QDialogButtonBox::Retry, "Retry", "Reintentar"},
                              {QDialogButtonBox::Ignore, "Ignore", "Ignorar"},
                              {QDialogButtonBox::Abort, "Abort", "Interrumpir"},
                              {QDialogButtonBox::Cancel, "Cancel", "Cancelar"},
                              {QDialogButtonBox::Open, "Open", "Abrir"},
                              {QDialogButtonBox::Save, "Save", "Guardar"}};
  QTranslator* translator = ui::InstallQtTranslations(*qApp, QStringLiteral("es"));
  ASSERT_NE(translator, nullptr) << "Qt's Spanish translations are not installed";
  QDialogButtonBox spanish;
  for (const ButtonCase& c : cases) spanish.addButton(c.button);
  QCoreApplication::removeTranslator(translator);
  delete translator;
  QDialogButtonBox english;
  for (const ButtonCase& c : cases) english.addButton(c.button);

  for (const ButtonCase& c : cases) {
    EXPECT_EQ(shown(spanish, c.button), QString::fromUtf8(c.spanish));
    EXPECT_EQ(shown(english, c.button), QString::fromUtf8(c.english));
  }
}

TEST(QtTranslations, AMissingLanguageInstallsNothing) {
  EXPECT_EQ(ui::InstallQtTranslations(*qApp, QStringLiteral("xx")), nullptr);
  const QDialogButtonBox box(QDialogButtonBox::Yes);
  EXPECT_EQ(shown(box, QDialogButtonBox::Yes), QStringLiteral("Yes"));
}

}  // namespace
