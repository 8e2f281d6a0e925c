#include "VentanaConsulta.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/ProveedorFilas.h"
#include "platform/ui/Dialogos.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

namespace corwprint {

namespace {

QString textoCelda(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

// The window the caller named as owner (none when it is not a window).
QWidget* ventanaDe(QObject* propietario) { return qobject_cast<QWidget*>(propietario); }

// The dialog's frame: the widget in the middle, OK and Cancel below.
void armarDialogo(QDialog& dialogo, const QString& nombre, const QString& titulo, QWidget* centro,
                  QWidget* arriba = nullptr) {
  dialogo.setObjectName(nombre);
  dialogo.setWindowTitle(titulo);
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
  auto* capa = new QVBoxLayout(&dialogo);
  if (arriba) capa->addWidget(arriba);
  capa->addWidget(centro);
  capa->addWidget(botones);
  QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
  QObject::connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
}

// Shows only the rows holding the typed text in some cell, case ignored.
void filtrar(QTableWidget* tabla, const QString& texto) {
  const QString buscado = texto.trimmed();
  for (int f = 0; f < tabla->rowCount(); ++f) {
    bool visible = buscado.isEmpty();
    for (int c = 0; !visible && c < tabla->columnCount(); ++c) {
      const QTableWidgetItem* item = tabla->item(f, c);
      visible = item && item->text().contains(buscado, Qt::CaseInsensitive);
    }
    tabla->setRowHidden(f, !visible);
  }
}

QList<int> elegirFilas(const ResultadoConsulta& r, const QString& titulo, const QString& textoInicial,
                       bool seleccionMultiple, QObject* propietario) {
  QDialog dialogo(ventanaDe(propietario));
  auto* buscar = new QLineEdit(textoInicial, &dialogo);
  buscar->setObjectName(QStringLiteral("txtBuscar"));
  auto* tabla = new QTableWidget(int(r.filas.size()), int(r.columnas.size()), &dialogo);
  tabla->setObjectName(QStringLiteral("grdConsulta"));
  tabla->setHorizontalHeaderLabels(r.columnas);
  tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabla->setSelectionMode(seleccionMultiple ? QAbstractItemView::ExtendedSelection
                                            : QAbstractItemView::SingleSelection);
  tabla->verticalHeader()->hide();
  for (int f = 0; f < r.filas.size(); ++f) {
    for (int c = 0; c < r.filas[f].size() && c < r.columnas.size(); ++c)
      tabla->setItem(f, c, new QTableWidgetItem(textoCelda(r.filas[f][c])));
  }
  tabla->resizeColumnsToContents();
  armarDialogo(dialogo, QStringLiteral("DialogoConsulta"), titulo, tabla, buscar);
  QObject::connect(buscar, &QLineEdit::textChanged, tabla, [tabla](const QString& t) { filtrar(tabla, t); });
  QObject::connect(tabla, &QTableWidget::cellDoubleClicked, &dialogo, &QDialog::accept);
  filtrar(tabla, textoInicial);

  ui::ShowModal(&dialogo, ventanaDe(propietario));
  if (dialogo.result() != QDialog::Accepted) return {};

  std::set<int> elegidas;
  for (const QModelIndex& i : tabla->selectionModel()->selectedRows()) {
    if (!tabla->isRowHidden(i.row())) elegidas.insert(i.row());
  }
  return QList<int>(elegidas.begin(), elegidas.end());
}

QString elegirDeLista(const QString& titulo, const QStringList& textos, QObject* propietario) {
  QDialog dialogo(ventanaDe(propietario));
  auto* lista = new QListWidget(&dialogo);
  lista->setObjectName(QStringLiteral("lstElegir"));
  lista->addItems(textos);
  armarDialogo(dialogo, QStringLiteral("ElegirDeLista"), titulo, lista);
  QObject::connect(lista, &QListWidget::itemDoubleClicked, &dialogo, &QDialog::accept);
  ui::ShowModal(&dialogo, ventanaDe(propietario));
  if (dialogo.result() != QDialog::Accepted || !lista->currentItem()) return {};
  return lista->currentItem()->text();
}

}  // namespace

void RegistrarVentanasConsulta() { DialogoConsulta::setPresentador({&elegirFilas, &elegirDeLista}); }

}  // namespace corwprint
