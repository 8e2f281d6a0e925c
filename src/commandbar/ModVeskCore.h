#pragma once
// The link to the product family's web application: a ticket is asked for
// the present SQL connection and user, then the browser opens the
// application's consume page with it in app mode.
//
// The request carries credentials: it goes only to the server base of the
// launch text, redirects are not followed, and nothing of it is logged.
#include <QString>
#include <functional>

namespace commandbar {

// What the link needs of the session, read afresh for every attempt.
struct DatosSesionVesk {
  QString servidor;         // connection's server
  QString baseDatos;        // connection's database
  QString usuarioSql;       // connection's database user
  QString passwordSql;      // connection's database password
  QString usuarioLogeado;   // gUsuarioLogeado
  QString passwordUsuario;  // gPasswordUsuario
  QString idBase;           // setting VESKCORE_IDBASE (group DATOS), as read
};

// Set by the application once its session exists.
struct EntornoVeskCore {
  std::function<DatosSesionVesk()> datosSesion;
  // Runs one statement on the main connection; raises vb::VbError on failure.
  std::function<void(const QString&)> ejecutarSql;
  // The product's support telephone, shown after "escribinos por WhatsApp
  // al ": a setting, read afresh each time; none set leaves the phrase out.
  std::function<QString()> contactoSoporte;
};

struct ResultadoVesk {
  bool ok = false;
  bool necesitaIdBase = false;  // the server answered 428
  QString mensaje;
};

struct PedidoTicket {
  QString serverBase;
  QString modulo;
  QString servidor;
  QString baseDatos;
  QString usuarioSql;
  QString passwordSql;
  QString usuarioSistema;
  QString passwordSistema;
  QString nombreSesion;
  QString idBase;
};

namespace ModVeskCore {

void Configurar(EntornoVeskCore entorno);
const EntornoVeskCore& Entorno();

// Asks the user for the base id and stores it; true when stored.
bool PedirIdBase();
bool AbrirModulo(const PedidoTicket& pedido, ResultadoVesk& resultado);
// The ticket, empty on failure (resultado then says why).
QString SolicitarTicket(const PedidoTicket& pedido, ResultadoVesk& resultado);
QString MensajeErrorTicket(int status, const QString& direccion, const PedidoTicket& pedido,
                           const QString& respuesta);
QString CodificarUrl(const QString& texto);
// The shell's result: above 32 is success.
int LanzarAppEdge(const QString& direccion);
QString UrlDeApp(const QString& texto);
QString BaseDeUrl(const QString& direccion);
QString ModuloDeUrl(const QString& direccion);
// Program name, "|", logged-in user, "|", workstation.
QString NombreSesion(const QString& usuarioLogeado);

}  // namespace ModVeskCore
}  // namespace commandbar
