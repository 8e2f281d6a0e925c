// The expert statement of a list: run in one transaction, saved with the
// list and read back, refused for anyone but an administrator.
#include "TarifarioPrueba.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "pricelists/DatosTarifario.h"
#include "pricelists/widgets/FrmTarifario.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Field.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tarifarioprueba {
namespace {

const QString kLista = QStringLiteral("  96");
const QString kRefusal = QStringLiteral("Solo los administradores pueden configurar las listas de precios.");
const QString kPrecios = QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO WHERE IDLISTA = '  96' ORDER BY IDARTICULO");

// Sales list 96 with three rows of its own, removed afterwards on both engines.
class SqlExperto : public PruebaTarifario {
 protected:
  void despuesDeAbrir() override {
    PruebaTarifario::despuesDeAbrir();
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  96'"));
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA = '  96'"));
    alTerminar(QStringLiteral("DELETE FROM V_TA_SCRIPT WHERE IDLISTA = '  96'"));
    const char* const filas[] = {"'KT-A', 10, 20, 1", "'KT-B', 30, 60, 2", "'KT-C', 5, 7, 3"};
    for (const char* f : filas)
      ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDARTICULO, COSTO, PRECIO1, PRECIO2, IDLISTA, TIPOLISTA, "
                              "NOMBRE) VALUES (") +
               QLatin1String(f) + QStringLiteral(", '  96', 'V', 'EXPERTA')"));
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('  96', 'V', 'EXPERTA')"));
    QFile::remove(FrmTarifario::ArchivoInstruccion());
  }

  FrmTarifario& conInstruccion(const QString& texto) {
    FrmTarifario& v = ventana();
    abrirLista(v, kLista, QStringLiteral("V"));
    v.txtFields.ByDataField(QStringLiteral("SQL"))->setText(texto);
    ui::Script::clear();
    sentencias();
    return v;
  }

  QStringList precios() {
    QStringList p;
    for (const QString& x : columna(kPrecios)) p << QString::number(x.toDouble());
    return p;
  }
};

TEST_P(SqlExperto, EjecutarCambiaLaListaEnUnaTransaccion) {
  const QString duplica = QStringLiteral(
      "UPDATE V_TARIFARIO SET PRECIO1 = COSTO * 3 WHERE IDLISTA = '  96' AND TIPOLISTA = 'V'\n");
  const struct {
    const char* caso;
    QString instruccion;
    int respuesta;
    QStringList precios;
    QString resultado;
    int filasGrilla;  // with the header row; none after a failure
  } casos[] = {
      {"todo bien", duplica + QStringLiteral(" go \nSELECT IDARTICULO, PRECIO1 FROM V_TARIFARIO WHERE IDLISTA = "
                                             "'  96' ORDER BY IDARTICULO"),
       ui::vbYes, {"30", "90", "15"}, QStringLiteral("\n0 Ejecutado con exito\n1 Ejecutado con exito"), 4},
      // The second batch fails: the first is undone and the third never runs.
      {"falla a mitad", duplica + QStringLiteral("GO\nUPDATE V_TARIFARIO SET NOEXISTE = 1 WHERE IDLISTA = '  96'\nGO\n"
                                                 "UPDATE V_TARIFARIO SET PRECIO1 = 0 WHERE IDLISTA = '  96'"),
       ui::vbYes, {"20", "60", "7"}, QStringLiteral("\n0 Ejecutado con exito\n1 "), 0},
      {"el usuario no sigue", duplica, ui::vbNo, {"20", "60", "7"}, QString(), 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QFile::remove(FrmTarifario::ArchivoInstruccion());
    FrmTarifario& v = conInstruccion(c.instruccion);
    ui::Script::answer(c.respuesta);
    v.CmdEjecutar->click();
    EXPECT_EQ(precios(), c.precios);
    const QString resultado = v.TxtResultado->toPlainText();
    EXPECT_TRUE(resultado.startsWith(c.resultado)) << resultado.toStdString();
    EXPECT_EQ(resultado.endsWith(QStringLiteral("\nSe deshicieron los cambios: la lista quedó como estaba.")),
              c.filasGrilla == 0 && c.respuesta == ui::vbYes)
        << resultado.toStdString();
    if (c.respuesta == ui::vbYes) {
      EXPECT_EQ(v.fgd->Rows(), c.filasGrilla);
    }
    const auto& preguntas = ui::Script::asked();
    ASSERT_FALSE(preguntas.empty());
    EXPECT_EQ(preguntas[0].prompt, QStringLiteral("ESTE PROCESO PUEDE MODIFICAR SU LISTA DE PRECIOS.\r\n¿DESEA CONTINUAR?"));
    EXPECT_EQ(preguntas[0].title, QStringLiteral("ATENCIÓN"));
    EXPECT_EQ(preguntas[0].buttons, ui::vbYesNo | ui::vbQuestion);
    QFile archivo(FrmTarifario::ArchivoInstruccion());
    if (c.respuesta == ui::vbYes) {
      ASSERT_EQ(preguntas.size(), 2u);
      // A run that was undone is not told as done.
      EXPECT_EQ(preguntas[1].prompt,
                c.filasGrilla > 0 ? QStringLiteral("Consulta Ejecutada")
                                  : QStringLiteral("La instrucción falló y se deshicieron los cambios: la lista quedó "
                                                   "como estaba."));
      ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
      EXPECT_EQ(QString::fromUtf8(archivo.readAll()), c.instruccion + QStringLiteral("\r\n"));
    } else {
      EXPECT_EQ(preguntas.size(), 1u);
      EXPECT_FALSE(archivo.exists());
      EXPECT_TRUE(escrituras().isEmpty());
    }
    if (c.filasGrilla > 0) {
      EXPECT_EQ(v.fgd->TextMatrix(0, 0).toUpper(), QStringLiteral("IDARTICULO"));
      EXPECT_EQ(v.fgd->TextMatrix(1, 0), QStringLiteral("KT-A"));
      EXPECT_EQ(v.fgd->TextMatrix(3, 1).toDouble(), 15.0);
    }
    ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET PRECIO1 = CASE IDARTICULO WHEN 'KT-A' THEN 20 WHEN 'KT-B' THEN 60 "
                            "ELSE 7 END WHERE IDLISTA = '  96'"));
  }
}

// A run is a save of its own: it never runs inside a transaction that no
// save opened, and inside another save a failed batch undoes that save too,
// the batches before it included.
TEST_P(SqlExperto, LaCorridaEsUnaGrabacionCompleta) {
  DB_Dll& db = sesion().gDB();
  const QStringList lote = {
      QStringLiteral("UPDATE V_TARIFARIO SET PRECIO1 = COSTO * 3 WHERE IDLISTA = '  96' AND TIPOLISTA = 'V'"),
      QStringLiteral("UPDATE V_TARIFARIO SET NOEXISTE = 1 WHERE IDLISTA = '  96'")};
  const QString costos = QStringLiteral("SELECT COSTO FROM V_TARIFARIO WHERE IDLISTA = '  96' ORDER BY IDARTICULO");
  const QStringList costosAntes = columna(costos);

  {
    SCOPED_TRACE("transacción ajena");
    int lotes = 0;
    db.gCnn().BeginTrans();
    const DatosTarifario::Ejecucion r =
        DatosTarifario::EjecutarInstruccion(db, lote.mid(0, 1), [&](const QString* hasta) { lotes += !hasta; });
    db.gCnn().RollbackTrans();
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(lotes, 0);
    EXPECT_FALSE(r.resultado.contains(QStringLiteral("Ejecutado"))) << r.resultado.toStdString();
  }
  {
    SCOPED_TRACE("dentro de otra grabación");
    DatosTarifario::Ejecucion r;
    trabajo::UnidadDeTrabajo unidad(db);
    const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo& u) {
      u.Ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET COSTO = 1 WHERE IDLISTA = '  96'"));
      r = DatosTarifario::EjecutarInstruccion(db, lote, {});
    });
    EXPECT_TRUE(r.fallo);
    EXPECT_TRUE(r.resultado.startsWith(QStringLiteral("\n0 Ejecutado con exito\n1 "))) << r.resultado.toStdString();
    EXPECT_FALSE(hecho.hecho);
  }
  EXPECT_EQ(precios(), (QStringList{"20", "60", "7"}));
  EXPECT_EQ(columna(costos), costosAntes);
}

// Statements written to slip a second one past the guard, through the tab's
// own button: each is refused, or runs as the one update the guard read; the
// table they aim at is still there afterwards.
TEST_P(SqlExperto, NadaEscondidoLlegaAlServidor) {
  ASSERT_TRUE(directo(QStringLiteral("DROP TABLE IF EXISTS kt_centinela")));
  ASSERT_TRUE(directo(QStringLiteral("CREATE TABLE kt_centinela (id int)")));
  const auto centinela = [&] { return directo(QStringLiteral("SELECT id FROM kt_centinela")); };
  const QString donde = QStringLiteral(" WHERE IDLISTA = '  96'");
  const QString drop = QStringLiteral("No está permitido usar el comando DROP!!!");
  const QString pregunta = QStringLiteral("ESTE PROCESO PUEDE MODIFICAR SU LISTA DE PRECIOS.\r\n¿DESEA CONTINUAR?");
  const QString fallo =
      QStringLiteral("La instrucción falló y se deshicieron los cambios: la lista quedó como estaba.");
  const struct {
    QString instruccion;
    QStringList mensajes;
    QString nombre;  // of the list's rows afterwards
  } casos[] = {
      {QStringLiteral("UPDATE V_TARIFARIO SET NOMBRE = $a$||'$a$; DROP TABLE kt_centinela; --'") + donde, {drop},
       QStringLiteral("EXPERTA")},
      {QStringLiteral("UPDATE V_TARIFARIO SET NOMBRE = $$||'$$; DROP TABLE kt_centinela; --'") + donde, {drop},
       QStringLiteral("EXPERTA")},
      {QStringLiteral("UPDATE V_TARIFARIO SET NOMBRE = '\\'; DROP TABLE kt_centinela; --'") + donde, {drop},
       QStringLiteral("EXPERTA")},
      {QStringLiteral("UPDATE V_TARIFARIO SET NOMBRE = $t$O'Brien; DROP TABLE kt_centinela$t$") + donde,
       {pregunta, QStringLiteral("Consulta Ejecutada")}, QStringLiteral("O'Brien; DROP TABLE kt_centinela")},
      {QStringLiteral("UPDATE V_TARIFARIO SET NOMBRE = E'\\'; DROP TABLE kt_centinela; --\\\\'") + donde,
       {pregunta, QStringLiteral("Consulta Ejecutada")}, QStringLiteral("'; DROP TABLE kt_centinela; --\\")},
      {QStringLiteral("UPDATE V_TARIFARIO SET NOMBRE = 'X' /* /* */ ; DROP TABLE kt_centinela; -- */") + donde,
       {pregunta, QStringLiteral("Consulta Ejecutada")}, QStringLiteral("X")},
      {QStringLiteral("UPDATE V_TARIFARIO SET \"NOMBRE\"\" = 1; DROP TABLE kt_centinela; --\" = 'Y'") + donde,
       {pregunta, fallo}, QStringLiteral("EXPERTA")},
      {QStringLiteral("UPDATE V_TARIFARIO SET `'` = '`; DROP TABLE kt_centinela; --'") + donde, {pregunta, fallo},
       QStringLiteral("EXPERTA")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.instruccion.toStdString());
    ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET NOMBRE = 'EXPERTA'") + donde);
    FrmTarifario& v = conInstruccion(c.instruccion);
    if (c.mensajes.size() > 1) ui::Script::answer(ui::vbYes);
    v.CmdEjecutar->click();
    EXPECT_EQ(ui::Script::prompts(), c.mensajes);
    EXPECT_TRUE(centinela());
    EXPECT_EQ(columna(QStringLiteral("SELECT DISTINCT NOMBRE FROM V_TARIFARIO") + donde), QStringList{c.nombre});
  }
  EXPECT_TRUE(directo(QStringLiteral("DROP TABLE kt_centinela")));
}

// The saved statement is read back when the list is shown; saving again replaces it.
TEST_P(SqlExperto, GuardarYLeerLaInstruccion) {
  const QString guardada = QStringLiteral("SELECT * FROM V_TARIFARIO WHERE IDLISTA = '  96'");
  for (const QString& texto : {QStringLiteral("SELECT 1 FROM V_TARIFARIO"), QStringLiteral("  ") + guardada + u' '}) {
    FrmTarifario& v = conInstruccion(texto);
    v.CmdGuardar->click();
    ASSERT_EQ(ui::Script::asked().size(), 1u);
    EXPECT_EQ(ui::Script::asked()[0].prompt, QStringLiteral("\r\nLa configuración ha sido guardada."));
    EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Aviso al operador!"));
    EXPECT_EQ(ui::Script::asked()[0].buttons, ui::vbInformation);
  }
  EXPECT_EQ(columna(QStringLiteral("SELECT TIPO + '|' + MARCA + '|' + SQL + '|' + USUARIO + '|' + PASSWORD FROM "
                                   "V_TA_SCRIPT WHERE IDLISTA = '  96'")),
            QStringList{QStringLiteral("V|LP|") + guardada + QStringLiteral("||")});

  FrmTarifario& v = ventana();
  abrirLista(v, kLista, QStringLiteral("V"));
  EXPECT_EQ(v.txtFields.ByDataField(QStringLiteral("SQL"))->text(), guardada);
}

TEST_P(SqlExperto, SoloLosAdministradoresEjecutanYGuardan) {
  sesion().gUsuarioLogeado = QStringLiteral("CAJERO");
  FrmTarifario& v = conInstruccion(QStringLiteral("UPDATE V_TARIFARIO SET PRECIO1 = 0 WHERE IDLISTA = '  96'"));
  v.CmdEjecutar_Click();
  v.CmdGuardar_Click();
  EXPECT_EQ(ui::Script::prompts(), QStringList(2, kRefusal));
  EXPECT_EQ(precios(), (QStringList{"20", "60", "7"}));
  EXPECT_TRUE(escrituras().isEmpty()) << escrituras().join(u'\n').toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_SCRIPT WHERE IDLISTA = '  96'")), QStringLiteral("0"));
  EXPECT_FALSE(QFile::exists(FrmTarifario::ArchivoInstruccion()));
}

// On the database's own schema: other tables and views are told apart, both
// buttons refuse, the offending text is selected, and nothing is written.
TEST_P(SqlExperto, LaGuardiaUsaElEsquemaDeLaBase) {
  const struct {
    const char* instruccion;
    const char* mensaje;
    const char* seleccion;
  } casos[] = {
      {"UPDATE V_TARIFARIO SET COSTO = 0\nGO\nupdate v_ma_articulos set costo = 0",
       "No está permitido hacer referencia a la tabla V_MA_ARTICULOS!!!", "v_ma_articulos"},
      {"SELECT * FROM VT_TARIFARIO_ARTICULOS", "No está permitido hacer referencia a la vista VT_TARIFARIO_ARTICULOS !!!",
       "VT_TARIFARIO_ARTICULOS"},
      {"SELECT * FROM V_TARIFARIO WHERE IDLISTA IN (SELECT IDLISTA FROM V_TARIFARIOCAB)",
       "No está permitido hacer referencia a la tabla V_TARIFARIOCAB!!!", "V_TARIFARIOCAB"},
      {"EXEC sp1_getCfg @Campo = 'X'", "No está permitido usar el comando EXEC!!!", "EXEC"},
      {"UPDATE V_TARIFARIO SET PRECIO1 = 0; DELETE FROM V_TARIFARIO", "No está permitido usar el comando DELETE!!!",
       "DELETE"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.instruccion);
    FrmTarifario& v = conInstruccion(QString::fromUtf8(c.instruccion));
    QLineEdit* campo = v.txtFields.ByDataField(QStringLiteral("SQL"));
    v.CmdEjecutar_Click();
    EXPECT_EQ(campo->selectedText(), QString::fromUtf8(c.seleccion));
    campo->deselect();
    v.CmdGuardar_Click();
    EXPECT_EQ(campo->selectedText(), QString::fromUtf8(c.seleccion));
    EXPECT_EQ(ui::Script::prompts(), QStringList(2, QString::fromUtf8(c.mensaje)));
    for (const ui::Asked& a : ui::Script::asked()) {
      EXPECT_EQ(a.title, QStringLiteral("ATENCIÓN"));
      EXPECT_EQ(a.buttons, ui::vbCritical);
    }
    EXPECT_TRUE(escrituras().isEmpty()) << escrituras().join(u'\n').toStdString();
  }
  EXPECT_EQ(precios(), (QStringList{"20", "60", "7"}));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_SCRIPT WHERE IDLISTA = '  96'")), QStringLiteral("0"));

  // No column of the list is mistaken for another table.
  QStringList columnas;
  ado::Recordset rs =
      sesion().gDB().gCnn().OpenSchema(ado::adSchemaColumns, {QString(), QString(), QStringLiteral("V_TARIFARIO")});
  for (; !rs.Eof(); rs.MoveNext()) columnas << rs(QStringLiteral("COLUMN_NAME")).Value().toString();
  ASSERT_GT(columnas.size(), 20);
  FrmTarifario& v = conInstruccion(QStringLiteral("UPDATE V_TARIFARIO SET COSTO = COSTO WHERE IDLISTA = '  96' AND "
                                                  "EXISTS (SELECT ") +
                                   columnas.join(QStringLiteral(", ")) +
                                   QStringLiteral(" FROM V_TARIFARIO)"));
  EXPECT_TRUE(v.ValidaInstruccion());
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, SqlExperto, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
