#pragma once
// The FTP job of a parameter's values (see ParametrosFTP.h), run on a worker
// while the job's notice follows it. The notice is the presenter the window
// layer installs at start-up (transfer/widgets/TransferirFTP.h, which also
// has the job of a parameter text); without one nothing is shown.
#include "transfer/ParametrosFTP.h"

#include <QString>
#include <functional>

class MotorTransferencia;

// `error`: True when the job failed (not connected, a file that did not go
// after its retry, cancelled, a list that moved nothing), False when it was
// done. `carpetaLista`: the folder of the list file; an empty one becomes the
// program folder, in the caller's variable too. `servidorAlternativo`: the
// server tried when the given one refuses (none when empty). `mensaje`
// receives what went wrong. A caller of this program builds no text that
// would carry the password, and a value may then hold a ";".
void TransferirFTP(const ParametrosFTP& parametros, bool& error, QString& carpetaLista,
                   const QString& servidorAlternativo = {}, QString* mensaje = nullptr);

// How a job's notice is shown: given the job about to run, it shows what the
// job sends and stops the job on "Cancelar"; what it gives back is called
// once the job is over and takes the notice away.
using AvisoTransferencia = std::function<std::function<void()>(MotorTransferencia& motor)>;
void setAvisoTransferencia(AvisoTransferencia aviso);
