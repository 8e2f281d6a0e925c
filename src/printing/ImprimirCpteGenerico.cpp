#include "printing/AyudasImpresion.h"
#include "printing/ImprimirCpteGenerico.h"

#include "config/Cfg.h"
#include "printing/EstadoImpresion.h"
#include "printing/GeneraAuxiliarRecibo.h"
#include "printing/ImprimirComprobante.h"
#include "printing/SeleccionFamilia.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"

namespace imprimir {

void ImprimirCpteGenerico(DB_Dll& db, QString& TC, const QString& IdComprobante, const QString& Cuenta,
                          const QString& Titulo) {
  QStringList parametros{QString()};
  TC = vb::Trim(TC);
  const QString sucursal = vb::Mid(IdComprobante, 1, 4);
  const QString numero = vb::Mid(IdComprobante, 5, 8);
  const QString letra = vb::Mid(IdComprobante, 13, 1);
  const QString complemento = QStringLiteral("0");
  auto es = [&](std::initializer_list<const char16_t*> tipos) {
    for (const char16_t* t : tipos)
      if (vb::EqualsNoCase(TC, t)) return true;
    return false;
  };
  OpcionesImpresion o;
  o.Reporte = TC;
  if (es({u"CB", u"CBCT", u"CBFP"}) || es({u"PG", u"PGFP", u"OPG"})) {
    const int lineas = corwprint::Utilidades::instancia().ValorEntero(Cfg(QStringLiteral("CobranzasItems")));
    const recibos::PreparacionRecibo filas =
        recibos::GeneraAuxiliarRecibo_PagoCobranza(db, TC, sucursal, numero, letra, Cuenta, parametros, 1, lineas);
    const bool pago = es({u"PG", u"PGFP", u"OPG"});
    // A form with no voucher settled and no value is blank: it is not printed.
    if (filas == recibos::PreparacionRecibo::SinNada)
      ui::MsgBox((pago ? QStringLiteral("La orden de pago ") : QStringLiteral("El recibo ")) +
                     imprimir::ayudas::comprobanteLegible(TC, IdComprobante) +
                     QStringLiteral(" no tiene comprobantes aplicados ni valores: no hay nada que imprimir."),
                 ui::vbInformation, QStringLiteral("Aviso al Operador"));
    // After an error the user chose not to go past, no blank form follows it either.
    if (filas != recibos::PreparacionRecibo::Listas) return;
    if (pago) o.Reporte = QStringLiteral("LiqOPG");
  } else if (es({u"FCC"})) {
    o.Seleccion = QStringLiteral("{C_MV_CPTE.CUENTA}= '") + ValorFormula(vb::Trim(Cuenta)) + u'\'';
    o.Fecha = Titulo;
  } else if (const auto& llena = estadoImpresion().GeneraAuxiliarComprobantes) {
    llena(TC, sucursal, numero, letra, complemento);
  }
  o.FormulasAdicionales = parametros;
  ImprimirComprobante(db, TC, IdComprobante, complemento, o);
}

}  // namespace imprimir
