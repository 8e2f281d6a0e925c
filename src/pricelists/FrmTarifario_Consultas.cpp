// The look-up of the field the user is in: its tag picks the look-up, the
// chosen code goes into the field, and an Enter there validates (and, in a
// grid cell, stores) it exactly as if it had been typed.
#include "FrmTarifario.h"

#include "grid/CvDbGrid.h"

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
  const char* origen;  // empty: the list headers of the window's family
  bool columnas;       // hand the dialog's own column set
  int numero;
  Escritura escritura;
};

// The tags in the order they are matched (without regard to case).
const Consulta kConsultas[] = {
    {"V_TARIFARIO", "IdLista", "", true, 0, Escritura::Recortado},
    {"V_MA_ARTICULOS", "IdArticulo", "V_MA_ARTICULOS", true, 0, Escritura::Recortado},
    {"V_MA_ARTICULOSDES", "DESCRIPCION", "SELECT Descripcion, IDARTICULO FROM V_MA_ARTICULOS ORDER BY Descripcion",
     true, 0, Escritura::Recortado},
    {"TA_MONEDAS", "CODIGO", "SELECT CODIGO,Descripcion FROM TA_MONEDAS", true, 0, Escritura::Recortado},
    {"VT_PROVEEDORES", "CODIGO", "VT_PROVEEDORES", false, 0, Escritura::TalCual},
    {"V_TA_RUBROS", "IdRUBRO", "V_TA_RUBROS", false, 0, Escritura::Recortado},
    {"V_TA_TIPOARTICULO", "IdTIPO", "V_TA_TIPOARTICULO", false, 0, Escritura::Recortado},
    {"V_TA_POLITICAPRECIOS", "CODIGO", "V_TA_POLITICAPRECIOS", false, 0, Escritura::Recortado},
    {"V_TA_UNIDAD", "IDUNIDAD", "V_TA_UNIDAD", false, 0, Escritura::Recortado},
    {"v_ta_Familias", "IDFAMILIA", "SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS", false, -1,
     Escritura::Recortado},
    {"GRUPOS", "GRUPO", "SELECT GRUPO FROM V_TARIFARIO WHERE NOT GRUPO IS NULL AND GRUPO <>'' GROUP BY GRUPO", false, 0,
     Escritura::SoloSiNoVacio},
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
    campo->setText(FechaElegida);
  } else {
    for (const Consulta& c : kConsultas) {
      if (!vb::EqualsNoCase(tag, QString::fromLatin1(c.tag))) continue;
      auto& dc = corwprint::DialogoConsulta::instancia();
      dc.CampoClave = QLatin1String(c.clave);
      // Fixed texts only: nothing typed by the user reaches these statements.
      const QString origen = *c.origen ? QString::fromUtf8(c.origen)
                                       : QStringLiteral("SELECT IdLista,Nombre FROM ") + TablaActiva +
                                             QStringLiteral("Cab WHERE TIPOLISTA= '") + vb::Trim(TipoLista) +
                                             QStringLiteral("' GROUP BY IdLista,Nombre");
      const QString condicion = vb::EqualsNoCase(QString::fromLatin1(c.tag), u"V_MA_ARTICULOS") && vb::EqualsNoCase(TipoLista, u"V")
                                    ? QStringLiteral("(EnComodato = 0 or EnComodato is null)")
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
