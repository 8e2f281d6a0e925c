// Size and colour variants of an article: rows whose code is the parent's
// code, the sex letter, the size code and the colour code joined by "|",
// with TalleDefault set. A save of the parent copies its stored columns to
// them and names each one; a delete of the parent deletes them. The article's
// data gateway writes them; the other databases get them once committed.
#include "articles/widgets/frmMA_Articulos.h"

#include "articles/widgets/saving/Grabacion.h"


using namespace articulos::grabacion;

QString frmMA_Articulos::obtenerTalle(const QString& codigo) { return datos().NombreTalle(codigo); }
QString frmMA_Articulos::obtenerColor(const QString& codigo) { return datos().NombreColor(codigo); }
