#include "printing/GeneraAuxiliarRecibo.h"

#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/TratamientoErrores2.h"
#include "payments/DatosPagos.h"
#include "payments/MediosDePago.h"
#include "printing/DatosRecibo.h"
#include "printing/EstadoImpresion.h"
#include "printing/FilasRecibo.h"

#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

namespace recibos {

PreparacionRecibo GeneraAuxiliarRecibo_PagoCobranza(DB_Dll& db, const QString& TC, const QString& sucursal,
                                                     const QString& numero, const QString& letra, const QString& cuenta,
                                                     QStringList& parametros, int copias, int lineasFormulario) {
  vb::ErrorProtocol pasos([](const vb::VbError& err) {
    return TratamientoErrores2(err, 18, QStringLiteral("GeneraAuxiliarRecibo_PagoCobranza"));
  });
  Entrada e{TC, sucursal, numero, letra, cuenta, ClaveEstacion(), copias, lineasFormulario};
  DatosRecibo datos(db);
  Lecturas lecturas;
  if (!pasos.run([&] {
        lecturas = datos.Leer(e);
        lecturas.incluirCuitLibrador = vb::EqualsNoCase(Cfg(QStringLiteral("IncluirCuitLibrador")), u"SI");
        const bool recibo = vb::EqualsNoCase(TC, u"CB") || vb::EqualsNoCase(TC, u"CBFP") || vb::EqualsNoCase(TC, u"CBCT");
        DatosCuentasPago cuentas(db.gCnn());
        pagos::DatosPagos pagosDatos(db.gCnn(), cuentas);
        lecturas.cuentaDescuento = pagos::ObtieneCuentasRetenciones(pagosDatos, recibo).Descuento;
      }))
    return PreparacionRecibo::Abandonada;
  const Resultado r = ArmaRecibo(e, lecturas, estadoImpresion().ImporteEnLetras);
  if (!pasos.run([&] { datos.Reemplazar(e, r.filas); })) return PreparacionRecibo::Abandonada;
  // Nothing to print: the array stays as it was given.
  if (r.filas.isEmpty() && lecturas.aplicaciones.isEmpty() && lecturas.lineas.isEmpty())
    return PreparacionRecibo::SinNada;
  if (parametros.isEmpty()) parametros << QString();
  parametros << r.parametros;
  return PreparacionRecibo::Listas;
}

}  // namespace recibos
