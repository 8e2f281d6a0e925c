#pragma once
// Voucher and accounting-entry numbering (the module `ast`): the letter a
// voucher gets from the VAT conditions, the numbering books of a type and
// the book a new voucher is numbered from, the proposed number moved past
// the vouchers and entries already stored, the recording of a used number,
// entry numbers and subdiaries, the chart and family code levels, and the
// printing of an entry.
//
// Proposing reserves nothing and deletes nothing. A number becomes a
// voucher's only inside its saving unit of work: TomarNroComprobante writes
// its control row (a unique key per type, branch, letter and number) and
// moves the book on, never back; a number another station took is skipped,
// and a save that meets the key at the same moment fails and is run again
// (ConNumeroTomado).
#include "replication/UnidadDeTrabajo.h"

#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class DB_Dll;

namespace ast {

using Digitos = std::array<std::int16_t, 7>;

// The module's state, kept for the whole run.
struct EstadoAst {
  // The book chosen or found last.
  std::int16_t gTalonarioActual = 0;
  Digitos DigitosPlan{};
  Digitos DigitosPlanAcum{};
  Digitos DigitosFamilia{};
  Digitos DigitosFamiliaAcum{};
};
EstadoAst& estadoAst();

// ---- letter and number ----

// "C" unless the company's condition is 1; then "A" for a customer of
// condition 1, and for condition 5 from 1 July 2021 on (before it "B");
// "B" for any other customer. `ahora` is the server's date and time.
QString ObtieneLetraComprobante(const QString& condicionEmpresa, const QString& condicionCliente, vb::Date ahora);
// The same at the server's date; a failure goes to the error treatment.
QString ObtieneLetraComprobante(DB_Dll& db, const QString& condicionEmpresa, const QString& condicionCliente);

// The type whose books `tc` uses: setting "NUM_" + the trimmed type, else `tc`.
QString ObtieneTCNumeracion(const QString& tc);

// Chooses the book of a new voucher: its branch (4 digits), the number its
// next voucher takes (8 digits), the letter adapted to the book, its
// renumbering permission and its ceiling; remembers it in gTalonarioActual.
// A type without books gives "1", "1" and "X". When every book is
// used up the user is told (not in the stock-voucher program).
void Obtener_Nro_Comprobante_Contable(DB_Dll& db, const QString& tc, QString& sucursal, QString& numero,
                                      QString& letra, bool& modificaNumeracion, const QString& fechaReferencia,
                                      const QString& unidadNegocio, QString& hasta);

// Proposes branch, number and letter of a new voucher of `tc` and, with
// `verificar`, moves past numbers stored vouchers or entries already use.
void Obtener_Nro_Comprobante(DB_Dll& db, QString& tc, QString& sucursal, QString& numero, QString& letra,
                             bool& modificaNumeracion, bool verificar, const QString& unidadNegocio,
                             bool mantenerTipo = false);

// Whether the voucher has an accounting entry; `asiento` gets "MM - NNNNNN".
bool ObtieneNroAsientoComprobante(DB_Dll& db, const QString& tc, const QString& sucursal, const QString& numero,
                                  const QString& letra, QString& asiento, const QString& cuenta = {});

// Checks letter and number against the type's books; the message says why not.
bool ValidaLetraTalonario(DB_Dll& db, const QString& tc, const QString& sucursal, const QString& numero,
                          QString& letra, QString& mensaje, const QString& fechaReferencia);

// What recording a used number came to.
struct Registro {
  bool registrado = false;
  // Why nothing was recorded (empty for an external type, which records nothing).
  QString mensaje;
};

// Records `proximo` (the number after the saved voucher's) in the book of
// the type, branch and letter, never moving it back, and adds the voucher's
// control row when the book asks for one. Runs inside the caller's unit.
Registro ActualizaUltimoNroComprobante(DB_Dll& db, const QString& tc, const QString& sistema,
                                       const QString& sucursal, const QString& proximo, QString& letra,
                                       bool controlSiempre = false, bool sinActualizarLibro = false);

// Inside the saving unit: takes `numero`, or the first free one after it,
// for the type, branch and letter (its control row written, the book moved
// on); `usado` may refuse further numbers (a stored voucher holds them).
// Returns the 8-digit number taken.
QString TomarNroComprobante(DB_Dll& db, const QString& tc, const QString& sucursal, const QString& numero,
                            const QString& letra, const std::function<bool(const QString&)>& usado = {});

// Runs the saving unit; when it fails on a number another station took at
// the same moment, runs it again (a few times).
trabajo::Resultado ConNumeroTomado(DB_Dll& db, const std::function<void(trabajo::UnidadDeTrabajo&)>& cuerpo);

// The error protocol of the numbering and the voucher engine: the database's
// error dialog under the routine's name (4 retries the step, 5 goes on, else
// leaves). The dialog is always shown on the window's thread, so a routine
// run by a job on a worker asks it the same way.
vb::ErrorProtocol ProtocoloErrores(DB_Dll& db, const char* rutina);
// A setting read through the main connection on the window's thread, from
// wherever it is asked (a job's worker cannot use that connection).
QString CfgDeVentana(const QString& clave);

// ---- accounting entries ----

// The next free entry number of the month, period and register type, past
// the entry lines and the cost-centre lines.
long ValidaTCRegistraciones(DB_Dll& db, const vb::Variant& mes, const vb::Variant& periodo,
                            const vb::Variant& tipoReg = vb::Variant());
// Inside the saving unit: waits for the turn of the entries of the month and
// period and holds it to the end of the save, so that what is read after it
// (whether the voucher has an entry already) includes what other stations
// committed meanwhile.
void TurnoAsientos(DB_Dll& db, const vb::Variant& mes, const vb::Variant& periodo);
// Inside the saving unit: takes that number, or the first free one after it.
long TomarNroAsiento(DB_Dll& db, const vb::Variant& mes, const vb::Variant& periodo,
                     const vb::Variant& tipoReg = vb::Variant());
// The subdiary code of the type, or four blanks.
QString ObtieneTipoRegCont(DB_Dll& db, const QString& tc);

// ---- code levels ----
void CargaDigitosPlanCuentas();
void CargaDigitosAcumPlanCuentas();
void CargaDigitosFamilia();
void CargaDigitosAcumFamilia();
// The parent of a family code by DigitosFamiliaAcum, or "".
QString ObtieneFamiliaPadre(const QString& familia);

// ---- printing ----
// Hands the entry's report, selection and company to the report printer.
void ImprimeAsiento(DB_Dll& db, const QString& tc, const QString& sucursal, const QString& numero, const QString& letra,
                    const QString& mesOperativo, const QString& nroAsiento, const vb::Variant& periodo,
                    bool centroCosto, bool pantalla, bool formato80mm, const QString& cadenaOdbc);

}  // namespace ast
