// Inserting and deleting rows of the price-list grid. A deleted list row
// leaves one price-history row "BAJA DE LA LISTA" with the values shown in
// the grid; the rows and their history rows are written in one transaction.
#include "FrmTarifario.h"
#include "data/Accesos.h"

#include "pricelists/ColumnasTarifario.h"
#include "pricelists/DatosTarifario.h"
#include "pricelists/FilaTarifario.h"

#include "common/widgets/Dll_Display.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QLineEdit>
#include <QSet>

namespace {

using accesos::util;
using accesos::db;

}  // namespace

void FrmTarifario::MsflexKey(ui::FlexGrid* Grid, std::int16_t& KeyCode) {
  vb::ErrorProtocol e(tratarError(QStringLiteral("MSFlexGrid1_KeyDown")));
  // Keys on the row key's column are ignored, on either family.
  if (Grid->Col() == columnas::deClave(Edicion.EsCompra())) return;
  if (KeyCode == 46) {
    e.run([&] {
      if (ui::MsgBox(QStringLiteral("Está segura que desea eliminar el registro seleccionado?"),
                     ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("ATENCIÓN")) == ui::vbYes)
        EliminaFilas();
    });
  } else if (KeyCode == 45) {
    e.run([&] {
      if (CvDbGrid1->PaginaActual() != CvDbGrid1->UltimaPagina()) {
        ui::MsgBox(QStringLiteral("Para agregar artículos a la lista deberá moverse al final de la misma.\n"
                                  "Una vez allí vuelva a intentarlo."),
                   ui::vbInformation, QStringLiteral("Aviso al Usuario"));
        return;
      }
      Grid->AddItem(QString(), Grid->Rows());
      CvDbGrid1->AsignarOrdinal();
    });
  }
}

// Deletes the selected rows that are stored, with their history rows, all or
// none. A row whose key no longer exists (deleted meanwhile) gets no history
// row.
void FrmTarifario::EliminaFilas() {
  // A second Delete key while a deletion runs does nothing.
  const ui::BusyScope ocupado(this);
  if (!ocupado) return;

  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const int primera = g->Row();
  const int ultima = g->RowSel();
  const int paso = primera > ultima ? -1 : 1;

  const corwprint::InfoSistema& info = corwprint::InfoSistema::instancia();
  const QString usuario = info.NombreUsuarioWindows() + u'|' + info.NombreEquipo() + u'|' + sesion().gUsuarioLogeado;

  // The rows of the selection, from the current row towards the other end.
  QList<DatosTarifario::FilaBaja> filas;
  QSet<qint64> vistas;
  for (int i = primera; i != ultima + paso; i += paso) {
    const FilaTarifario fila = filaTarifario(i);
    // A row never stored has nothing to delete.
    if (fila.id == 0 || vistas.contains(fila.id)) continue;
    vistas.insert(fila.id);
    DatosTarifario::FilaBaja f;
    f.id = fila.id;
    f.articulo = util().FormatoCodigo(fila.articulo, 25);
    f.unidad = util().FormatoCodigo(fila.unidad, 4);
    f.moneda = fila.moneda;
    f.costo = fila.costo;
    f.precios = fila.precios;
    filas.append(f);
  }

  common::gDisplay().CartelInicio(QStringLiteral("Eliminando Registros!!!"), false);
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err); });
  const DatosTarifario datos(
      db(),
      util().FormatoCodigo(
          txtFields[corwprint::CamposForm::instancia().IndiceCampo(QStringLiteral("IdLista"), txtFields)]->text(), 4),
      Edicion.tipo);
  const DatosTarifario::Escritura r = datos.EliminarFilas(filas, vb::dateText(vb::Now()), usuario, e);
  if (!r.ok) {
    common::gDisplay().CartelCerrar();
    // Nothing was deleted: the grid stays as it is.
    if (!r.error.isEmpty()) ui::MsgBox(r.error, ui::vbOKOnly);
    return;
  }
  e.run([&] {
    CvDbGrid1->OlvidarConteo();
    CvDbGrid1->CargarPaginas();
  });
  e.run([&] { g->Refresh(); });
  common::gDisplay().CartelCerrar();
  ui::MsgBox(QStringLiteral("Proceso Finalizado!!!"), ui::vbInformation, QStringLiteral("Aviso al Usuario"));
}
