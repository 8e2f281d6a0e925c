// What a save does besides the article row: the new article's sales-list
// rows, the base draft, the family, the cost carried into the sales lists,
// the related documents and the picture mark. All of it belongs to the
// save's one transaction; replication waits for its commit. The boxes are
// read here; the article's data gateway writes.
#include "articles/widgets/frmMA_Articulos.h"

#include "articles/widgets/saving/Grabacion.h"

#include "platform/interaction/MsgBox.h"

using namespace articulos::grabacion;

namespace articulos::grabacion {

// The prices and list data of the boxes, as typed.
PreciosArticulo preciosDe(const ui::ControlArray<QLineEdit>& cajas) {
  const auto caja = [&](const QString& dato) { return texto(cajas, dato); };
  PreciosArticulo p;
  p.costo = caja(QStringLiteral("Costo"));
  for (int n = 1; n <= 8; ++n) p.precios[n - 1] = caja(QStringLiteral("precio%1").arg(n));
  for (int n = 1; n <= 5; ++n) p.descuentos[n - 1] = caja(QStringLiteral("Dto%1").arg(n));
  for (int n = 1; n <= 3; ++n) p.recargos[n - 1] = caja(QStringLiteral("Rec%1").arg(n));
  p.impuestos = caja(QStringLiteral("Impuestos"));
  p.tasaIva = caja(QStringLiteral("TasaIVA"));
  p.utilidad = caja(QStringLiteral("UTILIDAD"));
  p.politica = caja(QStringLiteral("PoliticaPrecios"));
  p.descripcion = caja(QStringLiteral("descripcion"));
  p.cuentaProveedor = caja(QStringLiteral("CuentaProveedor"));
  p.rubro = caja(QStringLiteral("IdRubro"));
  p.tipo = caja(QStringLiteral("IdTipo"));
  p.unidad = caja(QStringLiteral("IdUnidad"));
  return p;
}

}  // namespace articulos::grabacion

void frmMA_Articulos::PreguntaListasDeVenta() {
  Edicion.agregarAListasDeVenta = false;
  if (!Edicion.EsAlta() || pBorrador) return;
  if (!datos().HayListasDeVenta()) return;
  Edicion.agregarAListasDeVenta =
      ui::MsgBox(QStringLiteral("¿Desea agregar el artículo a todas las listas de precios de ventas?"),
                 ui::vbYesNo + ui::vbQuestion, QStringLiteral("ATENCIÓN")) == ui::vbYes;
}

void articulos::grabacion::seguimientoDeVentana(frmMA_Articulos& v, RegistroArticulo& r) {
  r.codigo = codigoArticulo(v.txtFields);
  r.usuario = sesion().gUsuarioLogeado;
  r.borrador = v.pBorrador;
  r.costo = texto(v.txtFields, QStringLiteral("Costo"));
  // A family accepted without validation is created, named by its own code.
  if (vb::EqualsNoCase(vb::Trim(v.Edicion.ajustes.validaFamilia), u"NO"))
    r.familiaACrear = vb::Trim(texto(v.txtFields, QStringLiteral("IdFamilia")));
  r.documentos.clear();
  for (const DocumentoArticulo& doc : v.Edicion.documentos)
    r.documentos.append({util().TextoFijo(doc.ruta), util().TextoFijo(doc.observaciones)});
  r.imagenCambiada = v.Edicion.imagenCambiada;
}
