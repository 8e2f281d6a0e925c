#pragma once
// The terminal's tests: the program's schema (SQLite, or PostgreSQL through
// KT_TEST_PG) for the settings and the action log, and a stand-in orders
// server on 127.0.0.1 that the settings point at.
#include "ServidorPedidos.h"

#include "support/BaseDatosPrueba.h"

#include <QStringList>
#include <memory>

namespace pruebapoint {

inline const QString kToken = QStringLiteral("TOKEN-SECRETO-7781");

class PruebaPoint : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaPoint();
  void despuesDeAbrir() override;

  // One terminal setting of the group "Mercado_Pago".
  static void ajuste(const QString& clave, const QString& valor);
  // The action log's texts.
  QStringList acciones();
  // The next terminal payment window shown: activated, its order approved at
  // the stand-in with `pago` as its payment, and polled.
  void aprobarAlMostrar(const QByteArray& pago);

  std::unique_ptr<ServidorPedidos> servidor;
};

}  // namespace pruebapoint
