#include "ModeloPercepciones.h"

#include "data/Accesos.h"

#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace pagos {

Comprobacion ModeloPercepciones::Agregar(int provincia, const QString& texto) {
  if (provincia < 0 || provincia >= provincias_.size())
    return {false, QStringLiteral("Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!")};
  const auto& u = accesos::util();
  // "1.234,56" is read as the user writes numbers, or not at all: a text
  // that is no number is refused rather than read up to its first comma.
  const QString t = vb::Trim(texto);
  const vb::Currency importe = u.EsNumero(vb::Variant(t)) ? u.ValorMoneda(t) : vb::Currency();
  if (importe == vb::Currency())
    return {false, QStringLiteral("Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!")};
  // The list's entry holds the name, 200 blanks and the code: the code is
  // read back as its last four characters, the name as its first 200.
  const Provincia& p = provincias_[provincia];
  const QString entrada = p.Descripcion + QString(200, u' ') + p.Codigo;
  const QString codigo = vb::Trim(entrada.right(4));
  ItemPercepcion* item = nullptr;
  for (ItemPercepcion& i : items_)
    if (!item && vb::EqualsNoCase(vb::Trim(i.codigo), codigo)) item = &i;
  if (!item) {
    items_.append(ItemPercepcion{codigo, {}, {}, {}});
    item = &items_.last();
  }
  item->descripcion = vb::Trim(entrada.left(200));
  item->texto = texto;
  item->importe = importe;
  return {};
}

Comprobacion ModeloPercepciones::PuedeEliminar(int item) const {
  if (item < 0 || item >= items_.size())
    return {false, QStringLiteral("Debe seleccionar un item para poder eliminarlo")};
  return {};
}

void ModeloPercepciones::Eliminar(int item) {
  if (item >= 0 && item < items_.size()) items_.removeAt(item);
}

void ModeloPercepciones::Aceptar() {
  pTotalPercepciones = vb::Currency();
  for (const ItemPercepcion& i : items_) pTotalPercepciones += i.importe;
  pAcepto = true;
}

}  // namespace pagos
