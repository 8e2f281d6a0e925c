#include "ModVeskCore.h"

#include "commandbar/ModUtilCorBar.h"
#include "platform/net/HttpClient.h"
#include "platform/shell/Browser.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace commandbar::ModVeskCore {

namespace {

const QString kSalto = QStringLiteral("\r\n");
const QString kTitulo = QStringLiteral("VeskCore");

EntornoVeskCore& entorno() {
  static EntornoVeskCore e;
  return e;
}

bool enBlanco(const QString& s) { return vb::Trim(s).isEmpty(); }

QString hex(unsigned value) { return QStringLiteral("%%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

QString pista(int status) {
  switch (status) {
    case 400:
      return QStringLiteral("La solicitud llego a VeskCore, pero algun dato enviado no es valido. "
                            "Revisar nombres de campos y modulo.");
    case 401:
    case 403:
      return QStringLiteral("VeskCore rechazo las credenciales o permisos. "
                            "Revisar usuario/clave del sistema y credenciales SQL.");
    case 404:
      return QStringLiteral("No existe el endpoint en esa URL. Revisar serverBaseUrl, puerto y que VeskCore "
                            "tenga publicado POST /api/desk/auth-ticket.");
    case 405:
      return QStringLiteral("El endpoint existe, pero no acepta POST. Revisar la ruta /api/desk/auth-ticket en VeskCore.");
    case 428:
      return QStringLiteral("Falta configurar Cfg(\"VESKCORE_IDBASE\") en este equipo (Id de la base en VESK_CENTRAL).");
    default:
      if (status >= 500 && status <= 599)
        return QStringLiteral("VeskCore recibio la solicitud pero fallo del lado servidor. Revisar logs de VeskCore.");
      return QStringLiteral("Revisar respuesta HTTP y logs de VeskCore.");
  }
}

QString direccionTicket(const PedidoTicket& p) { return p.serverBase + QStringLiteral("/api/desk/auth-ticket"); }

}  // namespace

void Configurar(EntornoVeskCore e) { entorno() = std::move(e); }
const EntornoVeskCore& Entorno() { return entorno(); }

QString CodificarUrl(const QString& texto) {
  QString out;
  for (const QChar ch : texto) {
    const unsigned c = ch.unicode();
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += ch;
    } else if (c == ' ') {
      out += QStringLiteral("%20");
    } else if (c < 128) {
      out += hex(c);
    } else if (c < 2048) {
      out += hex(0xC0 | (c >> 6)) + hex(0x80 | (c & 0x3F));
    } else {
      // Each half of a surrogate pair goes on its own, as three bytes.
      out += hex(0xE0 | (c >> 12)) + hex(0x80 | ((c >> 6) & 0x3F)) + hex(0x80 | (c & 0x3F));
    }
  }
  return out;
}

QString UrlDeApp(const QString& texto) {
  const qsizetype pos = texto.indexOf(QStringLiteral("--app="), 0, Qt::CaseInsensitive);
  if (pos < 0) return {};
  QString resto = vb::Trim(texto.mid(pos + 6));
  if (resto.isEmpty()) return {};
  const QChar primero = resto.front();
  if (primero == u'"' || primero == u'\'') {
    resto = resto.mid(1);
    const qsizetype fin = resto.indexOf(primero);
    if (fin >= 0) resto.truncate(fin);
  } else {
    const qsizetype fin = resto.indexOf(u' ');
    if (fin >= 0) resto.truncate(fin);
  }
  return vb::Trim(resto);
}

QString BaseDeUrl(const QString& direccion) {
  const qsizetype esquema = direccion.indexOf(QStringLiteral("://"));
  if (esquema < 0) return {};
  const qsizetype barra = direccion.indexOf(u'/', esquema + 3);
  return barra < 0 ? direccion : direccion.left(barra);
}

QString ModuloDeUrl(const QString& direccion) {
  const QString base = BaseDeUrl(direccion);
  if (base.isEmpty()) return {};
  QString resto = direccion.mid(base.size());
  if (resto.startsWith(u'/')) resto = resto.mid(1);
  qsizetype corte = resto.indexOf(u'?');
  if (corte >= 0) resto.truncate(corte);
  corte = resto.indexOf(u'#');
  if (corte >= 0) resto.truncate(corte);
  return vb::Trim(resto);
}

QString NombreSesion(const QString& usuarioLogeado) {
  return vb::App::EXEName() + u'|' + usuarioLogeado + u'|' + ModUtilCorBar::NombreEquipo();
}

QString MensajeErrorTicket(int status, const QString& direccion, const PedidoTicket& p, const QString& respuesta) {
  QString m = QStringLiteral("No se pudo obtener el ticket de VeskCore.") + kSalto + kSalto;
  m += QStringLiteral("HTTP: ") + QString::number(status) + kSalto;
  m += QStringLiteral("URL llamada: ") + direccion + kSalto;
  m += QStringLiteral("URL base: ") + p.serverBase + kSalto;
  m += QStringLiteral("Modulo: ") + p.modulo + kSalto;
  m += QStringLiteral("Servidor/Base SQL: ") + p.servidor + QStringLiteral(" / ") + p.baseDatos + kSalto;
  m += QStringLiteral("Usuario sistema: ") + p.usuarioSistema + kSalto + kSalto;
  m += QStringLiteral("Pista: ") + pista(status);
  if (!enBlanco(respuesta)) m += kSalto + kSalto + QStringLiteral("Respuesta VeskCore:") + kSalto + respuesta;
  return m;
}

QString SolicitarTicket(const PedidoTicket& p, ResultadoVesk& r) {
  const QString direccion = direccionTicket(p);
  QList<QPair<QString, QString>> campos = {
      {QStringLiteral("servidor"), p.servidor},
      {QStringLiteral("baseDatos"), p.baseDatos},
      {QStringLiteral("usuarioSql"), p.usuarioSql},
      {QStringLiteral("passwordSql"), p.passwordSql},
      {QStringLiteral("usuarioSistema"), p.usuarioSistema},
      {QStringLiteral("passwordSistema"), p.passwordSistema},
      {QStringLiteral("modulo"), p.modulo},
  };
  if (!enBlanco(p.nombreSesion)) campos.append({QStringLiteral("nombreSesion"), p.nombreSesion});
  if (!enBlanco(p.idBase)) campos.append({QStringLiteral("idBaseCentral"), p.idBase});
  QString cuerpo;
  for (const auto& [nombre, valor] : campos) {
    if (!cuerpo.isEmpty()) cuerpo += u'&';
    cuerpo += nombre + u'=' + CodificarUrl(valor);
  }

  net::HttpClient http;
  http.timeouts = {5000, 5000, 10000, 30000};
  http.followRedirects = false;  // the credentials go to this server only
  const net::HttpResponse respuesta =
      http.post(direccion, cuerpo.toLatin1(),
                {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}, {"Accept", "text/plain"}});

  if (!respuesta.ok) {
    r.mensaje = QStringLiteral("No se pudo solicitar el ticket a VeskCore.") + kSalto +
                QStringLiteral("URL: ") + direccion + kSalto + QStringLiteral("Modulo: ") + p.modulo + kSalto +
                QStringLiteral("Base: ") + p.servidor + QStringLiteral(" / ") + p.baseDatos + kSalto +
                QStringLiteral("Detalle: ") + respuesta.error;
    return {};
  }
  const QString texto = QString::fromUtf8(respuesta.body).trimmed();
  if (respuesta.status >= 200 && respuesta.status <= 299) return texto;
  if (respuesta.status == 428) r.necesitaIdBase = true;
  r.mensaje = MensajeErrorTicket(respuesta.status, direccion, p, texto.left(500));
  return {};
}

int LanzarAppEdge(const QString& direccion) { return shell::Browser::OpenAppWindow(direccion); }

bool AbrirModulo(const PedidoTicket& entrada, ResultadoVesk& r) {
  r = ResultadoVesk();
  try {
    PedidoTicket p = entrada;
    p.serverBase = vb::Trim(p.serverBase);
    p.modulo = vb::Trim(p.modulo);
    if (p.serverBase.endsWith(u'/')) p.serverBase.chop(1);

    const std::pair<bool, const char*> faltas[] = {
        {p.serverBase.isEmpty(), "Falta serverBaseUrl."},
        {p.modulo.isEmpty(), "Falta modulo."},
        {enBlanco(p.servidor), "Falta servidor SQL."},
        {enBlanco(p.baseDatos), "Falta base de datos."},
        {enBlanco(p.usuarioSql), "Falta usuario SQL."},
        {enBlanco(p.passwordSql), "Falta clave SQL."},
        {enBlanco(p.usuarioSistema), "Falta usuario del sistema."},
        {enBlanco(p.passwordSistema), "Falta clave del sistema."},
    };
    for (const auto& [falta, mensaje] : faltas) {
      if (falta) {
        r.mensaje = QString::fromLatin1(mensaje);
        return false;
      }
    }

    const QString ticket = SolicitarTicket(p, r);
    if (!ticket.isEmpty()) {
      const QString direccion = p.serverBase + QStringLiteral("/desk/consume?t=") + CodificarUrl(ticket);
      const int codigo = LanzarAppEdge(direccion);
      if (codigo > 32) {
        r.ok = true;
        return true;
      }
      r.mensaje = QStringLiteral("No se pudo abrir VeskCore en modo app de Edge.") + kSalto +
                  QStringLiteral("URL: ") + direccion + kSalto + QStringLiteral("Comando: msedge --app=") +
                  direccion + kSalto + QStringLiteral("Codigo ShellExecute: ") + QString::number(codigo);
      return false;
    }
    if (r.mensaje.isEmpty()) r.mensaje = QStringLiteral("VeskCore no devolvio ticket.");
    return false;
  } catch (const vb::VbError& e) {
    r.mensaje = QStringLiteral("No se pudo abrir VeskCore.") + kSalto + e.Description;
    return false;
  }
}

bool PedirIdBase() {
  const QString contacto = entorno().contactoSoporte ? vb::Trim(entorno().contactoSoporte()) : QString();
  // "... o escribinos por WhatsApp al <telephone>", or nothing when no telephone is set.
  const QString whatsapp =
      contacto.isEmpty() ? QString() : QStringLiteral(" o escribinos por WhatsApp al ") + contacto;
  const QString prompt =
      QStringLiteral("Este equipo todavia no tiene configurado el Id de base de VeskCore SaaS.") + kSalto + kSalto +
      QStringLiteral("Es el numero que identifica esta base en VESK_CENTRAL (Admin > Bases dentro de VeskCore).") +
      kSalto + kSalto + QStringLiteral("Si no lo sabes, consultale al administrador del sistema") + whatsapp +
      QStringLiteral(".");
  try {
    const QString respuesta =
        vb::Trim(ui::InputBox(prompt, QStringLiteral("VeskCore - Falta un dato de configuracion"), QString()));
    if (respuesta.isEmpty()) {
      ui::MsgBox(QStringLiteral("No se configuro el Id de base.") + kSalto +
                     QStringLiteral("Consultale al administrador del sistema") + whatsapp +
                     QStringLiteral(" para poder abrir este modulo."),
                 ui::vbInformation, kTitulo);
      return false;
    }
    if (!vb::IsNumeric(respuesta)) {
      ui::MsgBox(QStringLiteral("El Id de base tiene que ser un numero.") + kSalto +
                     QStringLiteral("Consultale al administrador del sistema") + whatsapp + QStringLiteral("."),
                 ui::vbExclamation, kTitulo);
      return false;
    }
    const std::int32_t n = vb::Variant(respuesta).toLong();
    if (n <= 0) {
      ui::MsgBox(QStringLiteral("El Id de base no es valido."), ui::vbExclamation, kTitulo);
      return false;
    }
    const auto& ejecutar = entorno().ejecutarSql;
    if (!ejecutar) vb::Raise(vb::errObjectVarNotSet);
    const QString id = QString::number(n);
    ejecutar(QStringLiteral("IF NOT EXISTS(SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = 'VESKCORE_IDBASE') "
                            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'VESKCORE_IDBASE', '") +
             id + QStringLiteral("')"));
    ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '") + id +
             QStringLiteral("' WHERE CLAVE = 'VESKCORE_IDBASE'"));
    return true;
  } catch (const vb::VbError& e) {
    ui::MsgBox(QStringLiteral("No se pudo guardar el Id de base.") + kSalto + e.Description, ui::vbCritical, kTitulo);
    return false;
  }
}

}  // namespace commandbar::ModVeskCore
