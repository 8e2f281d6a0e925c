#pragma once
// One FTP job of a parameter text, without a window: connect (to the
// fallback server when the given one refuses and a fallback is set), make
// sure of the remote and local folders, then upload one file, every file of
// the local folder or the files of the list file, download one file or every
// remote file, or delete one. A failed file is retried once after
// reconnecting. What the notice shows goes out as signals; the job blocks,
// so a window runs it on a worker (see TransferirFTP).
#include "transfer/ParametrosFTP.h"
#include "transfer/cFTP.h"

#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>

class MotorTransferencia : public QObject {
  Q_OBJECT
 public:
  struct Resultado {
    bool conectado = false;
    int transferidos = 0;
    int fallidos = 0;
    bool cancelado = false;
    QStringList errores;  // one line per failure, for the user
    // The job failed: not connected, a file that did not go (after its
    // retry), cancelled, or a list job that moved nothing.
    bool error = true;
  };

  MotorTransferencia(const ParametrosFTP& parametros, const QString& carpetaLista, const QString& servidorAlternativo,
                     QObject* parent = nullptr);

  Resultado Ejecutar();
  // Stops the job at the transfer in progress; any thread.
  void Cancelar();

  // Asked when a local step fails (the port, the list file, the local folder): 4
  // repeats it, 5 goes on without it, anything else ends the job. Unset: ends.
  std::function<int(const QString& mensaje)> Preguntar;

  // A port given as a whole number.
  static bool PuertoValido(const QString& puerto);
  // A name of the job that stays inside its local folder.
  static bool NombreLocalValido(const QString& nombre);

 signals:
  void Aviso(const QString& caption, const QString& titulo, const QString& info, bool mostrar);
  void MostrarDeNuevo();
  void Avance(qint64 actual, qint64 total);
  void Progreso(const QString& texto);

 private:
  bool conectar();
  // tituloFallo: the title of a failed file's notices; null: `titulo`.
  bool subir(const QString& nombre, const QString& titulo, Resultado& r, bool conReintento,
             const QString& tituloFallo = QString());
  bool bajar(const QString& nombre, Resultado& r);
  bool paso(const std::function<bool()>& accion, const QString& mensaje, bool& seguir);
  QString local(const QString& nombre) const;
  void fallo(Resultado& r, const QString& nombre);

  ParametrosFTP p_;
  QString carpetaLista_;
  QString alternativo_;
  QString lineaActual_;
  cFTP ftp_;
  std::atomic<bool> cancelado_{false};
};
