// What a save does besides the article row: the new article's sales-list
// rows, the base draft, the family, the cost carried into the sales lists,
// the related documents and the picture mark. All of it belongs to the
// save's one transaction; replication waits for its commit. The boxes are
// read here; the article's data gateway writes.
#include "articles/frmMA_Articulos.h"

#include "articles/saving/Grabacion.h"

#include "platform/ui/MsgBox.h"
#include "replication/Replicacion.h"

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
  mAgregaATodasLasListas = false;
  if (!mNuevo || pBorrador) return;
  if (!datos().HayListasDeVenta()) return;
  mAgregaATodasLasListas =
      ui::MsgBox(QStringLiteral("¿Desea agregar el artículo a todas las listas de precios de ventas?"),
                 ui::vbYesNo + ui::vbQuestion, QStringLiteral("ATENCIÓN")) == ui::vbYes;
}

void frmMA_Articulos::AgregaListasDeVenta() {
  if (!mNuevo || pBorrador) return;
  if (!mAgregaATodasLasListas) PreguntaListasDeVenta();
  const bool agregar = mAgregaATodasLasListas.value_or(false);
  mAgregaATodasLasListas.reset();
  if (!agregar) return;
  Sentencias << datos().SentenciasListasDeVenta(codigoArticulo(txtFields), preciosDe(txtFields));
}

void frmMA_Articulos::GrabaBorradorBase() {
  const QString condicion = datos().GrabaBorradorBase(codigoArticulo(txtFields), preciosDe(txtFields));
  // The targets get the row as committed.
  TrasConfirmar.append([condicion] {
    ActualizaGEmpresas(QStringLiteral("V_TARIFARIO_BORRADOR"), 1, {}, {}, {}, {}, {}, {}, condicion);
  });
}

void frmMA_Articulos::GrabaSeguimiento() {
  const QString articulo = codigoArticulo(txtFields);
  const articulos::DatosArticulo d = datos();

  // A family accepted without validation is created, named by its own code;
  // the article goes to the other databases with it.
  if (vb::EqualsNoCase(vb::Trim(mValidaFamilia), u"NO")) {
    const QString familia = vb::Trim(texto(txtFields, QStringLiteral("IdFamilia")));
    if (!familia.isEmpty() && d.CreaFamilia(familia))
      TrasConfirmar.append([clave = literal(familia)] { ActualizaGEmpresas(QStringLiteral("V_TA_FAMILIAS"), 1, clave); });
  }

  // The sales lists carry the article's cost. Draft prices leave live rows alone.
  if (!pBorrador) d.CostoEnListasDeVenta(articulo, texto(txtFields, QStringLiteral("Costo")));

  QList<articulos::DocumentoArticulo> documentos;
  for (const DocumentoRelacionado& doc : mDocumentos)
    documentos.append({util().TextoFijo(doc.RutaArchivo), util().TextoFijo(doc.Observaciones)});
  d.GrabaDocumentos(articulo, documentos);

  // A picture pasted or chosen since the last save is marked on the row;
  // the mark is owed until the save commits.
  if (mImagenCambiada) {
    d.MarcaImagenCambiada(articulo, sesion().gUsuarioLogeado);
    TrasConfirmar.append([this] { mImagenCambiada = false; });
  }
}
