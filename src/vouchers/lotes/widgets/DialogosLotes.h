#pragma once
// Installs the lot and position dialogs as the presenter of the engine's
// requests (vouchers/lotes/PresentadorLotes.h); the programs call it at start.
namespace lotes {
void RegistrarDialogosLotes();
}
