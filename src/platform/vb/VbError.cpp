#include "VbError.h"

namespace vb {

VbError::VbError(long number, QString description, QString source)
    : Number(number),
      Description(description.isEmpty() ? standardDescription(number) : std::move(description)),
      Source(std::move(source)) {}

const char* VbError::what() const noexcept {
  what_ = Description.toUtf8();
  return what_.constData();
}

QString VbError::standardDescription(long number) {
  // The run time's Spanish texts for the errors the routines meet.
  switch (number) {
    case 0: return {};
    case 3: return QStringLiteral("Return sin GoSub");
    case 5: return QStringLiteral("Llamada a procedimiento o argumento no válido");
    case 6: return QStringLiteral("Desbordamiento");
    case 7: return QStringLiteral("Memoria insuficiente");
    case 9: return QStringLiteral("El subíndice está fuera del intervalo");
    case 10: return QStringLiteral("Esta matriz está fija o temporalmente bloqueada");
    case 11: return QStringLiteral("División por cero");
    case 13: return QStringLiteral("No coinciden los tipos");
    case 14: return QStringLiteral("Espacio de cadena insuficiente");
    case 28: return QStringLiteral("Espacio de pila insuficiente");
    case 35: return QStringLiteral("No se ha definido Sub o Function");
    case 48: return QStringLiteral("Error al cargar la DLL");
    case 51: return QStringLiteral("Error interno");
    case 52: return QStringLiteral("Nombre o número de archivo incorrecto");
    case 53: return QStringLiteral("No se ha encontrado el archivo");
    case 54: return QStringLiteral("Modo de archivo incorrecto");
    case 55: return QStringLiteral("El archivo ya está abierto");
    case 57: return QStringLiteral("Error de E/S de dispositivo");
    case 58: return QStringLiteral("El archivo ya existe");
    case 61: return QStringLiteral("Disco lleno");
    case 62: return QStringLiteral("La entrada sobrepasa el final del archivo");
    case 67: return QStringLiteral("Demasiados archivos");
    case 68: return QStringLiteral("Dispositivo no disponible");
    case 70: return QStringLiteral("Permiso denegado");
    case 71: return QStringLiteral("El disco no está preparado");
    case 75: return QStringLiteral("Error de acceso a ruta o archivo");
    case 76: return QStringLiteral("No se ha encontrado la ruta de acceso");
    case 91: return QStringLiteral("Variable de objeto o la variable de bloque With no está establecida");
    case 92: return QStringLiteral("El bucle For no está inicializado");
    case 94: return QStringLiteral("Uso no válido de Null");
    case 380: return QStringLiteral("El valor de la propiedad no es válido");
    case 381: return QStringLiteral("Índice de matriz de propiedades no válido");
    case 424: return QStringLiteral("Se requiere un objeto");
    case 429: return QStringLiteral("El componente ActiveX no puede crear el objeto");
    case 438: return QStringLiteral("El objeto no admite esta propiedad o método");
    case 440: return QStringLiteral("Error de automatización");
    case 3001: return QStringLiteral("Los argumentos son de tipo incorrecto, están fuera del intervalo aceptable o están en conflicto con otros.");
    case 3021: return QStringLiteral("BOF o EOF es True, o el registro actual se eliminó; la operación solicitada requiere un registro actual.");
    case 3265: return QStringLiteral("No se encontró el elemento en la colección que corresponde con el nombre o el ordinal pedido.");
    case 3704: return QStringLiteral("No se permite realizar esta operación si el objeto está cerrado.");
    case 3705: return QStringLiteral("No se permite realizar esta operación si el objeto está abierto.");
    default: return QStringLiteral("Error definido por la aplicación o el objeto");
  }
}

void Raise(long number, const QString& description, const QString& source) {
  throw VbError(number, description, source);
}

}  // namespace vb
