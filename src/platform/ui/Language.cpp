#include "Language.h"

#include "platform/vb/Regional.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

QTranslator* InstallQtTranslations(QCoreApplication& app, const QString& language) {
  // Owned by the application: it must live as long as the texts are used.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  app.installTranslator(translator);
  return translator;
}

bool ApplyUserLanguage(QCoreApplication& app) {
  vb::applySystemSeparators();
  const bool loaded = InstallQtTranslations(app, QStringLiteral("es")) != nullptr;
  if (!loaded)
    qWarning("Qt's Spanish translations were not found in %s",
             qUtf8Printable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
  return loaded;
}

}  // namespace ui
