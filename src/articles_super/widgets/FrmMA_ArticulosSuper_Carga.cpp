// The code box's road (a code typed, replayed or chosen opens its article or
// starts a new one) and AsignarDatos: the typed record of the article into
// the controls. Everything shown comes from the record the gateway read for
// this article; nothing of the article shown before survives.
#include "FrmMA_ArticulosSuper.h"

#include "articles_super/DatosArticuloSuper.h"
#include "articles_super/widgets/GrillasSuper.h"
#include "articles_super/widgets/PanelImagenSuper.h"
#include "articles_super/PreciosSuper.h"
#include "articles_super/ReglasArticuloSuper.h"
#include "commandbar/widgets/UtilCor.h"
#include "common/Formato.h"
#include "data/widgets/AccesosVentana.h"
#include "data/Sesion.h"
#include "lookup/ExisteArticulo.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/FilaDatos.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using accesos::campos;
using accesos::util;

// The record's columns as the generic bind reads a row.
class FilaRegistroSuper : public corwprint::FilaDatos {
 public:
  explicit FilaRegistroSuper(const articulos_super::RegistroArticuloSuper& r) : r_(r) {}
  QStringList Columnas() const override { return r_.columnas.keys(); }
  vb::Variant Valor(const QString& columna) const override { return r_.Valor(columna); }

 private:
  const articulos_super::RegistroArticuloSuper& r_;
};

// A combo's entry by position; the first when the position is out of range.
void eligeSuper(QComboBox* c, int posicion) {
  if (c->count() == 0) return;
  c->setCurrentIndex(posicion >= 0 && posicion < c->count() ? posicion : 0);
}

}  // namespace

// ---- the bound boxes' keys ---------------------------------------------------------------------

void FrmMA_ArticulosSuper::txtFields_KeyDown(int Index, int& KeyCode, int) {
  if (!txtFields.Exists(Index) || !campos().EsTeclaAvance(KeyCode)) return;
  // The notes box takes Enter as text: it validates nothing there.
  if (vb::EqualsNoCase(ui::DataField(txtFields[Index]), u"Notas")) return;
  mIndiceCampo = Index;
  mCampoActual = txtFields[Index];
  CampoValida(txtFields[Index]);
  if (!Edicion.hayError && txtFields[Index]->isEnabled()) campos().MoverFoco(KeyCode, txtFields[Index]);
}

bool FrmMA_ArticulosSuper::eventFilter(QObject* watched, QEvent* event) {
  if (filtraCampo(watched, event)) return true;
  if (event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(event);
    int code = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? 13 : 0;
    const int i = txtFields.IndexOf(watched);
    if (code == 13 && i >= 0) {
      txtFields_KeyDown(i, code, 0);
      return true;
    }
    // The coefficient boxes see every key: Enter and the arrows move on, and
    // each key sets the look-up command.
    if (k->key() == Qt::Key_Up) code = 38;
    if (k->key() == Qt::Key_Down) code = 40;
    const int c = TxtCoeficiente.IndexOf(watched);
    if (c >= 0) {
      TxtCoeficiente_KeyDown(c, code, 0);
      return code == 0 ? QWidget::eventFilter(watched, event) : true;
    }
    const int b = txtCoefEAN.IndexOf(watched);
    if (b >= 0 && code != 0) {
      txtCoefEAN_KeyDown(b, code, 0);
      return true;
    }
  } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    const bool entra = event->type() == QEvent::FocusIn;
    if (const int c = TxtCoeficiente.IndexOf(watched); c >= 0) entra ? TxtCoeficiente_GotFocus(c) : TxtCoeficiente_LostFocus(c);
    if (const int b = txtCoefEAN.IndexOf(watched); b >= 0) entra ? txtCoefEAN_GotFocus(b) : txtCoefEAN_LostFocus(b);
    if (entra && (watched == dpdTalle || watched == dpdColor || watched == dpdSexo)) FrmTalleColorSexo_AlFrente();
    if (const int i = txtFields.IndexOf(watched); entra && i >= 0) {
      mEnGrillaVentas = false;
      mIndiceCampo = i;
      mCampoActual = txtFields[i];
    }
    // Leaving a box typed in validates it, once the focus has moved: not
    // for a message box or another window taking the focus, and never
    // inside a validation running already.
    const auto razon = static_cast<QFocusEvent*>(event)->reason();
    if (const int i = txtFields.IndexOf(watched); !entra && i > 0 && !validando_ && !marcando_ &&
                                                  razon != Qt::ActiveWindowFocusReason &&
                                                  razon != Qt::PopupFocusReason) {
      QLineEdit* box = txtFields[i];
      if (sinValidar_.contains(box)) QMetaObject::invokeMethod(this, [this, box] { validaAlSalir(box); }, Qt::QueuedConnection);
    }
  } else if (event->type() == QEvent::MouseButtonPress && watched == FrmTalleColorSexo) {
    FrmTalleColorSexo_AlFrente();
  }
  return QWidget::eventFilter(watched, event);
}

// ---- validation: the code case -----------------------------------------------------------------

void FrmMA_ArticulosSuper::validaCodigo(QLineEdit* Texto) {
  QString valor = vb::Trim(Texto->text());
  // A save needs the code of an article that has a description.
  if (valor.isEmpty() && Edicion.grabando && !vb::Trim(campo(QStringLiteral("descripcion"))->text()).isEmpty())
    return rechazaCodigo(Texto, QStringLiteral(" Debe informar el Codigo!"));
  if (valor.isEmpty()) return;
  valor = articulos_super::RellenaCodigo(valor, Edicion.ajustes.rellenarCodigo, Edicion.ajustes.anchoCodigo);
  Texto->setText(valor);
  LblArt->setText(valor);

  ado::Recordset fila;
  QString buscado = valor;
  marcando_ = true;
  if (lookup::ExisteArticulo(buscado, fila)) {
    marcando_ = false;
    // Stored by another user while this one was typing it.
    if (Edicion.EsAlta() && Edicion.grabando) {
      Edicion.codigoTomado = true;
      return rechazaCodigo(Texto, QStringLiteral(" El Codigo informado ya fue utilizado, por favor cambie el mismo y "
                                                 "vuelva a grabar!"));
    }
    marcando_ = true;
    // The save's pass keeps the article as it was loaded.
    if (!Edicion.grabando || !Edicion.registro) Edicion.registro = articulos_super::DatosArticuloSuper(sesion().gDB()).DesdeFila(fila);
    LblArt->setText(valor + u' ' + Edicion.registro->descripcion);
    Edicion.PonerModo(articulos::ModoEdicion::Modificacion);
    if (!Edicion.grabando) AsignarDatos();
  } else {
    if (!Edicion.grabando) {
      if (ChkLimpiar->isChecked())
        ui::MsgBox(QStringLiteral("Se dará de alta un nuevo articulo"), ui::vbQuestion + ui::vbOKOnly,
                   QStringLiteral("Altas"));
      Edicion.registro.reset();
      InicializaDetalle();
    }
    Edicion.PonerModo(articulos::ModoEdicion::Alta);
  }
  // A save's pass checks the code of the article shown: the controls stay as
  // its opening left them (the prices its policy computes stay locked).
  if (!Edicion.grabando) {
    DetalleOn(true);
    // Limits stored per depot are edited there, not here.
    const bool porDeposito = Edicion.Guardado() && Edicion.registro->limites.filas > 0;
    campo(QStringLiteral("PuntoPedido"))->setEnabled(!porDeposito);
    campo(QStringLiteral("PuntoMaximo"))->setEnabled(!porDeposito);
    if (Edicion.EsAlta()) SSTab2->setCurrentIndex(0);
    // Only the prices the article's policy leaves to the user stay editable.
    if (alCambiarPolitica) alCambiarPolitica();
    Edicion.AbrirPrecios(Edicion.EsModificacion() ? std::optional(leerCajasPrecios()) : std::nullopt);
  }
  marcando_ = false;
  Edicion.editado = false;

  // A long new code is a barcode: the quick creation may make its article.
  if (Edicion.EsAlta() && !Edicion.grabando && valor.size() > 11 && AltaRapida) {
    const QString nuevo = AltaRapida(valor);
    if (!nuevo.isEmpty()) {
      Inicializa();
      Texto->setText(nuevo);
      CampoValida(Texto);
      txtFields[1]->setFocus();
    }
  }
}

bool FrmMA_ArticulosSuper::CargarCodigo(const QString& codigo) {
  if (ui::BusyScope::busy(this)) return false;
  if (!confirmaReemplazo()) return false;
  // The code box is locked while an article is shown: opening another one
  // starts from a cleared window.
  if (Edicion.EsModificacion() || Edicion.EsAlta()) Inicializa();
  txtFields[0]->setText(codigo);
  int k = corwprint::CamposForm::kEnter;
  txtFields_KeyDown(0, k, 0);
  return true;
}

// ---- the record into the controls ------------------------------------------------------------------

void FrmMA_ArticulosSuper::AsignarDatos() {
  if (!Edicion.registro) return;
  // What the load keeps of the stored article: its originals and categories.
  Edicion.Cargar(*Edicion.registro);
  const articulos_super::RegistroArticuloSuper& r = *Edicion.registro;
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  const bool marcaba = marcando_;
  marcando_ = true;
  e.run([&] {
    FrmTalleColorSexo->setVisible(false);
  });
  // Every bound control is blanked first: a column the row lacks shows
  // empty, never the previous article's value.
  e.run([&] {
    for (QLineEdit* box : txtFields)
      if (box != txtFields[0]) box->clear();
    campos().MostrarRegistro(txtFields, FilaRegistroSuper(r));
  });
  e.run([&] { txtCodigoBarra->setText(campo(QStringLiteral("CodigoBarra"))->text()); });
  e.run([&] {
    for (const char* dato : {"costo", "precio1", "precio2", "precio3", "precio4", "precio5", "precio6", "precio7",
                             "precio8"}) {
      QLineEdit* box = campo(QLatin1String(dato));
      box->setText(common::FmtMoneda(vb::Variant(util().ValorMoneda(box->text())), vb::Variant(Edicion.ajustes.decimales)));
    }
  });
  e.run([&] {
    const bool produccion = vb::EqualsNoCase(r.procedencia, u"PRODUCCION");
    Insumos->setProduccion(produccion);
    if (!produccion) campo(QStringLiteral("procedencia"))->setText(r.procedencia);
  });
  e.run([&] {
    if (mCambioMoneda || !!CmbMoneda->isHidden() || !r.moneda) return;
    const int antes = CmbMoneda->currentIndex();
    if (const int i = IndiceMoneda(*r.moneda); i >= 0) CmbMoneda->setCurrentIndex(i);
    if (CmbMoneda->currentIndex() == antes) {
      CargaMonedaCotizacion();
      return;
    }
    // The combo's own handling: the currency kept and the article shown again.
    CargaMonedaCotizacion();
    mCambioMoneda = true;
    AsignarDatos();
    mCambioMoneda = false;
  });
  e.run([&] {
    if (!r.usaTalle) return;
    FrmTalleColorSexo->setVisible(true);
    for (QComboBox* c : {dpdTalle, dpdColor, dpdSexo}) eligeSuper(c, 0);
    const auto posicion = [](const QStringList& lista, const std::optional<QString>& valor) {
      if (!valor) return 0;
      for (int i = 0; i < lista.size(); ++i)
        if (vb::EqualsNoCase(lista[i], *valor)) return i;
      return 0;
    };
    if (!Edicion.talles.isEmpty()) eligeSuper(dpdTalle, posicion(Edicion.talles, r.talleDefault));
    if (!Edicion.colores.isEmpty()) eligeSuper(dpdColor, posicion(Edicion.colores, r.colorDefault));
    eligeSuper(dpdSexo, articulos_super::PosicionSexoSuper(r.sexoDefault.value_or(QString())));
  });
  e.run([&] {
    for (int i = 0; i < articulos_super::kBanderas; ++i)
      if (ChkFields.Exists(i)) ChkFields[i]->setChecked(r.banderas[size_t(i)]);
  });
  e.run([&] { PanelImagen->MostrarImagenArticulo(r.codigo, r.rutaImagen); });
  e.run([&] {
    Edicion.costoAnterior = r.costo;
  });
  e.run([&] {
    for (int k = 0; k < 4; ++k) {
      if (!r.unidadesBarra[size_t(k)].isEmpty())
        campo(QStringLiteral("UMCB%1").arg(k + 1))->setText(r.unidadesBarra[size_t(k)]);
      campo(QStringLiteral("CODIGOBARRA%1").arg(k + 1))->setText(r.codigosBarra[size_t(k)]);
    }
  });
  e.run([&] { TxtDiasCaducidad->setText(r.diasCaducidad); });
  e.run([&] { CargarDetalle(); });
  // The related rows.
  e.run([&] {
    campo(QStringLiteral("IdCategoria"))->setText(articulos_super::TextoCategorias(r.categorias));
  });
  e.run([&] {
    const bool abiertos = !Edicion.EsModificacion() || Edicion.modificaPrecios;
    FrmCosto->setEnabled(abiertos);
    FrmPrecios->setEnabled(abiertos);
    CmdAumentoGlobal->setEnabled(abiertos);
  });
  e.run([&] {
    TxtCoeficiente[0]->setText(r.coeficientes.compra);
    TxtCoeficiente[1]->setText(r.coeficientes.stock);
    TxtCoeficiente[2]->setText(r.coeficientes.transporte);
    for (int k = 0; k < 4; ++k) txtCoefEAN[k]->setText(r.coeficientes.ean[size_t(k)]);
  });
  e.run([&] {
    const articulos_super::PuntosDeStock puntos = articulos_super::PuntosMostrados(r);
    campo(QStringLiteral("PuntoPedido"))->setText(puntos.pedido);
    campo(QStringLiteral("PuntoMaximo"))->setText(puntos.maximo);
  });
  e.run([&] { campo(QStringLiteral("PoliticaPrecios"))->clear(); });
  e.run([&] {
    LblCalculoInsumos->setVisible(chkCosto->isChecked());
    CmdAplicarCostosInsumos->setEnabled(chkCosto->isChecked());
  });
  e.run([&] { Insumos->CalculaCostoConInsumos(false); });
  e.run([&] { VerRelacion(); });
  e.run([&] {
    lbltitulo->setText(vb::Trim(r.codigo) + QStringLiteral(" - ") + r.descripcion);
  });
  e.run([&] { DatosTab1(); });
  marcando_ = marcaba;
}

// ---- the detail of the record --------------------------------------------------------------------

void FrmMA_ArticulosSuper::CargarDetalle() {
  if (!Edicion.registro) return;
  const articulos_super::RegistroArticuloSuper& r = *Edicion.registro;
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  e.run([&] { Insumos->setPorPorcentaje(r.insumosPorPorcentaje); });
  e.run([&] { Insumos->CargarInsumos(r.componentes); });
  e.run([&] {
    if (!r.tareas.isEmpty()) Insumos->CargarTareas(r.tareas);
  });
  e.run([&] { Insumos->SumaPorcentajeInsumos(); });
  e.run([&] { Atributos->AsignarPersonalizados(r.atributos, true); });
  e.run([&] { Insumos->setCalculaCosto(r.actualizaCosto); });
  e.run([&] { Insumos->CalculaCostoConInsumos(false); });
}

bool FrmMA_ArticulosSuper::ImagenModificada() const { return PanelImagen->mImagenModificada; }

void FrmMA_ArticulosSuper::conectarDetalle() {
  PanelImagenSuper::Campos c;
  c.IdArticulo = txtFields[0];
  c.CodigoBarra = campo(QStringLiteral("CodigoBarra"));
  c.RutaImagen = campo(QStringLiteral("RutaImagen"));
  c.Descripcion = campo(QStringLiteral("descripcion"));
  PanelImagen->setCampos(c);
  PanelImagen->grabando = [this] { return Edicion.grabando; };
  // The article look-up of the code box belongs to the validation frame.
  PanelImagen->consultarArticulo = [this] {
    mCampoActual = txtFields[0];
    ConsultarCampo();
  };

  articulos_super::EnlaceGrillasSuper enlace;
  enlace.valida = [this](QLineEdit* editor) {
    CampoValida(editor);
    return !Edicion.hayError;
  };
  enlace.hayError = [this] { return Edicion.hayError; };
  enlace.moneda = [this] { return Edicion.moneda.isEmpty() ? QStringLiteral("1") : Edicion.moneda; };
  enlace.textoCosto = [this] { return campo(QStringLiteral("COSTO"))->text(); };
  enlace.mostrarCosto = [this](const QString& costo) {
    campo(QStringLiteral("CostoInsumos"))->setText(costo);
    LblCalculoInsumos->setText(QStringLiteral("Calculo Insumos $ ") + costo);
  };
  enlace.pasarCosto = [this](const QString& costo, bool difiere) {
    QLineEdit* lista = campo(QStringLiteral("PRECIO") + Edicion.ajustes.limpieza.claseListaProv);
    QLineEdit* costoBox = campo(QStringLiteral("COSTO"));
    if (lista) {
      lista->setText(costo);
      lista->setEnabled(false);
    }
    costoBox->setEnabled(false);
    if (difiere) {
      if (lista) CampoValida(lista);
      CampoValida(costoBox);
    }
  };
  enlace.produccion = [this](bool produccion) {
    QLineEdit* origen = campo(QStringLiteral("procedencia"));
    origen->setText(produccion ? QStringLiteral("PRODUCCION") : QString());
    origen->setEnabled(!produccion);
  };
  enlace.campoActual = [this](QLineEdit* editor) { mCampoActual = editor; };
  enlace.consultaDisponible = [this](bool disponible) { UtilCor1->setConsultaEnabled(disponible); };
  Insumos->setEnlace(std::move(enlace));
  Insumos->setDecimales(static_cast<int>(Edicion.ajustes.decimales));
  connect(ChkInsumosPorPorcentaje, &QCheckBox::clicked, this, [this] { MarcarCambio(); });
  connect(chkCosto, &QCheckBox::clicked, this, [this] { MarcarCambio(); });
  connect(ChkProduccion, &QCheckBox::clicked, this, [this] { MarcarCambio(); });
  connect(txtCodigoBarra, &QLineEdit::textEdited, this, [this] { MarcarCambio(); });
  for (QLineEdit* box : txtFields)
    connect(box, &QLineEdit::textEdited, this, [this, box] { sinValidar_.insert(box); });
}
