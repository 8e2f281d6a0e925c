// What the user does with the filter bar and the command bar: page size,
// navigation, search, sort, refresh, fitting the columns, export, cancel.
#include "CvDbGrid.h"
#include "CvDbGrid_Internos.h"

#include "grid/ModExportarExcel.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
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
  if (ok) PageSize_ = tam;
  CancelarCarga_ = false;
  CargarPaginas();
}

void CvDbGrid::CboRegistros_Enter() {
  Paso([&] {
    const double valor = vb::Val(CboRegistros->currentText());
    if (valor < 1) {
      ui::MsgBox(QStringLiteral("El tamaño de la página en registos no puede ser menor a 1 por página."),
                 ui::vbInformation, kAviso);
      PageSize_ = 1;
    } else if (valor > 2000) {
      ui::MsgBox(QStringLiteral("El tamaño de la página en registros no puede superar los 2000 por página."),
                 ui::vbInformation, kAviso);
      PageSize_ = 2000;
    } else {
      PageSize_ = vb::Variant(CboRegistros->currentText()).toLong();
    }
  });
  const QString escrito = CboRegistros->currentText();
  Paso([&] {
    CancelarCarga_ = false;
    CargarPaginas();
  });
  // The box keeps what the user typed.
  Paso([&] { CboRegistros->setEditText(escrito); });
  Paso([&] { MsFlexGrid->setFocus(); });
}

// ---------------------------------------------------------------- navigation

void CvDbGrid::cmdPrimero_Click() {
  if (PaginaActual_ > 1) {
    PaginaActual_ = 1;
    MostrarPagina();
  }
}

void CvDbGrid::cmdAnterior_Click() {
  if (PaginaActual_ > 1) {
    --PaginaActual_;
    MostrarPagina();
  }
}

void CvDbGrid::cmdSiguiente_Click() {
  if (PaginaActual_ < UltimaPagina_) {
    ++PaginaActual_;
    MostrarPagina();
  }
}

void CvDbGrid::cmdUltimo_Click() {
  if (PaginaActual_ < UltimaPagina_) {
    PaginaActual_ = UltimaPagina_;
    MostrarPagina();
  }
}

void CvDbGrid::MostrarPagina() {
  if (PaginaActual_ == 0) PaginaActual_ = 1;
  if (UltimaPagina_ == 0) UltimaPagina_ = 1;
  lblPaginas->setText(QStringLiteral(" Página %1 de %2").arg(PaginaActual_).arg(UltimaPagina_));
  if (PaginaActual_ - 1 < cboPagSelect->count()) cboPagSelect->setCurrentIndex(PaginaActual_ - 1);
  AjustarAnchos();
}

void CvDbGrid::cboPagSelect_Click() {
  PaginaActual_ = vb::Variant(cboPagSelect->currentText()).toInteger();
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
  try {
    BuscarTexto();
    txtBuscar->setFocus();
  } catch (...) {
  }
}

void CvDbGrid::BuscarTexto() {
  const QString campo = CboFiltroCampo->currentText();
  QString texto = vb::Trim(txtBuscar->text());
  if (texto.isEmpty() || vb::EqualsNoCase(texto, kPrompt)) {
    texto = ui::InputBox(QStringLiteral("Ingrese el texto que desea buscar para el campo seleccionado: \r\nCampo seleccionado: ") +
                         campo);
  }
  if (Find_ == 1) {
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
    if (!vb::Trim(texto).isEmpty()) {
      const QString literal = Literal(texto);
      const bool esFecha = vb::IsDate(vb::Variant(texto));
      QString termino;
      if (!vb::EqualsNoCase(campo, u"Todos")) {
        const int p = CboFiltroCampo->currentIndex();
        const bool columnaFecha = Tiene(CamposFecha_, QString(u'|' + QString::number(p - 1) + u'|'));
        const QString columna = EquiCampo(u'[' + campo + u']', false);
        if (columnaFecha) {
          if (!esFecha) {
            ui::MsgBox(QStringLiteral("Debe Ingresar un Formato de Fecha Válido."), ui::vbInformation, kAviso);
            return;
          }
          termino = u' ' + columna + QStringLiteral(" = '") + literal + u'\'';
        } else {
          termino = QStringLiteral(" CONVERT(NVARCHAR,") + columna + QStringLiteral(") LIKE '%") + literal + QStringLiteral("%'");
        }
      } else {
        termino = QStringLiteral(" (");
        bool primero = true;
        for (int c = 1; c < MsFlexGrid->Cols(); ++c) {
          const QString columna = EquiCampo(u'[' + MsFlexGrid->TextMatrix(0, c) + u']', false);
          const QString separador = primero ? QString() : QStringLiteral(" or ");
          if (Tiene(CamposFecha_, QString(u'|' + QString::number(c - 1) + u'|'))) {
            if (!esFecha) continue;
            termino += separador + u' ' + columna + QStringLiteral(" = '") + literal + u'\'';
          } else {
            termino += separador + QStringLiteral(" CONVERT(NVARCHAR,") + columna + QStringLiteral(") LIKE '%") + literal +
                       QStringLiteral("%'");
          }
          primero = false;
        }
        termino += QStringLiteral(") ");
      }
      FiltroBusqueda_ += (vb::Trim(FiltroBusqueda_).isEmpty() ? QString() : QStringLiteral(" and ")) + termino;
    }
    TotalRegistros_ = 0;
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
  if (elegirItemMenu(MenuBuscar, Index)) Find_ = std::int16_t(Index);
}

void CvDbGrid::Toolbar2_ButtonMenuClick(int Index) {
  if (elegirItemMenu(MenuOrden, Index)) Order_ = std::int16_t(Index);
}

void CvDbGrid::Toolbar1_ButtonClick(const QString& Key) {
  if (vb::EqualsNoCase(Key, u"BUSCAR")) {
    BuscarTexto();
  } else if (vb::EqualsNoCase(Key, u"ACTUALIZAR")) {
    FiltroBusqueda_.clear();
    TotalRegistros_ = 0;
    CancelarCarga_ = false;
    CargarPaginas();
  } else if (vb::EqualsNoCase(Key, u"AJUSTACOL")) {
    AjustarColumnas();
    emit ColumnasAjustadas();
  } else if (vb::EqualsNoCase(Key, u"Excel")) {
    const QString sentencia = SqlExportacion_;
    const QString titulo, titulo1, nombre, totaliza;
    const int hojas = 0;
    // This program is not one of the suite's programs that use the grid's own
    // export (ExportarExcelPorRsOSCX): the button runs the module's export.
    ModExportarExcel::ExportarExcelPorRS(sentencia, -1, titulo, titulo1, nombre, nullptr, std::int16_t(hojas), totaliza);
  }
}

void CvDbGrid::ImgOrdenAsc_Click() {
  OrdenSent_ = 1;
  CargarGrid();
}

void CvDbGrid::ImgOrdenDesc_Click() {
  OrdenSent_ = 2;
  CargarGrid();
}

void CvDbGrid::ImgOrdenN_Click() {
  OrdenSent_ = 0;
  CargarGrid();
}

void CvDbGrid::CmdCancel_Click() { CancelarCarga_ = true; }

// ---------------------------------------------------------------- sort

void CvDbGrid::ArmarOrden() {
  Paso([&] { ColumnaOrden_ = std::int16_t(MsFlexGrid->Col()); });
  Paso([&] {
    if (OrdenSent_ == 3) return;
    if (OrdenSent_ == 0) {
      const qsizetype p = Pos(sql_, u" Order by");
      OrderBy_ = Tiene(sql_, u"Order by") && p > 0 ? vb::Mid(sql_, p) : QString();
      return;
    }
    if (OrdenSent_ != 1 && OrdenSent_ != 2) return;
    const QString k = EquiCampo(u'[' + MsFlexGrid->TextMatrix(0, ColumnaOrden_) + u']', false);
    const QString d = OrdenSent_ == 1 ? QStringLiteral(" Asc ") : QStringLiteral(" Desc ");
    if (Order_ == 1 || (Order_ == 2 && vb::Trim(OrderBy_).isEmpty())) {
      OrderBy_ = QStringLiteral(" Order by ") + k + d;
      return;
    }
    if (Order_ != 2) return;
    for (const QString& s : {k + QStringLiteral(" Asc ,"), QStringLiteral(", ") + k + QStringLiteral(" Asc "),
                             QStringLiteral(", ") + k + QStringLiteral(" Asc"), u' ' + k + QStringLiteral(" Asc "),
                             u' ' + k + QStringLiteral(" Asc"), k + QStringLiteral(" Desc ,"),
                             QStringLiteral(", ") + k + QStringLiteral(" Desc "), QStringLiteral(", ") + k + QStringLiteral(" Desc"),
                             u' ' + k + QStringLiteral(" Desc "), u' ' + k + QStringLiteral(" Desc")})
      OrderBy_ = Cambiar(OrderBy_, s, u"");
    OrderBy_ += vb::EqualsNoCase(vb::Trim(OrderBy_), u"Order by") ? u' ' + k + d : QStringLiteral(", ") + k + d;
  });
  Paso([&] { StatusPanel1->setText(QStringLiteral(" Orden: ") + OrderBy_); });
}
