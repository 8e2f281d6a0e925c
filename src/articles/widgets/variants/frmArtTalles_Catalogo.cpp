// The variants window's catalogue lists and their panels (sizes, colours,
// the colour list's view, the colour chooser), the renumbering and the
// stock tab. The catalogue and the stock are CatalogoTalles' and MatrizStock's.
#include "articles/widgets/variants/frmArtTalles.h"
#include "articles/widgets/variants/frmArtTalles_Comun.h"

#include "articles/variants/CatalogoTalles.h"
#include "articles/widgets/variants/DialogoRenumerar.h"
#include "articles/variants/MatrizStock.h"
#include "common/widgets/frmMsgBox.h"
#include "config/Cfg.h"
#include "data/Accesos.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Strings.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using articulos::variantes::CatalogoTalles;
using articulos::variantes::ResultadoCatalogo;
using articulos::variantes::TipoCatalogo;

namespace talles_catalogo {

CatalogoTalles catalogo() { return CatalogoTalles(accesos::db()); }

void avisa(const ResultadoCatalogo& r) {
  if (!r.mensaje.isEmpty()) common::MostrarMsgTemporal(r.mensaje, r.icono, r.titulo, 0);
}

// The colour a sample box holds (its background), as stored.
qint32 colorDe(const QLineEdit* caja) { return qint32(ui::VbFromColor(caja->palette().color(QPalette::Base))); }

void pintaMuestra(QLineEdit* caja, long color) {
  QPalette p = caja->palette();
  p.setColor(QPalette::Base, ui::ColorFromVb(color));
  caja->setPalette(p);
}


QListWidgetItem* entrada(QListWidget* lista, const QString& texto, const QString& clave = {}) {
  auto* it = new QListWidgetItem(texto, lista);
  it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
  it->setCheckState(Qt::Unchecked);
  if (!clave.isEmpty()) it->setData(Qt::UserRole, clave);
  return it;
}

// A colour entry is painted in its colour; white would not show: black.
void pintaEntrada(QListWidgetItem* it, long color) {
  it->setForeground(ui::ColorFromVb(color == tv::kBlanco ? 0 : color));
}

}  // namespace talles_catalogo

using namespace talles_catalogo;

// ---- sexes -------------------------------------------------------------------------------------

void frmArtTalles::tildaSexo(const QString& clave) {
  for (int i = 0; i < LstSexo->count(); ++i) {
    QListWidgetItem* it = LstSexo->item(i);
    if (vb::EqualsNoCase(vb::Trim(it->data(Qt::UserRole).toString()), vb::Trim(clave))) {
      it->setCheckState(Qt::Checked);
      return;
    }
  }
}

void frmArtTalles::cargaSexos() {
  LstSexo->clear();
  for (const articulos::variantes::EntradaSexo& e : CatalogoTalles::Sexos(pLados)) entrada(LstSexo, e.texto, e.clave);
}

QString frmArtTalles::NormalizaSexo(const QString& palabra) const { return CatalogoTalles::NormalizaSexo(palabra); }

QString frmArtTalles::AgregaSexo(const QString& texto) {
  const articulos::variantes::EntradaSexo e = CatalogoTalles::SexoDeTexto(texto);
  if (e.clave.isEmpty()) return QString();
  for (int i = 0; i < LstSexo->count(); ++i) {
    QListWidgetItem* it = LstSexo->item(i);
    if (vb::EqualsNoCase(vb::Trim(it->data(Qt::UserRole).toString()), e.clave) ||
        vb::EqualsNoCase(vb::Trim(it->text()), e.texto))
      return e.clave;
  }
  entrada(LstSexo, e.texto, e.clave);
  return e.clave;
}

// ---- sizes and colours ---------------------------------------------------------------------

void frmArtTalles::cargaTalles() {
  lstTalles->clear();
  for (const articulos::variantes::ValorCatalogo& v : catalogo().Talles(pLados)) entrada(lstTalles, v.nombre);
}

void frmArtTalles::cargaColores() {
  lstColores->clear();
  for (const articulos::variantes::ValorCatalogo& v : catalogo().Colores(pLados))
    pintaEntrada(entrada(lstColores, v.nombre), v.colorTexto());
  mensaje(QString(), true);
}

QString frmArtTalles::AgregaValorCatalogo(bool color, const QString& nombre) {
  const ResultadoCatalogo r = catalogo().Agregar(color ? TipoCatalogo::Color : TipoCatalogo::Talle, nombre);
  if (!r.ok) {
    avisa(r);
    return QString();
  }
  QListWidget* lista = color ? lstColores : lstTalles;
  bool esta = false;
  for (int i = 0; i < lista->count() && !esta; ++i) esta = vb::EqualsNoCase(vb::Trim(lista->item(i)->text()), r.nombre);
  if (!esta) {
    QListWidgetItem* it = entrada(lista, r.nombre);
    if (color) pintaEntrada(it, 0);
  }
  return r.nombre;
}

// ---- list clicks and the panels -------------------------------------------------------------

void frmArtTalles::LstSexo_Click() { HayCambios = true; }

void frmArtTalles::CmdNuevo_Click() {
  txtNombreTalle->clear();
  lblCodTalle->setText(QStringLiteral("."));
}

void frmArtTalles::CmdNuevocol_Click() {
  txtNombre->clear();
  txtColor->clear();
  lblCodColor->setText(QStringLiteral("."));
}

void frmArtTalles::cmbVista_Click() {
  const bool detalle = cmbVista->currentText() == u"Detalle";
  lstColores->setWrapping(!detalle);
  catalogo().GrabaVistaDetalle(detalle);
}

void frmArtTalles::cmdSelColor_Click() {
  QColorDialog dialogo(ui::ColorFromVb(long(vb::Val(txtColor->text()))), this);
  dialogo.setObjectName(QStringLiteral("cdlColor"));
  ui::ShowModal(&dialogo, this);
  // A cancelled dialog leaves the sample as it was.
  if (dialogo.result() != QDialog::Accepted) return;
  const long color = ui::VbFromColor(dialogo.selectedColor());
  pintaMuestra(txtColor, color);
  txtColor->setText(QString::number(color));
}

void frmArtTalles::lstTalles_Click() {
  QListWidgetItem* it = lstTalles->currentItem();
  if (!it) return;
  txtNombreTalle->setText(it->text());
  lblCodTalle->setText(vb::Trim(catalogo().CodigoTalle(vb::Trim(it->text()))));
  HayCambios = true;
}

void frmArtTalles::lstColores_Click() {
  QListWidgetItem* it = lstColores->currentItem();
  if (!it) return;
  const QString nombre = vb::Trim(it->text());
  const CatalogoTalles c = catalogo();
  txtNombre->setText(it->text());
  lblCodColor->setText(vb::Trim(c.CodigoColor(nombre)));
  txtColor->setText(nombre.isEmpty() ? QString() : c.ColorGuardado(nombre));
  // The sample takes the stored colour (the entry shows white as black).
  bool numero = false;
  const long guardado = vb::Trim(txtColor->text()).toLong(&numero);
  pintaMuestra(txtColor, numero ? guardado : ui::VbFromColor(it->foreground().color()));
  HayCambios = true;
}

// The panel's save: a rename by the code label, else a new value. True when
// it was new and saved; a rename (or a refusal) is finished here.
bool frmArtTalles::grabaPanel(bool color, QLineEdit* caja, QLabel* codigo) {
  const TipoCatalogo tipo = color ? TipoCatalogo::Color : TipoCatalogo::Talle;
  QListWidget* lista = color ? lstColores : lstTalles;
  const QString nombre = vb::Trim(caja->text());
  std::optional<qint32> muestra;
  if (color && !vb::Trim(txtColor->text()).isEmpty()) muestra = colorDe(txtColor);
  const bool renombra = vb::Val(codigo->text()) > 0;
  QListWidgetItem* elegida = lista->currentItem();
  const ResultadoCatalogo r =
      renombra ? catalogo().Renombrar(tipo, vb::Trim(codigo->text()), elegida ? vb::Trim(elegida->text()) : QString(),
                                      nombre, contexto(), muestra)
               : catalogo().Grabar(tipo, nombre, muestra);
  if (!r.ok) {
    avisa(r);
    return false;
  }
  if (!renombra) return true;
  if (elegida) elegida->setText(r.nombre);
  caja->clear();
  codigo->setText(QStringLiteral("."));
  caja->setFocus();
  return false;
}

void frmArtTalles::cmdNuevoTalle_Click() {
  const QString nombre = vb::Trim(txtNombreTalle->text());
  if (!grabaPanel(false, txtNombreTalle, lblCodTalle)) return;
  lblCodTalle->setText(QStringLiteral("."));
  lblEstadoTalle->setText(QStringLiteral("Grabado correctamente."));
  AgregaValorCatalogo(false, nombre);
  txtNombreTalle->clear();
}

void frmArtTalles::cmdNuevoColor_Click() {
  const QString nombre = vb::Trim(txtNombre->text());
  const bool conColor = !vb::Trim(txtColor->text()).isEmpty();
  const qint32 color = colorDe(txtColor);
  if (!grabaPanel(true, txtNombre, lblCodColor)) return;
  lblEstadoColores->setText(QStringLiteral("Grabado Correctamente."));
  bool esta = false;
  for (int i = 0; i < lstColores->count() && !esta; ++i)
    esta = vb::EqualsNoCase(vb::Trim(lstColores->item(i)->text()), nombre);
  if (!esta) pintaEntrada(entrada(lstColores, nombre), conColor ? color : 0);
  txtNombre->clear();
  txtColor->clear();
  pintaMuestra(txtColor, tv::kBlanco);
}

// The panel's delete; true when the value is gone (its list entry too).
bool frmArtTalles::eliminaPanel(bool color, QLineEdit* caja, QLabel* estado) {
  const ResultadoCatalogo r =
      catalogo().Eliminar(color ? TipoCatalogo::Color : TipoCatalogo::Talle, vb::Trim(caja->text()));
  if (!r.ok) {
    avisa(r);
    return false;
  }
  delete (color ? lstColores : lstTalles)->currentItem();
  estado->setText(QStringLiteral("Eliminado correctamente."));
  caja->clear();
  return true;
}

void frmArtTalles::cmdEliminarTalle_Click() { eliminaPanel(false, txtNombreTalle, lblEstadoTalle); }

void frmArtTalles::cmdEliminarColor_Click() {
  if (!eliminaPanel(true, txtNombre, lblEstadoColores)) return;
  txtColor->clear();
  pintaMuestra(txtColor, tv::kBlanco);
}

void frmArtTalles::cmdRenumerar_Click() { articulos::variantes::PideYRenumera(this, accesos::db()); }

// ---- the stock tab -----------------------------------------------------------------------------

void frmArtTalles::MostrarStock() {
  ui::BusyScope ocupado(this, QStringLiteral("Cargando Stock"));
  if (!ocupado) return;
  const articulos::variantes::MatrizStock m = articulos::variantes::MatrizStock::Leer(accesos::db(), contexto());
  ui::FlexGrid* g = MSFlexGrid2;
  // Each fill starts from an empty matrix: no number of an earlier fill stays.
  g->Clear();
  g->setCols(int(m.talles().size()) + 1);
  g->setRows(int(m.colores().size()) + 1);
  for (int c = 0; c < m.talles().size(); ++c) g->setTextMatrix(0, c + 1, m.talles()[c]);
  for (int f = 0; f < m.colores().size(); ++f) {
    g->setTextMatrix(f + 1, 0, m.colores()[f].nombre);
    if (m.colores()[f].fondo) pintaCelda(g, f + 1, 0, *m.colores()[f].fondo);
    for (int c = 0; c < m.talles().size(); ++c) g->setTextMatrix(f + 1, c + 1, m.texto(f, c));
  }
  g->setColWidth(0, 1500);
  g->setRowHeightMin(250);
  g->setWordWrap(true);
}
