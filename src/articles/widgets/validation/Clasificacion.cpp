// Supplier, accounts, classification, VAT, policy, family, markup and the
// description of the article: the window's side of their rules
// (ReglasArticulo). None of these cases writes to the database: what they
// find goes into the window, and the save writes it.
#include "articles/widgets/frmMA_Articulos.h"
#include "data/Accesos.h"

#include "articles/CargaArticulo.h"
#include "articles/widgets/TextoEnCaja.h"
#include "articles/widgets/validation/CajasVentana.h"
#include "articles/widgets/validation/CasoValidacion.h"
#include "articles/validation/PreciosArticulo.h"
#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using accesos::util;
using accesos::db;

}  // namespace

// ---- accounts -------------------------------------------------------------------------

void frmMA_Articulos::casoCuentaProveedor(CasoValidacion& v) {
  AplicaResultado(*this, v, articulos::ReglasArticulo(db()).CuentaProveedor(v.Valor));
}

void frmMA_Articulos::casoCuentaContable(CasoValidacion& v) {
  AplicaResultado(*this, v, articulos::ReglasArticulo(db()).CuentaContable(v.Valor));
}

void frmMA_Articulos::casoNLCCuentaProveedor(CasoValidacion& v) {
  const articulos::Resultado r = articulos::ReglasArticulo(db()).NLCCuentaProveedor(v.Valor);
  if (lbldescprov && r.descripcion) lbldescprov->setText(*r.descripcion);
  AplicaResultado(*this, v, r);
}

// ---- supplier code and category ----------------------------------------------------------

void frmMA_Articulos::casoCodigoArtProveedor(CasoValidacion& v) {
  const QLineEdit* proveedor = campoPorDato(QStringLiteral("cuentaproveedor"));
  const QLineEdit* codigo = campoPorDato(QStringLiteral("IdArticulo"));
  AplicaResultado(*this, v,
                  articulos::ReglasArticulo(db()).CodigoArtProveedor(
                      v.Valor, proveedor ? vb::Trim(proveedor->text()) : QString(),
                      codigo ? vb::Trim(codigo->text()) : QString()));
}

void frmMA_Articulos::casoRubro(CasoValidacion& v) {
  AplicaResultado(*this, v, articulos::ReglasArticulo(db()).Rubro(v.Valor, Edicion.EsAlta()));
}

// ---- markup, policy, VAT, description, family ----------------------------------------------

// The sales class price from cost and markup, when nothing else sets it: no
// policy, no percentages over cost, and a sales class configured.
void frmMA_Articulos::casoUtilidad(CasoValidacion& v) {
  if (Edicion.grabando) return;
  AplicaResultado(*this, v,
                  articulos::PrecioPorUtilidad(articulos::CajasVentana(*this),
                                               articulos::AjustesVentana(*this, claseListaProveedor(), exento()),
                                               Edicion.ajustes.clasePrecioVenta, ChkRespetaPorcentaje->isChecked()));
}

void frmMA_Articulos::casoPoliticaPrecios(CasoValidacion& v) {
  Edicion.costoDesdeFormula = false;
  if (!AplicaResultado(*this, v, articulos::ReglasArticulo(db()).PoliticaPrecios(v.Valor))) return;
  if (!v.Valor.isEmpty()) {
    if (!Edicion.grabando) Edicion.pasadasRecalculo = 0;
    RecalcularPrecios();
  }
  PoliticaEnabled();
}

// A refused rate leaves every price as it was: it is neither used for the
// recomputation nor for price 2 nor for the sales class price.
void frmMA_Articulos::casoTasaIva(CasoValidacion& v) {
  Edicion.costoDesdeFormula = false;
  if (!AplicaResultado(*this, v, articulos::ReglasArticulo::TasaIva(v.Valor))) return;
  RecalcularPrecios();
  if (Edicion.ajustes.clase2ConIva) {
    // Price 2 is price 1 plus VAT, at the article's rate or else the general one.
    QLineEdit* precio1 = campoPorDato(QStringLiteral("PRECIO1"));
    QLineEdit* precio2 = campoPorDato(QStringLiteral("PRECIO2"));
    QLineEdit* caja = campoPorDato(QStringLiteral("TASAIVA"));
    const vb::Currency p1 = util().ValorMoneda(precio1->text());
    vb::Currency iva = util().ValorMoneda(Cfg(QStringLiteral("PIVA")));
    if (const vb::Currency propia = util().ValorMoneda(caja->text()); propia > vb::Currency()) iva = propia;
    if (const auto p2 = articulos::OtraClaseConIva(p1, iva, false))
      articulos::MostrarTexto(precio2, common::FmtMoneda(vb::Variant(*p2), Edicion.ajustes.decimales, false, 0));
  }
  AjustaClaseVenta(v);
}

void frmMA_Articulos::casoDescripcion(CasoValidacion& v) {
  AplicaResultado(*this, v, articulos::ReglasArticulo::Descripcion(v.Valor));
}

// The family's price policy goes into the policy box and is validated there
// (a refused policy has shown its own message; the family fails with it);
// the save stores it with the article.
void frmMA_Articulos::casoFamilia(CasoValidacion& v) {
  AplicaResultado(*this, v, articulos::ReglasArticulo(db()).Familia(v.Valor, Edicion.grabando));
}
