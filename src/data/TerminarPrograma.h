#pragma once
// Ending the program at once, as when the user chooses to close it after a
// lost connection: no window is asked to close and no shut-down routine of a
// window runs. The program's event loops end and main returns the exit code
// 1 (an end forced by a failure); the session closes its connections as the
// application object ends.
#include <functional>

void TerminarPrograma();

// Tests put their own action in place of the real end (an empty function
// restores it). When the action returns, the caller gives up its routine.
void setTerminarPrograma(std::function<void()> accion);
