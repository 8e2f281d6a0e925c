#pragma once
// The article look-up the windows share: turns what a user typed or scanned
// into one row of V_MA_ARTICULOS. It accepts the article code (digits-only
// codes right-aligned to 25), the main barcode, the DUN, the four other
// barcodes, a supplier's code (through a purchase list or the article's own),
// a quantity prefix ("3*CODE"), a batch prefix ("12A345", when automatic
// batches are on) and scale labels (EtiquetaBalanza.h).
//
// Each candidate is one indexed query; typed text reaches SQL only as a
// literal made by SQLValue.
#include "platform/vb/Currency.h"

#include <QString>
#include <cstdint>

namespace ado {
class Recordset;
}

namespace lookup {

// True when an article was found (and not refused for its business unit).
// Then `Rs` stands on its row (every column plus UDBASE, the article's unit;
// the DUN and other-barcode queries add a second IDUNIDAD, the barcode's own
// unit) and `Codigo` holds its IDARTICULO as stored. Not found: `Rs` holds
// the empty result of the last query and `Codigo` the text after prefixes
// and label decoding. A blank `Codigo` returns false at once, touching nothing.
//
// SoloLectura false opens the row editable. The pointer arguments are the
// optional ones, in/out where they are read: BuscarCodigoPrimero (try code
// and main barcode before any label; forced false for codes of 3 characters
// or fewer), Descripcion and UdBase (out), Cantidad (quantity of the "*"
// prefix or the label), ImporteEtiqueta (amount of a label), Lote (batch of
// the prefix), AvisoUnidadNegocio (0: refuse another unit's article with a
// message; 1: accept it and set 2; other: accept it). A blank CuentaProveedor
// skips the supplier codes; a blank IdLista the purchase list. TipoCpte
// "FP", "NCFP" and "NP" skip the business-unit check (sales programs only).
bool ExisteArticulo(QString& Codigo, ado::Recordset& Rs, bool SoloLectura = true,
                    bool* BuscarCodigoPrimero = nullptr, QString* Descripcion = nullptr,
                    const QString& CuentaProveedor = {}, QString* UdBase = nullptr, const QString& IdLista = {},
                    double* Cantidad = nullptr, vb::Currency* ImporteEtiqueta = nullptr, QString* Lote = nullptr,
                    const QString& TipoCpte = {}, std::int16_t* AvisoUnidadNegocio = nullptr);

}  // namespace lookup
