#pragma once
// The logins the suite used to carry written into the program: the database
// login of every connection (the database's own name as user and password),
// the statistics and company-group databases, and the defaults of the INI
// section of the last connection. Each is a setting read from the
// environment, the same place the data layer reads the database login from
// (KT_DB_USER, KT_DB_PASSWORD), with the old value as its default:
//
//   KT_DB_PASSWORD   database login password (default: the database's name)
//   KT_CV_DB         statistics database, also its user  ("KJ_FORMULVERDOQ")
//   KT_CV_PASSWORD   its password                        ("KJ_FORMULVERDOQ")
//   KT_GR_DB         company-group database and user     ("PLOMUNKARVEQ")
//   KT_GR_PASSWORD   its password                        ("PLOMUNKARVEQ")
//   KT_GR_SERVER     company-group server                ("192.168.0.10")
//   KT_GR_HOSTS      public names of that server, replaced by it, separated
//                    by blanks    ("grupo.example.com grupo2.example.com")
//   KT_INI_USER      user of the last connection         ("CorVane")
//   KT_INI_PASSWORD  its password                        ("pumbelo")
#include <QString>
#include <QStringList>

class Credenciales {
 public:
  // The configured database login password; empty while none is set.
  static QString ClaveBaseDatos();
  // True only when a database login password is configured and `clave` is
  // exactly it. The default (the database's name) is no secret, so it never
  // counts as proof of anything.
  static bool EsClaveBaseDatos(const QString& clave);

  static QString BaseEstadisticas();
  static QString ClaveEstadisticas();

  static QString BaseGrupo();
  static QString ClaveGrupo();
  static QString ServidorGrupo();
  static QStringList ServidoresPublicosGrupo();

  static QString UsuarioIni();
  static QString ClaveIni();
};
