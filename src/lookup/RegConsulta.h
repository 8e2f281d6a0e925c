#pragma once
// One record of the search definitions file "consultas.crv": 1202 bytes of
// Windows-1252 text, the four fields left-aligned and blank-filled to their
// widths (a longer value is cut), then CR LF so each record ends a line.
#include <QByteArray>
#include <QString>

namespace lookup {

struct RegConsulta {
  static constexpr int kAnchoTitulo = 100;
  static constexpr int kAnchoTabla = 100;
  static constexpr int kAnchoCampos = 500;
  static constexpr int kAnchoFiltro = 500;
  static constexpr int kLargo = kAnchoTitulo + kAnchoTabla + kAnchoCampos + kAnchoFiltro + 2;

  // As stored: a record read back keeps the fill of each field.
  QString Titulo;
  QString Tabla;
  // "|COLUMNA1|COLUMNA2|": the first column is the one searched.
  QString Campos;
  // A condition without WHERE added to every search of the table.
  QString Filtro;

  // The 1202 bytes of the record.
  QByteArray aBytes() const;
  // A record from the first 1202 bytes given (missing bytes read as blanks).
  static RegConsulta desdeBytes(const QByteArray& bytes);

  // The table name and the filter as readers use them: without the
  // characters 0 and 255 and trimmed of blanks.
  QString TablaLimpia() const;
  QString FiltroLimpio() const;
};

}  // namespace lookup
