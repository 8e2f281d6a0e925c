#include "articles_super/widgets/GrillaVentasSuper.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Propiedades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Strings.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace articulos_super {

namespace {

namespace cv = columnas_venta;

constexpr long kVentasRojo = 192;  // &HC0: the draft mark's colour
constexpr int kVentasTeclaEnter = 13;

bool ventasEsFecha(const QString& dato) {
  return vb::EqualsNoCase(vb::Trim(dato), u"Oferta_Desde") || vb::EqualsNoCase(vb::Trim(dato), u"Oferta_Hasta");
}

}  // namespace

GrillaVentasSuper::GrillaVentasSuper(ui::FlexGrid* grilla, QLineEdit* editor, QPushButton* boton, QObject* parent)
    : QObject(parent), grilla_(grilla), editor_(editor), desagrupar_(boton) {
  grilla_->setFixedCols(0);
  EditorCelda::Reglas r;
  r.propiedades = [this](int columna) -> std::optional<PropiedadesColumna> {
    return PropiedadesVenta(grilla_->TextMatrix(0, columna));
  };
  r.acceso = [this](int fila, int columna) {
    // The editor takes the column's data field first: the cell is judged by it.
    edicion_->TextPropiedades(columna);
    return ColEdit(fila) ? EditorCelda::Acceso::Editar : EditorCelda::Acceso::Pasar;
  };
  r.trasEnter = [this](int, int columna) {
    return columna >= grilla_->Cols() - 1 ? EditorCelda::kProximaFila : columna + 1;
  };
  r.antesDeMover = [this](int, int columna) {
    if (alConfirmar) alConfirmar(columna);
  };
  r.escribir = [this](int fila, int columna, const QString& texto) {
    FilaVentaSuper* f = FilaDe(fila);
    if (!f) {
      grilla_->setTextMatrix(fila, columna, texto);
      return;
    }
    // The row takes the value; the cell shows it as the row holds it.
    const FilaVentaSuper antes = *f;
    PonerCeldaVenta(*f, columna, listas_.expandido, texto);
    grilla_->setTextMatrix(fila, columna, celda(*f, columna));
    if (!(*f == antes)) emit editada();
  };
  r.teclear = [this](int& KeyAscii) {
    if (ventasEsFecha(ui::DataField(editor_))) {
      QString texto = editor_->text();
      if (MascaraFechaVenta(texto, KeyAscii)) {
        editor_->setText(texto);
        editor_->setCursorPosition(int(texto.size()));
      }
    } else {
      editor_->setProperty(corwprint::kPropTipoDato,
                           esNumero(grilla_->Col()) ? QStringLiteral("N") : QStringLiteral("T"));
      corwprint::CamposForm::instancia().FiltrarTecla(editor_, KeyAscii);
    }
    if (KeyAscii == kVentasTeclaEnter) KeyAscii = 0;
  };
  r.validaAlSalir = true;
  r.teclasDeFila = false;
  edicion_ = std::make_unique<EditorCelda>(grilla_, editor_, std::move(r), this);

  connect(grilla_, &ui::FlexGrid::EnterCell, this, [this] { emit celdaEntrada(); });
  connect(grilla_, &ui::FlexGrid::Click, this, [this] { emit clic(); });
  connect(grilla_, &ui::FlexGrid::RowColChange, this, [this] { mostrarBoton(); });
  connect(desagrupar_, &QPushButton::clicked, this, [this] {
    desagrupar_->hide();
    const FilaVentaSuper* f = FilaDe(grilla_->Row());
    emit desagrupar(f ? f->nombre : grilla_->TextMatrix(grilla_->Row(), 0));
  });
}

GrillaVentasSuper::~GrillaVentasSuper() = default;

void GrillaVentasSuper::Limpiar() {
  listas_ = ListasVentaSuper{};
  grilla_->Clear();
  grilla_->setRows(2);
  grilla_->setCols(10);
  grilla_->setCol(1);
  desagrupar_->hide();
}

void GrillaVentasSuper::Mostrar(const ListasVentaSuper& listas, const ClasesVentaSuper& clases) {
  Limpiar();
  clases_ = clases;
  if (!listas.configuradas) return;
  grilla_->setVisible(true);
  if (listas.filas.empty()) return;
  listas_ = listas;
  const QStringList titulos = TitulosVentas(clases, listas.expandido);
  bool hayGrupos = false;
  for (const FilaVentaSuper& f : listas_.filas) hayGrupos = hayGrupos || f.esGrupo;
  grilla_->setRedraw(false);
  grilla_->setCols(int(titulos.size()));
  grilla_->setRows(1 + int(listas_.filas.size()) + (hayGrupos ? 2 : 1));
  for (int c = 0; c < titulos.size(); ++c) grilla_->setTextMatrix(0, c, titulos[c]);
  for (size_t i = 0; i < listas_.filas.size(); ++i) ponerFila(int(i) + 1, listas_.filas[i]);
  ajustarAnchos();
  grilla_->setRedraw(true);
}

void GrillaVentasSuper::ponerFila(int filaGrilla, const FilaVentaSuper& f) {
  for (int c = 0; c < grilla_->Cols(); ++c) grilla_->setTextMatrix(filaGrilla, c, celda(f, c));
}

void GrillaVentasSuper::ajustarAnchos() {
  // By the titles: as many capital X as the title has letters; a column
  // whose rows hold a longer text is widened to it, with the cell's
  // margins, so that no amount is cut.
  const QFontMetrics fm(grilla_->font());
  const int margenes = 2 * (grilla_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grilla_) + 1);
  for (int c = 1; c < grilla_->Cols(); ++c) {
    const QString titulo = grilla_->TextMatrix(0, c);
    const qsizetype n = vb::EqualsNoCase(titulo, u"VENTA") ? 10 : titulo.size();
    int texto = 0;
    for (int r = 1; r < grilla_->Rows(); ++r) texto = std::max(texto, fm.horizontalAdvance(grilla_->TextMatrix(r, c)));
    const int x = ui::PixelsToTwips(fm.horizontalAdvance(QString(n, u'X'))) + (n < 20 ? 100 : -100);
    grilla_->setColWidth(c, std::max(x, ui::PixelsToTwips(texto + margenes + 1)));
  }
  grilla_->setColWidth(0, 2000);
  grilla_->setColWidth(grilla_->Cols() - 1, 0);
  grilla_->setColWidth(grilla_->Cols() - 2, 0);
}

QString GrillaVentasSuper::celda(const FilaVentaSuper& f, int columna) const {
  return TextoCeldaVenta(f, columna, listas_.expandido, decimalesMarkUp_, decimalesPrecio_);
}

FilaVentaSuper* GrillaVentasSuper::FilaDe(int filaGrilla) {
  if (filaGrilla < 1 || filaGrilla > int(listas_.filas.size())) return nullptr;
  return &listas_.filas[size_t(filaGrilla - 1)];
}

QStringList GrillaVentasSuper::Titulos() const {
  QStringList t;
  for (int c = 0; c < grilla_->Cols(); ++c) t << grilla_->TextMatrix(0, c);
  return t;
}

int GrillaVentasSuper::IndiceGrid6(const QString& titulo) const { return articulos_super::IndiceGrid6(Titulos(), titulo); }

int GrillaVentasSuper::ColGrid(const QString& titulo) const { return articulos_super::ColGrid(Titulos(), titulo); }

bool GrillaVentasSuper::ColEdit(int filaGrilla) const {
  const FilaVentaSuper* f = const_cast<GrillaVentasSuper*>(this)->FilaDe(filaGrilla);
  return f && CeldaVentaEditable(*f, ui::DataField(editor_));
}

void GrillaVentasSuper::TextPropiedadesV(int columna) { edicion_->TextPropiedades(columna); }

bool GrillaVentasSuper::esNumero(int columna) const {
  if (columna == cv::kNombre || columna == cv::kOfertaDesde || columna == cv::kOfertaHasta) return false;
  return columna < cv::conIva(listas_.expandido);
}

void GrillaVentasSuper::Recalcular(const AjustesVentaSuper& ajustes, const ArticuloVentaSuper& articulo,
                                   const EstadoGrillaVentas& estado) {
  CalculaUtilidadGrid(listas_.filas, ajustes, articulo, estado);
  for (size_t i = 0; i < listas_.filas.size(); ++i)
    for (int c : {int(cv::kMkReal), int(cv::kVenta)})
      if (c < grilla_->Cols())
        grilla_->setTextMatrix(int(i) + 1, c, celda(listas_.filas[i], c));
  // A recomputed amount may be longer than the loaded one.
  if (!listas_.filas.empty()) ajustarAnchos();
}

void GrillaVentasSuper::ReleerFechas(int filaGrilla) {
  FilaVentaSuper* f = FilaDe(filaGrilla);
  if (!f) return;
  f->ofertaDesde = vb::Trim(grilla_->TextMatrix(filaGrilla, cv::kOfertaDesde));
  f->ofertaHasta = vb::Trim(grilla_->TextMatrix(filaGrilla, cv::kOfertaHasta));
}

void GrillaVentasSuper::MarcarCelda(int filaGrilla, int columna) {
  grilla_->setRow(filaGrilla);
  grilla_->setCol(columna);
  grilla_->setCellForeColor(kVentasRojo);
  grilla_->setCellFontBold(true);
}

void GrillaVentasSuper::mostrarBoton() {
  const FilaVentaSuper* f = FilaDe(grilla_->Row());
  if (!f || !f->esGrupo || grilla_->Col() != 0) {
    desagrupar_->hide();
    return;
  }
  ui::FlexGrid* g = grilla_;
  const int ancho = ui::PixelsToTwips(desagrupar_->width());
  ui::PlaceTwips(desagrupar_, g->Left() + g->CellLeft() + g->CellWidth() - ancho, g->Top() + g->CellTop(), ancho,
                 g->CellHeight());
  desagrupar_->show();
  desagrupar_->raise();
}

}  // namespace articulos_super
