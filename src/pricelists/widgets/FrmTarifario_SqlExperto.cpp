// The expert statement of a list (tab "Configuración"): checked, run as one
// transaction, and saved with the list in V_TA_SCRIPT.
//
// Only administrators reach the tab, and the handlers ask again, so a call
// that does not come through the tab is refused too. What runs is what the
// guard parsed (GuardaSqlExperto), never the raw text.
#include "FrmTarifario.h"
#include "data/Accesos.h"
#include "pricelists/DatosTarifario.h"
#include "pricelists/GuardaSqlExperto.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "pricelists/EstadoTarifario.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <algorithm>
#include <optional>

namespace {

using accesos::util;
using accesos::db;

const QString kAtencion = QStringLiteral("ATENCIÓN");

}  // namespace

bool FrmTarifario::EsAdministradorActual() const {
  const auto& esAdmin = estadoTarifario().EsAdministrador;
  return esAdmin && esAdmin(sesion().gUsuarioLogeado);
}

bool FrmTarifario::SoloAdministradores() {
  if (EsAdministradorActual()) return true;
  ui::MsgBox(QStringLiteral("Solo los administradores pueden configurar las listas de precios."), ui::vbCritical,
             QStringLiteral("Aviso al Operador"));
  return false;
}

QLineEdit* FrmTarifario::campoInstruccion() const {
  return txtFields[corwprint::CamposForm::instancia().IndiceCampo(QStringLiteral("SQL"), txtFields)];
}

QString FrmTarifario::ArchivoInstruccion() {
  return QDir(corwprint::InfoSistema::instancia().CarpetaPorDefecto()).filePath(QStringLiteral("xxxx.tmp"));
}

bool FrmTarifario::ValidaInstruccion(QStringList* sentencias) {
  QLineEdit* campo = campoInstruccion();
  std::vector<GuardaSqlExperto::Objeto> objetos;
  vb::ErrorProtocol e(tratarError(QStringLiteral("ValidaInstruccion")));
  // Without the schema the names are still held to the two tables by the parse.
  e.run([&] { DatosTarifario::LeerObjetos(db(), objetos); });
  if (e.left()) return false;

  const QString texto = campo->text();
  const GuardaSqlExperto::Resultado r = GuardaSqlExperto::Revisar(texto, objetos);
  if (!r.valida) {
    ui::MsgBox(r.mensaje, ui::vbCritical, kAtencion);
    const qsizetype donde = r.marca.isEmpty() ? -1 : texto.indexOf(r.marca, 0, Qt::CaseInsensitive);
    if (donde >= 0) campo->setSelection(int(donde), int(r.marca.size()));
    campo->setFocus();
    return false;
  }
  if (sentencias) *sentencias = r.sentencias;
  return true;
}

void FrmTarifario::CmdEjecutar_Click() {
  if (ui::BusyScope::busy(this) || !SoloAdministradores()) return;
  QStringList sentencias;
  if (!ValidaInstruccion(&sentencias)) return;
  const QString instruccion = campoInstruccion()->text();
  // Nothing runs that the guard has not passed in this click: a blank box runs nothing.
  if (vb::Trim(instruccion).isEmpty()) {
    ui::MsgBox(QStringLiteral("No hay ninguna instrucción para ejecutar."), ui::vbInformation,
               QStringLiteral("Aviso al Operador"));
    return;
  }
  if (ui::MsgBox(QStringLiteral("ESTE PROCESO PUEDE MODIFICAR SU LISTA DE PRECIOS.\r\n¿DESEA CONTINUAR?"),
                 ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton1, kAtencion) != ui::vbYes)
    return;

  // A copy of what runs, for the record; the batches come from the checked text, not back from the file.
  QSaveFile archivo(ArchivoInstruccion());
  if (!archivo.open(QIODevice::WriteOnly) || archivo.write((instruccion + QStringLiteral("\r\n")).toUtf8()) < 0 ||
      !archivo.commit()) {
    ui::MsgBox(QStringLiteral("No se pudo escribir el archivo ") + QDir::toNativeSeparators(archivo.fileName()) +
                   QStringLiteral(". No se ejecutó nada."),
               ui::vbCritical, kAtencion);
    return;
  }

  // The window takes no input meanwhile, and no event runs inside this run's
  // transaction: nothing else may write inside it.
  std::optional<ui::BusyScope> ocupado(std::in_place, this);
  TxtResultado->clear();
  // All batches or none: the first failure stops the run and undoes what came before it.
  DatosTarifario::Ejecucion r = DatosTarifario::EjecutarInstruccion(db(), sentencias, [this](const QString* hasta) {
    if (hasta) TxtResultado->setPlainText(*hasta);
  });
  QString resultado = r.resultado;
  const bool fallo = r.fallo;
  if (fallo) resultado += QStringLiteral("\nSe deshicieron los cambios: la lista quedó como estaba.");
  TxtResultado->setPlainText(resultado);
  ocupado.reset();

  // A run that was undone must not read as done.
  if (fallo)
    ui::MsgBox(QStringLiteral("La instrucción falló y se deshicieron los cambios: la lista quedó como estaba."),
               ui::vbCritical, kAtencion);
  else
    ui::MsgBox(QStringLiteral("Consulta Ejecutada"), ui::vbOKOnly);
  mostrarFilasInstruccion(r.filas.titulos, r.filas.filas);
}

void FrmTarifario::mostrarFilasInstruccion(const QStringList& titulos, const QList<QStringList>& filas) {
  fgd->setFixedCols(0);
  fgd->setFixedRows(0);
  fgd->setRows(0);
  if (titulos.isEmpty() && filas.isEmpty()) return;
  const int columnas = int(titulos.size());
  const int cuantas = columnas > 0 ? int(filas.size()) : 0;
  fgd->setCols(std::max(columnas, 1));
  fgd->setRows(cuantas + 1);
  for (int c = 0; c < columnas; ++c) fgd->setTextMatrix(0, c, titulos[c]);
  for (int f = 0; f < cuantas; ++f)
    for (int c = 0; c < columnas; ++c) fgd->setTextMatrix(f + 1, c, filas[f][c]);
  fgd->setFixedRows(1);
}

void FrmTarifario::CmdGuardar_Click() {
  if (ui::BusyScope::busy(this) || !SoloAdministradores()) return;
  if (!ValidaInstruccion()) return;
  const DatosTarifario datos(
      db(),
      util().FormatoCodigo(
          vb::Trim(txtFields[corwprint::CamposForm::instancia().IndiceCampo(QStringLiteral("IdLista"), txtFields)]->text()),
          4),
      Edicion.tipo);
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err); });
  datos.GuardarInstruccion(vb::Trim(campoInstruccion()->text()), e);
  if (e.left()) return;
  ui::MsgBox(QStringLiteral("\r\nLa configuración ha sido guardada."), ui::vbInformation,
             QStringLiteral("Aviso al operador!"));
}
