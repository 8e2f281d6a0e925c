#pragma once
// The desktop shortcut that starts the program on a typed connection: a
// desktop-entry launcher file (".desktop") in the user's desktop folder whose
// command passes the launch text as the program's one argument. The launch
// text never carries a password.
#include <QString>

class AccesoDirecto {
 public:
  // " ; @server=S; @dbname=D; @usuario=U; @Password=; @ParametroAdicional=;
  // vesk@ ; @UsuarioLogeado = ; @Caja=;" with the texts as they are given.
  static QString TextoLanzamiento(const QString& servidor, const QString& base, const QString& usuario);

  // The launcher's name: the program's title trimmed, its executable name
  // when the title is blank.
  static QString Nombre();
  // The launcher file for that name in the desktop folder.
  static QString Ruta(const QString& nombre);

  // The file's text. The program starts in `carpetaTrabajo` (so relative
  // folders of the launch text mean what they meant when it was made) with
  // the program folder `carpetaPrograma` when one is given (ZKR_HOME).
  static QString Contenido(const QString& nombre, const QString& programa, const QString& textoLanzamiento,
                           const QString& carpetaTrabajo, const QString& carpetaPrograma);

  // One argument of the launcher's command, quoted and escaped so that the
  // desktop passes it to the program exactly as given.
  static QString ArgumentoExec(const QString& argumento);
};
