// The tab "Datos": the stock card (movements since a date, balances by
// deposit, lot and serial, reservations) over the price history (the 500
// newest changes, each value with its change against the previous one),
// both read-only, both exported to a spreadsheet. A movement's voucher can
// be shown; balance and reservation rows have none.
#include "FrmMA_ArticulosSuper.h"

#include "articles_super/HistorialPreciosSuper.h"
#include "common/Formato.h"
#include "data/Sesion.h"
#include "grid/widgets/ModExportarExcel.h"

#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr long kHisAmarillo = 0xFFFF;  // &HFFFF: red and green

QPushButton* hisBoton(QWidget* padre, const char* nombre, const QString& texto, int left, int top, int width) {
  auto* b = ui::Nombrar(new QPushButton(texto, padre), nombre);
  ui::PlaceTwips(b, left, top, width, 330);
  return b;
}

QLabel* hisTitulo(QWidget* padre, const QString& texto, int left, int top) {
  auto* l = ui::Nombrar(new QLabel(texto, padre), "LblInsumos");
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  ui::PlaceTwips(l, left, top + 30, 3800, 255);
  return l;
}

// A column as wide as `letras` capital X in the grid's font.
int hisAncho(const ui::FlexGrid& grilla, int letras) {
  return ui::PixelsToTwips(QFontMetrics(grilla.font()).horizontalAdvance(QString(letras, u'X')));
}

// Clears the grid to its titles and one empty row.
template <std::size_t N>
void hisTitulos(ui::FlexGrid& grilla, const QStringList& titulos, const std::array<int, N>& anchos) {
  grilla.Clear();
  grilla.setRows(2);
  grilla.setCols(static_cast<int>(N));
  for (int c = 0; c < static_cast<int>(N); ++c) {
    grilla.setColWidth(c, hisAncho(grilla, anchos[static_cast<std::size_t>(c)]));
    grilla.setTextMatrix(0, c, titulos.value(c));
  }
}

}  // namespace

std::function<void(const QString&, const QString&, const QString&)> FrmMA_ArticulosSuper::ImprimirCpteGenerico;

// ---- layout -------------------------------------------------------------------------------------

void FrmMA_ArticulosSuper::crearDatos(QWidget* p) {
  hisTitulo(p, QStringLiteral("Ficha de Movimientos"), 60, 30);
  TxtDesde = ui::Nombrar(new QLineEdit(QStringLiteral("Fecha Desde"), p), "TxtDesde");
  ui::PlaceTwips(TxtDesde, 2700, 45, 1200, 300);
  CmdFicha = hisBoton(p, "CmdFicha", QStringLiteral("Cargar >>>"), 4000, 30, 1300);
  cmdVerComprobante = hisBoton(p, "cmdVerComprobante", QStringLiteral("Ver comprobante"), 5400, 30, 1900);
  cmdExcelfh = hisBoton(p, "cmdExcelfh", QStringLiteral("Excel"), 7400, 30, 1300);
  MSFlexGrid3 = ui::Nombrar(new ui::FlexGrid(p), "MSFlexGrid3");
  ui::PlaceTwips(MSFlexGrid3, 60, 420, 9000, 2700);

  hisTitulo(p, QStringLiteral("Historial Cambios de Precios"), 60, 3240);
  CmdPreciosHis = hisBoton(p, "CmdPreciosHis", QStringLiteral("Cargar >>>"), 4000, 3240, 1300);
  cmdexcelprecios = hisBoton(p, "cmdexcelprecios", QStringLiteral("Excel"), 7400, 3240, 1300);
  MSFlexGrid1 = ui::Nombrar(new ui::FlexGrid(p), "MSFlexGrid1");
  ui::PlaceTwips(MSFlexGrid1, 60, 3630, 9000, 2800);
}

void FrmMA_ArticulosSuper::conectarFicha() {
  connect(cmdexcelprecios, &QPushButton::clicked, this, [this] { cmdexcelprecios_Click(); });
  connect(CmdFicha, &QPushButton::clicked, this, [this] { CmdFicha_Click(); });
  connect(cmdExcelfh, &QPushButton::clicked, this, [this] { cmdExcelfh_Click(); });
  connect(cmdVerComprobante, &QPushButton::clicked, this, [this] { cmdVerComprobante_Click(); });
}

// ---- price history ------------------------------------------------------------------------------------

void FrmMA_ArticulosSuper::CmdPreciosHis_Click() {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  ui::FlexGrid& g = *MSFlexGrid1;
  e.run([&] {
    std::array<QString, 8> nombres;
    for (int n = 1; n <= 8; ++n) nombres[static_cast<std::size_t>(n - 1)] = NombreClase(n);
    hisTitulos(g, articulos_super::TitulosHistorial(nombres), articulos_super::AnchosHistorial());
  });
  e.run([&] {
    const std::vector<articulos_super::FilaHistorialSuper> filas =
        articulos_super::DatosHistorialSuper(sesion().gDB()).Cargar(txtFields[0]->text());
    if (filas.empty()) return;
    g.setRows(static_cast<int>(filas.size()) + 1);
    for (std::size_t r = 0; r < filas.size(); ++r)
      for (int c = 0; c < articulos_super::kColumnasHistorial; ++c)
        g.setTextMatrix(static_cast<int>(r) + 1, c, filas[r].celdas[static_cast<std::size_t>(c)]);
  });
}

void FrmMA_ArticulosSuper::cmdexcelprecios_Click() { ModExportarExcel::ExportarArrayExcel(*MSFlexGrid1, 1); }

// ---- stock card -------------------------------------------------------------------------------------------

void FrmMA_ArticulosSuper::CmdFicha_Click() {
  ui::FlexGrid& g = *MSFlexGrid3;
  Edicion.ficha.clear();
  hisTitulos(g, articulos_super::TitulosFicha(), articulos_super::AnchosFicha());
  const QDate desde =
      articulos_super::DesdeFicha(TxtDesde->text(), common::FechaServidor().date());
  Edicion.ficha = articulos_super::DatosFichaStockSuper(sesion().gDB()).Cargar(txtFields[0]->text(), desde);
  if (Edicion.ficha.empty()) return;
  g.setRows(static_cast<int>(Edicion.ficha.size()) + 1);
  for (std::size_t r = 0; r < Edicion.ficha.size(); ++r) {
    const int fila = static_cast<int>(r) + 1;
    for (int c = 0; c < articulos_super::kColumnasFicha; ++c)
      g.setTextMatrix(fila, c, Edicion.ficha[r].celdas[static_cast<std::size_t>(c)]);
    if (!Edicion.ficha[r].Resaltada()) continue;
    g.setRow(fila);
    for (int c = 0; c < g.Cols(); ++c) {
      g.setCol(c);
      g.setCellBackColor(kHisAmarillo);
    }
  }
}

void FrmMA_ArticulosSuper::cmdExcelfh_Click() { ModExportarExcel::ExportarArrayExcel(*MSFlexGrid3, 1); }

void FrmMA_ArticulosSuper::cmdVerComprobante_Click() {
  const int fila = MSFlexGrid3->Row();
  if (fila < 1 || fila > static_cast<int>(Edicion.ficha.size())) return;
  const articulos_super::FilaFichaSuper& f = Edicion.ficha[static_cast<std::size_t>(fila - 1)];
  if (!f.TieneComprobante()) return;
  const QString tipo = vb::Trim(f.celdas[1]);
  const QString numero = vb::Trim(f.celdas[2]);
  verComprobante(tipo, numero, articulos_super::DatosFichaStockSuper(sesion().gDB()).CuentaComprobante(tipo, numero));
}

void FrmMA_ArticulosSuper::verComprobante(const QString& tipo, const QString& numero, const QString& cuenta) {
  if (ImprimirCpteGenerico)
    ImprimirCpteGenerico(tipo, numero, cuenta);
  else
    NoDisponible(QStringLiteral("Ver comprobante"));
}
