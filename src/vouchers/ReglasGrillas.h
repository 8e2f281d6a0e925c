#pragma once
// What decides a voucher type's grid layout: its system (sales, purchases,
// stock) and the installation's settings, read once per layout.
#include <QString>

class DB_Dll;

namespace comprobantes {

struct ReglasGrillas {
  QString tc;       // the voucher type, trimmed
  QString sistema;  // V_TA_CPTE's Sistema, trimmed; defaulted for an unknown type
  bool deposito = false;        // the warehouse column
  bool ocultaImportes = false;  // amounts hidden

  bool esStock() const;
  bool esVentas() const;
  bool esCompras() const;
  // The type, without regard to case.
  bool es(const char* tipo) const;
};

// A setting of group DATOS is "SI", without regard to case.
bool AjusteActivo(const char* clave);

// The running program is the suite's program of that role. The program's
// name for each role is a setting (group DATOS, key "Programa" + role) and
// is compared without regard to case; without the setting the role's own
// name is taken ("Stock" for the stock program).
bool EsPrograma(const QString& rol);

// The rules for voucher type `TC`: its system from V_TA_CPTE (an unknown type
// is a sales type, or a stock one in the stock program), then the warehouse
// column and the hidden amounts from the settings.
ReglasGrillas LeeReglasGrillas(DB_Dll& db, const QString& TC);

}  // namespace comprobantes
