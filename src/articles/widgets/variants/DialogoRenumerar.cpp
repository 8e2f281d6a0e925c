#include "articles/widgets/variants/DialogoRenumerar.h"

#include "articles/variants/RenumeraTalles.h"
#include "common/widgets/frmMsgBox.h"

#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"

namespace articulos::variantes {

namespace {

QString resumen(const ResultadoRenumeracion& r) {
  QString t = QStringLiteral("Correccion terminada.\nTalles numerados: %1. Colores numerados: %2.\nVariantes convertidas: "
                             "%3. Variantes eliminadas: %4. Descripciones corregidas: %5.")
                  .arg(r.tallesNumerados)
                  .arg(r.coloresNumerados)
                  .arg(r.variantesConvertidas)
                  .arg(r.variantesBorradas)
                  .arg(r.descripcionesReescritas);
  if (!r.conservadas.isEmpty())
    t += QStringLiteral("\n\nNo se eliminaron porque tienen listas o stock:\n") + r.conservadas.join(u'\n');
  if (!r.sinConvertir.isEmpty())
    t += QStringLiteral("\n\nQuedaron sin corregir:\n") + r.sinConvertir.join(u'\n');
  return t;
}

}  // namespace

bool PideYRenumera(QWidget* ventana, DB_Dll& db, const std::function<void(const QString&)>& progreso) {
  const QString clave = ui::InputBoxClave(QStringLiteral("clave"), QStringLiteral("no usar RENUMERAR"));
  if (!ClaveRenumeracionValida(db, clave)) {
    common::MostrarMsgTemporal(QStringLiteral("CLAVE INCORRECTA"), 0, QStringLiteral("ATENCION"), 0);
    return false;
  }
  // The repair rewrites the catalogue and every variant of the database.
  if (ui::MsgBox(QStringLiteral("Se corregiran los codigos de talles y colores de todas las variantes. Desea continuar?"),
                 ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("Aviso")) != ui::vbYes)
    return false;
  ResultadoRenumeracion r;
  {
    ui::BusyScope ocupado(ventana);
    if (!ocupado) return false;
    r = RenumeraTalles(db, progreso);
  }
  if (!r.ok) {
    common::MostrarMsgTemporal(r.error, 16, QStringLiteral("Aviso"), 0);
    return false;
  }
  common::MostrarMsgTemporal(resumen(r), 64, QStringLiteral("Aviso"), 0);
  return true;
}

}  // namespace articulos::variantes
