#pragma once
// The open and save file dialogs. The caller sets the public fields, shows
// the dialog and reads NombreArchivo (empty when cancelled). The dialog goes
// through ui::ShowModal: a test's handler receives the QFileDialog (object
// name "DialogoArchivo") and chooses with selectFile() and QDialog::done().
#include "platform/corwprint/InstanciaGlobal.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace corwprint {

class DialogoArchivo : public InstanciaGlobal<DialogoArchivo> {
 public:
  QString TituloDialogo;
  // "Description|*.ext;*.ext2|Description 2|*.x", as the common dialog took it.
  QString FiltroArchivos;
  int IndiceFiltro = 1;  // 1-based
  // True: opening asks for an existing file, saving asks before replacing one.
  bool OpcionDialogo = false;
  QString CarpetaInicial;
  // In: the proposed name; out: the chosen path, empty when cancelled.
  QString NombreArchivo;
  bool DialogoCancelado = false;

  void MostrarAbrir(QWidget* propietario = nullptr);
  void MostrarGuardar(QWidget* propietario = nullptr);

  // The filter in Qt's form: "Description (*.ext *.ext2)".
  static QStringList FiltrosQt(const QString& filtro);

 private:
  void mostrar(QWidget* propietario, bool guardar);
};

// The save dialog of the grids: the same dialog, a new one per use.
using DialogoArchivo2 = DialogoArchivo;

}  // namespace corwprint
