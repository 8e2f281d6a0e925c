// The variants window's grid: the typed rows shown and painted, the web
// flag, the Procedencia cell, the in-cell editor and its keys, the drag
// fill-down.
#include "articles/widgets/variants/frmArtTalles.h"
#include "articles/widgets/variants/frmArtTalles_Comun.h"

#include "articles/variants/DatosVariantes.h"

#include "data/widgets/AccesosVentana.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbInput.h"
#include "platform/interaction/BusyScope.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <algorithm>

using articulos::variantes::ColumnasVariante;
using articulos::variantes::FilaVariante;

namespace talles_grilla {

using accesos::campos;
using accesos::util;


struct Columna {
  const char* titulo;
  int ancho;
};
constexpr Columna kColumnas[ColumnasVariante::Total] = {
    {"", 0},           {"Mostrar en web", 1300}, {"Codigo", 2000},       {"Descripcion", 2500},
    {"Sexo", 900},     {"Talle", 900},           {"Color", 900},         {"Codigo Barra", 2000},
    {"Codigo Art. Proveedor", 2000}, {"Procedencia", 2200},     {"SUSPENDIDO", 0},
};

// Error 5 of the editor's routine is passed over; any other goes to the dialog.
vb::ErrorProtocol::Handler errorEditor() {
  return [](const vb::VbError& err) {
    if (err.Number == vb::errInvalidProcCall) return vb::ErrorProtocol::kIgnore;
    return util().TratarError(err, 18, QStringLiteral("EditKeyCode"));
  };
}

}  // namespace talles_grilla

using namespace talles_grilla;

// ---- the typed rows and their cells -----------------------------------------------------

QString frmArtTalles::TextoCelda(int r, int c) const {
  if (r < 1 || r > Filas.size()) return QString();
  const FilaVariante& f = Filas[r - 1];
  switch (c) {
    case ColumnasVariante::CodigoGuardado: return f.codigoGuardado;
    case ColumnasVariante::MostrarWeb: return f.mostrarWeb ? QStringLiteral("SI") : f.esVariante() ? QStringLiteral("NO") : QString();
    case ColumnasVariante::Codigo: return f.codigo;
    case ColumnasVariante::Descripcion: return f.descripcion;
    case ColumnasVariante::Sexo: return f.sexo;
    case ColumnasVariante::Talle: return f.talle;
    case ColumnasVariante::Color: return f.color;
    case ColumnasVariante::CodigoBarra: return f.codigoBarra;
    case ColumnasVariante::CodigoProveedor: return f.codigoProveedor;
    case ColumnasVariante::Procedencia: return f.procedencia;
    case ColumnasVariante::Suspendido: return f.esVariante() ? (f.suspendido ? QStringLiteral("1") : QStringLiteral("0")) : QString();
    default: return QString();
  }
}

void frmArtTalles::PoneCelda(int r, int c, const QString& texto) {
  if (r < 1 || r > Filas.size()) return;
  FilaVariante& f = Filas[r - 1];
  switch (c) {
    case ColumnasVariante::CodigoGuardado: f.codigoGuardado = texto; break;
    case ColumnasVariante::MostrarWeb: f.mostrarWeb = articulos::variantes::DatosVariantes::TextoSiNo(texto) == u"SI"; break;
    case ColumnasVariante::Codigo: f.codigo = texto; break;
    case ColumnasVariante::Descripcion: f.descripcion = texto; break;
    case ColumnasVariante::Sexo: f.sexo = texto; break;
    case ColumnasVariante::Talle: f.talle = texto; break;
    case ColumnasVariante::Color: f.color = texto; break;
    case ColumnasVariante::CodigoBarra: f.codigoBarra = texto; break;
    case ColumnasVariante::CodigoProveedor: f.codigoProveedor = texto; break;
    case ColumnasVariante::Procedencia: f.procedencia = texto; break;
    case ColumnasVariante::Suspendido: f.suspendido = vb::Val(texto) == 1; break;
    default: return;
  }
  MuestraFila(r);
}

bool frmArtTalles::ColumnaEditable(int c) const {
  if (UsaProcedencia()) return c >= ColumnasVariante::MostrarWeb && c <= ColumnasVariante::CodigoProveedor;
  return c == ColumnasVariante::MostrarWeb || c == ColumnasVariante::Descripcion ||
         c == ColumnasVariante::CodigoBarra || c == ColumnasVariante::CodigoProveedor;
}

bool frmArtTalles::ColumnaRellenable(int c) const {
  return UsaProcedencia() && (c == ColumnasVariante::Sexo || c == ColumnasVariante::Color);
}

// ---- set-up and painting ------------------------------------------------------------------

void frmArtTalles::InicializaGrid() {
  ui::FlexGrid* g = MSFlexGrid1;
  g->Clear();
  g->setCols(ColumnasVariante::Total);
  g->setRows(2);
  for (int c = 0; c < ColumnasVariante::Total; ++c) {
    QString titulo = QString::fromLatin1(kColumnas[c].titulo);
    if (c == ColumnasVariante::Sexo && pLados) titulo = QStringLiteral("Lado");
    if (c == ColumnasVariante::Talle && pLados) titulo = QStringLiteral("Medida");
    g->setTextMatrix(0, c, titulo);
    int ancho = kColumnas[c].ancho;
    if (c == ColumnasVariante::Procedencia && !UsaProcedencia()) ancho = 0;
    // A shown column is at least as wide as its title.
    if (ancho > 0) ancho = std::max(ancho, ui::PixelsToTwips(g->fontMetrics().horizontalAdvance(titulo) + 12));
    g->setColWidth(c, ancho);
  }
  Filas = {FilaVariante{}};
  MuestraFila(1);
}

void frmArtTalles::ajustaFilaVacia() {
  if (Filas.isEmpty() || Filas.last().esVariante()) Filas.append(FilaVariante{});
}

void frmArtTalles::MuestraFilas() {
  ui::FlexGrid* g = MSFlexGrid1;
  if (Filas.isEmpty()) Filas.append(FilaVariante{});
  const bool redibujo = g->Redraw();
  g->setRedraw(false);
  if (auto* m = qobject_cast<ui::FlexGridModel*>(g->model())) m->setNotify(false);
  g->setRows(int(Filas.size()) + 1);
  for (int r = 1; r <= Filas.size(); ++r) MuestraFila(r);
  PintaFilas();
  if (auto* m = qobject_cast<ui::FlexGridModel*>(g->model())) m->setNotify(true);
  g->setRedraw(redibujo);
}

void frmArtTalles::MuestraFila(int r) {
  ui::FlexGrid* g = MSFlexGrid1;
  if (r < 1 || r >= g->Rows()) return;
  for (int c = 0; c < ColumnasVariante::Total; ++c) g->setTextMatrix(r, c, TextoCelda(r, c));
  PintaFila(r);
}

void frmArtTalles::pintaCelda(ui::FlexGrid* g, int r, int c, long fondo, long texto) {
  auto* m = qobject_cast<ui::FlexGridModel*>(g->model());
  if (!m) return;
  ui::FlexCellFormat f = m->format(r, c);
  f.back = fondo;
  f.fore = texto;
  m->setFormat(r, c, f);
}

void frmArtTalles::PintaMostrarWeb(int r) {
  if (r < 1 || r >= MSFlexGrid1->Rows() || r > Filas.size()) return;
  if (!Filas[r - 1].esVariante()) {
    pintaCelda(MSFlexGrid1, r, ColumnasVariante::MostrarWeb, 0, 0);
    return;
  }
  pintaCelda(MSFlexGrid1, r, ColumnasVariante::MostrarWeb, Filas[r - 1].mostrarWeb ? tv::kVerde : tv::kRojo, tv::kBlanco);
}

void frmArtTalles::PintaFila(int r) {
  if (r < 1 || r >= MSFlexGrid1->Rows() || r > Filas.size()) return;
  const FilaVariante& f = Filas[r - 1];
  long fondo = tv::kBlanco;
  if (!f.esVariante()) fondo = 0;
  else if (f.suspendido) fondo = tv::kRojo;
  else if (!vb::Trim(pCodArtSeleccionado).isEmpty() && vb::EqualsNoCase(vb::Trim(pCodArtSeleccionado), vb::Trim(f.codigo)))
    fondo = tv::kAmarillo;
  for (int c = ColumnasVariante::Codigo; c < ColumnasVariante::Total; ++c) pintaCelda(MSFlexGrid1, r, c, fondo);
  PintaMostrarWeb(r);
}

void frmArtTalles::PintaFilas() {
  const QString elegido = vb::Trim(pCodArtSeleccionado);
  int actual = 0;
  for (int r = 1; r <= Filas.size() && r < MSFlexGrid1->Rows(); ++r) {
    if (!Filas[r - 1].esVariante()) continue;
    PintaFila(r);
    if (!elegido.isEmpty() && vb::EqualsNoCase(elegido, vb::Trim(Filas[r - 1].codigo))) actual = r;
  }
  if (actual > 0) {
    MSFlexGrid1->setRow(actual);
    MSFlexGrid1->setCol(ColumnasVariante::Codigo);
  }
}

bool frmArtTalles::HayVariantes() const {
  for (const FilaVariante& f : Filas)
    if (f.esVariante()) return true;
  return false;
}

QString frmArtTalles::ProcedenciaVariante(const QString& sexo, const QString& talle) const {
  if (!UsaProcedencia()) return QString();
  QString r = vb::Trim(pCodArtPadre);
  if (!vb::Trim(sexo).isEmpty()) r += u'|' + vb::Trim(sexo);
  if (!vb::Trim(talle).isEmpty()) r += u'|' + vb::Trim(talle);
  return r;
}

void frmArtTalles::ActualizaProcedencia(int r) {
  if (r < 1 || r > Filas.size() || !UsaProcedencia()) return;
  FilaVariante& f = Filas[r - 1];
  f.procedencia = ProcedenciaVariante(f.sexo, f.talle);
  MuestraFila(r);
}

void frmArtTalles::AsignaMostrarWeb(bool valor) {
  for (int r = 1; r <= Filas.size(); ++r) {
    if (!Filas[r - 1].esVariante()) continue;
    Filas[r - 1].mostrarWeb = valor;
    MuestraFila(r);
  }
}

void frmArtTalles::chkMostrarWeb_Click() {
  if (CargandoWeb) return;
  chkMostrarWeb->setStyleSheet(QString());
  AsignaMostrarWeb(chkMostrarWeb->isChecked());
  CambioWeb = true;
  HayCambios = true;
}

// ---- grid events ----------------------------------------------------------------------------

void frmArtTalles::MSFlexGrid1_DblClick() {
  ui::FlexGrid* g = MSFlexGrid1;
  const int r = g->Row();
  if (r < 1 || r > Filas.size()) return;
  const FilaVariante& f = Filas[r - 1];
  // A suspended row takes no edit. The web cell of a row reading "NO" is red
  // too, but its toggle is what the double click is for.
  if (f.suspendido && f.esVariante()) return;
  if (!UsaProcedencia() && !f.esVariante()) return;
  if (g->Col() != ColumnasVariante::MostrarWeb) {
    MsflexGridEdt(32);
    return;
  }
  Filas[r - 1].mostrarWeb = !f.mostrarWeb;
  MuestraFila(r);
  HayCambios = true;
}

void frmArtTalles::MSFlexGrid1_KeyDown(int& KeyCode, int) {
  if (KeyCode == tv::kF5) {
    ConsultaCelda();
    KeyCode = 0;
    return;
  }
  TextPropiedades(txtEdit, MSFlexGrid1->Col());
}

void frmArtTalles::MSFlexGrid1_Click() { TextPropiedades(txtEdit, MSFlexGrid1->Col()); }

void frmArtTalles::TextPropiedades(QLineEdit*&, int) {}

void frmArtTalles::txtEdit_GotFocus() { TextPropiedades(txtEdit, MSFlexGrid1->Col()); }

void frmArtTalles::MSFlexGrid1_KeyPress(int& KeyAscii) { MsflexGridEdt(KeyAscii); }

void frmArtTalles::MSFlexGrid1_LeaveCell() {
  if (!txtEdit->isVisible()) return;
  const int r = filaEditor_, c = columnaEditor_;
  txtEdit->setVisible(false);
  PoneCelda(r, c, txtEdit->text());
  ActualizaProcedencia(r);
}

void frmArtTalles::MSFlexGrid1_GotFocus() {
  TextPropiedades(txtEdit, MSFlexGrid1->Col());
  if (!txtEdit->isVisible()) return;
  txtEdit->setVisible(false);
  PoneCelda(filaEditor_, columnaEditor_, txtEdit->text());
  ActualizaProcedencia(filaEditor_);
}

void frmArtTalles::MSFlexGrid1_EnterCell() {
  if (!txtEdit->isVisible()) txtEdit->clear();
  TextPropiedades(txtEdit, MSFlexGrid1->Col());
}

void frmArtTalles::MsflexGridEdt(int KeyAscii) {
  ui::FlexGrid* g = MSFlexGrid1;
  const int c = g->Col(), r = g->Row();
  if (r < 1 || !ColumnaEditable(c)) return;
  filaEditor_ = r;
  columnaEditor_ = c;
  if (KeyAscii < 0 || KeyAscii > 32) {
    txtEdit->setText(QString(QChar(KeyAscii)));
    txtEdit->setCursorPosition(1);
    HayCambios = true;
  } else {
    txtEdit->setText(TextoCelda(r, c));
    txtEdit->setCursorPosition(txtEdit->text().size());
  }
  txtEdit->setGeometry(ui::TwipsToPixels(g->Left() + g->CellLeft()), ui::TwipsToPixels(g->Top() + g->CellTop()),
                       ui::TwipsToPixels(g->CellWidth()), ui::TwipsToPixels(g->CellHeight()));
  txtEdit->setVisible(true);
  TextPropiedades(txtEdit, c);
  txtEdit->raise();
  if (g->CellTop() + g->CellHeight() > g->Height()) g->setTopRow(g->TopRow() + 1);
  txtEdit->setFocus();
}

// ---- the editor -----------------------------------------------------------------------------

bool frmArtTalles::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtEdit && event->type() == QEvent::FocusIn) txtEdit_GotFocus();
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* tecla = static_cast<QKeyEvent*>(event);
  int keyCode = ui::VbKeyCode(*tecla);
  const int shift = ui::VbShift(tecla->modifiers());
  if (watched == txtEdit) {
    txtEdit_KeyDown(keyCode, shift);
    if (keyCode == 0 || !txtEdit->isVisible()) return true;
    int ascii = ui::VbKeyAscii(*tecla);
    if (ascii <= 0) return false;
    const int original = ascii;
    txtEdit_KeyPress(ascii);
    if (ascii == original) return false;
    if (ascii != 0) txtEdit->insert(QString(QChar(ascii)));
    return true;
  }
  if (watched == txtConsultar || watched == lstConsultar) {
    const bool hayItems = lstConsultar->topLevelItemCount() > 0;
    if (keyCode == tv::kEsc) {
      CierraConsulta();
      return true;
    }
    if (watched == txtConsultar && keyCode == tv::kAbajo && hayItems) {
      lstConsultar->setFocus();
      return true;
    }
    if (keyCode == tv::kEnter) {
      if (TipoConsulta == 2) {
        if (watched == lstConsultar || hayItems) cmdPasarConsultar_Click();
      } else if (watched == lstConsultar) {
        EligeConsulta();
      } else if (hayItems && lstConsultar->currentItem()) {
        EligeConsulta();
      } else {
        AgregaValorConsultado();
      }
      return true;
    }
    return false;
  }
  if (watched == txtCrearCodigo || watched == txtCrearDescripcion) {
    if (keyCode == tv::kEsc) {
      cmdCancelarCrearArt_Click();
      return true;
    }
    if (keyCode == tv::kEnter) {
      if (watched == txtCrearCodigo) txtCrearDescripcion->setFocus();
      else cmdAceptarCrearArt_Click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmArtTalles::txtEdit_KeyPress(int& KeyAscii) {
  if (MSFlexGrid1->Col() <= 0) return;
  HayCambios = true;
  // Only a numeric column takes the decimal separator for "," or ".":
  // codes and descriptions keep what was typed.
  const QString separador = campos().CaracterDecimal();
  const std::optional<QChar> c = articulos::variantes::DatosVariantes::CaracterEditado(
      columnaEditor_, QChar(KeyAscii), txtEdit->text(), separador.isEmpty() ? QChar(u'.') : separador.at(0));
  KeyAscii = c ? c->unicode() : 0;
}

void frmArtTalles::txtEdit_KeyDown(int& KeyCode, int Shift) {
  if (KeyCode == tv::kF5) {
    ConsultaCelda();
    KeyCode = 0;
    return;
  }
  if (KeyCode == tv::kEsc) {
    EditKeyCode(KeyCode, Shift);
    KeyCode = 0;
    return;
  }
  if (!campos().EsTeclaAvance(KeyCode)) return;
  if (columnaEditor_ == ColumnasVariante::CodigoBarra && !validarCodigoBarra(txtEdit->text(), false)) {
    KeyCode = 0;
    return;
  }
  EditKeyCode(KeyCode, 0);
  KeyCode = 0;
}

void frmArtTalles::EditKeyCode(int KeyCode, int) {
  ui::FlexGrid* g = MSFlexGrid1;
  vb::ErrorProtocol e(errorEditor());
  const bool procedencia = UsaProcedencia();
  const int ultima = procedencia ? ColumnasVariante::CodigoProveedor : ColumnasVariante::CodigoBarra;
  const int primeraDeFila = procedencia ? ColumnasVariante::Codigo : ColumnasVariante::CodigoBarra;
  auto alaGrilla = [&] {
    g->setFocus();
    ui::letEventsRun();
    MSFlexGrid1_GotFocus();
  };
  auto proximaFila = [&] {
    if (g->Row() < g->Rows() - 1) {
      g->setRow(g->Row() + 1);
      g->setCol(primeraDeFila);
      return;
    }
    if (vb::Trim(TextoCelda(g->Row(), ColumnasVariante::Codigo)).isEmpty()) return;
    Filas.append(FilaVariante{});
    g->setRows(g->Rows() + 1);
    MuestraFila(g->Rows() - 1);
    g->setRow(g->Rows() - 1);
    g->setCol(primeraDeFila);
  };
  switch (KeyCode) {
    case tv::kEnter:
      e.run(alaGrilla);
      e.run([&] {
        const int col = g->Col();
        if (col == ultima) {
          proximaFila();
        } else if (procedencia) {
          if (col == ColumnasVariante::Codigo) g->setCol(ColumnasVariante::Sexo);
          else if (col >= ColumnasVariante::Sexo && col < ColumnasVariante::CodigoProveedor) g->setCol(col + 1);
        }
      });
      break;
    case tv::kEsc:
      e.run([&] {
        txtEdit->setVisible(false);
        g->setFocus();
      });
      break;
    case tv::kArriba:
      e.run(alaGrilla);
      e.run([&] {
        if (g->Row() > g->FixedRows()) g->setRow(g->Row() - 1);
      });
      break;
    case tv::kAbajo:
      e.run(alaGrilla);
      e.run([&] {
        if (g->Row() < g->Rows() - 1) {
          g->setRow(g->Row() + 1);
          g->setCol(0);
        }
      });
      break;
    default:
      break;
  }
  e.run([&] {
    if (g->CellTop() + g->CellHeight() > g->Height()) g->setTopRow(g->TopRow() + 1);
  });
}

// ---- drag fill-down ---------------------------------------------------------------------------

void frmArtTalles::MSFlexGrid1_MouseDown(int Button, int, int, int) {
  Arrastrando = false;
  ColumnaArrastre = -1;
  FilaArrastre = 0;
  ui::FlexGrid* g = MSFlexGrid1;
  const int fila = g->MouseRow(), col = g->MouseCol();
  if (Button != 1 || !ColumnaRellenable(col) || fila < 1) return;
  Arrastrando = true;
  ColumnaArrastre = col;
  FilaArrastre = fila;
  g->setRow(fila);
  g->setCol(col);
  g->setRowSel(fila);
  g->setColSel(col);
}

void frmArtTalles::MSFlexGrid1_MouseMove(int Button, int, int, int) {
  if (!Arrastrando || Button != 1) return;
  ui::FlexGrid* g = MSFlexGrid1;
  if (g->MouseCol() == ColumnaArrastre && g->MouseRow() >= 1) ExtiendeSeleccion(g->MouseRow());
}

void frmArtTalles::MSFlexGrid1_MouseUp(int Button, int, int, int) {
  if (!Arrastrando) return;
  ui::FlexGrid* g = MSFlexGrid1;
  if (Button == 1 && g->MouseCol() == ColumnaArrastre && g->MouseRow() >= 1) {
    ExtiendeSeleccion(g->MouseRow());
    RellenaSeleccion();
  }
  Arrastrando = false;
  ColumnaArrastre = -1;
  FilaArrastre = 0;
}

void frmArtTalles::ExtiendeSeleccion(int fila) {
  ui::FlexGrid* g = MSFlexGrid1;
  fila = std::clamp(fila, 1, g->Rows() - 1);
  if (g->Row() != FilaArrastre || g->Col() != ColumnaArrastre) {
    g->setRow(FilaArrastre);
    g->setCol(ColumnaArrastre);
  }
  g->setColSel(ColumnaArrastre);
  g->setRowSel(fila);
}

void frmArtTalles::RellenaSeleccion() {
  if (!ColumnaRellenable(ColumnaArrastre)) return;
  ui::FlexGrid* g = MSFlexGrid1;
  const int desde = std::min(g->Row(), g->RowSel()), hasta = std::max(g->Row(), g->RowSel());
  if (desde == hasta) return;
  const QString valor = vb::Trim(TextoCelda(FilaArrastre, ColumnaArrastre));
  if (txtEdit->isVisible()) {
    txtEdit->setVisible(false);
    PoneCelda(filaEditor_, columnaEditor_, txtEdit->text());
  }
  for (int r = desde; r <= hasta; ++r) {
    PoneCelda(r, ColumnaArrastre, valor);
    ActualizaProcedencia(r);
  }
  // The rows now differ from what is stored.
  HayCambios = true;
}
