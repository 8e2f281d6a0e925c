// The user's column choice: the chooser, and the choice kept per program,
// command line and database user in TA_CONFIG_FORM.
#include "CvDbGrid.h"
#include "CvDbGrid_Internos.h"

#include "FrmCampos.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/MsgBox.h"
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
  ado::Recordset rs;
  e.run([&] {
    db.AbrirRecordset(QStringLiteral("SELECT * FROM TA_CONFIG_FORM WHERE FORMULARIO = ") + valorsql::texto(db, F) +
                          QStringLiteral(" AND USUARIO= ") + valorsql::texto(db, U) + QStringLiteral(" and Nombre = ") + valorsql::texto(db, N),
                      rs, {}, 0, 1, -1, true);
  });
  e.run([&] {
    if (rs.State() != ado::adStateClosed && !rs.Eof())
      consulta_.setCamposSel(
          Cambiar(corwprint::Utilidades::instancia().SinNulo(rs(QStringLiteral("valor")).Value()).toString(), u"|", u","));
  });
  e.run([&] { db.CierraRecordset(rs); });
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
    F = valorsql::texto(db, ClaveFormulario());
    U = valorsql::texto(db, ajustar(db.gUsuario, 50));
    N = valorsql::texto(db, ajustar(pOnlyObjectName.isEmpty() ? QStringLiteral("@CVDBGRID") : pOnlyObjectName, 50));
  });
  if (e.left()) return;
  const QString T = valorsql::texto(db, ajustar(QStringLiteral("@CvDbGrid"), 50));
  const QString P = valorsql::texto(db, ajustar(QStringLiteral("CamposSel"), 50));
  const QString V = valorsql::texto(db, QString(consulta_.CamposSel()).replace(u',', u'|'));
  const QString sentencias[] = {
      QStringLiteral("DELETE TA_CONFIG_FORM WHERE FORMULARIO = ") + F + QStringLiteral(" AND USUARIO= ") + U +
          QStringLiteral(" and Nombre = ") + N,
      QStringLiteral("INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES (") +
          F + u',' + U + u',' + T + u',' + N + u',' + P + u',' + T + u',' + V + u')'};
  e.run([&] {
    ado::TransactionScope tx(db.gCnn());
    for (const QString& s : sentencias) {
      // A failed statement leaves the saved choice as it was.
      if (!db.EjecutaConsultaSQL(s)) throw db.ErrorDeEjecucion();
    }
    tx.commit();
  });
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
