// The price tab of the article window: which price boxes the policy leaves
// to the user, the margin box, rounding of the class prices, markups and the
// prices without VAT.
#include "articles/widgets/frmMA_Articulos.h"
#include "data/Accesos.h"

#include "articles/validation/ConsultasValidacion.h"
#include "articles/widgets/validation/CajasVentana.h"
#include "articles/validation/PreciosArticulo.h"
#include "articles/validation/Precios_Formula.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/Sesion.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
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

}  // namespace

void frmMA_Articulos::UtilidadEnabled() {
  QLineEdit* margen = campoPorDato(QStringLiteral("UTILIDAD"));
  QLineEdit* politica = campoPorDato(QStringLiteral("PoliticaPrecios"));
  if (!margen || !politica) return;
  const bool ver = articulos::MargenVisible(Edicion.ajustes.clasePrecioVenta, politica->text(), ChkRespetaPorcentaje->isChecked());
  margen->setVisible(ver);
  lblUtilidad->setVisible(ver);
}

void frmMA_Articulos::PoliticaEnabled() {
  vb::ErrorProtocol e(tratarError(QStringLiteral("PoliticaEnabled")));
  articulos::PoliticaArticulo p;
  e.run([&] { p = consultasPrecios().Politica(cajaPrecio(QStringLiteral("PoliticaPrecios"))->text()); });
  const articulos::PestanaPrecios pestana =
      articulos::HabilitaPestanaPrecios(p, Edicion.ajustes.clasePrecioListaProv, claseListaProveedor(), Edicion.ajustes.claseCigarrillo);
  e.run([&] {
    const articulos::CajasPolitica& cajas = pestana.politica;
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
    cajaPrecio(QStringLiteral("Costo"))->setEnabled(pestana.costo);
    if (!pestana.aviso.isEmpty()) lblTipPrecioProv->setText(pestana.aviso);
    lblTipPrecioProv->setVisible(!pestana.aviso.isEmpty());
    for (int k = 1; k <= 8; ++k)
      if (const auto ver = pestana.sinIva[k - 1]) lblPrecioSinIVA[k]->setVisible(*ver);
  });
}

void frmMA_Articulos::FormateaPrecios() {
  articulos::CajasVentana cajas(*this);
  const QStringList fallidas = articulos::RedondeaPrecios(cajas, claseListaProveedor(), Edicion.ajustes.decimales);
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
  const vb::Currency importe = util().ValorMoneda(valor);
  if (desdeUtilidad && importe == vb::Currency()) return;
  vb::ErrorProtocol e(tratarError(QStringLiteral("CalculaPrecioSinIva")));
  const int k = articulos::ClaseDelCampo(campo, desdeUtilidad ? 5 : 6);
  if (k == 0) return;
  const articulos::CajasVentana cajas(*this);
  const articulos::AjustesPrecios ajustes = articulos::AjustesVentana(*this, claseListaProveedor(), exento());
  e.run([&] {
    if (desdeUtilidad) {
      if (const auto precio = articulos::PrecioDeUtilidad(cajas, ajustes, campo, importe))
        escribePrecio(QStringLiteral("precio") + numero(k), *precio);
    } else if (const auto utilidad = articulos::UtilidadDePrecio(cajas, ajustes, campo, importe)) {
      escribePrecio(QStringLiteral("Utl_P") + numero(k), *utilidad);
    }
  });
  e.run([&] {
    lblPrecioSinIVA[k]->setText(common::FmtMoneda(vb::Variant(articulos::PrecioSinIvaClase(cajas, ajustes, k)),
                                                  vb::Variant(Edicion.ajustes.decimales)));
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
