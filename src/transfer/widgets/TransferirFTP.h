#pragma once
// The FTP job of a parameter text (see ParametrosFTP.h), run on a worker
// with its notice at the corner of the screen; an empty text opens the
// interactive FTP window instead.
#include "transfer/ParametrosFTP.h"

#include <QString>

// `error`: True when the job failed (not connected, a file that did not go
// after its retry, cancelled, a list that moved nothing), False when it was
// done. `carpetaLista`: the folder of the list file; an empty one becomes the
// program folder, in the caller's variable too. `servidorAlternativo`: the
// server tried when the given one refuses (none when empty). `mensaje`
// receives what went wrong.
void TransferirFTP(const QString& parametros, bool& error, QString& carpetaLista,
                   const QString& servidorAlternativo = {}, QString* mensaje = nullptr);

// The same job given as its values (a caller of this program builds no text
// that would carry the password, and a value may then hold a ";").
void TransferirFTP(const ParametrosFTP& parametros, bool& error, QString& carpetaLista,
                   const QString& servidorAlternativo = {}, QString* mensaje = nullptr);
