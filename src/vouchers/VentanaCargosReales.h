#pragma once
// The charges dialog a voucher window owns and hands to the engine, which
// fills in the customer and registration and shows it modally.
#include <QString>

namespace comprobantes {

class VentanaCargosReales {
 public:
  virtual ~VentanaCargosReales() = default;
  virtual void setCliente(const QString& cliente) = 0;
  virtual void setMatricula(const QString& matricula) = 0;
  // Returns once the user has closed it.
  virtual void MostrarModal() = 0;
};

}  // namespace comprobantes
