#include "DialogoArchivo.h"

#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"

#include <QFileDialog>

namespace corwprint {

QStringList DialogoArchivo::FiltrosQt(const QString& filtro) {
  QStringList salida;
  const QStringList partes = filtro.split(u'|');
  for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
    QStringList patrones = partes[i + 1].split(u';', Qt::SkipEmptyParts);
    for (QString& p : patrones) p = p.trimmed();
    salida << partes[i].trimmed() + QStringLiteral(" (") + patrones.join(u' ') + u')';
  }
  return salida;
}

void DialogoArchivo::MostrarAbrir(QWidget* propietario) { mostrar(propietario, false); }
void DialogoArchivo::MostrarGuardar(QWidget* propietario) { mostrar(propietario, true); }

void DialogoArchivo::mostrar(QWidget* propietario, bool guardar) {
  QFileDialog dialogo(propietario, TituloDialogo, CarpetaInicial);
  dialogo.setObjectName(QStringLiteral("DialogoArchivo"));
  dialogo.setOption(QFileDialog::DontUseNativeDialog);
  dialogo.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialogo.setFileMode(guardar || !OpcionDialogo ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialogo.setOption(QFileDialog::DontConfirmOverwrite, !(guardar && OpcionDialogo));
  const QStringList filtros = FiltrosQt(FiltroArchivos);
  if (!filtros.isEmpty()) {
    dialogo.setNameFilters(filtros);
    if (IndiceFiltro >= 1 && IndiceFiltro <= filtros.size()) dialogo.selectNameFilter(filtros[IndiceFiltro - 1]);
  }
  if (!NombreArchivo.isEmpty()) dialogo.selectFile(NombreArchivo);

  ui::ShowModal(&dialogo, propietario);

  const QStringList elegidos = dialogo.selectedFiles();
  DialogoCancelado = dialogo.result() != QDialog::Accepted || elegidos.isEmpty();
  NombreArchivo = DialogoCancelado ? QString() : elegidos.first();
  if (!DialogoCancelado && !filtros.isEmpty()) IndiceFiltro = int(filtros.indexOf(dialogo.selectedNameFilter())) + 1;
}

}  // namespace corwprint
