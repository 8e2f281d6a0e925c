#include "CobroPoint.h"

#include "ModPagoPoint.h"

#include "common/Auditoria.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QDateTime>

namespace terminal {

namespace {

QString ahora() { return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

void aviso(const QString& texto) { ui::MsgBox(texto, ui::vbInformation, QStringLiteral("ATENCION")); }

}  // namespace

void CobroPoint::PrepararCobro(const PedidoCobroPoint& pedido) {
  pedido_ = pedido;
  terminalId.clear();
  ordenId.clear();
  observacion_.clear();
  pagoId_.clear();
  cuotas_ = QStringLiteral("1");
  aprobado = esperando = iniciado_ = errorConsultaRegistrado_ = ordenTerminada_ = false;
  inicioPendiente_ = true;
  estado = EstadoCobro::Ninguno;
  textoEstado.clear();
  lectores.clear();
  lectorElegido = -1;
  temporizador = false;
  reintentarHabilitado = true;
  terminado = false;
}

void CobroPoint::Activar() {
  if (!inicioPendiente_ || iniciado_) return;
  iniciado_ = true;
  CargarLectores();
}

void CobroPoint::CargarLectores() {
  const QString lista = LectoresPointCaja(pedido_.caja);
  if (lista.isEmpty()) {
    Mostrar(EstadoCobro::SinLectores);
    RegistrarAccion(QStringLiteral("No hay lectores configurados para la caja ") + pedido_.caja + u'.', true);
    return;
  }
  lectores.clear();
  for (const QString& l : lista.split(u','))
    if (!vb::Trim(l).isEmpty()) lectores << vb::Trim(l);
  if (lectores.size() == 1) {
    lectorElegido = 0;
    terminalId = lectores.first();
    IniciarCobro();
    return;
  }
  lectorElegido = -1;
  Mostrar(EstadoCobro::EligiendoLector);
}

void CobroPoint::Cobrar(int elegido) {
  if (estado == EstadoCobro::EligiendoLector && (elegido < 0 || elegido >= lectores.size())) {
    aviso(QStringLiteral("Seleccione un lector."));
    return;
  }
  lectorElegido = elegido;
  terminalId = vb::Trim(lectores.value(elegido));
  if (terminalId.isEmpty()) {
    aviso(QStringLiteral("No hay lector seleccionado."));
    return;
  }
  IniciarCobro();
}

void CobroPoint::IniciarCobro() {
  Mostrar(EstadoCobro::Esperando, QStringLiteral("Enviando el cobro al lector..."));
  Refrescar();
  const QString t = ahora();
  RegistrarEstado(QStringLiteral("iniciado"), t,
                  QStringLiteral("terminal: ") + terminalId + QStringLiteral(" medio origen: ") + pedido_.codigoMedio,
                  false);
  const InicioCobroPoint inicio =
      cliente_.IniciarCobroPoint(terminalId, ImportePointTexto(pedido_.importe), pedido_.referencia);
  ordenId = inicio.ordenId;
  if (inicio.ok) {
    esperando = true;
    errorConsultaRegistrado_ = false;
    ordenTerminada_ = false;
    RegistrarEstado(QStringLiteral("en_curso"), t,
                    QStringLiteral("op: ") + ordenId + QStringLiteral(" terminal: ") + terminalId, false);
    Mostrar(EstadoCobro::Esperando);
    temporizador = true;
    return;
  }
  esperando = false;
  RegistrarEstado(QStringLiteral("error_inicio"), t,
                  QStringLiteral("terminal: ") + terminalId + QStringLiteral(" detalle: ") + inicio.error, true);
  Mostrar(EstadoCobro::Error, QStringLiteral("No se pudo iniciar el cobro."));
}

void CobroPoint::Sondear() {
  temporizador = false;
  const QString t = ahora();
  const ConsultaCobroPoint c = cliente_.ConsultarCobroPoint(ordenId);
  importeCobrado_ = c.importePagado;
  if (!c.ok) {
    if (!errorConsultaRegistrado_) {
      errorConsultaRegistrado_ = true;
      RegistrarEstado(QStringLiteral("error_consulta"), t,
                      QStringLiteral("op: ") + ordenId + QStringLiteral(" detalle: ") + c.error, true);
    }
    temporizador = true;
    return;
  }
  errorConsultaRegistrado_ = false;
  const QString detalle = QStringLiteral("op: ") + ordenId + QStringLiteral(" estado_api: ") + c.estadoOrden;
  const ClaseEstadoPoint clase = ClasificarEstadoPoint(c.estadoOrden);
  if (clase == ClaseEstadoPoint::Aprobado) {
    ProcesarAprobado(c);
  } else if (clase == ClaseEstadoPoint::Pendiente) {
    Mostrar(EstadoCobro::Esperando);
    temporizador = true;
  } else {
    const bool rechazado = clase == ClaseEstadoPoint::Rechazado;
    esperando = false;
    ordenTerminada_ = true;
    RegistrarEstado(rechazado ? QStringLiteral("rechazado") : QStringLiteral("cancelado"), t, detalle, false);
    Mostrar(rechazado ? EstadoCobro::Rechazado : EstadoCobro::Cancelado);
  }
}

void CobroPoint::ProcesarAprobado(const ConsultaCobroPoint& c) {
  const QString t = ahora();
  const QString estadoPago = c.estadoPago.toLower();
  if (!c.estadoPago.isEmpty() && estadoPago != u"processed" && estadoPago != u"approved") {
    esperando = false;
    ordenTerminada_ = true;
    RegistrarEstado(QStringLiteral("rechazado"), t,
                    QStringLiteral("op: ") + ordenId + QStringLiteral(" pago: ") + c.pagoId +
                        QStringLiteral(" estado_api: ") + c.estadoPago,
                    true);
    Mostrar(EstadoCobro::Rechazado);
    return;
  }
  importeCobrado_ = c.importePagado;
  pagoId_ = c.pagoId;
  cuotas_ = vb::Trim(c.cuotas).isEmpty() ? QStringLiteral("1") : vb::Trim(c.cuotas);
  observacion_ = ObservacionPoint(c.tipoMedio, c.medioId, cuotas_, c.pagoId, terminalId);
  aprobado = true;
  esperando = false;
  const TipoPago tipo = TipoPagoPoint(c.tipoMedio);
  tipoReal_ = tipo.tipo;

  QString texto = QStringLiteral("Pago aprobado. FechaHora: ") + t + QStringLiteral(". Pago: ") + c.pagoId +
                  QStringLiteral(". Tipo: ") + tipo.tipo;
  QString detalle = QStringLiteral("pago: ") + c.pagoId + QStringLiteral(" tipo: ") + tipo.tipo;
  if (tipo.tipo == u"Tarjeta") {
    const QString marca = vb::Trim(c.medioId).toUpper();
    if (!marca.isEmpty()) {
      texto += QStringLiteral(". Marca: ") + marca;
      detalle += QStringLiteral(" marca: ") + marca;
    }
    if (!tipo.claseTarjeta.isEmpty()) {
      texto += QStringLiteral(". Tipo tarjeta: ") + tipo.claseTarjeta;
      detalle += QStringLiteral(" creddeb: ") + tipo.claseTarjeta;
    }
    if (vb::Val(cuotas_) > 1 && tipo.claseTarjeta == u"Credito") {
      texto += QStringLiteral(". Cuotas: ") + cuotas_;
      detalle += QStringLiteral(" cuotas: ") + cuotas_;
    }
  }
  texto += QStringLiteral(". Importe: $") + pedido_.importe.toString() + QStringLiteral(". Terminal: ") + terminalId +
           QStringLiteral(". Op: ") + ordenId + QStringLiteral(". Caja: ") + pedido_.caja +
           QStringLiteral(". IdComprobante: ") + IdComprobanteActual() + QStringLiteral(".") +
           QStringLiteral(" Importe Final:") + importeCobrado_.toString();
  RegistrarEstado(QStringLiteral("aprobado"), t, detalle + QStringLiteral(" detalle: ") + texto, false);
  Mostrar(EstadoCobro::Aprobado);
  Refrescar();
  terminado = true;
}

void CobroPoint::Reintentar() {
  reintentarHabilitado = false;
  RegistrarAccion(QStringLiteral("Usuario solicito reintentar el cobro. Operacion anterior: ") + ordenId + u'.', false);
  if (!ordenId.isEmpty()) {
    textoEstado = QStringLiteral("Verificando el pago anterior...");
    Refrescar();
    const ConsultaCobroPoint c = cliente_.ConsultarCobroPoint(ordenId);
    importeCobrado_ = c.importePagado;
    if (!c.ok) {
      RegistrarAccion(QStringLiteral("Error al reconsultar la operacion anterior antes de reintentar. Op: ") + ordenId +
                          QStringLiteral(". Detalle: ") + c.error,
                      true);
      Mostrar(EstadoCobro::Error);
      reintentarHabilitado = true;
      return;
    }
    switch (ClasificarEstadoPoint(c.estadoOrden)) {
      case ClaseEstadoPoint::Aprobado:
        RegistrarAccion(QStringLiteral("La operacion anterior estaba aprobada al reconsultar. No se genera un nuevo "
                                       "cobro. Op: ") +
                            ordenId + u'.',
                        false);
        ProcesarAprobado(c);
        return;
      case ClaseEstadoPoint::Pendiente:
        RegistrarAccion(
            QStringLiteral("La operacion anterior sigue pendiente. Se continua esperando. Op: ") + ordenId + u'.', false);
        esperando = true;
        Mostrar(EstadoCobro::Esperando);
        reintentarHabilitado = true;
        temporizador = true;
        return;
      case ClaseEstadoPoint::Rechazado:
      case ClaseEstadoPoint::Cancelado: break;
    }
  }
  reintentarHabilitado = true;
  ordenId.clear();
  IniciarCobro();
}

void CobroPoint::RecuperarOrdenSinRespuesta() {
  if (!ordenId.isEmpty() || aprobado || !cliente_.CreacionSinRespuesta()) return;
  const InicioCobroPoint inicio =
      cliente_.IniciarCobroPoint(terminalId, ImportePointTexto(pedido_.importe), pedido_.referencia);
  if (!inicio.ok) return;
  ordenId = inicio.ordenId;
  esperando = true;
  RegistrarEstado(QStringLiteral("en_curso"), ahora(),
                  QStringLiteral("op: ") + ordenId + QStringLiteral(" terminal: ") + terminalId, false);
}

void CobroPoint::LeerAntesDeSalir() {
  if (ordenId.isEmpty() || aprobado || ordenTerminada_) return;
  const ConsultaCobroPoint c = cliente_.ConsultarCobroPoint(ordenId);
  if (!c.ok) return;
  importeCobrado_ = c.importePagado;
  if (ClasificarEstadoPoint(c.estadoOrden) == ClaseEstadoPoint::Aprobado) ProcesarAprobado(c);
}

void CobroPoint::CancelarOrden() {
  ConsultaCobroPoint respuesta;
  if (cliente_.CancelarCobroPoint(ordenId, &respuesta) && respuesta.ok) {
    switch (ClasificarEstadoPoint(respuesta.estadoOrden)) {
      case ClaseEstadoPoint::Aprobado: ProcesarAprobado(respuesta); return;
      case ClaseEstadoPoint::Cancelado:
      case ClaseEstadoPoint::Rechazado: ordenTerminada_ = true; return;
      case ClaseEstadoPoint::Pendiente: break;
    }
  }
  LeerAntesDeSalir();
}

void CobroPoint::Cancelar() {
  temporizador = false;
  RecuperarOrdenSinRespuesta();
  RegistrarEstado(QStringLiteral("cancelado_usuario"), ahora(),
                  QStringLiteral("op: ") + ordenId + QStringLiteral(" caja: ") + pedido_.caja, false);
  if (!vb::Trim(terminalId).isEmpty() && !vb::Trim(ordenId).isEmpty() && esperando)
    CancelarOrden();
  else
    LeerAntesDeSalir();
  if (!aprobado) esperando = false;
  terminado = true;
}

void CobroPoint::Cerrar() {
  if (aprobado) return;
  RecuperarOrdenSinRespuesta();
  bool cancela = false;
  if (esperando) {
    temporizador = false;
    RegistrarAccion(QStringLiteral("Usuario cerro la ventana. Se cancela la espera. FechaHora: ") + ahora() +
                        QStringLiteral(". Op: ") + ordenId + QStringLiteral(". Importe: $") + ImporteTexto() +
                        QStringLiteral(". IdComprobante: ") + IdComprobanteActual() + u'.',
                    false);
    cancela = !vb::Trim(terminalId).isEmpty() && !vb::Trim(ordenId).isEmpty();
  }
  if (cancela)
    CancelarOrden();
  else
    LeerAntesDeSalir();
  if (!aprobado) esperando = false;
  temporizador = false;
}

ResultadoCobroPoint CobroPoint::Resultado() const {
  ResultadoCobroPoint r;
  r.aprobado = aprobado;
  r.importeCobrado = importeCobrado_;
  r.observacion = observacion_;
  r.cuotas = cuotas_;
  r.pagoId = pagoId_;
  r.tipoReal = tipoReal_;
  return r;
}

QString CobroPoint::ImporteTexto() const { return vb::Format(vb::Variant(pedido_.importe), QStringLiteral("#,##0.00")); }

QString CobroPoint::IdComprobanteActual() const {
  return vb::Trim(pedido_.idComprobante);
}

void CobroPoint::Mostrar(EstadoCobro e, const QString& texto) {
  estado = e;
  textoEstado = texto;
}

void CobroPoint::Refrescar() {
  if (alRefrescar) alRefrescar();
}

void CobroPoint::RegistrarAccion(const QString& texto, bool esError) {
  const QString tc = vb::Trim(pedido_.tc).isEmpty() ? QStringLiteral("CB") : pedido_.tc;
  RegistraAccionPoint(tc, IdComprobanteActual(), texto, pedido_.codigoMedio, esError);
}

void CobroPoint::RegistrarEstado(const QString& palabra, const QString& hora, const QString& detalle, bool esError) {
  const QString tc = vb::Trim(pedido_.tc).isEmpty() ? QStringLiteral("CB") : pedido_.tc;
  QString texto = QStringLiteral("pago de point importe ") + ImporteTexto() + QStringLiteral(" estado: ") + palabra +
                  QStringLiteral(" fecha hora alta: ") + hora;
  if (!vb::Trim(detalle).isEmpty()) texto += u' ' + vb::Trim(detalle);
  // The log passes its own failures over: a charge is never stopped by it.
  common::GrabaAccionCpte(tc, IdComprobanteActual(), QStringLiteral("0"), !esError, false, vb::Variant(), texto.left(255),
                          QString(), esError);
}

}  // namespace terminal
