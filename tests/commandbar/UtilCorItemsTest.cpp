#include "commandbar/ItemsEstandar.h"

#include "CommandBarTestSupport.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/VbError.h"

#include <QStringList>
#include <functional>

using namespace commandbar;

namespace {

// Records the bar's events in order, as "click:KEY" and "check:KEY=1".
struct Eventos {
  QStringList log;
  explicit Eventos(UtilCor& bar) {
    QObject::connect(&bar, &UtilCor::click, [this](QString& key) { log << "click:" + key; });
    QObject::connect(&bar, &UtilCor::CheckClick,
                     [this](QString& key, bool& on) { log << QStringLiteral("check:%1=%2").arg(key).arg(on ? 1 : 0); });
  }
};

class Items : public bartest::BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    bar = std::make_unique<UtilCor>();
    bartest::Medir(*bar, 80, 600);
    eventos = std::make_unique<Eventos>(*bar);
  }
  std::unique_ptr<UtilCor> bar;
  std::unique_ptr<Eventos> eventos;
};

struct CasoTecla {
  const char* nombre;
  int tecla;
  std::function<void(UtilCor&)> preparar;
  const char* clave;  // "" when nothing is raised
};

class Teclas : public Items, public ::testing::WithParamInterface<CasoTecla> {};

void nada(UtilCor&) {}

}  // namespace

TEST_P(Teclas, KeyAnalisisRaisesTheItemsKey) {
  const CasoTecla c = GetParam();
  c.preparar(*bar);
  int code = c.tecla;
  bar->KeyAnalisis(code);
  EXPECT_EQ(code, c.tecla);
  const QStringList expected = *c.clave ? QStringList{QStringLiteral("click:") + c.clave} : QStringList{};
  EXPECT_EQ(eventos->log, expected);
  EXPECT_EQ(bar->ActiveIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Teclas,
    ::testing::Values(
        CasoTecla{"EscCancela", 27, nada, "CANCELAR"},
        CasoTecla{"EscCierraSinCancelar", 27, [](UtilCor& b) { b.SetItemEnabled("CANCELAR", false); }, "CERRAR"},
        CasoTecla{"EscCierraConCancelarOculto", 27, [](UtilCor& b) { b.SetItemVisible("cancelar", false); }, "CERRAR"},
        CasoTecla{"EscSinNinguno", 27,
                  [](UtilCor& b) {
                    b.SetItemVisible("CANCELAR", false);
                    b.SetItemEnabled("CERRAR", false);
                  },
                  ""},
        CasoTecla{"EscSinItems", 27, [](UtilCor& b) { b.ClearItems(); }, ""},
        CasoTecla{"F2", 113, nada, "GRABAR"},
        CasoTecla{"F3", 114, nada, "NUEVO"},
        CasoTecla{"F3Deshabilitado", 114, [](UtilCor& b) { b.setNuevoEnabled(false); }, ""},
        CasoTecla{"F4", 115, nada, "REPORTE"},
        CasoTecla{"F5", 116, nada, "CONSULTAR"},
        CasoTecla{"F6Oculto", 117, nada, ""},
        CasoTecla{"F6Visible", 117, [](UtilCor& b) { b.setPlanillaVisible(true); }, "PLANILLA"},
        CasoTecla{"F10", 121, nada, "BORRAR"},
        CasoTecla{"F2ConBarraDeshabilitada", 113, [](UtilCor& b) { b.setEnabled(false); }, "GRABAR"},
        CasoTecla{"F2ItemPropio", 113, [](UtilCor& b) { b.ClearItems(); b.AddItem(" grabar ", "Guardar", ""); }, "GRABAR"},
        CasoTecla{"F1", 112, nada, ""},
        CasoTecla{"F7", 118, nada, ""},
        CasoTecla{"F8", 119, nada, ""},
        CasoTecla{"F9", 120, nada, ""},
        CasoTecla{"F11", 122, nada, ""},
        CasoTecla{"F12", 123, nada, ""},
        CasoTecla{"Enter", 13, nada, ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Items, AClickRaisesTheKeyInUpperCaseAndMakesTheItemActive) {
  bar->AddItem("CargaRapida", "Carga rápida", "");
  const int slot = bar->ItemCount() - 1;
  bartest::Clic(bar.get(), bartest::Centro(*bar, slot));
  EXPECT_EQ(eventos->log, QStringList{"click:CARGARAPIDA"});
  EXPECT_EQ(bar->ActiveIndex(), slot);
  bartest::Clic(bar.get(), bartest::Centro(*bar, 0));
  EXPECT_EQ(eventos->log.last(), "click:NUEVO");
  EXPECT_EQ(bar->ActiveIndex(), 0);
}

TEST_F(Items, ClicksOnUnusableItemsRaiseNothing) {
  const QPointF nuevo = bartest::Centro(*bar, 0);
  bar->SetItemEnabled("NUEVO", false);
  bartest::Clic(bar.get(), nuevo);
  bar->SetItemEnabled("NUEVO", true);
  bar->setEnabled(false);
  bartest::Clic(bar.get(), nuevo);
  bar->setEnabled(true);
  bar->SetItemVisible("NUEVO", false);
  bartest::Clic(bar.get(), nuevo);  // BORRAR moved up: it is the one there now
  EXPECT_EQ(eventos->log, QStringList{"click:BORRAR"});
  bartest::Clic(bar.get(), QPointF(1000, 8900));  // below the last tile
  EXPECT_EQ(eventos->log.size(), 1);
}

TEST_F(Items, AnErrorInTheHostsHandlerIsShownAndDoesNotEscape) {
  ui::Script::enable();
  ui::Script::clear();
  QObject::connect(bar.get(), &UtilCor::click, [](QString&) { vb::Raise(vb::errDivisionByZero); });
  EXPECT_NO_THROW(bartest::Clic(bar.get(), bartest::Centro(*bar, 0)));
  EXPECT_EQ(eventos->log, QStringList{"click:NUEVO"});
  EXPECT_EQ(ui::Script::prompts(), QStringList{vb::VbError::standardDescription(vb::errDivisionByZero)});
  ui::Script::disable();
}

TEST_F(Items, CheckableItemsToggleBeforeTheClick) {
  bar->AddItem("Filtro", "Filtro", "", true);
  const int slot = bar->ItemCount() - 1;
  bartest::Clic(bar.get(), bartest::Centro(*bar, slot));
  bartest::Clic(bar.get(), bartest::Centro(*bar, slot));
  EXPECT_EQ(eventos->log, (QStringList{"check:FILTRO=1", "click:FILTRO", "check:FILTRO=0", "click:FILTRO"}));
  EXPECT_EQ(bar->ActiveIndex(), slot);
  // Active, yet never painted as active.
  EXPECT_EQ(bar->Partes(slot).PicItem.backColor, bar->Partes(0).PicItem.backColor);

  // The printer item keeps its state in the bar's own properties.
  bar->setImpresoraVisible(true);
  bartest::Clic(bar.get(), bartest::Centro(*bar, 16));
  EXPECT_TRUE(bar->ImpresoraChecked());
  EXPECT_FALSE(bar->Item(16).Checked);
  EXPECT_EQ(eventos->log.mid(4), (QStringList{"check:IMPRESORA=1", "click:IMPRESORA"}));
}

TEST_F(Items, HoverFollowsTheMouseOverUsableItems) {
  bartest::Mover(bar.get(), bartest::Centro(*bar, 2));
  EXPECT_EQ(bar->HoverIndex(), 2);
  bartest::Mover(bar.get(), bartest::Centro(*bar, 2) + QPointF(0, 250));  // still its tile
  EXPECT_EQ(bar->HoverIndex(), 2);
  bar->SetItemEnabled("REPORTE", false);
  EXPECT_EQ(bar->HoverIndex(), -1);
  bartest::Mover(bar.get(), bartest::Centro(*bar, 2));
  EXPECT_EQ(bar->HoverIndex(), -1);
  bartest::Mover(bar.get(), bartest::Centro(*bar, 1));
  bartest::Mover(bar.get(), QPointF(1000, 8900));
  EXPECT_EQ(bar->HoverIndex(), -1);
}

TEST_F(Items, LosingTheFocusClearsActiveAndHover) {
  bar->SetActive("GRABAR");
  bartest::Mover(bar.get(), bartest::Centro(*bar, 1));
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(bar.get(), &out);
  EXPECT_EQ(bar->ActiveIndex(), -1);
  EXPECT_EQ(bar->HoverIndex(), -1);
}

struct CasoBadge {
  long cuenta;
  int guardada;
  const char* texto;
};

class Badges : public Items, public ::testing::WithParamInterface<CasoBadge> {};

TEST_P(Badges, ShowTheCountUpTo99) {
  const CasoBadge c = GetParam();
  bar->SetItemBadge("grabar", c.cuenta);
  EXPECT_EQ(bar->Item(6).BadgeCount, c.guardada);
  const PartesItem& p = bar->Partes(6);
  EXPECT_EQ(p.LblBadge.text, QString::fromLatin1(c.texto));
  EXPECT_EQ(p.LblBadge.visible, c.guardada > 0);
  const QRectF tile = p.PicItem.rect;
  EXPECT_EQ(p.LblBadge.rect, QRectF(tile.right() - 315, tile.top() + 75, 240, 225));
  EXPECT_EQ(p.LblBadge.backColor, 0xD77800);  // RGB(0,120,215)
}

INSTANTIATE_TEST_SUITE_P(Cuentas, Badges,
                         ::testing::Values(CasoBadge{0, 0, ""}, CasoBadge{1, 1, "1"}, CasoBadge{99, 99, "99"},
                                           CasoBadge{100, 100, "99+"}, CasoBadge{2500, 2500, "99+"},
                                           CasoBadge{-5, 0, ""}));

TEST_F(Items, AttentionMarksTheItem) {
  bar->SetItemAttention("GRABAR", true, -1);
  EXPECT_TRUE(bar->ItemAviso("grabar"));
  EXPECT_EQ(bar->Item(6).AttentionColor, 0x4040DC);  // RGB(220,64,64) kept
  const PartesItem& p = bar->Partes(6);
  EXPECT_FALSE(p.LblBadge.visible);  // a dot, no badge
  EXPECT_EQ(p.LblBadge.rect, QRectF(p.PicItem.rect.right() - 210, p.PicItem.rect.top() + 60, 180, 180));
  bar->SetItemBadge("GRABAR", 3);
  EXPECT_TRUE(bar->Partes(6).LblBadge.visible);
  EXPECT_EQ(bar->Partes(6).LblBadge.backColor, 0x4040DC);
  bar->SetItemAviso("GRABAR", true, 0x00FF00);
  EXPECT_EQ(bar->Partes(6).LblBadge.backColor, 0x00FF00);
  bar->SetItemAttention("GRABAR", false, -1);
  EXPECT_EQ(bar->Partes(6).LblBadge.backColor, 0xD77800);
  EXPECT_FALSE(bar->ItemAttention("NOEXISTE"));
}

TEST_F(Items, AddItemUpdatesAnItemOfTheSameKey) {
  const int count = bar->ItemCount();
  bar->SetItemBadge("GRABAR", 4);
  bar->SetItemEnabled("GRABAR", false);
  EXPECT_TRUE(bar->AddItem("  Grabar ", "Guardar", "   "));
  EXPECT_EQ(bar->ItemCount(), count);
  const BarItem& it = bar->Item(6);
  EXPECT_EQ(it.Key, "Grabar");
  EXPECT_EQ(it.Caption, "Guardar");
  EXPECT_EQ(it.ToolTip, "Guardar");
  EXPECT_FALSE(it.Enabled);  // kept, as the badge is
  EXPECT_EQ(it.BadgeCount, 4);
  EXPECT_FALSE(bar->AddItem("   ", "x", "y"));
  EXPECT_EQ(bar->ItemCount(), count);
  EXPECT_FALSE(bar->SetItemIcon("GRABAR", "/tmp/x.png"));
  // Setters and getters of an unknown key do nothing and answer false.
  bar->SetItemVisible("NADA", true);
  EXPECT_FALSE(bar->ItemVisible("NADA"));
  EXPECT_FALSE(bar->ItemEnabled(""));
}

TEST_F(Items, TheActiveItem) {
  bar->SetActive("REPORTE");
  EXPECT_EQ(bar->ActiveIndex(), 2);
  bar->SetItemVisible("REPORTE", false);
  EXPECT_EQ(bar->ActiveIndex(), -1);
  bar->SetItemVisible("REPORTE", true);
  EXPECT_EQ(bar->ActiveIndex(), -1);
  bar->SetActive("PLANILLA");  // hidden
  EXPECT_EQ(bar->ActiveIndex(), -1);
  bar->SetItemEnabled("REPORTE", false);
  bar->SetActive("REPORTE");
  EXPECT_EQ(bar->ActiveIndex(), -1);
  EXPECT_TRUE(eventos->log.isEmpty());
}

TEST_F(Items, StandardAndReportSets) {
  EXPECT_EQ(bar->ItemCount(), 19);
  QStringList captions;
  for (int i = 0; i < 19; ++i) captions << bar->Item(i).Caption;
  bar->LoadDefaultItemsReportes();
  EXPECT_EQ(bar->ItemCount(), 5);
  QStringList keys;
  for (int i = 0; i < 5; ++i) keys << bar->Item(i).Key;
  EXPECT_EQ(keys, (QStringList{"PANTALLA", "IMPRESORA", "CONSULTAR", "COMPARTIR", "CERRAR"}));
  for (int i = 5; i <= bar->SlotBound(); ++i) EXPECT_FALSE(bar->Partes(i).PicItem.visible);
  bar->LoadDefaultItems();
  bar->LoadDefaultItems();
  QStringList again;
  for (int i = 0; i < 19; ++i) again << bar->Item(i).Caption;
  EXPECT_EQ(again, captions);
  EXPECT_EQ(bar->ActiveIndex(), -1);

  bar->LoadVSCodeSample();
  QStringList sample;
  for (int i = 0; i < bar->ItemCount(); ++i) sample << bar->Item(i).Key;
  EXPECT_EQ(sample, (QStringList{"FILES", "SEARCH", "GIT", "RUN", "EXT", "AI"}));
}

TEST_F(Items, TheTwentiethItemGrowsTheTables) {
  bar->ClearItems();
  for (int i = 0; i < 19; ++i) bar->AddItem(QStringLiteral("K%1").arg(i), "x", "");
  EXPECT_EQ(bar->SlotBound(), 18);
  bar->AddItem("K19", "x", "");
  EXPECT_EQ(bar->SlotBound(), 37);
  EXPECT_EQ(bar->PartsBound(), 37);
  EXPECT_EQ(bar->ItemCount(), 20);
  EXPECT_TRUE(bar->Partes(19).PicItem.visible);
}

TEST(ItemsEstandar, StandardIndex) {
  const std::pair<const char*, int> casos[] = {
      {"NUEVO", 0},      {" unidad de negocio ", 12}, {"cambiar", 12},          {"Change", 12},
      {"caja", 11},      {"CAJERO", 11},              {"procesar con i.a.", 14}, {"Procesar IA", 14},
      {"ajustes", 18},   {"Caus", -1},                {"", -1},                  {"   ", -1}};
  for (const auto& [key, index] : casos) EXPECT_EQ(ItemsEstandar::StandardIndex(key), index) << key;
}
