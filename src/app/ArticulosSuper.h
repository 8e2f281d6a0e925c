#pragma once
// The start of the supermarket article master program: the suite's shared
// start (the connection, the user check and the session row), then the
// supermarket article window, which reads its start parameters
// ("@IdArticulo=CODE;", or "@ParametroAdicional=PEACODE;") from the same
// launch text.

// False when the start ended the program.
bool MainArticulosSuper();
