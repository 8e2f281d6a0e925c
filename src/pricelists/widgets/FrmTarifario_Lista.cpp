// Checking a list header as a whole, and deleting a list.
//
// A list goes with its rows, its header and its decimals setting together or
// not at all: a header without rows (or rows without a header) would show an
// empty list that can no longer be deleted from the window.
#include "FrmTarifario.h"
#include "data/Accesos.h"

#include "pricelists/ColumnasTarifario.h"
#include "pricelists/DatosTarifario.h"
#include "pricelists/FilaTarifario.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>

namespace {

using accesos::util;
using accesos::db;

// The hourglass while the routine runs, whatever way it ends.
class RelojDeArena {
 public:
  RelojDeArena() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~RelojDeArena() { QApplication::restoreOverrideCursor(); }
  RelojDeArena(const RelojDeArena&) = delete;
  RelojDeArena& operator=(const RelojDeArena&) = delete;
};

}  // namespace

bool FrmTarifario::DatosValidos() {
  Edicion.huboError = false;
  for (QLineEdit* campo : txtFields) {
    CampoValida(campo);
    if (Edicion.huboError) break;
  }
  return !Edicion.huboError;
}

void FrmTarifario::ActualizarDatos() {
  const QString rutina = QStringLiteral("ACTUALIZAR DATOS");
  Edicion.huboError = false;
  vb::ErrorProtocol e(tratarError(rutina));
  RelojDeArena reloj;

  if (Edicion.EsBaja()) {
    const DatosTarifario datos(
        db(), util().FormatoCodigo(vb::Trim(txtFields.ByDataField(QStringLiteral("IdLista"))->text()), 4),
        vb::Trim(Edicion.tipo));
    // Retrying repeats the whole deletion; ignoring leaves the list whole.
    bool borrada = false;
    e.run([&] {
      datos.BorrarLista(Edicion.tabla, claveDecimales(), rutina);
      borrada = true;
    });
    if (!borrada) {
      Edicion.huboError = true;
      return;
    }
  }

  if (!Edicion.ajustes.actualizaArticulos) return;
  // The rows on screen go to the article master: all of them or none.
  e.run([&] {
    ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
    QList<DatosTarifario::FilaMaestro> filas;
    for (int i = 1; i < g->Rows(); ++i) {
      const FilaTarifario fila = filaTarifario(i);
      const QString articulo = vb::Trim(fila.articulo);
      if (articulo.isEmpty()) continue;
      DatosTarifario::FilaMaestro f;
      f.articulo = util().FormatoCodigo(articulo, 25);
      f.costo = fila.costo;
      // Classes 1 to 5: the master's prices.
      for (int n = 1; n <= 5; ++n) f.precios[std::size_t(n - 1)] = fila.precio(n);
      // The master keeps currency codes right-aligned, as its currency table does.
      const vb::Variant moneda = CvDbGrid1->Valor(i, columnas::kMoneda);
      if (!vb::Trim(FilaTarifario::texto(moneda)).isEmpty())
        f.moneda = util().FormatoCodigo(QString::number(static_cast<qint64>(util().ValorMoneda(moneda).toDouble())), 4);
      filas << f;
    }
    DatosTarifario::ActualizarMaestro(db(), filas);
  });
  if (e.left()) Edicion.huboError = true;
}
