// A program that saves an article the way the article window does: the save
// script and its replication in one transaction on the main database, then,
// once it is committed, the sending to the points of sale. It says
// "confirmado" on its output when the commit is done, so a test can stop it
// dead before the sending ends.
//   kt-guarda-y-replica SERVER DATABASE CODE
#include "replication/Replicacion.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) return 2;
  DB_Dll& db = sesion().gDB();
  db.gServidor = QString::fromLocal8Bit(argv[1]);
  db.gDBName = db.gUsuario = db.gUserPassWord = QString::fromLocal8Bit(argv[2]);
  db.OpenServerADODB(false, 3, QString(), false, false);
  if (!db.gOpenFlag) return 3;
  const QString codigo = QString::fromLocal8Bit(argv[3]);
  const QString script = QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, "
                                        "PRECIO1) VALUES ('") +
                         codigo + QStringLiteral("', 'Articulo ") + codigo + QStringLiteral("', 10)\r");
  {
    ado::TransactionScope tx(db.gCnn());
    db.gCnn().Execute(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO1) VALUES ('") +
                          codigo + QStringLiteral("', 'Articulo ") + codigo + QStringLiteral("', 10)"),
                      nullptr, ado::adExecuteNoRecords);
    ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), script);
    tx.commit();
  }
  std::fputs("confirmado\n", stdout);
  std::fflush(stdout);
  EnviaReplicacionPendiente();
  return 0;
}
