// kt-ftp            opens the interactive FTP window.
// kt-ftp -          runs the job of the parameter text given on the standard
//                   input (the text carries a password: never a command line).
// The exit code is 0 when the job was done, 1 when it failed.
#include "platform/ui/ErrorNoPrevisto.h"
#include "transfer/widgets/TransferirFTP.h"
#include "transfer/widgets/frmMainFTP.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
  ui::Aplicacion app(argc, argv);
  RegistrarAvisoTransferencia();
  QString parametros;
  if (argc > 1 && QByteArray(argv[1]) == "-") {
    QFile entrada;
    if (entrada.open(stdin, QIODevice::ReadOnly)) parametros = QString::fromUtf8(entrada.readAll()).trimmed();
  }
  if (parametros.isEmpty()) {
    frmMainFTP* v = frmMainFTP::Mostrar();
    QObject::connect(v, &QObject::destroyed, &app, &QApplication::quit);
    return app.exec();
  }
  bool error = true;
  QString carpeta;
  QString mensaje;
  TransferirFTP(parametros, error, carpeta, {}, &mensaje);
  if (error && !mensaje.isEmpty()) QTextStream(stderr) << mensaje << Qt::endl;
  return error ? 1 : 0;
}
