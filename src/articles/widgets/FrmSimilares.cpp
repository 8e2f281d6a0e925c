#include "articles/widgets/FrmSimilares.h"
#include "articles/DatosArticulo.h"

#include "data/Sesion.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QString codigo25(const QString& texto) {
  return corwprint::Utilidades::instancia().FormatoCodigo(vb::Trim(texto), 25);
}
const QString kTitulo = QStringLiteral("Aviso al operador...");

}  // namespace

FrmSimilares::FrmSimilares(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FrmSimilares"));
  setWindowTitle(QStringLiteral("Artículos Similares"));
  resize(560, 380);
  auto* l = new QGridLayout(this);
  lblArticulo = new QLabel(this);
  lvwSimilares = new QTreeWidget(this);
  lvwSimilares->setRootIsDecorated(false);
  lvwSimilares->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción")});
  lvwSimilares->header()->setStretchLastSection(true);
  txtCodigo = new QLineEdit(this);
  txtCodigo->setPlaceholderText(QStringLiteral("Código del artículo similar"));
  txtCodigo->setMaxLength(25);
  cmdAgregar = new QPushButton(QStringLiteral("&Agregar"), this);
  cmdQuitar = new QPushButton(QStringLiteral("&Quitar"), this);
  cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
  l->addWidget(lblArticulo, 0, 0, 1, 3);
  l->addWidget(lvwSimilares, 1, 0, 1, 3);
  l->addWidget(txtCodigo, 2, 0);
  l->addWidget(cmdAgregar, 2, 1);
  l->addWidget(cmdQuitar, 2, 2);
  l->addWidget(cmdCerrar, 3, 2);
  connect(cmdAgregar, &QPushButton::clicked, this, [this] { cmdAgregar_Click(); });
  connect(txtCodigo, &QLineEdit::returnPressed, this, [this] { cmdAgregar_Click(); });
  connect(cmdQuitar, &QPushButton::clicked, this, [this] { cmdQuitar_Click(); });
  connect(cmdCerrar, &QPushButton::clicked, this, &QWidget::close);
}

QString FrmSimilares::articulo() const { return codigo25(iIdarticulo); }

void FrmSimilares::showEvent(QShowEvent* event) {
  Cargar();
  QWidget::showEvent(event);
}

void FrmSimilares::Cargar() {
  lvwSimilares->clear();
  const articulos::DatosArticulo datos(sesion().gDB());
  const std::optional<QString> descripcion = datos.DescripcionGuardada(articulo());
  const bool existe = descripcion.has_value();
  lblArticulo->setText(existe ? vb::Trim(iIdarticulo) + QStringLiteral(" - ") + *descripcion
                              : QStringLiteral("El artículo ") + vb::Trim(iIdarticulo) +
                                    QStringLiteral(" no está grabado."));
  for (QWidget* w : {static_cast<QWidget*>(txtCodigo), static_cast<QWidget*>(cmdAgregar),
                     static_cast<QWidget*>(cmdQuitar)})
    w->setEnabled(existe);
  if (!existe) return;
  for (const articulos::FilaCategoria& f : datos.Similares(articulo())) {
    auto* item = new QTreeWidgetItem(lvwSimilares);
    item->setText(0, f.codigo);
    item->setText(1, f.descripcion);
  }
}

bool FrmSimilares::cmdAgregar_Click() {
  const QString otro = codigo25(txtCodigo->text());
  auto rechazar = [this](const QString& mensaje) {
    ui::MsgBox(mensaje, ui::vbInformation, kTitulo);
    txtCodigo->setFocus();
    return false;
  };
  const articulos::DatosArticulo datos(sesion().gDB());
  if (vb::Trim(otro).isEmpty()) return rechazar(QStringLiteral("Ingrese el código del artículo similar."));
  if (otro == articulo()) return rechazar(QStringLiteral("Un artículo no puede ser similar a sí mismo."));
  if (!datos.Existe(otro)) return rechazar(QStringLiteral("No existe el artículo ") + vb::Trim(otro));
  if (datos.EsSimilar(articulo(), otro))
    return rechazar(QStringLiteral("El artículo ") + vb::Trim(otro) + QStringLiteral(" ya figura como similar."));
  if (const trabajo::Resultado r = datos.AgregaSimilar(articulo(), otro); r.error)
    return rechazar(QStringLiteral("No se pudo agregar el artículo similar: ") + r.error->Description);
  txtCodigo->clear();
  Cargar();
  return true;
}

void FrmSimilares::cmdQuitar_Click() {
  QTreeWidgetItem* item = lvwSimilares->currentItem();
  if (!item) return;
  const trabajo::Resultado r =
      articulos::DatosArticulo(sesion().gDB()).QuitaSimilar(articulo(), codigo25(item->text(0)));
  if (r.error) {
    ui::MsgBox(QStringLiteral("No se pudo quitar el artículo similar: ") + r.error->Description, ui::vbInformation,
               kTitulo);
    return;
  }
  Cargar();
}
