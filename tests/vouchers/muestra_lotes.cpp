// Renders the lot and position dialogs as the engine opens them from the
// test host on the demo business, for a person to look at: the pick of 6
// units of the article kept by lot, and the positions of 10 units of the
// article kept by position and lot. Run through scripts/screenshots.
//
//   kt-muestra-lotes LOTES.png POSICIONES.png BASE.db
#include "VentanaComprobantePrueba.h"

#include "vouchers/ClsCmnCptes.h"
#include "vouchers/lotes/PresentadorLotes.h"
#include "vouchers/lotes/widgets/FrmCargaLotesySeries.h"
#include "vouchers/lotes/widgets/FrmLoteyPosicion.h"

#include "articles/costos/Stock.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/vb/Regional.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTextStream err(stderr);
  const QStringList args = app.arguments();
  if (args.size() < 4) {
    err << "uso: kt-muestra-lotes LOTES.png POSICIONES.png BASE.db" << Qt::endl;
    return 2;
  }
  vb::applySystemSeparators();
  DB_Dll& db = sesion().gDB();
  db.gServidor = QStringLiteral("sqlite:");
  db.gDBName = db.gUsuario = db.gUserPassWord = args[3];
  db.OpenServerADODB(false, 3, QString(), false, false);
  if (!db.gOpenFlag) {
    err << "no se abre " << args[3] << Qt::endl;
    return 1;
  }
  VentanaComprobantePrueba v;
  v.show();
  QApplication::processEvents();
  bool guardado = true;
  // Each dialog is shown over the host, pictured and left unaccepted.
  const auto retratar = [&](QDialog& d, const QString& archivo) {
    d.show();
    QApplication::processEvents();
    guardado = d.grab().save(archivo) && guardado;
    d.hide();
  };
  lotes::PresentadorLotes p;
  p.cargaLotesSeries = [&](lotes::CargaLotesSeries& m) {
    lotes::FrmCargaLotesySeries f(m, &v);
    retratar(f, args[1]);
  };
  p.lotesPosiciones = [&](lotes::LotesPosiciones& m) {
    lotes::FrmLoteyPosicion f(m, &v);
    retratar(f, args[2]);
  };
  lotes::setPresentador(p);

  ClsCmnCptes motor;
  const QString lote = QStringLiteral("250");
  const QString posicion = QStringLiteral("263");
  const auto descripcion = [&](const QString& codigo) {
    return db.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), codigo.rightJustified(25, u' '), QStringLiteral("DESCRIPCION"),
                         QStringLiteral("IDARTICULO"), 8, QString(), false, false)
        .toString();
  };
  double cantidad = 6;
  QString deposito, claves, cantidades;
  motor.PideSerieLote_Salidas(v.articulos, lote, descripcion(lote), cantidad, {}, {}, claves,
                              cantidades, true, false, false, deposito, true);
  QString posiciones, lotes;
  const QString unidad = articulos::Stock(db).UnidadBaseArticulo(posicion).rightJustified(4, u' ');
  motor.PidePosicionLote(posicion, unidad, 10, QStringLiteral("1"), {}, {}, posiciones, lotes, true, true);
  if (!guardado) {
    err << "no se guardan las imágenes" << Qt::endl;
    return 1;
  }
  return 0;
}
