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

#include <QString>
#include <QStringList>
#include <ostream>

namespace vb {
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.toString().toStdString(); }
}  // namespace vb

namespace totalesprueba {

// An amount written as a number in a test's table.
inline vb::Currency m(double v) { return vb::Currency::fromDouble(v); }

// Four article lines with the third current, recording the columns written
// to the current line.
class GrillaPrueba : public GrillaLineas {
 public:
  GrillaPrueba() : GrillaLineas(lineas_, 3) {
    lineas_.vaciar(4);
    lineas_.alCambiarCelda = [this](int linea, int columna) {
      if (linea == fila - 1) escritas << columna;
    };
  }
  const int fila = 3;
  QList<int> escritas;  // columns written, in order

  QString celda(int c) const { return TextMatrix(fila, c); }
  void escribir(int c, const QString& texto) { setTextMatrix(fila, c, texto); }
  bool escrita(int c) const { return escritas.contains(c); }

 private:
  lineas::LineasArticulos lineas_;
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
