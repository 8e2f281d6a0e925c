// Deleting a list: its rows, its header and its decimals go together or not
// at all; the rows on screen then go to the article master when the lists
// feed it.
#include "TarifarioPrueba.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/ado/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"

#include <QLineEdit>

namespace tarifarioprueba {
namespace {

class Lista : public PruebaTarifario {
 protected:
  // A sales list and a purchase list under the same code, each with a header
  // and two rows, the sales list's decimals and comment.
  void crearListas(const QString& codigo) {
    const QString c = QString(codigo).replace(u'\'', QStringLiteral("''"));
    const QString conTrim = c.trimmed();
    for (const char* tipo : {"V", "C"}) {
      ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('%1', '%2', 'PRUEBA')")
                   .arg(c, QLatin1String(tipo)));
      ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, COSTO) VALUES ('%1', '%2', "
                              "'KT-A', 10), ('%1', '%2', 'KT-B', 20)")
                   .arg(c, QLatin1String(tipo)));
    }
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'DECIMALESLISTAV%1', "
                            "'3'), ('DATOS', 'COMENTARIOSLISTAV%2', 'nota')")
                 .arg(c, conTrim));
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '%1'").arg(c));
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA = '%1'").arg(c));
    alTerminar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('DECIMALESLISTAV%1', 'COMENTARIOSLISTAV%2')")
                   .arg(c, conTrim));
  }

  // What is left of the list: rows, header and decimals of each type, and the comment.
  QStringList quedan(const QString& codigo) {
    const QString c = QString(codigo).replace(u'\'', QStringLiteral("''"));
    QStringList r;
    for (const char* tipo : {"V", "C"}) {
      r << valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '%1' AND TIPOLISTA = '%2'")
                     .arg(c, QLatin1String(tipo)));
      r << valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIOCAB WHERE IDLISTA = '%1' AND TIPOLISTA = '%2'")
                     .arg(c, QLatin1String(tipo)));
    }
    r << valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'DECIMALESLISTAV%1'").arg(c));
    r << valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'COMENTARIOSLISTAV%1'")
                   .arg(c.trimmed()));
    return r;
  }

  // BORRAR on the list typed, both questions answered Yes.
  void borrar(FrmTarifario& v, const QString& tecleado) {
    v.txtFields[0]->setText(tecleado);
    ui::Script::answer(ui::vbYes);
    ui::Script::answer(ui::vbYes);
    QString clave = QStringLiteral("BORRAR");
    v.UtilCor1_click(clave);
  }

  // A delete on `tabla` that the database refuses, until the test ends.
  void fallaAlBorrar(const QString& tabla) {
    QString error;
    const QString crear =
        esPg() ? QStringLiteral("CREATE OR REPLACE FUNCTION kt_falla() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                "'falla'; END $$ LANGUAGE plpgsql; CREATE TRIGGER kt_falla BEFORE DELETE ON %1 FOR "
                                "EACH ROW EXECUTE FUNCTION kt_falla()")
                     .arg(tabla.toLower())
               : QStringLiteral("CREATE TRIGGER kt_falla BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'falla'); END")
                     .arg(tabla);
    ASSERT_TRUE(directo(crear, &error)) << error.toStdString();
    disparador_ = tabla.toLower();
  }

  void quitarFalla() {
    if (disparador_.isEmpty()) return;
    QString error;
    EXPECT_TRUE(directo(esPg() ? QStringLiteral("DROP TRIGGER IF EXISTS kt_falla ON %1").arg(disparador_)
                               : QStringLiteral("DROP TRIGGER IF EXISTS kt_falla"),
                        &error))
        << error.toStdString();
    disparador_.clear();
  }

  void TearDown() override {
    quitarFalla();
    PruebaTarifario::TearDown();
  }

 private:
  QString disparador_;
};

// The code as typed and as stored: digits right-aligned, a quote kept as it is.
struct Codigo {
  const char* tecleado;
  const char* guardado;
};

TEST_P(Lista, BorrarQuitaFilasCabeceraYDecimalesDeLaListaSola) {
  for (const Codigo& k : {Codigo{"77", "  77"}, Codigo{"O'1 ", "O'1"}}) {
    SCOPED_TRACE(k.tecleado);
    const QString guardado = QString::fromUtf8(k.guardado);
    crearListas(guardado);
    FrmTarifario& v = ventana();
    borrar(v, QString::fromUtf8(k.tecleado));
    EXPECT_FALSE(v.Edicion.huboError);
    // The purchase list of the same code and the comment stay.
    EXPECT_EQ(quedan(guardado), (QStringList{"0", "0", "2", "1", "0", "1"}));
    // After the deletion the window is empty again.
    EXPECT_EQ(v.txtFields[0]->text(), QString());
    EXPECT_EQ(sesion().gDB().gCnn().TransactionLevel(), 0);
  }
}

// Whichever statement fails, the list stays whole, the user is told and the
// window keeps the list.
TEST_P(Lista, UnaBajaQueFallaDejaLaListaEntera) {
  crearListas(QStringLiteral("  77"));
  for (const char* tabla : {"V_TARIFARIOCAB", "TA_CONFIGURACION"}) {
    SCOPED_TRACE(tabla);
    fallaAlBorrar(QString::fromUtf8(tabla));
    FrmTarifario& v = ventana();
    ui::Script::clear();
    borrar(v, QStringLiteral("77"));
    EXPECT_TRUE(v.Edicion.huboError);
    EXPECT_EQ(quedan(QStringLiteral("  77")), (QStringList{"2", "1", "2", "1", "1", "1"}));
    EXPECT_EQ(v.txtFields[0]->text(), QStringLiteral("77"));
    EXPECT_EQ(sesion().gDB().gCnn().TransactionLevel(), 0);
    ASSERT_EQ(ui::Script::asked().size(), 3u);
    EXPECT_TRUE(ui::Script::asked().back().title.endsWith(QStringLiteral("ACTUALIZAR DATOS")))
        << ui::Script::asked().back().title.toStdString();
    quitarFalla();
  }
}

// With the lists feeding the master, the rows on screen go to it after the
// deletion: cost, prices 1 to 5 and currency; empty codes and codes the
// master lacks are passed over, and nothing else of the master changes.
TEST_P(Lista, LasFilasEnPantallaPasanAlMaestro) {
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, "
                          "PRECIO6, MONEDA) VALUES ('KT-A', 1, 1, 1, 1, 1, 1, 9, '   1')"));
  alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'KT-A'"));
  const auto maestro = [this] {
    QStringList r;
    for (const char* col : {"COSTO", "PRECIO1", "PRECIO2", "PRECIO5", "PRECIO6"})
      r << QString::number(
          valor(QStringLiteral("SELECT %1 FROM V_MA_ARTICULOS WHERE IDARTICULO = 'KT-A'").arg(QLatin1String(col)))
              .toDouble());
    return r << valor(QStringLiteral("SELECT MONEDA FROM V_MA_ARTICULOS WHERE IDARTICULO = 'KT-A'"));
  };
  const QStringList antes = maestro();

  for (bool actualiza : {false, true}) {
    SCOPED_TRACE(actualiza);
    FrmTarifario& v = ventana();
    v.Edicion.ajustes.actualizaArticulos = actualiza;
    ui::FlexGrid* g = v.CvDbGrid1->MsFlexGrid;
    g->setCols(28);
    g->setRows(4);
    const QStringList filas[] = {{"KT-A", "12.5", "", "7", "", "2"}, {"", "99", "", "", "", "3"}, {"NO-EXISTE", "5"}};
    for (int i = 0; i < 3; ++i) {
      v.ponerEntrada(i + 1, 1, filas[i][0]);
      v.ponerEntrada(i + 1, 9, filas[i].value(1));
      v.ponerEntrada(i + 1, 11, filas[i].value(3));
      v.ponerEntrada(i + 1, 15, filas[i].value(4));
      v.ponerEntrada(i + 1, 19, filas[i].value(5));
    }
    sentencias();
    borrar(v, QStringLiteral("78"));
    EXPECT_FALSE(v.Edicion.huboError);
    if (!actualiza) {
      EXPECT_EQ(maestro(), antes);
      EXPECT_TRUE(escrituras().filter(QStringLiteral("V_MA_ARTICULOS")).isEmpty());
    }
  }
  // An empty price cell is a price of 0.
  EXPECT_EQ(maestro(), (QStringList{"12.5", "7", "0", "0", "9", "   2"}));
}

INSTANTIATE_TEST_SUITE_P(Motores, Lista, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
