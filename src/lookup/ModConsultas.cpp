#include "ModConsultas.h"

#include "config/EstadoConfig.h"

#include "platform/corwprint/Cp1252.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace lookup {

namespace {

constexpr qint64 kMaximoRegistros = 32767;
const QString kStock = QStringLiteral("STK_MA_ARTICULOS");
const QString kArticulos = QStringLiteral("V_MA_ARTICULOS");

struct Definicion {
  const char* titulo;
  const char* tabla;
  const char* campos;
};

constexpr Definicion kDefinicionesDefault[] = {
    {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
    {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
    {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
    {"TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|"},
    {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
    {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
};

QString enCarpetaPrograma(const char* nombre) {
  return corwprint::Utilidades().ConBarra(vb::App::Path()) + QLatin1String(nombre);
}

// The run-time error of a file that could not be opened.
[[noreturn]] void errorApertura(const QFile& f) {
  if (!QFileInfo(f.fileName()).absoluteDir().exists()) vb::Raise(vb::errPathNotFound);
  if (f.error() == QFileDevice::PermissionsError) vb::Raise(vb::errPermissionDenied);
  vb::Raise(vb::errPathFileAccess);
}

// One line as the run time's sequential Write puts two texts.
QByteArray lineaEscrita(const QString& a, const QString& b) {
  return '"' + corwprint::Cp1252::encode(a) + "\",\"" + corwprint::Cp1252::encode(b) + "\"\r\n";
}

// The fields of one line as the run time's sequential Input reads them:
// separated by commas, a quoted field taken up to its closing quote, an
// unquoted one trimmed.
QStringList camposLeidos(const QString& linea) {
  QStringList campos;
  qsizetype i = 0;
  const qsizetype n = linea.size();
  for (;;) {
    while (i < n && (linea[i] == u' ' || linea[i] == u'\t')) ++i;
    qsizetype coma;
    if (i < n && linea[i] == u'"') {
      const qsizetype cierre = linea.indexOf(u'"', i + 1);
      campos << linea.mid(i + 1, cierre < 0 ? -1 : cierre - i - 1);
      coma = cierre < 0 ? -1 : linea.indexOf(u',', cierre + 1);
    } else {
      coma = linea.indexOf(u',', i);
      campos << vb::Trim(linea.mid(i, coma < 0 ? -1 : coma - i));
    }
    if (coma < 0) return campos;
    i = coma + 1;
  }
}

// Step of LeeCamposConsulta that turns a record's column list into the
// select list and the searched column.
void armarListas(const RegConsulta& r, const QString& Tabla, QString& Campos, QString& CampoBusqueda) {
  const corwprint::Utilidades util;
  Campos = r.Campos;
  const bool stock = vb::EqualsNoCase(Tabla, kStock);
  if (stock || vb::EqualsNoCase(Tabla, kArticulos)) {
    Campos = util.TextoFijo(Campos);
    if (Campos.endsWith(u'|')) Campos.chop(1);
    Campos = vb::Trim(util.Reemplazar(Campos, QStringLiteral("|"), u',' + (stock ? kStock : kArticulos) + u'.'));
  } else {
    Campos = vb::Trim(util.Reemplazar(Campos, QStringLiteral("|"), QStringLiteral(",")));
  }
  if (Campos.startsWith(u',')) Campos.remove(0, 1);
  if (Campos.endsWith(u',')) Campos.chop(1);
  // A single column has no comma: the run time refuses the negative length.
  CampoBusqueda = vb::Left(Campos, vb::InStr(Campos, u",") - 1);
}

}  // namespace

QString RutaSinDistinguirCaso(const QString& ruta) {
  const QFileInfo info(ruta);
  if (ruta.isEmpty() || info.exists()) return ruta;
  const QDir carpeta = info.absoluteDir();
  const QString nombre = info.fileName();
  const QStringList entradas =
      carpeta.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& entrada : entradas)
    if (entrada.compare(nombre, Qt::CaseInsensitive) == 0) return carpeta.filePath(entrada);
  return ruta;
}

bool RecorreConsultas(const QString& ruta, const std::function<bool(const RegConsulta&)>& visitar) {
  const QString real = RutaSinDistinguirCaso(ruta);
  if (real.isEmpty() || !QFileInfo(real).isFile()) return false;
  QFile f(real);
  if (!f.open(QIODevice::ReadOnly)) errorApertura(f);
  for (;;) {
    const QByteArray registro = f.read(RegConsulta::kLargo);
    if (registro.size() < RegConsulta::kLargo) break;
    if (visitar(RegConsulta::desdeBytes(registro))) break;
  }
  if (f.error() != QFileDevice::NoError) vb::Raise(vb::errDeviceIO);
  return true;
}

void AgregaRegConsultas(const QString& ruta, const QList<RegConsulta>& registros) {
  QFile f(RutaSinDistinguirCaso(ruta));
  if (f.fileName().isEmpty()) vb::Raise(vb::errPathFileAccess);
  if (!f.open(QIODevice::ReadWrite)) errorApertura(f);
  for (RegConsulta r : registros) {
    const qint64 numero = f.size() / RegConsulta::kLargo + 1;
    if (numero > kMaximoRegistros) vb::Raise(vb::errOverflow);
    r.Titulo = vb::Trim(r.Titulo);
    r.Campos = vb::Trim(r.Campos);
    r.Filtro = vb::Trim(r.Filtro);
    const QByteArray bytes = r.aBytes();
    if (!f.seek((numero - 1) * RegConsulta::kLargo) || f.write(bytes) != bytes.size()) vb::Raise(vb::errDeviceIO);
  }
  if (!f.flush()) vb::Raise(vb::errDeviceIO);
}

void CreaConsultasDefault() {
  QList<RegConsulta> registros;
  for (const Definicion& d : kDefinicionesDefault)
    registros.append({QLatin1String(d.titulo), QLatin1String(d.tabla), QLatin1String(d.campos), QString()});
  AgregaRegConsultas(corwprint::DialogoConsulta::instancia().ArchivoConsultas, registros);
}

void CreaConsultasTropa(const QString& Tabla) {
  RegConsulta r;
  QString anchos;
  if (vb::EqualsNoCase(Tabla, u"v_mv_tropa")) {
    r.Titulo = QStringLiteral("TROPA");
    r.Campos = QStringLiteral("|FechaDte|Dte|IdTropa|Patente|Chofer|NroGuia|CuitVendedor|");
    anchos = QStringLiteral("1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|");
  } else if (vb::EqualsNoCase(Tabla, u"V_MV_TROPA_STOCK")) {
    r.Titulo = QStringLiteral("TROPA_STOCK");
    r.Campos = QStringLiteral("|idTropa|categoria|secuencia|lado|kg|comprador|fecha|idPlanilla|id|");
    anchos = QStringLiteral("1354.115|1079.327|1004.539|659.4944|1603.976|1575.081|1679.898|419.8328|419.8328|");
  } else {
    return;
  }
  r.Tabla = Tabla;
  try {
    AgregaRegConsultas(enCarpetaPrograma("CONSULTAS.CRV"), {r});
    GrabaAnchosConsulta(Tabla, anchos);
  } catch (const vb::VbError&) {
    // The search goes on without the definition.
  }
}

void GrabaAnchosConsulta(const QString& Tabla, const QString& Anchos) {
  const QString ruta = RutaSinDistinguirCaso(enCarpetaPrograma("CONSULTASLEN.CRV"));
  const QString auxiliar = RutaSinDistinguirCaso(enCarpetaPrograma("CONSULTASLEN.AUX"));

  QByteArray salida;
  QFile anterior(ruta);
  if (anterior.exists()) {
    // An unreadable file is left as it is rather than replaced without its lines.
    if (!anterior.open(QIODevice::ReadOnly)) return;
    const QByteArray contenido = anterior.readAll();
    if (anterior.error() != QFileDevice::NoError) return;
    anterior.close();
    const QStringList lineas = corwprint::Cp1252::decode(contenido).split(u'\n');
    for (QString linea : lineas) {
      if (linea.endsWith(u'\r')) linea.chop(1);
      if (vb::Trim(linea).isEmpty()) continue;
      const QStringList campos = camposLeidos(linea);
      if (!vb::EqualsNoCase(campos.value(0), Tabla)) salida += lineaEscrita(campos.value(0), campos.value(1));
    }
  }
  salida += lineaEscrita(Tabla, Anchos);

  QFile temporal(auxiliar);
  if (!temporal.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  const bool completo = temporal.write(salida) == salida.size() && temporal.flush();
  temporal.close();
  std::error_code error;
  if (completo)
    std::filesystem::rename(std::filesystem::path(auxiliar.toStdU16String()),
                            std::filesystem::path(ruta.toStdU16String()), error);
  if (!completo || error) QFile::remove(auxiliar);
}

void LeeCamposConsulta(const QString& Tabla, QString& Campos, QString& CampoBusqueda) {
  CampoBusqueda.clear();
  Campos.clear();
  const QString buscada = vb::Trim(Tabla);
  const bool stock = vb::EqualsNoCase(Tabla, kStock);
  RecorreConsultas(corwprint::DialogoConsulta::instancia().ArchivoConsultas, [&](const RegConsulta& r) {
    const QString tabla = r.TablaLimpia();
    if (vb::EqualsNoCase(tabla, buscada)) {
      armarListas(r, Tabla, Campos, CampoBusqueda);
      return true;
    }
    if (stock && vb::EqualsNoCase(tabla, kArticulos)) {
      armarListas(r, Tabla, Campos, CampoBusqueda);
      Campos += estadoConfig().gMostrarStockEnConsultas ? QStringLiteral(",Deposito,Stock,PuntoPedido")
                                                  : QStringLiteral(",Deposito");
      return true;
    }
    return false;
  });
  if (vb::Trim(Campos).isEmpty()) Campos = QStringLiteral("*");
}

}  // namespace lookup
