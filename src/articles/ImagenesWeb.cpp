#include "articles/ImagenesWeb.h"

#include "articles/ArchivosImagen.h"
#include "articles/CargaArticulo.h"
#include "common/Cartel.h"
#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/Accesos.h"
#include "transfer/TransferirFTP.h"

#include "platform/interaction/BusyScope.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QFile>
#include <QFileInfo>

namespace articulos {

using accesos::util;

namespace {
// The shop's picture folder; the account code names its sub-folder.
const QString kCarpetaTienda = QStringLiteral("/imagenes/");
const QString kArchivoLista = QStringLiteral("ComandosI.txt");
}  // namespace

QString ProgramaClienteFtp() {
#ifdef Q_OS_WIN
  return vb::App::Path() + QStringLiteral("/kt-ftp.exe");
#else
  return vb::App::Path() + QStringLiteral("/kt-ftp");
#endif
}

QString CarpetaImagenesWeb() {
  QString carpeta = vb::Trim(Cfg(QStringLiteral("RutaImagenes")));
  if (carpeta.isEmpty()) {
    GrabaCfg(QStringLiteral("RutaImagenes"), vb::Variant(QStringLiteral("Imagenes\\ImagenesWeb\\")), QString(), false,
             QStringLiteral("DATOS"), true, false);
    carpeta = vb::Trim(Cfg(QStringLiteral("RutaImagenes")));
  }
  return carpeta;
}

bool EscribirArchivoTexto(const QString& archivo, const QString& texto, bool sobrescribir) {
  QFile f(archivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Text | (sobrescribir ? QIODevice::Truncate : QIODevice::Append)))
    return false;
  const QByteArray linea = (texto + u'\n').toLocal8Bit();
  return f.write(linea) == linea.size();
}

void SubirImagenesWeb(const QStringList& lista, bool& error, QString& mensaje) {
  error = false;
  if (!common::ExisteArchivo(ProgramaClienteFtp())) {
    mensaje = QStringLiteral("No se encuentra el cliente FRP DERUD. Comuniquelo al encargado de sistemas.");
    error = true;
    return;
  }
  QString carpeta = CarpetaImagenesWeb();
  const QString cuenta = Cfg(QStringLiteral("FTP_CODIGOCTA"));
  QString local = RutaCompletaImagenes(carpeta);
  if (vb::Trim(cuenta).isEmpty()) {
    mensaje = QStringLiteral("No tiene informado el codigo de cuenta de veskcor.");
    error = true;
    return;
  }
  local = util().ConBarra(local);

  bool cancelado = false;
  common::CartelMostrar(cancelado, vb::Variant(QStringLiteral("Subiendo imagenes")));
  common::CartelInicio(QStringLiteral("Subiendo imagenes a la web"), true);
  ui::letEventsRun();
  const QString archivoLista = vb::App::Path() + u'/' + kArchivoLista;
  if (common::ArchivoExiste(archivoLista)) QFile::remove(archivoLista);
  for (const QString& entrada : lista) {
    if (!vb::Trim(entrada).isEmpty()) {
      EscribirArchivoTexto(archivoLista, entrada, false);
      ui::letEventsRun();
      common::CartelMostrar(cancelado, vb::Variant(QStringLiteral("Preparando para subir ")),
                            vb::Variant(vb::Trim(entrada)));
    }
    if (cancelado) {
      common::CartelCerrar();
      return;
    }
  }
  common::CartelMostrar(cancelado, vb::Variant(QStringLiteral("Subiendo imagenes ")),
                        vb::Variant(QStringLiteral("Total a subir ") + QString::number(lista.size())));
  if (lista.size() == 1 && !common::ExisteArchivo(RutaEnDisco(local + lista.first()))) {
    common::CartelCerrar();
    return;
  }
  ParametrosFTP p;
  p.Download = QStringLiteral("NO");
  p.Server = vb::Trim(Cfg(QStringLiteral("SHOPCART_SERVER")));
  p.Usuario = vb::Trim(Cfg(QStringLiteral("SHOPCART_USER")));
  p.Password = vb::Trim(Cfg(QStringLiteral("SHOPCART_PASS")));
  p.Puerto = vb::Trim(Cfg(QStringLiteral("SHOPCART_PUERTO")));
  p.Archivo = kArchivoLista;
  p.DirWeb = kCarpetaTienda + cuenta;
  p.DirDestino = local;
  QString carpetaLista;
  TransferirFTP(p, error, carpetaLista, vb::Trim(Cfg(QStringLiteral("FTP_SERVIDORALTERNATIVO"))), &mensaje);
  common::CartelCerrar();
  ui::letEventsRun();
}

bool SubirImagenArticulo(const QString& origen, const QString& codigo, bool& error, QString& mensaje) {
  error = false;
  mensaje.clear();
  QString carpeta = CarpetaImagenesWeb();
  QString guardado;
  if (!GenerarMiniaturas(carpeta, origen, codigo, 0, guardado, true)) return false;
  // The name as filed: a code with dots keeps them there, and a list entry
  // the folder does not hold would send nothing without an error.
  SubirImagenesWeb({QFileInfo(RutaEnDisco(guardado)).fileName()}, error, mensaje);
  if (error && mensaje.isEmpty()) mensaje = QStringLiteral("No se pudo subir la imagen");
  return true;
}

}  // namespace articulos
