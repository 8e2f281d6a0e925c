#include "MotivoCurl.h"

#include <curl/curl.h>

namespace net {

QString motivoCurl(int codigo) {
  switch (CURLcode(codigo)) {
    case CURLE_OK: return QString();
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return QStringLiteral("No se encontró el servidor: revise la dirección configurada.");
    case CURLE_COULDNT_CONNECT:
      return QStringLiteral("No se pudo conectar con el servidor: el servicio no responde en esa dirección.");
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
      return QStringLiteral("El servidor no respondió en el tiempo de espera.");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
      return QStringLiteral("No se pudo establecer la conexión segura con el servidor.");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return QStringLiteral("Se cortó la comunicación con el servidor antes de terminar.");
    case CURLE_TOO_MANY_REDIRECTS:
      return QStringLiteral("El servidor redirigió la solicitud demasiadas veces.");
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return QStringLiteral("La dirección del servidor no es válida.");
    case CURLE_LOGIN_DENIED:
      return QStringLiteral("El servidor rechazó el usuario o la contraseña.");
    case CURLE_REMOTE_ACCESS_DENIED:
      return QStringLiteral("El servidor negó el acceso al archivo o la carpeta.");
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
      return QStringLiteral("El archivo o la carpeta no existe en el servidor.");
    case CURLE_QUOTE_ERROR:
      return QStringLiteral("El servidor rechazó la operación pedida.");
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_DISK_FULL:
      return QStringLiteral("El servidor no aceptó el archivo enviado.");
    case CURLE_READ_ERROR:
      return QStringLiteral("No se pudo leer el archivo local.");
    case CURLE_WRITE_ERROR:
      return QStringLiteral("No se pudo guardar lo recibido del servidor.");
    case CURLE_OUT_OF_MEMORY:
      return QStringLiteral("No hay memoria suficiente para la transferencia.");
    case CURLE_ABORTED_BY_CALLBACK:
      return QStringLiteral("La transferencia fue cancelada.");
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
      return QStringLiteral("El servidor no abrió la conexión de datos; pruebe el otro modo de conexión.");
    case CURLE_FAILED_INIT:
      return QStringLiteral("No se pudo iniciar la comunicación.");
    default:
      return QStringLiteral("Error de comunicación con el servidor (código %1).").arg(codigo);
  }
}

}  // namespace net
