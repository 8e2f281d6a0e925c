// After every page: ordinals, per-page totals, shaded rows, the final row,
// the ordinal column's width and the row count; fitting column widths and
// the grid's fixed look.
#include "CvDbGrid.h"
#include "grid/CvDbGrid_Internos.h"
#include "AnchosDeTexto.h"

#include "common/Formato.h"
#include "data/TratamientoErrores2.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QLabel>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

using namespace cvdbgrid;

namespace {

constexpr long kAmarillo = 0xFFFF;
constexpr long kCianOrdinal = 0xFFFF00;
// Column 0 holds each row's ordinal; the data columns follow it. The final
// total is written under column 2's title unless another is named.
constexpr int kColumnaDelOrdinal = 0;
constexpr int kPrimeraColumnaDeDatos = 1;
constexpr int kColumnaDelTotalInicial = 2;
// Widest a column opens to its texts.
constexpr int kAnchoMaximo = 6000;

constexpr long RGB(int r, int g, int b) { return long(r) | (long(g) << 8) | (long(b) << 16); }

corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }

// An amount of a totalled column as it is shown: two decimals, thousands
// separators, right-aligned in 15 characters.
QString importe(const vb::Variant& valor) { return util().AlinearDerecha(common::FmtMoneda(valor, 2, true, 0), 15); }

// Cell formats are set on the grid's cells directly, without moving the
// current cell (which would raise the cell events once per cell).
void colorear(ui::FlexGrid* grid, int fila, int col, long color) {
  auto* modelo = qobject_cast<ui::FlexGridModel*>(grid->model());
  if (!modelo) return;
  ui::FlexCellFormat f = modelo->format(fila, col);
  f.back = color;
  modelo->setFormat(fila, col, f);
}

}  // namespace

bool CvDbGrid::filaVacia(int fila) const {
  for (int c = kPrimeraColumnaDeDatos; c < MsFlexGrid->Cols(); ++c)
    if (!MsFlexGrid->TextMatrix(fila, c).isEmpty()) return false;
  return true;
}

int CvDbGrid::anchoTexto(int letras) const {
  return ui::PixelsToTwips(QFontMetrics(font()).horizontalAdvance(QString(std::max(0, letras), u'X')));
}

void CvDbGrid::AsignarOrdinal() {
  vb::ErrorProtocol e = Protocolo(QStringLiteral("AsignarOrdinal"));
  QStringList lista;
  bool totales = false;
  e.run([&] {
    lista = vb::Split(pCamposTotalizar, u",");
    totales = !vb::Trim(pCamposTotalizar).isEmpty() || lista.size() > 1;
  });
  std::vector<int> columna(std::size_t(lista.size()), 0);
  std::vector<vb::Currency> suma(std::size_t(lista.size()));
  e.run([&] {
    if (!totales) return;
    for (int c = kPrimeraColumnaDeDatos; c < MsFlexGrid->Cols(); ++c) {
      const QString titulo = util().SinNulo(MsFlexGrid->TextMatrix(0, c)).toString();
      for (qsizetype e = 0; e < lista.size(); ++e)
        if (vb::EqualsNoCase(titulo, util().SinNulo(lista[e]).toString())) columna[std::size_t(e)] = int(c);
    }
  });
  const int filasAntes = MsFlexGrid->Rows();
  const std::int64_t previas = std::int64_t(consulta_.PaginaActual() - 1) * consulta_.PageSize();
  e.run([&] {
    MsFlexGrid->setRedraw(false);
    for (int r = 1; r < MsFlexGrid->Rows(); ++r) {
      if (totales) {
        for (std::size_t e = 0; e < columna.size(); ++e) {
          // A cell that is no amount is passed over, the rest of the row still totalled.
          vb::ErrorProtocol celda = Protocolo(QStringLiteral("AsignarOrdinal"));
          celda.run([&] {
            // A page row's amount as read; a row past the page (added by the
            // host, or an earlier totals row) has its text alone.
            const vb::Variant valor = r <= valores_.filas() ? valores_.valor(r, columna[e])
                                                            : vb::Variant(MsFlexGrid->TextMatrix(r, columna[e]));
            MsFlexGrid->setTextMatrix(r, columna[e], importe(valor));
            suma[e] += common::RedondeaMoneda(util().ValorMoneda(valor), 2);
          });
        }
      }
      MsFlexGrid->setTextMatrix(r, kColumnaDelOrdinal, QString::number(r + previas));
      if (pColorIntercalado && r % 2 == 0)
        for (int c = kPrimeraColumnaDeDatos; c < MsFlexGrid->Cols(); ++c)
          colorear(MsFlexGrid, r, c, ui::vbButtonFace);
    }
    MsFlexGrid->setRedraw(true);
  });
  e.run([&] {
    if (!totales) return;
    MsFlexGrid->setRows(MsFlexGrid->Rows() + 1);
    const int fila = MsFlexGrid->Rows() - 1;
    MsFlexGrid->setRow(fila);
    for (std::size_t e = 0; e < columna.size(); ++e) {
      MsFlexGrid->setTextMatrix(fila, columna[e], importe(vb::Variant(suma[e])));
      colorear(MsFlexGrid, fila, columna[e], kAmarillo);
    }
  });
  e.run([&] {
    if (gTotalFinal) TotalizadorFinal();
  });
  e.run([&] {
    const int digitos = int(QString::number(filasAntes + previas).size());
    MsFlexGrid->setColWidth(kColumnaDelOrdinal, anchoTexto(digitos + 1));
  });
  e.run([&] {
    if (MsFlexGrid->Row() == 0 && MsFlexGrid->Rows() > 1) MsFlexGrid->setRow(1);
    MsFlexGrid->setFocus();
  });
  e.run([&] {
    // The one empty row of a result without rows holds no record.
    int filas = MsFlexGrid->Rows() - 1;
    if (consulta_.TotalRegistros() == 0 && !conteoPendiente_ && filas >= 1 && filaVacia(1)) --filas;
    LblTotalReg->setText(QStringLiteral("Total Reg: ") + QString::number(filas));
  });
  AjustarAnchos();
}

void CvDbGrid::TotalizadorFinal() {
  vb::ErrorProtocol e([](const vb::VbError& err) { return TratamientoErrores2(err); });
  QStringList titulos;
  QStringList valores;
  int k = 0;
  int fila = 0;
  e.run([&] {
    if (!gCamposSum.isEmpty()) titulos = vb::Split(gCamposSum, u",");
    else if (!pCamposTotalizar.isEmpty()) titulos = vb::Split(pCamposTotalizar, u",");
    else titulos = QStringList{QStringLiteral("Importe")};
  });
  e.run([&] {
    const int ultima = MsFlexGrid->Rows() - 1;
    for (int c = 0; c < MsFlexGrid->Cols(); ++c)
      for (const QString& t : titulos)
        if (vb::EqualsNoCase(MsFlexGrid->TextMatrix(0, c), t))
          valores << util().ValorMoneda(MsFlexGrid->TextMatrix(ultima, c)).toString();
  });
  e.run([&] {
    if (gColorTot == 0) gColorTot = kCianOrdinal;
    if (gOperacion.isEmpty()) gOperacion = QStringLiteral("+");
    if (gColumnaTotalF.isEmpty()) gColumnaTotalF = MsFlexGrid->TextMatrix(0, kColumnaDelTotalInicial);
  });
  e.run([&] { k = IndexColGrid(gColumnaTotalF, MsFlexGrid); });
  e.run([&] {
    MsFlexGrid->setRows(MsFlexGrid->Rows() + 1);
    fila = MsFlexGrid->Rows() - 1;
    MsFlexGrid->setRow(fila);
    MsFlexGrid->setCol(k);
    MsFlexGrid->setCellBackColor(gColorTot);
  });
  e.run([&] {
    if (valores.isEmpty()) vb::Raise(vb::errSubscriptOutOfRange);
    for (const QString& v : valores) {
      const QString celda = MsFlexGrid->TextMatrix(fila, k);
      if (celda.isEmpty()) {
        MsFlexGrid->setTextMatrix(fila, k, util().ValorMoneda(v).toString());
        continue;
      }
      const vb::Currency a = util().ValorMoneda(celda);
      const vb::Currency b = util().ValorMoneda(v);
      QString r = celda;
      if (gOperacion == u"+") r = (a + b).toString();
      else if (gOperacion == u"*") r = (a * b).toString();
      else if (gOperacion == u"-") r = (a - b).toString();
      else if (gOperacion == u"/") {
        if (b == vb::Currency()) vb::Raise(vb::errDivisionByZero);
        r = vb::Variant(a.toDouble() / b.toDouble()).toString();
      }
      MsFlexGrid->setTextMatrix(fila, k, r);
    }
  });
  e.run([&] { MsFlexGrid->setTextMatrix(fila, k, common::FmtMoneda(MsFlexGrid->TextMatrix(fila, k), -1, false, 0)); });
  e.run([&] {
    if (gLeyendaTot.isEmpty()) gLeyendaTot = QStringLiteral("Saldo");
    const int col = (k == 0 || k == 1) ? k + 1 : k - 1;
    MsFlexGrid->setCol(col);
    MsFlexGrid->setCellBackColor(gColorTot);
    MsFlexGrid->setTextMatrix(fila, col, gLeyendaTot);
  });
  e.run([&] {
    if (gPintarFila)
      for (int c = 0; c < MsFlexGrid->Cols(); ++c) colorear(MsFlexGrid, fila, c, gColorTot);
  });
}

std::int16_t CvDbGrid::IndexColGrid(const QString& Titulo, const ui::FlexGrid* Grid) const {
  if (!Grid) vb::Raise(vb::errObjectVarNotSet);
  const int columnas = Grid->Cols();
  for (int c = 0; c < columnas; ++c)
    if (vb::EqualsNoCase(vb::Trim(Grid->TextMatrix(0, c)), vb::Trim(Titulo))) return std::int16_t(c);
  return std::int16_t(columnas);
}

void CvDbGrid::AjustarColumnas() {
  vb::ErrorProtocol e = Protocolo(QStringLiteral("AjustarColumnas"));
  for (int c = kPrimeraColumnaDeDatos; c < MsFlexGrid->Cols(); ++c) {
    e.run([&] {
      qsizetype n = 0;
      for (int r = 0; r < MsFlexGrid->Rows(); ++r) n = std::max(n, MsFlexGrid->textMatrixRef(r, c).size());
      const int w = anchoTexto(int(n));
      MsFlexGrid->setColWidth(c, std::max(0, n >= 20 ? w - 600 : w + 500));
    });
  }
}

// Columns that keep their widths across pages open to their texts all the
// same: the first page with rows sizes the columns still at the default
// width to the longest text shown (the heading in bold), up to a cap that
// leaves room for the others; those widths stay from then on.
void CvDbGrid::ajustarColumnasNuevas(const AnchosDePagina* hechos) {
  vb::ErrorProtocol e = Protocolo(QStringLiteral("AjustarColumnas"));
  const QFontMetrics celdas(MsFlexGrid->font());
  QFont negrita = MsFlexGrid->font();
  negrita.setBold(true);
  const QFontMetrics titulos(negrita);
  // Cell padding and grid line, as the grid draws them.
  const int margen = 2 * celdas.averageCharWidth() + 4;
  // The columns still at the default width, each measured from the few
  // widest texts of its rows by their estimate: a page has thousands of texts.
  std::vector<int> abiertas;
  for (int c = kPrimeraColumnaDeDatos; c < MsFlexGrid->Cols(); ++c)
    if (MsFlexGrid->ColWidth(c) < 0) abiertas.push_back(c);
  if (abiertas.empty()) return;
  const std::shared_ptr<const AvancesLatinos> avances = AvancesLatinos::de(MsFlexGrid->font());
  // Gathered as the texts were made, when they cover the page in this font;
  // otherwise gathered here from the grid's texts.
  const qsizetype filas = MsFlexGrid->Rows() - 1;
  const AnchosDePagina* anchos =
      hechos && hechos->filas() == filas && hechos->avances() == avances ? hechos : nullptr;
  std::optional<AnchosDePagina> aqui;
  if (!anchos) {
    e.run([&] {
      std::vector<int> columnas;
      for (int c : abiertas) columnas.push_back(c - kPrimeraColumnaDeDatos);
      aqui.emplace(avances);
      aqui->parte(0, filas, columnas, [&](qsizetype f, int c) -> const QString& {
        return MsFlexGrid->textMatrixRef(int(f) + 1, c + kPrimeraColumnaDeDatos);
      });
    });
    if (!aqui) return;
    anchos = &*aqui;
  }
  SumaDeAvances estimado(MsFlexGrid->font(), avances);  // texts past Latin-1
  const auto estimar = [&](const QString& t) { return estimado.de(t); };
  for (const int c : abiertas) {
    e.run([&] {
      int pixeles = titulos.horizontalAdvance(MsFlexGrid->TextMatrix(0, c));
      // Widest estimate first: once the widest drawn so far reaches the next
      // estimate, no text left can be wider drawn (mostly the first measured
      // settles the column).
      for (const auto& [w, texto] : anchos->candidatos(c - kPrimeraColumnaDeDatos, estimar)) {
        if (w <= pixeles) break;
        pixeles = std::max(pixeles, celdas.horizontalAdvance(texto));
      }
      MsFlexGrid->setColWidth(c, ui::PixelsToTwips(std::min(pixeles + margen, ui::TwipsToPixels(kAnchoMaximo))));
    });
  }
}

void CvDbGrid::ConfigurarFlexGridModern() {
  ui::FlexGrid* g = MsFlexGrid;
  g->setFrameShape(QFrame::NoFrame);
  QFont f(QStringLiteral("Segoe UI"));
  f.setPointSizeF(9);
  // Each load applies the look again: what is already in place is left alone,
  // as setting a font or a style sheet re-polishes the grid and its children.
  if (g->font() != f) {
    g->setFont(f);
    g->setFontSize(9);
  }
  g->setShowGrid(true);
  const QString hoja = QStringLiteral("QTableView { gridline-color: rgb(220,220,220); }");
  if (g->styleSheet() != hoja) g->setStyleSheet(hoja);
  g->setBackColor(RGB(250, 250, 250));
  g->setBackColorFixed(RGB(230, 230, 230));
  if (g->Rows() < 1) g->setRows(2);
  g->setFixedRows(1);
  g->setRow(0);
  g->setCol(kColumnaDelOrdinal);
  g->setColSel(g->Cols() - 1);
  g->setCellFontBold(true);
  g->setCellAlignment(ui::FlexGrid::flexAlignCenterCenter);
  // Every row at least 300 twips high; the selection light blue with black text.
  g->setRowHeightMin(300);
  QPalette p = g->palette();
  p.setColor(QPalette::Highlight, QColor(200, 220, 255));
  p.setColor(QPalette::HighlightedText, Qt::black);
  if (p != g->palette()) g->setPalette(p);
}
