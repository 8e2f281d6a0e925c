// The look-up of the field the user is in: its tag picks the look-up, the
// chosen code goes into the field, and an Enter there validates (and, in a
// grid cell, stores) it exactly as if it had been typed.
#include "FrmTarifario.h"

#include "pricelists/DatosTarifarioConsultas.h"

#include "data/Accesos.h"
#include "grid/widgets/CvDbGrid.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/ui/ControlData.h"
#include "platform/vb/Strings.h"

#include <QLineEdit>

namespace {

// How the chosen value goes into the field.
enum class Escritura { Recortado, TalCual, SoloSiNoVacio };

struct Consulta {
  const char* tag;
  const char* clave;
  bool columnas;  // hand the dialog's own column set
  int numero;
  Escritura escritura;
};

// The tags in the order they are matched (without regard to case); what
// each lists is the gateway's.
const Consulta kConsultas[] = {
    {"V_TARIFARIO", "IdLista", true, 0, Escritura::Recortado},
    {"V_MA_ARTICULOS", "IdArticulo", true, 0, Escritura::Recortado},
    {"V_MA_ARTICULOSDES", "DESCRIPCION", true, 0, Escritura::Recortado},
    {"TA_MONEDAS", "CODIGO", true, 0, Escritura::Recortado},
    {"VT_PROVEEDORES", "CODIGO", false, 0, Escritura::TalCual},
    {"V_TA_RUBROS", "IdRUBRO", false, 0, Escritura::Recortado},
    {"V_TA_TIPOARTICULO", "IdTIPO", false, 0, Escritura::Recortado},
    {"V_TA_POLITICAPRECIOS", "CODIGO", false, 0, Escritura::Recortado},
    {"V_TA_UNIDAD", "IDUNIDAD", false, 0, Escritura::Recortado},
    {"v_ta_Familias", "IDFAMILIA", false, -1, Escritura::Recortado},
    {"GRUPOS", "GRUPO", false, 0, Escritura::SoloSiNoVacio},
};

}  // namespace

void FrmTarifario::CmdConsultar() {
  // Before any box had the focus there is no field to look up.
  QLineEdit* campo = CampoActivo;
  if (!campo) return;
  const QString tag = ui::Tag(campo);
  if (tag.isEmpty()) return;

  if (vb::EqualsNoCase(tag, u"Fecha")) {
    // Dates have no look-up: the field takes the date chosen last, if any.
    campo->setText(Edicion.fechaElegida);
  } else {
    for (const Consulta& c : kConsultas) {
      if (!vb::EqualsNoCase(tag, QString::fromLatin1(c.tag))) continue;
      auto& dc = corwprint::DialogoConsulta::instancia();
      dc.CampoClave = QLatin1String(c.clave);
      const QString origen = DatosTarifarioConsultas::OrigenConsulta(accesos::db(), QString::fromLatin1(c.tag),
                                                                           Edicion.tabla, Edicion.tipo);
      const QString condicion = vb::EqualsNoCase(QString::fromLatin1(c.tag), u"V_MA_ARTICULOS") && vb::EqualsNoCase(Edicion.tipo, u"V")
                                    ? DatosTarifarioConsultas::SinComodato()
                                    : QString();
      const QStringList columnas = dc.ColumnasConsulta;
      dc.MostrarConsulta(origen, c.columnas ? &columnas : nullptr, {}, {}, condicion, {}, c.numero, {}, this);
      const QString elegido = dc.ValorElegido;
      switch (c.escritura) {
        case Escritura::Recortado:
          campo->setText(vb::Trim(elegido));
          break;
        case Escritura::TalCual:
          campo->setText(elegido);
          break;
        case Escritura::SoloSiNoVacio:
          if (!vb::Trim(elegido).isEmpty()) campo->setText(vb::Trim(elegido));
          break;
      }
      break;
    }
  }

  // Enter in the field, whatever was chosen.
  const QString nombre = campo->objectName();
  const int indice = txtFields.IndexOf(campo);
  if (indice >= 0) {
    int tecla = 13;
    txtFields_KeyDown(indice, tecla, 0);
  } else if (campo == CvDbGrid1->txtEdit || vb::EqualsNoCase(nombre, u"TxtEdit1")) {
    campo->setVisible(true);
    campo->setFocus();
    std::int16_t tecla = 13;
    std::int16_t shift = 0;
    CvDbGrid1_txtEditKeyDown(tecla, shift);
  }
}
