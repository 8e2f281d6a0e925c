// Showing a stored article: its record's fields, then the rows that hang off
// it (components, categories, tasks, custom attributes, unit equivalences,
// stock limits per depot) and the proposal of its storage location.
//
// Every satellite table is read with one statement, joined with what it looks
// up, so the number of statements does not grow with the article's rows.
// Every control the load fills is filled for every article, so nothing of the
// article shown before stays behind.
#include "articles/widgets/frmMA_Articulos.h"
#include "articles/DatosArticulo.h"
#include "data/Accesos.h"
#include "frmMA_Articulos.h"
#include "articles/DatosArticulo.h"
#include "data/widgets/AccesosVentana.h"

#include "articles/CargaArticulo.h"
#include "articles/widgets/TextoEnCaja.h"
#include "articles/CostoProducto.h"
#include "articles/costos/RutinasArticulos.h"
#include "common/Formato.h"
#include "common/SentenciaSQL.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/Cotizaciones.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/FilaDatos.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

using accesos::util;
using accesos::campos;
using accesos::db;

// The stored article as the field binding reads it.
class FilaGuardada : public corwprint::FilaDatos {
 public:
  explicit FilaGuardada(const articulos::ArticuloLeido& a) : a_(a) {}
  QStringList Columnas() const override { return a_.nombres; }
  vb::Variant Valor(const QString& columna) const override { return a_.Valor(columna); }

 private:
  const articulos::ArticuloLeido& a_;
};

// The grid row of the i-th loaded row: the first takes the grid's empty
// row, each later one a new row at the end.
int filaSiguiente(ui::FlexGrid* g, int i) {
  if (i > 0) {
    g->setRows(g->Rows() + 1);
    g->setRow(g->Rows() - 1);
  } else {
    g->setRow(1);
  }
  return g->Rows() - 1;
}

}  // namespace

using articulos::Columna;
using articulos::SinNulo;

QString frmMA_Articulos::codigoCargado() const {
  QLineEdit* caja = campoPorDato(QStringLiteral("IdArticulo"));
  return util().FormatoCodigo(vb::Trim(caja ? caja->text() : QString()), 25);
}

void frmMA_Articulos::AsignarDatos() {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  // Nothing read (a failed look-up) shows as an empty row, as the boxes of a
  // row the read did not find.
  const articulos::ArticuloLeido vacio;
  const articulos::ArticuloLeido& a = Edicion.guardado ? *Edicion.guardado : vacio;
  auto caja = [this](const char* dato) { return campoPorDato(QString::fromLatin1(dato)); };
  auto texto = [&a](const char* columna) { return a.Texto(QString::fromLatin1(columna)); };

  e.run([&] { Edicion.PonerModo(articulos::ModoEdicion::Modificacion); });
  // A stored article loaded is its own code: no duplicate left from a code
  // typed before.
  e.run([&] { Edicion.codigoTomado = false; });
  e.run([&] { campos().MostrarRegistro(txtFields, FilaGuardada(a)); });
  e.run([&] { ChkIVA0->setChecked(vb::EqualsNoCase(a.procedencia, u"EXENTO LEY")); });
  e.run([&] {
    for (const char* dato : {"costo", "precio1", "precio2", "precio3", "precio4", "precio5", "precio6", "precio7",
                             "precio8"}) {
      if (QLineEdit* c = caja(dato)) articulos::MostrarTexto(c, common::FmtMoneda(vb::Variant(c->text()), Edicion.ajustes.decimales, false, 0));
    }
  });
  e.run([&] {
    for (const char* dato : {"fhultimocosto", "fhAlta"}) {
      if (QLineEdit* c = caja(dato)) {
        c->setMaxLength(20);
        c->setText(texto(dato));
      }
    }
  });
  // The conditional prices are shown for every article: for one sold by size
  // or by measures these columns hold its defaults or measures, and the boxes
  // must not keep the previous article's values.
  e.run([&] {
    TxtCondicionMayor->setText(texto("Ancho"));
    TxtCondicionClase->setText(texto("Espesor"));
    TxtCondicionMayor1->setText(texto("ColorDefault"));
    TxtCondicionClase1->setText(texto("SexoDefault"));
  });
  e.run([&] { TxtDiasCaducidad->setText(texto("Largo")); });
  e.run([&] {
    QLineEdit* origen = caja("procedencia");
    if (vb::EqualsNoCase(a.procedencia, u"PRODUCCION")) {
      ChkProduccion->setChecked(true);
      if (origen) origen->setEnabled(false);
    } else {
      ChkProduccion->setChecked(false);
      if (origen) articulos::MostrarTexto(origen, a.procedencia);
    }
  });
  e.run([&] { asignarMoneda(); });
  e.run([&] { asignarTalles(); });
  e.run([&] {
    for (QCheckBox* chk : ChkFields) {
      const vb::Variant v = a.Valor(ui::DataField(chk));
      chk->setChecked(!v.isNull() && v.toBool());
    }
  });
  // After the flags, so that the prices without VAT follow this article's
  // exemption.
  e.run([&] { MuestraPreciosSinIva(); });
  e.run([&] {
    Edicion.Originales() = articulos::OriginalesDe(a);
    Edicion.Originales().costoAlCargar = a.costo;
  });
  e.run([&] { asignarImagen(); });
  e.run([&] { Edicion.costoAnterior = a.costo; });
  e.run([&] {
    for (const char* dato : {"UMCB1", "UMCB2", "UMCB3", "UMCB4"}) {
      const vb::Variant v = a.Valor(QString::fromLatin1(dato));
      if (QLineEdit* c = caja(dato); c && !v.isNull()) articulos::MostrarTexto(c, util().FormatoCodigo(v.toString(), 4));
    }
  });
  e.run([&] {
    for (const char* dato : {"CODIGOBARRA1", "CODIGOBARRA2", "CODIGOBARRA3", "CODIGOBARRA4"})
      if (QLineEdit* c = caja(dato)) articulos::MostrarTexto(c, texto(dato));
  });
  e.run([&] {
    if (QLineEdit* c = caja("CodigoBarra")) txtCodigoBarra->setText(c->text());
  });

  asignarDetalle();
}

void frmMA_Articulos::asignarMoneda() {
  if (Edicion.cambioMoneda || CmbMoneda->isHidden()) return;
  const std::optional<int> moneda = Edicion.guardado ? Edicion.guardado->moneda : std::nullopt;
  if (!moneda) {
    // The list keeps no currency of the article shown before.
    {
      const QSignalBlocker quieto(CmbMoneda);
      if (CmbMoneda->count() > 0) CmbMoneda->setCurrentIndex(0);
    }
    ValorEnPesos();
    return;
  }
  const int numero = *moneda;
  // A new selection raises the list's own handling, which shows the record
  // again for that currency.
  if (numero >= 1 && numero <= CmbMoneda->count()) CmbMoneda->setCurrentIndex(numero - 1);
  // Always: for currency 1 it hides the pesos labels of an article shown before.
  ValorEnPesos();
}

void frmMA_Articulos::asignarTalles() {
  auto elegir = [](QComboBox* lista, int pos) {
    if (pos >= 0 && pos < lista->count()) lista->setCurrentIndex(pos);
    else if (lista->count() > 0) lista->setCurrentIndex(0);
  };
  elegir(dpdTalle, 0);
  elegir(dpdColor, 0);
  elegir(dpdSexo, 0);
  if (!Edicion.guardado || !Edicion.guardado->usaTalle) return;
  const articulos::ArticuloLeido& a = *Edicion.guardado;
  if (!Edicion.tallesHabilitados.isEmpty() && Edicion.tallesHabilitados.size() > 1 && a.talleDefault)
    elegir(dpdTalle, common::BuscaEnArreglo(Edicion.tallesHabilitados, *a.talleDefault, 0));
  if (!Edicion.coloresHabilitados.isEmpty() && Edicion.coloresHabilitados.size() > 1 && a.colorDefault)
    elegir(dpdColor, common::BuscaEnArreglo(Edicion.coloresHabilitados, *a.colorDefault, 0));
  if (a.sexoDefault) elegir(dpdSexo, articulos::PosicionSexo(*a.sexoDefault));
}

void frmMA_Articulos::asignarImagen() {
  const QString codigo = Edicion.guardado ? vb::Trim(Edicion.guardado->codigo) : QString();
  QString ruta = Edicion.ajustes.rutaImagenes;
  const QString carpeta = articulos::RutaCompletaImagenes(ruta);
  // The picture of the article shown before never stays behind a new one.
  imglogo->clear();
  imglogo->setToolTip(QString());
  // Without a picture folder there is nowhere to look (not the working folder).
  if (carpeta.isEmpty()) return;
  if (Edicion.guardado && !vb::Trim(Edicion.guardado->rutaImagen).isEmpty()) {
    const QString miniaturas = carpeta + QStringLiteral("thumbs4/");
    for (const char* ext : {".bmp", ".jpg"}) {
      const QString archivo = miniaturas + codigo + QString::fromLatin1(ext);
      if (common::ArchivoExiste(archivo)) {
        AsignarFoto(archivo);
        return;
      }
    }
  }
  const QString base = util().ConBarra(carpeta);
  for (const char* ext : {".bmp", ".jpg"}) {
    const QString archivo = base + codigo + QString::fromLatin1(ext);
    if (common::ArchivoExiste(archivo)) {
      AsignarFoto(archivo);
      if (QLineEdit* c = campoPorDato(QStringLiteral("RutaImagen"))) articulos::MostrarTexto(c, archivo);
      return;
    }
  }
}

void frmMA_Articulos::AsignarFoto(const QString& Imagen) {
  const QPixmap foto(QDir::fromNativeSeparators(Imagen).remove(u'"'));
  if (foto.isNull()) {
    imglogo->clear();
    imglogo->setToolTip(common::ArchivoExiste(Imagen) ? QString() : QStringLiteral("No existe el archivo..."));
    if (common::ArchivoExiste(Imagen))
      ui::MsgBox(QStringLiteral("No se pudo leer la imagen ") + Imagen, ui::vbOKOnly, QStringLiteral("Aviso al operador!!!"));
    return;
  }
  imglogo->setToolTip(Imagen);
  const QSize lugar = PicLogo ? PicLogo->size() : imglogo->size();
  imglogo->setPixmap(foto.scaled(lugar, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---- the second half: the rows that hang off the article ------------------------

void frmMA_Articulos::asignarDetalle() {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  const articulos::ArticuloLeido vacio;
  const articulos::ArticuloLeido& a = Edicion.guardado ? *Edicion.guardado : vacio;
  const QString codigo = codigoCargado();
  const QString literal = db().SQLValue(vb::Variant(codigo)).toString();
  articulos::LecturaDetalle lectura(db());

  e.run([&] {
    ChkInsumosPorPorcentaje->setChecked(a.insumosPorPorcentaje);
  });
  e.run([&] { InicializaGrids(); });
  e.run([&] { cargarInsumos(lectura.Insumos(literal)); });
  e.run([&] { cargarCategorias(lectura.Categorias(literal)); });
  e.run([&] { cargarTareas(lectura.Tareas(literal)); });
  e.run([&] { SumaPorcentajeInsumos(); });
  e.run([&] { AsignarPersonalizados(MSFlexGrid5, Edicion.columnas, Edicion.guardado ? &*Edicion.guardado : nullptr); });
  e.run([&] {
    chkCosto->setChecked(a.actualizaCosto);
    // The computed cost shows only for an article whose cost follows it, also
    // when the tick did not change.
    LblCostoTitulo->setVisible(chkCosto->isChecked());
    lblCosto->setVisible(chkCosto->isChecked());
  });
  // The price frame follows the user's right; a user without it keeps the
  // frame closed for every stored article.
  e.run([&] {
    const bool libre = !Edicion.EsModificacion() || Edicion.modificaPrecio;
    FrmPrecios->setEnabled(libre);
    CmdAumentoGlobal->setEnabled(libre);
  });
  e.run([&] {
    if (FrmPrecios->isEnabled()) CmdPreciosHis_Click();
  });
  e.run([&] { CalculaCostoConInsumos(); });
  e.run([&] { cargarEquivalencias(lectura.LeerEquivalencias(literal)); });
  e.run([&] {
    const articulos::LimitesStock l = lectura.Limites(literal);
    if (l.filas == 0) return;
    if (QLineEdit* c = campoPorDato(QStringLiteral("PuntoPedido"))) articulos::MostrarTexto(c, l.minimo);
    if (QLineEdit* c = campoPorDato(QStringLiteral("PuntoMaximo"))) articulos::MostrarTexto(c, l.maximo);
  });
  e.run([&] { CargarComprobantesRelacionados(); });
  e.run([&] {
    if (Edicion.ajustes.claseCigarrillo > 0)
      if (QLineEdit* c = campoPorDato(QStringLiteral("Utl_P") + QString::number(Edicion.ajustes.claseCigarrillo))) c->setVisible(false);
    const double clase = vb::Val(Edicion.ajustes.clasePrecioListaProv);
    if (clase > 0 && clase <= 8)
      if (QLineEdit* c = campoPorDato(QStringLiteral("Utl_P") + vb::Trim(Edicion.ajustes.clasePrecioListaProv)); c && !c->isHidden())
        c->setVisible(false);
  });
  e.run([&] {
    QLineEdit* ubicacion = campoPorDato(QStringLiteral("Ubicacion_Habitual"));
    if (!ubicacion || !vb::Trim(ubicacion->text()).isEmpty()) return;
    QString deposito;
    QStringList posiciones;
    articulos::RT_ARTICULOS(db()).ObtienePosicionDeposito(txtFields[0]->text(), deposito, posiciones, {});
    articulos::MostrarTexto(ubicacion, posiciones.value(1));
  });
}

void frmMA_Articulos::cargarInsumos(const QList<articulos::FilaInsumo>& filas) {
  ui::FlexGrid* g = MSFlexGrid2;
  const CostosEnLote lote(*this, filas);
  for (int i = 0; i < filas.size(); ++i) {
    const articulos::FilaInsumo& f = filas.at(i);
    const int r = filaSiguiente(g, i);
    using Columna = articulos::ColumnasInsumos;
    if (f.codigo.startsWith(u'*')) {
      PonCelda(g, r, Columna::Codigo, QStringLiteral("*"));
      PonCelda(g, r, Columna::Descripcion, vb::Trim(f.codigo.mid(1)));
    } else {
      PonCelda(g, r, Columna::Codigo, vb::Trim(f.codigo));
      PonCelda(g, r, Columna::Descripcion, vb::Trim(f.descripcion));
    }
    PonCelda(g, r, Columna::Unidad, vb::Trim(f.unidad));
    PonCelda(g, r, Columna::Cantidad, vb::Trim(f.cantidad));
    PonCelda(g, r, Columna::Clase, vb::Trim(f.clase));
    // The quantity goes through the cell validation, which prices the row.
    g->setCol(3);
    TxtEdit2->setText(vb::Trim(f.cantidad));
    TextPropiedades(TxtEdit2, 3);  // INSUMO_Cantidad, and no look-up tag
    CampoValida(TxtEdit2);
  }
}

void frmMA_Articulos::cargarCategorias(const QList<articulos::FilaCategoria>& filas) {
  QLineEdit* caja = campoPorDato(QStringLiteral("IdCategoria"));
  if (caja) caja->clear();
  Edicion.categorias = QStringList{QString()};
  if (filas.isEmpty()) return;
  QString descripciones;
  for (const articulos::FilaCategoria& f : filas) {
    Edicion.categorias << f.codigo;
    descripciones += vb::Trim(f.descripcion) + QStringLiteral(", ");
  }
  Edicion.categorias << QString();
  if (caja) caja->setText(descripciones);
}

void frmMA_Articulos::cargarTareas(const QList<articulos::FilaTarea>& filas) {
  ui::FlexGrid* g = MSFlexGrid4;
  const CostosEnLote lote(*this, filas);
  for (int i = 0; i < filas.size(); ++i) {
    const articulos::FilaTarea& f = filas.at(i);
    const int r = filaSiguiente(g, i);
    using Columna = articulos::ColumnasTareas;
    PonCelda(g, r, Columna::Codigo, vb::Trim(f.tarea));
    PonCelda(g, r, Columna::Descripcion, vb::Trim(f.descripcion));
    PonCelda(g, r, Columna::Minutos, vb::Trim(f.minutos));
    PonCelda(g, r, Columna::Segundos, vb::Trim(f.segundos));
    // The minutes go through the cell validation, which prices the row.
    ReflejarTarea = false;
    txtEdit3->setText(vb::Trim(f.minutos));
    TextPropiedades(txtEdit3, 2);  // TAREA_Minutos, and no look-up tag
    TextoActivo = txtEdit3;
    CampoValida(txtEdit3);
    ReflejarTarea = true;
  }
  if (!filas.isEmpty()) CalculaCostoConInsumos();
}

void frmMA_Articulos::cargarEquivalencias(const articulos::Equivalencias& eq) {
  auto dato = [this](const char* d) {
    QLineEdit* c = campoPorDato(QString::fromLatin1(d));
    return util().FormatoCodigo(c ? c->text() : QString(), 4);
  };
  const QString base = dato("idunidad");
  articulos::MostrarTexto(TxtCoeficiente[0], eq.Coeficiente(dato("UD_CPRA"), base, true));
  articulos::MostrarTexto(TxtCoeficiente[1], eq.Coeficiente(dato("UD_STOCK"), base, false));
  articulos::MostrarTexto(TxtCoeficiente[2], eq.Coeficiente(dato("UD_TTE"), base, false));
  for (QLineEdit* c : txtCoefEAN) {
    const QString campo = ui::DataField(c);  // CoefEAN1..4 beside UMCB1..4
    const QString unidad = dato(QStringLiteral("UMCB%1").arg(campo.right(1)).toLatin1().constData());
    articulos::MostrarTexto(c, eq.Coeficiente(unidad, base, false));
  }
}

// ---- what the load shows of the price and documents tabs ---------------------------

void frmMA_Articulos::ValorEnPesos() {
  QLabel* enPesos = LBLMONEDAPESOS[0];
  QLabel* cotizacion = LBLMONEDAPESOS[1];
  const int seleccion = CmbMoneda->currentIndex();
  if (seleccion < 1) {
    enPesos->setVisible(false);
    cotizacion->setVisible(false);
    return;
  }
  QString moneda = QString::number(seleccion + 1);
  QString fecha = vb::dateText(common::FechaServidor()).left(10);
  const std::optional<vb::Currency> tasa = lookup::BuscaCotizacion(moneda, fecha);
  const vb::Currency valor = tasa.value_or(vb::Currency());
  cotizacion->setText(QStringLiteral("Cotiz: ") + common::FmtMoneda(vb::Variant(valor)));
  const int clase = static_cast<int>(vb::Val(Edicion.ajustes.clasePrecioVenta));
  if (clase > 0)
    if (QLineEdit* precio = campoPorDato(QStringLiteral("Precio") + QString::number(clase)))
      enPesos->setText(common::FmtMoneda(vb::Variant(util().ValorMoneda(precio->text()) * valor)));
  enPesos->setVisible(true);
  cotizacion->setVisible(true);
}


void frmMA_Articulos::CargarComprobantesRelacionados() {
  ListView1->clear();
  Edicion.documentos = articulos::DatosArticulo(db()).LeerDocumentos(codigoCargado());
  for (const articulos::DocumentoArticulo& d : Edicion.documentos)
    ListView1->addTopLevelItem(new QTreeWidgetItem(QStringList{d.ruta, d.observaciones}));
}
