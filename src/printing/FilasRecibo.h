#pragma once
// The print rows of a receipt or payment order, built from what was read
// of it: the vouchers it settles on the left, its means of payment on the
// right, one row per line of the printed form, then the other documents of
// the same print, blank rows up to the form's length and the copies; and
// the report parameters (amounts, withholdings, the total in words). No
// statement runs here: DatosRecibo reads everything once and writes the rows.
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace recibos {

// One origin voucher settled by the receipt (the applications grouped by origin).
struct Aplicacion {
  vb::Variant Cuenta, TcoOrigen, SucursalOrigen, NumeroOrigen, LetraOrigen, Importe;
};

// One accounting entry line of the receipt.
struct LineaAsiento {
  vb::Variant Cuenta, Detalle, DebeHaber, Importe, Moneda, Cotizacion, ChPropio, NroComprobanteBancario,
      TjObservaciones, IdBanco, Vencimiento, TjNroCupon, TjNroSocio, TjCuotas;
};

// An account of MA_CUENTAS as the kind tests read it.
struct CuentaMedio {
  QString Codigo, Descripcion, MedioDePago, TipoVista;  // trimmed
};

// What the look-ups found of an origin voucher: its date and amount (null
// when nothing was found) and its open balance.
struct Origen {
  bool hallado = false;
  vb::Variant Fecha, Importe;
  std::optional<vb::Variant> Saldo;
};

// Another voucher printed with this one (its application row).
struct OtroDocumento {
  vb::Variant Tc, IdComprobante, Importe;
};

// The withholdings and discount on the receipt's header.
struct Cabecera {
  vb::Currency RetGanancias, RetIVA, RetIBrutos, RetSUSS, Descuento;
};

struct Entrada {
  QString Tc, Sucursal, Numero, Letra, Cuenta;
  QString Clave;          // the station key, owner of the rows
  int Copias = 1;
  int LineasFormulario = -1;  // -1: no blank rows
};

// Everything read of the receipt, each table once.
struct Lecturas {
  QList<Aplicacion> aplicaciones;
  QList<LineaAsiento> lineas;  // in the entry's own order
  // By trimmed upper-case code.
  QHash<QString, CuentaMedio> cuentas;
  QHash<QString, QString> bancos;  // trimmed upper-case code -> name
  // One per application, in the same order.
  QList<Origen> origenes;
  QList<OtroDocumento> otros;
  std::optional<Cabecera> cabecera;
  bool incluirCuitLibrador = false;
  QString cuentaDescuento;                // the fourth withholding account
  QHash<QString, QString> retencionOtra;  // account -> setting CTA_RET_OTRA_<account>
};

inline constexpr int kColumnas = 13;

struct Fila {
  QString Tipo = QStringLiteral("1");  // copy number
  std::array<std::optional<QString>, kColumnas> Columna;  // COLUMNA1..13; null when unset
  std::optional<QString>& operator[](int n) { return Columna[n - 1]; }
  const std::optional<QString>& operator[](int n) const { return Columna[n - 1]; }
};

struct Totales {
  vb::Currency origen, aplicado, saldo, mediosPago, retIVA, retOtra, retIBrutos, retGanancias, retSUSS, descuentos;
  QString concepto;
};

struct Resultado {
  QList<Fila> filas;         // copies included
  // The 12 report parameters, then the form's wording by who pays (the
  // other party's label, the means' heading, the sum's words, the discounts'
  // label, the advance paid); empty when the receipt has nothing.
  QStringList parametros;
  Totales totales;
};

// The amount in words of a text amount with the currency word (" Pesos ").
using ImporteEnLetrasFn = std::function<QString(const QString& importe, const QString& moneda)>;

// The applications list drives the lookups of the origins when it has at
// least as many rows as the entry lines.
inline bool ConducenAplicaciones(qsizetype aplicaciones, qsizetype lineas) { return aplicaciones >= lineas; }

Resultado ArmaRecibo(const Entrada& e, const Lecturas& d, const ImporteEnLetrasFn& enLetras);

// Kind codes as MA_CUENTAS holds them; "" when the account is not there.
QString MedioDePago(const Lecturas& d, const QString& cuenta);
QString ClaveCodigo(const QString& codigo);
// Each word's first letter upper case, the others lower case.
QString TipoTitulo(const QString& texto);

}  // namespace recibos
