#pragma once
// Text helpers shared by the grid's source files. The query analysis finds
// keywords by plain searches that ignore case, as the hosts write their
// queries on one line with single blanks.
#include "platform/vb/Strings.h"

#include <QString>

namespace cvdbgrid {

// 1-based position of `buscado` in `texto`, ignoring case; 0 when absent.
inline qsizetype Pos(QStringView texto, QStringView buscado, qsizetype desde = 1) {
  return vb::InStr(desde, texto, buscado, vb::Compare::Text);
}

inline bool Tiene(QStringView texto, QStringView buscado) { return Pos(texto, buscado) > 0; }

// Every occurrence replaced, ignoring case.
inline QString Cambiar(QStringView texto, QStringView buscado, QStringView nuevo) {
  return vb::Replace(texto, buscado, nuevo, 1, -1, vb::Compare::Text);
}

// The text before the first occurrence of `buscado` (ignoring case); all of it when absent.
inline QString Antes(const QString& texto, QStringView buscado) {
  const qsizetype p = Pos(texto, buscado);
  return p > 0 ? texto.left(p - 1) : texto;
}

// Runs one step of a routine that passes over its own failures.
template <class F>
void Paso(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

// A text for a quoted SQL literal: its quotes doubled.
inline QString Literal(const QString& texto) { return QString(texto).replace(u'\'', QStringLiteral("''")); }

// A column name in brackets, unless it already carries one.
inline QString Corchetes(const QString& texto) {
  return texto.contains(u'[') ? texto : u'[' + vb::Trim(texto) + u']';
}

}  // namespace cvdbgrid
