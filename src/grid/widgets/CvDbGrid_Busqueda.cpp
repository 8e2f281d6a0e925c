// What the user does with the filter bar and the command bar: page size,
// navigation, search, sort, refresh, fitting the columns, export, cancel.
#include "CvDbGrid.h"
#include "grid/CvDbGrid_Internos.h"

#include "ModExportarExcel.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Variant.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>

using namespace cvdbgrid;

namespace {

const QString kAviso = QStringLiteral("Aviso al Usuario");
const QString kPrompt = QStringLiteral("Ingrese el texto a buscar...");

constexpr long kEncontrado = 192 | (232 << 8) | (232 << 16);

}  // namespace

// ---------------------------------------------------------------- page size

void CvDbGrid::CboRegistros_Click() {
  bool ok = false;
  const int tam = CboRegistros->currentText().trimmed().toInt(&ok);
  if (ok) consulta_.setPageSize(tam);
  CancelarCarga_ = false;
  CargarPaginas();
}

void CvDbGrid::CboRegistros_Enter() {
  vb::ErrorProtocol e = Protocolo(QStringLiteral("CboRegistros_KeyPress"));
  e.run([&] {
    const double valor = vb::Val(CboRegistros->currentText());
    if (valor < 1) {
      ui::MsgBox(QStringLiteral("El tamaño de la página en registos no puede ser menor a 1 por página."),
                 ui::vbInformation, kAviso);
      consulta_.setPageSize(1);
    } else if (valor > 2000) {
      ui::MsgBox(QStringLiteral("El tamaño de la página en registros no puede superar los 2000 por página."),
                 ui::vbInformation, kAviso);
      consulta_.setPageSize(2000);
    } else {
      consulta_.setPageSize(std::int32_t(vb::Variant(CboRegistros->currentText()).toLong()));
    }
  });
  const QString escrito = CboRegistros->currentText();
  e.run([&] {
    CancelarCarga_ = false;
    CargarPaginas();
  });
  // The box keeps what the user typed.
  e.run([&] { CboRegistros->setEditText(escrito); });
  e.run([&] { MsFlexGrid->setFocus(); });
}

// ---------------------------------------------------------------- navigation

// A page other than the current one, within 1 .. the last page, is shown.
void CvDbGrid::cmdPrimero_Click() {
  if (consulta_.PaginaActual() > 1) {
    consulta_.setPaginaActual(1);
    MostrarPagina();
  }
}

void CvDbGrid::cmdAnterior_Click() {
  if (consulta_.PaginaActual() > 1) {
    consulta_.setPaginaActual(std::int16_t(consulta_.PaginaActual() - 1));
    MostrarPagina();
  }
}

void CvDbGrid::cmdSiguiente_Click() {
  terminarConteo();
  if (consulta_.PaginaActual() < consulta_.UltimaPagina()) {
    consulta_.setPaginaActual(std::int16_t(consulta_.PaginaActual() + 1));
    MostrarPagina();
  }
}

void CvDbGrid::cmdUltimo_Click() {
  terminarConteo();
  if (consulta_.PaginaActual() < consulta_.UltimaPagina()) {
    consulta_.setPaginaActual(consulta_.UltimaPagina());
    MostrarPagina();
  }
}

void CvDbGrid::MostrarPagina() {
  if (consulta_.PaginaActual() == 0) consulta_.setPaginaActual(1);
  if (consulta_.UltimaPagina() == 0) consulta_.setUltimaPagina(1);
  const int actual = consulta_.PaginaActual();
  lblPaginas->setText(textoPaginas(actual));
  if (actual - 1 < cboPagSelect->count()) cboPagSelect->setCurrentIndex(actual - 1);
  AjustarAnchos();
}

// While the count is to come the selector holds page 1 alone.
void CvDbGrid::cboPagSelect_Click() {
  consulta_.setPaginaActual(vb::Variant(cboPagSelect->currentText()).toInteger());
  MostrarPagina();
  if (!SinRecargaPagina_) CargarGrid();
}

// "1" .. the last page; nothing selected, so that choosing the current page loads it.
void CvDbGrid::llenarSelectorPaginas(int paginas) {
  const QSignalBlocker quieto(cboPagSelect);
  cboPagSelect->clear();
  QStringList entradas;
  entradas.reserve(paginas);
  for (int p = 1; p <= paginas; ++p) entradas << QString::number(p);
  cboPagSelect->addItems(entradas);
  cboPagSelect->setCurrentIndex(-1);
  AjustarAnchos();
}

// ---------------------------------------------------------------- search box

void CvDbGrid::txtBuscar_Change() {
  const QString t = txtBuscar->text();
  QPalette p = txtBuscar->palette();
  p.setColor(QPalette::Text, ui::ColorFromVb(t.isEmpty() || vb::EqualsNoCase(t, kPrompt) ? 2 : 0));
  txtBuscar->setPalette(p);
}

void CvDbGrid::txtBuscar_GotFocus() {
  if (txtBuscar->text() == kPrompt) txtBuscar->clear();
  QPalette p = txtBuscar->palette();
  p.setColor(QPalette::Base, QColor(255, 252, 229));
  p.setColor(QPalette::Text, Qt::black);
  txtBuscar->setPalette(p);
}

void CvDbGrid::txtBuscar_LostFocus() {
  QPalette p = txtBuscar->palette();
  p.setColor(QPalette::Base, Qt::white);
  txtBuscar->setPalette(p);
}

void CvDbGrid::txtBuscar_Enter() {
  vb::ErrorProtocol e = Protocolo(QStringLiteral("txtBuscar_KeyPress"));
  e.run([&] {
    BuscarTexto();
    txtBuscar->setFocus();
  });
}

void CvDbGrid::BuscarTexto() {
  const QString campo = CboFiltroCampo->currentText();
  QString texto = vb::Trim(txtBuscar->text());
  if (texto.isEmpty() || vb::EqualsNoCase(texto, kPrompt)) {
    texto = ui::InputBox(QStringLiteral("Ingrese el texto que desea buscar para el campo seleccionado: \r\nCampo seleccionado: ") +
                         campo);
  }
  if (consulta_.Find() == 1) {
    // Inside the page: mark the cells that hold the text.
    const bool todos = vb::EqualsNoCase(campo, u"Todos");
    int columna = 0;
    if (!todos) {
      for (int c = 1; c < MsFlexGrid->Cols() && columna == 0; ++c)
        if (vb::EqualsNoCase(MsFlexGrid->TextMatrix(0, c), campo)) columna = c;
    }
    for (int r = 1; r < MsFlexGrid->Rows(); ++r) {
      for (int c = 1; c < MsFlexGrid->Cols(); ++c) {
        if (!todos && c != columna) continue;
        const QString celda = MsFlexGrid->TextMatrix(r, c);
        if (texto.isEmpty() ? celda.isEmpty() : Pos(celda, texto) == 0) continue;
        MsFlexGrid->setRow(r);
        MsFlexGrid->setCol(c);
        MsFlexGrid->setCellBackColor(kEncontrado);
      }
    }
  } else {
    // The count of the query before the search is not wanted.
    conteoPendiente_.reset();
    QStringList columnas;
    for (int c = 1; c < MsFlexGrid->Cols(); ++c) columnas << MsFlexGrid->TextMatrix(0, c);
    if (consulta_.buscar(campo, CboFiltroCampo->currentIndex(), texto, columnas) ==
        ConsultaPaginada::Busqueda::FechaInvalida) {
      ui::MsgBox(QStringLiteral("Debe Ingresar un Formato de Fecha Válido."), ui::vbInformation, kAviso);
      return;
    }
    CancelarCarga_ = false;
    CargarPaginas();
  }
  txtBuscar->setText(kPrompt);
  txtBuscar_Change();
}

// ---------------------------------------------------------------- menus and tools

// A menu item chosen: it takes the mark and the other loses it. False when it already had it.
bool CvDbGrid::elegirItemMenu(QMenu* menu, int Index) {
  const QList<QAction*> items = menu->actions();
  if (Index < 1 || Index > items.size() || items[Index - 1]->text().contains(u'»')) return false;
  items[Index - 1]->setText(QStringLiteral("» ") + vb::Trim(items[Index - 1]->text()));
  QAction* otro = items[Index == 1 ? 1 : 0];
  otro->setText(Cambiar(otro->text(), u"» ", u"  "));
  return true;
}

void CvDbGrid::Toolbar1_ButtonMenuClick(int Index) {
  if (elegirItemMenu(MenuBuscar, Index)) consulta_.setFind(std::int16_t(Index));
}

void CvDbGrid::Toolbar2_ButtonMenuClick(int Index) {
  if (elegirItemMenu(MenuOrden, Index)) consulta_.setOrder(std::int16_t(Index));
}

void CvDbGrid::Toolbar1_ButtonClick(const QString& Key) {
  if (vb::EqualsNoCase(Key, u"BUSCAR")) {
    BuscarTexto();
  } else if (vb::EqualsNoCase(Key, u"ACTUALIZAR")) {
    consulta_.olvidarBusqueda();
    OlvidarConteo();
    CancelarCarga_ = false;
    CargarPaginas();
  } else if (vb::EqualsNoCase(Key, u"AJUSTACOL")) {
    AjustarColumnas();
    emit ColumnasAjustadas();
  } else if (vb::EqualsNoCase(Key, u"Excel")) {
    // Clicked before the count posted after the first page: the export's
    // statement is made by the count, so it is taken now.
    terminarConteo();
    const QString sentencia = consulta_.SqlExportacion();
    const QString titulo, titulo1, nombre, totaliza;
    const int hojas = 0;
    // This program is not one of the suite's programs that use the grid's own
    // export (ExportarExcelPorRsOSCX): the button runs the module's export.
    ModExportarExcel::ExportarExcelPorRS(sentencia, -1, titulo, titulo1, nombre, nullptr, std::int16_t(hojas), totaliza,
                                         consulta_.opcionesLectura());
  }
}

void CvDbGrid::ImgOrdenAsc_Click() {
  consulta_.setOrdenSent(1);
  CargarGrid();
}

void CvDbGrid::ImgOrdenDesc_Click() {
  consulta_.setOrdenSent(2);
  CargarGrid();
}

void CvDbGrid::ImgOrdenN_Click() {
  consulta_.setOrdenSent(0);
  CargarGrid();
}

void CvDbGrid::CmdCancel_Click() { CancelarCarga_ = true; }

// ---------------------------------------------------------------- sort

void CvDbGrid::ArmarOrden() {
  vb::ErrorProtocol e = Protocolo(QStringLiteral("ArmarOrden"));
  e.run([&] { ColumnaOrden_ = std::int16_t(MsFlexGrid->Col()); });
  e.run([&] { consulta_.ArmarOrden(MsFlexGrid->TextMatrix(0, ColumnaOrden_)); });
  e.run([&] { StatusPanel1->setText(QStringLiteral(" Orden: ") + consulta_.OrderBy()); });
}
