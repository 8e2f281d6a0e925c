#pragma once
// What the tests of a save's parts share: a window with an article in it,
// and the window's save, one unit of work; a test undoes one by having the
// engine refuse a write of it.
#include "BaseArticulos.h"

#include "articles/EdicionArticulo.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "articles/widgets/saving/Grabacion.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/vb/Strings.h"

#include <QLineEdit>
#include <functional>

namespace articulosprueba {

class PruebaSeguimiento : public PruebaArticulos {
 protected:
  // The window with the code typed and confirmed (stored: loaded; else new).
  frmMA_Articulos& abrir(const QString& codigo) {
    frmMA_Articulos& v = ventana();
    v.CargarCodigo(codigo);
    return v;
  }
  static QLineEdit* campo(frmMA_Articulos& v, const char* dato) {
    return v.txtFields.ByDataField(QLatin1String(dato));
  }
  // The window's save as F2 (or the delete command) runs it once its boxes
  // are valid: what the mode writes read from the controls, then saved as
  // one unit of work.
  articulos::ResultadoEdicion grabar(frmMA_Articulos& v) {
    bool preciosCambiados = false;
    const articulos::RegistroArticulo registro = v.RegistroAGrabar(preciosCambiados);
    return v.Edicion.Grabar(registro, preciosCambiados);
  }
  // Committed rows of the shared PostgreSQL database are put back afterwards.
  void limpiarArticulo(const QString& codigo, std::initializer_list<const char*> tablas) {
    for (const char* t : tablas)
      alTerminar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), codigo));
  }
};

}  // namespace articulosprueba
