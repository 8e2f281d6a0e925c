#include "printing/AyudasImpresion.h"
#include "printing/SeleccionFamilia.h"

#include "platform/corwprint/ImpresorReportes.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"

namespace imprimir {

namespace {

using ayudas::en;

QString codigo(const QString& tc) { return corwprint::Utilidades::instancia().FormatoCodigo(tc, 4); }

bool esRetencion(const QString& reporte) { return en(reporte, {u"RETIGAN", u"RETIBR", u"RETIVA", u"RETSUSS"}); }

}  // namespace

QString ValorFormula(const QString& valor) { return corwprint::ImpresorReportes::TextoFormula(valor); }

void SeleccionPorFamilia(const DatosSeleccion& d, Seleccion& s, const NombreReporteFn& nombreReporte) {
  const QString tipo = vb::Trim(d.tc);
  const QString id = ValorFormula(vb::Trim(d.idComprobante));
  const QString tc = ValorFormula(d.tc);
  const QString letra = vb::Mid(d.idComprobante, 13, 1);
  const QString complemento = ValorFormula(d.idComplemento);
  const QString usuario = ValorFormula(d.usuarioImpresion);
  const QString clave = ValorFormula(d.claveEstacion);
  auto agrega = [&](const QString& p) {
    s.formula += (vb::Trim(s.formula).isEmpty() ? QString() : QStringLiteral(" AND ")) + p;
  };
  auto pide = [&](const QString& nombre, const QString& conmutador, const QString& idReporte) {
    return nombreReporte(nombre, conmutador, s.reportes, idReporte);
  };
  const QString porLetra = d.tc + u'-' + letra;

  // The voucher's own stock movements: the stock reports read every
  // voucher's, and an empty selection would print them all.
  auto movimientos = [&] {
    agrega(QStringLiteral(" {V_MV_STOCK.TC} = '") + tc + u'\'');
    if (!d.soloPorTipo) agrega(QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = '") + id + QStringLiteral("' "));
    s.porMovimientos = true;
  };
  // The print rows hold every station's fills: a print reads its own owner's
  // alone, also when it selects by type.
  auto filasPropias = [&](const QString& campo, const QString& dueno) {
    agrega(campo + QStringLiteral(" = '") + dueno + u'\'');
  };

  if (d.esStock) {
    movimientos();
    s.orden[0].clear();
    s.reporte = pide(QStringLiteral("STK5"), {}, {});
  }

  if (en(tipo, {u"OT", u"PR", u"RM", u"FC", u"FCE", u"NC", u"NCFP", u"ND", u"NDFP", u"FP", u"NP", u"GF", u"TK",
                u"TKFC", u"REC", u"EEFC", u"EENC", u"EEND"})) {
    agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + ValorFormula(codigo(d.tc)) + u'\'');
    if (!d.soloPorTipo)
      agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {V_MV_CPTE.IDCOMPLEMENTO} = ") +
             complemento);
    filasPropias(QStringLiteral("{Aux_MV_CPte.USUARIO}"), usuario);
    const bool ot2 = vb::EqualsNoCase(vb::Trim(s.reporte), u"OT2");
    s.reporte = pide(porLetra, {}, vb::Trim(d.idComprobante));
    if (ot2) {
      auto segundo = [](const QString& f) { return f.left(f.size() - 4) + QStringLiteral("2.rpt"); };
      s.reporte = segundo(s.reporte);
      for (QString& r : s.reportes) r = segundo(r);
    }
  } else if (en(tipo, {u"OP"})) {
    agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + ValorFormula(codigo(d.tc)) + u'\'');
    if (!d.soloPorTipo) agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' "));
    filasPropias(QStringLiteral("{Aux_MV_CPte.USUARIO}"), usuario);
    s.reporte = pide(porLetra, {}, {});
    s.orden[0] = QStringLiteral("+{V_Mv_CpteInsumos.Id}");
  } else if (en(tipo, {u"PE"})) {
    s.reporte = pide(QStringLiteral("ParteConsumoPE"), {}, {});
    s.orden[0].clear();
  } else if (en(tipo, {u"IR"})) {
    agrega(QStringLiteral(" {V_MV_STOCK.TC} = 'IR'"));
    if (!d.soloPorTipo) agrega(QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = '") + id + QStringLiteral("' "));
    s.porMovimientos = true;
    s.reporte = pide(QStringLiteral("IR-OC"), {}, {});
    s.orden[0].clear();
  } else if (en(tipo, {u"PEC", u"PECO", u"PEBA", u"PEBR"})) {
    agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {V_MV_CPTE.TC} = 'PE'"));
    s.reglaPEC = en(tipo, {u"PEC"});
    const QString nombre = en(tipo, {u"PEC"})    ? QStringLiteral("COMANDA")
                           : en(tipo, {u"PECO"}) ? QStringLiteral("COMANDA_COCINA")
                           : en(tipo, {u"PEBA"}) ? QStringLiteral("COMANDA_BAR")
                                                 : QStringLiteral("COMANDA_BAR2");
    s.reporte = pide(nombre, {}, {});
  } else if (en(tipo, {u"T3"})) {
    if (!d.soloPorTipo)
      s.formula = QStringLiteral("({v_mv_cpte.tc} = 'OT') and (") + QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id +
                  QStringLiteral("' ") + u')';
    s.reporte = pide(QStringLiteral("RP_MV_3ros"), d.claveEstacion, {});
  } else if (en(tipo, {u"LQ"})) {
    s.formula = QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {V_MV_CPTE.TC} = 'OT'");
    s.reporte = pide(QStringLiteral("RP_Liq_Com"), d.claveEstacion, {});
  } else if (en(tipo, {u"STK5", u"STK7"})) {
    // Not marked as a stock type, the rule above has not chosen its movements.
    if (!d.esStock) movimientos();
    if (!vb::EqualsNoCase(s.reporte, u"STK5CLIENTE")) s.reporte = pide(porLetra, {}, {});
  } else if (en(tipo, {u"OPG"})) {
    s.formula = QStringLiteral("{V_MV_CPTE.TC} = '") + ValorFormula(codigo(d.tc)) + u'\'';
    if (!esRetencion(s.reporte)) {
      s.reporte = pide(porLetra, {}, {});
      if (!d.soloPorTipo) agrega(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + id + u'\'');
      filasPropias(QStringLiteral("{AUX_MV_CPTE.USUARIO}"), clave);
    } else if (!d.soloPorTipo) {
      agrega(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + id + u'\'');
    }
  } else if (en(tipo, {u"PG", u"PGFP"})) {
    s.formula.clear();
    if (esRetencion(s.reporte)) {
      s.formula = QStringLiteral("{V_MV_CPTE.TC} = '") + ValorFormula(codigo(d.tc)) + u'\'';
      if (!d.soloPorTipo) agrega(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + id + u'\'');
      s.reporte = pide(s.reporte, {}, {});
    } else {
      s.formula = QStringLiteral("{AUX_MV_CPTE.TC} = '") + ValorFormula(codigo(d.tc)) + u'\'';
      agrega(QStringLiteral("{AUX_MV_CPTE.USUARIO} = '") + clave + u'\'');
      if (!d.soloPorTipo)
        agrega(QStringLiteral(" {AUX_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = ") +
               complemento);
      s.reporte = pide(QStringLiteral("LiqOPG"), {}, {});
    }
  } else if (en(tipo, {u"CB", u"CBCT", u"CBFP"})) {
    agrega(QStringLiteral(" {AUX_MV_CPTE.TC} = '") + ValorFormula(codigo(d.tc)) + u'\'');
    agrega(QStringLiteral(" {AUX_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = ") +
           complemento);
    agrega(QStringLiteral(" {AUX_MV_CPTE.USUARIO} = '") + clave + u'\'');
    s.reporte = pide(porLetra, {}, {});
    s.orden = QStringList{QString()};
  } else if (en(tipo, {u"AutOt"})) {
    agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + ValorFormula(codigo(QStringLiteral("OT"))) + u'\'');
    if (!d.soloPorTipo)
      agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {V_MV_CPTE.IDCOMPLEMENTO} = ") +
             complemento);
    filasPropias(QStringLiteral("{Aux_MV_CPte.USUARIO}"), usuario);
    s.reporte = pide(QStringLiteral("AutOT"), {}, {});
    s.reportes.fill(s.reporte);
    s.orden[0] = QStringLiteral("+{Aux_Mv_Cpte.ID}");
  } else if (en(tipo, {u"RMC", u"OC", u"FCC", u"NCC", u"LNCC", u"NCCP", u"NDC", u"LNDC", u"FPC", u"LQCO"})) {
    agrega(QStringLiteral("{C_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {C_MV_CPTE.TC} = '") +
           ValorFormula(tipo) + u'\'');
    s.reporte = pide(porLetra, {}, {});
  }
}

}  // namespace imprimir
