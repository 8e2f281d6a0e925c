#pragma once
// The price service's tests: the schema without the demo business, and a
// small fixture of articles, two lists and exchange rates, rebuilt before
// each case. Article "ART" is in the master and on sales list 1 (prices with
// VAT) and purchase list 2; "EXE" is VAT-exempt; "DOL" is priced in
// currency 2 (rate 350 from 01/06/2024); "OFE" has an offer price in class
// 3 of the master; "SOLO" is only in the master.
#include "support/BaseDatosPrueba.h"

#include "sales/GrillaLineas.h"

#include "platform/vb/Currency.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <ostream>

namespace vb {
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.toString().toStdString(); }
}  // namespace vb

namespace totalesprueba {

// An amount written as a number in a test's table.
inline vb::Currency m(double v) { return vb::Currency::fromDouble(v); }

// A line grid of one current row that keeps what is written to it.
class GrillaPrueba : public GrillaLineas {
 public:
  int fila = 3;
  QHash<QPair<int, int>, QString> celdas;
  QList<int> escritas;  // columns written, in order

  int Row() const override { return fila; }
  QString TextMatrix(int f, int c) const override { return celdas.value({f, c}); }
  void setTextMatrix(int f, int c, const QString& texto) override {
    celdas.insert({f, c}, texto);
    escritas << c;
  }
  QString celda(int c) const { return celdas.value({fila, c}); }
  void poner(int c, const QString& texto) { celdas.insert({fila, c}, texto); }
};

class PruebaTotales : public ktprueba::BaseDatosPrueba {
 protected:
  PruebaTotales();
  void despuesDeAbrir() override;
  // Puts the fixture rows back as they were.
  void reponerFixture();
  // A date `dias` from today as a 'dd/mm/yyyy' literal.
  static QString fechaRelativa(int dias);
};

}  // namespace totalesprueba
