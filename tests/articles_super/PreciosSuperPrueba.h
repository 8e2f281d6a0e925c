#pragma once
// What the price rules' tests share: amounts from plain texts, and an
// amount's text as the user's regional settings write it.
#include "articles_super/PreciosSuper.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Regional.h"

#include <QString>

namespace preciossuperprueba {

inline vb::Currency importe(const char* texto) { return *vb::Currency::parse(QString::fromLatin1(texto)); }

inline QString t(const char* texto) {
  QString s = QString::fromLatin1(texto);
  s.replace(u'.', vb::numberSeparators().decimal);
  return s;
}

// The cost frame of the worked example: list price 100 in class 1, Dto1 10,
// Dto2 5, Rec1 2, taxes 3, freight 4, insurance 1.5 %.
inline articulos_super::CajasPreciosSuper marcoDeEjemplo() {
  articulos_super::CajasPreciosSuper c;
  c.precio[0] = QStringLiteral("100");
  c.dto[0] = QStringLiteral("10");
  c.dto[1] = QStringLiteral("5");
  c.rec[0] = QStringLiteral("2");
  c.impuestos = QStringLiteral("3");
  c.precio[1] = QStringLiteral("4");
  c.porcSeguro = QStringLiteral("1.5");
  for (int k = 4; k <= 8; ++k) c.precio[k - 1] = QStringLiteral("7");
  return c;
}

}  // namespace preciossuperprueba
