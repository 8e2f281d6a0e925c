// Key columns of the suite's tables, and the column lists of a target.
#include "Replicacion.h"

#include "Destinos.h"

#include "data/DB_Dll.h"
#include "data/TratamientoErrores2.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QHash>

namespace {

using Claves = QStringList;

struct Entrada {
  const char* tabla;
  std::initializer_list<const char*> claves;
};

Claves lista(std::initializer_list<const char*> c) {
  Claves r;
  for (const char* n : c) r << QString::fromLatin1(n);
  return r;
}

// Explicit entries, found by the upper-cased name. Tables named without keys
// are selected by the caller's condition alone.
QHash<QString, Claves> explicitas(std::initializer_list<Entrada> entradas) {
  QHash<QString, Claves> h;
  for (const Entrada& e : entradas) h.insert(QString::fromLatin1(e.tabla).toUpper(), lista(e.claves));
  return h;
}

const QHash<QString, Claves>& primerGrupo() {
  static const QHash<QString, Claves> h = explicitas({
      {"V_TA_CategoriaArticulo", {"IDARTICULO", "IDCATEGORIA"}},
      {"V_TA_INTERODBC", {}},
      {"AC_VENTASDIARIA", {}},
      {"AC_VENTASMES", {}},
      {"ta_cai", {}},
      {"V_TA_Cpte", {"TC"}},
      {"V_TA_RETENCIONES", {"IDRETENCION"}},
      {"V_ta_PoliticaPrecios", {}},
      {"V_TA_TarifaFlete", {}},
      {"V_TA_FAMILIAS_USUARIOS", {"IdFamilia", "Usuario"}},
      // The tables the program replicates.
      {"S_TA_EQUIV", {"IDARTICULO", "IDUNIDAD", "IDUNIDAD_EQUIV"}},
      {"V_MA_ARTCATREL", {"IDARTICULO", "IDCATEGORIA"}},
      {"V_MA_INSUMOS", {"IDARTICULO", "IDARTICULOINSUMO"}},
      {"V_MA_INSUMOSTAREAS", {"IDARTICULO", "IDTAREA"}},
      {"V_TARIFARIO", {"IDLISTA", "TipoLista", "IDARTICULO"}},
      {"V_TARIFARIOCAB", {"IDLISTA", "TIPOLISTA"}},
      {"V_TARIFARIO_BORRADOR", {}},
      {"VT_CLIENTES", {}},
      {"VT_PROVEEDORES", {}},
      {"TA_USUARIOS", {"NOMBRE", "GRUPO"}},
      {"V_TA_FAMILIAS", {"IdFamilia"}},
      {"V_TA_UNIDADNEGOCIO", {"Codigo"}},
      {"V_TA_PERCEPCION", {"IDPERCEPCION"}},
      {"V_TA_VENDEDORES", {"idvendedor"}},
      {"V_TA_COLORES", {"Color"}},
      {"V_TA_INPUT_COMPRAS", {"IdMotivoCpra", "CondIva"}},
      {"V_TA_INPUT_VENTAS", {"IdMotivoVta", "CondIva"}},
      {"V_TA_CPRA_VTADIAS", {}},
      {"V_TA_STATUS", {}},
  });
  return h;
}

const QHash<QString, Claves>& segundoGrupo() {
  static const QHash<QString, Claves> h = explicitas({
      {"P_MA_Clientes", {"Codigo"}},
      {"TA_Cpte", {"TC"}},
      {"MA_MODELOS", {"Codigo"}},
      {"MA_CHOFERES", {"Codigo"}},
      {"MA_DESTINATARIOS", {"Codigo"}},
      {"MA_VEHICULOS", {"Codigo"}},
      {"MA_CONTACTOS_CUENTAS", {"Cuenta", "Contacto"}},
      {"MA_CONTACTOS", {"Codigo"}},
      {"MV_EJERCICIOS", {"Ejercicio"}},
      {"MV_APLICACION", {}},
      {"MV_ASIENTOSCCOSTO", {}},
      {"MA_CUENTASCCOSTO", {"Cuenta", "CCosto"}},
      {"MA_CUENTASCCOSTO_UNEG", {}},
      {"MA_CUENTAS_CCDIST", {}},
      {"TA_REPORTES", {"Codigo"}},
      {"MV_ASIENTOS",
       {"CUENTA", "SECUENCIA", "TC", "SUCURSAL", "NUMERO", "LETRA", "[NUMERO ASIENTO]", "MES_OPERATIVO"}},
  });
  return h;
}

const QHash<QString, Claves>& tercerGrupo() {
  static const QHash<QString, Claves> h = explicitas({
      {"v_ta_ctrl_chequeras", {}},
      {"v_ta_cuentascomision", {}},
      {"v_ta_interfaces", {}},
      {"V_TA_Interfaces_Detalle", {}},
      {"V_TA_Interfaces_asignacionCampos", {}},
      {"V_TA_Interfaces_EquiSueldo", {}},
      {"V_TA_Interfaces_Equivalencia", {}},
      {"V_TA_INTERFACES_FILTROS", {}},
      {"v_ta_vendedorescm", {}},
      {"P_MA_FAMILIAR", {}},
      {"P_MA_LEGAJOS", {"Legajo"}},
      {"V_MV_STATUS", {}},
      {"V_MV_CPTE", {"TC", "IDCOMPROBANTE"}},
      {"V_MV_CPTE_ELECTRONICOS", {}},
      {"V_MV_CPTE_OBSERV", {}},
      {"V_MV_CPTEDOC", {}},
      {"V_MV_CPTEENCOMISION", {}},
      {"V_MV_CPTEINSUMOS", {}},
      {"V_MV_CPTETAREAS", {}},
      {"V_MV_CPTETERCEROS", {}},
      {"C_MV_CPTE", {"TC", "IDCOMPROBANTE"}},
      {"C_MV_CPTE_OBSERV", {}},
      {"C_MV_CPTEINSUMOS", {}},
      {"C_MV_CPTETAREAS", {}},
      {"P_MV_CTROLHORARIOS", {}},
      {"P_MV_LIQUIDACIONES", {}},
      {"P_MV_LIQUIDACIONESCAB", {}},
      {"V_MV_COMANDA", {}},
      {"V_MV_PRECIOSHIS", {}},
      {"V_MV_STOCK", {}},
      {"V_MV_CPTEACCIONES", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "TIPO_ACCION", "FECHAHORA", "SYSTEMUSER"}},
  });
  return h;
}

bool esUna(const QString& tabla, std::initializer_list<const char*> nombres) {
  for (const char* n : nombres)
    if (vb::EqualsNoCase(tabla, QString::fromLatin1(n))) return true;
  return false;
}

// "ID" + the name from `desde` on, less a final "S" (any case) unless kept.
QString idDe(const QString& tabla, qsizetype desde, bool quitarS = true) {
  QString resto = tabla.mid(desde);
  if (quitarS && resto.endsWith(u'S', Qt::CaseInsensitive)) resto.chop(1);
  return QStringLiteral("ID") + resto;
}

Claves porReglas(const QString& tabla) {
  const QString mayus = tabla.toUpper();
  if (const auto it = primerGrupo().find(mayus); it != primerGrupo().end()) return *it;

  if (esUna(tabla, {"V_TA_Cajas", "V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito",
                    "V_TA_Tecnicos", "V_TA_Tareas", "V_TA_Unidad", "V_TA_TipoArticulo", "V_TA_Rubros",
                    "V_TA_MotivoStock", "V_TA_CPRA_VTA", "V_TA_CATEGORIA", "V_TA_DESTINO", "V_TA_ORIGEN"})) {
    if (mayus == QLatin1String("V_TA_CPRA_VTA")) return {QStringLiteral("IDCOND_CPRA_VTA")};
    if (mayus == QLatin1String("V_TA_TIPOARTICULO")) return {QStringLiteral("IDTIPO")};
    if (mayus == QLatin1String("V_TA_CAJAS")) return {QStringLiteral("IDCajas")};
    return {idDe(tabla, 5)};
  }

  if (esUna(tabla, {"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico",
                    "P_TA_FormasDePago", "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial",
                    "P_TA_MotivoEgreso", "P_TA_Grupos", "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS",
                    "P_TA_TITULOs", "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"}))
    return {idDe(tabla, 5, mayus != QLatin1String("P_TA_AREAS"))};
  if (mayus == QLatin1String("P_SINDICATOS")) return {QStringLiteral("IdSindicato")};
  if (mayus == QLatin1String("P_TA_FUNCIONES")) return {idDe(tabla, 5, false)};

  if (esUna(tabla, {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"})) {
    if (mayus == QLatin1String("TA_TIPOARTICULO")) return {QStringLiteral("IDTIPO")};
    return {idDe(tabla, 3)};
  }

  if (mayus == QLatin1String("V_MA_ARTICULOS")) return {idDe(tabla, 5)};
  if (mayus == QLatin1String("MA_ARTICULOS")) return {QStringLiteral("IDARTICULO"), QStringLiteral("DESCRIPCION")};
  if (const auto it = segundoGrupo().find(mayus); it != segundoGrupo().end()) return *it;

  if (mayus.startsWith(QLatin1String("TA_"))) {
    static const QHash<QString, Claves> cambios = explicitas({
        {"ta_configuracion", {"Clave"}},
        {"ta_cotizacion", {"FECHA_HORA"}},
        {"ta_config_form", {"Formulario", "Usuario", "TipoObjeto", "Nombre"}},
        {"TA_LOGOS", {"IDLOGO"}},
        {"ta_cuentasiva", {"CFI_IVARI"}},
        {"ta_menu", {"Menu", "Clave"}},
        {"TA_RANGOS_DATOS_ADIC", {"DESCRIPCION"}},
        {"TA_TAREAS", {"USUARIO", "SISTEMA", "TAREA"}},
        {"TA_MONEDAS_BILLETE", {"CUENTA", "DENOMINACION"}},
        {"TA_CONFIG_IMP_CPTE", {"TC"}},
        {"TA_VISTAS", {"NOMBRE"}},
    });
    if (const auto it = cambios.find(mayus); it != cambios.end()) return *it;
    return {QStringLiteral("CODIGO")};
  }

  if (mayus.startsWith(QLatin1String("MA_"))) {
    const QString seis = mayus.left(6);
    if (seis == QLatin1String("MA_PRO") || seis == QLatin1String("MA_VEN") || seis == QLatin1String("MA_TRA") ||
        seis == QLatin1String("MA_AGE"))
      return {QStringLiteral("Codigo"), QStringLiteral("Razon_Social")};
    if (seis == QLatin1String("MA_CLI")) return {QStringLiteral("Codigo"), QStringLiteral("Codigo_sucursal")};
    if (seis == QLatin1String("MA_CON")) return {QStringLiteral("id")};
    if (seis == QLatin1String("MA_CUE")) {
      if (mayus == QLatin1String("MA_CUENTAS_USUARIOS")) return {QStringLiteral("GrupoUser"), QStringLiteral("Cuenta")};
      if (mayus == QLatin1String("MA_CUENTAS")) return {QStringLiteral("codigo")};
      if (mayus == QLatin1String("MA_CUENTASSUC")) return {QStringLiteral("CODIGO"), QStringLiteral("SUCURSAL")};
      if (mayus == QLatin1String("MA_CUENTAS_AUTOCPTES"))
        return {QStringLiteral("CUENTA"), QStringLiteral("SUCURSALCUENTA")};
      if (mayus == QLatin1String("MA_CUENTAS_SALDOS")) return {QStringLiteral("CUENTA"), QStringLiteral("IDVENDEDOR")};
      return {QStringLiteral("CODIGO")};
    }
    if (seis == QLatin1String("MA_EST")) return {QStringLiteral("ID")};
    if (mayus == QLatin1String("MA_CLAVEPIN"))
      return {QStringLiteral("CUENTA"), QStringLiteral("MOTIVO"), QStringLiteral("FECHASOLICITUD")};
    if (mayus == QLatin1String("MA_SUBDIARIOSCOMPROBANTES")) return {QStringLiteral("SUBDIARIO"), QStringLiteral("TC")};
    if (mayus == QLatin1String("MA_CALENDARIO")) return {QStringLiteral("FECHA")};
    if (esUna(tabla, {"MA_CASH_CONTROL", "MA_CASH-DETALLE", "MA_CASH_PROYECTADO", "MA_CASH_CTAS_PRINCIPALES"}))
      return {QStringLiteral("ID")};
    if (mayus == QLatin1String("MA_CASH-GRUPO")) return {QStringLiteral("CODIGO_CASH")};
    return {QStringLiteral("Codigo")};
  }

  if (mayus.startsWith(QLatin1String("[MA"))) {
    if (mayus.left(6) == QLatin1String("[MA_CA")) return {QStringLiteral("Codigo"), QStringLiteral("nombre")};
    return {};
  }
  if (mayus.startsWith(QLatin1String("MV_"))) {
    if (mayus.left(6) == QLatin1String("MV_PRO")) return {QStringLiteral("ID"), QStringLiteral("ASUNTO")};
    if (mayus.left(6) == QLatin1String("MV_AGE")) return {QStringLiteral("ID")};
    return {};
  }
  if (const auto it = tercerGrupo().find(mayus); it != tercerGrupo().end()) return *it;
  return {};
}

}  // namespace

QStringList ClavesTabla(const QString& Tabla) {
  // Only the marker goes: the rules tell a bracketed name ("[MA_CA...") apart.
  Claves c = porReglas(replicacion::SinMarcaAdminEnTexto(Tabla).trimmed());
  c.removeAll(QString());
  return c.mid(0, 8);
}

void ObtieneClavesTabla(const QString& Tabla, QString& Clave1, QString& Clave2, QString& Clave3, QString& Clave4,
                        QString& Clave5, QString& Clave6, QString& Clave7, QString& Clave8) {
  const Claves c = ClavesTabla(Tabla);
  QString* destino[] = {&Clave1, &Clave2, &Clave3, &Clave4, &Clave5, &Clave6, &Clave7, &Clave8};
  for (int i = 0; i < 8; ++i) *destino[i] = c.value(i);
}

QString VerificaCampos(const QString& Tabla, DB_Dll& BaseDatos, const QString& Excluir1, const QString& Excluir2,
                       const QString& Excluir3, const QString& Excluir4, bool Corchetes, QString& Tipos,
                       const QString& Excluir5) {
  const QString excluidos[] = {Excluir1, Excluir2, Excluir3, Excluir4, Excluir5};
  QString lista;
  Tipos.clear();
  vb::ErrorProtocol e([](const vb::VbError& err) {
    return TratamientoErrores2(err, 18, QStringLiteral("VerificaCampos"));
  });
  ado::Recordset rs;
  e.run([&] {
    rs = BaseDatos.gCnn().OpenSchema(ado::adSchemaColumns,
                                     {BaseDatos.gDBName, QString(), replicacion::SinMarcaAdmin(Tabla)});
  });
  if (e.left()) return {};
  if (rs.State() == ado::adStateClosed) return {};
  for (; !rs.Eof(); rs.MoveNext()) {
    QString nombre;
    QString tipo;
    e.run([&] {
      nombre = rs("COLUMN_NAME").Value().toString();
      tipo = rs("DATA_TYPE").Value().toString();
    });
    if (e.left()) return {};
    bool fuera = false;
    for (const QString& x : excluidos) fuera = fuera || vb::EqualsNoCase(nombre, x);
    if (fuera || nombre.isEmpty()) continue;
    if (!lista.isEmpty()) {
      lista += u',';
      Tipos += u',';
    }
    lista += Corchetes ? u'[' + nombre + u']' : nombre;
    Tipos += tipo;
  }
  return lista;
}
