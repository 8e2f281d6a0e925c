#pragma once
// Machine and user names, a writable default folder and opening a file,
// address or program the way the Windows shell did.
#include "InstanciaGlobal.h"

#include <QString>

class QWidget;

namespace corwprint {

class InfoSistema : public InstanciaGlobal<InfoSistema> {
 public:
  // Results of EjecutarArchivo, as the shell's: above 32 is success.
  static constexpr int kExito = 42;
  static constexpr int kNoEncontrado = 2;    // file or program not found
  static constexpr int kSinAsociacion = 31;  // nothing could open it

  QString NombreEquipo() const;
  // The login name of the user, from the environment.
  QString NombreUsuarioWindows() const;
  // The program folder when it is writable, else the user's documents
  // folder, else the temporary folder; without a trailing separator.
  QString CarpetaPorDefecto() const;

  // Opens `archivo`: an address (scheme://... or mailto:) or a document with
  // the program the desktop associates with it; a program (an executable
  // file, or a name found on the PATH, with or without ".exe") is started
  // on its own with `parametros` as its arguments (split as a command line
  // splits them, never through a shell) in `carpeta`. A relative file is
  // looked for in `carpeta` first. The verb "open" (or none) and "explore"
  // are understood; any other verb is refused. The window and the show mode
  // are accepted for the callers' sake and not used.
  int EjecutarArchivo(QWidget* ventana, const QString& verbo, const QString& archivo,
                      const QString& parametros = {}, const QString& carpeta = {}, int modo = 1) const;
};

}  // namespace corwprint
