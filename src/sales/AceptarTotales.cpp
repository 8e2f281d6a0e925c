#include "AceptarTotales.h"

#include "config/Cfg.h"
#include "data/Accesos.h"

#include <QScopeGuard>

#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <utility>

namespace {

using vb::Currency;

Currency importeDe(const QString& texto) { return accesos::util().ValorMoneda(texto); }

const QString kTituloAviso = QStringLiteral("Aviso al operador!!");

}  // namespace

AceptarTotales::AceptarTotales(EstadoTotales& estado, ReglasPago& reglas, PestanaPagos& pagos,
                               ServiciosPago* servicios, int gCondIvaEmpresa, QString programa)
    : estado_(estado),
      reglas_(reglas),
      pagos_(pagos),
      servicios_(servicios),
      condIvaEmpresa_(gCondIvaEmpresa),
      programa_(std::move(programa)) {}

void AceptarTotales::congelar(bool congelados) { estado_.mTotalesCongelados = reglas_.mTotalesCongelados = congelados; }

// A refused accept thaws the window again, so that the user's next edits
// recompute the totals as before the attempt.
ResultadoAceptar AceptarTotales::rechazo(ResultadoAceptar r) {
  r.estado = ResultadoAceptar::Rechazada;
  congelar(false);
  return r;
}

bool AceptarTotales::HayAlicuotaIva() const {
  Currency tasas;
  for (const char* caja : {"AlicIva", "AlicIVARec", "AlicIVA2", "AlicIVA3"})
    tasas += importeDe(estado_.texto(QString::fromLatin1(caja)));
  const Currency neto = importeDe(estado_.texto(QStringLiteral("NetoGravado")));
  return !(tasas == Currency() && neto != Currency() && condIvaEmpresa_ != 5 && condIvaEmpresa_ != 7);
}

ResultadoAceptar AceptarTotales::CmdAceptar_Click() {
  // A card charge or the quick entry may try to accept while an accept is
  // running: the running one finishes the job alone.
  if (enCurso_) return {ResultadoAceptar::EnCurso, {}, {}, {}, -1};
  enCurso_ = true;
  ResultadoAceptar r = aceptar();
  enCurso_ = false;
  return r;
}

ResultadoAceptar AceptarTotales::aceptar() {
  if (!estado_.cabecera.esProveedores) {
    // A discount still being typed is taken before anything else.
    ResultadoCampo c = estado_.CampoValida(QStringLiteral("PorcentDescuento"));
    if (c.valido && mUltimoCampo.compare(QLatin1String("ImpDescuento"), Qt::CaseInsensitive) == 0)
      c = estado_.CampoValida(QStringLiteral("ImpDescuento"));
    if (!c.valido) return rechazo({ResultadoAceptar::Rechazada, c.mensaje, kTituloAviso, c.foco, -1});
  }
  congelar(true);
  if (!HayAlicuotaIva())
    return rechazo({ResultadoAceptar::Rechazada,
                    QStringLiteral("Datos no válidos, no puede haber neto gravado sin alícuotas de iva"),
                    QStringLiteral("Aviso al Usuario"), QStringLiteral("AlicIva"), -1});
  if (pagos_.ObtieneTotales()) return rechazo({});
  if (importeDe(estado_.texto(QStringLiteral("TxtTot_Cobrado"))) == Currency()) {
    if (pagos_.ObtieneTotales()) return rechazo({});
    // A code and amount typed but not confirmed become a payment row.
    if (!vb::Trim(pagos_.codigoRapido()).isEmpty()) {
      pagos_.confirmarCodigoRapido();
      if (!vb::Trim(pagos_.importeRapido()).isEmpty()) pagos_.confirmarImporteRapido();
    }
  }
  return Aceptar();
}

ResultadoAceptar AceptarTotales::Aceptar() {
  TotalesComprobante& v = estado_.totales;
  congelar(true);
  if (servicios_) {
    const int filas = int(pagos_.filas().size());
    for (int r = 0; r < filas; ++r) {
      const pagos::FilaMedioPago& f = pagos_.filas()[r];
      // A row with a surcharge or a note of two characters or more was charged already.
      if (!servicios_->EsMedioPagoPoint(vb::Trim(f.Cpte)) || f.Recargo || vb::Trim(f.Notas).size() >= 2) continue;
      pagos_.irAFila(r);
      if (!servicios_->ProcesarPagoPointFila()) {
        estado_.mCampoInvalido = true;
        return rechazo({ResultadoAceptar::Rechazada,
                        QStringLiteral("El pago con Mercado Pago Point no fue aprobado o fue cancelado."),
                        QStringLiteral("Atencion"), QStringLiteral("MP_IMPORTE"), r});
      }
    }
  }
  pagos_.ObtieneTotales();
  ResultadoAceptar datos = DatosValidos();
  if (datos.estado == ResultadoAceptar::Rechazada) return rechazo(datos);
  // Only an accept that goes through remembers the receipt choice.
  GrabaCfg(QStringLiteral("ImprimeRecibo_") + programa_, vb::Variant(pagos_.imprimeRecibo() ? 1 : 0));
  CargarValores();
  v.imprimirRecibo = pagos_.imprimeRecibo();
  v.aceptado = true;
  congelar(false);

  v.tienePagos = pagos_.CargoMediosDePago();
  const Currency recargo = importeDe(estado_.texto(QStringLiteral("TxtImporteRecargo")));
  if (v.tienePagos && recargo > Currency()) {
    pagos_.agregarRecargo(recargo);
    estado_.setTexto(QStringLiteral("TxtTot_Debitos"),
                     vb::Variant(recargo + importeDe(estado_.texto(QStringLiteral("TxtTot_Debitos")))).toString());
    estado_.setTexto(QStringLiteral("TxtImporteRecargo"), {});
    estado_.mAntPorcentDescuento = QStringLiteral("0");
    estado_.CampoValida(QStringLiteral("PorcentDescuento"));
    v.netoGravado = importeDe(estado_.texto(QStringLiteral("NETOGRAVADO")));
  }

  if (pagos_.tabActual() == 0 || !pagos_.CargoMediosDePago()) {
    v.imprimirRecibo = false;
    v.totalRetGan = v.totalRetIB = v.totalRetIVA = {};
    if (pagos_.tabPagosVisible()) {
      pagos_.seleccionarTab(1);
      if (++mIntentosAceptar < 3) return {ResultadoAceptar::EnPagos, {}, {}, {}, -1};
    }
  }
  return {ResultadoAceptar::Cerrada, {}, {}, {}, -1};
}

ResultadoAceptar AceptarTotales::DatosValidos() {
  estado_.mCampoInvalido = false;
  for (const QString& campo : kCamposTotales) {
    const ResultadoCampo c = estado_.CampoValida(campo);
    if (!c.valido) return {ResultadoAceptar::Rechazada, c.mensaje, kTituloAviso, c.foco, -1};
  }
  pagos::FilasPago& filas = pagos_.filas();
  reglas_.precargarFilas(filas);
  const auto olvido = qScopeGuard([this] { reglas_.olvidarFilas(); });
  // Each cell is checked as if its value had just been typed.
  const std::array<std::pair<const char*, QString (*)(const pagos::FilaMedioPago&)>, 4> celdas = {
      std::pair{"MP_CUENTA", +[](const pagos::FilaMedioPago& f) { return f.Cpte; }},
      std::pair{"MP_COMPROBANTE", +[](const pagos::FilaMedioPago& f) { return f.Numero; }},
      std::pair{"MP_IMPORTE", +[](const pagos::FilaMedioPago& f) { return vb::Variant(f.Importe).toString(); }},
      std::pair{"MP_VENCIMIENTO", +[](const pagos::FilaMedioPago& f) {
                  return f.Vencimiento ? f.Vencimiento->toString(QStringLiteral("dd/MM/yyyy")) : QString();
                }}};
  for (int r = 0; r < filas.size(); ++r) {
    pagos_.irAFila(r);
    if (vb::Trim(filas[r].Cpte).isEmpty()) continue;
    for (const auto& [campo, texto] : celdas) {
      const ResultadoCampo c = reglas_.CampoValida(QString::fromLatin1(campo), texto(filas[r]), filas, r);
      if (!c.valido) {
        estado_.mCampoInvalido = true;
        return {ResultadoAceptar::Rechazada, c.mensaje, kTituloAviso, QString::fromLatin1(campo), r};
      }
    }
  }
  return {ResultadoAceptar::Cerrada, {}, {}, {}, -1};
}

void AceptarTotales::CargarValores() {
  TotalesComprobante& v = estado_.totales;
  const auto m = [&](const char* caja) { return importeDe(estado_.texto(QString::fromLatin1(caja))); };
  const auto d = [&](const char* caja) { return accesos::util().ValorDoble(estado_.texto(QString::fromLatin1(caja))); };
  v.parcial = m("Parcial");
  v.descuento = d("PorcentDescuento");
  v.descuento1 = d("PorcentDescuento1");
  v.descuento2 = d("PorcentDescuento2");
  v.descuento3 = d("PorcentDescuento3");
  v.importeDescuento = m("ImpDescuento");
  v.importeDescuento1 = m("ImpDescuento1");
  v.importeDescuento2 = m("ImpDescuento2");
  v.importeDescuento3 = m("ImpDescuento3");
  v.subtotal = m("SubTOTAL");
  v.alicIVA = estado_.texto(QStringLiteral("AlicIva"));
  v.alicIVARec = estado_.texto(QStringLiteral("AlicIVARec"));
  v.importeIVA = m("ImporteIVA");
  v.importeIVARec = m("ImpIVARec");
  v.percepcionIVA = m("PercepIVA");
  v.percepcionIBrutos = m("PercepIb");
  v.impuestoInterno = m("ImpuestoInt");
  v.netoGravado = m("NetoGravado");
  v.netoNoGravado = m("NetoNoGravado");
  v.total = m("TOTAL");
}

void AceptarTotales::cmdCancelar_Click() {
  gEnviarPorEmail = false;
  congelar(false);
  estado_.totales.imprimirRecibo = false;
  estado_.totales.aceptado = false;
}
