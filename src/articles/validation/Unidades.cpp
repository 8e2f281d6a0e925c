// The units of the article and their coefficients: how many base units one
// purchase, stock, transport or barcode unit holds.
#include "articles/frmMA_Articulos.h"

#include "articles/validation/CasoValidacion.h"

#include "platform/corwprint/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QLineEdit>

namespace {

const QString kNoNumerico = QStringLiteral("Debe ingresar un valor numérico!!!");

bool refusaNoNumerico(CasoValidacion& v, bool& invalido) {
  if (v.Valor.isEmpty() || corwprint::Utilidades::instancia().EsNumero(vb::Variant(v.Valor))) return false;
  v.Mensaje = kNoNumerico;
  invalido = true;
  return true;
}

}  // namespace

void frmMA_Articulos::casoIdUnidad(CasoValidacion& v) {
  if (v.Valor.isEmpty()) {
    v.Mensaje = QStringLiteral("Debe Informar la Unidad!!!");
    CampoInvalido = true;
    return;
  }
  corwprint::CamposForm::instancia().SeleccionarTexto(v.Texto);
}

void frmMA_Articulos::casoUnidadMedida(CasoValidacion&) { AjustaCoeficientesUnidades(); }

void frmMA_Articulos::casoCoeficiente(CasoValidacion& v) {
  if (refusaNoNumerico(v, CampoInvalido)) return;
  AjustaCoeficientesUnidades();
}

void frmMA_Articulos::casoCoefEAN(CasoValidacion& v) { refusaNoNumerico(v, CampoInvalido); }

void frmMA_Articulos::AjustaCoeficientesUnidades() {
  auto unidad = [this](const char* dato) {
    const QLineEdit* c = campoPorDato(QString::fromLatin1(dato));
    return vb::Trim(c ? c->text() : QString());
  };
  const QString base = unidad("IdUnidad");
  const QString compra = unidad("UD_CPRA");
  const QString stock = unidad("UD_STOCK");
  const QString transporte = unidad("UD_TTE");
  QLineEdit* coefCompra = TxtCoeficiente[0];
  QLineEdit* coefStock = TxtCoeficiente[1];
  QLineEdit* coefTransporte = TxtCoeficiente[2];
  // In this order: a later rule overwrites an earlier one, so that every two
  // equal units end with the same coefficient.
  const struct {
    const QString& a;
    const QString& b;
    QLineEdit* destino;
    QLineEdit* origen;  // none: 1
  } reglas[] = {
      {compra, base, coefCompra, nullptr},       {stock, base, coefStock, nullptr},
      {transporte, base, coefTransporte, nullptr}, {stock, compra, coefStock, coefCompra},
      {transporte, compra, coefTransporte, coefCompra}, {transporte, stock, coefTransporte, coefStock},
  };
  for (const auto& r : reglas)
    if (vb::EqualsNoCase(r.a, r.b)) r.destino->setText(r.origen ? r.origen->text() : QStringLiteral("1"));
}
