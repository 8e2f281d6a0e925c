#pragma once
// The two halves of a fill: what is read and worked out before anything is
// written (the rows of every voucher, typed, in the order they print), and
// the writing of it all in one transaction. GeneraAuxiliarComprobantes runs
// both; they are apart so that the reading holds no lock while it works.
#include "vouchers/impresion/GeneraAuxiliarComprobantes.h"

#include "platform/vb/Currency.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace impresion {

// One row of AUX_MV_CPTE; an unset column is written as NULL.
struct FilaImpresion {
  QString tipo;
  std::optional<QString> seccion;
  std::optional<QString> encabezado;
  std::optional<QString> pieDePagina;
  std::array<std::optional<QString>, 17> columnas;  // COLUMNA1..COLUMNA17
  std::optional<vb::Currency> cantidadOrigen;
  std::optional<QString> importeEnLetras;
  std::optional<QString> formaDePago;

  std::optional<QString>& col(int n) { return columnas[static_cast<size_t>(n - 1)]; }
  const std::optional<QString>& col(int n) const { return columnas[static_cast<size_t>(n - 1)]; }
};

// The picture row of a voucher.
struct ImagenesComprobante {
  QString muestraLogo = QStringLiteral("NO");
  QByteArray qr;
  QByteArray imagenAfip;
  std::optional<QByteArray> logoEmpresa;
  QString textoQR;  // what the QR encodes; empty when there is no QR
};

struct ComprobanteImpreso {
  QString tc;             // as the rows carry it
  QString idComprobante;  // branch, number, letter
  QString idComplemento;
  QList<FilaImpresion> filas;
  ImagenesComprobante imagenes;
  // Values every row of the voucher takes, kept rows included.
  QString importeEnLetras;
  std::optional<QString> encabezado;
  std::optional<QString> formaDePago;
};

struct Impresion {
  QString usuario;       // owner of the print rows
  QString claveEstacion; // owner of the picture rows
  bool conservarFilas = false;
  QList<ComprobanteImpreso> comprobantes;
};

// Reads the selected vouchers and works out their rows; writes nothing but
// the default of the ARCA start date when that setting is missing. Raises
// vb::VbError when a read fails.
Impresion PreparaImpresion(DB_Dll& db, ArgumentosImpresion& args);

// Writes the fill in one transaction on the connection given (db's when
// null): the user's earlier rows cleared (unless kept), every row, the
// header, amount and payment texts on the kept rows of the same vouchers,
// and each voucher's picture row of this station replaced.
ResultadoImpresion GrabaImpresion(DB_Dll& db, const Impresion& impresion);

}  // namespace impresion
