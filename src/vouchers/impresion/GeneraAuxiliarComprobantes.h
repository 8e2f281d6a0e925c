#pragma once
// The print rows of stored vouchers: for the print user, the ready-formatted
// rows of AUX_MV_CPTE (header and footer texts, section headings, tasks,
// article lines, supplies of the related order, other concepts, the total in
// words, the payment form) and, per voucher, the picture row of AUX_MV_CPTEQR
// (electronic-invoice QR, tax-agency logo, company logo) that the voucher's
// report reads.
//
// A fill is one transaction: the clearing of the user's earlier rows, every
// row written and the picture rows commit together, or nothing does and the
// outcome says why. Nothing is shown unless the caller asks for it.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class DB_Dll;

namespace impresion {

// Which vouchers to fill, and how. The first rule that applies selects:
// numbers listed, then IDs listed, then the range of numbers.
struct ArgumentosImpresion {
  // Voucher type; "todo" (any case) with IDs listed fills vouchers of any
  // type, each with its own. Receives the prepared type (right-aligned code).
  QString TC;
  QString SucursalDesde;
  QString NumeroDesde;
  QString LetraDesde;
  QString ComplementoDesde = QStringLiteral("0");
  // Rows of a section heading block.
  int FilasTitulo = 3;
  QString SucursalHasta;
  QString NumeroHasta;
  QString LetraHasta;
  QString ComplementoHasta;
  // IDs of V_MV_CPTE rows.
  QList<std::int64_t> ListaIDs;
  // Voucher numbers (13 characters each) of the type.
  QStringList ListaIdComprobantes;
  // A task code: only that task is printed (no header, lines or footer).
  QString IdTarea;
  // Keep the print user's earlier rows and add to them.
  bool ConservarFilas = false;
  // On failure, show the reason in a message box (ui::MsgBox) before returning.
  bool AvisarFalla = true;
  // The owners of the rows; empty: UsuarioImpresion() and ClaveEstacionImpresion().
  QString Usuario;
  QString ClaveEstacion;
};

struct ResultadoImpresion {
  bool hecho = false;
  // Why nothing was written (the database's own description).
  QString mensaje;
  int comprobantes = 0;  // vouchers filled
  int filas = 0;         // rows of AUX_MV_CPTE written
  explicit operator bool() const { return hecho; }
};

ResultadoImpresion GeneraAuxiliarComprobantes(DB_Dll& db, ArgumentosImpresion& args);

// One voucher, as the generic voucher print asks for it: complement "0",
// heading blocks of 3 rows, the user's earlier rows cleared.
ResultadoImpresion GeneraAuxiliarComprobantes(DB_Dll& db, const QString& TC, const QString& Sucursal,
                                              const QString& Numero, const QString& Letra);

// The owner of the print rows (AUX_MV_CPTE.USUARIO, the report's selection):
// computer name, "|", login name, case kept, not cut.
QString UsuarioImpresion();

// The owner of the picture rows (AUX_MV_CPTEQR.USUARIO): the station key,
// upper-case computer name, "|", upper-case login name, at most 50 characters.
QString ClaveEstacionImpresion();

}  // namespace impresion
