// The variants window's load, generation, save, barcode check and the
// parent's data: each a few lines over DatosVariantes.
#include "articles/widgets/variants/frmArtTalles.h"
#include "articles/widgets/variants/frmArtTalles_Comun.h"

#include "articles/variants/CatalogoTalles.h"
#include "articles/variants/DatosVariantes.h"
#include "common/widgets/frmMsgBox.h"
#include "data/Accesos.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

using articulos::variantes::ColumnasVariante;
using articulos::variantes::Combinaciones;
using articulos::variantes::DatosVariantes;
using articulos::variantes::FilaVariante;

namespace talles_datos {


void avisa(const articulos::variantes::Aviso& a) {
  if (a.hay()) common::MostrarMsgTemporal(a.texto, a.error ? 16 : 64, tv::kAviso, 0);
}

// Ticks the first entry whose trimmed text is `nombre`, case ignored.
void tilda(QListWidget* lista, const QString& nombre) {
  for (int i = 0; i < lista->count(); ++i) {
    if (vb::EqualsNoCase(vb::Trim(lista->item(i)->text()), vb::Trim(nombre))) {
      lista->item(i)->setCheckState(Qt::Checked);
      return;
    }
  }
}

}  // namespace talles_datos

using namespace talles_datos;

articulos::variantes::ContextoVariantes frmArtTalles::contexto() const {
  articulos::variantes::ContextoVariantes c;
  c.codPadre = pCodArtPadre;
  c.descPadre = pDescPadre;
  c.usaProcedencia = UsaProcedencia();
  c.lados = pLados;
  return c;
}

// ---- load -----------------------------------------------------------------------------------

void frmArtTalles::Form_Load() {
  cargaLabels();
  {
    QSignalBlocker b(cmbVista);
    cmbVista->clear();
    cmbVista->addItems({QStringLiteral("Lista"), QStringLiteral("Detalle")});
    cmbVista->setCurrentIndex(-1);
  }
  const bool detalle = articulos::variantes::CatalogoTalles(accesos::db()).VistaDetalle();
  IgnorarClickSolapa = false;
  frmConsultar->setVisible(false);
  TipoConsulta = 0;
  datos_ = std::make_unique<DatosVariantes>(accesos::db(), contexto());
  {
    // Ticks made here are the stored state, not the user's changes.
    QSignalBlocker s(LstSexo), t(lstTalles), c(lstColores);
    cargaSexos();
    cargaTalles();
    cargaColores();
  }
  InicializaGrid();
  HayCambios = false;
  ResuelvePadre();
  ConfiguraSolapas();
  MuestraTitulo();
  CargaMostrarWeb();
  CargaVariantes();
  if (UsaProcedencia() || HayVariantes()) {
    IrASolapa(3);
  } else {
    {
      QSignalBlocker s(LstSexo);
      tildaSexo(QStringLiteral("U"));
    }
    solapaAnterior_ = 3;
    SSTab1->setCurrentIndex(1);
  }
  {
    // The view is applied (and stored) once, as the load's choice.
    QSignalBlocker b(cmbVista);
    cmbVista->setCurrentIndex(detalle ? 1 : 0);
  }
  cmbVista_Click();
  PintaFilas();
  HayCambios = false;
}

void frmArtTalles::CargaVariantes() {
  const DatosVariantes::Carga carga = datos_->Cargar();
  Filas = carga.filas;
  Filas.append(FilaVariante{});
  {
    QSignalBlocker s(LstSexo), t(lstTalles), c(lstColores);
    for (const QString& k : carga.marcadas.sexos) tildaSexo(k);
    for (const QString& n : carga.marcadas.talles) tilda(lstTalles, n);
    for (const QString& n : carga.marcadas.colores) tilda(lstColores, n);
  }
  MuestraFilas();
}

void frmArtTalles::ResuelvePadre() {
  const DatosVariantes::Resolucion r = datos_->ResuelvePadre();
  pCodArtSeleccionado = r.seleccionado;
  pCodArtPadre = datos_->contexto().codPadre;
  pDescPadre = datos_->contexto().descPadre;
}

void frmArtTalles::CargaMostrarWeb() {
  chkMostrarWeb->setVisible(UsaProcedencia());
  if (!UsaProcedencia()) return;
  CargandoWeb = true;
  chkMostrarWeb->setStyleSheet(QString());
  chkMostrarWeb->setChecked(false);
  CambioWeb = false;
  const DatosVariantes::WebFamilia w = datos_->LeeMostrarWeb();
  chkMostrarWeb->setChecked(w.marcado);
  if (w.mixto) chkMostrarWeb->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
  CargandoWeb = false;
}

// ---- generation -------------------------------------------------------------------------------

void frmArtTalles::generar(bool suspende) {
  // While it runs the window takes no input: a second generation is refused.
  ui::BusyScope ocupado(this);
  if (!ocupado) return;
  Combinaciones marcadas, desmarcadas;
  marcadas.colores = tildados(lstColores, false);
  if (marcadas.colores.isEmpty()) {
    common::MostrarMsgTemporal(QStringLiteral("Debe seleccionar al menos un color."), 64, tv::kAviso, 0);
    return;
  }
  auto recorre = [this](QListWidget* lista, bool claves, QStringList& si, QStringList& no) {
    for (int i = 0; i < lista->count(); ++i) {
      mensaje(QString(), false);
      QListWidgetItem* it = lista->item(i);
      const QString valor = claves ? it->data(Qt::UserRole).toString() : vb::Trim(it->text());
      if (it->checkState() == Qt::Checked) si << valor;
      else no << valor;
    }
  };
  marcadas.colores.clear();
  recorre(LstSexo, true, marcadas.sexos, desmarcadas.sexos);
  recorre(lstTalles, false, marcadas.talles, desmarcadas.talles);
  recorre(lstColores, false, marcadas.colores, desmarcadas.colores);
  for (QString& t : desmarcadas.talles) t.remove(QStringLiteral("TALLE "), Qt::CaseInsensitive);
  if (suspende)
    if (const DatosVariantes::Suspension s = datos_->Suspender(desmarcadas); s.error)
      // Nothing was marked; the grid is still built from the ticked values.
      common::MostrarMsgTemporal(s.error->Description, 16, tv::kAviso, 0);
  ui::BusyScope aviso(this, QStringLiteral("Generando"));
  const DatosVariantes::Generacion g = datos_->Generar(marcadas);
  InicializaGrid();
  Filas = g.filas;
  Filas.append(FilaVariante{});
  MuestraFilas();
  IrASolapa(3);
  mensaje(QString(), true);
  if (!g.repetidos.isEmpty())
    common::MostrarMsgTemporal(QStringLiteral("No se generaron estas combinaciones, su codigo ya fue tomado por otra:\n") +
                           g.repetidos.join(u'\n'),
                       64, tv::kAviso, 0);
}

// ---- saving -------------------------------------------------------------------------------------

void frmArtTalles::cmdGrabarArticulos_Click() {
  HayCambios = true;
  Grabar();
}

bool frmArtTalles::Grabar() {
  if (txtEdit->isVisible()) MSFlexGrid1_GotFocus();
  ui::BusyScope ocupado(this, QStringLiteral("Grabando"));
  if (!ocupado) return false;
  // The rows that hold something: blank lines (the trailing one) are no article.
  articulos::variantes::FilasVariante aGrabar;
  QList<int> indices;
  for (int i = 0; i < Filas.size(); ++i) {
    const FilaVariante& f = Filas[i];
    const bool enBlanco = vb::Trim(f.codigo + f.descripcion + f.sexo + f.talle + f.color + f.codigoBarra +
                                   f.codigoProveedor + f.codigoGuardado)
                              .isEmpty();
    if (enBlanco) continue;
    aGrabar.append(f);
    indices.append(i);
  }
  if (UsaProcedencia())
    for (FilaVariante& f : aGrabar) datos_->ActualizaProcedencia(f);
  const DatosVariantes::Grabacion g = datos_->Grabar(aGrabar, CambioWeb, chkMostrarWeb->isChecked());
  if (!g.grabado) {
    // Nothing was written: the rows stay as they are, still to be saved.
    if (g.aviso.hay()) avisa(g.aviso);
    else common::MostrarMsgTemporal(QStringLiteral("No se grabaron los cambios."), 16, tv::kAviso, 0);
    return false;
  }
  for (int i = 0; i < indices.size(); ++i) Filas[indices[i]] = aGrabar[i];
  ajustaFilaVacia();
  MuestraFilas();
  const bool algo = g.huboSentencias || CambioWeb;
  CambioWeb = false;
  chkMostrarWeb->setStyleSheet(QString());
  HayCambios = false;
  if (algo) common::MostrarMsgTemporal(QStringLiteral("Grabado correctamente!"), 64, tv::kAviso, 0);
  return true;
}

bool frmArtTalles::validarCodigoBarra(const QString& Barra, bool) {
  const int r = MSFlexGrid1->Row();
  const std::optional<articulos::variantes::BarraEnUso> b = datos_->ValidaCodigoBarra(Filas, r - 1, Barra);
  if (!b) return true;
  common::MostrarMsgTemporal(DatosVariantes::MensajeBarraEnUso(*b), 64, tv::kAviso, 0);
  return false;
}

// ---- the picker's and the parent's data ----------------------------------------------------------

void frmArtTalles::BuscaArticulos() {
  for (const articulos::variantes::ArticuloListado& a : datos_->BuscaArticulos(txtConsultar->text())) {
    auto* it = new QTreeWidgetItem(lstConsultar, {a.codigo, a.descripcion, a.codigoBarra});
    it->setCheckState(0, Qt::Unchecked);
  }
  if (lstConsultar->topLevelItemCount() > 0) lstConsultar->setCurrentItem(lstConsultar->topLevelItem(0));
}

void frmArtTalles::CargaFilaArticulo(int fila, const QString& codigo) {
  if (fila < 1 || fila > Filas.size()) return;
  const std::optional<FilaVariante> f = datos_->FilaDeArticulo(codigo);
  if (!f) return;
  Filas[fila - 1] = *f;
  if (UsaProcedencia()) datos_->ActualizaProcedencia(Filas[fila - 1]);
  MuestraFila(fila);
  MSFlexGrid1->setRow(fila);
  MSFlexGrid1->setCol(ColumnasVariante::Codigo);
}

bool frmArtTalles::CrearArticuloPadre(const QString& codigo, const QString& descripcion) {
  const DatosVariantes::CreacionPadre c = datos_->CrearArticuloPadre(codigo, descripcion);
  if (!c.creado) {
    avisa(c.aviso);
    QLineEdit* caja = c.focoEnCodigo ? txtCrearCodigo : txtCrearDescripcion;
    caja->setFocus();
    if (c.focoEnCodigo) caja->selectAll();
    return false;
  }
  pCodArtPadre = datos_->contexto().codPadre;
  pDescPadre = datos_->contexto().descPadre;
  return true;
}

bool frmArtTalles::CambiaPadre(const QString& codigo) {
  if (!datos_->EligePadre(codigo)) return false;
  pCodArtPadre = vb::Trim(datos_->contexto().codPadre);
  pDescPadre = vb::Trim(datos_->contexto().descPadre);
  return true;
}
