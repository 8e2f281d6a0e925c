// A program that leaves main early with its session's connection open, as a
// benchmark or a failed start does: it must end normally, not crash while
// the program's static objects go.
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  const QString carpeta = QString::fromLocal8Bit(argv[1]);
  // A database without tables (the program opens no file that is not a database yet).
  const QString archivo = QDir(carpeta).filePath(QStringLiteral("salida.db"));
  QFile(archivo).open(QIODevice::WriteOnly);
  {
    ado::Connection cn;
    cn.Open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =%1;").arg(archivo));
  }
  DB_Dll& db = sesion().gDB();
  db.gServidor = QStringLiteral("sqlite:") + carpeta;
  db.gDBName = db.gUsuario = db.gUserPassWord = QStringLiteral("salida");
  db.OpenServerADODB(false, 3, QString(), false, false);
  if (!db.gOpenFlag) return 3;
  db.gCnn().Execute(QStringLiteral("CREATE TABLE T (X int)"));
  return 0;
}
