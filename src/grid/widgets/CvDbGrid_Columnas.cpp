// The user's column choice: the chooser, and the choice kept per program,
// command line and database user in TA_CONFIG_FORM.
#include "CvDbGrid.h"
#include "grid/CvDbGrid_Internos.h"

#include "FrmCampos.h"
#include "config/DatosEstadoFormulario.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"
#include "platform/vb/App.h"
#include "platform/vb/Variant.h"

#include <QPushButton>
#include <QRegularExpression>
#include <optional>

using namespace cvdbgrid;

namespace {

QString ajustar(const QString& texto, int ancho) { return corwprint::Utilidades::instancia().AlinearIzquierda(texto, ancho); }

}  // namespace

void CvDbGrid::setLineaComando(const std::optional<QString>& linea) { vb::App::setCommand(linea); }

QString CvDbGrid::LineaComando() { return vb::App::Command(); }

// The program and its command line name the saved choice. The launch text
// carries the user's password: it is left out of the key, so no password is
// written to the table (and a changed password keeps the choice).
QString CvDbGrid::ClaveFormulario() const {
  static const QRegularExpression password(QStringLiteral("@password\\s*=[^;]*;?"),
                                           QRegularExpression::CaseInsensitiveOption);
  const QString linea = QString(LineaComando()).remove(password);
  return ajustar(vb::App::EXEName() + linea, 100);
}

void CvDbGrid::LeerCampos() {
  vb::ErrorProtocol e = Protocolo(QStringLiteral("LeerCampos"));
  DB_Dll& db = sesion().gDB();
  QString F, U, N;
  e.run([&] {
    F = ClaveFormulario();
    U = ajustar(db.gUsuario, 50);
    N = ajustar(pOnlyObjectName.isEmpty() ? QStringLiteral("@CVDBGRID") : pOnlyObjectName, 50);
  });
  e.run([&] {
    if (const std::optional<QString> guardada = DatosEstadoFormulario(db).Valor(F, U, N))
      consulta_.setCamposSel(Cambiar(*guardada, u"|", u","));
  });
}

// The choice is kept as written, names with blanks included, so that the
// saved list still names the query's columns when it is read back. The old
// row goes and the new one comes in one transaction: a failed insert keeps
// the choice saved before.
void CvDbGrid::GrabaCampos() {
  vb::ErrorProtocol e = Protocolo(QStringLiteral("GrabaCampos"));
  DB_Dll& db = sesion().gDB();
  QString F, U, N;
  e.run([&] {
    F = ClaveFormulario();
    U = ajustar(db.gUsuario, 50);
    N = ajustar(pOnlyObjectName.isEmpty() ? QStringLiteral("@CVDBGRID") : pOnlyObjectName, 50);
  });
  if (e.left()) return;
  const QString T = ajustar(QStringLiteral("@CvDbGrid"), 50);
  const FilaEstado fila{T, N, ajustar(QStringLiteral("CamposSel"), 50), T, QString(consulta_.CamposSel()).replace(u',', u'|')};
  // A refused statement leaves the saved choice as it was.
  e.run([&] { DatosEstadoFormulario(db).Reemplazar(F, U, N, {fila}); });
}

void CvDbGrid::cmdColumnas_Click() {
  vb::ErrorProtocol e = Protocolo(QStringLiteral("cmdColumnas_Click"));
  auto* ventana = new FrmCampos(this);
  e.run([&] {
    ventana->gCampos = Cambiar(Cambiar(consulta_.CamposTodos(), u", ", u"|"), u",", u"|") + u'|';
    ventana->gOrdinalSel = OrdinalSel_;
    ventana->gCamposSel = consulta_.CamposSelNombres();
  });
  e.run([&] { ui::ShowModal(ventana, window()); });
  if (ventana->Cancelar || e.left()) {
    delete ventana;
    return;
  }
  const QString elegidos = ventana->gCamposSel.isEmpty() ? QStringLiteral("*") : ventana->gCamposSel;
  e.run([&] { consulta_.elegirCampos(sesion().gDB(), elegidos); });
  OrdinalSel_ = ventana->gOrdinalSel;
  consulta_.setCampos(ventana->gCamposOrden);
  delete ventana;
  CargarCampos();
  if (!cmdColumnas->isHidden()) GrabaCampos();
  consulta_.setOrdenSent(0);
  CargarGrid();
}
