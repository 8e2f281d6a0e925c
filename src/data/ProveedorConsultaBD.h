#pragma once
// The rows of the look-up window, read from the session's database: the
// caller's SELECT as it stands, or every row of a table or view (restricted
// by the call's condition). Users who are not administrators read the
// restricted synonyms, as every other query of the program does.
#include "platform/corwprint/ProveedorFilas.h"

class DB_Dll;

class ProveedorConsultaBD : public corwprint::ProveedorFilas {
 public:
  // The data-access object whose connection the look-ups use: the session's
  // gDB when none is given.
  explicit ProveedorConsultaBD(DB_Dll* db = nullptr) : db_(db) {}
  corwprint::ResultadoConsulta Consultar(const corwprint::PedidoConsulta& pedido) override;

  // The statement a request runs; empty when the source is neither one
  // SELECT (nothing after it but a ";") nor a plain table name (a name is
  // never pasted into SQL unchecked).
  static QString Sentencia(const corwprint::PedidoConsulta& pedido);

 private:
  DB_Dll* db_;
};
