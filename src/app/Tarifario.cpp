#include "Tarifario.h"

#include "ControlAcceso.h"
#include "EstadoApp.h"
#include "ParametrosInicio.h"

#include "commandbar/ModUtilCorBar.h"
#include "commandbar/ModVeskCore.h"
#include "common/Auditoria.h"
#include "common/widgets/Dll_Display.h"
#include "common/Formato.h"
#include "common/Lanzador.h"
#include "config/Cfg.h"
#include "config/CfgMasUsadas.h"
#include "config/EstadoConfig.h"
#include "config/widgets/EstiloFormulario.h"
#include "data/Credenciales.h"
#include "data/DB_Dll.h"
#include "data/Estadisticas.h"
#include "data/EstiloVentana.h"
#include "data/ObtieneIP.h"
#include "data/ProveedorConsultaBD.h"
#include "data/Sesion.h"
#include "data/TerminarPrograma.h"
#include "data/TratamientoErrores2.h"
#include "data/widgets/DialogosDatos.h"
#include "data/widgets/frmAcceso.h"
#include "grid/widgets/frmPlanillaDatos.h"
#include "lookup/ModConsultas.h"
#include "pricelists/EstadoTarifario.h"
#include "pricelists/widgets/FrmTarifario.h"
#include "pricelists/PoliticasPrecios.h"
#include "transfer/widgets/TransferirFTP.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/ArchivoIni.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/ImpresorReportes.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/corwprint/widgets/VentanaConsulta.h"
#include "platform/corwprint/widgets/VistaReportes.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"
#include "platform/vb/App.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryFile>
#include <cstdio>
#include <memory>

namespace {

const QString kArchivoIni = QStringLiteral("KT700zm.INI");
const QString CRLF = QStringLiteral("\r\n");
constexpr long kLecturaNoConfirmada = 256;
constexpr int kIntentos = 3;

// The launch text of the last connection, from the INI section of this
// computer and user.
QString textoUltimaConexion() {
  const corwprint::InfoSistema& info = corwprint::InfoSistema::instancia();
  const corwprint::ArchivoIni& ini = corwprint::ArchivoIni::instancia();
  const corwprint::Utilidades util;
  const QString seccion = vb::UCase(info.NombreEquipo()) + u'|' + vb::UCase(info.NombreUsuarioWindows()) +
                          QStringLiteral("BaseDeDatos");
  auto leer = [&](const char* clave, const QString& defecto) {
    return ini.LeerValorIni(kArchivoIni, seccion, QLatin1String(clave), defecto).remove(u'|');
  };
  const QString servidor = leer("Servidor", {});
  const QString base = leer("DbName", {});
  const QString usuario = util.Decodificar(leer("Usuario", util.Codificar(Credenciales::UsuarioIni()))).remove(u'|');
  const QString clave = util.Decodificar(leer("UserPassWord", util.Codificar(Credenciales::ClaveIni()))).remove(u'|');
  return QStringLiteral("@server=") + servidor + QStringLiteral("; @dbname= ") + base + QStringLiteral("; @usuario= ") +
         usuario + QStringLiteral("; @Password= ") + clave + QStringLiteral("; @ParametroAdicional=; @Caja=1;vesk@");
}

// Upper-case computer name, "|", upper-case user name; 50 characters at most.
QString claveEstacion() {
  const corwprint::InfoSistema& info = corwprint::InfoSistema::instancia();
  const QString clave = vb::UCase(info.NombreEquipo()) + u'|' + vb::UCase(info.NombreUsuarioWindows());
  return vb::Len(vb::Trim(clave)) > 50 ? vb::Left(clave, 50) : clave;
}

// Report, look-up and settings set-up of a connected database.
void prepararServicios(const QString& carpeta) {
  DB_Dll& db = sesion().gDB();
  estadoApp().gCadenaODBC = QStringLiteral("DSN=") + db.gDBName + QStringLiteral("; UID=") + db.gUsuario +
                            QStringLiteral("; PWD=") + db.gUserPassWord;
  corwprint::ImpresorReportes::instancia().CarpetaAplicacion = carpeta;
  db.gCnn().setDefaultDatabase(db.gDBName);
  corwprint::DialogoConsulta& consulta = corwprint::DialogoConsulta::instancia();
  consulta.ConnStringConsulta = db.gConnString;
  consulta.OpcionInicio = true;
  corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>());
  // The reports read their rows through the same provider.
  consulta.ArchivoConsultas = carpeta + QStringLiteral("consultas.crv");
  // Only a missing file gets the defaults: definitions added later survive every start.
  if (!QFileInfo(lookup::RutaSinDistinguirCaso(consulta.ArchivoConsultas)).isFile()) lookup::CreaConsultasDefault();
  db.gCnn().setDefaultDatabase(db.gDBName);
  CfgMasUsadas(carpeta);
}

// A start that cannot go on says why on the error output too (the program may
// have been started from a terminal or a script), and in the error log
// unless the user ended it or the log already has the line.
void motivoDelFin(const QString& motivo, bool anotar) {
  if (motivo.isEmpty()) return;
  std::fprintf(stderr, "%s: %s\n", qUtf8Printable(vb::App::EXEName()),
               qUtf8Printable(QString(motivo).replace(CRLF, QStringLiteral(" "))));
  if (anotar) AnotarError(QStringLiteral("Main"), QString(motivo).replace(CRLF, QStringLiteral(" ")));
}

// The program keeps its settings, logs and registered connections in its
// folder: a folder that cannot be written ends the start before anything
// else, saying which one it is.
bool carpetaEscribible(const QString& carpeta) {
  if (!QFileInfo(carpeta).isDir()) return false;
  QTemporaryFile prueba(QDir(carpeta).filePath(QStringLiteral("kt_prueba_XXXXXX")));
  return prueba.open();
}

QString avisoCarpetaPrograma(const QString& carpeta) {
  return QStringLiteral("No se puede escribir en la carpeta del programa:") + CRLF +
         QDir::toNativeSeparators(carpeta) + CRLF + CRLF +
         QStringLiteral("Alli se guardan la configuracion y el registro de errores. Verifique que la carpeta "
                        "exista y que este usuario pueda escribir en ella") +
         (qEnvironmentVariableIsSet("ZKR_HOME") ? QStringLiteral(" (la indica la variable ZKR_HOME).")
                                                : QStringLiteral("."));
}

QString avisoBaseAjena(const DB_Dll& db) {
  return QStringLiteral("La base de datos ") + db.gDBName + QStringLiteral(" del servidor ") + db.gServidor +
         QStringLiteral(" no es una base de datos del sistema: no tiene sus tablas.") + CRLF + CRLF +
         QStringLiteral("Verifique el nombre de la base de datos. Una base de datos nueva se crea con kt-initdb.");
}

}  // namespace

void RegistrarServicios() {
  // What a routine passes over, and what none foresaw, goes to the program's error log.
  vb::ErrorProtocol::setLog(&AnotarError);
  frmAcceso::RegistrarComoDialogoAcceso();
  RegistrarDialogosDatos();
  corwprint::RegistrarVentanasConsulta();
  RegistrarPlanillaDatos();
  corwprint::RegistrarVistaReportes();
  RegistrarAvisoTransferencia();
  setEstiloVentana([](QWidget* ventana) { AplicarEstiloFormulario(ventana, true, -1); });
  setServiciosEstadisticas({
      [](const QString& clave) { return CfgCV(clave); },
      [](const QString& clave, const QString& valor, const QString& grupo) {
        GrabaCfgCV(clave, vb::Variant(valor), QString(), false, grupo, true);
      },
      [] { return common::FechaServidor(); },
  });

  // The web-application link asks for a ticket with the present connection
  // and user, read afresh on every attempt.
  commandbar::EntornoVeskCore veskCore;
  veskCore.datosSesion = [] {
    const Sesion& s = sesion();
    DB_Dll& db = sesion().gDB();
    QString aux;
    return commandbar::DatosSesionVesk{db.gServidor,       db.gDBName,         db.gUsuario,
                                       db.gUserPassWord,   s.gUsuarioLogeado,  s.gPasswordUsuario,
                                       Cfg(QStringLiteral("VESKCORE_IDBASE"), aux, QStringLiteral("DATOS"))};
  };
  veskCore.ejecutarSql = [](const QString& sql) { sesion().gDB().gCnn().Execute(sql); };
  // The product's support telephone is a setting; a blank one leaves it out of the messages.
  veskCore.contactoSoporte = [] { return Cfg(QStringLiteral("VESKCORE_TELEFONO_SOPORTE")); };
  commandbar::ModVeskCore::Configurar(std::move(veskCore));
  common::setEnlaceAplicacionWeb(&commandbar::ModUtilCorBar::AbrirVeskCore);

  EstadoTarifario& tarifario = estadoTarifario();
  tarifario.FinalizaAplicacion = &FinalizaAplicacion;
  tarifario.EsAdministrador = &EsAdministrador;
}

bool VerificaConexion(bool UltimoValor, const QString& Parametros, QString& ConnString, std::int32_t lCursor) {
  Sesion& s = sesion();
  common::Dll_Display& aviso = common::gDisplay();
  auto terminar = [&aviso](const QString& motivo = {}, bool anotar = true) {
    try {
      aviso.CartelCerrar();
    } catch (const vb::VbError&) {
      // The program is ending: a notice that cannot close changes nothing.
    }
    motivoDelFin(motivo, anotar);
    TerminarPrograma();
    return false;
  };

  std::unique_ptr<frmAcceso> dialogo;
  try {
    aviso.CartelInicio(QStringLiteral("Conectando Base de Datos"), false);
    bool cancelado = false;
    aviso.CartelMostrar(cancelado, vb::Variant(QStringLiteral("Iniciando Aplicacion")), vb::Variant(vb::App::Title()),
                        vb::Variant(QStringLiteral("Espere por favor")));

    const corwprint::Utilidades util;
    const QString carpeta = util.ConBarra(vb::App::Path());
    estadoConfig().gColorLetra = 0;
    estadoConfig().gColorFondo = 0xFFFFFF;

    QString texto = Parametros;
    if (texto.isEmpty()) texto = vb::App::Command();
    if (vb::Trim(texto).isEmpty() && UltimoValor) texto = textoUltimaConexion();

    estadoApp().gClaveEstacion = claveEstacion();
    estadoConfig().gFlatToolbars =
        vb::Val(corwprint::ArchivoIni::instancia().LeerValorIni(kArchivoIni, estadoApp().gClaveEstacion,
                                                                QStringLiteral("FlatToolbars"), QStringLiteral("1")));

    DB_Dll& db = s.gDB();
    bool conectar = !db.gOpenFlag;
    ParametrosInicio inicio;
    if (conectar) inicio = LeerParametros(texto, ConnString);

    for (;;) {
      if (conectar) {
        db.gUsuario = inicio.Base;
        db.gDBName = inicio.Base;
        db.gUserPassWord = inicio.Base;
        db.gServidor = ObtieneIP(inicio.Servidor);
        const bool pedir = vb::Trim(inicio.Usuario).isEmpty() || vb::Trim(inicio.Servidor).isEmpty();
        db.OpenServerADODB(pedir, lCursor, ConnString, true, true);
        if (!db.gOpenFlag) {
          // The opening logged its failure; a cancelled dialog is no failure.
          const ado::Errors& errores = db.gCnn().Errors();
          return terminar(errores.Count() > 0 ? QStringLiteral("No se pudo conectar a la base de datos ") +
                                                    db.gDBName + QStringLiteral(": ") + errores.Item(0).Description
                                              : QString(),
                          false);
        }
        // An empty database or another program's would fail at every step
        // with "no such table": one clear message instead.
        if (!db.ExisteTablaDB(QStringLiteral("TA_CONFIGURACION"))) {
          const QString motivo = avisoBaseAjena(db);
          ui::MsgBox(motivo, ui::vbCritical, QStringLiteral("Atencion!"));
          return terminar(motivo);
        }
        VerificaConexionCV();
        db.gCnn().setCommandTimeout(s.gTimeOut);
        db.gCnn().setIsolationLevel(kLecturaNoConfirmada);
      }
      if (!db.gDBName.isEmpty()) prepararServicios(carpeta);

      // A password vouched for by the launching program ("* *") is not read
      // back: stored passwords are one-way hashes, and UsuarioValido accepts
      // the marker for a user who has a row.
      if (UsuarioValido(s.gUsuarioLogeado, s.gPasswordUsuario)) break;

      ui::MsgBox(QStringLiteral("El usuario o clave en la base de datos es incorrecto!") + CRLF +
                     QStringLiteral("Intentelo nuevamente"),
                 ui::vbCritical, QStringLiteral("Atencion!"));
      bool aceptado = false;
      conectar = false;
      for (int intento = 1; intento <= kIntentos && !aceptado && !conectar; ++intento) {
        if (!dialogo) dialogo = std::make_unique<frmAcceso>();
        dialogo->TxtDbName->setText(db.gDBName);
        dialogo->TxtServidor->setText(db.gServidor);
        dialogo->TxtUserId->setText(s.gUsuarioLogeado);
        dialogo->TxtUserPassword->setText(s.gPasswordUsuario);
        if (intento == 1) dialogo->CboPlataformaDB->setCurrentIndex(0);
        ui::ShowModal(dialogo.get());
        if (!dialogo->Aceptar) return terminar();

        if (UsuarioValido(s.gUsuarioLogeado, s.gPasswordUsuario)) {
          const QString base = dialogo->TxtDbName->text();
          const QString servidor = dialogo->TxtServidor->text();
          if (vb::EqualsNoCase(base, db.gDBName) && vb::EqualsNoCase(servidor, db.gServidor)) {
            aceptado = true;
          } else {
            // Another database: connect to it and check the user there.
            inicio.Base = base;
            inicio.Servidor = servidor;
            inicio.Usuario = s.gUsuarioLogeado;
            conectar = true;
          }
          continue;
        }
        ui::MsgBox(QStringLiteral("Usuario o Clave incorrecta"), ui::vbInformation, QStringLiteral("Atencion"));
        common::GrabaAccionCpte(QString(), QString(), QStringLiteral("0"), true, false, vb::Variant(),
                                QStringLiteral("Intento de inicio de sesion fallido"), QString(), false);
      }
      if (aceptado) break;
      if (conectar) continue;
      const QString motivo = QStringLiteral("Demasiados intentos para iniciar sesion!") + CRLF +
                             QStringLiteral("Comuniquese con el administrador de sistemas");
      ui::MsgBox(motivo, ui::vbCritical, QStringLiteral("Atencion!"));
      return terminar(motivo);
    }

    RegistraIngresoTarea(QString());
    aviso.CartelCerrar();
    return true;
  } catch (const vb::VbError& e) {
    const QString motivo = QStringLiteral("No se pudo iniciar el programa: ") + e.Description;
    ui::MsgBox(motivo, ui::vbCritical, QStringLiteral("Atencion!"));
    return terminar(motivo);
  }
}

bool IniciarPrograma() {
  RegistrarServicios();
  const QString carpeta = vb::App::Path();
  if (!carpetaEscribible(carpeta)) {
    const QString motivo = avisoCarpetaPrograma(carpeta);
    ui::MsgBox(motivo, ui::vbCritical, QStringLiteral("Atencion!"));
    // The log lives in that folder: the error output is all there is.
    motivoDelFin(motivo, false);
    TerminarPrograma();
    return false;
  }
  QString conexion;
  return VerificaConexion(false, QString(), conexion, 3);
}

bool Main() {
  if (!IniciarPrograma()) return false;
  CargarRedondeoPrecios();

  auto* ventana = new FrmTarifario;
  ventana->setAttribute(Qt::WA_DeleteOnClose);
  ventana->showMaximized();
  return true;
}
