#pragma once
// Barcodes printed by scales and label printers: an article code with a
// weight, a count or an amount, laid out by the mask in force (gTipoEAN,
// "CCCCCPPPPPP" and the like: C code, P weight in grams, Q count, T amount).
// The article look-up recognises and decodes a label before it looks the
// code up, and adjusts the quantity by the article's unit afterwards.
#include "platform/vb/Currency.h"

#include <QString>

namespace lookup {

// What one look-up keeps of a label between decoding and the adjustment.
struct EstadoEtiqueta {
  bool decodificar = true;  // still allowed to decode (and later adjust)
  int desplazamiento = 2;   // position (1 or 2) the fields are counted from
  int signo = 1;            // -1: a leading "-" marked a returned article
};

// Recognises a label in `Codigo` while e.decodificar holds; a text that is no
// label clears it and is left alone. Only digits (after a leading "-") make a
// label. A label loses its "-"; with a mask of the table, `Codigo` becomes the
// article code and the weight or count goes into Cantidad, the amount into
// ImporteEtiqueta. Other masks (and an empty one) decode nothing.
void DecodificaEtiqueta(QString& Codigo, const QString& mascara, EstadoEtiqueta& e, double& Cantidad,
                        vb::Currency& ImporteEtiqueta);

// After the look-up of a label (e.decodificar still set): for an article
// whose base unit is not the kilogram unit, a weight comes back in grams and
// a count as one unit (signed). Other masks change nothing.
void AjustaCantidadEtiqueta(const QString& mascara, const EstadoEtiqueta& e, const QString& UdBase,
                            const QString& unidadKG, double& Cantidad);

}  // namespace lookup
