#pragma once
// The checks of a payment row's cells (the payments grid of the totals
// window), without the grid: each takes the edited text and the rows, may
// fill other cells of the same row, and returns its outcome. Accounts,
// banks, chequebooks and cheques come from the window's one gateway.
#include "sales/DatosTotales.h"
#include "sales/EstadoTotales.h"

#include <QList>
#include <QString>
#include <array>

// One payment row: the grid's 18 columns as text.
struct FilaPago {
  enum Columna {
    Cpte = 0, Descripcion, CodBco, Banco, Serie, Numero, Vencimiento, Importe, Clearing, SocioNro, CuponNro,
    Cuotas, Autorizacion, Observaciones, AuxCuentaOrigen, AuxMedioDePago, Moneda, Cotizacion
  };
  std::array<QString, 18> celdas;
  QString& operator[](Columna c) { return celdas[c]; }
  const QString& operator[](Columna c) const { return celdas[c]; }
};

class ReglasPago {
 public:
  ReglasPago(DatosTotales& datos, bool pEsProveedores) : datos_(datos), pEsProveedores_(pEsProveedores) {}

  QString pFechaCpte;  // the voucher's date; due dates may not be earlier

  // `campo` is the column's field name ("MP_IMPORTE" ...), `fila` the index
  // of the row being checked in `filas` (the grid's row number less one).
  ResultadoCampo CampoValida(const QString& campo, const QString& texto, QList<FilaPago>& filas, int fila);

  // The account of a row's payment-means code is a cheque account.
  bool EsMedioDePagoCheque(const QString& cpte);
  // The number lies in an enabled range of the bank's series; `aviso` gets
  // the ranges to show when it does not.
  bool ValidaNroChequera(const QString& banco, const QString& serie, double numero, QString* aviso);
  // Another row than `fila` already holds the cheque (bank, series, number):
  // its grid row number, else 0.
  static int PagoCpteMPDuplicado(const QList<FilaPago>& filas, int fila, const QString& banco, const QString& cheque);

 private:
  ResultadoCampo comprobante(const QString& texto, QList<FilaPago>& filas, int fila);

  DatosTotales& datos_;
  bool pEsProveedores_;
};
