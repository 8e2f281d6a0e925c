// The units of the article and their coefficients: how many base units one
// purchase, stock, transport or barcode unit holds.
#include "articles/widgets/frmMA_Articulos.h"

#include "articles/widgets/validation/CasoValidacion.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/vb/Strings.h"

#include <QLineEdit>

void frmMA_Articulos::casoIdUnidad(CasoValidacion& v) {
  if (AplicaResultado(*this, v, articulos::ReglasArticulo::IdUnidad(v.Valor)))
    corwprint::CamposForm::instancia().SeleccionarTexto(v.Texto);
}

void frmMA_Articulos::casoUnidadMedida(CasoValidacion&) { AjustaCoeficientesUnidades(); }

void frmMA_Articulos::casoCoeficiente(CasoValidacion& v) {
  if (AplicaResultado(*this, v, articulos::ReglasArticulo::Coeficiente(v.Valor))) AjustaCoeficientesUnidades();
}

void frmMA_Articulos::casoCoefEAN(CasoValidacion& v) {
  AplicaResultado(*this, v, articulos::ReglasArticulo::Coeficiente(v.Valor));
}

void frmMA_Articulos::AjustaCoeficientesUnidades() {
  auto unidad = [this](const char* dato) {
    const QLineEdit* c = campoPorDato(QString::fromLatin1(dato));
    return vb::Trim(c ? c->text() : QString());
  };
  const std::array<QString, 3> antes{TxtCoeficiente[0]->text(), TxtCoeficiente[1]->text(), TxtCoeficiente[2]->text()};
  const std::array<QString, 3> despues = articulos::ReglasArticulo::CoeficientesUnidades(
      unidad("IdUnidad"), unidad("UD_CPRA"), unidad("UD_STOCK"), unidad("UD_TTE"), antes);
  for (int i = 0; i < 3; ++i)
    if (despues[i] != antes[i]) TxtCoeficiente[i]->setText(despues[i]);
}
