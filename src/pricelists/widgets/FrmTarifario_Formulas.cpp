// The list's price formulas: a formula evaluated over one grid row, applying
// the nine formulas to the whole list (DatosTarifarioFormulas runs it under
// the window's notice), and the formulas help panel.
#include "FrmTarifario.h"
#include "data/Accesos.h"

#include "pricelists/ColumnasTarifario.h"
#include "pricelists/DatosTarifarioFormulas.h"
#include "pricelists/FilaTarifario.h"
#include "pricelists/FormulaPrecio.h"
#include "pricelists/MargenTarifario.h"
#include "pricelists/TrabajoAparte.h"

#include "common/widgets/Dll_Display.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <optional>

namespace {

using accesos::util;
using accesos::db;

// The boxes of the nine formulas, in the order they are applied.
constexpr const char* kCajasFormula[] = {"FCosto",  "FClase1", "FClase2", "FClase3", "FClase4",
                                         "FClase5", "FClase6", "FClase7", "FClase8"};

}  // namespace

void FrmTarifario::EvaluarFormula(QString& formula, int fila, vb::Currency& resultado) {
  const FilaTarifario f = filaTarifario(fila);
  const auto delMaestro = [&](const char* columna) {
    return DatosTarifarioFormulas::DatoDelMaestro(db(), util().FormatoCodigo(f.articulo, 25), QLatin1String(columna));
  };
  std::optional<vb::Currency> general;
  resultado = FormulaPrecio::Evaluar(formula, [&](VariableFormula v) {
    switch (v) {
      case VariableFormula::Costo:
        return f.costo;
      case VariableFormula::Iva:
        general.reset();  // every value is read again when the formula names it again
        return DatosTarifarioFormulas::TasaOGeneral(delMaestro("TASAIVA"), general);
      case VariableFormula::Kilos:
        return delMaestro("KILOS");
      case VariableFormula::M3:
        return delMaestro("M3");
      case VariableFormula::Impuestos:
        return delMaestro("IMPUESTOSINTERNOS");
      default:
        return f.precio(int(v) - int(VariableFormula::Clase1) + 1);
    }
  });
}

void FrmTarifario::AplicarFormulas() {
  DatosTarifarioFormulas::Aplicacion a;
  a.lista = util().FormatoCodigo(vb::Trim(txtFields[0]->text()), 4);
  a.tipo = vb::Trim(Edicion.tipo);
  // The rows the grid holds: every page of the load, its filters and search
  // as the grid reads them; never the rows the load left out. A load of the
  // whole list needs no condition of its own.
  a.filasCargadas = DatosTarifarioFormulas::FilasDeLaCarga(db(), CvDbGrid1->NombreObjeto(), CvDbGrid1->CondicionWhere(),
                                                          txtFields[0]->text(), Edicion.tipo);
  long filas = 0;
  vb::ErrorProtocol(tratarError(QStringLiteral("AplicarFormulas"))).run([&] {
    filas = DatosTarifarioFormulas::FilasAAplicar(db(), a);
  });
  if (ui::MsgBox(DatosTarifarioFormulas::Pregunta(filas), ui::vbYesNo + ui::vbQuestion, QStringLiteral("Atención!")) !=
      ui::vbYes)
    return;

  // The window takes no other command (nor closes) while the formulas are applied.
  const ui::BusyScope ocupado(this);
  if (!ocupado) return;
  // The formulas as they are stored (no blanks); an empty box stores none
  // and leaves its column's values alone.
  bool conIva = false;
  for (std::size_t i = 0; i < a.formulas.size(); ++i) {
    a.formulas[i] = FormulaPrecio::SinBlancos(vb::Trim(txtFields.ByDataField(QLatin1String(kCajasFormula[i]))->text()));
    conIva = conIva || (!a.formulas[i].isEmpty() && FormulaPrecio::Nombra(a.formulas[i], VariableFormula::Iva));
  }
  a.vinculada = ChkActualizaBase->isChecked();
  a.esCompra = Edicion.EsCompra();
  a.proveedor = vb::Trim(txtFields.ByDataField(QStringLiteral("CUENTAPROVEEDOR"))->text());
  if (a.esCompra) a.ajustesVentas = filanueva::ajustesConfigurados();
  // The stored margin follows a new cost or sales price, as a typed one
  // makes it follow (none without a sales class).
  a.claseVenta = columnas::claseDe(Edicion.ajustes.colClasePrecioVenta);
  a.decimales = vb::Variant(Edicion.ajustes.decimalesPrecio);
  const bool listaConIva = ChkConIVa->checkState() != Qt::Unchecked;
  // Worked out on the worker: the window's settings go as values.
  const AjustesMargen ajustes{Edicion.ajustes.decimalesPrecio, Edicion.ajustes.tasaIVAGeneral};
  a.margen = [ajustes, listaConIva](const vb::Currency& costo, const vb::Currency& precio, bool exento, double tasa) {
    return PorcentajeUtilidad(costo, vb::Currency(), precio, true, listaConIva, exento, tasa, ajustes);
  };
  // The settings are read here: the run's connection is not this thread's.
  if (conIva) {
    std::optional<vb::Currency> general;
    a.tasaGeneral = DatosTarifarioFormulas::TasaOGeneral(vb::Currency(), general);
  }

  common::Dll_Display& cartel = common::gDisplay();
  cartel.CartelInicio(QStringLiteral("Aplicando Fórmulas!!!"), true);
  // The window waits; only the notice (and its cancel button) answers.
  setEnabled(false);
  // The run holds its transaction on a connection of its own, off this
  // thread, which keeps serving the notice meanwhile. The notice is drawn a
  // few times a second, not per row; the run waits while it is.
  QElapsedTimer ultimoAviso;
  DatosTarifarioFormulas::Resultado r;
  try {
    trabajoaparte::Correr(db(), [&](DB_Dll& propia) {
      r = DatosTarifarioFormulas::Aplicar(propia, a, [&](long procesadas, bool siempre) {
        if (!siempre && ultimoAviso.isValid() && ultimoAviso.elapsed() < 100) return false;
        bool cancelado = false;
        ui::runOnUi([&] {
          cartel.CartelMostrar(cancelado,
                               vb::Variant(QStringLiteral("Registros Actualizados: ") + QString::number(procesadas)),
                               std::nullopt, vb::Variant(QString(procesadas % 30, u'.')));
        });
        ultimoAviso.start();
        return cancelado;
      });
      return !r.error;
    });
  } catch (const vb::VbError& e) {
    // The run's connection could not be opened: nothing was written.
    r.error = e.Description;
  }
  cartel.CartelCerrar();
  setEnabled(true);

  if (r.error) {
    Edicion.huboError = true;
    ui::MsgBox(QStringLiteral("No se pudieron aplicar las fórmulas; la lista quedó como estaba.\r\n") + *r.error,
               ui::vbCritical + ui::vbOKOnly, QStringLiteral("Aviso al operador..."));
    return;
  }
  if (r.cancelado) {
    ui::MsgBox(QStringLiteral("Proceso cancelado: la lista quedó como estaba."), ui::vbInformation,
               QStringLiteral("Aviso al usuario"));
    return;
  }
  // The shown page with what was stored, and its margins recomputed.
  CvDbGrid1->CargarPaginas();
  ui::MsgBox(DatosTarifarioFormulas::TextoResultado(r), r.actualizadas > 0 ? ui::vbInformation : ui::vbExclamation,
             QStringLiteral("Aviso al usuario"));
}

// ---- the formulas help panel ----------------------------------------------------

void FrmTarifario::ImgFormulasHelp_Click() { FrmformulasHelp->setVisible(true); }
void FrmTarifario::lblCerrar_Click() { FrmformulasHelp->setVisible(false); }

void FrmTarifario::lblCerrar_MouseMove() {
  QFont f = lblCerrar->font();
  f.setBold(true);
  lblCerrar->setFont(f);
}

void FrmTarifario::FrmformulasHelp_MouseMove() {
  QFont f = lblCerrar->font();
  f.setBold(false);
  lblCerrar->setFont(f);
}
