// The variants window's picker (a catalogue value for a cell, or similar
// articles as new rows), the F5 look-up of a cell and the parent commands.
#include "articles/widgets/variants/frmArtTalles.h"
#include "articles/widgets/variants/frmArtTalles_Comun.h"

#include "common/widgets/frmMsgBox.h"
#include "lookup/SubConsultaLike.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using articulos::variantes::ColumnasVariante;
using articulos::variantes::FilaVariante;

namespace talles_consulta {


}  // namespace talles_consulta

using namespace talles_consulta;

// ---- opening and laying out -------------------------------------------------------------

void frmArtTalles::AbreConsulta(int fila, int columna, const QString& texto) {
  FilaConsulta = fila;
  ColumnaConsulta = columna;
  TipoConsulta = 1;
  txtConsultar->setText(vb::Trim(texto));
  FiltraConsulta();
  frmConsultar->setVisible(true);
  frmConsultar->raise();
  txtConsultar->selectAll();
  txtConsultar->setFocus();
  frmConsultar->setTitle(columna == ColumnasVariante::Sexo    ? QStringLiteral("Consultar Sexo")
                         : columna == ColumnasVariante::Talle ? QStringLiteral("Consultar Talle")
                                                              : QStringLiteral("Consultar Color"));
}

void frmArtTalles::PreparaListaConsulta(int tipo) {
  lstConsultar->clear();
  const bool articulos = tipo == 2;
  if (articulos) {
    lstConsultar->setColumnCount(3);
    lstConsultar->setHeaderLabels({QStringLiteral("IdArticulo"), QStringLiteral("Descripcion"), QStringLiteral("Barra")});
    lstConsultar->setColumnWidth(0, 120);
    lstConsultar->setColumnWidth(1, 207);
  } else {
    lstConsultar->setColumnCount(1);
    lstConsultar->setHeaderLabels({QStringLiteral("Valor")});
  }
  cmdSeleccionarTodoConsultar->setVisible(articulos);
  cmdDeseleccionarTodoConsultar->setVisible(articulos);
  cmdPasarConsultar->setVisible(tipo == 1 || tipo == 2);
  cmdPasarConsultar->setText(articulos ? QStringLiteral("Pasar seleccionados") : QStringLiteral("Dar de alta"));
}

void frmArtTalles::CierraConsulta() {
  frmConsultar->setVisible(false);
  TipoConsulta = 0;
  MSFlexGrid1->setFocus();
}

// ---- F5 on a cell -------------------------------------------------------------------------

void frmArtTalles::ConsultaCelda() {
  ui::FlexGrid* g = MSFlexGrid1;
  const int r = g->Row(), k = g->Col();
  if (r <= 0) return;
  const QString texto = txtEdit->isVisible() ? txtEdit->text() : TextoCelda(r, k);
  if (k == ColumnasVariante::Sexo || k == ColumnasVariante::Talle || k == ColumnasVariante::Color) {
    if (txtEdit->isVisible()) txtEdit->setVisible(false);
    AbreConsulta(r, k, texto);
  } else {
    QString elegido;
    lookup::SubConsultaLike(QStringLiteral("V_MA_Articulos"), texto, elegido, 0, true);
    if (vb::Trim(elegido).isEmpty()) return;
    if (txtEdit->isVisible()) txtEdit->setVisible(false);
    CargaFilaArticulo(r, elegido);
    // The row now holds another article than what is stored.
    HayCambios = true;
    g->setRow(r);
  }
  g->setCol(k);
  g->setFocus();
}

// ---- catalogue values ------------------------------------------------------------------------

void frmArtTalles::FiltraConsulta() {
  const QString s = vb::Trim(txtConsultar->text()).toUpper();
  PreparaListaConsulta(TipoConsulta);
  if (TipoConsulta == 2) {
    BuscaArticulos();
    return;
  }
  auto agrega = [this](const QString& texto) { new QTreeWidgetItem(lstConsultar, {vb::Trim(texto)}); };
  if (ColumnaConsulta == ColumnasVariante::Sexo) {
    const QString n = NormalizaSexo(s);
    for (int i = 0; i < LstSexo->count(); ++i) {
      const QString texto = vb::Trim(LstSexo->item(i)->text());
      const QString clave = vb::Trim(LstSexo->item(i)->data(Qt::UserRole).toString());
      if (n.isEmpty() || texto.contains(n, Qt::CaseInsensitive) || clave.contains(n, Qt::CaseInsensitive))
        agrega(texto);
    }
  } else if (ColumnaConsulta == ColumnasVariante::Talle || ColumnaConsulta == ColumnasVariante::Color) {
    QListWidget* lista = ColumnaConsulta == ColumnasVariante::Talle ? lstTalles : lstColores;
    for (int i = 0; i < lista->count(); ++i) {
      const QString texto = vb::Trim(lista->item(i)->text());
      if (s.isEmpty() || texto.contains(s, Qt::CaseInsensitive)) agrega(texto);
    }
  }
  if (lstConsultar->topLevelItemCount() > 0) lstConsultar->setCurrentItem(lstConsultar->topLevelItem(0));
}

QString frmArtTalles::ClaveSexo(const QString& texto) const {
  const QString n = NormalizaSexo(texto);
  if (n.isEmpty()) return QString();
  QString recordada;
  for (int i = 0; i < LstSexo->count(); ++i) {
    const QString k = vb::Trim(LstSexo->item(i)->data(Qt::UserRole).toString());
    const QString e = vb::Trim(LstSexo->item(i)->text());
    if (vb::EqualsNoCase(k, n) || vb::EqualsNoCase(e, n)) return k;
    if (e.contains(n, Qt::CaseInsensitive)) recordada = k;
  }
  return recordada;
}

void frmArtTalles::EligeConsulta() {
  QTreeWidgetItem* item = lstConsultar->currentItem();
  if (!item) return;
  if (TipoConsulta == 2) {
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    return;
  }
  QString v = vb::Trim(item->text(0));
  if (ColumnaConsulta == ColumnasVariante::Sexo) v = ClaveSexo(v);
  else if (ColumnaConsulta != ColumnasVariante::Talle && ColumnaConsulta != ColumnasVariante::Color) return;
  if (v.isEmpty()) return;
  PoneCelda(FilaConsulta, ColumnaConsulta, v);
  ActualizaProcedencia(FilaConsulta);
  // A value taken into a cell is an unsaved change like one typed.
  HayCambios = true;
  frmConsultar->setVisible(false);
  MSFlexGrid1->setRow(FilaConsulta);
  MSFlexGrid1->setCol(ColumnaConsulta);
  MSFlexGrid1->setFocus();
}

void frmArtTalles::AgregaValorConsultado() {
  const QString texto = vb::Trim(txtConsultar->text());
  if (texto.isEmpty()) {
    common::MostrarMsgTemporal(QStringLiteral("Debe ingresar un valor."), 64, tv::kAviso, 0);
    txtConsultar->setFocus();
    return;
  }
  QString resultado;
  if (ColumnaConsulta == ColumnasVariante::Sexo) resultado = AgregaSexo(texto);
  else if (ColumnaConsulta == ColumnasVariante::Talle) resultado = AgregaValorCatalogo(false, texto);
  else if (ColumnaConsulta == ColumnasVariante::Color) resultado = AgregaValorCatalogo(true, texto);
  else return;
  if (resultado.isEmpty()) return;
  txtConsultar->setText(resultado);
  FiltraConsulta();
  if (lstConsultar->topLevelItemCount() > 0) lstConsultar->setCurrentItem(lstConsultar->topLevelItem(0));
  EligeConsulta();
}

// ---- articles as rows ------------------------------------------------------------------------

bool frmArtTalles::CodigoEnGrilla(const QString& codigo) const {
  const QString c = vb::Trim(codigo);
  for (const FilaVariante& f : Filas)
    if (vb::EqualsNoCase(vb::Trim(f.codigo), c)) return true;
  return false;
}

int frmArtTalles::FilaLibre() {
  for (int r = 1; r <= Filas.size(); ++r)
    if (vb::Trim(Filas[r - 1].codigo).isEmpty()) return r;
  Filas.append(FilaVariante{});
  MSFlexGrid1->setRows(int(Filas.size()) + 1);
  MuestraFila(int(Filas.size()));
  return int(Filas.size());
}

void frmArtTalles::AgregaArticulo(const QString& codigo) {
  if (vb::Trim(codigo).isEmpty() || CodigoEnGrilla(codigo)) return;
  const int r = FilaLibre();
  CargaFilaArticulo(r, codigo);
  if (r == Filas.size()) {
    Filas.append(FilaVariante{});
    MSFlexGrid1->setRows(int(Filas.size()) + 1);
    MuestraFila(int(Filas.size()));
  }
}

void frmArtTalles::cmdPasarConsultar_Click() {
  if (TipoConsulta == 1) {
    AgregaValorConsultado();
    return;
  }
  if (TipoConsulta != 2) return;
  int agregados = 0;
  for (int i = 0; i < lstConsultar->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = lstConsultar->topLevelItem(i);
    if (it->checkState(0) != Qt::Checked || CodigoEnGrilla(it->text(0))) continue;
    AgregaArticulo(it->text(0));
    ++agregados;
  }
  frmConsultar->setVisible(false);
  TipoConsulta = 0;
  HayCambios = true;
  MSFlexGrid1->setFocus();
  if (agregados == 0)
    common::MostrarMsgTemporal(QStringLiteral("No se agregaron articulos nuevos al listado."), 64, tv::kAviso, 0);
}

void frmArtTalles::cmdSeleccionarTodoConsultar_Click() {
  if (TipoConsulta != 2) return;
  for (int i = 0; i < lstConsultar->topLevelItemCount(); ++i) lstConsultar->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void frmArtTalles::cmdDeseleccionarTodoConsultar_Click() {
  if (TipoConsulta != 2) return;
  for (int i = 0; i < lstConsultar->topLevelItemCount(); ++i)
    lstConsultar->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void frmArtTalles::cmdBuscarart_Click() {
  TipoConsulta = 2;
  FilaConsulta = 0;
  ColumnaConsulta = 0;
  txtConsultar->setText(vb::Trim(pDescPadre));
  FiltraConsulta();
  if (lstConsultar->topLevelItemCount() == 0) {
    common::MostrarMsgTemporal(QStringLiteral("No se encontraron articulos similares para el articulo padre."), 64, tv::kAviso, 0);
    return;
  }
  frmConsultar->setTitle(QStringLiteral("Articulos similares"));
  frmConsultar->setVisible(true);
  frmConsultar->raise();
  txtConsultar->selectAll();
  txtConsultar->setFocus();
}

// ---- parent commands ---------------------------------------------------------------------------

void frmArtTalles::cmdCrearArt_Click() {
  if (!ConfirmaDescartar()) return;
  CreandoPadre = true;
  txtCrearCodigo->setText(lblIdarticulo->text());
  txtCrearDescripcion->setText(vb::Trim(pDescPadre));
  fraCrearArt->setVisible(true);
  fraCrearArt->raise();
  txtCrearCodigo->setFocus();
}

void frmArtTalles::cmdCancelarCrearArt_Click() {
  fraCrearArt->setVisible(false);
  txtCrearCodigo->clear();
  txtCrearDescripcion->clear();
  CreandoPadre = false;
}

void frmArtTalles::cmdAceptarCrearArt_Click() {
  if (!CreandoPadre) return;
  if (!CrearArticuloPadre(txtCrearCodigo->text(), txtCrearDescripcion->text())) return;
  if (UsaProcedencia() && HayVariantes() &&
      ui::MsgBox(QStringLiteral("Desea relacionar todos los articulos del listado con el nuevo articulo padre?"),
                 ui::vbYesNo | ui::vbQuestion, tv::kAviso) == ui::vbYes)
    Grabar();
  cmdCancelarCrearArt_Click();
  HayCambios = false;
  Form_Load();
  common::MostrarMsgTemporal(QStringLiteral("Articulo padre creado correctamente."), 64, tv::kAviso, 0);
}

void frmArtTalles::cmdCambiarArt_Click() {
  if (!ConfirmaDescartar()) return;
  QString elegido;
  lookup::SubConsultaLike(QStringLiteral("V_MA_Articulos"), lblIdarticulo->text(), elegido, 0, true);
  if (vb::Trim(elegido).isEmpty()) return;
  if (!CambiaPadre(elegido)) return;
  MuestraTitulo();
  HayCambios = false;
  Form_Load();
}
