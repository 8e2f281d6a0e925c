#pragma once
// The record-selection formula of a report ({TABLE.FIELD} = 'value'
// conditions joined by AND / OR, in brackets at will) turned into a WHERE
// text with "?" marks and the values bound to them. Anything else is
// refused with a message: the formula's text never reaches SQL.
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corwprint {

struct CondicionReporte {
  QString donde;                  // without "WHERE"; empty: every row
  QList<vb::Variant> valores;     // bound to the "?" of donde, in order
  QString error;                  // not empty: refused
};

// tablas: the tables the report reads, as the definition spells them; a
// field of any other table is refused. A table is named in SQL as the
// definition spells it, a field as the formula does (in brackets when it
// holds a blank or a hyphen).
CondicionReporte TraducirSeleccion(const QString& formula, const QStringList& tablas);

// A field name as it goes into SQL: letters, digits, "_" and inner blanks
// or hyphens (then in brackets); empty when it is none of that.
QString CampoSql(const QString& campo);

}  // namespace corwprint
