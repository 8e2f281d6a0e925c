#pragma once
// One charge on a card terminal, as the terminal payment window runs it:
// pick the reader, create the order, poll it, retry or cancel, and write
// each step to the voucher action log. The window shows what this holds
// (state, texts, readers, buttons, timer) after each call and asks it to
// run its timer's poll.
//
// A payment is never lost: leaving the window with an order that may still
// be charged takes the approval wherever the platform reports it: in the
// answer to the cancel (the customer paid just before it), or in the order,
// read when the cancel is refused or its answer shows no cancelled order.
#include "ClientePoint.h"

#include "platform/vb/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace terminal {

enum class EstadoCobro {
  Ninguno = 0,
  EligiendoLector = 1,
  Esperando = 2,
  Aprobado = 3,
  Rechazado = 4,
  Cancelado = 5,
  Error = 6,
  SinLectores = 7
};

// What the caller hands the charge.
struct PedidoCobroPoint {
  vb::Currency importe;
  QString caja;
  QString referencia;
  QString codigoMedio;
  QString tc;
  QString idComprobante;
};

// What the caller reads back.
struct ResultadoCobroPoint {
  bool aprobado = false;
  vb::Currency importeCobrado;  // 0 when the platform reported none
  QString observacion;
  QString cuotas = QStringLiteral("1");
  QString pagoId;
  QString tipoReal;
};

// The function that runs a charge to its end (the window, shown modally).
using CobradorPoint = std::function<ResultadoCobroPoint(const PedidoCobroPoint&)>;

class CobroPoint {
 public:
  explicit CobroPoint(ClientePoint& cliente) : cliente_(cliente) {}

  void PrepararCobro(const PedidoCobroPoint& pedido);
  // The window's activation: the first one after PrepararCobro starts the flow.
  void Activar();
  // "Cobrar" with the reader chosen in the list (-1: none).
  void Cobrar(int elegido);
  // The timer's poll.
  void Sondear();
  void Reintentar();
  void Cancelar();
  // The window closes, whatever closes it; never refused.
  void Cerrar();

  ResultadoCobroPoint Resultado() const;
  // The amount as the window shows it ("#,##0.00" in the regional format).
  QString ImporteTexto() const;
  // The voucher the charge belongs to, as the caller named it (its
  // header's branch, number and letter joined).
  QString IdComprobanteActual() const;

  // What the window shows.
  EstadoCobro estado = EstadoCobro::Ninguno;
  QString textoEstado;  // lblEstado when it differs from the state's own text; empty: the state's
  QStringList lectores;
  int lectorElegido = -1;
  bool temporizador = false;
  bool reintentarHabilitado = true;
  bool terminado = false;  // the window hides: the charge is over
  // Runs before a request so that the new texts show (repaint, events).
  std::function<void()> alRefrescar;

  // Working state.
  QString terminalId;
  QString ordenId;
  bool aprobado = false;
  bool esperando = false;

 private:
  void CargarLectores();
  void IniciarCobro();
  void ProcesarAprobado(const ConsultaCobroPoint& consulta);
  // Before the window is left: the order of a creation that got no answer
  // is asked for again (same key), so that it can be cancelled or read.
  void RecuperarOrdenSinRespuesta();
  // Reads the order before the window is left: an approval is the result.
  void LeerAntesDeSalir();
  // The pending order is cancelled; an approval in the cancel's answer, or
  // in the order when the answer shows no ended order, is the result.
  void CancelarOrden();
  void Mostrar(EstadoCobro e, const QString& texto = {});
  void Refrescar();
  void RegistrarAccion(const QString& texto, bool esError);
  void RegistrarEstado(const QString& palabra, const QString& hora, const QString& detalle, bool esError);

  ClientePoint& cliente_;
  PedidoCobroPoint pedido_;
  QString observacion_;
  QString cuotas_ = QStringLiteral("1");
  QString pagoId_;
  QString tipoReal_;
  bool inicioPendiente_ = false;
  bool iniciado_ = false;
  bool errorConsultaRegistrado_ = false;
  bool ordenTerminada_ = false;  // the platform said rejected or cancelled
  vb::Currency importeCobrado_;
};

}  // namespace terminal
