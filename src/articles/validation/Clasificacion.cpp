// Supplier, accounts, classification, VAT, policy, family, markup and the
// description of the article. None of these cases writes to the database:
// what they find goes into the window, and the save writes it.
#include "articles/frmMA_Articulos.h"
#include "data/Accesos.h"

#include "articles/CargaArticulo.h"
#include "articles/validation/CasoValidacion.h"
#include "common/Formato.h"
#include "config/Cfg.h"
#include "config/CfgServicios.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/BuscaRegistro.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using accesos::util;
using accesos::db;

const QString kCuentaInexistente = QStringLiteral("El Codigo Ingresado es inexistente!!!");
const QString kNoEsProveedor = QStringLiteral("El Codigo Ingresado no Corresponde a un Proveedor ");

QString texto(const ado::Recordset& rs, const char* columna) { return util().SinNulo(rs(columna).Value()).toString(); }

// Clients are accepted as suppliers too.
bool esProveedor(const ado::Recordset& rs) {
  const QString tipo = vb::Trim(texto(rs, "TipoVista"));
  return vb::EqualsNoCase(tipo, u"PR") || vb::EqualsNoCase(tipo, u"CL");
}

using accesos::literal;

}  // namespace

// ---- accounts -------------------------------------------------------------------------

void frmMA_Articulos::casoCuentaProveedor(CasoValidacion& v) {
  if (v.Valor.isEmpty()) return;
  QString codigo = v.Valor;
  ado::Recordset rs;
  if (!lookup::ExisteCuenta(codigo, &rs)) {
    v.Mensaje = kCuentaInexistente;
    CampoInvalido = true;
    return;
  }
  articulos::MostrarTexto(v.Texto, codigo);
  if (!esProveedor(rs)) {
    v.Mensaje = kNoEsProveedor;
    CampoInvalido = true;
    return;
  }
  EnfocaProveedor();
}

void frmMA_Articulos::casoCuentaContable(CasoValidacion& v) {
  if (v.Valor.isEmpty()) return;
  QString codigo = v.Valor;
  ado::Recordset rs;
  if (!lookup::ExisteCuenta(codigo, &rs)) {
    v.Mensaje = kCuentaInexistente;
    CampoInvalido = true;
    return;
  }
  // A heading account takes no postings; the box keeps what was typed.
  if (common::ValorBooleano(texto(rs, "Titulo"))) {
    v.Mensaje = QStringLiteral("El Codigo Ingresado no es imputable");
    CampoInvalido = true;
    return;
  }
  articulos::MostrarTexto(v.Texto, codigo);
}

void frmMA_Articulos::casoNLCCuentaProveedor(CasoValidacion& v) {
  if (v.Valor.isEmpty()) return;
  QString codigo = v.Valor;
  ado::Recordset rs;
  if (!lookup::ExisteCuenta(codigo, &rs)) {
    if (lbldescprov) lbldescprov->setText(QStringLiteral("..."));
    v.Mensaje = kCuentaInexistente;
    CampoInvalido = true;
    return;
  }
  articulos::MostrarTexto(v.Texto, codigo);
  if (lbldescprov) lbldescprov->setText(texto(rs, "Descripcion"));
  if (!esProveedor(rs)) {
    if (lbldescprov) lbldescprov->setText(QStringLiteral("..."));
    v.Mensaje = kNoEsProveedor;
    CampoInvalido = true;
  }
}

// ---- supplier code and category ----------------------------------------------------------

// A supplier's code names one article: taken by any other article (the
// article itself excluded by its code), it is refused, for a new article too.
void frmMA_Articulos::casoCodigoArtProveedor(CasoValidacion& v) {
  if (v.Valor.isEmpty()) return;
  QLineEdit* proveedor = campoPorDato(QStringLiteral("cuentaproveedor"));
  QLineEdit* codigo = campoPorDato(QStringLiteral("IdArticulo"));
  const QString sql =
      QStringLiteral("SELECT TOP 1 IDARTICULO FROM V_MA_ARTICULOS with(nolock) WHERE CUENTAPROVEEDOR = ") +
      literal(proveedor ? vb::Trim(proveedor->text()) : QString()) + QStringLiteral(" AND CODIGOARTPROVEEDOR = ") +
      literal(v.Valor) + QStringLiteral(" AND IDARTICULO <> ") +
      literal(util().FormatoCodigo(codigo ? vb::Trim(codigo->text()) : QString(), 25));
  ado::Recordset rs;
  db().AbrirRecordset(sql, rs);
  if (rs.State() == ado::adStateClosed || rs.Eof()) return;
  v.Texto->clear();
  v.Mensaje = QStringLiteral("El Codigo Ingresado para ese proveedor ya existe!!!");
  CampoInvalido = true;
}

// A new article takes the weighable flag of its category; a category that
// does not exist changes nothing (its description shows that).
void frmMA_Articulos::casoRubro(CasoValidacion& v) {
  if (v.Valor.isEmpty() || !mNuevo) return;
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_RUBROS WHERE IDRUBRO = ") +
                          literal(util().FormatoCodigo(v.Valor, 4)),
                      rs);
  if (rs.State() == ado::adStateClosed || rs.Eof()) return;
  if (QCheckBox* pesable = ChkFields.ByDataField(QStringLiteral("Pesable")))
    pesable->setChecked(common::ValorBooleano(texto(rs, "Pesable")));
}

// ---- markup, policy, VAT, description, family ----------------------------------------------

// The sales class price from cost and markup, when nothing else sets it: no
// policy, no percentages over cost, and a sales class configured.
void frmMA_Articulos::casoUtilidad(CasoValidacion&) {
  if (mGrabando) return;
  if (vb::Trim(mClasePrecioVenta).isEmpty() || ChkRespetaPorcentaje->isChecked()) return;
  QLineEdit* politica = campoPorDato(QStringLiteral("PoliticaPrecios"));
  if (politica && !vb::Trim(politica->text()).isEmpty()) return;
  QLineEdit* venta = campoPorDato(QStringLiteral("PRECIO") + vb::Trim(mClasePrecioVenta));
  QLineEdit* costo = campoPorDato(QStringLiteral("COSTO"));
  QLineEdit* utilidad = campoPorDato(QStringLiteral("UTILIDAD"));
  if (!venta || !costo || !utilidad) return;
  const vb::Currency precio = CalPorcUtilidad(util().ValorMoneda(costo->text()), util().ValorMoneda(utilidad->text()),
                                              util().ValorMoneda(venta->text()), false, mPreciosConIva);
  articulos::MostrarTexto(venta, common::FmtMoneda(vb::Variant(precio), mDecimales, false, 0));
}

void frmMA_Articulos::casoPoliticaPrecios(CasoValidacion& v) {
  CostoDesdeFormula = false;
  if (!v.Valor.isEmpty()) {
    if (!db().ExisteEnTabla(QStringLiteral("v_ta_politicaprecios"), v.Valor, QStringLiteral("codigo"))) {
      v.Mensaje = QStringLiteral("La Politica informada no existe");
      CampoInvalido = true;
      return;
    }
    if (!mGrabando) mPasadasRecalculo = 0;
    RecalcularPrecios();
  }
  PoliticaEnabled();
}

// A refused rate leaves every price as it was: it is neither used for the
// recomputation nor for price 2 nor for the sales class price.
void frmMA_Articulos::casoTasaIva(CasoValidacion& v) {
  CostoDesdeFormula = false;
  const vb::Currency tasa = util().ValorMoneda(v.Valor);
  if (!v.Valor.isEmpty() && tasa != vb::Currency()) {
    if (tasa > vb::Currency::fromInt(100) || tasa < vb::Currency())
      v.Mensaje = QStringLiteral("Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100");
    else if (!EsAlicuotaIVAConfigurada(static_cast<float>(tasa.toDouble())))
      v.Mensaje = QStringLiteral("Alicuota de IVA no habilitada en configuración");
    if (!v.Mensaje.isEmpty()) {
      CampoInvalido = true;
      return;
    }
  }
  RecalcularPrecios();
  if (mClase2ConIva) {
    // Price 2 is price 1 plus VAT, at the article's rate or else the general one.
    QLineEdit* precio1 = campoPorDato(QStringLiteral("PRECIO1"));
    QLineEdit* precio2 = campoPorDato(QStringLiteral("PRECIO2"));
    QLineEdit* caja = campoPorDato(QStringLiteral("TASAIVA"));
    const vb::Currency p1 = util().ValorMoneda(precio1->text());
    vb::Currency iva = util().ValorMoneda(Cfg(QStringLiteral("PIVA")));
    if (const vb::Currency propia = util().ValorMoneda(caja->text()); propia > vb::Currency()) iva = propia;
    if (p1 != vb::Currency() && iva != vb::Currency()) {
      const vb::Currency factor = vb::Currency::fromDouble(iva.toDouble() / 100 + 1);
      articulos::MostrarTexto(precio2, common::FmtMoneda(vb::Variant(p1 * factor), mDecimales, false, 0));
    }
  }
  AjustaClaseVenta(v);
}

void frmMA_Articulos::casoDescripcion(CasoValidacion& v) {
  if (!v.Valor.isEmpty()) return;
  v.Mensaje = QStringLiteral(" Debe informar la Descripción! ");
  CampoInvalido = true;
}

// The family's price policy goes into the policy box and is validated there;
// the save stores it with the article. A family without a policy leaves the
// box as it is.
void frmMA_Articulos::casoFamilia(CasoValidacion& v) {
  if (v.Valor.isEmpty() || mGrabando) return;
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT * FROM @admin_V_TA_FAMILIAS WHERE IDFAMILIA = ") + literal(v.Valor), rs);
  if (rs.State() == ado::adStateClosed || rs.Eof()) return;
  const QString politica = texto(rs, "idpolitica");
  if (vb::Trim(politica).isEmpty()) return;
  QLineEdit* caja = campoPorDato(QStringLiteral("PoliticaPrecios"));
  if (!caja) return;
  articulos::MostrarTexto(caja, politica);
  // A refused policy has shown its own message; the family fails with it.
  CampoValida(caja);
}
