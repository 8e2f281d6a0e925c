#pragma once
// Dynamic properties by which the library knows a window's controls, besides
// the data field and tag of ui/ControlData.h: the member of a control array
// carries its "Index" (ui::ControlArray sets it), and PrepararCampos adds
// "TipoDato" ("T" text, "N" number, "F" date), which FiltrarTecla reads; a
// window may also set it itself.
namespace corwprint {

inline constexpr char kPropIndex[] = "Index";
inline constexpr char kPropTipoDato[] = "TipoDato";

}  // namespace corwprint
