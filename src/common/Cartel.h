#pragma once
// The "Procesando Datos" notice of long operations as the layers without
// windows reach it (common/widgets/Dll_Display.h is the notice itself, which
// presents these calls once the program has it). Without a presenter nothing
// is shown, nothing is cancelled and CartelMostrar still lets events run.
#include "platform/vb/Variant.h"

#include <QString>
#include <functional>
#include <optional>

namespace common {

using LineaCartel = std::optional<vb::Variant>;

// As Dll_Display's members of the same names.
void CartelInicio(const QString& Titulo, bool PermiteCancelar);
void CartelMostrar(bool& Cancelado, const LineaCartel& L1 = std::nullopt, const LineaCartel& l2 = std::nullopt,
                   const LineaCartel& l3 = std::nullopt);
void CartelCerrar();

struct PresentadorCartel {
  std::function<void(const QString& titulo, bool permiteCancelar)> inicio;
  std::function<void(bool& cancelado, const LineaCartel& l1, const LineaCartel& l2, const LineaCartel& l3)> mostrar;
  std::function<void()> cerrar;
};
void setPresentadorCartel(PresentadorCartel presentador);

}  // namespace common
