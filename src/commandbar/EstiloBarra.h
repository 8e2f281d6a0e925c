#pragma once
// The colours of the command bar: the five styles, the compact look and the
// shading rules every other colour of the bar is derived from. Colours are
// numbers with red in the low byte (&H00BBGGRR).
namespace commandbar {

struct ColoresEstilo {
  long NormalBackColor;
  long ActiveBackColor;
  long ActiveBarColor;
};

namespace EstiloBarra {

constexpr long RGB(int r, int g, int b) { return long(r) | (long(g) << 8) | (long(b) << 16); }
constexpr int Rojo(long c) { return int(c & 0xFF); }
constexpr int Verde(long c) { return int((c >> 8) & 0xFF); }
constexpr int Azul(long c) { return int((c >> 16) & 0xFF); }

// 1 to 5 stay; any other number is style 2.
int ClampStyle(int estilo);
// The three colours of a style number (clamped first).
ColoresEstilo Colores(int estilo);
// The compact dark look.
ColoresEstilo ColoresCompactos();

int ClampByte(int v);
long ShadeColor(long color, int delta);
bool IsLightColor(long color);
long StyleBaseColor(int estilo);
long StyleActiveColor(int estilo);

// Fixed colours, whatever the style.
inline constexpr long kTextoNormal = RGB(255, 255, 255);
inline constexpr long kTextoActivo = RGB(250, 250, 250);
inline constexpr long kTextoDeshabilitado = RGB(138, 138, 138);
inline constexpr long kTextoDeshabilitadoSoloTitulo = RGB(155, 155, 155);
inline constexpr long kBadgeFondo = RGB(0, 120, 215);
inline constexpr long kBadgeTexto = RGB(255, 255, 255);
inline constexpr long kBadgeTextoDeshabilitado = RGB(120, 120, 120);
inline constexpr long kAtencion = RGB(220, 64, 64);
inline constexpr long kCheckContorno = RGB(238, 238, 238);
inline constexpr long kCheckTrazo = RGB(255, 255, 255);

}  // namespace EstiloBarra
}  // namespace commandbar
