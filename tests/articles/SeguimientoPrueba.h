#pragma once
// What the tests of a save's steps share: a window with an article in it,
// and the save's one transaction, opened by the test around a step and then
// committed or rolled back.
#include "BaseArticulos.h"

#include "articles/EdicionArticulo.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "articles/widgets/saving/Grabacion.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/TransactionScope.h"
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
  // Runs the step inside one transaction, then commits it or rolls it back;
  // false when the step raised (the transaction is then rolled back).
  bool enTransaccion(const std::function<void()>& paso, bool confirmar) {
    ado::TransactionScope tx(sesion().gDB().gCnn());
    try {
      paso();
    } catch (const vb::VbError& e) {
      ultimoError = e.Description;
      return false;
    }
    if (confirmar) tx.commit();
    else tx.rollback();
    return true;
  }
  // The window's save as F2 runs it once its boxes are valid: the shown
  // article read from the controls, then saved as one unit of work.
  articulos::ResultadoEdicion grabar(frmMA_Articulos& v) {
    vb::Currency costoGuardado;
    if (v.Edicion.EsAlta())
      v.LeerColumnas(v.Edicion.tabla);
    else if (v.Edicion.guardado)
      costoGuardado = v.Edicion.guardado->costo;
    v.PreparaFilaArticulo();
    return v.Edicion.Grabar(articulos::grabacion::registroDeVentana(v, costoGuardado));
  }
  // Committed rows of the shared PostgreSQL database are put back afterwards.
  void limpiarArticulo(const QString& codigo, std::initializer_list<const char*> tablas) {
    for (const char* t : tablas)
      alTerminar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), codigo));
  }

  QString ultimoError;
};

}  // namespace articulosprueba
