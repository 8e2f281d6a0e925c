#pragma once
// The user's language and habits, put in force once at start before the
// first window: Qt's own texts (standard buttons, file dialogs) in Spanish,
// and the regional number separators of the system's locale.
#include <QString>

class QCoreApplication;
class QTranslator;

namespace ui {

// Installs Qt's Spanish translations on the application and applies the
// system's regional number separators (vb::applySystemSeparators). False
// when the translations could not be loaded: the program still runs, with
// Qt's own texts in English, and a warning says which folder was searched.
bool ApplyUserLanguage(QCoreApplication& app);

// Loads Qt's translations of the language ("es") from Qt's translations
// folder and installs them on the application, which owns them; null when
// they are missing.
QTranslator* InstallQtTranslations(QCoreApplication& app, const QString& language);

}  // namespace ui
