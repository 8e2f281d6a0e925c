#pragma once
// The statements behind the article window's purchase and sales lists and the
// few reads and writes of its save that stand apart from the article row:
// the window shows and collects, these read and write.
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace articulos {

// A currency; list rows keep the number of its code.
struct Moneda {
  int numero = 0;
  QString descripcion;
};
// The currencies whose code is a number.
QList<Moneda> LeerMonedas();

// One list of a kind, with the article's row in it when it has one.
struct FilaDeLista {
  QString idLista;  // as stored ("   1" for list 1): the list's rows are found by it
  QString nombre;
  bool esta = false;  // the article has a row in the list
  vb::Variant costo;
  std::array<vb::Variant, 8> precios;
  vb::Variant idMoneda;
};
// Every list of `tipo` ('C' or 'V') in code order; `articulo` as stored.
QList<FilaDeLista> LeerListasDelArticulo(const QString& articulo, const QString& tipo);

// Writes the article's row of one list: its cost, eight prices and currency
// (Null keeps the row's own, or 1 for a new row) over the row it has, or a
// new row named `nombre` when it has none. The prices are the list's own, as
// typed for it: a new row takes the list's VAT flag, and the row's margin
// follows its sales class price (`exento`, `tasa`: the article's VAT).
void GrabaFilaDeLista(const vb::Currency& costo, const std::array<vb::Currency, 8>& precios, const vb::Variant& moneda,
                      const QString& lista, const QString& tipo, const QString& articulo, const QString& nombre,
                      bool exento, const vb::Currency& tasa);

// The condition that picks the article's rows of the lists given (codes as
// stored), for sending them to the other databases.
QString CondicionFilasDeListas(const QString& articulo, const QString& tipo, const QStringList& listas);

// True when an article with exactly this stored code is in the master.
bool ArticuloGuardado(const QString& codigo);

}  // namespace articulos
