// The expert statement of a list (tab "Configuración"): checked, run as one
// transaction, and saved with the list in V_TA_SCRIPT.
//
// Only administrators reach the tab, and the handlers ask again, so a call
// that does not come through the tab is refused too. What runs is what the
// guard parsed (GuardaSqlExperto), never the raw text.
#include "FrmTarifario.h"
#include "data/Accesos.h"
#include "GuardaSqlExperto.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "pricelists/EstadoTarifario.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/TransactionScope.h"
#include "platform/corwprint/CamposForm.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/BusyScope.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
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

using accesos::literal;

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
  e.run([&] {
    ado::Recordset rs = db().gCnn().OpenSchema(ado::adSchemaTables);
    for (; !rs.Eof(); rs.MoveNext())
      objetos.push_back({util().SinNulo(rs(QStringLiteral("TABLE_NAME")).Value()).toString(),
                         vb::EqualsNoCase(util().SinNulo(rs(QStringLiteral("TABLE_TYPE")).Value()).toString(), u"VIEW")});
  });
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

  // The window repaints between batches but takes no input meanwhile: nothing
  // else may write inside this run's transaction.
  std::optional<ui::BusyScope> ocupado(std::in_place, this);
  ado::Connection& cn = db().gCnn();
  vb::ErrorProtocol(vb::ErrorProtocol::ignore).run([&] { cn.Execute(QStringLiteral("SET NOCOUNT ON")); });
  TxtResultado->clear();
  QString resultado;
  ado::Recordset ultimo;
  bool fallo = false;
  // All batches or none: the first failure stops the run and undoes what came before it.
  try {
    ado::TransactionScope tx(cn);
    for (qsizetype j = 0; j < sentencias.size() && !fallo; ++j) {
      ui::letEventsRun();
      ultimo = ado::Recordset();
      try {
        if (!sentencias[j].isEmpty()) ultimo = cn.Execute(sentencias[j]);
        resultado += u'\n' + QString::number(j) + QStringLiteral(" Ejecutado con exito");
      } catch (const vb::VbError& err) {
        const QString descripcion = cn.Errors().Count() > 0 ? cn.Errors().Item(0).Description : err.Description;
        resultado += u'\n' + QString::number(j) + u' ' + descripcion;
        fallo = true;
      }
      TxtResultado->setPlainText(resultado);
      ui::letEventsRun();
    }
    if (!fallo) tx.commit();
  } catch (const vb::VbError& err) {  // the transaction could not begin or commit
    resultado += u'\n' + err.Description;
    fallo = true;
  }
  if (fallo) {
    ultimo = ado::Recordset();
    resultado += QStringLiteral("\nSe deshicieron los cambios: la lista quedó como estaba.");
  }
  TxtResultado->setPlainText(resultado);
  ocupado.reset();

  // A run that was undone must not read as done.
  if (fallo)
    ui::MsgBox(QStringLiteral("La instrucción falló y se deshicieron los cambios: la lista quedó como estaba."),
               ui::vbCritical, kAtencion);
  else
    ui::MsgBox(QStringLiteral("Consulta Ejecutada"), ui::vbOKOnly);
  vb::ErrorProtocol(vb::ErrorProtocol::ignore).run([&] { mostrarFilasInstruccion(ultimo); });
}

void FrmTarifario::mostrarFilasInstruccion(ado::Recordset& rs) {
  fgd->setFixedCols(0);
  fgd->setFixedRows(0);
  fgd->setRows(0);
  if (rs.State() == ado::adStateClosed) return;
  const ado::Fields campos = rs.Fields();
  const int columnas = int(campos.Count());
  QStringList celdas;
  for (; !rs.Eof(); rs.MoveNext())
    for (int c = 0; c < columnas; ++c) celdas << util().SinNulo(campos.Item(c).Value()).toString();
  const int filas = columnas > 0 ? int(celdas.size() / columnas) : 0;
  fgd->setCols(std::max(columnas, 1));
  fgd->setRows(filas + 1);
  for (int c = 0; c < columnas; ++c) fgd->setTextMatrix(0, c, campos.Item(c).Name());
  for (int f = 0; f < filas; ++f)
    for (int c = 0; c < columnas; ++c) fgd->setTextMatrix(f + 1, c, celdas[f * columnas + c]);
  fgd->setFixedRows(1);
}

void FrmTarifario::CmdGuardar_Click() {
  if (ui::BusyScope::busy(this) || !SoloAdministradores()) return;
  if (!ValidaInstruccion()) return;
  const QString codigo = util().FormatoCodigo(
      vb::Trim(txtFields[corwprint::CamposForm::instancia().IndiceCampo(QStringLiteral("IdLista"), txtFields)]->text()),
      4);
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err); });
  ado::Recordset rs;
  e.run([&] {
    db().AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_SCRIPT WHERE IDLISTA = ") + literal(codigo) +
                            QStringLiteral(" AND TIPO = ") + literal(TipoLista) + QStringLiteral(" AND MARCA = 'LP'"),
                        rs, {}, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
  });
  e.run([&] {
    if (rs.BOF() && rs.Eof()) rs.AddNew();
  });
  e.run([&] {
    rs(QStringLiteral("idLista")).setValue(vb::Variant(codigo));
    rs(QStringLiteral("Tipo")).setValue(vb::Variant(TipoLista));
    rs(QStringLiteral("Marca")).setValue(vb::Variant(QStringLiteral("LP")));
    rs(QStringLiteral("sql")).setValue(vb::Variant(vb::Trim(campoInstruccion()->text())));
    rs(QStringLiteral("Usuario")).setValue(vb::Variant(QString()));
    rs(QStringLiteral("Password")).setValue(vb::Variant(QString()));
    rs.Update();
  });
  e.run([&] { db().CierraRecordset(rs); });
  if (e.left()) return;
  ui::MsgBox(QStringLiteral("\r\nLa configuración ha sido guardada."), ui::vbInformation,
             QStringLiteral("Aviso al operador!"));
}
