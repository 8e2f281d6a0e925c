#pragma once
// The FTP job of a parameter text (see ParametrosFTP.h); an empty text opens
// the interactive FTP window instead. The job of the values themselves is in
// transfer/TransferirFTP.h; its notice at the corner of the screen is
// installed here.
#include "transfer/TransferirFTP.h"

#include <QString>

// As the job of the values (transfer/TransferirFTP.h) read off the text.
void TransferirFTP(const QString& parametros, bool& error, QString& carpetaLista,
                   const QString& servidorAlternativo = {}, QString* mensaje = nullptr);

// Makes FrmNotificacionRecepcioon the transfers' notice; called at the
// program's start.
void RegistrarAvisoTransferencia();
