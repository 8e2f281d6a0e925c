// The validation frame of the article window: every confirmed box goes
// through CampoValida, which runs the case of the box's data field, shows a
// refusal and refreshes the descriptions of coded boxes.
#include "articles/frmMA_Articulos.h"

#include "articles/validation/CasoValidacion.h"

#include "platform/ui/ControlData.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/Strings.h"

#include <QLineEdit>

#include <array>

namespace {

using Caso = void (frmMA_Articulos::*)(CasoValidacion&);

// Whether `campo` is `base` followed by a number from `desde` to `hasta`.
bool numerado(const QString& campo, QStringView base, int desde, int hasta) {
  if (campo.size() <= base.size() || !vb::EqualsNoCase(QStringView(campo).left(base.size()), base)) return false;
  bool ok = false;
  const int n = QStringView(campo).mid(base.size()).toInt(&ok);
  return ok && n >= desde && n <= hasta;
}

bool es(const QString& campo, std::initializer_list<QStringView> nombres) {
  for (QStringView n : nombres)
    if (vb::EqualsNoCase(campo, n)) return true;
  return false;
}

// The cases in the order they are tried; the first that matches runs.
Caso casoDe(const QString& c) {
  if (es(c, {u"IDArticulo"})) return &frmMA_Articulos::casoIdArticulo;
  if (es(c, {u"CuentaProveedor"})) return &frmMA_Articulos::casoCuentaProveedor;
  if (es(c, {u"CuentaContable", u"CuentaContableC"})) return &frmMA_Articulos::casoCuentaContable;
  if (es(c, {u"Costo"})) return &frmMA_Articulos::casoCosto;
  if (numerado(c, u"PRECIO", 1, 8) || es(c, {u"IMPUESTOS"})) return &frmMA_Articulos::casoPrecio;
  if (numerado(c, u"UTL_P", 1, 8)) return &frmMA_Articulos::casoUtilidadClase;
  if (es(c, {u"TasaIVA"})) return &frmMA_Articulos::casoTasaIva;
  if (es(c, {u"descripcion"})) return &frmMA_Articulos::casoDescripcion;
  if (es(c, {u"INSUMO_Descripcion"})) return &frmMA_Articulos::casoInsumoDescripcion;
  if (es(c, {u"INSUMO_IDArticulo"})) return &frmMA_Articulos::casoInsumoArticulo;
  if (es(c, {u"INSUMO_IDUnidad"})) return &frmMA_Articulos::casoInsumoUnidad;
  if (es(c, {u"INSUMO_ClasePr"})) return &frmMA_Articulos::casoInsumoClase;
  if (es(c, {u"INSUMO_Cantidad"})) return &frmMA_Articulos::casoInsumoCantidad;
  if (es(c, {u"IdUnidad"})) return &frmMA_Articulos::casoIdUnidad;
  if (es(c, {u"PoliticaPrecios"})) return &frmMA_Articulos::casoPoliticaPrecios;
  if (es(c, {u"TAREA_IDArticulo"})) return &frmMA_Articulos::casoTareaArticulo;
  if (es(c, {u"TAREA_MINUTOS"})) return &frmMA_Articulos::casoTareaMinutos;
  if (es(c, {u"TAREA_SEGUNDOS"})) return &frmMA_Articulos::casoTareaSegundos;
  if (es(c, {u"IDFAMILIA"})) return &frmMA_Articulos::casoFamilia;
  if (es(c, {u"UTILIDAD"})) return &frmMA_Articulos::casoUtilidad;
  if (es(c, {u"UD_CPRA", u"UD_STOCK", u"UD_TTE"})) return &frmMA_Articulos::casoUnidadMedida;
  if (es(c, {u"CoefCpra", u"CoefStk", u"CoefTTe"})) return &frmMA_Articulos::casoCoeficiente;
  if (numerado(c, u"CoefEAN", 1, 4)) return &frmMA_Articulos::casoCoefEAN;
  if (es(c, {u"CodigoBarra", u"CodigoBarraDun"}) || numerado(c, u"CodigoBarra", 1, 4))
    return &frmMA_Articulos::casoCodigoBarra;
  if (numerado(c, u"DTO", 1, 5) || numerado(c, u"REC", 1, 3)) return &frmMA_Articulos::casoDescuento;
  if (es(c, {u"CodigoArtProveedor"})) return &frmMA_Articulos::casoCodigoArtProveedor;
  if (es(c, {u"IdRubro"})) return &frmMA_Articulos::casoRubro;
  if (es(c, {u"NLCCuentaProveedor"})) return &frmMA_Articulos::casoNLCCuentaProveedor;
  return nullptr;
}

}  // namespace

bool frmMA_Articulos::CampoValida(QLineEdit* Texto) {
  if (!Texto) return false;
  CampoInvalido = false;
  CasoValidacion v;
  v.Texto = Texto;
  v.Valor = vb::Trim(Texto->text());
  v.Campo = ui::DataField(Texto);
  if (Caso caso = casoDe(v.Campo)) (this->*caso)(v);
  if (!CampoInvalido) {
    if (!vb::Trim(ui::Tag(Texto)).isEmpty() && !mGrabando) VerRelacion();
    if (!CampoInvalido) return true;
  }
  // Message exit.
  if (!v.Mensaje.isEmpty()) {
    ui::MsgBox(v.Mensaje, ui::vbInformation, QStringLiteral("Aviso al operador..."));
    Texto->setFocus();
  }
  return false;
}

void frmMA_Articulos::casoIdArticulo(CasoValidacion& v) { validaCodigo(v.Texto); }

// Descriptions of coded boxes come with the look-ups.
void frmMA_Articulos::VerRelacion() {}

// ---- the look-up command and the check before a save ------------------------------

bool frmMA_Articulos::DatosValidos() {
  ui::MsgBox(QStringLiteral("La validación del artículo: todavía no está disponible en esta versión."),
             ui::vbInformation, QStringLiteral("Aviso al operador..."));
  return false;
}

void frmMA_Articulos::ConsultarCampo() {}
