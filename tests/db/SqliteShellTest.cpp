// The demo file opened the way the README shows: the real sqlite3 shell with our extension.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"
#include "tools/kt-initdb/DatabaseTarget.h"

namespace {

struct Outcome {
  int code = -1;
  QString out, err;
};

Outcome run(const QString& program, const QStringList& args, const QByteArray& input = {}) {
  QProcess p;
  p.start(program, args);
  Outcome r;
  if (!p.waitForStarted(30000)) {
    r.err = p.errorString();
    return r;
  }
  p.write(input);
  p.closeWriteChannel();
  p.waitForFinished(120000);
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

TEST(SqliteShell, OpensTheDemoFileWithTheExtensionAndAgreesWithTheProgram) {
  const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  ASSERT_FALSE(shell.isEmpty()) << "sqlite3 not on PATH (scripts/setup installs it)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("demo.db"));
  const Outcome init = run(QStringLiteral(KT_INITDB_PROGRAM), {file, QStringLiteral("--demo")});
  ASSERT_EQ(init.code, 0) << init.err.toStdString();

  // Texts the fast path and the general comparison both see, written by the program into
  // indexed text columns: an index in the program's order must read back intact in the shell's.
  QStringList programOrder;
  QString programJoin;
  {
    const initdb::DatabaseTarget target = initdb::DatabaseTarget::parse(file);
    ado::Connection cn;
    cn.Open(target.connectionString(), target.user(), target.password());
    const char* const texts[] = {"Café con leche", "CAFE CON LECHE", "café con leche  ", "Cafés", "Cafez",
                                 "Ñandú", "nandu", "ÑANDÚ", " 12", "12", "Ωmega", "zeta", "árbol", "ARBOL"};
    int k = 0;
    for (const char* t : texts)
      cn.Execute(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('ZZ%1', '%2')")
                     .arg(++k)
                     .arg(QString::fromUtf8(t)));
    ado::Recordset rs = cn.Execute(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS ORDER BY DESCRIPCION, IDARTICULO"));
    for (; !rs.Eof(); rs.MoveNext()) programOrder << rs(0).Value().toString();
    programJoin = cn.Execute(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO T JOIN V_MA_ARTICULOS A "
                                            "ON A.IDARTICULO = T.IDARTICULO WHERE A.DESCRIPCION >= 'c'"))(0)
                      .Value()
                      .toString();
  }
  ASSERT_GT(programOrder.size(), 400);

  // Without the extension the shell cannot even check the file: the reason it exists.
  const Outcome bare = run(shell, {QStringLiteral("-bail"), file}, "PRAGMA integrity_check;\n");
  EXPECT_NE(bare.code, 0);
  EXPECT_TRUE(bare.err.contains(QStringLiteral("no such collation sequence: KTCI"))) << bare.err.toStdString();

  const QByteArray script =
      "PRAGMA integrity_check;\n"
      "SELECT COUNT(*) FROM V_TARIFARIO T JOIN V_MA_ARTICULOS A ON A.IDARTICULO = T.IDARTICULO "
      "WHERE A.DESCRIPCION >= 'c';\n"
      "SELECT IDARTICULO FROM V_MA_ARTICULOS ORDER BY DESCRIPCION, IDARTICULO;\n";
  const Outcome r = run(shell, {QStringLiteral("-bail"), QStringLiteral("-cmd"),
                            QStringLiteral(".load %1").arg(QStringLiteral(KT_KTCI_EXTENSION)), file},
                    script);
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 2) << r.out.toStdString();
  EXPECT_EQ(lines.takeFirst(), QStringLiteral("ok"));
  EXPECT_EQ(lines.takeFirst(), programJoin);
  EXPECT_EQ(lines, programOrder);
}

}  // namespace
