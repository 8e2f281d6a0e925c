#include "ModUtilCorBar.h"

#include "commandbar/ModVeskCore.h"
#include "platform/corwprint/ArchivoIni.h"
#include "platform/corwprint/Cp1252.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Math.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QSysInfo>
#include <optional>

namespace commandbar::ModUtilCorBar {

namespace {

QString entorno(const char* variable) { return vb::Trim(qEnvironmentVariable(variable)); }

// CInt of the leading number: halves to the even neighbour; error 6 beyond 16 bits.
int enteroCorto(const QString& texto) { return vb::Variant(vb::Val(texto)).toInteger(); }

}  // namespace

QString CarpetaConBarra(const QString& carpeta) {
  const QString c = vb::Trim(carpeta);
  if (c.isEmpty() || c.endsWith(u'/') || c.endsWith(u'\\')) return c;
  // A folder written the Windows way keeps its kind of separator.
  const bool windows = c.contains(u'\\') && !c.contains(u'/');
  return c + (windows ? QLatin1Char('\\') : QLatin1Char('/'));
}

QString RutaIni(const QString& archivo) {
  const QString nombre = vb::Trim(archivo);
  if (nombre.isEmpty()) return {};
  if (!nombre.contains(u'/') && !nombre.contains(u'\\')) return corwprint::ArchivoIni::RutaArchivo(nombre);
  return nombre;
}

QString LeerIni(const QString& archivo, const QString& seccion, const QString& clave, const QString& defecto) {
  const QString ruta = RutaIni(archivo);
  if (ruta.isEmpty()) return defecto;
  const QString valor = corwprint::ArchivoIni::instancia().LeerValorIni(ruta, seccion, clave, QString());
  if (valor.isEmpty()) return defecto;
  return valor.left(1023);  // what the reader's buffer holds
}

QString UsuarioWindows() {
  for (const char* variable : {"USERNAME", "USER", "LOGNAME"}) {
    const QString v = entorno(variable);
    if (!v.isEmpty()) return v;
  }
  return QStringLiteral("DEFAULT");
}

QString NombreEquipo() {
  const QString v = entorno("COMPUTERNAME");
  return v.isEmpty() ? vb::Trim(QSysInfo::machineHostName()) : v;
}

QString LineaComando() { return vb::App::Command(); }

void SetLineaComando(const QString& texto) { vb::App::setCommand(texto); }

QString ValorLineaComando(const QString& tag) {
  const QString linea = vb::Trim(LineaComando());
  const QString t = vb::Trim(tag);
  if (linea.isEmpty() || t.isEmpty()) return {};
  const qsizetype pos = vb::UCase(linea).indexOf(vb::UCase(t));
  if (pos < 0) return {};
  const QString resto = vb::Trim(linea.mid(pos + t.size()));
  if (!resto.startsWith(u'=')) return {};
  QString valor = resto.mid(1);
  const qsizetype fin = valor.indexOf(u';');
  if (fin >= 0) valor.truncate(fin);
  valor = vb::Trim(valor);
  if (valor.size() >= 2 && valor.startsWith(u'"') && valor.endsWith(u'"')) valor = vb::Trim(valor.mid(1, valor.size() - 2));
  return valor;
}

QString NombreBaseDatos() {
  const QString deLinea = ValorLineaComando(QStringLiteral("@dbname"));
  if (!deLinea.isEmpty()) return deLinea;
  for (const char* variable : {"ZKR_DBNAME", "GDBNAME", "DBNAME"}) {
    const QString v = entorno(variable);
    if (!v.isEmpty()) return v;
  }
  return QStringLiteral("DEFAULT");
}

int EstiloDeSeccion(const QString& archivo, const QString& seccion) {
  if (vb::Trim(seccion).isEmpty()) return -1;
  const QString valor = vb::Trim(LeerIni(archivo, seccion, QStringLiteral("Styles"), QString()));
  if (valor.isEmpty()) return -1;
  const int n = enteroCorto(valor);
  if (n < 0 || n >= 100) return -1;
  return n;
}

QString PrimeraSeccionStyles(const QString& archivo) {
  QFile file(RutaIni(archivo));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString texto = corwprint::Cp1252::decode(file.readAll());
  for (QString linea : texto.split(u'\n')) {
    if (linea.endsWith(u'\r')) linea.chop(1);
    linea = vb::Trim(linea);
    if (linea.size() < 3 || !linea.startsWith(u'[') || !linea.endsWith(u']')) continue;
    const QString nombre = linea.mid(1, linea.size() - 2);
    if (vb::UCase(nombre.right(6)) == QLatin1String("STYLES")) return nombre;
  }
  return {};
}

QString SeccionEstilo(const QString& archivo, const QString& usuario, const QString& baseDatos) {
  const QString USER = vb::UCase(vb::Trim(usuario));
  const QString DB = vb::UCase(vb::Trim(baseDatos));
  const QString PC = vb::UCase(NombreEquipo());
  const QString styles = QStringLiteral("Styles");
  QStringList candidatas;
  if (!USER.isEmpty()) candidatas << USER + styles;
  if (!USER.isEmpty() && !PC.isEmpty()) candidatas << PC + u'|' + USER + styles;
  if (!USER.isEmpty() && !DB.isEmpty()) candidatas << USER + u'_' + DB + styles;
  if (!USER.isEmpty() && !DB.isEmpty() && !PC.isEmpty()) candidatas << PC + u'|' + USER + u'_' + DB + styles;
  if (!DB.isEmpty()) candidatas << DB + u'_' + DB + styles;
  for (const QString& seccion : candidatas)
    if (EstiloDeSeccion(archivo, seccion) >= 0) return seccion;
  return PrimeraSeccionStyles(archivo);
}

int MapearEstilo(int indice) { return indice >= 0 && indice <= 4 ? indice + 1 : 2; }

int EstiloPorPC(const QString& usuario, const QString& baseDatos) {
  const QString archivo = QString::fromLatin1(kArchivoIni);
  const QString USER = vb::Trim(usuario).isEmpty() ? vb::UCase(UsuarioWindows()) : vb::UCase(vb::Trim(usuario));
  const QString DB = vb::Trim(baseDatos).isEmpty() ? vb::UCase(NombreBaseDatos()) : vb::UCase(vb::Trim(baseDatos));

  QString valor;
  try {
    const QString seccion = SeccionEstilo(archivo, USER, DB);
    if (!seccion.isEmpty()) valor = vb::Trim(LeerIni(archivo, seccion, QStringLiteral("Styles"), QString()));
  } catch (const vb::VbError&) {
    // A stored number beyond 16 bits ends the search; the fallbacks follow.
  }
  if (valor.isEmpty()) {
    const QString usuarioSistema = vb::UCase(corwprint::InfoSistema::instancia().NombreUsuarioWindows());
    valor = corwprint::ArchivoIni::instancia().LeerValorIni(archivo, usuarioSistema + QStringLiteral("Styles"),
                                                           QStringLiteral("Styles"), QStringLiteral("0"));
    if (valor.isEmpty())
      valor = vb::Trim(LeerIni(archivo, QStringLiteral("UtilCorBar_") + DB, QStringLiteral("Estilo"), QString()));
  }
  if (valor.isEmpty()) valor = QStringLiteral("4");
  int indice = 0;
  try {
    indice = enteroCorto(valor);
  } catch (const vb::VbError&) {
    // A style beyond 16 bits is no style: the default one.
    indice = 0;
  }
  return MapearEstilo(indice);
}

QString FuenteTitulos() {
  const QString seccion = vb::UCase(UsuarioWindows()) + u'_' + vb::UCase(NombreBaseDatos()) + QStringLiteral("Font");
  const QString fuente = vb::Trim(
      LeerIni(QString::fromLatin1(kArchivoIni), seccion, QStringLiteral("Font"), QStringLiteral("Segoe UI")));
  return fuente.isEmpty() ? QStringLiteral("Segoe UI") : fuente;
}

QString CarpetaIconosSistema() {
  const QString programa = vb::App::Path();
  QString sistema =
      vb::Trim(LeerIni(QString::fromLatin1(kArchivoIni), QStringLiteral("VeskGestion"), QStringLiteral("PathSistema"), programa));
  if (sistema.isEmpty()) sistema = programa;
  return CarpetaConBarra(sistema) + QStringLiteral("img_menu/");
}

bool AbrirVeskCore(const QString& texto, bool mostrarMensajes) {
  const QString direccion = ModVeskCore::UrlDeApp(texto);
  if (direccion.isEmpty() || !direccion.contains(QStringLiteral("directo=1"), Qt::CaseInsensitive)) return false;
  const QString base = ModVeskCore::BaseDeUrl(direccion);
  const QString modulo = ModVeskCore::ModuloDeUrl(direccion);
  if (base.isEmpty() || modulo.isEmpty()) return false;

  const QString titulo = QStringLiteral("VeskCore");
  try {
    const auto& leerSesion = ModVeskCore::Entorno().datosSesion;
    auto datos = [&leerSesion] { return leerSesion ? leerSesion() : DatosSesionVesk(); };
    const QString sesion = ModVeskCore::NombreSesion(datos().usuarioLogeado);
    bool preguntado = false;
    for (;;) {
      const DatosSesionVesk d = datos();
      PedidoTicket pedido{base,          modulo,     d.servidor,       d.baseDatos,
                          d.usuarioSql,  d.passwordSql, d.usuarioLogeado, d.passwordUsuario,
                          sesion,        vb::Trim(d.idBase)};
      ResultadoVesk resultado;
      if (ModVeskCore::AbrirModulo(pedido, resultado)) return true;
      if (resultado.necesitaIdBase && !preguntado) {
        preguntado = true;
        if (ModVeskCore::PedirIdBase()) continue;
        return true;
      }
      if (mostrarMensajes) ui::MsgBox(resultado.mensaje, ui::vbCritical, titulo);
      return true;
    }
  } catch (const vb::VbError& e) {
    if (mostrarMensajes)
      ui::MsgBox(QStringLiteral("No se pudo abrir VeskCore.\r\n") + e.Description, ui::vbCritical, titulo);
  }
  return true;
}

}  // namespace commandbar::ModUtilCorBar
