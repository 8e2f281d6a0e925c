#include "CfgServicios.h"
#include "data/Accesos.h"

#include "Cfg.h"
#include "CfgInterno.h"
#include "EstadoConfig.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QStringList>

namespace {

using accesos::util;

QString campo(const ado::Recordset& rs, const QString& nombre) { return util().SinNulo(rs(nombre).Value()).toString(); }

// Whether the statement's rows hold "<prefix><user's unit>" with value SI;
// `sinFilas` is the answer when there are no rows at all.
bool unidadEsAgente(const QString& sql, const QString& prefijo, bool sinFilas) {
  DB_Dll& db = sesion().gDB();
  ado::Recordset rs;
  db.AbrirRecordset(sql, rs, ConexionActiva(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.Eof()) return sinFilas;
  const QString buscada = prefijo + vb::Trim(estadoConfig().gUnidadNegocio);
  for (; !rs.Eof(); rs.MoveNext()) {
    if (vb::EqualsNoCase(vb::Trim(campo(rs, QStringLiteral("Clave"))), buscada) &&
        vb::EqualsNoCase(campo(rs, QStringLiteral("Valor")), u"SI"))
      return true;
  }
  return false;
}

}  // namespace

bool EsAlicuotaIVAConfigurada(float Alicuota) {
  // The rate as an amount, so 10.5 matches the text "10.5" exactly.
  const vb::Currency tasa = vb::Currency::fromDouble(Alicuota);
  for (const char* clave : {"PIVA", "PIVAREC", "PIVADIF", "PIVADIF1", "PIVADIF2"}) {
    if (util().ValorMoneda(Cfg(QString::fromLatin1(clave))) == tasa) return true;
  }
  return false;
}

bool ValidaNombresClasesPrecio() {
  QStringList valores;
  for (int n = 1; n <= 8; ++n) valores << Cfg(QStringLiteral("NOM_PCLASE%1").arg(n));
  return ValidaNombresClasesPrecio(valores);
}

bool ValidaNombresClasesPrecio(const QStringList& valores) {
  QStringList nombres;
  for (int n = 1; n <= 8; ++n) {
    const QString valor = valores.value(n - 1);
    nombres << (vb::Trim(valor).isEmpty() ? QStringLiteral("Clase %1").arg(n) : valor);
  }
  bool usables = true;
  for (int i = 0; i < nombres.size() && usables; ++i) {
    for (int j = i + 1; j < nombres.size(); ++j) {
      if (vb::EqualsNoCase(nombres[i], nombres[j])) usables = false;
    }
    for (QChar c : nombres[i]) {
      if (QStringView(u"'\"*[]()").contains(c)) usables = false;
    }
  }
  if (usables) return true;
  ui::MsgBox(QStringLiteral("Debe configurar correctamente el nombre de las Clases de Precios, esto debe hacerlo desde "
                            "UTILIDADES-CONFIGURACION DEL SISTEMA, solapa ARTICULOS") +
                 QStringLiteral("\r\n") +
                 QStringLiteral("Los nombre de Clases no se pueden repetir y no deben contener caracteres como (* ' '' "
                                ", [])"),
             ui::vbCritical + ui::vbOKOnly, QStringLiteral("ERROR EN CONFIGURACION!"));
  return false;
}

bool EsAgenteRetPerc() {
  if (!vb::EqualsNoCase(Cfg(QStringLiteral("AGENTEDERETENCION")), u"SI")) return false;
  return unidadEsAgente(
      QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'AGENTE_RETPERC_UN_%' AND VALOR='SI'"),
      QStringLiteral("AGENTE_RETPERC_UN_"), true);
}

bool EsAgenteRetGan() {
  const bool empresa = vb::EqualsNoCase(Cfg(QStringLiteral("AGENTEDERETENCIONGAN")), u"SI");
  return unidadEsAgente(
      QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'AGENTE_RETGAN_UN_%' AND VALOR='SI'"),
      QStringLiteral("AGENTE_RETGAN_UN_"), empresa);
}

void DatosEmpresaUnidadNegocio(const QString& UnidadNegocio, QString& RazonSocial, QString& Cuit,
                               QString& InicioActividades, QString& IngresosBrutos, QString& CondicionIva,
                               QString& PuntoDeVenta, QString& Domicilio) {
  EstadoConfig& s = estadoConfig();
  if (!UnidadNegocio.isEmpty()) {
    ado::Recordset rs;
    const QString codigo = util().FormatoCodigo(UnidadNegocio, 4);
    if (sesion().gDB().ExisteEnTabla(QStringLiteral("v_ta_unidadNegocio"), codigo, QStringLiteral("codigo"), &rs, 8,
                                     {}, true)) {
      RazonSocial = campo(rs, QStringLiteral("razon_social"));
      Cuit = campo(rs, QStringLiteral("Cuit"));
      if (!Cuit.isEmpty()) {
        const QString unidad = vb::Trim(UnidadNegocio);
        InicioActividades = vb::Trim(Cfg(QStringLiteral("INICIO_ACTIVIDADES_UN_") + unidad));
        IngresosBrutos = vb::Trim(Cfg(QStringLiteral("INGRESOS_BRUTOS_UN_") + unidad));
        CondicionIva = vb::Trim(Cfg(QStringLiteral("CONDICIONIVA_UN_") + unidad));
        Domicilio = vb::Trim(Cfg(QStringLiteral("DOMICILIO_UN_") + unidad));
      } else {
        RazonSocial.clear();
        InicioActividades.clear();
        IngresosBrutos.clear();
        CondicionIva.clear();
        Domicilio.clear();
      }
      PuntoDeVenta = vb::Trim(campo(rs, QStringLiteral("PDV")));
    }
    cfgsql::cerrarCallado(rs);
  }
  if (RazonSocial.isEmpty()) RazonSocial = Cfg(QStringLiteral("NOMBRE"));
  if (Cuit.isEmpty()) Cuit = Cfg(QStringLiteral("cuit"));
  if (CondicionIva.isEmpty()) CondicionIva = Cfg(QStringLiteral("CONDIVAEMPRESA"));
  if (InicioActividades.isEmpty()) InicioActividades = vb::Trim(Cfg(QStringLiteral("INICIOACTIVIDADES")));
  if (IngresosBrutos.isEmpty()) IngresosBrutos = vb::Trim(Cfg(QStringLiteral("NROINGRESOSBRUTOS")));
  if (Domicilio.isEmpty())
    Domicilio = Cfg(QStringLiteral("CALLE")) + u' ' + Cfg(QStringLiteral("NUMERO")) + QStringLiteral("  ") +
                Cfg(QStringLiteral("PISO")) + u' ' + Cfg(QStringLiteral("Departamento"));
  s.gCondIvaUnidadNegocio = CondicionIva;
  s.gCondIvaEmpresa = vb::Variant(CondicionIva).toInteger();
}
