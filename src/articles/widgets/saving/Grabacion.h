#pragma once
// Small pieces the save's steps share: the boxes read by data field, the
// article's stored code, and statements run inside the save's open
// transaction.
#include "articles/DatosArticulo.h"
#include "articles/GrabacionArticulo.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlArray.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"

#include <QLineEdit>
#include <QString>

class frmMA_Articulos;

namespace articulos::grabacion {

using accesos::util;
using accesos::db;

// The text of the field box bound to `dato` (case ignored); a missing box is
// error 340, as an unloaded control would be.
inline QString texto(const ui::ControlArray<QLineEdit>& cajas, const QString& dato) {
  QLineEdit* caja = cajas.ByDataField(dato);
  if (!caja) vb::Raise(vb::errControlArrayElementMissing, QStringLiteral("No existe el campo ") + dato);
  return caja->text();
}

// The article's code as stored: the code box trimmed, digits-only codes
// right-aligned to 25.
inline QString codigoArticulo(const ui::ControlArray<QLineEdit>& cajas) {
  return util().FormatoCodigo(vb::Trim(texto(cajas, QStringLiteral("IdArticulo"))), 25);
}

// The article's data gateway on the session's connection.
inline articulos::DatosArticulo datos() { return articulos::DatosArticulo(db()); }

// Runs one statement on the session's connection, inside whatever
// transaction is open; a failure raises the database's error, so the save
// that called it rolls back and reports it.
inline void ejecutar(const QString& sql) {
  if (!db().EjecutaConsultaSQL(sql)) throw db().ErrorDeEjecucion();
}

// The window's controls as the save's plain values (saving/FilaArticulo.cpp,
// Satelites.cpp, Seguimiento.cpp, ActualizarDatos.cpp). Reading the row's
// values also puts the values the save derives into their boxes.
QList<ValorFila> valoresFilaArticulo(frmMA_Articulos& v, const vb::Currency& costoGuardado);
// The unit boxes beside the base unit with their coefficients; none
// without a base unit.
QList<UnidadEquivalente> unidadesDeCajas(const frmMA_Articulos& v);
QList<FilaInsumo> insumosDeGrilla(const frmMA_Articulos& v);
QList<FilaTarea> tareasDeGrilla(const frmMA_Articulos& v);
// Whether the equivalences shared by the base unit are copied: a new
// article, or a base unit changed since loading (noted on the window).
bool copiaEquivalenciasCompartidas(frmMA_Articulos& v);
// The cost for the stock movements recorded without one: the first cost
// an edited article receives; zero otherwise.
vb::Currency primerCostoDeStock(const frmMA_Articulos& v);
PreciosArticulo preciosDe(const ui::ControlArray<QLineEdit>& cajas);
// The follow-up fields of the record (code, user, cost, family, documents,
// picture mark).
void seguimientoDeVentana(frmMA_Articulos& v, RegistroArticulo& r);
// A save's or deletion's outcome on the window: a duplicate key waits to be
// told once the transaction is undone, the error treatment `e` tells any
// other error, and what goes to the other databases waits for the commit.
// False when it failed.
bool resultadoEnVentana(frmMA_Articulos& v, const ResultadoGrabacion& r, vb::ErrorProtocol& e);
// The whole record of the shown article.
RegistroArticulo registroDeVentana(frmMA_Articulos& v, const vb::Currency& costoGuardado);

}  // namespace articulos::grabacion
