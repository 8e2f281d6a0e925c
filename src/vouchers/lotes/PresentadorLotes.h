#pragma once
// How the engine's requests show the lot and position dialogs: the window
// layer installs the presenter at start (vouchers/lotes/widgets); each
// function shows its dialog modally over the model and returns when it
// hides, the outcome left in the model. Without a presenter nothing is
// shown and the request ends as cancelled.
#include <functional>

namespace lotes {

class CargaLotesSeries;
class LotesPosiciones;

struct PresentadorLotes {
  std::function<void(CargaLotesSeries&)> cargaLotesSeries;
  std::function<void(LotesPosiciones&)> lotesPosiciones;
};

void setPresentador(PresentadorLotes presentador);
const PresentadorLotes& presentador();

}  // namespace lotes
