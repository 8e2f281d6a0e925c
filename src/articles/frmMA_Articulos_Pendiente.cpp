// Field validation, the look-up command, the save and the windows of prices,
// similar articles and quick creation are not available yet: their entry
// points tell the user so. The code box is the exception: accepting a code
// is the road by which every article is loaded or started.
#include "frmMA_Articulos.h"

#include "platform/corwprint/CamposForm.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/MsgBox.h"

#include <QLineEdit>

namespace {

void noDisponible(const QString& que) {
  ui::MsgBox(que + QStringLiteral(": todavía no está disponible en esta versión."), ui::vbInformation,
             QStringLiteral("Aviso al operador..."));
}

}  // namespace

bool frmMA_Articulos::CampoValida(QLineEdit* Texto) {
  if (!Texto) return false;
  if (Texto == txtFields[corwprint::CamposForm::instancia().IndiceCampo(QStringLiteral("IdArticulo"), txtFields)])
    return validaCodigo(Texto);
  // Other values are taken as typed until their validation is available.
  CampoInvalido = false;
  return true;
}

bool frmMA_Articulos::DatosValidos() {
  noDisponible(QStringLiteral("La validación del artículo"));
  return false;
}

void frmMA_Articulos::ActualizarDatos() {
  noDisponible(QStringLiteral("La grabación del artículo"));
  CampoInvalido = true;
}

void frmMA_Articulos::ConsultarCampo() { noDisponible(QStringLiteral("La consulta")); }

void frmMA_Articulos::CmdArtSimilares_Click() { noDisponible(QStringLiteral("Artículos similares")); }

void frmMA_Articulos::CmdBaseMaestra_Click() { noDisponible(QStringLiteral("La carga rápida")); }

// The margin box by price policy and the net-of-VAT labels come with the
// price routines.
void frmMA_Articulos::UtilidadEnabled() {}
void frmMA_Articulos::MuestraPreciosSinIva() {}
