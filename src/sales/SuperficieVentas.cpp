#include "sales/SuperficieVentas.h"

#include "platform/vb/GlobalState.h"

namespace {

bool esCajaDeVentas(const QString& campo) {
  return campo == QLatin1String("SUCURSAL") || campo == QLatin1String("LETRA") || campo == QLatin1String("NUMERO");
}

}  // namespace

SuperficieVentas& SuperficieVentas::instancia() { return vb::Global<SuperficieVentas>::get(); }

QString SuperficieVentas::texto(const QString& campo) const { return textos_.value(campo.trimmed().toUpper()); }

void SuperficieVentas::setTexto(const QString& campo, const QString& texto) {
  const QString c = campo.trimmed().toUpper();
  if (esCajaDeVentas(c)) textos_.insert(c, texto);
}

QList<OtroConcepto> SuperficieVentas::otrosConceptosTotales() const {
  QList<OtroConcepto> conceptos;
  for (int i = 0; i < otros_.cantidad(); ++i)
    conceptos << OtroConcepto{otros_.texto(i, lineas::coloc::kDetalle), otros_[i].importeSinIva(), otros_[i].importe()};
  return conceptos;
}

bool SuperficieVentas::presionarBoton(int boton) {
  if (boton < 1 || boton > botones()) return false;
  presionados_[boton - 1] = true;
  return true;
}

bool SuperficieVentas::presionado(int boton) const {
  return boton >= 1 && boton <= botones() && presionados_[boton - 1];
}
