#pragma once
// The command bar's settings in the shared INI file "kt700zm.ini" (style,
// caption font, system folder), chosen per user, database and workstation,
// and the entry point of the web-application link. Nothing here shows a
// message or writes the file.
#include <QString>

namespace commandbar::ModUtilCorBar {

inline constexpr char kArchivoIni[] = "kt700zm.ini";

// One key of an INI file; the default when the key is absent or empty.
QString LeerIni(const QString& archivo, const QString& seccion, const QString& clave, const QString& defecto);
// A bare file name lies in the program folder; a path is kept.
QString RutaIni(const QString& archivo);
// The folder with a trailing separator unless it has one ("" stays "").
QString CarpetaConBarra(const QString& carpeta);

// The login name (USERNAME, else the system's user variables), "DEFAULT"
// when there is none.
QString UsuarioWindows();
// The workstation name: COMPUTERNAME, else the host name.
QString NombreEquipo();

// The program's command line after the program name, its arguments joined
// by blanks; a host or a test may set the text instead.
QString LineaComando();
void SetLineaComando(const QString& texto);
// The value after "TAG=" on the command line, up to ";", trimmed and
// without enclosing double quotes; empty when the tag is missing.
QString ValorLineaComando(const QString& tag);
// "@dbname" of the command line, else ZKR_DBNAME, GDBNAME or DBNAME, else "DEFAULT".
QString NombreBaseDatos();

// The style index (0..99) a section holds, -1 for none. A number beyond the
// 16-bit range raises run-time error 6.
int EstiloDeSeccion(const QString& archivo, const QString& seccion);
// The first section, in file order, whose name ends with "STYLES".
QString PrimeraSeccionStyles(const QString& archivo);
// The section that gives the style for the user and database (may raise 6).
QString SeccionEstilo(const QString& archivo, const QString& usuario, const QString& baseDatos);
// The bar style (1..5) of this workstation for the user and database; blank
// values take the login name and the database name.
int EstiloPorPC(const QString& usuario, const QString& baseDatos);
// Stored index 0..4 to style 1..5; anything else is style 2.
int MapearEstilo(int indice);

// The caption font named for the login user and database ("Segoe UI").
QString FuenteTitulos();
// The folder of the item icons: "PathSistema" of [VeskGestion] (the program
// folder by default) followed by "img_menu".
QString CarpetaIconosSistema();

// Opens a module of the web application for a launch text of the program
// launcher ("msedge --app=ADDRESS" with "directo=1" in the address). True
// when the text is such a link, whatever the outcome; false when the
// caller must open it in another way.
bool AbrirVeskCore(const QString& texto, bool mostrarMensajes);

}  // namespace commandbar::ModUtilCorBar
