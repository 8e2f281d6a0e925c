#pragma once
// A report definition of our own: a JSON file per report in the program
// folder's "reportes" folder, named by the report's base name ("FC-A.json"
// for "FC-A.rpt"). It names the tables it reads (one main table and the
// ones joined to it), the pictures it shows, and lays out a page header,
// detail rows (a band per kind of row), groups, summaries by a field, a
// closing band and a page footer. Positions and sizes are millimetres.
// "base" names another definition of the folder to start from: the keys
// given replace the base's (formulas and pictures one by one). "secciones"
// are the parts a print asks for by subreport name. docs/REPORTES.md is the
// reference of the format.
#include <QList>
#include <QMap>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace corwprint {

// The one condition of the format, on a detail or summary band (which rows
// it prints for) and on an element (whether it prints on the current row):
// every field of "cuando" holds one of its values and no field of "salvo"
// holds one of its. Values compare trimmed, whatever the case; "" is the
// empty value and "*" any value but the empty one.
struct CondicionFila {
  QList<std::pair<QString, QStringList>> cuando, salvo;  // TABLE.FIELD, values
};

struct ElementoReporte {
  enum class Tipo { Texto, Imagen, Linea, Marco };
  Tipo tipo = Tipo::Texto;
  QRectF caja;           // within the band, in millimetres
  QString texto;         // with {TABLE.FIELD[:format]}, {@Formula}, {suma:...}, {pagina}, {paginas}, {grupo}, ...
  QString imagen;        // a picture of the definition's "imagenes"
  QString archivo;       // or a picture file of the program folder
  int alineacion = 0;    // Qt::Alignment flags
  double puntos = 0;     // 0: the report's size
  bool negrita = false;
  bool ajustar = false;  // the text wraps, its band growing when its box holds too few lines
  CondicionFila condicion;  // the element is left out on a row that does not meet it
};

struct BandaReporte {
  double alto = 0;
  QList<ElementoReporte> elementos;
  // A detail band prints the rows that meet it (the first band that a row
  // meets prints it); a summary band sums only those.
  CondicionFila condicion;
};

struct GrupoReporte {
  QString campo;  // TABLE.FIELD
  BandaReporte encabezado, pie;
  bool repetir = false;  // its header again at the top of each page the group goes on to
};

// One band per distinct value of a field (in the order the values first
// come), over the rows that meet its condition: totals by a field's value.
struct ResumenReporte {
  QString agrupar;  // TABLE.FIELD
  BandaReporte banda;
};

struct UnionReporte {
  QString tabla;
  QString desde;  // the table it joins to; empty: the main one
  QList<std::pair<QString, QString>> campos;  // field of "desde", joined table's field
  QStringList comoTexto;                      // fields of "desde" compared as texts (a number against a text column)
};

struct ImagenReporte {
  QString tabla, campo;
  // Field of the picture table, and TABLE.FIELD of the row or "=Name" (a value the caller hands).
  QList<std::pair<QString, QString>> claves;
};

// A section a print asks for by its subreport name ("PreciosHistoricos"
// of the article report): after each row of the report, the rows of its own
// table whose "enlace" fields hold the row's values, under its heading band
// and over its closing band. "agrupar" with "sumar" folds its rows into one
// per value of the fields grouped by, the fields summed (stock by depot).
struct SeccionReporte {
  QString nombre;
  QString principal;
  QList<UnionReporte> uniones;
  QStringList orden;
  QList<std::pair<QString, QString>> enlace;  // field of the section's table, TABLE.FIELD of the report
  QStringList agrupar, sumar;                 // TABLE.FIELD
  // TABLE.FIELD of the report: the section follows the last row of each of
  // its values (a voucher's observations after its lines), not every row.
  QString alFinalDe;
  // TABLE.FIELD of the section: only its rows where one of them holds
  // something print (a purchase's lots and serials, not every stock row).
  QStringList requiere;
  BandaReporte encabezado, pie;
  QList<BandaReporte> detalle;

  QStringList Tablas() const;
};

struct DefinicionReporte {
  QString archivo;
  QString titulo;
  QSizeF hoja{210, 297};
  // A roll ("hoja": {"rollo": true}): one page as long as its content, the
  // page footer right after the closing band; hoja's height is unused.
  bool rollo = false;
  double margen = 10;
  QString familia = QStringLiteral("DejaVu Sans");
  double puntos = 9;
  QString principal;
  QList<UnionReporte> uniones;
  QStringList orden;  // TABLE.FIELD, in order
  // The selection formula of a print that gives none; "{=Name}" stands for
  // the value the caller hands by that name (ImpresorReportes::ValoresDefinicion).
  QString seleccion;
  QMap<QString, ImagenReporte> imagenes;
  QMap<QString, QString> formulas;  // values of formulas the caller may not give
  BandaReporte encabezado, pie, final;
  QList<BandaReporte> detalle;
  QList<GrupoReporte> grupos;
  QList<ResumenReporte> resumen;
  // By the upper-case subreport name a print passes.
  QMap<QString, SeccionReporte> secciones;

  QStringList Tablas() const;
};

// The definition of a report file ("C:\R\FC-A.rpt", "MA_ART5"): the base
// name's JSON in the folder given, whatever the case; empty when missing.
QString ArchivoDefinicion(const QString& carpeta, const QString& reporte);

// Reads a definition; on failure nothing, and error says why in Spanish.
std::optional<DefinicionReporte> LeerDefinicion(const QString& archivo, QString& error);

}  // namespace corwprint
