#include "ControlAcceso.h"

#include "EstadoApp.h"
#include "ParametrosInicio.h"

#include "common/widgets/Dll_Display.h"
#include "common/EstadoComun.h"
#include "common/Formato.h"
#include "common/SentenciaSQL.h"
#include "data/Credenciales.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/ArchivoIni.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/ImpresorReportes.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/corwprint/VisorPlanilla.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"

namespace {

// A flag column read as true or false: null, blank or unreadable is false.
bool valorDeVerdad(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return false;
  if (v.type() == vb::VarType::String && vb::Trim(v.toString()).isEmpty()) return false;
  try {
    return v.toBool();
  } catch (const vb::VbError&) {
    return false;
  }
}

// "dd/mm/yy hh:mm" of now.
QString ahora() {
  const vb::Variant momento = vb::Now();
  return vb::Format(momento, common::FormatoFecha()) + u' ' + vb::Format(momento, common::FormatoHora());
}

}  // namespace

QString NormalizarPrograma(const QString& programa) {
  // A second copy of this price-list program is recorded as the program itself.
  if (vb::EqualsNoCase(programa, u"V_TARIFARIO2")) return QStringLiteral("V_TARIFARIO");
  return programa;
}

bool UsuarioValido(const QString& Usuario, const QString& Clave) {
  Sesion& s = sesion();
  DB_Dll& db = s.gDB();
  const bool verificadaAlLanzar = s.gSesionPrevia && Clave == kMarcaClaveVerificada;

  // The database's own login is accepted only with its configured password;
  // otherwise the name is checked like any other user's.
  if (vb::EqualsNoCase(db.gDBName, Usuario) && (Credenciales::EsClaveBaseDatos(Clave) || verificadaAlLanzar)) {
    s.gUsuarioLogeado = Usuario;
    return true;
  }

  const QString sql = QStringLiteral("SELECT * FROM TA_USUARIOS WHERE NOMBRE = ") +
                      db.SQLValue(vb::Trim(Usuario)).toString() +
                      QStringLiteral(" AND (SISTEMA = 'kt700zm' OR SISTEMA = 'VESK')");
  ado::Recordset rs;
  db.AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.Eof()) {
    db.CierraRecordset(rs);
    return false;
  }
  const corwprint::Utilidades util;
  s.gUsuarioLogeado = Usuario;
  const QString guardada = util.SinNulo(rs(QStringLiteral("Password")).Value()).toString();
  const bool valida = verificadaAlLanzar || crypto::VerifyPassword(Clave, guardada);
  estadoApp().gEsAdministrador = valorDeVerdad(rs(QStringLiteral("Administrador")).Value());
  db.gEsAdmin = estadoApp().gEsAdministrador;
  db.CierraRecordset(rs);
  return valida;
}

void RegistraIngresoTarea(const QString& Texto) {
  Sesion& s = sesion();
  DB_Dll& db = s.gDB();
  vb::ErrorProtocol pasos(vb::ErrorProtocol::ignore);

  const QString programa = Texto.isEmpty() ? vb::App::EXEName() : Texto;
  if (s.gUsuarioLogeado.isEmpty()) s.gUsuarioLogeado = db.gUsuario;
  const QString formulario = NormalizarPrograma(programa);

  QString tarea;
  pasos.run([&] {
    const QString sql =
        QStringLiteral("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre ") +
        QStringLiteral(" FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave ") +
        QStringLiteral(" WHERE (TA_TAREAS.USUARIO = ") + db.SQLValue(s.gUsuarioLogeado + u' ').toString() +
        QStringLiteral(") AND (TA_MENU.Proceso LIKE ") + db.SQLValue(u'%' + formulario + u'%').toString() +
        QStringLiteral(")");
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    const corwprint::Utilidades util;
    if (rs.State() != ado::adStateClosed && !rs.Eof())
      tarea = util.SinNulo(rs(QStringLiteral("Nombre")).Value()).toString();
    else if (vb::EqualsNoCase(db.gUsuario, db.gDBName))
      tarea = programa;
    db.CierraRecordset(rs);
  });

  bool hayError = true;
  pasos.run([&] {
    QStringList sentencias{QString()};
    common::AgregaCampoValor(QStringLiteral("Maquina"),
                             vb::UCase(vb::Trim(corwprint::InfoSistema::instancia().NombreEquipo())),
                             QStringLiteral("'"), true);
    common::AgregaCampoValor(QStringLiteral("Usuario"), vb::UCase(vb::Trim(s.gUsuarioLogeado)), QStringLiteral("'"),
                             false);
    common::AgregaCampoValor(QStringLiteral("Formulario"), vb::UCase(vb::Trim(formulario)), QStringLiteral("'"),
                             false);
    common::AgregaCampoValor(QStringLiteral("Tarea"), vb::UCase(vb::Trim(tarea)), QStringLiteral("'"), false);
    common::AgregaCampoValor(QStringLiteral("Ingreso"), ahora(), QStringLiteral("'"), false);
    common::AgregaCampoValor(QStringLiteral("NombreUsuario"), s.gUsuarioLogeado, QStringLiteral("'"), false);
    common::ArmaSentenciaSQL(estadoComun().gCamposSQL, sentencias, QStringLiteral("Control_Acceso"), false, QString(),
                             false);
    hayError = common::EjecutaScript(sentencias, false, false, false).error.has_value();
  });
  if (hayError) return;
  pasos.run([&] {
    ado::Recordset rs;
    db.AbrirRecordset(QStringLiteral("SELECT @@IDENTITY AS ID"), rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly,
                      -1, true);
    if (rs.State() != ado::adStateClosed && !rs.Eof() && !rs(0).Value().isNull())
      estadoApp().gIdAcceso = rs(0).Value().toLong();
    db.CierraRecordset(rs);
  });
}

void RegistraEgreso() {
  Sesion& s = sesion();
  DB_Dll& db = s.gDB();
  if (!db.EjecutaConsultaSQL(QStringLiteral("UPDATE CONTROL_ACCESO ") + QStringLiteral(" SET EGRESO = ") +
                             db.SQLValue(ahora()).toString() + QStringLiteral(" WHERE EGRESO IS NULL AND ") +
                             QStringLiteral(" ID = ") + QString::number(estadoApp().gIdAcceso)))
    ui::MsgBox(db.ErrorDeEjecucion().Description, ui::vbOKOnly);
}

void FinalizaAplicacion() {
  RegistraEgreso();
  corwprint::ArchivoIni::liberar();
  corwprint::Utilidades::liberar();
  common::liberarGDisplay();
  corwprint::CamposForm::liberar();
  sesion().liberarGDB();
  corwprint::InfoSistema::liberar();
  corwprint::VisorPlanilla::liberar();
  corwprint::ImpresorReportes::liberar();
}

bool EsAdministrador(const QString& Usuario) {
  const vb::Variant valor =
      sesion().gDB().DatosTabla(QStringLiteral("TA_USUARIOS"), Usuario, QStringLiteral("ADMINISTRADOR"),
                                QStringLiteral("NOMBRE"), 8, QString(), true, false);
  return valorDeVerdad(valor);
}
