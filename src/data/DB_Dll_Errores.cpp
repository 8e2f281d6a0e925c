// The error dialog with its log, and the repair of a lost connection.
#include "DB_Dll.h"

#include "DB_Dll_Internos.h"
#include "Sesion.h"
#include "TerminarPrograma.h"
#include "TratamientoErrores2.h"
#include "VentanaReconexion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/ServerProbe.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/PressDelivery.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"

#include <cmath>
#include <memory>

namespace {

using dbdll::kReintentar;
using dbdll::kSalir;

bool esConexionPerdida(long numero) {
  return numero == ado::hr::kUnspecified || numero == ado::adErrInvalidConnection || numero == vb::errOperationNotAllowedClosed;
}

// The link was cut because the server did not answer within the time-out.
bool servidorSinRespuesta(ado::Connection& cn) {
  ado::Errors& errores = cn.Errors();
  for (long i = 0; i < errores.Count(); ++i)
    if (errores.Item(i).SQLState == QLatin1String(ado::kStateNoAnswer)) return true;
  return false;
}

const QString kEsperaUsuario = QStringLiteral(
    "No se pudo reconectar con el servidor.\nPresioná Reintentar para probar de nuevo o Cerrar Sistema para salir.");

}  // namespace

vb::Variant DB_Dll::ArchivoErrores() const { return vb::Variant(gLogErr); }

void DB_Dll::setArchivoErrores(const vb::Variant& vNewValue) {
  gLogErr = vNewValue.isNull() ? QString() : vNewValue.toString();
}

std::int16_t DB_Dll::TratamientoErrores(const vb::VbError& CodErr, int Botones, const std::optional<QString>& Rutina) {
  return static_cast<std::int16_t>(DialogoErrorConLog(CodErr, Botones, Rutina, dbdll::archivoLog(*this),
                                                      QStringLiteral(" Aviso al operador!!! - 5 "), true));
}

bool DB_Dll::AsegurarConexion() {
  bool reconectado = false;
  vb::ErrorProtocol e([&](const vb::VbError& err) -> int {
    if (const auto r = tratarPerdida(err, IntentosAsegurar, QStringLiteral("AsegurarConexion"), false, reconectado))
      return *r;
    return util().TratarError(err, 18, QStringLiteral("AsegurarConexion")) == kReintentar ? kReintentar : kSalir;
  });
  e.run([&] {
    if (gCnn().State() != ado::adStateOpen) gCnn().Open(gConnString, {}, {}, -1);
  });
  // The flag follows the connection also when the user gave up.
  gOpenFlag = gCnn().State() == ado::adStateOpen;
  return !e.left() && gOpenFlag;
}

bool DB_Dll::ReintentaConectar() {
  gOpenFlag = false;
  try {
    QString texto = gConnString;
    try {
      if (gCnn().State() != ado::adStateClosed) gCnn().Close();
    } catch (const vb::VbError&) {
      // A lost connection often cannot even close; the reopen below decides.
    }
    if (texto.isEmpty()) texto = gCnn().ConnectionString();
    if (texto.isEmpty()) return false;
    if (!dbdll::contiene(texto, u"Connect Timeout=")) texto += QStringLiteral(";Connect Timeout=5");
    gCnn().setConnectionTimeout(5);
    gCnn().setCommandTimeout(10);
    gCnn().Open(texto, {}, {}, -1);
    gOpenFlag = gCnn().State() == ado::adStateOpen;
  } catch (const vb::VbError&) {
    // Not silent: the answer false makes the caller ask the user to reconnect or close.
    gOpenFlag = false;
  }
  return gOpenFlag;
}

DB_Dll::EvaluacionConexion DB_Dll::EvaluarErrorConexion(long numero, std::int16_t& intentos, const QString& rutina,
                                                        bool sinReparar) {
  if (!esConexionPerdida(numero)) return EvaluacionConexion::NoPerdida;
  // Reconnecting would silently drop an open transaction, or loop on an error
  // a new connection already failed to cure: the caller's treatment decides.
  if (sinReparar) return EvaluacionConexion::NoPerdida;
  // A server that let the whole time-out pass unanswered is not tried again
  // behind the user's back: that would hold the program as long again.
  if (intentos < 2 && !servidorSinRespuesta(gCnn())) {
    ++intentos;
    if (ReintentaConectar()) {
      intentos = 0;
      return EvaluacionConexion::Reconectada;
    }
  }
  if (PreguntandoReconexion) return EvaluacionConexion::NoPerdida;
  PreguntandoReconexion = true;
  const QString pregunta = QStringLiteral("SE PERDIÓ LA CONEXION CON EL SERVIDOR. (") + sesion().gDB().gServidor +
                           QStringLiteral(") ") + dbdll::CRLF + dbdll::CRLF +
                           QStringLiteral("¿Querés que intentemos reconectar (Sí) ") + dbdll::CRLF +
                           QStringLiteral("o cerrar la aplicación (No)?");
  const int respuesta =
      ui::MsgBox(pregunta, ui::vbYesNo + ui::vbCritical, QStringLiteral("Conexión a la base de datos"));
  PreguntandoReconexion = false;
  if (respuesta != ui::vbYes) return EvaluacionConexion::Terminar;
  if (IntentarReconexion(10, rutina)) {
    intentos = 0;
    return EvaluacionConexion::Reconectada;
  }
  return EvaluacionConexion::Terminar;
}

std::optional<int> DB_Dll::tratarPerdida(const vb::VbError& err, std::int16_t& intentos, const QString& rutina,
                                         bool enTransaccion, bool& reconectado) {
  // One silent repair per call: an error that a new connection does not cure
  // goes to the user instead of looping.
  switch (EvaluarErrorConexion(err.Number, intentos, rutina, enTransaccion || reconectado)) {
    case EvaluacionConexion::Reconectada:
      reconectado = true;
      return kReintentar;
    case EvaluacionConexion::Terminar:
      TerminarPrograma();
      return kSalir;
    default:
      return std::nullopt;
  }
}

namespace {

DB_Dll::FabricaVentanaReconexion& fabricaVentana() {
  static DB_Dll::FabricaVentanaReconexion fabrica;
  return fabrica;
}

}  // namespace

void DB_Dll::setVentanaReconexion(FabricaVentanaReconexion fabrica) { fabricaVentana() = std::move(fabrica); }

bool DB_Dll::IntentarReconexion(std::int16_t intentos, const QString& rutina) {
  // The user answers this window whatever was under way, a click's press too.
  const ui::UserInputRuns respuesta;
  std::unique_ptr<VentanaReconexion> ventana = fabricaVentana() ? fabricaVentana()() : nullptr;
  if (!ventana) ventana = std::make_unique<VentanaReconexion>();
  bool resultado = false;
  std::int16_t n = intentos;
  int series = 0;
  for (;;) {
    ventana->mostrar(QStringLiteral("Intentando reconectar con el servidor...\n") + rutina);
    ui::letEventsRun();
    ++series;
    for (std::int16_t i = 1; i <= n; ++i) {
      if (ventana->cancelado() || ventana->reintentado()) break;
      ventana->setProgreso(static_cast<int>(std::nearbyint(i * 100.0 / n)));
      ventana->permitirReintentar(i == n);
      ui::letEventsRun();
      // The server is asked first with the window served: a silent server
      // (frozen, or unreachable without a refusal) holds nothing, and the
      // reopening below runs only against one that answers.
      const QString texto = gConnString.isEmpty() ? gCnn().ConnectionString() : gConnString;
      const ado::ServerProbe::Result sondeo = ado::ServerProbe::wait(
          texto, std::chrono::seconds(5), [] { ui::letEventsRun(); },
          [&] { return ventana->cancelado() || ventana->reintentado(); });
      if (sondeo == ado::ServerProbe::Result::Silent) {
        gOpenFlag = false;
      } else if (ReintentaConectar()) {
        resultado = true;
        break;
      }
      if (ventana->cancelado() || ventana->reintentado()) break;
      ventana->esperar(PausaReconexionMs);
    }
    if (ventana->cancelado()) return resultado;
    if (!gOpenFlag) {
      n = 10;
      ventana->setProgreso(0);
      // Not for ever: after some series the window waits for the user.
      if (!ventana->reintentado() && series >= SeriesReconexion) {
        ventana->setMensaje(kEsperaUsuario);
        ventana->permitirReintentar(true);
        ventana->esperarRespuesta();
        if (ventana->cancelado()) return resultado;
        series = 0;
      }
      continue;
    }
    return resultado;
  }
}

int DB_Dll::errorEnConsulta(const vb::VbError& e, ado::Connection& cn, std::int16_t& contador, bool enTransaccion) {
  ado::Errors& errores = cn.Errors();
  if (!enTransaccion && errores.Count() >= 1 && errores.Item(0).NativeError == ado::native::kConnectionLost) {
    switch (reconectarTrasPerdida(contador)) {
      case Reconexion::Reintentar:
        return kReintentar;
      case Reconexion::Agotada:
        break;
      case Reconexion::Terminar:
        TerminarPrograma();
        return kSalir;
    }
  }
  // Abort (3) leaves, retry (4) and ignore (5) as everywhere.
  return ui::MsgBox(dbdll::sinClaves(e.Description), ui::vbAbortRetryIgnore + ui::vbCritical,
                    QStringLiteral("Aviso al Operador"));
}
