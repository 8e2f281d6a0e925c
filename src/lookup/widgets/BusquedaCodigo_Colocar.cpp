// Placing the code-search control over a host box on a key release, and the
// settings read on the main connection.
#include "BusquedaCodigo.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/TratamientoErrores2.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QLineEdit>

namespace lookup {

namespace {

bool es(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool teclaActiva(int k) {
  return k == 116 || k == 32 || (k >= 48 && k <= 57) || (k >= 65 && k <= 90) || (k >= 96 && k <= 122) || k == 46 ||
         k == 8;
}

// The host box's place in the control's parent, 20 twips higher so that the
// control's search box lies over it.
QPoint lugarSobre(const BusquedaCodigo& control, const QLineEdit& caja, const QString& modo) {
  const int arriba = ui::TwipsToPixels(20);
  if (modo == QLatin1String("0")) {
    // Through the box's containers up to the control's own parent (frames,
    // tab pages), whatever their depth.
    const QWidget* destino = control.parentWidget();
    QPoint p = destino ? destino->mapFromGlobal(caja.mapToGlobal(QPoint(0, 0))) : caja.pos();
    if (destino && destino->isAncestorOf(&caja)) p = caja.mapTo(destino, QPoint(0, 0));
    return p - QPoint(0, arriba);
  }
  if (modo == QLatin1String("1")) return caja.pos() - QPoint(0, arriba);
  return {};
}

}  // namespace

void ActivarBusquedaCodigo(BusquedaCodigo& control, QLineEdit& caja, int KeyCode, const QString& Modo) {
  const QString tagCaja = ui::Tag(&caja);
  const QString recortado = vb::Trim(tagCaja);
  if (es(recortado, "TA_CODIGOSPOSTALES") || es(recortado, "ZONA")) return;
  for (const char* t : {"V_TARIFARIOCAB", "CLASEPR", "VT_MAPINFO_CALLES", "MAPINFO_LOCALIDADES",
                        "MAPINFO_LOCALIDADESCP", "AP_COMPROBANTES", "NROPRCOSTO", "REC", "OT_E", "MA_CUENTASSUC"})
    if (es(tagCaja, t)) return;

  // Every step goes on after a failure.
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  const QString tag = es(tagCaja, "Vt_TA_Cpte") ? QStringLiteral("V_TA_Cpte") : tagCaja;
  if (!teclaActiva(KeyCode)) return;
  QString argumento = tag;
  bool disponible = false;
  e.run([&] { disponible = control.BusquedaDisponible(argumento); });
  if (!disponible) return;

  if (KeyCode != 116 && control.isVisible()) {
    // Open already: only the list is refreshed.
    e.run([&] {
      control.Buscar = caja.text();
      control.Busqueda();
    });
    return;
  }

  const bool fecha = es(tag, "FECHA");
  const bool abierto = control.isVisible();
  e.run([&] { control.setSelStartInicial(caja.cursorPosition()); });
  e.run([&] { control.move(lugarSobre(control, caja, Modo)); });
  e.run([&] {
    const int anchoCaja = ui::PixelsToTwips(caja.width());
    const int ancho = anchoCaja > 3900 ? anchoCaja : (fecha ? 2295 : 3900);
    control.resize(ui::TwipsToPixels(ancho), control.height());
  });
  e.run([&] {
    control.CodigoAnt = caja.text();
    control.CodigoNoConfirmado = caja.text();
    // Read from this box, not from what a host last left in CodigoAnt (a key
    // down of another key, or of another field); F5 on an open search keeps it.
    if (!abierto) control.ValorPrevio = control.CodigoAnt;
  });
  e.run([&] {
    // The calendar sizes the control itself.
    if (!fecha) control.resize(control.width(), 10 * caja.height());
  });
  e.run([&] {
    // Opened anew it searches what the box holds: an empty box starts an
    // empty search, not the text of the search before, to which the keys
    // typed next would be added.
    if (!abierto && !fecha && vb::Trim(caja.text()).isEmpty()) control.TxtBusqueda->clear();
  });
  e.run([&] {
    control.raise();
    control.setVisible(true);
    control.setFocus();
    control.TxtBusqueda->setFocus();
  });
  e.run([&] {
    if (control.Tabla().isEmpty()) {
      const qsizetype i = tag.indexOf(QLatin1String("FIS_"), 0, Qt::CaseInsensitive);
      control.setTabla(i >= 0 ? tag.mid(4) : tag);
    }
  });
  e.run([&] {
    control.Buscar = caja.text();
    control.Busqueda();
  });
  e.run([&] {
    if (!fecha) caja.setText(control.CodigoAnt);
  });
  control.setVisible(true);
}

QString sp_Cfg(const QString& Campo, QString& ValorAux) {
  return LeerCfg(sesion().gDB().gCnn(), Campo, ValorAux,
                 [](const vb::VbError& err) { return TratamientoErrores2(err, 18, QStringLiteral("sp_Cfg")); }, true);
}

}  // namespace lookup
