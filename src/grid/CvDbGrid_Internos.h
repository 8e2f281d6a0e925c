#pragma once
// Text helpers shared by the grid's source files. The query analysis finds
// keywords by plain searches that ignore case, as the hosts write their
// queries on one line with single blanks.
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/TratamientoErrores2.h"
#include "data/ValorSql.h"
#include "platform/vb/ErrorProtocol.h"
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

// The error protocol of one of the control's routines: a run-time error in a
// step is shown with the routine's name and the user repeats the step, goes
// on with the next or leaves the routine.
inline vb::ErrorProtocol Protocolo(const QString& rutina) {
  return vb::ErrorProtocol([rutina](const vb::VbError& err) { return TratamientoErrores2(err, 18, rutina); });
}

// One step of a routine whose every step runs on its own: a run-time error
// is shown as the protocol shows it, and the routine carries on.
template <class F>
void Paso(F&& f, const QString& rutina = {}) {
  Protocolo(rutina).run(std::forward<F>(f));
}

// A column name in brackets, unless it already carries one.
inline QString Corchetes(const QString& texto) {
  return texto.contains(u'[') ? texto : u'[' + vb::Trim(texto) + u']';
}

}  // namespace cvdbgrid
