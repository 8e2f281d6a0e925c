// Checking a list header as a whole, and deleting a list.
//
// A list goes with its rows, its header and its decimals setting together or
// not at all: a header without rows (or rows without a header) would show an
// empty list that can no longer be deleted from the window.
#include "FrmTarifario.h"
#include "data/Accesos.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/CvDbGrid.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/TransactionScope.h"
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

using accesos::literal;

// EjecutaConsultaSQL reports nothing: a statement the database refused is
// raised here, so that the caller's transaction rolls back.
void ejecutarOFallar(const QString& sql, const QString& rutina) {
  if (db().EjecutaConsultaSQL(sql)) return;
  vb::VbError falla = db().ErrorDeEjecucion();
  falla.Source = rutina;
  throw falla;
}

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
  HuboError = false;
  for (QLineEdit* campo : txtFields) {
    CampoValida(campo);
    if (HuboError) break;
  }
  return !HuboError;
}

void FrmTarifario::ActualizarDatos() {
  const QString rutina = QStringLiteral("ACTUALIZAR DATOS");
  HuboError = false;
  vb::ErrorProtocol e(tratarError(rutina));
  RelojDeArena reloj;

  if (!EsAlta && !EsModificacion && EsBaja) {
    const QString codigo = util().FormatoCodigo(vb::Trim(txtFields.ByDataField(QStringLiteral("IdLista"))->text()), 4);
    const QString condicion = QStringLiteral(" WHERE IDLISTA =") + literal(codigo) + QStringLiteral(" AND TIPOLISTA = ") +
                              literal(vb::Trim(TipoLista));
    const QString sentencias[] = {
        QStringLiteral("DELETE FROM ") + TablaActiva + condicion,
        QStringLiteral("DELETE FROM ") + TablaActiva + QStringLiteral("Cab") + condicion,
        QStringLiteral("delete from ta_configuracion where clave = ") + literal(claveDecimales()),
    };
    // Retrying repeats the whole deletion; ignoring leaves the list whole.
    bool borrada = false;
    e.run([&] {
      ado::TransactionScope tx(db().gCnn());
      for (const QString& sql : sentencias) ejecutarOFallar(sql, rutina);
      tx.commit();
      borrada = true;
    });
    if (!borrada) {
      HuboError = true;
      return;
    }
  }

  if (!ActualizaArticulos) return;
  // The rows on screen go to the article master: one prepared statement,
  // all of them or none.
  e.run([&] {
    ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
    ado::Command cmd;
    cmd.setActiveConnection(db().gCnn());
    cmd.setCommandText(QStringLiteral(
        "UPDATE V_MA_ARTICULOS SET COSTO = ?, PRECIO1 = ?, PRECIO2 = ?, PRECIO3 = ?, PRECIO4 = ?, PRECIO5 = ?, "
        "MONEDA = ISNULL(?, MONEDA) WHERE IDARTICULO = ?"));
    cmd.setPrepared(true);
    ado::TransactionScope tx(db().gCnn());
    for (int i = 1; i < g->Rows(); ++i) {
      const QString articulo = vb::Trim(g->TextMatrix(i, 1));
      if (articulo.isEmpty()) continue;
      QList<vb::Variant> valores;
      valores << vb::Variant(util().ValorMoneda(g->TextMatrix(i, 9)));
      for (int col = 11; col <= 15; ++col) valores << vb::Variant(util().ValorMoneda(g->TextMatrix(i, col)));
      // The master keeps currency codes right-aligned, as its currency table does.
      const QString moneda = vb::Trim(g->TextMatrix(i, 19));
      valores << (moneda.isEmpty()
                      ? vb::Variant::Null()
                      : vb::Variant(util().FormatoCodigo(
                            QString::number(static_cast<qint64>(util().ValorMoneda(moneda).toDouble())), 4)));
      valores << vb::Variant(util().FormatoCodigo(articulo, 25));
      cmd.Execute(nullptr, valores, ado::adExecuteNoRecords);
    }
    tx.commit();
  });
  if (e.left()) HuboError = true;
}
