#pragma once
// The demo's picture files: the supermarket article window shows the
// pictures of the assembled mate (article 393) and of the gift tin (S01),
// found by their codes in the demo's picture folder, which the database
// cannot carry.
#include <QList>
#include <QPair>
#include <QString>

namespace initdb {

// The demo's picture folder (the setting RutaImagenes of demo.sql) under the
// program folder.
QString CarpetaImagenesDemo(const QString& carpetaPrograma);

// Draws the two pictures and files them there as every article picture is
// filed (the code's JPEG with its thumbnails); `rutas` gets each article's
// code as stored and the path its row names once saved by its window. False
// with `error` when it could not be written.
bool EscribirImagenDemo(const QString& carpetaPrograma, QList<QPair<QString, QString>>* rutas, QString* error);

}  // namespace initdb
