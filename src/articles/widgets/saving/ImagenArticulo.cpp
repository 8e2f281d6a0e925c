// The picture box's path as a file (the save files it: GrabacionArticulo).
#include "articles/widgets/frmMA_Articulos.h"

#include "articles/ArchivosImagen.h"
#include "articles/CargaArticulo.h"

#include "platform/vb/Strings.h"

#include <QFileInfo>
#include <QLineEdit>

QString frmMA_Articulos::OrigenImagen(const QString& ruta) const { return articulos::OrigenImagen(ruta, Edicion.ajustes.rutaImagenes); }
