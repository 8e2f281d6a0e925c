// The article's purchase and sales lists: one row per list, ticked when the
// article is in it; ticking a list asks for its prices, and the save writes
// the ticked rows.
#include "articles/frmMA_Articulos.h"
#include "data/Accesos.h"

#include "common/Formato.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/ConsultaParametros.h"
#include "pricelists/FrmPreciosLP.h"
#include "replication/Replicacion.h"

#include "platform/ado/Command.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

using accesos::util;
using accesos::cn;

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

// The currencies: list rows keep the number of the code.
struct Moneda {
  int numero = 0;
  QString descripcion;
};
QList<Moneda> monedas() {
  QList<Moneda> r;
  ado::Recordset rs = lookup::interno::consulta(cn(), QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_MONEDAS"), {});
  if (!lookup::interno::hayFila(rs)) return r;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString codigo = vb::Trim(lookup::interno::sinNulo(rs(QStringLiteral("CODIGO")).Value()));
    if (vb::IsNumeric(codigo))
      r.append({static_cast<int>(vb::Val(codigo)), vb::Trim(lookup::interno::sinNulo(rs(QStringLiteral("DESCRIPCION")).Value()))});
  }
  return r;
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
  for (const Moneda& m : monedas()) descripciones.insert(m.numero, m.descripcion);
  // Every list of the kind, with the article's row in it when it has one.
  ado::Recordset rs = lookup::interno::consulta(
      cn(),
      QStringLiteral("SELECT C.IDLISTA, C.NOMBRE, T.ID, T.COSTO, T.PRECIO1, T.PRECIO2, T.PRECIO3, T.PRECIO4, "
                     "T.PRECIO5, T.PRECIO6, T.PRECIO7, T.PRECIO8, T.IDMONEDA "
                     "FROM V_TARIFARIOCAB C LEFT JOIN V_TARIFARIO T ON T.IDLISTA = C.IDLISTA AND "
                     "T.TIPOLISTA = C.TIPOLISTA AND T.IDARTICULO = ? WHERE C.TIPOLISTA = ? ORDER BY C.IDLISTA"),
      {vb::Variant(articulo), vb::Variant(tipoDe(*this, lvw))});
  if (!lookup::interno::hayFila(rs)) return;
  for (; !rs.Eof(); rs.MoveNext()) {
    auto* item = new QTreeWidgetItem(lvw);
    const bool esta = !rs(QStringLiteral("ID")).Value().isNull();
    item->setText(kSubNombre - 1, vb::Trim(lookup::interno::sinNulo(rs(QStringLiteral("NOMBRE")).Value())));
    // The code as stored ("   1" for list 1): the rows of the list are found by it.
    item->setText(kSubCodigo - 1, lookup::interno::sinNulo(rs(QStringLiteral("IDLISTA")).Value()));
    if (esta) {
      item->setText(kSubCosto - 1, importe(rs(QStringLiteral("COSTO")).Value(), mDecimales));
      for (int n = 1; n <= 8; ++n)
        item->setText(kSubCosto + n - 1, importe(rs(QStringLiteral("PRECIO%1").arg(n)).Value(), mDecimales));
      const vb::Variant moneda = rs(QStringLiteral("IDMONEDA")).Value();
      if (!moneda.isNull()) item->setText(kSubMoneda - 1, descripciones.value(static_cast<int>(vb::Val(moneda.toString()))));
    }
    item->setCheckState(0, esta ? Qt::Checked : Qt::Unchecked);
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

void frmMA_Articulos::GrabaListasDePrecios(QTreeWidget* lvw) {
  const QLineEdit* codigo = txtFields.ByDataField(QStringLiteral("IdArticulo"));
  CodigoGrabado = util().FormatoCodigo(vb::Trim(codigo ? codigo->text() : QString()), 25);
  const QString tipo = tipoDe(*this, lvw);
  QHash<QString, int> numeros;
  for (const Moneda& m : monedas()) numeros.insert(m.descripcion.toUpper(), m.numero);
  QStringList escritas;
  for (int i = 0; i < lvw->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lvw->topLevelItem(i);
    if (item->checkState(0) != Qt::Checked) continue;
    const QString lista = item->text(kSubCodigo - 1);
    QList<vb::Variant> valores{vb::Variant(util().ValorMoneda(item->text(kSubCosto - 1)))};
    for (int n = 1; n <= 8; ++n) valores << vb::Variant(util().ValorMoneda(item->text(kSubCosto + n - 1)));
    const int moneda = numeros.value(vb::Trim(item->text(kSubMoneda - 1)).toUpper(), 0);
    valores << (moneda == 0 ? vb::Variant::Null() : vb::Variant(static_cast<std::int32_t>(moneda)));
    valores << vb::Variant(lista) << vb::Variant(tipo) << vb::Variant(CodigoGrabado);
    long cambiadas = 0;
    {
      ado::Command cmd;
      cmd.setActiveConnection(cn());
      cmd.setCommandText(QStringLiteral(
          "UPDATE V_TARIFARIO SET COSTO = ?, PRECIO1 = ?, PRECIO2 = ?, PRECIO3 = ?, PRECIO4 = ?, PRECIO5 = ?, "
          "PRECIO6 = ?, PRECIO7 = ?, PRECIO8 = ?, IDMONEDA = COALESCE(?, IDMONEDA), DESDETRIGGER = 0 "
          "WHERE IDLISTA = ? AND TIPOLISTA = ? AND IDARTICULO = ?"));
      cmd.Execute(&cambiadas, valores);
    }
    escritas << LiteralSql(lista);
    if (cambiadas > 0) continue;
    lookup::interno::consulta(
        cn(),
        QStringLiteral("INSERT INTO V_TARIFARIO (COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, "
                       "PRECIO7, PRECIO8, IDMONEDA, IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, CONIVA, DESDETRIGGER) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, COALESCE(?, 1), ?, ?, ?, ?, 0, 0)"),
        valores << vb::Variant(item->text(kSubNombre - 1)));
  }
  if (escritas.isEmpty()) return;
  // The points of sale get the rows as committed, all of a view at once.
  const QString condicion = QStringLiteral("IDARTICULO = ") + LiteralSql(CodigoGrabado) +
                            QStringLiteral(" AND TIPOLISTA = ") + LiteralSql(tipo) + QStringLiteral(" AND IDLISTA IN (") +
                            escritas.join(u',') + u')';
  TrasConfirmar << [condicion] {
    ActualizaGEmpresas(QStringLiteral("V_TARIFARIO"), 1, {}, {}, {}, {}, {}, {}, condicion);
  };
}
