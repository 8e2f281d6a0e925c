// The price tab of the article window: which price boxes the policy leaves
// to the user, the margin box, rounding of the class prices, markups and the
// prices without VAT.
#include "articles/frmMA_Articulos.h"
#include "data/Accesos.h"

#include "articles/validation/ConsultasValidacion.h"
#include "articles/validation/CajasVentana.h"
#include "articles/validation/PreciosArticulo.h"
#include "articles/validation/Precios_Formula.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/Sesion.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "pricelists/PoliticasPrecios.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using accesos::util;

QString numero(int k) { return QString::number(k); }

// The class number at a position of a data field ("Precio3", "Utl_P3"); 0
// when there is none from 1 to 8.
int claseEn(const QString& campo, int posicion) {
  bool ok = false;
  const int k = campo.mid(posicion, 1).toInt(&ok);
  return ok && k >= 1 && k <= 8 ? k : 0;
}

}  // namespace

void frmMA_Articulos::UtilidadEnabled() {
  QLineEdit* margen = campoPorDato(QStringLiteral("UTILIDAD"));
  QLineEdit* politica = campoPorDato(QStringLiteral("PoliticaPrecios"));
  if (!margen || !politica) return;
  const bool ver = !vb::Trim(mClasePrecioVenta).isEmpty() && vb::Trim(politica->text()).isEmpty() &&
                   !ChkRespetaPorcentaje->isChecked();
  margen->setVisible(ver);
  lblUtilidad->setVisible(ver);
}

void frmMA_Articulos::PoliticaEnabled() {
  vb::ErrorProtocol e(tratarError(QStringLiteral("PoliticaEnabled")));
  articulos::PoliticaArticulo p;
  e.run([&] { p = articulos::ConsultasValidacion(sesion().gDB()).Politica(cajaPrecio(QStringLiteral("PoliticaPrecios"))->text()); });
  e.run([&] {
    const articulos::CajasPolitica cajas = articulos::HabilitadasPorPolitica(p);
    if (cajas.costo) cajaPrecio(QStringLiteral("Costo"))->setEnabled(*cajas.costo);
    for (int k = 1; k <= 8; ++k) {
      cajaPrecio(QStringLiteral("precio") + numero(k))->setEnabled(cajas.clases[k - 1]);
      cajaPrecio(QStringLiteral("Utl_P") + numero(k))->setEnabled(cajas.clases[k - 1]);
    }
  });
  e.run([&] {
    if (!lblTipPrecioProv) {
      lblTipPrecioProv = new QLabel(FrmPrecios);
      lblTipPrecioProv->setObjectName(QStringLiteral("lblTipPrecioProv"));
      lblTipPrecioProv->setStyleSheet(QStringLiteral("color: #0000C0;"));
      // Right of the policy and VAT rows, which leave that side free; the
      // first row's right side holds the ITC box.
      lblTipPrecioProv->setWordWrap(true);
      lblTipPrecioProv->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      ui::PlaceTwips(lblTipPrecioProv, 7000, 825, 4400, 690);
    }
    const QString clase = vb::Trim(mClasePrecioListaProv);
    if (!clase.isEmpty()) {
      cajaPrecio(QStringLiteral("COSTO"))->setEnabled(false);
      lblTipPrecioProv->setText(
          QStringLiteral("El costo sale del precio de la clase %1 con sus descuentos y recargos.").arg(clase));
      lblTipPrecioProv->setVisible(true);
      if (const int prov = claseListaProveedor(); prov > 0) lblPrecioSinIVA[prov]->setVisible(false);
    } else {
      cajaPrecio(QStringLiteral("Costo"))->setEnabled(true);
      lblTipPrecioProv->setVisible(false);
      for (int k = 1; k <= 8; ++k) lblPrecioSinIVA[k]->setVisible(true);
    }
    if (mClaseCigarrillo >= 1 && mClaseCigarrillo <= 8) lblPrecioSinIVA[mClaseCigarrillo]->setVisible(false);
  });
}

void frmMA_Articulos::FormateaPrecios() {
  articulos::CajasVentana cajas(*this);
  const QStringList fallidas = articulos::RedondeaPrecios(cajas, claseListaProveedor());
  if (!fallidas.isEmpty())
    ui::MsgBox(QStringLiteral(" No se pudo redondear el precio de:\n") + fallidas.join(u'\n'), ui::vbInformation,
               QStringLiteral("Aviso al operador..."));
}

vb::Currency frmMA_Articulos::CalPorcUtilidad(vb::Currency pBase, vb::Currency pUtilidad, vb::Currency pFinal,
                                              bool pCalUtilidad, bool VentaCIVA) {
  articulos::AjustesPrecios a = articulos::AjustesVentana(*this, claseListaProveedor(), exento());
  a.preciosConIva = VentaCIVA;
  return articulos::UtilidadCajas(articulos::CajasVentana(*this), a, pBase, pUtilidad, pFinal, pCalUtilidad);
}

void frmMA_Articulos::CalculaPrecioSinIva(const QString& campo, const QString& valor, bool desdeUtilidad) {
  if (desdeUtilidad && util().ValorMoneda(valor) == vb::Currency()) return;
  vb::ErrorProtocol e(tratarError(QStringLiteral("CalculaPrecioSinIva")));
  const int k = claseEn(campo, desdeUtilidad ? 5 : 6);
  if (k == 0) return;
  const QString precio = QStringLiteral("precio") + numero(k);
  if (desdeUtilidad) {
    e.run([&] {
      escribePrecio(precio, CalPorcUtilidad(valorCaja(QStringLiteral("Costo")), util().ValorMoneda(valor),
                                            valorCaja(precio), false, mPreciosConIva));
    });
  } else {
    e.run([&] {
      if (vb::Trim(cajaPrecio(QStringLiteral("PoliticaPrecios"))->text()).isEmpty())
        escribePrecio(QStringLiteral("Utl_P") + numero(k),
                      CalPorcUtilidad(valorCaja(QStringLiteral("Costo")), vb::Currency(), util().ValorMoneda(valor),
                                      true, mPreciosConIva));
    });
  }
  // The price less the VAT it holds; VAT is taken on the price less the
  // internal taxes. Prices kept without VAT are shown as they are.
  e.run([&] {
    vb::Currency neto = valorCaja(precio);
    const vb::Currency tasa = mPreciosConIva ? tasaIvaArticulo() : vb::Currency();
    if (tasa != vb::Currency()) neto = articulos::PrecioSinIva(neto, valorCaja(QStringLiteral("Impuestos")), tasa);
    lblPrecioSinIVA[k]->setText(common::FmtMoneda(vb::Variant(neto), vb::Variant(mDecimales)));
  });
  e.run([&] { FormateaPrecios(); });
}

void frmMA_Articulos::MuestraPreciosSinIva() {
  for (int k = 1; k <= 8; ++k) {
    const QString dato = QStringLiteral("Precio") + numero(k);
    QLineEdit* caja = campoPorDato(dato);
    if (caja) CalculaPrecioSinIva(dato, caja->text(), false);
  }
}

void frmMA_Articulos::ChkRespetaPorcentaje_Click() {
  CampoValida(cajaPrecio(QStringLiteral("PoliticaPrecios")));
  UtilidadEnabled();
}
