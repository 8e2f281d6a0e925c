#pragma once
// Small helpers every printing file uses (one copy: the library's files are
// compiled together).
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"

#include <QString>
#include <initializer_list>

namespace imprimir::ayudas {

inline corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }

// The type is one of the list, without regard to case.
inline bool en(const QString& tipo, std::initializer_list<const char16_t*> lista) {
  for (const char16_t* t : lista)
    if (vb::EqualsNoCase(tipo, t)) return true;
  return false;
}

// A voucher as its user reads it in a message: type, branch-number and
// letter ("FC 0007-00000001 A"), from the 13-character id.
inline QString comprobanteLegible(const QString& tc, const QString& id) {
  const QString letra = vb::Trim(vb::Mid(id, 13, 1));
  return vb::Trim(tc) + u' ' + vb::Mid(id, 1, 4) + u'-' + vb::Mid(id, 5, 8) +
         (letra.isEmpty() ? QString() : u' ' + letra);
}

}  // namespace imprimir::ayudas
