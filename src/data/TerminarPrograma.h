#pragma once
// Ending the program at once, as when the user chooses to close it after a
// lost connection: no window is asked to close and no shut-down routine runs.
#include <functional>

void TerminarPrograma();

// Tests put their own action in place of the real end (an empty function
// restores it). When the action returns, the caller gives up its routine.
void setTerminarPrograma(std::function<void()> accion);
