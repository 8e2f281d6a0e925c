#pragma once
// The names by which the window-state routines reach the paged grid without
// including it: its class name (the control's type), the two properties they
// save and restore, and the object name of its inner grid. The grid is built
// with these names and a test of the grid holds it to them.
namespace nombresgrilla {

inline constexpr char kTipo[] = "CvDbGrid";
inline constexpr char kPageSize[] = "PageSize";
inline constexpr char kCamposSel[] = "CamposSel";
inline constexpr char kGrillaInterna[] = "MSFlexGrid1";

}  // namespace nombresgrilla
