#include "AltaCatalogo.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/ValorSql.h"

#include "replication/Replicacion.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <limits>

namespace lookup {

namespace {

enum class Forma { Simple, CondicionCpraVta, MotivoCompra, MotivoVenta, Mantenimiento };

struct Catalogo {
  const char* tabla;
  const char* tarea;
  int ancho;
  Forma forma;
};

constexpr const char* kTareaTablas = "D010301";

// The catalogues that offer creation, with the menu task that grants it.
constexpr Catalogo kCatalogos[] = {
    {"TA_ESTADOS", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"TA_CCOSTO", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"TA_CLASIFICACIONES", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"TA_TIPOVEHICULO", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"TA_MARCAVEHICULO", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"TA_PAISES", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"TA_TIPICOS", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"TA_TIPODOCUMENTO", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"V_TA_BANCOS", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"V_TA_CAJAS", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"V_TA_CATEGORIA", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"V_TA_DEPOSITO", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"V_TA_DESTINO", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"V_TA_MOTIVOSTOCK", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"V_TA_ORIGEN", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"V_TA_RUBROS", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"V_TA_STATUS", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"V_TA_TECNICOS", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"V_TA_TIPOACEITES", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"V_TA_TIPOARTICULO", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"V_TA_UNIDAD", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"V_TA_UNIDADNEGOCIO", kTareaTablas, kAnchoCodigoAlta, Forma::Simple},
    {"V_TA_CPRA_VTA", kTareaTablas, kAnchoCodigoAlta, Forma::CondicionCpraVta},
    {"V_TA_MOTIVOCPRA", kTareaTablas, kAnchoCodigoAlta, Forma::MotivoCompra},
    {"V_TA_MOTIVOVTA", kTareaTablas, kAnchoCodigoAlta, Forma::MotivoVenta},
    {"V_MA_MANTENIMIENTOS", "D010180", kAnchoCodigoMantenimiento, Forma::Mantenimiento},
    {"V_TA_VENDEDORES", "D010160", kAnchoCodigoAlta, Forma::Simple},
};

const Catalogo* catalogo(const QString& tabla) {
  const QString nombre = vb::Trim(tabla);
  for (const Catalogo& c : kCatalogos)
    if (nombre.compare(QLatin1String(c.tabla), Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// The ledger-account columns a new reason copies from the template row,
// after its code and the VAT condition.
const QStringList& columnasInput(Forma forma) {
  static const QStringList comunes = {
      QStringLiteral("Repuestos"),       QStringLiteral("Servicios"),       QStringLiteral("Otros"),
      QStringLiteral("V_DFI_CTAVTA"),    QStringLiteral("V_DFI_IMPINT"),    QStringLiteral("V_DFI_PERCIB"),
      QStringLiteral("V_DFI_PERCIVA"),   QStringLiteral("V_DFI_PERCGAN"),   QStringLiteral("V_DFI_DESCUENTO"),
      QStringLiteral("C_CFI_CTACPRA"),   QStringLiteral("C_CFI_IMPINT"),    QStringLiteral("C_CFI_PERCIB"),
      QStringLiteral("C_CFI_PERCIVA"),   QStringLiteral("C_CFI_PERCGAN"),   QStringLiteral("C_CFI_DESCUENTO"),
      QStringLiteral("PG_DESCUENTO"),    QStringLiteral("PG_RETGAN"),       QStringLiteral("PG_RETIB"),
      QStringLiteral("PG_RETIVA"),       QStringLiteral("PG_ANTICIPOS"),    QStringLiteral("CB_DESCUENTO"),
      QStringLiteral("CB_RETGAN"),       QStringLiteral("CB_RETIB"),        QStringLiteral("CB_RETIVA"),
      QStringLiteral("CB_ANTICIPOS")};
  static const QStringList compras = comunes + QStringList{QStringLiteral("CFI_IVARI"), QStringLiteral("CFI_IVARNI"),
                                                           QStringLiteral("C_CFI_IMPITC"), QStringLiteral("CFI_IVARI1"),
                                                           QStringLiteral("CFI_IVARI2")};
  static const QStringList ventas = comunes + QStringList{QStringLiteral("DFI_IVARI"), QStringLiteral("DFI_IVARNI"),
                                                          QStringLiteral("COSTO_MERCADERIA"),
                                                          QStringLiteral("V_DFI_IMPITC")};
  return forma == Forma::MotivoCompra ? compras : ventas;
}

constexpr int kCondicionesIva = 8;
constexpr int kLargoDescripcion = 50;
// A code taken by other stations this many times in a row ends the attempt.
constexpr int kIntentos = 20;

const QString& mensajeError() {
  static const QString texto = QStringLiteral("ERROR EN EL ALTA DIRECTA, UTILICE LA OPCION DEL MENÚ CORRESPONDIENTE.");
  return texto;
}

void avisarError(const QString& tabla, const QString& motivo) {
  ui::MsgBox(mensajeError() + QStringLiteral("\r\n") + vb::Trim(tabla) + QStringLiteral("\r\n") + motivo, ui::vbOKOnly);
}

// Column names come from the code search's definitions, never from what the
// user typed; anything else than a plain name is refused before it reaches SQL.
bool nombreColumna(const QString& nombre) {
  static const QRegularExpression patron(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return patron.match(nombre).hasMatch();
}

using valorsql::consulta;
using valorsql::hayFila;

int anchoDe(const Catalogo& c, int largoCodigoAlta) { return largoCodigoAlta > 0 ? largoCodigoAlta : c.ancho; }

// The eight ledger-account rows of a new reason, copied from the reason with
// the lowest code; none when there is no reason to copy from.
void copiarInputs(ado::Connection& cn, Forma forma, const QString& codigo) {
  const bool compra = forma == Forma::MotivoCompra;
  const QString tabla = compra ? QStringLiteral("V_TA_Input_Compras") : QStringLiteral("V_TA_Input_Ventas");
  const QString clave = compra ? QStringLiteral("IdMotivoCpra") : QStringLiteral("IdMotivoVta");
  const QStringList& columnas = columnasInput(forma);

  ado::Recordset modelo =
      cn.Execute(QStringLiteral("SELECT TOP 1 * FROM ") + tabla + QStringLiteral(" ORDER BY ") + clave +
                 QStringLiteral(" ASC, CondIva ASC"));
  if (!hayFila(modelo)) return;
  QList<vb::Variant> valores;
  valores << vb::Variant(codigo) << vb::Variant();
  // The template's values as text, Null as an empty text.
  for (const QString& c : columnas) valores << vb::Variant(valorsql::sinNulo(modelo(c).Value()));

  QString marcas = QStringLiteral("?,?");
  for (qsizetype i = 0; i < columnas.size(); ++i) marcas += QStringLiteral(",?");
  ado::Command insertar;
  insertar.setActiveConnection(cn);
  insertar.setCommandText(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + clave +
                          QStringLiteral(",CondIva,") + columnas.join(u',') + QStringLiteral(") VALUES (") + marcas +
                          u')');
  insertar.setPrepared(true);
  for (int condicion = 1; condicion <= kCondicionesIva; ++condicion) {
    valores[1] = vb::Variant(QString::number(condicion).rightJustified(kAnchoCodigoAlta, u' '));
    insertar.Execute(nullptr, valores);
  }
}

// The insert of the catalogue row with its values, in the table's form.
void insertarFila(ado::Connection& cn, const Catalogo& c, const QString& columnaClave,
                  const QString& columnaDescripcion, const QString& codigo, const QString& descripcion,
                  const QString& cuenta, long& afectados) {
  QString sql = QStringLiteral("INSERT INTO ") + QLatin1String(c.tabla) + u'(' + columnaClave + u',' +
                columnaDescripcion;
  QList<vb::Variant> valores{vb::Variant(codigo), vb::Variant(descripcion)};
  switch (c.forma) {
    case Forma::CondicionCpraVta:
      sql += QStringLiteral(",CantidadDias,HabilitadoPara,DtoMaximo,FechaHora_Grabacion) VALUES (?,?,1,'VC',100,?)");
      valores << vb::Variant(vb::Today());
      break;
    case Forma::Mantenimiento:
      sql += QStringLiteral(",CUENTA) VALUES (?,?,?)");
      valores << vb::Variant(vb::Trim(cuenta));
      break;
    default:
      sql += QStringLiteral(") VALUES (?,?)");
      break;
  }
  ado::Command cmd;
  cmd.setActiveConnection(cn);
  cmd.setCommandText(sql);
  cmd.Execute(&afectados, valores);
}

// The new row, and a new reason's ledger rows, go to the point-of-sale and
// company-group databases: noted in the unit's transaction, sent after its
// commit; replication reports its own failures.
void replicar(const Catalogo& c, const QString& columnaClave, const QString& codigo) {
  const QString tabla = QLatin1String(c.tabla);
  const QString clave = valorsql::texto(sesion().gDB(), codigo);
  ActualizaGEmpresas(tabla, 1, {}, {}, {}, {}, {}, {}, columnaClave + QStringLiteral(" = ") + clave);
  if (c.forma == Forma::MotivoCompra)
    ActualizaGEmpresas(QStringLiteral("V_TA_INPUT_COMPRAS"), 1, {}, {}, {}, {}, {}, {},
                       QStringLiteral("IdMotivoCpra = ") + clave);
  else if (c.forma == Forma::MotivoVenta)
    ActualizaGEmpresas(QStringLiteral("V_TA_INPUT_VENTAS"), 1, {}, {}, {}, {}, {}, {},
                       QStringLiteral("IdMotivoVta = ") + clave);
}

}  // namespace

bool AltaDisponible(ado::Connection& cn, const QString& tabla, const QString& usuario, int& largoCodigoAlta) {
  largoCodigoAlta = kAnchoCodigoAlta;
  const Catalogo* c = catalogo(tabla);
  if (!c) return false;
  largoCodigoAlta = c->ancho;
  if (vb::Trim(usuario).isEmpty()) return true;
  try {
    return hayFila(consulta(cn, QStringLiteral("SELECT tarea FROM ta_tareas WHERE tarea = ? AND usuario = ?"),
                            {vb::Variant(QLatin1String(c->tarea)), vb::Variant(usuario)}));
  } catch (const vb::VbError&) {
    // A right that cannot be read is not granted.
    return false;
  }
}

QString CodigoNuevoAlta(ado::Connection& cn, const QString& tabla, const QString& columnaClave, int largoCodigoAlta) {
  const Catalogo* c = catalogo(tabla);
  if (!c || !nombreColumna(columnaClave)) vb::Raise(vb::errInvalidProcCall, {}, QStringLiteral("CodigoNuevoAlta"));
  ado::Recordset rs = cn.Execute(QStringLiteral("SELECT MAX(") + columnaClave + QStringLiteral(") AS MAYOR FROM ") +
                                 QLatin1String(c->tabla) + QStringLiteral(" WHERE (LEFT(") + columnaClave +
                                 QStringLiteral(",1) = ' ' OR LEFT(") + columnaClave + QStringLiteral(",1) = '9')"));
  double numero = 1;
  if (hayFila(rs)) {
    const vb::Variant mayor = rs(0).Value();
    if (!mayor.isNull() && !mayor.isEmpty()) numero = std::nearbyint(vb::Val(mayor.toString())) + 1;
  }
  if (numero > std::numeric_limits<std::int32_t>::max() || numero < std::numeric_limits<std::int32_t>::min())
    vb::Raise(vb::errOverflow, {}, QStringLiteral("CodigoNuevoAlta"));
  return QString::number(static_cast<std::int32_t>(numero)).rightJustified(anchoDe(*c, largoCodigoAlta), u' ');
}

QString GrabaAlta(ado::Connection& cn, const QString& tabla, const QString& columnaClave,
                  const QString& columnaDescripcion, const QString& descripcion, const QString& cuenta,
                  int largoCodigoAlta, QString codigo) {
  const Catalogo* c = catalogo(tabla);
  if (!c || !nombreColumna(columnaClave) || !nombreColumna(columnaDescripcion)) {
    avisarError(tabla, QStringLiteral("La tabla no admite el alta directa."));
    return {};
  }
  const int ancho = anchoDe(*c, largoCodigoAlta);
  try {
    for (int intento = 0; intento < kIntentos; ++intento) {
      if (codigo.isEmpty()) codigo = CodigoNuevoAlta(cn, tabla, columnaClave, ancho);
      // A longer code would be cut, or refused, by the key column.
      if (codigo.size() > ancho) {
        avisarError(tabla, QStringLiteral("El código %1 excede los %2 caracteres del código de la tabla.")
                               .arg(vb::Trim(codigo))
                               .arg(ancho));
        return {};
      }
      bool codigoTomado = false;
      // A unit on the code search's own connection: the row, its satellites
      // and their notes for the other databases stand or fall together.
      trabajo::UnidadDeTrabajo unidad(cn);
      const trabajo::Resultado r = unidad.Correr([&](trabajo::UnidadDeTrabajo& t) {
        long afectados = 0;
        try {
          insertarFila(cn, *c, columnaClave, columnaDescripcion, codigo, descripcion, cuenta, afectados);
        } catch (const vb::VbError& e) {
          codigoTomado = e.NativeError == ado::native::kDuplicateKey;
          throw;
        }
        if (afectados < 1) {
          t.Rechazar(QStringLiteral("No se insertó ningún registro."));
          return;
        }
        if (c->forma == Forma::MotivoCompra || c->forma == Forma::MotivoVenta) copiarInputs(cn, c->forma, codigo);
        replicar(*c, columnaClave, codigo);
      });
      if (r) return codigo;
      // Another station took the code since it was chosen: the next one,
      // once the attempt is undone whole.
      if (codigoTomado && cn.TransactionLevel() == 0) {
        codigo.clear();
        continue;
      }
      // Told with the transaction undone: its locks are not held while the
      // user reads.
      avisarError(tabla, r.error ? r.error->Description : r.mensaje);
      return {};
    }
    avisarError(tabla, QStringLiteral("No se encontró un código libre."));
  } catch (const vb::VbError& e) {
    avisarError(tabla, e.Description);
  }
  return {};
}

QString AltaRegistro(ado::Connection& cn, const QString& tabla, const QString& columnaClave,
                     const QString& columnaDescripcion, const QString& descripcion, const QString& cuenta,
                     int largoCodigoAlta) {
  const QString escrito = vb::Trim(descripcion);
  if (escrito.isEmpty() || vb::Trim(tabla).isEmpty()) return {};
  const Catalogo* c = catalogo(tabla);
  if (!c || !nombreColumna(columnaClave) || !nombreColumna(columnaDescripcion)) {
    avisarError(tabla, QStringLiteral("La tabla no admite el alta directa."));
    return {};
  }
  corwprint::Utilidades util;
  // The column holds 50 characters: a longer text keeps its first 50.
  const QString guardada = util.AlinearIzquierda(escrito, kLargoDescripcion);
  try {
    const ado::Recordset existe =
        consulta(cn,
                 QStringLiteral("SELECT ") + columnaDescripcion + QStringLiteral(" FROM ") + QLatin1String(c->tabla) +
                     QStringLiteral(" WHERE LTRIM(RTRIM(") + columnaDescripcion + QStringLiteral(")) = ?"),
                 {vb::Variant(vb::Trim(guardada))});
    if (hayFila(existe)) {
      ui::MsgBox(QStringLiteral("El detalle ingresado ya existe, seleccionelo de la lista"), ui::vbOKOnly);
      return {};
    }
  } catch (const vb::VbError& e) {
    avisarError(tabla, e.Description);
    return {};
  }
  return GrabaAlta(cn, tabla, columnaClave, columnaDescripcion, guardada, cuenta, largoCodigoAlta, {});
}

}  // namespace lookup
