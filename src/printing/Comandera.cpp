#include "printing/AyudasImpresion.h"
#include "printing/Comandera.h"

#include "config/Cfg.h"
#include "data/TratamientoErrores2.h"
#include "data/ValorSql.h"
#include "lookup/ModConsultas.h"

#include "platform/corwprint/Cp1252.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/serial/PuertoSerie.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace imprimir {

namespace {

using ayudas::util;

using V = vb::Variant;
using vb::Currency;


QByteArray modo(char n, char j) { return QByteArray("\x1b\x21", 2) + n + '\r' + QByteArray("\x1b\x61", 2) + j; }
QByteArray linea(const QString& t) { return corwprint::Cp1252::encode(t) + '\n'; }
const QByteArray kAvance("\n", 1);
const QByteArray kCorte("\x1d\x56\x00", 3);

struct Campo {
  int desde, ancho;
};
constexpr Campo kEstacion{0, 254}, kNombre{254, 150}, kPuerto{404, 5}, kImprimeNombre{411, 1}, kTextoNombre{412, 150},
    kImprimeDomicilio{562, 1}, kTextoDomicilio{563, 150}, kImprimeComprobante{713, 1}, kImprimeCliente{714, 1},
    kImprimePie{715, 1}, kTextoPie{716, 150}, kDetalleDosLineas{907, 1};

QString campo(const QString& registro, Campo c) { return registro.mid(c.desde, c.ancho); }
QString valorCampo(const QString& registro, Campo c) { return vb::Trim(util().TextoFijo(campo(registro, c))); }
bool bandera(const QString& registro, Campo c) { return vb::EqualsNoCase(campo(registro, c), u"S"); }

QString archivoComanderas() {
  return lookup::RutaSinDistinguirCaso(QDir(vb::App::Path()).filePath(QStringLiteral("Comanderas.cfg")));
}

double cantidad(const V& v) { return util().ValorMoneda(valorsql::sinNulo(v)).toDouble(); }

}  // namespace

bool ObtieneComandera(RegComandera& r, const QString& nombre) {
  QFile archivo(archivoComanderas());
  // Opened as the stations file always was: a missing one is created, empty.
  if (!archivo.open(QIODevice::ReadWrite)) return false;
  const QByteArray todo = archivo.readAll();
  archivo.close();
  const corwprint::InfoSistema& info = corwprint::InfoSistema::instancia();
  const QString estacion = vb::Trim(info.NombreEquipo() + u'|' + info.NombreUsuarioWindows());
  const qsizetype n = todo.size() / kLargoRegistro;
  for (qsizetype i = 0; i < n; ++i) {
    const QString reg = corwprint::Cp1252::decode(todo.mid(i * kLargoRegistro, kLargoRegistro));
    if (!vb::EqualsNoCase(vb::RTrim(campo(reg, kEstacion)), estacion)) continue;
    const QString nombreReg = valorCampo(reg, kNombre);
    if (nombreReg.isEmpty()) continue;
    if (!nombre.isEmpty() && !vb::EqualsNoCase(nombreReg, nombre)) continue;
    r = RegComandera{vb::RTrim(campo(reg, kEstacion)),
                     nombreReg,
                     valorCampo(reg, kPuerto),
                     valorCampo(reg, kTextoNombre),
                     valorCampo(reg, kTextoDomicilio),
                     valorCampo(reg, kTextoPie),
                     bandera(reg, kImprimeNombre),
                     bandera(reg, kImprimeDomicilio),
                     bandera(reg, kImprimeComprobante),
                     bandera(reg, kImprimeCliente),
                     bandera(reg, kImprimePie),
                     bandera(reg, kDetalleDosLineas),
                     campo(reg, kPuerto)};
    return true;
  }
  return false;
}

QByteArray RegistroComandera(const RegComandera& r) {
  QString reg(kLargoRegistro, u' ');
  auto pone = [&](Campo c, const QString& v) { reg.replace(c.desde, c.ancho, v.left(c.ancho).leftJustified(c.ancho)); };
  auto marca = [&](Campo c, bool b) { pone(c, b ? QStringLiteral("S") : QStringLiteral(" ")); };
  pone(kEstacion, r.Estacion);
  pone(kNombre, r.NombreComandera);
  pone(kPuerto, r.Puerto);
  marca(kImprimeNombre, r.ImprimeNombre);
  pone(kTextoNombre, r.TextoNombre);
  marca(kImprimeDomicilio, r.ImprimeDomicilio);
  pone(kTextoDomicilio, r.TextoDomicilio);
  marca(kImprimeComprobante, r.ImprimeComprobante);
  marca(kImprimeCliente, r.ImprimeCliente);
  marca(kImprimePie, r.ImprimePie);
  pone(kTextoPie, r.TextoPie);
  marca(kDetalleDosLineas, r.DetalleDosLineas);
  return corwprint::Cp1252::encode(reg);
}

QString ArmaLineaComandera(const QString& texto, const Currency& importe, double ancho) {
  const int izquierda = static_cast<int>(ancho) - 9;
  return util().AlinearIzquierda(vb::Left(texto, izquierda), izquierda) + QStringLiteral("$ ") +
         util().AlinearDerecha(vb::Format(V(importe), QStringLiteral("###0.00")), 7);
}

QList<QByteArray> ArmaTicket(const RegComandera& r, const CabeceraComanda& c, const QList<LineaComanda>& lineas,
                             const DatosTicket& t) {
  QList<QByteArray> w;
  const bool completo = !t.cocina && !t.barra;
  if (r.ImprimeNombre) {
    w << modo(0x20, 1) << linea(r.TextoNombre.isEmpty() ? t.nombreEmpresa : r.TextoNombre);
  }
  if (r.ImprimeDomicilio) {
    w << modo(0, 1) << linea(r.TextoDomicilio.isEmpty() ? t.domicilio : r.TextoDomicilio);
  }
  w << modo(0, 2) << kAvance << linea(t.fechaHora);
  w << linea(QStringLiteral("MESA:") + vb::Trim(c.Transporte) + QStringLiteral("  Mozo:") +
             vb::Trim(util().AlinearIzquierda(t.mozo, 15)));
  if (r.ImprimeComprobante) w << modo(0, 2) << linea(t.tc + u' ' + t.idComprobante);
  if (r.ImprimeCliente) w << modo(0, 0) << linea(vb::Trim(c.Nombre)) << kAvance << kAvance;

  for (const LineaComanda& l : lineas) {
    const Currency precio = util().ValorMoneda(valorsql::sinNulo(l.Importe));
    double cant = cantidad(l.Cantidad);
    if (t.cocina) {
      cant = cantidad(l.Cantidad) - cantidad(l.Preparada);
      // Only what is still to prepare goes to the kitchen: nothing, or more
      // prepared than asked (a negative quantity), sends no line.
      if (cant <= 0 || !l.TalleDefault.contains(u'C', Qt::CaseInsensitive)) continue;
    }
    if (t.barra) {
      cant = cantidad(l.Cantidad) - cantidad(l.AFacturar);
      if (cant == 0 || !l.TalleDefault.contains(u'B', Qt::CaseInsensitive)) continue;
    }
    // A weighable article prints its own quantity, as any other line.
    const Currency importe = (precio * Currency::fromDouble(cant)).roundTo(2);
    const QString cantTexto = vb::Format(V(cant), QStringLiteral("###0.00"));
    if (r.DetalleDosLineas) w << modo(0, 0);
    const QString corchete = u'[' + cantTexto + QStringLiteral(" X $ ") +
                             vb::Format(V(precio), QStringLiteral("#####0.00")) + u']';
    if (completo && r.DetalleDosLineas) {
      w << linea(corchete) << linea(ArmaLineaComandera(l.Descripcion, importe, 33));
    } else if (completo) {
      w << linea(ArmaLineaComandera(corchete + u' ' + l.Descripcion, importe, 33));
    } else {
      w << linea(cantTexto + QStringLiteral("  ") + vb::Mid(l.Descripcion, 1, 27));
      if (l.Descripcion.size() > 27) w << linea(QStringLiteral("      ") + vb::Mid(l.Descripcion, 28, 27));
      if (l.Descripcion.size() > 54) w << linea(QStringLiteral("      ") + vb::Mid(l.Descripcion, 55, 27));
    }
  }

  w << kAvance << kAvance << modo(0x20, 2);
  if (completo)
    w << linea(QStringLiteral("TOTAL $") +
               util().AlinearDerecha(vb::Format(V(util().ValorMoneda(valorsql::sinNulo(c.Importe))),
                                                QStringLiteral("#######0.00")),
                                     9));
  else
    w << kAvance;
  w << kAvance;
  if (t.cocina) w << linea(QStringLiteral("** COCINA **"));
  if (t.barra) w << linea(QStringLiteral("** BARRA **"));
  w << kAvance << kAvance;
  if (r.ImprimePie && completo) w << modo(0, 1) << linea(r.TextoPie);
  w << kAvance << kAvance << kAvance << kCorte;
  return w;
}

QString DispositivoPuerto(const QString& puerto) {
  static const QRegularExpression com(QStringLiteral("COM"), QRegularExpression::CaseInsensitiveOption);
  bool ok = false;
  const int n = vb::Trim(QString(puerto).remove(com)).toInt(&ok);
  if (!ok || n <= 0) throw vb::VbError(380, QStringLiteral("Número de puerto no válido"));
  const QString propio = vb::Trim(Cfg(QStringLiteral("PUERTO_COM") + QString::number(n)));
  return propio.isEmpty() ? QStringLiteral("/dev/ttyS") + QString::number(n - 1) : propio;
}

void ImprimeEnComandera(DB_Dll& db, const QString& TC, const QString& IdComprobante, const QString& Destino,
                        bool Cocina, bool Barra) {
  static const QRegularExpression prefijo(QStringLiteral("Comandera :"), QRegularExpression::CaseInsensitiveOption);
  const QString nombre = vb::Trim(QString(Destino).remove(prefijo));
  RegComandera r;
  if (!ObtieneComandera(r, nombre)) {
    ui::MsgBox(QStringLiteral("No se ha configurado una comandera en este equipo, verifiquelo y vuelva a intentarlo!!!"),
               ui::vbCritical, QStringLiteral("Aviso al operador!!! - 7"));
    return;
  }
  vb::ErrorProtocol pasos([](const vb::VbError& err) { return TratamientoErrores2(err, 18, QStringLiteral("ImprimeEnComandera")); });
  QString dispositivo;
  if (!pasos.run([&] { dispositivo = DispositivoPuerto(r.Puerto); })) return;
  DatosImpresion d(db);
  std::optional<CabeceraComanda> cabecera;
  QList<LineaComanda> lineas;
  DatosTicket t{TC, IdComprobante, Cocina, Barra, {}, {}, {}, {}};
  if (!pasos.run([&] {
        cabecera = d.Cabecera(TC, IdComprobante);
        if (!cabecera) throw vb::VbError(3021, QStringLiteral("No hay registro actual"));
      }))
    return;
  pasos.run([&] { lineas = d.Lineas(TC, IdComprobante); });
  pasos.run([&] { t.mozo = d.NombreMozo(cabecera->IdVendedor); });
  if (pasos.left()) return;
  t.nombreEmpresa = Cfg(QStringLiteral("NOMBRE"));
  t.domicilio = Cfg(QStringLiteral("CALLE")) + u' ' + Cfg(QStringLiteral("NUMERO")) + QStringLiteral(" - ") +
                Cfg(QStringLiteral("LOCALIDAD"));
  const vb::Date ahora = vb::Now();
  t.fechaHora = vb::Format(V(ahora), QStringLiteral("dd/mm/yy")) + u' ' + vb::Format(V(ahora), QStringLiteral("hh:nn"));
  const QList<QByteArray> escrituras = ArmaTicket(r, *cabecera, lineas, t);

  // The port's waits run on a worker; the window stays painted and takes no input.
  ui::BusyScope ocupado(nullptr, QStringLiteral("Imprimiendo"));
  if (!ocupado) return;
  bool abierto = false;
  bool escrito = true;
  ui::runJob([&] {
    serie::PuertoSerie puerto;
    abierto = puerto.Abrir(dispositivo);
    if (!abierto) return;
    for (const QByteArray& e : escrituras)
      if (!puerto.Escribir(e)) {
        escrito = false;
        break;
      }
    puerto.Cerrar();
  });
  if (!abierto) {
    ui::MsgBox(QStringLiteral("Error de Comunicacion con el Puerto seleccionado (") + r.PuertoCrudo +
                   QStringLiteral(") verifiquelo y vuelva a intentarlo. EL COMPROBANTE NO SE HA IMPRESO"),
               ui::vbCritical, QStringLiteral("Aviso al operador!!"));
    return;
  }
  if (!escrito) TratamientoErrores2(vb::VbError(8020, QStringLiteral("Error al escribir en el puerto")), 18,
                                    QStringLiteral("ImprimeEnComandera"));
}

}  // namespace imprimir
