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
  DB_Dll& db = sesion().gDB();
  QString F, U, N;
  Paso([&] {
    F = ClaveFormulario();
    U = ajustar(db.gUsuario, 50);
    N = ajustar(pOnlyObjectName.isEmpty() ? QStringLiteral("@CVDBGRID") : pOnlyObjectName, 50);
  });
  ado::Recordset rs;
  Paso([&] {
    db.AbrirRecordset(QStringLiteral("SELECT * FROM TA_CONFIG_FORM WHERE FORMULARIO = '") + Literal(F) +
                          QStringLiteral("' AND USUARIO= '") + Literal(U) + QStringLiteral("' and Nombre = '") +
                          Literal(N) + u'\'',
                      rs, {}, 0, 1, -1, true);
  });
  Paso([&] {
    if (rs.State() != ado::adStateClosed && !rs.Eof())
      CamposSel_ = Cambiar(corwprint::Utilidades::instancia().SinNulo(rs(QStringLiteral("valor")).Value()).toString(),
                           u"|", u",");
  });
  Paso([&] { db.CierraRecordset(rs); });
}

// The choice is kept as written, names with blanks included, so that the
// saved list still names the query's columns when it is read back.
void CvDbGrid::GrabaCampos() {
  DB_Dll& db = sesion().gDB();
  QString F, U, N;
  Paso([&] {
    F = Literal(ClaveFormulario());
    U = Literal(ajustar(db.gUsuario, 50));
    N = Literal(ajustar(pOnlyObjectName.isEmpty() ? QStringLiteral("@CVDBGRID") : pOnlyObjectName, 50));
  });
  const QString T = Literal(ajustar(QStringLiteral("@CvDbGrid"), 50));
  const QString P = Literal(ajustar(QStringLiteral("CamposSel"), 50));
  const QString V = Literal(QString(CamposSel_).replace(u',', u'|'));
  Paso([&] {
    db.EjecutaConsultaSQL(QStringLiteral("DELETE TA_CONFIG_FORM WHERE FORMULARIO = '") + F +
                          QStringLiteral("' AND USUARIO= '") + U + QStringLiteral("' and Nombre = '") + N + u'\'');
    (void)db.gCnn().Errors().Count();
  });
  Paso([&] {
    db.EjecutaConsultaSQL(
        QStringLiteral("INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES ('") +
        F + QStringLiteral("','") + U + QStringLiteral("','") + T + QStringLiteral("','") + N + QStringLiteral("','") + P +
        QStringLiteral("','") + T + QStringLiteral("','") + V + QStringLiteral("')"));
    (void)db.gCnn().Errors().Count();
  });
}

void CvDbGrid::cmdColumnas_Click() {
  auto* ventana = new FrmCampos(this);
  Paso([&] {
    ventana->gCampos = Cambiar(Cambiar(CamposTodos_, u", ", u"|"), u",", u"|") + u'|';
    ventana->gOrdinalSel = OrdinalSel_;
    ventana->gCamposSel = CamposSelNombres_;
  });
  Paso([&] { ui::ShowModal(ventana, window()); });
  if (ventana->Cancelar) {
    delete ventana;
    return;
  }
  CamposSel_.clear();
  CamposSelNombres_.clear();
  const QString elegidos = ventana->gCamposSel.isEmpty() ? QStringLiteral("*") : ventana->gCamposSel;
  DB_Dll& db = sesion().gDB();
  ado::Recordset rs;
  Paso([&] { db.AbrirRecordset(QStringLiteral("SELECT TOP 1 ") + AliasCampos(elegidos) + QStringLiteral(" FROM ") + NombreObjeto_, rs, {}, 0, 1, -1, true); });
  Paso([&] {
    if (rs.State() == ado::adStateClosed) return;
    const ado::Fields campos = rs.Fields();
    for (int i = 0; i < campos.Count() - 1; ++i) {
      const QString n = campos.Item(i).Name();
      if (campos.Item(i).Type() == ado::adDBTimeStamp) {
        CamposSelNombres_ += (CamposSelNombres_.isEmpty() ? QStringLiteral("[") : QStringLiteral(",[")) + n + u']';
        CamposSel_ += (CamposSel_.isEmpty() ? QStringLiteral(" CONVERT(NVARCHAR,") : QStringLiteral(", CONVERT(NVARCHAR,")) +
                      EquiCampo(u'[' + n + u']', false) + u',' + QString::number(FormatDate_) + QStringLiteral(") AS [") +
                      n + u']';
      } else {
        CamposSelNombres_ += (CamposSelNombres_.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
        CamposSel_ += (CamposSel_.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + n + u']';
      }
    }
  });
  Paso([&] { db.CierraRecordset(rs); });
  const QString clave = PrimaryKey_.isEmpty() ? QStringLiteral("ID") : PrimaryKey_;
  CamposSel_ += (CamposSel_.isEmpty() ? QString() : QStringLiteral(", ")) + clave;
  CamposSelNombres_ += (CamposSelNombres_.isEmpty() ? QString() : QStringLiteral(", ")) + clave;
  OrdinalSel_ = ventana->gOrdinalSel;
  Campos_ = ventana->gCamposOrden;
  delete ventana;
  CargarCampos();
  if (!cmdColumnas->isHidden()) GrabaCampos();
  OrdenSent_ = 0;
  CargarGrid();
}
