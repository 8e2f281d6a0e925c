#include "DefinirQConsulta.h"

#include "ModConsultas.h"
#include "TextoSql.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"

#include <QFileInfo>

#include <cmath>
#include <initializer_list>

namespace lookup {

namespace {

using Nombres = std::initializer_list<const char16_t*>;

bool entre(const QString& nombre, Nombres nombres) {
  for (const char16_t* n : nombres)
    if (vb::EqualsNoCase(nombre, QStringView(n))) return true;
  return false;
}
bool empiezaCon(const QString& nombre, QStringView prefijo) {
  return vb::EqualsNoCase(vb::Left(nombre, prefijo.size()), prefijo);
}

// "ID" and the name from `desde` (1-based) on, a final "S" dropped unless `conS`.
QString claveDesde(const QString& nombre, qsizetype desde, bool conS = false) {
  QString clave = QStringLiteral("ID") + vb::Mid(nombre, desde);
  if (!conS && (clave.endsWith(u'S') || clave.endsWith(u's'))) clave.chop(1);
  return clave;
}
// The key after the first occurrence of a prefix: "V_TA_Bancos" gives IDBanco.
QString claveTras(const QString& nombre, QStringView prefijo) {
  return claveDesde(nombre, vb::InStr(nombre, prefijo, vb::Compare::Text) + prefijo.size());
}

// The suite programs that look up without the definitions file.
bool programaSinDefiniciones() {
  return entre(vb::App::EXEName(), {u"PUNTODEVENTA", u"VENTASMOSTRADOR", u"RESTAURANTE"});
}

}  // namespace

void DerivaColumnasConsulta(QString& Tabla, QString& Descripcion, QString& Clave, QString& Extra) {
  const QString t = Tabla;
  const auto fijar = [&](const QString& d, const QString& c, const QString& x) {
    Descripcion = d;
    Clave = c;
    Extra = x;
  };
  const QString vacio;
  if (entre(t, {u"vt_proveedores", u"vt_clientes"})) {
    fijar(QStringLiteral("Razon_Social"), QStringLiteral("Codigo"), vacio);
  } else if (entre(t, {u"TA_COMPROBANTES", u"V_TA_Cpte"})) {
    Tabla = QStringLiteral("VT_TA_Cpte");
    fijar(QStringLiteral("Descripcion"), QStringLiteral("Codigo"), vacio);
  } else if (entre(t, {u"V_TA_PERCEPCION"})) {
    fijar(QStringLiteral("DESCRIPCION"), QStringLiteral("IDPERCEPCION"), vacio);
  } else if (entre(t, {u"V_TA_RETENCIONES"})) {
    fijar(QStringLiteral("DESCRIPCION"), QStringLiteral("IDRETENCION"), vacio);
  } else if (entre(t, {u"V_TA_UNIDADNEGOCIO"})) {
    fijar(QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"), vacio);
  } else if (entre(t, {u"V_ta_PoliticaPrecios"})) {
    fijar(QStringLiteral("Descripcion"), QStringLiteral("codigo"), vacio);
  } else if (entre(t, {u"V_TA_CATEGORIAARTICULO"})) {
    fijar(QStringLiteral("DESCRIPCION"), QStringLiteral("idcategoria"), vacio);
  } else if (entre(t, {u"V_TA_Cajas", u"V_TA_Bancos", u"V_TA_MotivoVta", u"V_TA_MotivoCpra", u"V_TA_Deposito",
                       u"V_TA_Tecnicos", u"V_TA_Tareas", u"V_TA_Unidad", u"V_TA_TipoArticulo", u"V_TA_Rubros",
                       u"V_TA_MotivoStock", u"V_TA_CPRA_VTA", u"V_TA_CATEGORIA", u"V_TA_DESTINO", u"V_TA_ORIGEN"})) {
    QString clave = claveTras(t, u"V_TA_");
    if (entre(t, {u"V_TA_CPRA_VTA"})) clave = QStringLiteral("IDCOND_CPRA_VTA");
    if (entre(t, {u"V_TA_TipoArticulo"})) clave = QStringLiteral("IDTIPO");
    if (entre(t, {u"V_TA_Cajas"})) clave = QStringLiteral("IDCajas");
    fijar(entre(t, {u"V_TA_Tecnicos"}) ? QStringLiteral("NOMBRE") : QStringLiteral("DESCRIPCION"), clave, vacio);
  } else if (entre(t, {u"P_TA_NIVELESTUDIO", u"P_TA_CONOCIMIENTOS", u"P_TA_Categorizacion", u"P_TA_CentroMedico",
                       u"P_TA_FormasDePago", u"P_MA_Empresas", u"P_TA_ZONARESIDENCIA", u"P_TA_ObraSocial",
                       u"P_TA_MotivoEgreso", u"P_TA_Grupos", u"P_TA_EstadoBusqueda", u"P_TA_Areas", u"P_TA_IDIOMAS",
                       u"P_TA_TITULOs", u"P_TA_ESTADOPOSTULANTE", u"P_TA_Parentesco", u"P_TA_EstadoCivil"})) {
    fijar(entre(t, {u"P_MA_Empresas"}) ? QStringLiteral("NombreEmpresa") : QStringLiteral("Descripcion"),
          claveDesde(t, 6, entre(t, {u"P_TA_Areas"})), vacio);
  } else if (entre(t, {u"P_SINDICATOS"})) {
    fijar(QStringLiteral("Descripcion"), QStringLiteral("IdSindicato"), vacio);
  } else if (entre(t, {u"P_TA_Funciones"})) {
    fijar(QStringLiteral("DESCRIPCION"), claveDesde(t, 6, true), vacio);
  } else if (entre(t, {u"TA_Categoria", u"TA_Deposito", u"TA_MotivoStock", u"TA_TipoArticulo", u"TA_Rubros"})) {
    fijar(QStringLiteral("DESCRIPCION"),
          entre(t, {u"TA_TipoArticulo"}) ? QStringLiteral("IDTIPO") : claveTras(t, u"TA_"), vacio);
  } else if (entre(t, {u"P_MA_Clientes"})) {
    fijar(QStringLiteral("RAZON_SOCIAL"), QStringLiteral("IDCLIENTE"), vacio);
  } else if (entre(t, {u"TA_Cpte"})) {
    fijar(QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"));
  } else if (entre(t, {u"V_TA_VENDEDORES"})) {
    fijar(QStringLiteral("NOMBRE"), QStringLiteral("idvendedor"), QStringLiteral("NOMBRE"));
  } else if (entre(t, {u"V_MA_ARTICULOS"})) {
    fijar(QStringLiteral("DESCRIPCION"), claveTras(t, u"V_MA_"), QStringLiteral("DESCRIPCION"));
  } else if (entre(t, {u"V_MV_COTIZAR"})) {
    fijar(QStringLiteral("COT_OBSERVACIONES"), QStringLiteral("IDARTICULO"), QStringLiteral("COT_OBSERVACIONES"));
  } else if (entre(t, {u"MA_ARTICULOS"})) {
    fijar(QStringLiteral("DESCRIPCION"), claveTras(t, u"MA_"), QStringLiteral("DESCRIPCION"));
  } else if (entre(t, {u"MA_MODELOS"})) {
    fijar(QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"));
  } else if (entre(t, {u"MA_CHOFERES"})) {
    fijar(QStringLiteral("APELLIDO, NOMBRES"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRES"));
  } else if (entre(t, {u"MA_DESTINATARIOS"})) {
    fijar(QStringLiteral("NOMBRE"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"));
  } else if (entre(t, {u"MA_VEHICULOS"})) {
    fijar(QStringLiteral("PATENTE,TIPO_VEHICULO,MODELO,TIPO"), QStringLiteral("PATENTE"), QStringLiteral("MODELO"));
  } else if (entre(t, {u"MV_EJERCICIOS"})) {
    fijar(QStringLiteral("DESCRIPCION"), QStringLiteral("PERIODO"), QStringLiteral("DESCRIPCION"));
  } else if (entre(t, {u"TA_USUARIOS"})) {
    fijar(QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"), vacio);
  } else if (empiezaCon(t, u"TA_")) {
    fijar(QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"));
  } else if (empiezaCon(t, u"MA_")) {
    const QString seis = vb::Left(t, 6);
    if (entre(seis, {u"MA_PRO", u"MA_VEN", u"MA_TRA", u"MA_CON", u"MA_AGE"}))
      fijar(QStringLiteral("Razon_Social"), QStringLiteral("Codigo"), QStringLiteral("Razon_Social"));
    else if (entre(seis, {u"MA_CLI"}))
      fijar(QStringLiteral("Razon_Social"), QStringLiteral("Codigo"), QStringLiteral("Codigo_sucursal"));
    else
      fijar(QStringLiteral("Descripcion"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"));
  } else if (empiezaCon(t, u"[MA_CA")) {
    fijar(QStringLiteral("nombre"), QStringLiteral("Codigo"), QStringLiteral("nombre"));
  } else if (empiezaCon(t, u"MV_PRO")) {
    fijar(QStringLiteral("ASUNTO"), QStringLiteral("ID"), QStringLiteral("ASUNTO"));
  }
  if (entre(t, {u"ta_codigospostales"}))
    fijar(QStringLiteral("LOCALIDAD"), QStringLiteral("cp"), QStringLiteral("LOCALIDAD"));
}

void DefinirQConsulta(QString& Tabla, QString& Descripcion, QString& Clave, QString& Extra,
                      bool MostrarSinDefiniciones, const QString& Filtro) {
  DerivaColumnasConsulta(Tabla, Descripcion, Clave, Extra);

  const QString archivo =
      RutaSinDistinguirCaso(corwprint::Utilidades::instancia().ConBarra(vb::App::Path()) + QStringLiteral("consultas.crv"));
  const bool conDefiniciones = QFileInfo(archivo).isFile() && !programaSinDefiniciones();
  if (!conDefiniciones && !MostrarSinDefiniciones) return;

  corwprint::DialogoConsulta& dc = corwprint::DialogoConsulta::instancia();
  if (conDefiniciones) {
    if (entre(Tabla, {u"VT_CLIENTES", u"VT_PROVEEDORES"})) Clave = QStringLiteral("CODIGO");
  } else if (vb::Trim(Descripcion).isEmpty()) {
    Descripcion = QStringLiteral(" * ");
  }
  ExigeNombreTabla(vb::Trim(Tabla));
  ExigeListaColumnas(Descripcion);
  ExigeListaColumnas(Clave);
  const QString sql = QStringLiteral("select ") + Descripcion + u',' + Clave + QStringLiteral(" from ") + Tabla +
                      u' ' + Filtro;
  dc.CampoClave = Clave;

  if (!conDefiniciones) {
    dc.MostrarConsulta(sql, nullptr, {}, {}, {}, {}, 0, {});
    Clave = dc.ValorElegido;
    return;
  }

  // The extra column is shown once however often the window is asked for it,
  // and its own value is the one handed back.
  if (!Extra.isEmpty() && !dc.ColumnasConsulta.contains(Extra, Qt::CaseInsensitive)) dc.ColumnasConsulta << Extra;
  const QStringList columnas = dc.ColumnasConsulta;
  dc.MostrarConsulta(sql, &columnas, {}, {}, Filtro, sql, 0, {});
  if (dc.ValorElegido.isEmpty()) {
    Clave.clear();
    Extra.clear();
    return;
  }
  Clave = dc.ValorElegido;
  if (dc.FilaElegida.isEmpty()) return;
  qsizetype indice = 0;
  for (qsizetype k = 0; k < columnas.size(); ++k)
    if (!Extra.isEmpty() && vb::EqualsNoCase(columnas[k], Extra)) indice = k;
  Extra = dc.FilaElegida.value(indice).toString();
}

float SegundosTranscurridos(float Inicio) { return SegundosTranscurridos(Inicio, static_cast<float>(vb::Timer())); }

float SegundosTranscurridos(float Inicio, float Ahora) {
  const float d = Ahora - Inicio;
  if (std::fabs(d) < 0.01f) return 0;
  return d < 0 ? d + 86400.0f : d;
}

}  // namespace lookup
