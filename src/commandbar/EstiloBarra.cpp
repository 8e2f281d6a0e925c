#include "EstiloBarra.h"

namespace commandbar::EstiloBarra {

namespace {
constexpr ColoresEstilo kEstilos[5] = {
    {RGB(96, 138, 204), RGB(20, 78, 170), RGB(170, 205, 245)},
    {RGB(42, 42, 42), RGB(59, 59, 59), RGB(204, 204, 204)},
    {RGB(160, 155, 135), RGB(130, 125, 105), RGB(70, 70, 70)},
    {RGB(135, 133, 150), RGB(105, 103, 125), RGB(35, 75, 150)},
    {RGB(122, 122, 122), RGB(88, 88, 88), RGB(212, 212, 212)},
};
}  // namespace

int ClampStyle(int estilo) { return estilo >= 1 && estilo <= 5 ? estilo : 2; }

ColoresEstilo Colores(int estilo) { return kEstilos[ClampStyle(estilo) - 1]; }

ColoresEstilo ColoresCompactos() { return {RGB(52, 52, 52), RGB(74, 74, 74), RGB(255, 255, 255)}; }

int ClampByte(int v) { return v < 0 ? 0 : (v >= 256 ? 255 : v); }

long ShadeColor(long color, int delta) {
  return RGB(ClampByte(Rojo(color) + delta), ClampByte(Verde(color) + delta), ClampByte(Azul(color) + delta));
}

bool IsLightColor(long color) {
  return (587 * Verde(color) + 299 * Rojo(color) + 114 * Azul(color)) / 1000 >= 205;
}

long StyleBaseColor(int estilo) { return Colores(estilo).NormalBackColor; }
long StyleActiveColor(int estilo) { return Colores(estilo).ActiveBackColor; }

}  // namespace commandbar::EstiloBarra
