#pragma once
// The price-list window's tests run on the shared test database with the
// demo business (SQLite, or PostgreSQL through KT_TEST_PG), gDB open on it,
// the user ADMIN logged in. The demo's sales list 1 holds 388 rows with
// prices including VAT; purchase lists are 0001 and 0005.
#include "support/BaseDatosPrueba.h"
#include "pricelists/EdicionFilaTarifario.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <string>

class FrmTarifario;

namespace tarifarioprueba {

inline const QString kLista1 = QStringLiteral("   1");

// Shows the list as the window does once its code is confirmed.
void abrirLista(FrmTarifario& v, const QString& codigo, const QString& tipo);
// A purchase list of `proveedor` as the window hands it to a row's edit:
// sales class 1, prices with 2 decimals, `tasaGeneral` the general VAT rate.
ListaEdicion listaDeCompra(const QString& lista, const QString& nombre, const QString& proveedor, float tasaGeneral);

class PruebaTarifario : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaTarifario();
  void despuesDeAbrir() override;
  void TearDown() override;

  // A new window for the family given ("C" purchase lists, else sales).
  FrmTarifario& ventana(const QString& parametro = {});
  // Runs in TearDown, last given first: what a test changed in the shared
  // PostgreSQL database is put back.
  void alTerminar(const QString& tsql) { restaurar_.prepend(tsql); }
  // Statements logged since the last call that write (INSERT, UPDATE, DELETE).
  QStringList escrituras();
  // Another station's save under way while `mientras` runs: `sentencias`
  // run on a connection of its own, on a thread of its own, in one
  // transaction that commits a moment after they ran, and `mientras` starts
  // once they ran (the rows they wrote are held). The other station's
  // failure, empty when none.
  std::string otraEstacionMientras(const QStringList& sentencias, const std::function<void()>& mientras);
  // What the window's thread saw while `trabajo` ran, at every turn of its
  // event loop with the program's notice on the screen: the turns, those
  // with a transaction open on this thread or on gDB's connection, and what
  // `leer` gave at the first of them.
  struct VistoDuranteElAviso {
    int vueltas = 0;
    int conTransaccion = 0;
    QString leido;
  };
  static VistoDuranteElAviso mirarDuranteElAviso(const std::function<void()>& trabajo,
                                                 const std::function<QString()>& leer);

  int finalizadas = 0;
  std::unique_ptr<FrmTarifario> ventana_;

 private:
  QStringList restaurar_;
};

}  // namespace tarifarioprueba
