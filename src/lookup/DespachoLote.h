#pragma once
// The import-dispatch data of a batch (STK_DESPACHOS): who controls it and
// its origin, which the stock posting writes into each movement of the batch.
#include <QString>

namespace lookup {

// Sets `controladoPor` to the dispatch's controller when it has one, and
// `origen` to its origin when the dispatch has a description; leaves both
// as they are when the batch has no dispatch. A database error is raised to
// the caller.
void DatosDespachoLote(const QString& nroLote, QString& controladoPor, QString& origen);

}  // namespace lookup
