// The quick creation window's field validation and the two services that
// fill it from a barcode.
#include "articles/widgets/quick/FrmArtAlta.h"

#include "articles/quick/PreciosArtAlta.h"
#include "config/Cfg.h"
#include "config/CfgServicios.h"
#include "common/Formato.h"
#include "data/Accesos.h"
#include "lookup/BuscaRegistro.h"
#include "lookup/DefinirQConsulta.h"
#include "lookup/SubConsultaLike.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Strings.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QUrl>

namespace {

using accesos::util;

constexpr long kAmarillo = 65535, kVerde = 65280, kBlanco = 16777215, kRojo = 255;

}  // namespace

void FrmArtAlta::falla(const QString& texto) {
  ErrorValidacion = true;
  if (mensajeFalla_.isEmpty()) mensajeFalla_ = texto;
}

void FrmArtAlta::recalcula(const QString& dato, bool desdeUtilidad) {
  articulos::EntradaPrecioAlta e;
  const auto importe = [&](const char* d) { return util().ValorMoneda(vb::Trim(campo(QString::fromLatin1(d))->text())); };
  e.costo = importe("Costo");
  e.precio = importe("Precio");
  e.tasaIva = importe("TasaIVA");
  e.utilidad = importe("Utl_P1");
  e.ivaGeneral = util().ValorMoneda(Cfg(QStringLiteral("PIVA")));
  e.exento = ChkFields[0]->isChecked();
  e.preciosConIva = PreciosConIva;
  e.decimales = decimales_;
  const articulos::PrecioRecalculado r = articulos::RecalculaPrecio(dato, e, desdeUtilidad);
  if (r.precio) {
    campo(QStringLiteral("Precio"))->setText(common::FmtMoneda(vb::Variant(*r.precio), vb::Variant(decimales_)));
    UltimoPrecio = *r.precio;
  }
  if (r.textoUtilidad) campo(QStringLiteral("Utl_P1"))->setText(*r.textoUtilidad);
}

void FrmArtAlta::CampoValida(QLineEdit* c) {
  if (!c || validando_) return;
  validando_ = true;
  const auto fin = qScopeGuard([this] { validando_ = false; });
  ErrorValidacion = false;
  mensajeFalla_.clear();
  const QString valor = c->text();
  const QString limpio = vb::Trim(valor);
  const QString dato = ui::DataField(c).toLower();
  if (dato == u"codigo") {
    std::optional<articulos::RegistroArtAlta> hallado;
    if (!limpio.isEmpty()) hallado = datos_.ArticuloPorCodigoBarra(limpio, pIdLista, ajustes().claseVenta);
    if (hallado) {
      AsignarDatos(*hallado);
      VerRelacion();
      for (int i = 0; i <= 2; ++i) TxtDesc[i]->setText(lblDesc[i]->text());
      EsNuevo = false;
      ArticuloExistente = true;
    } else {
      if (!limpio.isEmpty()) {
        bool error = false;
        QString mensaje;
        const QString descripcion = ObtenerDescMaestra(valor, error, mensaje);
        if (!ChkLimpiar->isChecked() || !vb::Trim(descripcion).isEmpty()) {
          campo(QStringLiteral("Descripcion"))->setText(descripcion);
        } else {
          campo(QStringLiteral("IdArticulo"))->clear();
          ui::MsgBox(QStringLiteral("El producto no existe, complete la descripcion para darlo de alta!"),
                     ui::vbInformation, QStringLiteral("Atenciòn"));
        }
      }
      EsNuevo = true;
      ArticuloExistente = false;
      if (PicLogo->pixmap().isNull() && ChkBuscarImagen->isChecked()) DescargarImagen();
    }
    campo(QStringLiteral("Precio"))->setFocus();
    if (ChkControlPrecios->isChecked()) txtFields[8]->setFocus();
  } else if (dato == u"utl_p1") {
    if (!Grabando) recalcula(QStringLiteral("Utl_P1"), true);
  } else if (dato == u"tasaiva") {
    const vb::Currency tasa = util().ValorMoneda(valor);
    if (tasa != vb::Currency() && !limpio.isEmpty()) {
      if (tasa < vb::Currency() || tasa > vb::Currency::fromInt(100))
        falla(QStringLiteral("Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"));
      else if (!EsAlicuotaIVAConfigurada(static_cast<float>(tasa.toDouble())))
        falla(QStringLiteral("Alicuota de IVA no habilitada en configuración"));
    }
  } else if (dato == u"costo" || dato == u"precio") {
    const bool costo = dato == u"costo";
    if (valor.size() > 10)
      falla(costo ? QStringLiteral("Verifique el campo COSTO, limite 10 caracteres")
                  : QStringLiteral("Verifique el campo precio, limite 10 caracteres"));
    if (!Grabando) {
      const vb::Currency v = util().ValorMoneda(valor);
      vb::Currency& ultimo = costo ? UltimoCosto : UltimoPrecio;
      if (v != ultimo) recalcula(costo ? QStringLiteral("Costo") : QStringLiteral("Precio"), false);
      ultimo = v;
    }
  } else if (dato == u"idunidad" || dato == u"idtipo" || dato == u"idrubro") {
    const QString tabla = dato == u"idunidad" ? QStringLiteral("v_ta_unidad")
                          : dato == u"idtipo" ? QStringLiteral("v_ta_tipoarticulo")
                                              : QStringLiteral("v_ta_rubros");
    const std::optional<QString> nombre = datos_.NombreCatalogo(tabla, limpio);
    if (nombre) {
      if (QLabel* l = etiquetaDe(dato)) l->setText(*nombre);
      if (QLineEdit* n = nombreDe(dato)) n->setText(*nombre);
    } else if (QLineEdit* n = nombreDe(dato)) {
      n->setFocus();
    }
    if (dato == u"idrubro")
      if (const std::optional<bool> pesable = datos_.RubroPesable(limpio)) ChkFields[1]->setChecked(*pesable);
  } else if (dato == u"cuentaproveedor") {
    if (!limpio.isEmpty()) {
      QString cuenta = limpio;
      ado::Recordset rs;
      if (!lookup::ExisteCuenta(cuenta, &rs)) {
        falla(QStringLiteral("El Codigo Ingresado es inexistente!!!"));
      } else {
        c->setText(vb::Trim(cuenta));
        const QString vista = vb::Trim(util().SinNulo(rs(QStringLiteral("TipoVista")).Value()).toString()).toUpper();
        if (vista != u"PR" && vista != u"CL") {
          falla(QStringLiteral("El Codigo Ingresado no Corresponde a un Proveedor "));
        } else {
          VerRelacion();
          EnfocaProveedor();
        }
      }
    }
  } else if (dato == u"codigoartproveedor") {
    if (!limpio.isEmpty() && !ArticuloExistente &&
        datos_.CodigoProveedorUsado(campo(QStringLiteral("CuentaProveedor"))->text(), limpio))
      ui::MsgBox(QStringLiteral("El Codigo Ingresado para ese proveedor ya existe!!!\nEs solo un aviso, puede continuar"),
                 ui::vbInformation, QStringLiteral("Atencion"));
  }
  if (ErrorValidacion && !mensajeFalla_.isEmpty())
    ui::MsgBox(mensajeFalla_, ui::vbCritical, QStringLiteral("Aviso al operador..."));
  mensajeFalla_.clear();
}

void FrmArtAlta::VerRelacion() {
  for (QLabel* l : lblDesc) {
    const QString dato = ui::DataField(l);
    QLineEdit* t = campo(dato);
    if (!t || vb::Trim(ui::Tag(t)).isEmpty()) continue;
    const QString codigo = vb::Trim(t->text());
    if (codigo.isEmpty()) {
      l->setText(QStringLiteral("..."));
      continue;
    }
    const QString nombre = datos_.NombreCatalogo(ui::Tag(t), codigo).value_or(QString());
    l->setText(nombre);
    l->setToolTip(nombre);
  }
}

void FrmArtAlta::ConsultarCampo() {
  if (!txtFields.Exists(CampoActual)) return;
  QLineEdit* c = txtFields[CampoActual];
  // A field of no table, or of a blank one, has no look-up.
  const QString tabla = vb::Trim(ui::Tag(c));
  if (tabla.isEmpty()) return;
  QString elegido;
  if (tabla.compare(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive) == 0) {
    lookup::SubConsultaLike(QStringLiteral("V_MA_Articulos"), QString(), elegido);
    if (const auto r = datos_.ArticuloPorCodigo(elegido, pIdLista, ajustes().claseVenta)) {
      txtFields[8]->setText(r->codigoBarra);
      AsignarDatos(*r);
      VerRelacion();
      for (int i = 0; i <= 2; ++i) TxtDesc[i]->setText(lblDesc[i]->text());
      EsNuevo = false;
      ArticuloExistente = true;
      c->setText(vb::Trim(r->codigoBarra));
      return;
    }
  } else {
    QString t = tabla, descripcion, clave, extra;
    lookup::DerivaColumnasConsulta(t, descripcion, clave, extra);
    lookup::DefinirQConsulta(t, descripcion, clave, extra, true, {});
    elegido = clave;
  }
  if (vb::Trim(elegido).isEmpty()) return;
  c->setText(vb::Trim(elegido));
  CampoKeyDown(c, 13);
}

void FrmArtAlta::EnfocaProveedor() {
  if (QLineEdit* c = campo(QStringLiteral("cuentaproveedor"))) c->setFocus();
}

void FrmArtAlta::AsignarDatos(const articulos::RegistroArtAlta& r) {
  const auto pon = [&](const char* dato, const QString& texto) {
    if (QLineEdit* c = campo(QString::fromLatin1(dato))) c->setText(texto);
  };
  const auto monto = [&](const vb::Currency& v) { return common::FmtMoneda(vb::Variant(v), vb::Variant(decimales_)); };
  pon("IdArticulo", vb::Trim(r.idArticulo));
  pon("Descripcion", r.descripcion);
  pon("Codigo", r.codigoBarra);
  pon("IdUnidad", r.idUnidad);
  pon("IdRubro", r.idRubro);
  pon("IdTipo", r.idTipo);
  pon("IdFamilia", r.idFamilia);
  pon("Costo", monto(r.costo));
  pon("Precio", monto(r.precio));
  pon("TasaIVA", monto(r.tasaIva));
  pon("Utl_P1", monto(r.utilidad));
  pon("CuentaProveedor", r.cuentaProveedor);
  pon("CodigoArtProveedor", r.codigoArtProveedor);
  pon("RutaImagen", r.rutaImagen);
  ChkFields[0]->setChecked(r.exento);
  ChkFields[1]->setChecked(r.pesable);
  UltimoCosto = r.costo;
  UltimoPrecio = r.precio;
  ArticuloExistente = true;
  estado(QStringLiteral("EL PRODUCTO YA EXISTE EN LA BASE DE DATOS"), kBlanco);
  if (!r.rutaImagen.isEmpty()) AsignarFoto(r.rutaImagen);
  ObtenerDescMaestra2025(vb::Trim(r.codigoBarra), true);
}

// ---- The master base ------------------------------------------------------------------------

QString FrmArtAlta::ObtenerDescMaestra(const QString& codigo, bool& pError, QString& mensaje) {
  const QString noExiste = QStringLiteral("Actualmente el codigo informado no existe en la base maestra");
  if (!ChkBaseMaestra->isChecked()) {
    estado(QStringLiteral("Consultando Base Maestra DESACTIVADA..."), kAmarillo);
    return {};
  }
  estado(QStringLiteral("Consultando Base Maestra..."), kAmarillo);
  const QString servicio = vb::Trim(Cfg(QStringLiteral("WSArticulos")));
  if (servicio.isEmpty()) {
    LblProceso->setText(
        QStringLiteral("NO ESTA CONFIGURADO EL WEB SERVICE DE ARTICULOS,  Vaya a Utilidades, Configuracion del Sistema, "
                       "Solapa Articulos"));
    pError = false;
    return {};
  }
  if (vb::Trim(codigo).isEmpty()) {
    mensaje = QStringLiteral("Debe informar el codigo.");
    ui::MsgBox(QStringLiteral("Debe informar el numero de Codigo de Barras"), ui::vbCritical,
               QStringLiteral("Aviso al Operador"));
    pError = true;
    return {};
  }
  LblProceso->setText(QStringLiteral("NO SE PUDO CONECTAR AL WEB SERVICE DE ARTICULOS"));
  LblProceso->repaint();
  // The window waits for the answer without taking input; a second look-up meanwhile is refused.
  ui::BusyScope ocupado(this, QStringLiteral("Consultando Base Maestra..."));
  if (!ocupado) return {};
  const articulos::RespuestaBaseMaestra m = articulos::ConsultaBaseMaestra(servicio, codigo);
  if (!m.conectado) return ObtenerDescMaestra2025(codigo, false);
  if (m.vacia) {
    pError = true;
    mensaje = noExiste;
    estado(mensaje, kBlanco);
    return {};
  }
  if (vb::Trim(m.descripcion).isEmpty()) {
    ObtenerDescMaestra2025(codigo, false);
    pError = true;
    mensaje = noExiste;
    estado(mensaje, kBlanco);
    return {};
  }
  // Names found in a catalogue give their codes; the others are made when
  // the article is saved.
  const struct {
    const char *tabla, *dato;
    QString nombre;
  } nombres[] = {{"v_ta_rubros", "idRubro", m.descRubro},
                 {"V_TA_TipoArticulo", "idTipo", m.descMarca},
                 {"v_ta_unidad", "idUnidad", m.descUnidad}};
  for (auto n : nombres) {
    const QString codigoCatalogo = datos_.CodigoCatalogo(QString::fromLatin1(n.tabla), n.nombre);
    const QString dato = QString::fromLatin1(n.dato);
    if (QLineEdit* c = campo(dato)) c->setText(vb::Trim(codigoCatalogo));
    if (QLabel* l = etiquetaDe(dato)) l->setText(n.nombre);
    if (QLineEdit* t = nombreDe(dato)) t->setText(n.nombre);
  }
  estado(QStringLiteral("Encontrado..."), kVerde);
  ObtenerDescMaestra2025(codigo, true);
  return m.descripcion;
}

// ---- The product-information service ---------------------------------------------------------

QString FrmArtAlta::ObtenerDescMaestra2025(const QString& codigo, bool llenarlist) {
  if (!llenarlist) {
    Inicializa();
    txtFields[8]->setText(codigo);
  }
  Label9->setProperty("Tag", codigo);
  articulos::ServicioProductos servicio(Cfg(QStringLiteral("WS_PRODUCTINFO_URL")),
                                        Cfg(QStringLiteral("WS_PRODUCTINFO_API_KEY")));
  URL_SERVICE = servicio.URL_SERVICE;
  API_KEY = servicio.API_KEY;
  ListView1->clear();
  pDescription.clear();
  pDescriptionBrand.clear();
  pDescriptionUnitOfMeasurement.clear();
  pImageLinkToDownload.clear();
  pImageName.clear();
  estado(QStringLiteral("Consultando Base Maestra..."), kAmarillo);
  ui::BusyScope ocupado(this, QStringLiteral("Consultando Base Maestra..."));
  if (!ocupado) return {};
  articulos::InfoProducto info;
  if (!servicio.GetProductInfo(codigo, info, ErrMessage)) {
    LblProceso->setVisible(true);
    LblProceso->setText(
        QStringLiteral("No se ha podido consultar el EAN en el webservice, ha ocurrido el siguiente error: \r\n\r\n") +
        ErrMessage);
    return {};
  }
  Description = info.Description;
  ImageLinkToDownload = info.ImageLinkToDownload;
  ImageName = articulos::SoloNombreArchivo(info.ImageName);
  DescriptionBrand = info.DescriptionBrand;
  DescriptionUnitOfMeasurement = info.DescriptionUnitOfMeasurement;
  PreciosReferencia = info.PreciosReferencia;
  QString carpeta = carpetaTemporal();
  if (!llenarlist) {
    campo(QStringLiteral("Descripcion"))->setText(Description.toUpper());
    nombreDe(QStringLiteral("idTipo"))->setText(DescriptionBrand.toUpper());
    nombreDe(QStringLiteral("IdUnidad"))->setText(DescriptionUnitOfMeasurement.toUpper());
    pDescription = campo(QStringLiteral("Descripcion"))->text();
    pDescriptionBrand = nombreDe(QStringLiteral("idTipo"))->text();
    pDescriptionUnitOfMeasurement = nombreDe(QStringLiteral("IdUnidad"))->text();
    pImageLinkToDownload = ImageLinkToDownload;
    pImageName = info.ImageName;
    ImageName = articulos::NombreImagenJpg(info.ImageName);
    const QString cache = Cfg(QStringLiteral("PRODUCTINFO_CACHE_IMAGE_DIRECTORY"));
    if (!vb::Trim(cache).isEmpty() && QFileInfo(vb::Trim(cache)).isDir()) carpeta = vb::Trim(cache);
  }
  if (ChkBaseMaestra->isChecked() && !ImageName.isEmpty()) {
    QString archivo = QDir(carpeta).filePath(ImageName);
    if (!QFileInfo::exists(archivo) && !servicio.DownloadProductImage(codigo, archivo, ErrMessage, true)) archivo.clear();
    if (!archivo.isEmpty()) {
      const QPixmap foto(archivo);
      // A file that is no picture is not shown nor kept as the article's.
      if (!foto.isNull()) {
        imglogo->setPixmap(foto);
        campo(QStringLiteral("RutaImagen"))->setText(archivo);
        Escalar_Imagen();
      }
    }
  }
  const QVector<articulos::MarcaOferta> marcas = articulos::MarcarOfertas(PreciosReferencia, QDate::currentDate());
  for (int i = 0; i < PreciosReferencia.size(); ++i) {
    const articulos::PrecioReferencia& p = PreciosReferencia[i];
    auto* fila = new QTreeWidgetItem(ListView1);
    fila->setText(0, p.commerce);
    fila->setText(1, p.priceDate.isValid() ? p.priceDate.toString(QStringLiteral("dd/MM/yy")) : QStringLiteral("30/12/99"));
    fila->setText(2, QStringLiteral("$ ") + common::FmtMoneda(vb::Variant(p.currentPrice), vb::Variant(2)));
    fila->setText(3, QString::number(p.availableQuantity));
    fila->setText(4, p.isAvailable ? QStringLiteral("SI") : QStringLiteral("NO"));
    fila->setText(5, p.url);
    if (marcas[i] == articulos::MarcaOferta::Normal) continue;
    const bool mejor = marcas[i] == articulos::MarcaOferta::Mejor;
    for (int c = 0; c < ListView1->columnCount(); ++c) {
      fila->setForeground(c, ui::ColorFromVb(mejor ? kVerde : kRojo));
      QFont f = fila->font(c);
      f.setBold(mejor);
      fila->setFont(c, f);
    }
  }
  ListView1->header()->resizeSections(QHeaderView::ResizeToContents);
  return llenarlist ? QString() : pDescription;
}

void FrmArtAlta::ListView1_DblClick() {
  QTreeWidgetItem* fila = ListView1->currentItem();
  if (!fila) {
    ui::MsgBox(QStringLiteral("Debe seleccionar un item para abrir. Verifiquelo y vuelva a intentarlo"), ui::vbCritical,
               QStringLiteral("Aviso al operador"));
    return;
  }
  // Only web pages are opened from the service's addresses.
  const QUrl url(vb::Trim(fila->text(5)));
  if (url.scheme() == u"http" || url.scheme() == u"https") QDesktopServices::openUrl(url);
}
