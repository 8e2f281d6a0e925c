#include "ArticulosSuper.h"

#include "platform/ui/ErrorNoPrevisto.h"
#include "platform/ui/Language.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"

int main(int argc, char** argv) {
  // Every event handler runs under the handler of unforeseen errors.
  ui::Aplicacion app(argc, argv);
  vb::App::setEXEName(QStringLiteral("articulossuper"));
  vb::App::setTitle(QStringLiteral("Maestro de Articulos"));
  ui::ApplyUserLanguage(app);
  ui::SetAppTitle(vb::App::Title());
  // A start that did not reach the window is a failure, whatever ended it.
  if (!MainArticulosSuper()) return 1;
  return app.exec();
}
