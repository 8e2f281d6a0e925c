#pragma once
// One line of a voucher grid as typed values, one per column of its grid's
// map: texts, amounts as vb::Currency, numbers, yes/no marks, durations. A
// line is changed only through its collection (Lineas.h), which keeps the
// index of its codes in step; the grid shows `texto` of each column: the
// text a cell was written with (an amount with fixed decimals, hours in the
// settings' form), else its value as its kind shows it.
#include "ColumnasLineas.h"
#include "MapaColumnas.h"

#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <utility>
#include <vector>

namespace lineas {

// How a column shows a value: numbers in the user's locale without
// thousands separators, marks as "-1" and "0", minutes as "h:mm", nothing
// for an empty value.
QString textoCelda(Tipo tipo, const vb::Variant& valor);
// The value of an entry typed into a column, read once: a blank entry is
// empty, a number (or a duration, for a duration column) is kept as such,
// anything else stays the text as typed, which reads as 0.
vb::Variant valorDeEntrada(Tipo tipo, const QString& entrada);
// A value as a column of that kind keeps it (amounts become Currency).
vb::Variant normalizado(Tipo tipo, vb::Variant valor);
// An amount as FmtMoneda writes it with `decimales` (-1 the configured ones,
// -3 its own text), and the amount that text holds.
std::pair<vb::Currency, QString> importeConDecimales(const vb::Currency& importe, int decimales);

class Linea {
 public:
  explicit Linea(const MapaColumnas& mapa) : mapa_(&mapa), v_(std::size_t(mapa.cantidad())) {}

  const MapaColumnas& mapa() const { return *mapa_; }
  // Empty for a column outside the grid.
  const vb::Variant& valor(int columna) const;
  QString textoDe(int columna) const;
  // The text the cell was written with, if any.
  const QString* mostrado(int columna) const;
  // An amount, a number or a mark of a column; what is no number reads 0.
  vb::Currency importeDe(int columna) const;
  double numeroDe(int columna) const;
  bool banderaDe(int columna) const;
  // The line's key (column 0) trimmed; a line counts when it has one.
  QString clave() const;
  bool cuenta() const { return !clave().isEmpty(); }

 private:
  template <class L>
  friend class Lineas;
  // The value shown as its kind shows it, or as `mostrado`.
  void poner(int columna, vb::Variant valor);
  void poner(int columna, vb::Variant valor, QString mostrado);

  const MapaColumnas* mapa_;
  std::vector<vb::Variant> v_;
  // The cells written with a text of their own: a few of a line at most.
  std::vector<std::pair<int, QString>> mostrados_;
};

class LineaTarea : public Linea {
 public:
  LineaTarea() : Linea(mapaTareas()) {}
  static const MapaColumnas& mapaGrilla() { return mapaTareas(); }
  QString codigo() const { return clave(); }
  QString descripcion() const { return textoDe(coltar::kDescripcion); }
  double minutos() const { return numeroDe(coltar::kCantidad); }
  vb::Currency importe() const { return importeDe(coltar::kImporte); }
  vb::Currency total() const { return importeDe(coltar::kTotal); }
  vb::Currency importeSinIva() const { return importeDe(coltar::kImporteSinIva); }
  double tasaIva() const { return numeroDe(coltar::kTasaIva); }
};

class LineaArticulo : public Linea {
 public:
  LineaArticulo() : Linea(mapaArticulos()) {}
  static const MapaColumnas& mapaGrilla() { return mapaArticulos(); }
  QString codigo() const { return clave(); }
  QString descripcion() const { return textoDe(colart::kDescripcion); }
  QString unidad() const { return textoDe(colart::kUnidad); }
  QString deposito() const { return textoDe(colart::kDeposito); }
  double cantidad() const { return numeroDe(colart::kCantidad); }
  QString unidadEquiv() const { return textoDe(colart::kUnidadEquiv); }
  double cantidadEquiv() const { return numeroDe(colart::kCantidadEquiv); }
  vb::Currency importe() const { return importeDe(colart::kImporte); }
  vb::Currency precioSinIva() const { return importeDe(colart::kPrecioSinIva); }
  vb::Currency totalFinal() const { return importeDe(colart::kTotalFinal); }
  double tasaIva() const { return numeroDe(colart::kTasaIva); }
  bool exento() const { return banderaDe(colart::kEsExento); }
  QString nroLote() const { return textoDe(colart::kNroLote); }
  QString nroSerie() const { return textoDe(colart::kNroSerie); }
  QString rubro() const { return textoDe(colart::kRubroArticulo); }
  bool pideEquivalencia() const { return banderaDe(colart::kPideEquivalencia); }
  // The two values of column 4.
  double ancho() const { return numeroDe(colart::kAncho); }
  const QString& posicion() const { return posicion_; }

 private:
  template <class L>
  friend class Lineas;
  friend class LineasArticulos;
  QString posicion_;
};

class LineaOtroConcepto : public Linea {
 public:
  LineaOtroConcepto() : Linea(mapaOtrosConceptos()) {}
  static const MapaColumnas& mapaGrilla() { return mapaOtrosConceptos(); }
  QString detalle() const { return clave(); }
  vb::Currency importeSinIva() const { return importeDe(coloc::kImporteSinIva); }
  vb::Currency importe() const { return importeDe(coloc::kImporte); }
  QString cuenta() const { return textoDe(coloc::kCuenta); }
};

class LineaItems : public Linea {
 public:
  LineaItems() : Linea(mapaItems()) {}
  static const MapaColumnas& mapaGrilla() { return mapaItems(); }
  QString descripcion() const { return textoDe(colitems::kDescripcion); }
  double items() const { return numeroDe(colitems::kItems); }
  double cantidad() const { return numeroDe(colitems::kCantidad); }
};

}  // namespace lineas
