// The data-access object itself and the opening of its connection.
#include "DB_Dll.h"

#include "DB_Dll_Internos.h"
#include "ObtieneIP.h"
#include "Sesion.h"
#include "TratamientoErrores2.h"

#include "platform/ado/SqlTranslator.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/BackendChoice.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/Errors.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using dbdll::contiene;

namespace {

using dbdll::kReintentar;
using dbdll::kSalir;

DB_Dll::DialogoAcceso& dialogoAcceso() {
  static DB_Dll::DialogoAcceso dialogo;
  return dialogo;
}

DB_Dll::DialogoArchivoBase& dialogoArchivoBase() {
  static DB_Dll::DialogoArchivoBase dialogo;
  return dialogo;
}

// A value goes into a connection string as it is, unless it holds a ";" or
// begins with a quote: then it is quoted, so that it cannot add items of its own.
QString valorCadena(const QString& valor) {
  if (!valor.contains(u';') && !valor.startsWith(u'"') && !valor.startsWith(u'\'')) return valor;
  return u'"' + QString(valor).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// The program opens only SQLite files that already are databases: SQLite
// would take an empty file (or a truncated one) for a new database and write
// to it on opening. kt-initdb creates them. Raises with the connection's
// error, as a file that is not there.
ado::BackendChoice eleccionDe(const QString& cadena) {
  return ado::BackendChoice::choose(ado::ConnectionString::parse(cadena));
}

void rechazarArchivoQueNoEsBase(ado::Connection& cn, const QString& cadena) {
  const ado::BackendChoice eleccion = eleccionDe(cadena);
  if (eleccion.kind != ado::BackendChoice::Kind::Sqlite) return;
  QFile archivo(eleccion.sqliteFile);
  if (!QFileInfo(archivo).isFile() || !archivo.open(QIODevice::ReadOnly)) return;  // the opening says why
  if (archivo.read(16) == QByteArray("SQLite format 3", 16)) return;
  ado::Error e;
  e.Number = ado::hr::kUnspecified;
  e.Description = QStringLiteral("El archivo %1 no es una base de datos. Una base de datos nueva se crea con kt-initdb.")
                      .arg(QDir::toNativeSeparators(eleccion.sqliteFile));
  e.SQLState = QStringLiteral("42000");
  e.NativeError = ado::native::kCannotOpenDatabase;
  cn.Errors().Clear();
  cn.Errors().Append(e);
  vb::Raise(e.Number, e.Description);
}

bool comoBooleano(const vb::Variant& v) {
  if (v.isEmpty() || v.isNull()) return false;
  try {
    return v.toBool();
  } catch (const vb::VbError&) {
    // Not a truth value: read as false, as null is.
    return false;
  }
}

}  // namespace

namespace dbdll {

QString avisoConexionPerdida() {
  DB_Dll& db = sesion().gDB();
  return CRLF + CRLF + CRLF + QStringLiteral("Se perdio la conexion con la base de datos ") + db.gDBName + CRLF +
         QStringLiteral(" Servidor ") + db.gServidor + CRLF + CRLF +
         QStringLiteral("Elija SI para reintentar conectarse") + CRLF +
         QStringLiteral("Elija NO para cerrar la aplicacion") + CRLF + CRLF + CRLF;
}

ado::Error errorDeColeccion(const vb::VbError& e) {
  ado::Error error;
  error.Number = e.Number;
  error.Description = e.Description;
  error.Source = e.Source;
  error.NativeError = e.NativeError;
  return error;
}

}  // namespace dbdll

vb::VbError DB_Dll::ErrorDeEjecucion() {
  ado::Errors& errores = gCnn().Errors();
  if (errores.Count() == 0) return {};
  const ado::Error primero = errores.Item(0);
  vb::VbError error(primero.Number, primero.Description, primero.Source);
  error.NativeError = primero.NativeError;
  return error;
}

DB_Dll::DB_Dll() = default;
DB_Dll::~DB_Dll() = default;

ado::Connection& DB_Dll::gCnn() {
  if (!cnn_) cnn_ = std::make_unique<ado::Connection>();
  return *cnn_;
}

corwprint::Utilidades& DB_Dll::util() {
  if (!util_) util_ = std::make_unique<corwprint::Utilidades>();
  return *util_;
}

QString DB_Dll::pJETOLEDB40() { return QStringLiteral("Microsoft.Jet.OLEDB.4.0"); }
QString DB_Dll::pJETOLEDB35() { return QStringLiteral("Microsoft.Jet.OLEDB.3.51"); }
QString DB_Dll::pSQLOLEDB() { return QStringLiteral("SQLOLEDB"); }

void DB_Dll::setDialogoAcceso(DialogoAcceso dialogo) { dialogoAcceso() = std::move(dialogo); }

void DB_Dll::setDialogoArchivoBase(DialogoArchivoBase dialogo) { dialogoArchivoBase() = std::move(dialogo); }

void DB_Dll::pasoCadenaConexion() {
  if (gServidor.contains(u'#')) {
    gConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + valorCadena(gDBName) +
                  QStringLiteral(";User Id=") + valorCadena(gUsuario) + QStringLiteral(";Password=") +
                  valorCadena(gUserPassWord) + u';';
    return;
  }
  QString cadena = QStringLiteral("PROVIDER=") + pSQLOLEDB() + u';' + QStringLiteral("Server=") +
                   valorCadena(gServidor) + u';' + QStringLiteral("Database =") + valorCadena(gDBName) + u';' +
                   QStringLiteral("UId=") + valorCadena(gUsuario) + u';' + QStringLiteral("Pwd=") +
                   valorCadena(gUserPassWord) + u';';
  if (!contiene(cadena, u"Connect Timeout=")) cadena += QStringLiteral("Connect Timeout=5;");
  gConnString = cadena + gExtended;
}

void DB_Dll::pasoDialogo() {
  DatosAcceso datos;
  datos.TxtDbName = gDBName;
  datos.TxtServidor = gServidor;
  datos.TxtUserId = sesion().gUsuarioLogeado;
  datos.TxtUserPassword = sesion().gPasswordUsuario;
  datos.CboPlataformaDB = 0;
  if (dialogoAcceso()) dialogoAcceso()(datos);
  if (!datos.Aceptar) {
    gOpenFlag = false;
    return;
  }
  gOpenFlag = true;
  gDBName = datos.TxtDbName;
  gServidor = datos.TxtServidor;
  gUsuario = datos.TxtDbName;
  gUserPassWord = datos.TxtDbName;
  if (datos.CboPlataformaDB > 0) {
    gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
    if (!gServidor.contains(u'#')) gServidor += u'#';
  } else {
    gProveedor = pSQLOLEDB();
  }
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, std::int32_t lCursor, const QString& ConnString, bool ValidaAdmin,
                             bool MuestraError) {
  bool marcador = false;
  gOpenFlag = true;

  auto cerrarYReintentar = [&]() -> int {
    marcador = true;
    try {
      gCnn().Close();
    } catch (const vb::VbError&) {
      // Closed only to open afresh: a link already gone cannot close.
    }
    return kReintentar;
  };
  vb::ErrorProtocol e([&](const vb::VbError& err) -> int {
    try {
      if (!MuestraError) {
        if (err.Number == vb::errOperationNotAllowedOpen && !marcador) return cerrarYReintentar();
        gOpenFlag = false;
        return kSalir;
      }
      ado::Errors& errores = gCnn().Errors();
      if (errores.Count() >= 1) {
        const ado::Error primero = errores.Item(0);
        DB_Dll& db = sesion().gDB();
        const QString CR = QStringLiteral("\r");
        AnotarError(QStringLiteral("OpenServerADODB"), QStringLiteral("Error de Conexion a Base de Datos ") +
                                                           db.gServidor + u' ' + db.gDBName + QStringLiteral(": ") +
                                                           primero.Description);
        QString mensaje =
            QStringLiteral(" Estado de Sql: ") + primero.SQLState + CR + QStringLiteral("Numero de Error: ") +
            QString::number(primero.Number) + CR + QStringLiteral("Descripcion: ") + primero.Description + CR +
            QStringLiteral("Codigo Nativo: ") + QString::number(primero.NativeError) + CR + dbdll::CRLF +
            QStringLiteral("Nombre de Proceso: ") + vb::App::EXEName() + CR + dbdll::CRLF + dbdll::CRLF;
        // A database file has no login, server or instance to check: its
        // description says what is wrong.
        if (eleccionDe(gConnString).kind != ado::BackendChoice::Kind::Sqlite)
          mensaje += QStringLiteral("1. Verifique el Usuario, contraseña y base de datos") + dbdll::CRLF +
                     ConsejoServidor(db.gServidor, db.gDBName) + dbdll::CRLF +
                     QStringLiteral("3. Verifique si el inicio de sesion para el usuario ") + db.gUsuario +
                     QStringLiteral(" existe") + dbdll::CRLF + dbdll::CRLF;
        mensaje += dbdll::CRLF + QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
        const int respuesta = ui::MsgBox(dbdll::sinClaves(mensaje), ui::vbYesNo + ui::vbCritical,
                                         QStringLiteral(" Error de Conexion a Base de Datos"));
        if (respuesta != ui::vbYes) {
          gOpenFlag = false;
          return kSalir;
        }
        errores.Clear();
        pasoDialogo();
        if (!gOpenFlag) return kSalir;
        pasoCadenaConexion();
        return kReintentar;
      }
      if (err.Number == vb::errOperationNotAllowedOpen && !marcador) return cerrarYReintentar();
      AnotarError(QStringLiteral("OpenServerADODB"), err.Description);
      ui::MsgBox(dbdll::sinClaves(err.Description), ui::vbOKOnly, vb::App::Title());
      // A connection that did not open is not usable, whatever step failed.
      if (gCnn().State() != ado::adStateOpen) gOpenFlag = false;
      return kSalir;
    } catch (const vb::VbError&) {
      gOpenFlag = false;
      return kSalir;
    }
  });

  e.run([&] {
    if (gProveedor.isEmpty()) gProveedor = QStringLiteral("SQLOLEDB");
  });
  e.run([&] {
    if (vb::Trim(ConnString).isEmpty())
      pasoCadenaConexion();
    else
      gConnString = ConnString;
  });
  if (PideParametrosSQL) {
    e.run([&] { pasoDialogo(); });
    if (!gOpenFlag) return;
    e.run([&] { pasoCadenaConexion(); });
  }
  e.run([&] {
    gCnn().setConnectionTimeout(3);
    gCnn().setCursorLocation(lCursor);
  });
  e.run([&] {
    rechazarArchivoQueNoEsBase(gCnn(), gConnString);
    gCnn().Open(gConnString, {}, {}, -1);
  });
  e.run([&] {
    if (!ValidaAdmin)
      gEsAdmin = true;
    else if (!vb::Trim(gDBName).isEmpty())
      gCnn().setDefaultDatabase(gDBName);
  });
  e.run([&] {
    if (!ValidaAdmin || vb::Trim(gDBName).isEmpty()) return;
    if (!sesion().gDB().ExisteTablaDB(QStringLiteral("TA_USUARIOS"))) return;
    if (!MuestraError) {
      gEsAdmin = true;
      return;
    }
    const vb::Variant administrador =
        DatosTabla(QStringLiteral("ta_usuarios"), sesion().gUsuarioLogeado, QStringLiteral("Administrador"),
                   QStringLiteral("nombre"), 8, QString(), true, false);
    gEsAdmin = vb::Val(administrador.toString()) == 1;
  });
}

void DB_Dll::OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD) {
  auto pasoArchivo = [&]() -> bool {
    const bool elegido = dialogoArchivoBase() &&
                         dialogoArchivoBase()(QStringLiteral("Buscar Base de Datos"),
                                              QStringLiteral("Base de Datos de Microsoft Access |*.MDB"), archivoElegido_);
    if (!elegido) {
      archivoElegido_.clear();
      return false;
    }
    gDBName = archivoElegido_;
    return true;
  };

  QString itemClave;  // the database password item of the next attempt
  bool claveGuardadaProbada = false;
  for (;;) {
    try {
      if (vb::Trim(gDBName).isEmpty() && !pasoArchivo()) return;
      QString cadena = ConnString.isEmpty()
                           ? QStringLiteral("PROVIDER=") + gProveedor + u';' + QStringLiteral("Data Source =") +
                                 valorCadena(gDBName) + u';' + CadenaID + u'=' + valorCadena(gUsuario) + u';' +
                                 CadenaPWD + u'=' + valorCadena(gUserPassWord) + u';' + gExtended
                           : ConnString;
      cadena += itemClave;
      gCnn().Open(cadena, {}, {}, -1);
      gConnString = cadena;
      return;
    } catch (const vb::VbError& err) {
      const ado::Errors& errores = gCnn().Errors();
      const QString estado = errores.Count() > 0 ? errores.Item(0).SQLState : QString();
      if (estado == QLatin1String("3024") || estado == QLatin1String("3051") || estado == QLatin1String("3044")) {
        if (!pasoArchivo()) return;
        continue;
      }
      if (estado == QLatin1String("3031")) {
        // The stored password is tried once; a typed one as often as the
        // user types one, and an empty answer gives up.
        if (comoBooleano(gIgnoraPassWord) && !claveGuardadaProbada) {
          claveGuardadaProbada = true;
          itemClave = QStringLiteral("Jet OLEDB:Database Password=") + valorCadena(gUserPassWord) + u';';
          continue;
        }
        if (!comoBooleano(gIgnoraPassWord)) {
          const QString clave = ui::InputBox(QStringLiteral("ingrese el password:"), QStringLiteral("Password Access"));
          if (clave.isEmpty()) return;
          itemClave = QStringLiteral(" Jet OLEDB:Database Password=") + valorCadena(clave) + u';';
          continue;
        }
      }
      ui::MsgBox(QString::number(err.Number) + QStringLiteral("  ") + dbdll::sinClaves(err.Description),
                 ui::vbCritical);
      return;
    }
  }
}
