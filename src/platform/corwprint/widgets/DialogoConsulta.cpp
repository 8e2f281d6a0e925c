#include "DialogoConsulta.h"

#include "platform/corwprint/ProveedorFilas.h"
#include "platform/interaction/MsgBox.h"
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

std::shared_ptr<ProveedorFilas>& proveedorFilasActual() {
  static std::shared_ptr<ProveedorFilas> p;
  return p;
}

QString textoCelda(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

qsizetype columna(const QStringList& columnas, const QString& nombre) {
  for (qsizetype i = 0; i < columnas.size(); ++i) {
    if (columnas[i].compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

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

}  // namespace

void DialogoConsulta::setProveedorFilas(std::shared_ptr<ProveedorFilas> p) { proveedorFilasActual() = std::move(p); }
std::shared_ptr<ProveedorFilas> DialogoConsulta::proveedorFilas() { return proveedorFilasActual(); }

bool DialogoConsulta::MostrarConsulta(const QString& origen, const QStringList* columnas, const QString& texto1,
                                      const QString& texto2, const QString& texto3, const QString& texto4,
                                      int numero, const QString& textoInicial, QWidget* propietario) {
  ValorElegido.clear();
  FilaElegida.clear();
  QList<vb::Variant> parametros;
  parametros.swap(ParametrosConsulta);
  const auto p = proveedorFilasActual();
  if (!p) {
    ui::MsgBox(QStringLiteral("No hay origen de datos para la consulta."), ui::vbExclamation,
               QStringLiteral("Consulta"));
    return false;
  }
  PedidoConsulta pedido{origen, ConnStringConsulta, CampoClave, columnas ? *columnas : QStringList(),
                        {texto1, texto2, texto3, texto4}, numero, textoInicial, parametros};
  const ResultadoConsulta r = p->Consultar(pedido);
  if (!r.error.isEmpty()) {
    ui::MsgBox(r.error, ui::vbExclamation, QStringLiteral("Consulta"));
    return false;
  }

  QDialog dialogo(propietario);
  auto* buscar = new QLineEdit(textoInicial, &dialogo);
  buscar->setObjectName(QStringLiteral("txtBuscar"));
  auto* tabla = new QTableWidget(int(r.filas.size()), int(r.columnas.size()), &dialogo);
  tabla->setObjectName(QStringLiteral("grdConsulta"));
  tabla->setHorizontalHeaderLabels(r.columnas);
  tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabla->setSelectionMode(SeleccionMultiple ? QAbstractItemView::ExtendedSelection
                                            : QAbstractItemView::SingleSelection);
  tabla->verticalHeader()->hide();
  for (int f = 0; f < r.filas.size(); ++f) {
    for (int c = 0; c < r.filas[f].size() && c < r.columnas.size(); ++c)
      tabla->setItem(f, c, new QTableWidgetItem(textoCelda(r.filas[f][c])));
  }
  tabla->resizeColumnsToContents();
  armarDialogo(dialogo, QStringLiteral("DialogoConsulta"), texto1.isEmpty() ? QStringLiteral("Consulta") : texto1,
               tabla, buscar);
  QObject::connect(buscar, &QLineEdit::textChanged, tabla, [tabla](const QString& t) { filtrar(tabla, t); });
  QObject::connect(tabla, &QTableWidget::cellDoubleClicked, &dialogo, &QDialog::accept);
  filtrar(tabla, textoInicial);

  ui::ShowModal(&dialogo, propietario);
  if (dialogo.result() != QDialog::Accepted) return false;

  std::set<int> elegidas;
  for (const QModelIndex& i : tabla->selectionModel()->selectedRows()) {
    if (!tabla->isRowHidden(i.row())) elegidas.insert(i.row());
  }
  if (elegidas.empty()) return false;

  const qsizetype clave = std::max<qsizetype>(0, columna(r.columnas, CampoClave));
  const auto valor = [&r](int fila, qsizetype c) {
    return c >= 0 && c < r.filas[fila].size() ? r.filas[fila][c] : vb::Variant();
  };
  ValorElegido = textoCelda(valor(*elegidas.begin(), clave));
  if (SeleccionMultiple) {
    for (int f : elegidas) FilaElegida << valor(f, clave);
  } else if (columnas && !columnas->isEmpty()) {
    for (const QString& nombre : *columnas) FilaElegida << valor(*elegidas.begin(), columna(r.columnas, nombre));
  } else {
    FilaElegida = r.filas[*elegidas.begin()];
  }
  return true;
}

QString DialogoConsulta::ElegirDeLista(const QString& titulo, const QStringList& textos, QWidget* propietario) {
  QDialog dialogo(propietario);
  auto* lista = new QListWidget(&dialogo);
  lista->setObjectName(QStringLiteral("lstElegir"));
  lista->addItems(textos);
  armarDialogo(dialogo, QStringLiteral("ElegirDeLista"), titulo, lista);
  QObject::connect(lista, &QListWidget::itemDoubleClicked, &dialogo, &QDialog::accept);
  ui::ShowModal(&dialogo, propietario);
  if (dialogo.result() != QDialog::Accepted || !lista->currentItem()) return {};
  return lista->currentItem()->text();
}

}  // namespace corwprint
