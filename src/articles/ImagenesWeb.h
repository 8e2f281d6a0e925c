#pragma once
// The article pictures sent to the web shop: the names go into the list file
// ComandosI.txt of the program folder and the shop's FTP server receives
// them in its picture folder for the shop account, through the suite's
// transfer engine. The account (server, user, password, port, a fallback
// server) comes from settings only.
#include <QString>
#include <QStringList>

namespace articulos {

// The names (relative to the picture folder; blank ones skipped) sent to the
// shop. `error` is True with a message when the client program or the
// account code is missing, or when the transfer failed (nothing went up or a
// picture did not); False when the pictures went, or when the user cancelled
// or the one picture named is not in the folder (nothing is sent then).
void SubirImagenesWeb(const QStringList& lista, bool& error, QString& mensaje);

// "Subir Carrito" of the article windows: the picture `origen` filed under
// the code with its thumbnails (GenerarMiniaturas, which tells the user when
// it cannot be), then sent to the shop under the name it was filed with.
// False when nothing was filed; otherwise `error` and `mensaje` are the
// sending's, and an error always comes with a message.
bool SubirImagenArticulo(const QString& origen, const QString& codigo, bool& error, QString& mensaje);

// Writes the text and a line break into the file, from its start or
// appended (the file created when missing); false when it cannot.
bool EscribirArchivoTexto(const QString& archivo, const QString& texto, bool sobrescribir);

// The setting RutaImagenes trimmed; when blank, "Imagenes\ImagenesWeb\" is
// written into it first.
QString CarpetaImagenesWeb();

// The suite's FTP client program in the program folder.
QString ProgramaClienteFtp();

}  // namespace articulos
