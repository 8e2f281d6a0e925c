#include "commandbar/EstiloBarra.h"

#include "CommandBarTestSupport.h"
#include "platform/ui/PropertyBag.h"
#include "platform/vb/VbError.h"

#include <QSignalSpy>
#include <functional>

using namespace commandbar;
using EstiloBarra::RGB;
using ui::PropertyBag;

namespace {

class Propiedades : public bartest::BarTest {
 protected:
  QStringList reportes(QSignalSpy& spy) {
    QStringList names;
    for (const auto& args : spy) names << args.at(0).toString();
    spy.clear();
    return names;
  }
};

// The design the host windows save: item height 600, the colours of style 2,
// a developer's icon folder and every item state.
PropertyBag disenoDeLosHosts() {
  PropertyBag bag;
  bag.WriteProperty("ItemHeight", 600.0f, 520.0f);
  bag.WriteProperty("NormalBackColor", QVariant::fromValue<qint32>(RGB(42, 42, 42)));
  bag.WriteProperty("ActiveBackColor", QVariant::fromValue<qint32>(RGB(59, 59, 59)));
  bag.WriteProperty("ActiveBarColor", QVariant::fromValue<qint32>(RGB(204, 204, 204)));
  bag.WriteProperty("ImageFolder", QStringLiteral("C:\\Desarrollo\\img_menu\\"));
  const std::tuple<const char*, bool, bool> estados[] = {
      {"Nuevo", true, true},          {"Borrar", true, true},      {"Reporte", true, true},
      {"consultar", true, true},      {"Planilla", true, false},   {"Cancelar", true, true},
      {"Grabar", true, true},         {"Cerrar", true, true},      {"Cliente", true, false},
      {"Pedido", true, false},        {"Remito", true, false},     {"Cajero", true, false},
      {"Caja", false, false},         {"UnidadNegocio", true, false}, {"Importar", true, false},
      {"ProcesarIA", true, false},    {"Pantalla", true, false},   {"Impresora", true, false},
      {"Compartir", true, false},     {"Ajustes", true, false},    {"Cambiar", false, false},
      {"Change", false, false},       {"Caus", false, false}};
  for (const auto& [key, enabled, visible] : estados) {
    bag.WriteProperty(QString::fromLatin1(key) + "Enabled", enabled);
    bag.WriteProperty(QString::fromLatin1(key) + "Visible", visible);
  }
  return bag;
}

}  // namespace

TEST_F(Propiedades, ItemStatePropertiesActOnTheirItemAndReportTheirOwnName) {
  UtilCor bar;
  QSignalSpy spy(&bar, &UtilCor::PropertyChanged);
  bar.setConsultaEnabled(false);
  EXPECT_FALSE(bar.ItemEnabled("CONSULTAR"));
  bar.setconsultarEnabled(true);
  EXPECT_TRUE(bar.ConsultaEnabled());
  bar.setCajaVisible(true);  // not an item of the standard set: nothing, but reported
  EXPECT_FALSE(bar.CajaVisible());
  EXPECT_EQ(reportes(spy), (QStringList{"ConsultaEnabled", "consultarEnabled", "CajaVisible"}));

  try {
    bar.setGrabarEnabled(QStringLiteral("quizas"));
    FAIL() << "no error";
  } catch (const vb::VbError& e) {
    EXPECT_EQ(e.Number, vb::errTypeMismatch);
  }
  EXPECT_TRUE(bar.GrabarEnabled());
  EXPECT_TRUE(spy.isEmpty());
}

TEST_F(Propiedades, AnEmptyBarLoadsTheStandardItemsWhenAnItemStateIsUsed) {
  UtilCor bar;
  bar.ClearItems();
  EXPECT_TRUE(bar.NuevoVisible());
  EXPECT_EQ(bar.ItemCount(), 19);

  bar.ClearItems();
  bar.AddItem("CARGARAPIDA", "Carga", "");
  EXPECT_FALSE(bar.NuevoEnabled());
  bar.setNuevoEnabled(true);
  EXPECT_EQ(bar.ItemCount(), 1);
  PropertyBag bag;
  bar.WriteProperties(bag);
  int itemKeys = 0;
  for (const QString& name : bag.Names()) {
    if (!name.endsWith("Enabled") && !name.endsWith("Visible")) continue;
    if (name == "CompartirChecked" || name == "Enabled") continue;
    ++itemKeys;
    EXPECT_FALSE(bag.ReadProperty(name).toBool()) << name.toStdString();
  }
  EXPECT_EQ(itemKeys, 46);
  EXPECT_TRUE(bag.Contains("consultarEnabled"));
}

TEST_F(Propiedades, SettersCheckTheirValues) {
  UtilCor bar;
  QSignalSpy spy(&bar, &UtilCor::PropertyChanged);
  bar.setItemHeight(300);
  EXPECT_EQ(bar.ItemHeight(), 480.0f);
  bar.setItemGap(-500);
  EXPECT_EQ(bar.ItemGap(), -300.0f);
  reportes(spy);
  bar.setSeparacionBotones(45);
  EXPECT_EQ(bar.ButtonGap(), 45.0f);
  EXPECT_EQ(reportes(spy), (QStringList{"ButtonGap", "SeparacionBotones"}));
  bar.setTopBotones(25);
  EXPECT_EQ(bar.TopOffset(), 25.0f);
  EXPECT_EQ(reportes(spy), (QStringList{"TopOffset", "TopBotones"}));
  bar.setGroupGap(-1);
  EXPECT_EQ(bar.GroupGap(), 0.0f);
  bar.setGroupBreakTag("  cerrar ");
  EXPECT_EQ(bar.GroupBreakAfterTag(), "CERRAR");

  reportes(spy);
  bar.setIconSize(0);
  EXPECT_TRUE(spy.isEmpty());
  bar.setIconPx(0);
  EXPECT_EQ(bar.IconPx(), 42);
  EXPECT_EQ(bar.IconSize(), 630.0f);
  bar.setIconSize(480);
  EXPECT_EQ(bar.IconPx(), 32);
  bar.setTamanoIcono(24);
  EXPECT_EQ(bar.IconSize(), 360.0f);
  EXPECT_EQ(reportes(spy), (QStringList{"IconPx", "IconSize", "IconPx", "TamanoIcono"}));

  bar.setHorizontal(true);
  EXPECT_FALSE(bar.AutoOrientacion());
  bar.setAutoOrientacion(true);
  EXPECT_TRUE(bar.ModoHorizontal());

  bar.setImageFolder("/carpeta/iconos");
  EXPECT_EQ(bar.ImageFolder(), "/carpeta/iconos/");
  bar.setImageFolder("   ");
  EXPECT_EQ(bar.ImageFolder(), "");

  bar.setConTitulo(false);
  EXPECT_FALSE(bar.MostrarTitulo());
  bar.setEstilo(7);
  EXPECT_EQ(bar.Estilo(), 2);
  EXPECT_EQ(bar.NormalBackColor(), RGB(42, 42, 42));
}

TEST_F(Propiedades, ThemeResolvesTheStyleOfTheSettingsFile) {
  bartest::EscribirIni("[ADMINStyles]\nStyles=2\n[ANAStyles]\nStyles=4\n");
  UtilCor bar;
  EXPECT_EQ(bar.Theme(), 3);
  bar.setEstilo(1);
  bar.setTheme(5);  // the number given is not used
  EXPECT_EQ(bar.Theme(), 3);
  bar.setContextUserName("  ana ");
  EXPECT_EQ(bar.ContextUserName(), "ana");
  EXPECT_EQ(bar.Theme(), 5);
  EXPECT_EQ(bar.NormalBackColor(), RGB(122, 122, 122));
}

TEST_F(Propiedades, PrinterAndShareToggles) {
  UtilCor bar;
  EXPECT_TRUE(bar.ImpresoraCheckable());
  EXPECT_FALSE(bar.CompartirCheckable());
  bar.setCompartirChecked(true);  // not checkable: ignored
  EXPECT_FALSE(bar.CompartirChecked());
  bar.setImpresoraChecked(true);
  EXPECT_TRUE(bar.ItemChecked("impresora"));
  bar.setImpresoraCheckable(false);
  EXPECT_FALSE(bar.ImpresoraChecked());

  bar.SetItemChecked("GRABAR", true);  // not checkable: nothing
  EXPECT_FALSE(bar.ItemChecked("GRABAR"));
  bar.SetItemCheckable("GRABAR", true);
  bar.SetItemChecked("GRABAR", true);
  EXPECT_TRUE(bar.ItemChecked("GRABAR"));
  bar.SetItemCheckable("GRABAR", false);
  EXPECT_FALSE(bar.ItemChecked("GRABAR"));
  EXPECT_FALSE(bar.ItemCheckable("NADA"));
}

TEST_F(Propiedades, ADesignWithoutEntriesLoadsTheRunTimeDefaults) {
  UtilCor bar;
  bar.InitProperties();
  EXPECT_EQ(bar.ItemHeight(), 520.0f);
  EXPECT_EQ(bar.IconPx(), 42);
  bar.ReadProperties(PropertyBag());
  EXPECT_TRUE(bar.Enabled());
  EXPECT_TRUE(bar.ShowCaptions());
  EXPECT_FALSE(bar.SoloTitulo());
  EXPECT_FALSE(bar.Horizontal());
  EXPECT_TRUE(bar.AutoOrientacion());
  EXPECT_EQ(bar.ItemHeight(), 600.0f);
  EXPECT_EQ(bar.ItemGap(), 0.0f);
  EXPECT_EQ(bar.TopOffset(), 10.0f);
  EXPECT_EQ(bar.GroupGap(), 0.0f);
  EXPECT_EQ(bar.GroupBreakAfterTag(), "");
  EXPECT_EQ(bar.IconPx(), 32);
  EXPECT_EQ(bar.IconSize(), 480.0f);
  EXPECT_EQ(bar.Theme(), 1);  // the settings service answers "0" for this user
  EXPECT_TRUE(bar.ImpresoraCheckable());
  EXPECT_FALSE(bar.CompartirCheckable());
  EXPECT_EQ(bar.ItemCount(), 19);
}

// Saved entries and their precedence: the later alias wins, a gap of 30
// saved alone is the old default.
TEST_F(Propiedades, LoadingFollowsThePrecedenceOfTheAliases) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<const char*, QVariant>> entradas;
    std::function<void(const UtilCor&)> comprobar;
  };
  const Caso casos[] = {
      {"GapSolo30", {{"ItemGap", 30.0f}}, [](const UtilCor& b) { EXPECT_EQ(b.ItemGap(), 0.0f); }},
      {"Gap45", {{"ItemGap", 45.0f}}, [](const UtilCor& b) { EXPECT_EQ(b.ItemGap(), 45.0f); }},
      {"ButtonGapGana", {{"ItemGap", 45.0f}, {"ButtonGap", 30.0f}, {"SeparacionBotones", 60.0f}},
       [](const UtilCor& b) { EXPECT_EQ(b.ItemGap(), 30.0f); }},
      {"Separacion", {{"SeparacionBotones", -900.0f}}, [](const UtilCor& b) { EXPECT_EQ(b.ItemGap(), -300.0f); }},
      {"TopOffsetGana", {{"TopOffset", 50.0f}, {"TopBotones", 70.0f}},
       [](const UtilCor& b) { EXPECT_EQ(b.TopOffset(), 50.0f); }},
      {"TopBotones", {{"TopBotones", 70.0f}}, [](const UtilCor& b) { EXPECT_EQ(b.TopOffset(), 70.0f); }},
      {"ConTituloGana", {{"ShowCaptions", true}, {"MostrarTitulo", true}, {"ConTitulo", false}},
       [](const UtilCor& b) { EXPECT_FALSE(b.ShowCaptions()); }},
      {"TamanoIconoGana", {{"IconSize", 300.0f}, {"IconPx", 24}, {"TamanoIcono", 42}},
       [](const UtilCor& b) { EXPECT_EQ(b.IconPx(), 42); }},
      {"IconSizeSolo", {{"IconSize", 300.0f}}, [](const UtilCor& b) { EXPECT_EQ(b.IconPx(), 20); }},
      {"AlturaSinMinimo", {{"ItemHeight", 300.0f}}, [](const UtilCor& b) { EXPECT_EQ(b.ItemHeight(), 300.0f); }},
      {"GrupoPorAlias", {{"GroupBreakTag", QStringLiteral(" cerrar")}},
       [](const UtilCor& b) { EXPECT_EQ(b.GroupBreakAfterTag(), "CERRAR"); }},
      {"CompartirMarcado", {{"CompartirChecked", true}}, [](const UtilCor& b) { EXPECT_TRUE(b.CompartirChecked()); }},
      {"Compacto", {{"EstiloVSCode", true}, {"ShowCaptions", false}},
       [](const UtilCor& b) {
         EXPECT_EQ(b.NormalBackColor(), RGB(52, 52, 52));
         EXPECT_EQ(b.ItemHeight(), 600.0f);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    PropertyBag bag;
    for (const auto& [k, v] : c.entradas) bag.WriteProperty(QString::fromLatin1(k), v);
    UtilCor bar;
    bar.ReadProperties(bag);
    c.comprobar(bar);
  }
}

TEST_F(Propiedades, TheHostsDesignLoadsWithTheStyleAndFolderOfTheSettingsFile) {
  bartest::EscribirIni("[ADMINStyles]\nStyles=0\n[VeskGestion]\nPathSistema=/opt/vesk\n");
  UtilCor bar;
  bar.ReadProperties(disenoDeLosHosts());
  EXPECT_EQ(bar.NormalBackColor(), RGB(96, 138, 204));
  EXPECT_EQ(bar.ImageFolder(), "/opt/vesk/img_menu/");
  EXPECT_EQ(bar.ItemHeight(), 600.0f);
  for (int i = 0; i < bar.ItemCount(); ++i) {
    const bool shown = QStringList{"NUEVO", "BORRAR", "REPORTE", "CONSULTAR", "CANCELAR", "GRABAR", "CERRAR"}.contains(
        bar.Item(i).Key);
    EXPECT_EQ(bar.Item(i).Visible, shown) << bar.Item(i).Key.toStdString();
    EXPECT_TRUE(bar.Item(i).Enabled);
  }

  PropertyBag saved;
  bar.WriteProperties(saved);
  EXPECT_EQ(saved.ReadProperty("NormalBackColor").toLongLong(), RGB(96, 138, 204));
  EXPECT_EQ(saved.ReadProperty("Estilo").toInt(), 1);
  EXPECT_EQ(saved.ReadProperty("ItemHeight").toFloat(), 600.0f);
  EXPECT_FALSE(saved.ReadProperty("PlanillaVisible").toBool());
  EXPECT_TRUE(saved.ReadProperty("PlanillaEnabled").toBool());
}

TEST_F(Propiedades, SavingLeavesOutDefaultsAndReadsBackThroughJson) {
  UtilCor bar;
  bar.setItemHeight(520);
  bar.setHorizontal(true);
  bar.setGroupGap(460);
  bar.setGroupBreakAfterTag("cerrar");
  bar.setContextDbName("ventas");
  bar.SetItemVisible("PLANILLA", true);
  PropertyBag bag;
  bar.WriteProperties(bag);
  EXPECT_FALSE(bag.Contains("ItemHeight"));
  EXPECT_FALSE(bag.Contains("Enabled"));
  EXPECT_TRUE(bag.Contains("ModoHorizontal"));
  EXPECT_FALSE(bag.ReadProperty("AutoOrientacion", true).toBool());

  bool ok = false;
  const PropertyBag read = PropertyBag::fromJson(bag.toJson(), &ok);
  ASSERT_TRUE(ok);
  UtilCor other;
  other.ReadProperties(read);
  EXPECT_EQ(other.ItemHeight(), 600.0f);  // 520 was left out and loads as 600
  EXPECT_TRUE(other.Horizontal());
  EXPECT_FALSE(other.AutoOrientacion());
  EXPECT_EQ(other.GroupGap(), 460.0f);
  EXPECT_EQ(other.GroupBreakAfterTag(), "CERRAR");
  EXPECT_EQ(other.ContextDbName(), "ventas");
  EXPECT_TRUE(other.PlanillaVisible());
}
