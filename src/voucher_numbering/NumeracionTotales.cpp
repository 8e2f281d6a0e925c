#include "voucher_numbering/NumeracionTotales.h"

#include "voucher_numbering/Numeracion.h"

#include "config/Cfg.h"
#include "config/CfgServicios.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <algorithm>

namespace ast::totales {

QString FNTC() { return QStringLiteral("CB"); }

QString NumerarEnBaseA(const QString& tc) { return ObtieneTCNumeracion(tc); }

QString ObtieneEQCpteCont(const QString& tc) {
  const QString t = vb::Trim(tc);
  for (const char* tipo : {"FC", "NC", "ND", "CB"})
    if (vb::EqualsNoCase(t, QString::fromLatin1(tipo)))
      return vb::Trim(Cfg(QStringLiteral("EQU_") + QString::fromLatin1(tipo)));
  return {};
}

QString ObtieneTipoRegCont() { return Cfg(QStringLiteral("TIPOREGFACTURACION")); }

void BlanqueaFila(QStringList& fila, int desde) {
  for (int c = std::max(0, desde); c < fila.size(); ++c) fila[c].clear();
}

namespace {

QString conCeros(const QString& texto, int ancho) {
  return QString::number(corwprint::Utilidades::instancia().ValorEntero(texto)).rightJustified(ancho, u'0');
}

}  // namespace

NumeroAsignado AsignarNumeroComprobante(DB_Dll& db, const QString& cuentaCliente) {
  NumeroAsignado r;
  vb::ErrorProtocol e([&db](const vb::VbError& err) {
    return int(db.TratamientoErrores(err, 18, QStringLiteral("AsignarNumeroComprobante")));
  });
  QString condicionEmpresa, condicionCliente;
  if (!e.run([&] {
        QString razon, cuit, inicio, ib, condicion, punto, domicilio;
        DatosEmpresaUnidadNegocio(estadoConfig().gUnidadNegocio, razon, cuit, inicio, ib, condicion, punto, domicilio);
        condicionEmpresa = estadoConfig().gCondIvaUnidadNegocio;
      }))
    return r;
  if (!e.run([&] {
        // Both sides trimmed, the account bound.
        ado::Recordset rs = valorsql::consulta(
            db.gCnn(), QStringLiteral("SELECT IVA FROM MA_CUENTASADIC WHERE RTRIM(LTRIM(Codigo)) = ?"),
            {vb::Variant(vb::Trim(cuentaCliente))});
        condicionCliente = valorsql::hayFila(rs) ? valorsql::sinNulo(rs(QStringLiteral("IVA")).Value()) : QString();
      }))
    return r;
  QString letra = ObtieneLetraComprobante(db, condicionEmpresa, condicionCliente);
  QString tc = FNTC(), sucursal, numero;
  bool modifica = false;
  if (!e.run([&] { Obtener_Nro_Comprobante(db, tc, sucursal, numero, letra, modifica, true, {}); })) return r;
  r.tc = tc;
  r.sucursal = conCeros(sucursal, 4);
  r.numero = conCeros(numero, 8);
  r.letra = vb::Trim(letra);
  r.hecho = true;
  return r;
}

NumeroAsignado TomarNumeroAsignado(DB_Dll& db, const NumeroAsignado& propuesto) {
  NumeroAsignado r = propuesto;
  r.numero = TomarNroComprobante(db, propuesto.tc, propuesto.sucursal, propuesto.numero, propuesto.letra);
  return r;
}

}  // namespace ast::totales
