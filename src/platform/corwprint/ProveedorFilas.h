#pragma once
// Where the look-up window takes its rows from. The data layer supplies it
// (DialogoConsulta::setProveedorFilas): it runs the query, or reads the
// table, on the look-up connection.
#include "platform/vb/Variant.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace corwprint {

// One look-up as the caller asked for it.
struct PedidoConsulta {
  QString origen;         // a SELECT text or the name of a table or view
  QString conexion;       // DialogoConsulta::ConnStringConsulta
  QString campoClave;     // key column
  QStringList columnas;   // further columns to show (may be empty)
  QStringList textos;     // the four texts of the call (the third: a condition for a table)
  int numero = 0;         // the call's flag
  QString textoInicial;   // what the user had typed
  QList<vb::Variant> parametros;  // bound to the "?" of a SELECT text, in order
  bool conBytes = false;          // also hand every value's bytes (pictures)
};

struct ResultadoConsulta {
  QStringList columnas;
  QList<QList<vb::Variant>> filas;
  QList<QList<QByteArray>> bytes;  // when asked for: the bytes of each value of filas
  QString error;  // not empty when the rows could not be read
};

class ProveedorFilas {
 public:
  virtual ~ProveedorFilas() = default;
  virtual ResultadoConsulta Consultar(const PedidoConsulta& pedido) = 0;
};

}  // namespace corwprint
