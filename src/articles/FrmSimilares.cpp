#include "articles/FrmSimilares.h"
#include "data/Accesos.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/ConsultaParametros.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/MsgBox.h"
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

using accesos::cn;
QString codigo25(const QString& texto) {
  return corwprint::Utilidades::instancia().FormatoCodigo(vb::Trim(texto), 25);
}
const QString kTitulo = QStringLiteral("Aviso al operador...");

using lookup::interno::consulta;
using lookup::interno::hayFila;
using lookup::interno::sinNulo;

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
  ado::Recordset rs = consulta(cn(), QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"),
                               {vb::Variant(articulo())});
  const bool existe = hayFila(rs);
  lblArticulo->setText(existe ? vb::Trim(iIdarticulo) + QStringLiteral(" - ") +
                                    vb::Trim(sinNulo(rs(QStringLiteral("DESCRIPCION")).Value()))
                              : QStringLiteral("El artículo ") + vb::Trim(iIdarticulo) +
                                    QStringLiteral(" no está grabado."));
  for (QWidget* w : {static_cast<QWidget*>(txtCodigo), static_cast<QWidget*>(cmdAgregar),
                     static_cast<QWidget*>(cmdQuitar)})
    w->setEnabled(existe);
  if (!existe) return;
  rs = consulta(cn(),
                QStringLiteral("SELECT S.IDSIMILAR, A.DESCRIPCION FROM V_MA_ARTICULOS_SIMILARES S "
                               "LEFT JOIN V_MA_ARTICULOS A ON A.IDARTICULO = S.IDSIMILAR "
                               "WHERE S.IDARTICULO = ? ORDER BY S.IDSIMILAR"),
                {vb::Variant(articulo())});
  if (!hayFila(rs)) return;
  for (; !rs.Eof(); rs.MoveNext()) {
    auto* item = new QTreeWidgetItem(lvwSimilares);
    item->setText(0, vb::Trim(sinNulo(rs(QStringLiteral("IDSIMILAR")).Value())));
    item->setText(1, vb::Trim(sinNulo(rs(QStringLiteral("DESCRIPCION")).Value())));
  }
}

bool FrmSimilares::cmdAgregar_Click() {
  const QString otro = codigo25(txtCodigo->text());
  auto rechazar = [this](const QString& mensaje) {
    ui::MsgBox(mensaje, ui::vbInformation, kTitulo);
    txtCodigo->setFocus();
    return false;
  };
  if (vb::Trim(otro).isEmpty()) return rechazar(QStringLiteral("Ingrese el código del artículo similar."));
  if (otro == articulo()) return rechazar(QStringLiteral("Un artículo no puede ser similar a sí mismo."));
  if (!hayFila(consulta(cn(), QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"),
                        {vb::Variant(otro)})))
    return rechazar(QStringLiteral("No existe el artículo ") + vb::Trim(otro));
  if (hayFila(consulta(cn(),
                       QStringLiteral("SELECT IDSIMILAR FROM V_MA_ARTICULOS_SIMILARES WHERE IDARTICULO = ? AND "
                                      "IDSIMILAR = ?"),
                       {vb::Variant(articulo()), vb::Variant(otro)})))
    return rechazar(QStringLiteral("El artículo ") + vb::Trim(otro) + QStringLiteral(" ya figura como similar."));
  try {
    ado::TransactionScope tx(cn());
    const QString insertar =
        QStringLiteral("INSERT INTO V_MA_ARTICULOS_SIMILARES (IDARTICULO, IDSIMILAR) VALUES (?, ?)");
    consulta(cn(), insertar, {vb::Variant(articulo()), vb::Variant(otro)});
    // The other direction may exist alone, from before this window kept both.
    consulta(cn(), QStringLiteral("DELETE FROM V_MA_ARTICULOS_SIMILARES WHERE IDARTICULO = ? AND IDSIMILAR = ?"),
             {vb::Variant(otro), vb::Variant(articulo())});
    consulta(cn(), insertar, {vb::Variant(otro), vb::Variant(articulo())});
    tx.commit();
  } catch (const vb::VbError& e) {
    return rechazar(QStringLiteral("No se pudo agregar el artículo similar: ") + e.Description);
  }
  txtCodigo->clear();
  Cargar();
  return true;
}

void FrmSimilares::cmdQuitar_Click() {
  QTreeWidgetItem* item = lvwSimilares->currentItem();
  if (!item) return;
  const QString otro = codigo25(item->text(0));
  try {
    ado::TransactionScope tx(cn());
    const QString borrar =
        QStringLiteral("DELETE FROM V_MA_ARTICULOS_SIMILARES WHERE IDARTICULO = ? AND IDSIMILAR = ?");
    consulta(cn(), borrar, {vb::Variant(articulo()), vb::Variant(otro)});
    consulta(cn(), borrar, {vb::Variant(otro), vb::Variant(articulo())});
    tx.commit();
  } catch (const vb::VbError& e) {
    ui::MsgBox(QStringLiteral("No se pudo quitar el artículo similar: ") + e.Description, ui::vbInformation, kTitulo);
    return;
  }
  Cargar();
}
