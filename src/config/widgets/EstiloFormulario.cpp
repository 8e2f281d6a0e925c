// The light style of the program's windows.
#include "EstiloFormulario.h"

#include "ControlesFormulario.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/corwprint/ArchivoIni.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// The suite's configuration program keeps the fonts of its own design.
const QString kProgramaConfiguracion = QStringLiteral("CONFIGURACION");

constexpr long rgb(int r, int g, int b) { return r + 256L * g + 65536L * b; }
constexpr long kBlanco = 0xFFFFFF;

struct Paleta {
  long fondoVentana, fondoFijo, fondoEntrada, texto, textoMarco, caraBoton, textoBoton, lineas, lineasFijas;
};

// Palettes of styles 0 to 4; any other number takes the last one.
constexpr std::array<Paleta, 6> kPaletas{{
    {rgb(239, 245, 250), rgb(214, 228, 240), rgb(255, 255, 255), rgb(34, 48, 62), rgb(78, 94, 110),
     rgb(216, 229, 242), rgb(28, 44, 60), rgb(210, 222, 234), rgb(184, 202, 218)},
    {rgb(205, 208, 211), rgb(184, 188, 192), rgb(242, 243, 244), rgb(0, 0, 0), rgb(20, 20, 20), rgb(218, 220, 222),
     rgb(0, 0, 0), rgb(198, 202, 206), rgb(170, 176, 182)},
    {rgb(242, 241, 225), rgb(220, 218, 200), rgb(255, 255, 244), rgb(58, 56, 46), rgb(95, 92, 76),
     rgb(224, 221, 205), rgb(54, 52, 42), rgb(212, 208, 188), rgb(188, 184, 164)},
    {rgb(238, 238, 244), rgb(222, 222, 232), rgb(255, 255, 255), rgb(48, 48, 62), rgb(86, 86, 104),
     rgb(220, 220, 232), rgb(42, 42, 56), rgb(210, 210, 222), rgb(188, 188, 206)},
    {rgb(235, 236, 238), rgb(218, 220, 222), rgb(255, 255, 255), rgb(42, 44, 46), rgb(88, 90, 92),
     rgb(218, 221, 224), rgb(36, 38, 40), rgb(210, 212, 214), rgb(188, 192, 196)},
    {rgb(244, 245, 247), rgb(232, 235, 239), rgb(255, 255, 255), rgb(38, 42, 46), rgb(86, 90, 96),
     rgb(224, 229, 234), rgb(34, 38, 42), rgb(214, 219, 224), rgb(190, 198, 206)},
}};

constexpr long kAceptar = rgb(46, 160, 67);
constexpr long kCancelar = rgb(196, 57, 57);
constexpr float kMezcla = 0.55f;

// The last style number used, reused when the setting cannot be read.
std::int16_t ultimoEstilo = 0;

int rojo(long c) { return int(c & 0xFF); }
int verde(long c) { return int((c >> 8) & 0xFF); }
int azul(long c) { return int((c >> 16) & 0xFF); }

long MezclaColor(long base, long destino, float factor) {
  const auto canal = [&](int b, int d) { return int(std::nearbyint(b + double(factor) * (d - b))); };
  return rgb(canal(rojo(base), rojo(destino)), canal(verde(base), verde(destino)), canal(azul(base), azul(destino)));
}

bool EsColorOscuro(long color) {
  const float l = 0.299f * rojo(color) + 0.587f * verde(color) + 0.114f * azul(color);
  return l < 140.0f;
}

int TemaBarra(int estilo) {
  switch (estilo) {
    case 0: return 1;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    default: return 2;
  }
}

bool EstaEnTab(const QWidget* control) {
  const QWidget* contenedor = control->parentWidget();
  for (int i = 0; i < 15; ++i) {
    if (!contenedor || contenedor->isWindow()) return false;
    if (vb::EqualsNoCase(controles::TipoControl(contenedor), u"SSTab")) return true;
    contenedor = contenedor->parentWidget();
  }
  return false;
}

// 1 accept, 2 cancel, 0 any other button.
int TipoBoton(const QAbstractButton* boton) {
  if (boton->property("Cancel").toBool()) return 2;
  const auto* pulsador = qobject_cast<const QPushButton*>(boton);
  if ((pulsador && pulsador->isDefault()) || boton->property("Default").toBool()) return 1;
  const QString titulo = vb::UCase(boton->text());
  for (const char16_t* palabra : {u"ACEPTAR", u"CARGAR", u"GUARDAR", u"GRABAR", u"CONFIRMAR", u"CONECTAR"}) {
    if (titulo.contains(QStringView(palabra))) return 1;
  }
  for (const char16_t* palabra : {u"CANCELAR", u"BORRAR", u"ELIMINAR", u"SALIR", u"CERRAR"}) {
    if (titulo.contains(QStringView(palabra))) return 2;
  }
  return 0;
}

// ---- colours of a control, as numbers with red in the low byte ----------------

long colorDe(const QWidget* w, QPalette::ColorRole rol) { return ui::VbFromColor(w->palette().color(rol)); }

// The control's own palette sets the role to exactly white.
bool esBlancoPropio(const QWidget* w, QPalette::ColorRole rol) {
  return w->testAttribute(Qt::WA_SetPalette) && w->palette().isBrushSet(QPalette::Active, rol) &&
         colorDe(w, rol) == kBlanco;
}

// A text colour is set for the enabled states only: a disabled control keeps
// the style's grey text, so that it looks disabled.
void pintar(QWidget* w, std::initializer_list<std::pair<QPalette::ColorRole, long>> colores) {
  QPalette p = w->palette();
  for (const auto& [rol, color] : colores) {
    const QColor c = ui::ColorFromVb(color);
    if (rol == QPalette::WindowText || rol == QPalette::Text || rol == QPalette::ButtonText) {
      p.setColor(QPalette::Active, rol, c);
      p.setColor(QPalette::Inactive, rol, c);
    } else {
      p.setColor(rol, c);
    }
  }
  w->setPalette(p);
}

void aplicarFuente(QWidget* c, const QString& tipo, const QString& nombre, double tamano) {
  static const QStringList kTipos{QStringLiteral("CommandButton"), QStringLiteral("Label"),
                                  QStringLiteral("TextBox"),       QStringLiteral("CheckBox"),
                                  QStringLiteral("OptionButton"),  QStringLiteral("ComboBox"),
                                  QStringLiteral("ListBox"),       QStringLiteral("SSTab"),
                                  QStringLiteral("ListView"),      QStringLiteral("MSFlexGrid"),
                                  QStringLiteral("Frame")};
  if (!kTipos.contains(tipo, Qt::CaseInsensitive)) return;
  QFont f = c->font();
  if (vb::EqualsNoCase(f.family(), u"Marlett") || f.pointSizeF() > 12) return;
  f.setFamily(nombre);
  if (tamano > 0) f.setPointSizeF(tamano);
  c->setFont(f);
}

void aplicarColores(QWidget* c, const QString& tipo, const Paleta& p, bool plano) {
  const auto es = [&](const char16_t* t) { return vb::EqualsNoCase(tipo, QStringView(t)); };
  const long caraSistema = ui::vbButtonFace;
  if (es(u"Label")) {
    const QString nombre = c->objectName();
    for (const char16_t* fijo : {u"LblDescAux", u"LblTotal", u"LblVuelto"}) {
      if (vb::EqualsNoCase(nombre, QStringView(fijo))) return;
    }
    if (colorDe(c, QPalette::WindowText) != kBlanco) {
      pintar(c, {{QPalette::WindowText, p.texto}});
      c->setAutoFillBackground(false);
    } else if (c->autoFillBackground()) {
      pintar(c, {{QPalette::WindowText, EsColorOscuro(colorDe(c, QPalette::Window)) ? kBlanco : 0}});
    } else {
      pintar(c, {{QPalette::Window, 0}, {QPalette::WindowText, kBlanco}});
      c->setAutoFillBackground(true);
    }
  } else if (es(u"Frame") || es(u"CheckBox") || es(u"OptionButton")) {
    pintar(c, {{QPalette::Window, EstaEnTab(c) ? caraSistema : p.fondoVentana},
               {QPalette::WindowText, es(u"Frame") ? p.textoMarco : p.texto}});
    c->setAutoFillBackground(true);
  } else if (es(u"TextBox")) {
    // A box designed white keeps its colours; the border and flat look are
    // design-time choices a running window cannot change.
    if (!esBlancoPropio(c, QPalette::Base)) pintar(c, {{QPalette::Base, p.fondoEntrada}, {QPalette::Text, p.texto}});
  } else if (es(u"ComboBox") || es(u"ListBox") || es(u"ListView")) {
    pintar(c, {{QPalette::Base, p.fondoEntrada}, {QPalette::Text, p.texto}});
  } else if (es(u"CommandButton")) {
    auto* boton = qobject_cast<QAbstractButton*>(c);
    if (!plano || !boton) {
      pintar(c, {{QPalette::ButtonText, p.textoBoton}});
      return;
    }
    const int clase = TipoBoton(boton);
    const long fondo = clase == 1   ? MezclaColor(p.caraBoton, kAceptar, kMezcla)
                       : clase == 2 ? MezclaColor(p.caraBoton, kCancelar, kMezcla)
                                    : p.caraBoton;
    pintar(c, {{QPalette::Button, fondo}, {QPalette::ButtonText, EsColorOscuro(fondo) ? kBlanco : 0}});
  } else if (es(u"SSTab")) {
    pintar(c, {{QPalette::Window, caraSistema}, {QPalette::Button, caraSistema}, {QPalette::WindowText, p.texto},
               {QPalette::ButtonText, p.texto}});
  } else if (es(u"MSFlexGrid")) {
    // The grid has no grid-line colours of its own; those two are skipped.
    if (auto* grilla = qobject_cast<ui::FlexGrid*>(c)) {
      grilla->setBackColor(p.fondoEntrada);
      grilla->setBackColorFixed(p.fondoFijo);
      grilla->setForeColor(p.texto);
      grilla->setForeColorFixed(p.texto);
    }
  }
}

// Styles from the INI file: the number, or the last one when it cannot be read.
std::int16_t estiloConfigurado(const QString& seccion) {
  const QString texto = corwprint::ArchivoIni::instancia().LeerValorIni(
      QStringLiteral("kt700zm.ini"), seccion + QStringLiteral("Styles"), QStringLiteral("Styles"), QStringLiteral("4"));
  try {
    return vb::Variant(vb::Val(texto)).toInteger();
  } catch (const vb::VbError&) {
    return ultimoEstilo;
  }
}

}  // namespace

void AplicarEstiloFormulario(QWidget* Formulario, bool Plano, long Estilo) {
  if (!Formulario) return;
  const QString seccion = vb::UCase(corwprint::InfoSistema::instancia().NombreUsuarioWindows()) + u'_' +
                          vb::UCase(sesion().gDB().gDBName);
  const auto& ini = corwprint::ArchivoIni::instancia();
  const QString fuente = vb::Trim(ini.LeerValorIni(QStringLiteral("kt700zm.ini"), seccion + QStringLiteral("Font"),
                                                   QStringLiteral("Font"), QStringLiteral("Segoe UI")));
  const double tamano = vb::Val(vb::Trim(ini.LeerValorIni(
      QStringLiteral("kt700zm.ini"), seccion + QStringLiteral("FontSize"), QStringLiteral("FontSize"), QStringLiteral("9"))));
  std::int16_t estilo = estiloConfigurado(seccion);
  if (Estilo >= 0 && Estilo <= 32767) estilo = std::int16_t(Estilo);
  ultimoEstilo = estilo;
  const int tema = TemaBarra(estilo);
  const Paleta& paleta = kPaletas[estilo >= 0 && estilo <= 4 ? estilo : 5];

  pintar(Formulario, {{QPalette::Window, paleta.fondoVentana}});
  const bool conFuente = !vb::EqualsNoCase(vb::App::EXEName(), kProgramaConfiguracion);
  const QList<QWidget*> lista = controles::ControlesDe(Formulario);
  for (QWidget* c : lista) {
    const QString tipo = controles::TipoControl(c);
    if (conFuente) aplicarFuente(c, tipo, fuente, tamano);
    aplicarColores(c, tipo, paleta, Plano);
  }
  for (QWidget* c : lista) {
    const QString tipo = controles::TipoControl(c);
    if (!vb::EqualsNoCase(tipo, u"UtilCorBar") && !vb::EqualsNoCase(tipo, u"UtilCor")) continue;
    if (c->metaObject()->indexOfProperty("Theme") >= 0) c->setProperty("Theme", tema);
    QMetaObject::invokeMethod(c, "ApplyColorStyle", Qt::DirectConnection, Q_ARG(int, tema));
  }
}
