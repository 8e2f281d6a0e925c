#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/FilaDatos.h"
#include "platform/corwprint/ProveedorEsquema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/ControlData.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

using corwprint::CamposForm;

namespace {

CamposForm& cf() { return CamposForm::instancia(); }

// A window with a control array txtFields (members carry Index and
// DataField), a data check box and a plain label.
struct Ventana {
  QWidget w;
  std::vector<QLineEdit*> txtFields;
  QCheckBox* chk = nullptr;
  QLabel* etiqueta = nullptr;

  explicit Ventana(const QStringList& campos) {
    auto* capa = new QVBoxLayout(&w);
    for (int i = 0; i < campos.size(); ++i) {
      auto* e = new QLineEdit(QStringLiteral("texto %1").arg(i), &w);
      e->setObjectName("txtFields");
      e->setProperty("Index", i);
      e->setProperty("DataField", campos[i]);
      capa->addWidget(e);
      txtFields.push_back(e);
    }
    chk = new QCheckBox(&w);
    chk->setProperty("DataField", "Exento");
    chk->setChecked(true);
    etiqueta = new QLabel("fijo", &w);
    capa->addWidget(chk);
    capa->addWidget(etiqueta);
  }
};

TEST(IndiceCampo, FindsTheMemberByDataFieldIgnoringCase) {
  Ventana v({"IdArticulo", "Descripcion", "PRECIO1"});
  EXPECT_EQ(cf().IndiceCampo("idarticulo", v.txtFields), 0);
  EXPECT_EQ(cf().IndiceCampo("precio1", v.txtFields), 2);
  EXPECT_EQ(cf().IndiceCampo("Costo", v.txtFields), -1);
  // The member's own Index counts, not its place in the container.
  v.txtFields[2]->setProperty("Index", 67);
  EXPECT_EQ(cf().IndiceCampo("Precio1", v.txtFields), 67);
  // Without an Index the place is the index.
  QList<QWidget*> sueltos{v.chk, v.etiqueta};
  v.chk->setProperty("Index", QVariant());
  EXPECT_EQ(cf().IndiceCampo("EXENTO", sueltos), 0);
}

TEST(IndiceCampo, WorksOnTheWindowsControlArrays) {
  QWidget w;
  ui::ControlArray<QLineEdit> txtFields;
  for (int i : {0, 7, 49}) ui::SetDataField(txtFields.Add(i, new QLineEdit(&w)), QStringLiteral("F%1").arg(i));
  EXPECT_EQ(cf().IndiceCampo("f49", txtFields), 49);
  EXPECT_EQ(cf().IndiceCampo("F1", txtFields), -1);
  EXPECT_TRUE(corwprint::Utilidades::instancia().EsElementoDeArreglo(txtFields[7]));
}

TEST(Teclas, AdvanceKeys) {
  for (int k : {13, 38, 40}) EXPECT_TRUE(cf().EsTeclaAvance(k)) << k;
  for (int k : {9, 27, 37, 39, 65, 0}) EXPECT_FALSE(cf().EsTeclaAvance(k)) << k;
  EXPECT_EQ(cf().CaracterDecimal(), ".");
}

struct FiltroCase {
  const char* tipo;
  const char* texto;
  int tecla;
  int esperada;
};

class FiltrarTecla : public ::testing::TestWithParam<FiltroCase> {};

TEST_P(FiltrarTecla, KeepsChangesOrCancelsByTheBoxKind) {
  const auto& c = GetParam();
  QLineEdit e(QString::fromLatin1(c.texto));
  e.setProperty("TipoDato", c.tipo);
  int tecla = c.tecla;
  cf().FiltrarTecla(&e, tecla);
  EXPECT_EQ(tecla, c.esperada) << c.tipo << " '" << c.texto << "' key " << c.tecla;
}

INSTANTIATE_TEST_SUITE_P(
    Teclas, FiltrarTecla,
    ::testing::Values(FiltroCase{"N", "12", '5', '5'}, FiltroCase{"N", "12", 'a', 0}, FiltroCase{"N", "12", ',', '.'},
                      FiltroCase{"N", "12", '.', '.'}, FiltroCase{"N", "1.2", ',', 0}, FiltroCase{"N", "1.2", '.', 0},
                      FiltroCase{"N", "", '-', '-'}, FiltroCase{"N", "12", 8, 8}, FiltroCase{"N", "12", 13, 13},
                      FiltroCase{"F", "01", '/', '/'}, FiltroCase{"F", "01", 'x', 0}, FiltroCase{"F", "01", '7', '7'},
                      FiltroCase{"T", "ab", 'x', 'x'}, FiltroCase{"", "ab", '.', '.'}));

TEST(FiltrarTeclaSeleccion, ADecimalPointMayReplaceTheSelectedOne) {
  QLineEdit e("1.5");
  e.setProperty("TipoDato", "N");
  e.selectAll();
  int tecla = ',';
  cf().FiltrarTecla(&e, tecla);
  EXPECT_EQ(tecla, '.');
}

TEST(MoverFoco, EnterAndDownGoForwardUpGoesBackSkippingDisabledBoxes) {
  Ventana v({"a", "b", "c"});
  v.w.show();
  QApplication::setActiveWindow(&v.w);
  v.txtFields[1]->setEnabled(false);
  v.txtFields[0]->setFocus();
  EXPECT_TRUE(cf().MoverFoco(13, v.txtFields[0]));
  EXPECT_EQ(v.w.focusWidget(), v.txtFields[2]);
  EXPECT_TRUE(cf().MoverFoco(38, v.txtFields[2]));
  EXPECT_EQ(v.w.focusWidget(), v.txtFields[0]);
  EXPECT_TRUE(cf().MoverFoco(40, v.txtFields[0]));
  EXPECT_EQ(v.w.focusWidget(), v.txtFields[2]);
  EXPECT_FALSE(cf().MoverFoco(65, v.txtFields[2]));
  EXPECT_EQ(v.w.focusWidget(), v.txtFields[2]);
}

TEST(LimpiarCampos, BlanksTheDataControlsOnly) {
  Ventana v({"IdArticulo", "Descripcion"});
  cf().LimpiarCampos(&v.w);
  EXPECT_EQ(v.txtFields[0]->text(), "");
  EXPECT_EQ(v.txtFields[1]->text(), "");
  EXPECT_FALSE(v.chk->isChecked());
  EXPECT_EQ(v.etiqueta->text(), "fijo");
}

TEST(LimpiarCampos, ModeOneSparesTheCodeBox) {
  Ventana v({"IdArticulo", "Descripcion"});
  cf().LimpiarCampos(&v.w, 1);
  EXPECT_EQ(v.txtFields[0]->text(), "texto 0");
  EXPECT_EQ(v.txtFields[1]->text(), "");
}

TEST(LimpiarCampos, ANamedArrayAndSparedFieldsLimitTheBlanking) {
  Ventana v({"IdArticulo", "Descripcion", "Costo"});
  cf().LimpiarCampos(&v.w, 0, "costo", "txtfields");
  EXPECT_EQ(v.txtFields[0]->text(), "");
  EXPECT_EQ(v.txtFields[1]->text(), "");
  EXPECT_EQ(v.txtFields[2]->text(), "texto 2");
  EXPECT_TRUE(v.chk->isChecked());  // not a member of txtFields
}

class EsquemaFalso : public corwprint::ProveedorEsquema {
 public:
  QStringList pedidos;
  QList<corwprint::ColumnaTabla> ColumnasTabla(const QString& tabla, const QString& conexion) override {
    pedidos << tabla + "@" + conexion;
    using T = corwprint::ColumnaTabla::Tipo;
    return {{"IDARTICULO", 25, T::Texto}, {"descripcion", 60, T::Texto}, {"Costo", 8, T::Numero},
            {"FhAlta", 8, T::Fecha}};
  }
};

class PrepararCampos : public ::testing::Test {
 protected:
  void TearDown() override { CamposForm::setProveedorEsquema(nullptr); }
};

TEST_F(PrepararCampos, TakesLengthsAndKindsFromTheTablesColumns) {
  Ventana v({"IdArticulo", "Descripcion", "Costo", "FhAlta", "Notas"});
  v.txtFields[2]->setMaxLength(5);
  auto esquema = std::make_shared<EsquemaFalso>();
  CamposForm::setProveedorEsquema(esquema);
  cf().PrepararCampos(v.txtFields, "V_MA_ARTICULOS", "cnn");
  EXPECT_EQ(esquema->pedidos, QStringList{"V_MA_ARTICULOS@cnn"});
  EXPECT_EQ(v.txtFields[0]->maxLength(), 25);
  EXPECT_EQ(v.txtFields[1]->maxLength(), 60);
  EXPECT_EQ(v.txtFields[2]->maxLength(), 5);  // numbers keep their own
  EXPECT_EQ(v.txtFields[2]->property("TipoDato").toString(), "N");
  EXPECT_EQ(v.txtFields[3]->property("TipoDato").toString(), "F");
  EXPECT_EQ(v.txtFields[4]->maxLength(), 32767);  // no such column
  EXPECT_FALSE(v.txtFields[4]->property("TipoDato").isValid());
}

TEST_F(PrepararCampos, WithoutASourceTheBoxesStayAsTheyAre) {
  Ventana v({"IdArticulo"});
  cf().PrepararCampos(v.txtFields, "V_MA_ARTICULOS", "cnn");
  EXPECT_EQ(v.txtFields[0]->maxLength(), 32767);
}

class FilaFalsa : public corwprint::FilaDatos {
 public:
  QHash<QString, vb::Variant> valores;
  QStringList orden;
  void poner(const QString& c, const vb::Variant& v) {
    orden << c;
    valores.insert(c, v);
  }
  QStringList Columnas() const override { return orden; }
  vb::Variant Valor(const QString& c) const override { return valores.value(c); }
};

TEST(MostrarRegistro, FillsMembersByColumnWithAmountsThatReadBack) {
  Ventana v({"idarticulo", "Costo", "Precio1", "CodigoBarra", "SinColumna"});
  FilaFalsa fila;
  fila.poner("IDARTICULO", QStringLiteral("   123"));
  fila.poner("COSTO", vb::Currency::fromRaw(12345678));  // 1234.5678
  fila.poner("PRECIO1", 1500.25);
  fila.poner("CODIGOBARRA", vb::Variant::Null());
  fila.poner("EXENTO", vb::Variant(false));
  cf().MostrarRegistro(v.txtFields, fila);
  QList<QWidget*> chk{v.chk};
  cf().MostrarRegistro(chk, fila);

  const auto& u = corwprint::Utilidades::instancia();
  EXPECT_EQ(v.txtFields[0]->text(), "   123");
  EXPECT_EQ(u.ValorMoneda(v.txtFields[1]->text()).raw(), 12345678) << v.txtFields[1]->text().toStdString();
  EXPECT_EQ(u.ValorMoneda(v.txtFields[2]->text()).raw(), 15002500) << v.txtFields[2]->text().toStdString();
  EXPECT_EQ(v.txtFields[3]->text(), "");
  EXPECT_EQ(v.txtFields[4]->text(), "texto 4");
  EXPECT_FALSE(v.chk->isChecked());
}

}  // namespace
