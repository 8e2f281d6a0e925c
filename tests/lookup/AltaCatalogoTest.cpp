// Creating catalogue entries from the code search: who may, the next code,
// what is stored, the reasons' ledger rows, one transaction, and two stations
// creating at the same moment; on SQLite and PostgreSQL.
#include "lookup/AltaCatalogo.h"

#include "data/DB_Dll.h"
#include "support/BaseDatosPrueba.h"

#include "platform/ado/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/OpenTransactions.h"

#include <QStringList>

using namespace lookup;

namespace {

const QString kYaExiste = QStringLiteral("El detalle ingresado ya existe, seleccionelo de la lista");
const QString kErrorAlta = QStringLiteral("ERROR EN EL ALTA DIRECTA, UTILICE LA OPCION DEL MENÚ CORRESPONDIENTE.");

QString blancos(int n) { return QString(n, u' '); }

class AltaCatalogo : public ktprueba::BaseDatosPrueba {
 protected:
  AltaCatalogo()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_alta"),
                         .nombre = QStringLiteral("alta"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                         .vaciarEnPg = {QStringLiteral("V_TA_RUBROS"), QStringLiteral("TA_TAREAS"),
                                        QStringLiteral("V_MA_MANTENIMIENTOS"), QStringLiteral("V_TA_CPRA_VTA"),
                                        QStringLiteral("V_TA_MOTIVOCPRA"), QStringLiteral("V_TA_MOTIVOVTA"),
                                        QStringLiteral("V_TA_INPUT_COMPRAS"), QStringLiteral("V_TA_INPUT_VENTAS"),
                                        QStringLiteral("V_TA_VENDEDORES")}}) {}

  ado::Connection& cn() { return db().gCnn(); }

  void rubros(const QStringList& codigos) {
    for (const QString& c : codigos)
      ejecutar(QStringLiteral("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('%1', 'R%1')").arg(c));
  }
  QString altaRubro(const QString& texto) {
    return AltaRegistro(cn(), QStringLiteral("v_ta_rubros"), QStringLiteral("IDRUBRO"), QStringLiteral("DESCRIPCION"),
                        texto, {}, kAnchoCodigoAlta);
  }
};

TEST_P(AltaCatalogo, OfrecidaSegunTablaYDerechoDelUsuario) {
  ejecutar(QStringLiteral("INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('PEPE', 'KT', 'D010301')"));
  ejecutar(QStringLiteral("INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES ('ANA', 'KT', 'D010160')"));
  struct Caso {
    const char* tabla;
    const char* usuario;
    bool ofrecida;
    int ancho;
  } const casos[] = {
      {"V_TA_RUBROS", "", true, 4},
      {"v_ta_rubros", "   ", true, 4},
      {"V_MA_MANTENIMIENTOS", "", true, 25},
      {"V_TA_Cpra_Vta", "PEPE", true, 4},
      {"V_TA_Rubros", "ANA", false, 4},        // ANA lacks the tables' task
      {"V_TA_VENDEDORES", "ANA", true, 4},     // ... and holds the salesmen's one
      {"V_TA_VENDEDORES", "PEPE", false, 4},
      {"V_MA_MANTENIMIENTOS", "PEPE", false, 25},
      {"V_MA_ARTICULOS", "", false, 4},
      {"", "", false, 4},
  };
  for (const Caso& c : casos) {
    int ancho = 0;
    EXPECT_EQ(AltaDisponible(cn(), QString::fromUtf8(c.tabla), QString::fromUtf8(c.usuario), ancho), c.ofrecida)
        << c.tabla << " / " << c.usuario;
    EXPECT_EQ(ancho, c.ancho) << c.tabla;
  }
}

TEST_P(AltaCatalogo, TablaSinAltaNoConsultaYDerechoIlegibleRechaza) {
  sentencias();
  int ancho = 0;
  EXPECT_FALSE(AltaDisponible(cn(), QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("PEPE"), ancho));
  EXPECT_TRUE(sentencias().isEmpty());

  // The check fails: the right is not granted.
  ado::Connection cerrada;
  EXPECT_FALSE(AltaDisponible(cerrada, QStringLiteral("V_TA_RUBROS"), QStringLiteral("PEPE"), ancho));
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(AltaCatalogo, CodigoNuevoSegunLosCodigosExistentes) {
  struct Caso {
    QStringList existentes;
    QString nuevo;
  } const casos[] = {
      {{}, QStringLiteral("   1")},
      {{QStringLiteral("  12"), QStringLiteral("   7")}, QStringLiteral("  13")},
      // only codes that begin with a blank or a 9 count
      {{QStringLiteral("  12"), QStringLiteral("9005"), QStringLiteral("1500")}, QStringLiteral("9006")},
      {{QStringLiteral("ABC"), QStringLiteral("1500")}, QStringLiteral("   1")},
      {{QStringLiteral(" 999")}, QStringLiteral("1000")},
      // wider than the code: not cut
      {{QStringLiteral("9999")}, QStringLiteral("10000")},
  };
  for (const Caso& c : casos) {
    ejecutar(QStringLiteral("DELETE FROM V_TA_RUBROS"));
    rubros(c.existentes);
    EXPECT_EQ(CodigoNuevoAlta(cn(), QStringLiteral("V_TA_RUBROS"), QStringLiteral("IDRUBRO"), kAnchoCodigoAlta),
              c.nuevo)
        << c.existentes.join(u'|').toStdString();
  }
  EXPECT_EQ(CodigoNuevoAlta(cn(), QStringLiteral("V_MA_MANTENIMIENTOS"), QStringLiteral("CODIGO"), 0),
            blancos(24) + u'1');
}

TEST_P(AltaCatalogo, GuardaLoEscritoConApostrofesYComas) {
  rubros({QStringLiteral("   4")});
  const QString escrito = QStringLiteral("D'Angelo, Pérez y Cía.");
  EXPECT_EQ(altaRubro(QStringLiteral("  ") + escrito + u' '), QStringLiteral("   5"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = '   5'")),
            escrito.leftJustified(50, u' '));
  // A text longer than the column keeps its first 50 characters.
  const QString largo = QString(60, u'x');
  EXPECT_EQ(altaRubro(largo), QStringLiteral("   6"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = '   6'")), largo.left(50));
  EXPECT_TRUE(ui::Script::asked().empty()) << ui::Script::prompts().join(u'\n').toStdString();
}

TEST_P(AltaCatalogo, RechazosNoEscribenNada) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('   1', 'PINTURAS')"));
  struct Caso {
    const char* tabla;
    const char* clave;
    const char* texto;
    QString mensaje;  // the start of the one message shown; "" none
  } const casos[] = {
      {"V_TA_RUBROS", "IDRUBRO", "", {}},
      {"V_TA_RUBROS", "IDRUBRO", "    ", {}},
      {"", "IDRUBRO", "NUEVO", {}},
      {"V_TA_RUBROS", "IDRUBRO", "  pinturas ", kYaExiste},
      {"V_MA_ARTICULOS", "IDARTICULO", "NUEVO", kErrorAlta},
      {"V_TA_RUBROS", "IDRUBRO) VALUES ('X','Y');--", "NUEVO", kErrorAlta},
  };
  for (const Caso& c : casos) {
    ui::Script::clear();
    EXPECT_EQ(AltaRegistro(cn(), QString::fromUtf8(c.tabla), QString::fromUtf8(c.clave), QStringLiteral("DESCRIPCION"),
                           QString::fromUtf8(c.texto), {}, kAnchoCodigoAlta),
              QString())
        << c.tabla << " / " << c.texto;
    const QStringList dichos = ui::Script::prompts();
    if (c.mensaje.isEmpty()) {
      EXPECT_TRUE(dichos.isEmpty()) << c.texto;
    } else {
      ASSERT_EQ(dichos.size(), 1) << c.texto;
      EXPECT_TRUE(dichos[0].startsWith(c.mensaje)) << dichos[0].toStdString();
    }
  }
  EXPECT_EQ(contar(QStringLiteral("V_TA_RUBROS")), 1);
}

TEST_P(AltaCatalogo, CodigoMasAnchoQueLaColumnaNoSeGraba) {
  rubros({QStringLiteral("9999")});
  EXPECT_EQ(altaRubro(QStringLiteral("NUEVO")), QString());
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts()[0].startsWith(kErrorAlta + QStringLiteral("\r\nv_ta_rubros\r\n")));
  EXPECT_TRUE(ui::Script::prompts()[0].contains(QStringLiteral("10000")));
  EXPECT_EQ(contar(QStringLiteral("V_TA_RUBROS")), 1);
}

TEST_P(AltaCatalogo, FormasDeFilaPorTabla) {
  EXPECT_EQ(AltaRegistro(cn(), QStringLiteral("V_TA_CPRA_VTA"), QStringLiteral("IDCOND_CPRA_VTA"),
                         QStringLiteral("DESCRIPCION"), QStringLiteral("CONTADO"), {}, kAnchoCodigoAlta),
            QStringLiteral("   1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT CANTIDADDIAS FROM V_TA_CPRA_VTA")).toDouble(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT HABILITADOPARA FROM V_TA_CPRA_VTA")), QStringLiteral("VC"));
  EXPECT_EQ(valor(QStringLiteral("SELECT DTOMAXIMO FROM V_TA_CPRA_VTA")).toDouble(), 100);
  EXPECT_NE(valor(QStringLiteral("SELECT FECHAHORA_GRABACION FROM V_TA_CPRA_VTA")), QStringLiteral("NULL"));

  EXPECT_EQ(AltaRegistro(cn(), QStringLiteral("V_MA_MANTENIMIENTOS"), QStringLiteral("CODIGO"),
                         QStringLiteral("DESCRIPCION"), QStringLiteral("CAMBIO DE ACEITE"), QStringLiteral(" 1.1.4.0002 "),
                         kAnchoCodigoMantenimiento),
            blancos(24) + u'1');
  EXPECT_EQ(valor(QStringLiteral("SELECT CUENTA FROM V_MA_MANTENIMIENTOS")), QStringLiteral("1.1.4.0002"));

  EXPECT_EQ(AltaRegistro(cn(), QStringLiteral("V_TA_VENDEDORES"), QStringLiteral("idvendedor"),
                         QStringLiteral("NOMBRE"), QStringLiteral("LUCÍA"), {}, 0),
            QStringLiteral("   1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT RTRIM(NOMBRE) FROM V_TA_VENDEDORES")), QStringLiteral("LUCÍA"));
}

TEST_P(AltaCatalogo, MotivoNuevoCopiaLasOchoCondicionesDelPrimero) {
  // No template yet: the reason alone.
  EXPECT_EQ(AltaRegistro(cn(), QStringLiteral("V_TA_MotivoCpra"), QStringLiteral("IDMOTIVOCPRA"),
                         QStringLiteral("DESCRIPCION"), QStringLiteral("REPOSICION"), {}, 4),
            QStringLiteral("   1"));
  EXPECT_EQ(contar(QStringLiteral("V_TA_INPUT_COMPRAS")), 0);

  // The template is a row of the lowest reason code.
  ejecutar(QStringLiteral("INSERT INTO V_TA_INPUT_COMPRAS (IDMOTIVOCPRA, CONDIVA, REPUESTOS, CFI_IVARI2) "
                          "VALUES ('   1', '   1', '5.1.1.01', NULL)"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_INPUT_COMPRAS (IDMOTIVOCPRA, CONDIVA, REPUESTOS) "
                          "VALUES ('   4', '   1', 'OTRA')"));
  EXPECT_EQ(AltaRegistro(cn(), QStringLiteral("V_TA_MotivoCpra"), QStringLiteral("IDMOTIVOCPRA"),
                         QStringLiteral("DESCRIPCION"), QStringLiteral("IMPORTACION"), {}, 4),
            QStringLiteral("   2"));
  EXPECT_EQ(columna(QStringLiteral("SELECT CONDIVA FROM V_TA_INPUT_COMPRAS WHERE IDMOTIVOCPRA = '   2' ORDER BY "
                                   "CONDIVA")),
            (QStringList{QStringLiteral("   1"), QStringLiteral("   2"), QStringLiteral("   3"), QStringLiteral("   4"),
                         QStringLiteral("   5"), QStringLiteral("   6"), QStringLiteral("   7"),
                         QStringLiteral("   8")}));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_INPUT_COMPRAS WHERE IDMOTIVOCPRA = '   2' AND "
                                 "REPUESTOS = '5.1.1.01' AND CFI_IVARI2 = ''")),
            QStringLiteral("8"));

  ejecutar(QStringLiteral("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA, COSTO_MERCADERIA, V_DFI_IMPITC) "
                          "VALUES ('   3', '   2', '5.1.1.01', '2.1.4')"));
  EXPECT_EQ(AltaRegistro(cn(), QStringLiteral("v_ta_motivovta"), QStringLiteral("IDMOTIVOVTA"),
                         QStringLiteral("DESCRIPCION"), QStringLiteral("MOSTRADOR"), {}, 4),
            QStringLiteral("   1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_INPUT_VENTAS WHERE IDMOTIVOVTA = '   1' AND "
                                 "COSTO_MERCADERIA = '5.1.1.01' AND V_DFI_IMPITC = '2.1.4'")),
            QStringLiteral("8"));
  EXPECT_TRUE(ui::Script::asked().empty()) << ui::Script::prompts().join(u'\n').toStdString();
}

// A failure while writing the ledger rows leaves no reason behind.
TEST_P(AltaCatalogo, FallaEnLasCondicionesNoDejaElMotivo) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_INPUT_COMPRAS (IDMOTIVOCPRA, CONDIVA, REPUESTOS) "
                          "VALUES ('   1', '   3', 'HUERFANA')"));
  EXPECT_EQ(AltaRegistro(cn(), QStringLiteral("V_TA_MOTIVOCPRA"), QStringLiteral("IDMOTIVOCPRA"),
                         QStringLiteral("DESCRIPCION"), QStringLiteral("REPOSICION"), {}, 4),
            QString());
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts()[0].startsWith(kErrorAlta));
  EXPECT_EQ(contar(QStringLiteral("V_TA_MOTIVOCPRA")), 0);
  EXPECT_EQ(contar(QStringLiteral("V_TA_INPUT_COMPRAS")), 1);
  EXPECT_EQ(cn().TransactionLevel(), 0);
}

// Two stations: each chooses its code from what it reads, then inserts.
TEST_P(AltaCatalogo, DosEstacionesNoTomanElMismoCodigo) {
  DB_Dll otra;
  conectar(otra);
  if (HasFatalFailure()) return;
  rubros({QStringLiteral("   1")});

  const QString elegido = CodigoNuevoAlta(cn(), QStringLiteral("V_TA_RUBROS"), QStringLiteral("IDRUBRO"), 4);
  ASSERT_EQ(elegido, QStringLiteral("   2"));
  EXPECT_EQ(AltaRegistro(otra.gCnn(), QStringLiteral("V_TA_RUBROS"), QStringLiteral("IDRUBRO"),
                         QStringLiteral("DESCRIPCION"), QStringLiteral("DE LA OTRA"), {}, 4),
            QStringLiteral("   2"));
  EXPECT_EQ(GrabaAlta(cn(), QStringLiteral("V_TA_RUBROS"), QStringLiteral("IDRUBRO"), QStringLiteral("DESCRIPCION"),
                      QStringLiteral("DE ESTA"), {}, 4, elegido),
            QStringLiteral("   3"));
  EXPECT_EQ(columna(QStringLiteral("SELECT RTRIM(DESCRIPCION) FROM V_TA_RUBROS ORDER BY IDRUBRO")),
            (QStringList{QStringLiteral("R   1"), QStringLiteral("DE LA OTRA"), QStringLiteral("DE ESTA")}));
  EXPECT_TRUE(ui::Script::asked().empty()) << ui::Script::prompts().join(u'\n').toStdString();
}

// A row the engine leaves unwritten is told once the transaction is undone:
// its locks are not held while the user reads.
TEST_P(AltaCatalogo, NingunRegistroInsertadoSeAvisaSinTransaccionAbierta) {
  if (esPg()) {
    ASSERT_TRUE(directo(QStringLiteral(
        "CREATE FUNCTION kt_ignora() RETURNS trigger AS $$ BEGIN RETURN NULL; END $$ LANGUAGE plpgsql")));
    ASSERT_TRUE(directo(
        QStringLiteral("CREATE TRIGGER kt_ignora BEFORE INSERT ON v_ta_rubros FOR EACH ROW EXECUTE FUNCTION kt_ignora()")));
  } else {
    ASSERT_TRUE(directo(
        QStringLiteral("CREATE TRIGGER kt_ignora BEFORE INSERT ON V_TA_RUBROS BEGIN SELECT RAISE(IGNORE); END")));
  }
  QStringList avisos;
  bool enTransaccion = false;
  ui::Script::disable();
  ui::setPresenter({[&](const QString& texto, int, const QString&) {
                      avisos << texto;
                      enTransaccion = enTransaccion || vb::OpenTransactions::onThisThread();
                      return int(ui::vbOK);
                    },
                    {}});
  const QString codigo = altaRubro(QStringLiteral("Nuevo"));
  ui::Script::enable();
  if (esPg()) {
    directo(QStringLiteral("DROP TRIGGER kt_ignora ON v_ta_rubros"));
    directo(QStringLiteral("DROP FUNCTION kt_ignora()"));
  } else {
    directo(QStringLiteral("DROP TRIGGER IF EXISTS kt_ignora"));
  }
  EXPECT_EQ(codigo, QString());
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].endsWith(QStringLiteral("No se insertó ningún registro."))) << avisos[0].toStdString();
  EXPECT_FALSE(enTransaccion);
  EXPECT_EQ(cn().TransactionLevel(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, AltaCatalogo, KT_MOTORES);

}  // namespace
