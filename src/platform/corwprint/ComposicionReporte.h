#pragma once
// A report laid out on its pages from the rows read: the definition's
// bands placed one below the other, a page started whenever the next band
// does not fit above the page footer; and the pages drawn on any painter
// (the PDF writer here, the printer and the preview in the widgets).
#include "platform/corwprint/DefinicionReporte.h"
#include "platform/vb/Variant.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;
class QPainter;

namespace corwprint {

struct TrazoReporte {
  ElementoReporte::Tipo tipo = ElementoReporte::Tipo::Texto;
  QRectF caja;  // on the page, in millimetres
  QString texto;
  QImage imagen;
  int alineacion = 0;
  double puntos = 0;
  bool negrita = false;
};

struct DocumentoReporte {
  QString titulo;
  QSizeF hoja{210, 297};
  QString familia;
  QList<QList<TrazoReporte>> paginas;
};

struct DatosReporte {
  QStringList campos;  // "TABLE.FIELD" in upper case: the columns of filas
  QList<QList<vb::Variant>> filas;
  QMap<QString, QString> formulas;  // by upper-case name
  // The picture of the definition's "imagenes" for a row (null: none).
  std::function<QImage(const QString& imagen, int fila)> imagen;
  QString carpetaImagenes;  // where the "archivo" pictures are
  // Decimals of the format "importe": the program's configured ones.
  int decimalesImporte = 2;
};

// Every TABLE.FIELD the definition shows, tests or groups by, in upper case.
QStringList CamposDeDefinicion(const DefinicionReporte& d);

// A formula assignment ("Name = 'value'", "Name= 'value' ") split into its
// upper-case name and its value; false when it is none.
bool LeerFormula(const QString& asignacion, QString& nombre, QString& valor);

DocumentoReporte Componer(const DefinicionReporte& d, const DatosReporte& datos);

// Draws one page; k is device pixels per millimetre.
void PintarPagina(QPainter& p, const DocumentoReporte& doc, int pagina, double k);

// Writes the document as a PDF file, whole or not at all (an earlier file of
// that name stays when the new one could not be written); false and error
// when it could not.
bool EscribirPdf(const DocumentoReporte& doc, const QString& archivo, QString& error);
// Writes the document as a PDF to an open device; false and the reason when
// a write failed (a file is flushed to know it).
bool EscribirPdf(const DocumentoReporte& doc, QIODevice& destino, QString& error);

}  // namespace corwprint
