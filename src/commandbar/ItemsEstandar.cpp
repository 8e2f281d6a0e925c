#include "ItemsEstandar.h"

#include <QStringList>

namespace commandbar::ItemsEstandar {

namespace {

constexpr ItemEstandar kEstandar[kCantidad] = {
    {"NUEVO", "Nuevo", "Crear nuevo"},
    {"BORRAR", "Borrar", "Borrar actual"},
    {"REPORTE", "Reporte", "Abrir reportes / impresiones"},
    {"CONSULTAR", "Consultar", "Consultar"},
    {"PLANILLA", "Planilla", "Abrir planilla"},
    {"CANCELAR", "Cancelar", "Cancelar edicion en curso"},
    {"GRABAR", "Grabar", "Grabar cambios"},
    {"CERRAR", "Cerrar", "Cerrar formulario"},
    {"CLIENTE", "Cliente", "Seleccionar cliente"},
    {"PEDIDO", "Pedido", "Facturar desde pedido"},
    {"REMITO", "Remito", "Facturar desde remito"},
    {"CAJERO", "Caja", "Opciones de caja"},
    {"UNIDADNEGOCIO", "Unidad de Negocio", "Unidad de negocio"},
    {"IMPORTAR", "Importar", "Importar datos"},
    {"PROCESARIA", "Procesar con I.A.", "Procesar con inteligencia artificial"},
    {"PANTALLA", "Pantalla", "Enviar a pantalla"},
    {"IMPRESORA", "Impresora", "Imprimir"},
    {"COMPARTIR", "Compartir", "Compartir"},
    {"AJUSTES", "Ajustes", "Ajustes"},
};

constexpr int kSlotsReporte[kCantidadReportes] = {15, 16, 3, 17, 7};

// Other accepted forms of the standard keys.
struct Alias {
  const char* form;
  int index;
};
constexpr Alias kAlias[] = {
    {"CAJA", 11},
    {"UNIDAD DE NEGOCIO", 12},
    {"CAMBIAR", 12},
    {"CHANGE", 12},
    {"PROCESAR IA", 14},
    {"PROCESAR CON IA", 14},
    {"PROCESAR CON I.A.", 14},
};

}  // namespace

int StandardIndex(const QString& key) {
  const QString k = key.trimmed().toUpper();
  if (k.isEmpty()) return -1;
  for (int i = 0; i < kCantidad; ++i)
    if (k == QLatin1String(kEstandar[i].key)) return i;
  for (const Alias& a : kAlias)
    if (k == QLatin1String(a.form)) return a.index;
  return -1;
}

bool IsVisibleByDefault(const QString& key) {
  static const QStringList shown = {QStringLiteral("NUEVO"),    QStringLiteral("BORRAR"),
                                    QStringLiteral("REPORTE"),  QStringLiteral("CONSULTAR"),
                                    QStringLiteral("CANCELAR"), QStringLiteral("GRABAR"),
                                    QStringLiteral("CERRAR")};
  return shown.contains(key.trimmed().toUpper());
}

const ItemEstandar& Estandar(int index) { return kEstandar[index]; }

const ItemEstandar& Reporte(int slot) { return kEstandar[kSlotsReporte[slot]]; }

}  // namespace commandbar::ItemsEstandar
