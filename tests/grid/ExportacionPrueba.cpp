#include "ExportacionPrueba.h"

#include "common/widgets/Dll_Display.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/ExportacionAvance.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/VbError.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QTimer>

namespace {

const char* const kEsquema[] = {
    "CREATE TABLE PRECIOS (ID int NOT NULL PRIMARY KEY, Codigo varchar(10) NULL, Cantidad int NULL, Costo money NULL, "
    "Precio decimal(18,4) NULL, Peso float NULL, Alta varchar(20) NULL, FhAlta datetime NULL, "
    "FhUltimoCosto datetime NULL)",
    // The date text built from two parts stays a text (a whole date literal would be read as a date).
    "INSERT INTO PRECIOS VALUES (1, '00123', 5, 1234.5, 0, 2.5, '15/03/' || '2024', '2024-03-15 13:45:10', "
    "'2024-03-15 13:45:10')",
    "INSERT INTO PRECIOS VALUES (2, '  12', 0, NULL, 10.25, NULL, 'ABC', '2024-03-16 00:00:00', NULL)",
    "INSERT INTO PRECIOS VALUES (3, 'X', 7, 0.5, 2, 0, '', NULL, NULL)",
};

}  // namespace

void ExportacionPrueba::SetUp() {
  ExportacionAvance::setIntervalo(0);
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &abiertos, "abrir");
  DB_Dll& db = sesion().gDB();
  const QString carpeta = qEnvironmentVariable("ZKR_HOME");
  // A database without tables, made as kt-initdb makes one: the program
  // itself refuses a file that is not a database yet.
  escribir(ruta(QStringLiteral("prueba.db")), {});
  {
    ado::Connection cn;
    cn.Open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =%1;").arg(ruta(QStringLiteral("prueba.db"))));
  }
  db.gServidor = QStringLiteral("sqlite:") + carpeta;
  db.gDBName = QStringLiteral("prueba");
  db.gUsuario = db.gUserPassWord = QStringLiteral("prueba");
  db.OpenServerADODB(false, 3, QString(), false, false);
  ASSERT_TRUE(db.gOpenFlag) << "no se pudo abrir la base de prueba";
  for (const char* sql : kEsquema) ejecutar(QString::fromUtf8(sql));
  ui::Script::clear();
}

void ExportacionPrueba::TearDown() {
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  ExportacionAvance::setIntervalo(ExportacionAvance::kIntervaloPorDefecto);
}

void ExportacionPrueba::ejecutar(const QString& sql) {
  try {
    sesion().gDB().gCnn().Execute(sql);
  } catch (const vb::VbError& e) {
    FAIL() << sql.toStdString() << ": " << e.Description.toStdString();
  }
}

void cuandoVisible(QWidget& w, std::function<void()> accion) {
  QTimer::singleShot(0, [&w, accion] {
    if (w.isVisible())
      accion();
    else
      cuandoVisible(w, accion);
  });
}

QString ExportacionPrueba::ruta(const QString& nombre) { return QDir(qEnvironmentVariable("ZKR_HOME")).filePath(nombre); }

void ExportacionPrueba::escribir(const QString& ruta, const QByteArray& datos) {
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(datos);
}

QByteArray ExportacionPrueba::leer(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ExportacionPrueba::elegirArchivo(const QString& nombre) {
  ui::Script::onModal([nombre](QWidget* w) {
    auto* f = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Guardar planilla"));
    EXPECT_EQ(f->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(f->selectedNameFilter(), QStringLiteral("Planilla de Excel (*.xlsx)"));
    EXPECT_EQ(QFileInfo(f->selectedFiles().value(0)).fileName(), QStringLiteral("Planilla.xlsx"));
    if (nombre.isEmpty()) return;
    f->selectFile(ruta(nombre));
    static_cast<QDialog*>(f)->done(QDialog::Accepted);
  });
}
