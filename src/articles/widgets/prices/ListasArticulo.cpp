// The article's purchase and sales lists: one row per list, ticked when the
// article is in it; ticking a list asks for its prices, and the save writes
// the ticked rows.
#include "articles/widgets/frmMA_Articulos.h"
#include "articles/GrabacionArticulo.h"
#include "articles/ListasDelArticulo.h"
#include "data/Accesos.h"

#include "common/Formato.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "pricelists/widgets/FrmPreciosLP.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <array>
#include <optional>

namespace {

using accesos::util;
using accesos::cn;
using accesos::db;

// Sub-item n of a row is column n - 1: 1 the list's name, 2 its code, 3 the
// cost, 4 to 11 the class prices, 12 the currency.
constexpr int kSubNombre = 1;
constexpr int kSubCodigo = 2;
constexpr int kSubCosto = 3;
constexpr int kSubMoneda = 12;

QString importe(const vb::Variant& v, float decimales) {
  return common::FmtMoneda(v.isNull() ? QStringLiteral("0") : v.toString(), decimales);
}

class FilaLista final : public FilaListaPreciosLP {
 public:
  explicit FilaLista(QTreeWidgetItem* item) : item_(item) {}
  QString SubItem(int indice) const override { return item_->text(indice - 1); }
  void setSubItem(int indice, const QString& texto) override { item_->setText(indice - 1, texto); }
  void setChecked(bool marcada) override { item_->setCheckState(0, marcada ? Qt::Checked : Qt::Unchecked); }

 private:
  QTreeWidgetItem* item_;
};

class MaestroLista final : public MaestroPreciosLP {
 public:
  explicit MaestroLista(frmMA_Articulos& v) : v_(v) {}
  QString NOM_PCLASE(int clase) const override { return v_.NombreClase(clase); }
  QString TextoCampo(const QString& dataField) const override {
    const QLineEdit* c = v_.txtFields.ByDataField(dataField);
    return c ? c->text() : QString();
  }
  QStringList EntradasMoneda() const override {
    QStringList r;
    for (int i = 0; i < v_.CmbMoneda->count(); ++i) r << v_.CmbMoneda->itemText(i);
    return r;
  }
  QString TextoMoneda() const override { return v_.CmbMoneda->currentText(); }

 private:
  frmMA_Articulos& v_;
};

QString tipoDe(const frmMA_Articulos& v, const QTreeWidget* lvw) {
  return lvw == v.LvwCompras ? QStringLiteral("C") : QStringLiteral("V");
}

}  // namespace

void frmMA_Articulos::InicializaListas(QTreeWidget* lvw) {
  const QSignalBlocker quieto(lvw);
  lvw->clear();
  QStringList columnas{QStringLiteral("Lista de Precios"), QStringLiteral("Codigo"), QStringLiteral("COSTO")};
  for (int n = 1; n <= 8; ++n) columnas << NombreClase(n);
  columnas << QStringLiteral("Moneda");
  lvw->setColumnCount(columnas.size());
  lvw->setHeaderLabels(columnas);
}

void frmMA_Articulos::CargaListasDelArticulo(QTreeWidget* lvw) {
  const QSignalBlocker quieto(lvw);
  const QLineEdit* codigo = txtFields.ByDataField(QStringLiteral("IdArticulo"));
  const QString articulo = util().FormatoCodigo(vb::Trim(codigo ? codigo->text() : QString()), 25);
  QHash<int, QString> descripciones;
  for (const articulos::Moneda& m : articulos::LeerMonedas()) descripciones.insert(m.numero, m.descripcion);
  for (const articulos::FilaDeLista& f : articulos::LeerListasDelArticulo(articulo, tipoDe(*this, lvw))) {
    auto* item = new QTreeWidgetItem(lvw);
    item->setText(kSubNombre - 1, f.nombre);
    item->setText(kSubCodigo - 1, f.idLista);
    if (f.esta) {
      item->setText(kSubCosto - 1, importe(f.costo, Edicion.ajustes.decimales));
      for (int n = 1; n <= 8; ++n) item->setText(kSubCosto + n - 1, importe(f.precios[size_t(n - 1)], Edicion.ajustes.decimales));
      if (!f.idMoneda.isNull())
        item->setText(kSubMoneda - 1, descripciones.value(static_cast<int>(vb::Val(f.idMoneda.toString()))));
    }
    item->setCheckState(0, f.esta ? Qt::Checked : Qt::Unchecked);
  }
  // Names and amounts read whole; the view scrolls sideways when they need it.
  for (int c = 0; c < lvw->columnCount(); ++c) lvw->resizeColumnToContents(c);
}

void frmMA_Articulos::ListaPrecios_ItemCheck(QTreeWidget* lvw, QTreeWidgetItem* item) {
  // Only a tick just given opens the dialog; clearing one opens nothing.
  if (!item || item->checkState(0) != Qt::Checked) return;
  MaestroLista maestro(*this);
  FilaLista fila(item);
  FrmPreciosLP::Abrir(maestro, lvw, fila, this);
}

namespace {

// The ticked rows of a view as the save writes them; the currency named by
// its description (read once, only when a row is ticked).
QList<articulos::ListaMarcada> marcadas(const QTreeWidget* lvw, const QString& tipo, std::optional<QHash<QString, int>>& numeros) {
  QList<articulos::ListaMarcada> r;
  for (int i = 0; i < lvw->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lvw->topLevelItem(i);
    if (item->checkState(0) != Qt::Checked) continue;
    if (!numeros) {
      numeros.emplace();
      for (const articulos::Moneda& m : articulos::LeerMonedas()) numeros->insert(m.descripcion.toUpper(), m.numero);
    }
    articulos::ListaMarcada l;
    l.tipo = tipo;
    l.lista = item->text(kSubCodigo - 1);
    l.nombre = item->text(kSubNombre - 1);
    l.costo = util().ValorMoneda(item->text(kSubCosto - 1));
    for (int n = 1; n <= 8; ++n) l.precios[size_t(n - 1)] = util().ValorMoneda(item->text(kSubCosto + n - 1));
    l.moneda = numeros->value(vb::Trim(item->text(kSubMoneda - 1)).toUpper(), 0);
    r << l;
  }
  return r;
}

}  // namespace

void frmMA_Articulos::ListasAGrabar(articulos::RegistroArticulo& r) const {
  std::optional<QHash<QString, int>> numeros;
  r.listas = marcadas(LvwCompras, QStringLiteral("C"), numeros) + marcadas(LvwVentas, QStringLiteral("V"), numeros);
  if (r.listas.isEmpty()) return;
  r.exento = exento();
  r.tasaIva = tasaIvaArticulo();
}
