#pragma once
// The demo business's brands and product lines, read from db/demo/articulos.txt.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/vb/Currency.h"

namespace initdb {

struct DemoBrand {
  QString code;  // right-aligned in four characters
  QString name;
};

struct ProductLine {
  int lineNumber = 0;  // in the file, for messages
  QString rubro;       // codes right-aligned in four characters
  QString familia;     // as written (two characters per level)
  QString unidad;
  QString proveedor;     // supplier account
  QStringList marcas;    // brand codes, right-aligned
  vb::Currency costo;    // cost of the line, before the brand's difference
  vb::Currency iva;      // VAT rate, percent
  int moneda = 1;        // currency of the cost
  bool pesable = false;  // sold by weight
  QString descripcion;
  QString presentacion;
};

class DemoCatalog {
 public:
  // Reads the file's text. On a malformed line returns an empty catalogue and
  // sets `error` to the line's number and the reason.
  static DemoCatalog parse(const QString& text, QString* error);

  const QList<DemoBrand>& brands() const { return brands_; }
  const QList<ProductLine>& lines() const { return lines_; }
  // The name of a brand code; empty when unknown.
  QString brandName(const QString& code) const;

  // A code of digits only right-aligned with blanks to the width; any other
  // code unchanged (the rule every code column of the database follows).
  static QString formatCode(const QString& code, int width);

 private:
  QList<DemoBrand> brands_;
  QList<ProductLine> lines_;
};

}  // namespace initdb
