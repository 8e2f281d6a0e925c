// The shell both article windows share.
#include "articles/widgets/VentanaArticulo.h"

#include "articles/FilasDetalle.h"
#include "articles/ParametrosInicio.h"
#include "articles/validation/ReglasArticulo.h"
#include "articles/widgets/EstadoArticulos.h"
#include "articles/widgets/quick/FrmArtAlta.h"
#include "articles/widgets/validation/BusquedaEnCaja.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/widgets/AccesosVentana.h"
#include "grid/widgets/CvDbGrid.h"
#include "lookup/ConsultaCampoArticulo.h"
#include "lookup/DefinirQConsulta.h"
#include "lookup/widgets/BusquedaCodigo.h"

#include "platform/corwprint/ArchivoIni.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/ControlData.h"
#include "commandbar/widgets/UtilCor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/VbColor.h"
#include "platform/ui/VbInput.h"
#include "platform/vb/App.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

using accesos::campos;
using accesos::util;

const QString kArchivoIni = QStringLiteral("KT700zm.INI");

}  // namespace

std::function<QString(const QString&)> VentanaArticulo::AltaRapida = articulos::AltaRapidaDeCodigo;

VentanaArticulo::VentanaArticulo(QWidget* parent) : ui::Formulario(parent) {}

QString& VentanaArticulo::NombreClase(int n) {
  QString* nombres[] = {&NOM_PCLASE1, &NOM_PCLASE2, &NOM_PCLASE3, &NOM_PCLASE4,
                        &NOM_PCLASE5, &NOM_PCLASE6, &NOM_PCLASE7, &NOM_PCLASE8};
  if (n < 1 || n > 8) vb::Raise(vb::errSubscriptOutOfRange);
  return *nombres[n - 1];
}

std::function<int(const vb::VbError&)> VentanaArticulo::tratarError(const QString& rutina) {
  return [rutina](const vb::VbError& e) { return util().TratarError(e, 18, rutina); };
}

std::function<int(const vb::VbError&)> VentanaArticulo::errorGrilla(const QString& rutina) {
  return [rutina](const vb::VbError& err) {
    if (err.Number == vb::errInvalidProcCall) return vb::ErrorProtocol::kIgnore;
    return util().TratarError(err, 18, rutina);
  };
}

bool VentanaArticulo::confirmaAbandonarEdicion() {
  return ui::MsgBox(QStringLiteral("El articulo tiene cambios sin grabar.\r\n¿Desea descartarlos?"),
                    ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("Atención!")) == ui::vbYes;
}

// ---- unload ----------------------------------------------------------------------

void VentanaArticulo::Form_Unload(int&) {
  QApplication::restoreOverrideCursor();
  unsetCursor();
  if (pLlamadaInterna) {
    hide();
    return;
  }
  if (descargado_) return;
  descargado_ = true;
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  e.run([&] {
    if (const auto& fin = estadoArticulos().FinalizaAplicacion) fin();
  });
  e.run([&] { cierraDatos(); });
  // The program ends with its last window: the program's window is closed
  // and discarded (it deletes itself on close).
  hide();
}

// ---- design ------------------------------------------------------------------------

void VentanaArticulo::creaCampos(std::span<const CampoDiseno> campos) {
  for (const CampoDiseno& c : campos) {
    auto* box = txtFields.Add(c.index, new QLineEdit(this));
    box->setObjectName(QStringLiteral("txtFields"));
    ui::SetTextBoxData(box, {QLatin1String(c.dataField), QLatin1String(c.tag), c.maxLength});
    box->hide();
  }
}

void VentanaArticulo::creaMarcas(std::span<const ParDiseno> marcas) {
  int n = 0;
  for (const auto& [dato, titulo] : marcas) {
    auto* box = ChkFields.Add(n++, new QCheckBox(QString::fromUtf8(titulo), this));
    box->setObjectName(QStringLiteral("ChkFields"));
    ui::SetDataField(box, QLatin1String(dato));
  }
}

void VentanaArticulo::creaDescripciones(std::span<const ParDiseno> descripciones) {
  int n = 0;
  for (const auto& [dato, columna] : descripciones) {
    auto* l = lblDesc.Add(n++, new QLabel(QStringLiteral("..."), this));
    l->setObjectName(QStringLiteral("lblDesc"));
    ui::SetDataField(l, QLatin1String(dato));
    ui::SetTag(l, QLatin1String(columna));
  }
}

void VentanaArticulo::agregaCargaRapida() {
  UtilCor1->setGroupBreakAfterTag(QStringLiteral("CERRAR"));
  UtilCor1->setGroupGap(460);
  UtilCor1->AddItem(QStringLiteral("CARGARAPIDA"), QStringLiteral("Carga Rapida"), QStringLiteral("CARGA RAPIDA"));
}

// ---- keep-values, the start parameters, the article list --------------------------

void VentanaArticulo::ChkLimpiar_Click() {
  const auto& estacion = estadoArticulos().ClaveEstacion;
  const QString clave = estacion ? estacion() : QString();
  corwprint::ArchivoIni::instancia().GrabarValorIni(kArchivoIni, clave + QStringLiteral("LimpiarPantallaDeArticulos"),
                                                    QStringLiteral("Valor"),
                                                    ChkLimpiar->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void VentanaArticulo::abreArticuloDeInicio(vb::ErrorProtocol& e) {
  e.run([&] {
    const QString codigo = articulos::CodigoDeLineaComando(vb::App::Command());
    if (!codigo.isEmpty()) CargarCodigo(codigo);
  });
  e.run([&] {
    const QString codigo = articulos::CodigoDeParametroAdicional(sesion().gParametroAdicional);
    if (!codigo.isEmpty()) CargarCodigo(codigo);
  });
}

void VentanaArticulo::cargaPlanillaArticulos(const QString& sql, const QString& objeto, bool anchoColFijo) {
  if (CvDbGrid1->MsFlexGrid->Rows() > 2) return;
  vb::ErrorProtocol e([](const vb::VbError& err) {
    ui::MsgBox(QStringLiteral("Error cargando Planilla: ") + err.Description, ui::vbCritical);
    return 0;
  });
  e.run([&] {
    CvDbGrid1->pConnString = sesion().gDB().gConnString;
    if (!objeto.isEmpty()) CvDbGrid1->pOnlyObjectName = objeto;
    CvDbGrid1->setPrimaryKey(QStringLiteral("Articulo"));
    CvDbGrid1->setPageSize(5000);
    CvDbGrid1->setSql(sql);
    CvDbGrid1->pColorIntercalado = true;
    CvDbGrid1->setColumnas(true);
    if (anchoColFijo) CvDbGrid1->setAnchoColFijo(true);
    // A list that cannot be read is told once, here, not at every statement of the load.
    const DB_Dll::FallasAlLlamador fallas(sesion().gDB());
    CvDbGrid1->LoadCvDBGrid();
    fallas.lanzar();
  });
}

void VentanaArticulo::CvDbGrid1_MsFlexGridDblClick() { EDITAR(); }

void VentanaArticulo::CvDbGrid1_MSFlexGridKeyPress(std::int16_t& KeyAscii) {
  if (KeyAscii == 13) EDITAR();
}

// ---- the bound boxes ------------------------------------------------------------------

void VentanaArticulo::PintaFoco(QLineEdit* box, bool entra) {
  const std::int32_t c = estadoConfig().gColorFondo;
  QPalette p = box->palette();
  // Before the settings were read the colour is 0: the settings' own default.
  p.setColor(QPalette::Base, !entra ? QColor(Qt::white) : c == 0 ? QColor(255, 252, 229) : ui::ColorFromVb(c));
  box->setPalette(p);
  if (entra) box->setSelection(0, static_cast<int>(vb::Trim(box->text()).size()));
}

bool VentanaArticulo::filtraCampo(QObject* watched, QEvent* event) {
  if (watched == TxtDiasCaducidad) {
    if (event->type() == QEvent::FocusIn) TxtDiasCaducidad_GotFocus();
    if (event->type() == QEvent::FocusOut) TxtDiasCaducidad_LostFocus();
    return false;
  }
  const int i = txtFields.IndexOf(watched);
  if (i < 0) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      txtFields_GotFocus(i);
      break;
    case QEvent::FocusOut:
      SaleDeCampo(i, event);
      txtFields_LostFocus(i);
      break;
    case QEvent::KeyPress:
      if (ui::BusyScope::busy(this)) return true;
      return TeclaEnCampo(i, *static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: {
      auto* tecla = static_cast<QKeyEvent*>(event);
      if (!tecla->isAutoRepeat()) txtFields_KeyUp(i, ui::VbKeyCode(*tecla), ui::VbShift(tecla->modifiers()));
      break;
    }
    default:
      break;
  }
  return false;
}

void VentanaArticulo::txtFields_KeyPress(int Index, int& KeyAscii) {
  QLineEdit* box = txtFields[Index];
  if (articulos::ReglasArticulo::EsPrecioFiltrado(ui::DataField(box)))
    KeyAscii = articulos::ReglasArticulo::TeclaPrecio(box->text(), KeyAscii, campos().CaracterDecimal());
  else
    campos().FiltrarTecla(box, KeyAscii);
  // Enter validates from the key-down; here it would only beep.
  if (KeyAscii == 13) KeyAscii = 0;
}

void VentanaArticulo::txtFields_KeyUp(int Index, int KeyCode, int) {
  if (ui::BusyScope::busy(this)) return;
  articulos::BuscarAlSoltarTecla(*BusquedaCodigo1, *txtFields[Index], KeyCode);
}

// ---- the code-search pop-up --------------------------------------------------------

void VentanaArticulo::BusquedaCodigo1_LostFocus() {
  articulos::CerrarBusqueda(*BusquedaCodigo1, txtFields.Exists(mIndiceCampo) ? txtFields[mIndiceCampo] : nullptr);
}

void VentanaArticulo::BusquedaCodigo1_CodigoSeleccionado() {
  articulos::ColocarCodigoElegido(*BusquedaCodigo1, txtFields.Exists(mIndiceCampo) ? txtFields[mIndiceCampo] : nullptr,
                                  [this] {
                                    int k = corwprint::CamposForm::kEnter;
                                    txtFields_KeyDown(mIndiceCampo, k, 0);
                                  });
}

void VentanaArticulo::HabilitaPestanas(bool habilitar, bool derechoPrecios) {
  for (int t = 1; t <= 4; ++t) SSTab1->setTabEnabled(t, habilitar);
  if (!derechoPrecios) SSTab1->setTabEnabled(2, false);
  SSTab2->setTabEnabled(1, habilitar);
  SSTab2->setTabEnabled(2, habilitar);
}

QString VentanaArticulo::ConsultaGeneral(const QString& tag, const QLineEdit* control, bool porCodigo) {
  QString elegido;
  if (lookup::EsConsultaArticuloOCuenta(tag)) {
    lookup::ConsultaArticuloOCuenta(tag, ui::DataField(control), control->text(), porCodigo, elegido);
    return elegido;
  }
  QString tabla = tag, descripcion, extra;
  lookup::DefinirQConsulta(tabla, descripcion, elegido, extra, true, {});
  return elegido;
}

void VentanaArticulo::MostrarAtributos(ui::FlexGrid* g, articulos::FilasDetalle* filas,
                                       const QList<std::pair<QString, QString>>& atributos) {
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err, 18, QStringLiteral("UltimoNumero$")); });
  const auto poner = [&](int fila, int columna, const QString& texto) {
    if (filas)
      filas->Pon(*g, fila, columna, texto);
    else
      g->setTextMatrix(fila, columna, texto);
  };
  e.run([&] {
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setCols(2);
    g->setRows(1);
    if (filas) filas->Limpia();
    g->setTextMatrix(0, 0, QStringLiteral("Campo"));
    g->setTextMatrix(0, 1, QStringLiteral("Valor"));
  });
  for (const auto& [nombre, valor] : atributos) {
    if (e.left()) break;
    e.run([&] {
      g->setRows(g->Rows() + 1);
      const int r = g->Rows() - 1;
      poner(r, articulos::ColumnasAtributos::Campo, nombre);
      poner(r, articulos::ColumnasAtributos::Valor, valor);
    });
  }
  e.run([&] {
    g->setColWidth(0, 2000);
    g->setColWidth(1, 4000);
    if (g->Rows() > 1) {
      g->setFixedRows(1);
      g->setFixedCols(1);
    }
  });
}
