#pragma once
// Filling the typed lines of the three voucher grids from what LecturaCarga
// read: task lines, article lines (the sheet limit, the business-unit check
// and every per-line step, the merge of repeated lumber-yard lines) and
// other concepts. It reads nothing from the database: every look-up is in
// the sets already read. Null amounts, rates, discounts and quantities read
// as 0 where they take part in arithmetic and leave their own cell empty.
#include "vouchers/LecturaCarga.h"

#include "voucher_lines/Lineas.h"

#include "platform/vb/VbError.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace comprobantes {

// The suite's programs that have rules of their own in the load.
enum class ProgramaCarga { Otro, Comprobantes, SoloRemitos, FacturaPedidos };

struct OpcionesCarga {
  QString tc;
  QString sucNroLetra;
  QString cpteDestino;
  bool compras = false;
  bool convertirMoneda = false;
  bool esModificacion = false;
  bool negar = false;  // quantities with their sign changed (-98)

  // Settings of the load.
  bool pideBultosAPP = false;
  bool noConvertirBLaKG = false;
  bool facturaNPPreparadas = false;
  bool preciosFinales = false;
  bool descargaStockRemitos = false;
  bool entregaParcialRemito = true;
  bool pideDeposito = false;
  bool entregadoMostrador = false;
  double tasaIvaGeneral = 0;
  bool maderera = false;
  QString madTiras;
  QString unidadKg;
  bool loteAutomatico = false;
  // How the task lines show their hours (the setting SeparadorHora).
  QString separadorHora;
  // The business unit an article must belong to; empty: no check.
  std::optional<QString> unidadNegocio;
  ProgramaCarga programa = ProgramaCarga::Otro;
  // The letter of the voucher for the customer's VAT condition.
  QString letraCliente;
  // What is still to deliver of an article of the voucher, and what was
  // applied (the delivery rounds); asked only when the header's round is -1.
  std::function<double(const QString& idArticulo, double& aplicado)> pendienteReparto;
  // Recomputes a line's equivalent quantities; none leaves them as loaded.
  std::function<void(lineas::LineasArticulos&, int linea)> equivalencias;
  // Told once, before the lines, what was read of the articles with
  // equivalences (their master rows and equivalence rows), so that the
  // unit routines read nothing line by line.
  std::function<void(const DatosLeidos&)> precargaEquivalencias;
};

struct LineaNombrada {
  QString codigo;
  QString descripcion;
};

struct ResultadoLineas {
  // Orders invoiced sheet by sheet: customer and number, and the sheets.
  QString nppCliente;
  QString nppIdCpte;
  std::optional<long long> hojas;
  // Lines not loaded, to be named to the user.
  std::vector<LineaNombrada> fueraDeHoja;
  std::vector<LineaNombrada> otraUnidad;
  bool negado = false;  // the negation was on at the end
  // Lumber-yard cells whose text is drawn white (their measures do not
  // apply): line and column of the lines as loaded.
  std::vector<std::pair<int, int>> celdasBlancas;
};

void CargaTareas(const DatosLeidos& d, const OpcionesCarga& op, lineas::LineasTareas& tareas);
ResultadoLineas CargaArticulos(const DatosLeidos& d, const OpcionesCarga& op, lineas::LineasArticulos& articulos);
void CargaOtrosConceptos(const DatosLeidos& d, const OpcionesCarga& op, lineas::LineasOtrosConceptos& otros);

// The arguments of a load; the ones the load hands back are written into it.
struct ArgumentosCarga {
  QString TC;
  QString SucNroLetra;
  std::int64_t IdComplemento = 0;
  bool Compras = false;
  QString Proveedor;
  // In: -98 changes the sign of the quantities; out: the header's round.
  std::int16_t IdRepartoRM = 0;
  bool ConvertirMoneda = false;
  std::optional<CondicionLigada> WhrTareas;
  QString CpteDestino;
  QString LetraDestino;  // an order turned into an invoice takes "A" when empty
  bool esModificacion = false;
  std::optional<CondicionLigada> WhrInsumos;
};

// What a load ended in. Unless `cargado`, the grids are as they were and
// `error` says why; the repair pass of an order may have failed (rolled
// back) or been made before.
struct ResultadoCarga {
  bool cargado = false;
  // Other work held the host's window: nothing was read or changed.
  bool rechazada = false;
  std::optional<vb::VbError> error;
  std::optional<FilaLeida> cabecera;
  ResultadoLineas lineas;
  bool reparacionCorrida = false;
  std::optional<vb::VbError> errorReparacion;
  long long limite = 9999;
  // The notices for the user, in order: sheets, lines past the sheet,
  // lines of another business unit.
  QStringList avisos() const;
};

// How a load's reads (the repair pass and the voucher's sets) are run: handed
// the work, the runner calls it once with the connection to use.
using CorrerLecturas = std::function<void(const std::function<void(DB_Dll&)>& lecturas)>;

// The colour a cell's text takes when its value does not apply (white).
inline constexpr long kColorTextoOculto = 16777215;

// The notice of an order that needs more than one sheet.
QString AvisoHojas(long long hojas, long long limite);

}  // namespace comprobantes
