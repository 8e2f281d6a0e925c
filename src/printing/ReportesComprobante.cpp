#include "printing/AyudasImpresion.h"
#include "printing/ReportesComprobante.h"

#include "config/Cfg.h"
#include "data/TratamientoErrores2.h"
#include "lookup/ModConsultas.h"
#include "vouchers/impresion/GeneraAuxiliarComprobantes.h"

#include "platform/corwprint/ImpresorReportes.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <filesystem>

namespace imprimir {

namespace {

using ayudas::util;
using impresion::UsuarioImpresion;

QString carpetaPrograma() { return util().ConBarra(vb::App::Path()); }
// A report is there when its definition is (or, from before, the file itself).
bool existe(const QString& archivo) {
  return !archivo.isEmpty() && (QFileInfo(ArchivoLocal(archivo)).isFile() ||
                                corwprint::ImpresorReportes::instancia().ExisteDefinicion(archivo));
}
// The notices of one voucher's report files: each said once.
QStringList& avisados() {
  static QStringList a;
  return a;
}
// A date stored as a date or as a text that reads as one; none for null,
// blank or anything else.
std::optional<vb::Date> fechaDe(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty() || !vb::IsDate(v)) return std::nullopt;
  return v.toDate();
}
bool esCompras(DatosImpresion& d, const QString& codigo) {
  return vb::EqualsNoCase(vb::Trim(d.SistemaDelTipo(codigo)), u"Compras");
}

// The alternatives of a report without a file of its own.
QString alternativa(DatosImpresion& d, const QString& nombre) {
  const QString prog = carpetaPrograma();
  QString archivo;
  const qsizetype n = nombre.size();
  if ((n == 4 && nombre[2] == u'-') || (n == 5 && nombre[3] == u'-') || (n == 6 && nombre[4] == u'-')) {
    archivo = prog + nombre.left(n - 2) + QStringLiteral(".RPT");
    if (!existe(archivo)) archivo.clear();
  } else if (esCompras(d, nombre)) {
    archivo = prog + QStringLiteral("CpteCompras.RPT");
  }
  if (archivo.isEmpty()) {
    const qsizetype guion = nombre.indexOf(u'-');
    if (esCompras(d, guion < 0 ? nombre : nombre.left(guion))) archivo = prog + QStringLiteral("CpteCompras.RPT");
  }
  return archivo;
}

}  // namespace

QString ArchivoLocal(const QString& archivo) {
  QString ruta = vb::Trim(archivo);
  static const QRegularExpression unidad(QStringLiteral("^[A-Za-z]:"));
  if (ruta.contains(u'\\') || unidad.match(ruta).hasMatch()) {
    const qsizetype corte = std::max(ruta.lastIndexOf(u'\\'), ruta.lastIndexOf(u'/'));
    ruta = QDir(vb::App::Path()).filePath(ruta.mid(corte + 1).remove(unidad));
  } else if (!ruta.isEmpty() && QDir::isRelativePath(ruta)) {
    // A name alone is the program folder's.
    ruta = QDir(vb::App::Path()).filePath(ruta);
  }
  return lookup::RutaSinDistinguirCaso(ruta);
}

QString CopiaEnCache(const QString& archivo) {
  const QFileInfo fuente(archivo);
  // In the user's own folder of printed files: a copy another user left in a
  // shared folder is never printed as ours. Without it the source is printed.
  QString error;
  const QString propia = corwprint::ImpresorReportes::CarpetaSalida(error);
  if (propia.isEmpty()) return archivo;
  // One folder per source path: two forms of one name (two units' FC-A.rpt)
  // never take each other's place.
  const QByteArray clave =
      QCryptographicHash::hash(fuente.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  const QString carpeta = QDir(propia).filePath(QStringLiteral("ZKR_RPT_CACHE/") + QString::fromLatin1(clave));
  const QString copia = QDir(carpeta).filePath(fuente.fileName());
  if (fuente.isFile()) {
    const QFileInfo actual(copia);
    if (!actual.isFile() || actual.size() != fuente.size() || fuente.lastModified() > actual.lastModified()) {
      // Written beside it and renamed into place: a copy being written is never printed.
      if (QDir().mkpath(carpeta)) {
        QTemporaryFile nueva(copia + QStringLiteral(".XXXXXX"));
        QFile origen(archivo);
        if (nueva.open() && origen.open(QIODevice::ReadOnly)) {
          bool bien = true;
          while (bien && !origen.atEnd()) {
            const QByteArray trozo = origen.read(1 << 16);
            bien = nueva.write(trozo) == trozo.size();
          }
          bien = bien && nueva.flush();
          std::error_code error;
          if (bien) std::filesystem::rename(nueva.fileName().toStdString(), copia.toStdString(), error);
          if (bien && !error) nueva.setAutoRemove(false);
        }
      }
    }
  }
  // A copy not refreshed, but there from before, is still printed.
  return QFileInfo(copia).isFile() ? copia : archivo;
}

QString RutaReporte(DatosImpresion& d, const QString& archivoDado, const QString& nombreReporte) {
  const QString prog = carpetaPrograma();
  QString archivo = archivoDado;
  if (archivo.isEmpty()) {
    archivo = prog + nombreReporte + QStringLiteral(".rpt");
    if (!existe(archivo)) archivo = alternativa(d, nombreReporte);
  }
  if (!vb::Trim(archivo).endsWith(QStringLiteral(".RPT"), Qt::CaseInsensitive))
    archivo = prog + archivo + QStringLiteral(".rpt");
  const QString defecto = prog + nombreReporte + QStringLiteral(".rpt");
  // When the default is missing too, the print says once which file is missing.
  if (!existe(archivo) && existe(defecto) && !avisados().contains(archivo)) {
    avisados() << archivo;
    ui::MsgBox(QStringLiteral("No se encuentra el Archivo ") + archivo + QStringLiteral(" (") + nombreReporte +
                   QStringLiteral(")") + QStringLiteral(" por favor verifique la configuracion de Reportes") +
                   QStringLiteral("\r\n") + QStringLiteral(" Se tomara en su lugar el formulario ") + defecto,
               ui::vbCritical, QStringLiteral("Aviso al Operador"));
  }
  if (!existe(archivo)) archivo = defecto;
  return CopiaEnCache(ArchivoLocal(archivo));
}

QString NombreReporte(DatosImpresion& d, const QString& nombre, const QString& conmutador, CopiasReporte& reportes,
                      const QString& idComprobante) {
  QString resultado;
  avisados().clear();
  vb::ErrorProtocol pasos([](const vb::VbError& err) { return TratamientoErrores2(err, 18, QStringLiteral("NombreReporte$")); });
  const qsizetype guion = nombre.indexOf(u'-');
  const QString tipo = guion < 0 ? QString() : nombre.left(guion);
  std::optional<vb::Variant> electronico;
  pasos.run([&] { electronico = d.Electronico(tipo, vb::Trim(idComprobante)); });
  QString base = nombre;
  for (const char16_t* e : {u"EEFC-E", u"EENC-E", u"EEND-E"})
    if (vb::EqualsNoCase(nombre, e)) base = nombre.mid(2);
  const QString busqueda = vb::Trim(conmutador).isEmpty() ? UsuarioImpresion() + u'|' + base : base;
  auto ruta = [&](const QString& archivo) { return RutaReporte(d, archivo, base); };
  bool primeraHallada = false;
  pasos.run([&] {
    if (const auto fila = d.Reportes(vb::Trim(busqueda))) {
      primeraHallada = true;
      resultado = ruta((*fila)[0]);
      for (int n = 0; n < 4; ++n) reportes[n] = ruta((*fila)[n]);
    } else if (const auto plana = d.Reportes(vb::Trim(base))) {
      resultado = ruta((*plana)[0]);
      reportes[0] = ruta((*plana)[0]);
      for (int n = 1; n < 4; ++n) reportes[n] = (*plana)[n].isEmpty() ? reportes[n - 1] : ruta((*plana)[n]);
    } else if (const auto liq = vb::EqualsNoCase(base, u"LiqOpg") ? d.ReportesLiqOpg() : std::nullopt) {
      resultado = ruta((*liq)[0]);
      for (int n = 0; n < 4; ++n) reportes[n] = ruta((*liq)[n]);
    } else {
      resultado = ruta(QString());
      for (int n = 0; n < 4; ++n) reportes[n] = ruta(QString());
    }
  });
  if (pasos.left()) return resultado;

  // A delivery note of letter R takes the form of its business unit's folder.
  if (vb::EqualsNoCase(vb::Trim(tipo), u"RM") && idComprobante.endsWith(u'R')) {
    pasos.run([&] {
      const QString unidad = d.UnidadDelComprobante(QStringLiteral("RM"), idComprobante);
      if (vb::Trim(unidad).isEmpty()) return;
      const auto u = d.UnidadPorCodigo(vb::Trim(unidad));
      if (u && !u->RutaReporte.isEmpty()) {
        const QString f = ArchivoLocal(util().ConBarra(u->RutaReporte) + QStringLiteral("RM-R.rpt"));
        if (existe(f)) reportes.fill(f);
        return;
      }
      const QString carpeta = Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA"));
      if (!vb::Trim(carpeta).isEmpty()) {
        const QString f = ArchivoLocal(util().ConBarra(carpeta) + QStringLiteral("RM-R.rpt"));
        if (existe(f)) {
          resultado = f;
          reportes.fill(f);
        }
      }
    });
  }

  if (electronico) {
    pasos.run([&] {
      QString inicioQr = vb::Trim(Cfg(QStringLiteral("FechaInicioeFacQR")));
      if (inicioQr.isEmpty()) inicioQr = QStringLiteral("01/03/2021");
      auto configurada = [] {
        const QString propia = vb::Trim(Cfg(vb::UCase(vb::Trim(corwprint::InfoSistema::instancia().NombreEquipo())) +
                                            QStringLiteral("_RUTA_FORMULARIOS_EFACTURA")));
        return propia.isEmpty() ? vb::Trim(Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA"))) : propia;
      };
      QString carpeta;
      if (!vb::Trim(idComprobante).isEmpty()) {
        const auto u = d.UnidadPorPuntoDeVenta(vb::Trim(vb::Left(idComprobante, 4)));
        if (u && u->UsaEfc && !u->RutaReporte.isEmpty())
          carpeta = u->RutaReporte;
        else if (u || !primeraHallada)
          carpeta = configurada();
      } else {
        carpeta = configurada();
      }
      if (vb::Trim(carpeta).isEmpty()) return;
      QString archivo = util().ConBarra(carpeta) + QStringLiteral("e") + base + QStringLiteral(".RPT");
      // The two dates compare as dates, not as texts. A voucher whose
      // electronic date is blank goes by its own date.
      std::optional<vb::Date> desde = vb::parseDate(inicioQr);
      if (!desde) {
        ui::MsgBox(QStringLiteral("La fecha desde la que los comprobantes electrónicos llevan QR (FechaInicioeFacQR) "
                                  "no es una fecha: \"") +
                       inicioQr + QStringLiteral("\". Se toma el 01/03/2021."),
                   ui::vbInformation, QStringLiteral("Aviso al Operador"));
        desde = vb::DateSerial(2021, 3, 1);
      }
      std::optional<vb::Date> fecha = fechaDe(*electronico);
      if (!fecha) fecha = fechaDe(d.FechaComprobante(tipo, vb::Trim(idComprobante)));
      if (!fecha)
        ui::MsgBox(QStringLiteral("El comprobante electrónico ") + ayudas::comprobanteLegible(tipo, idComprobante) +
                       QStringLiteral(" no tiene fecha: se imprime con el formulario con QR."),
                   ui::vbInformation, QStringLiteral("Aviso al Operador"));
      else if (vb::DateDiff(u"d", *fecha, *desde) > 0)
        archivo.replace(QRegularExpression(QStringLiteral("\\.RPT"), QRegularExpression::CaseInsensitiveOption),
                        QStringLiteral("_SINQR.RPT"));
      resultado = RutaReporte(d, archivo, base);
      reportes.fill(resultado);
    });
  }
  return resultado;
}

}  // namespace imprimir
