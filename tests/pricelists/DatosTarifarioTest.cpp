// The price list's statements without the window: the writes of a whole
// list touch the list of their own type only and leave it whole when the
// database refuses; the header, the deletion of rows with their history, the
// formulas run and the bulk add, on both engines.
#include "ListasDosTipos.h"

#include "data/DB_Dll.h"
#include "pricelists/DatosTarifario.h"
#include "pricelists/DatosTarifarioAlta.h"
#include "pricelists/DatosTarifarioFormulas.h"
#include "support/TodoONada.h"

#include "platform/ado/WriteFault.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"

#include <functional>
#include <optional>

namespace tarifarioprueba {
namespace {

using DatosTarifarioPrueba = ListasDosTipos;

const QString kLista97 = QStringLiteral("  97");

// Each write changes every purchase row of list 97 and no sales row.
TEST_P(DatosTarifarioPrueba, LasEscriturasDeLaListaTocanSoloSuTipo) {
  const DatosTarifario datos(db(), kLista97, QStringLiteral("C"));
  const QString ventas = QStringLiteral(
      "COALESCE(MODIFICAPRECIOS, '-') || '|' || COALESCE(GRUPO, '-') || '|' || ACTUALIZABASE || '|' || CONIVA");
  const QStringList ventasAntes = deLista(ventas, QStringLiteral("V"));
  const struct {
    const char* nombre;
    std::function<DatosTarifario::Escritura()> escribir;
    const char* columna;
    QStringList esperado;
  } casos[] = {
      {"columnas", [&] { return datos.VincularColumnas(QStringLiteral("013")); }, "MODIFICAPRECIOS",
       {"013", "013", "013"}},
      {"al maestro", [&] { return datos.VincularAlMaestro(QStringLiteral("2")); }, "ACTUALIZABASE", {"1", "1", "1"}},
      {"al maestro, columnas", [&] { return datos.VincularAlMaestro(QStringLiteral("2")); }, "MODIFICAPRECIOS",
       {"2", "2", "2"}},
      {"sin maestro", [&] { return datos.DesvincularDelMaestro(); }, "ACTUALIZABASE", {"0", "0", "0"}},
      {"con IVA", [&] { return datos.GrabarConIva(true); }, "CONIVA", {"1", "1", "1"}},
      // The article missing from the master gets no cost.
      {"costos", [&] { return datos.CostosDelMaestro(); }, "COSTO", {"11", "22", "NULL"}},
      {"grupo", [&] { return datos.CambiarGrupo(QStringLiteral("G1")); }, "GRUPO", {"G1", "G1", "G1"}},
      {"sin grupo", [&] { return datos.CambiarGrupo(QString()); }, "GRUPO", {"NULL", "NULL", "NULL"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const DatosTarifario::Escritura r = c.escribir();
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    QStringList filas = bits(deLista(QLatin1String(c.columna), QStringLiteral("C")));
    if (QLatin1String(c.columna) == QLatin1String("COSTO")) filas = montos(filas);
    EXPECT_EQ(filas, c.esperado);
  }
  // The group read back from the list's first row, by the list's code as typed.
  ASSERT_TRUE(datos.CambiarGrupo(QStringLiteral("G2")).ok);
  EXPECT_EQ(datos.Grupo(QStringLiteral("97")), QStringLiteral("G2"));
  EXPECT_EQ(datos.Grupo(QStringLiteral(" 97 ")), QStringLiteral("G2"));
  EXPECT_EQ(datos.Grupo(QStringLiteral("98")), QString());
  EXPECT_EQ(deLista(ventas, QStringLiteral("V")), ventasAntes);
  EXPECT_EQ(datos.ConIvaDeFilas(), std::optional<bool>(true));
  EXPECT_EQ(DatosTarifario(db(), QStringLiteral("  96"), QStringLiteral("C")).ConIvaDeFilas(), std::nullopt);
}

// Linking to the master is two statements: either refused, or the commit,
// leaves the list as it was, and the database's words come back.
TEST_P(DatosTarifarioPrueba, UnaEscrituraRechazadaDejaLaListaComoEstaba) {
  const auto r = ktprueba::TodoONada(conexion(), [&] {
    const DatosTarifario::Escritura e =
        DatosTarifario(db(), kLista97, QStringLiteral("C")).VincularAlMaestro(QStringLiteral("1"));
    if (!e.ok) {
      EXPECT_TRUE(e.error.contains(QLatin1String(ado::WriteFault::kMessage))) << e.error.toStdString();
    }
    return e.ok;
  });
  EXPECT_EQ(r.escrituras, 2);
  EXPECT_EQ(bits(deLista(QStringLiteral("ACTUALIZABASE"), QStringLiteral("C"))),
            (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
}

// Deleting a list is its rows, its header and its decimals setting: any of
// them refused, or the commit, leaves all three, a refused statement raised
// with the routine as its source; the sales list of the same code is never
// touched.
TEST_P(DatosTarifarioPrueba, BorrarUnaListaEsTodoONada) {
  const QString clave = QStringLiteral("KT_DECIMALES_97");
  alTerminar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '3')").arg(clave));
  int conRutina = 0;
  const auto r = ktprueba::TodoONada(conexion(), [&] {
    try {
      DatosTarifario(db(), kLista97, QStringLiteral("C")).BorrarLista(QStringLiteral("V_TARIFARIO"), clave,
                                                                      QStringLiteral("BORRAR"));
      return true;
    } catch (const vb::VbError& e) {
      conRutina += e.Source == QLatin1String("BORRAR");
      EXPECT_TRUE(e.Description.contains(QLatin1String(ado::WriteFault::kMessage))) << e.Description.toStdString();
      return false;
    }
  });
  EXPECT_EQ(r.escrituras, 3);
  EXPECT_EQ(conRutina, r.fallidas.size());
  EXPECT_EQ(deLista(QStringLiteral("IDARTICULO"), QStringLiteral("C")), QStringList());
  EXPECT_EQ(deLista(QStringLiteral("IDARTICULO"), QStringLiteral("V")).size(), 2);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIOCAB WHERE IDLISTA = '  97'")), QStringLiteral("1"));
  EXPECT_EQ(this->clave(clave), QString());
}

// The rows going to the master: one refused, or the commit, leaves every
// article's cost, prices and currency as they were.
TEST_P(DatosTarifarioPrueba, ElMaestroTomaTodasLasFilasONinguna) {
  QList<DatosTarifario::FilaMaestro> filas;
  for (const char* a : {"KT-A", "KT-B"}) {
    DatosTarifario::FilaMaestro f;
    f.articulo = QLatin1String(a);
    f.costo = vb::Currency::fromDouble(40);
    for (int i = 0; i < 5; ++i) f.precios[i] = vb::Currency::fromDouble(50 + i);
    filas << f;
  }
  filas[1].moneda = QStringLiteral("   2");
  const auto r = ktprueba::TodoONada(conexion(), [&] {
    try {
      DatosTarifario::ActualizarMaestro(db(), filas);
      return true;
    } catch (const vb::VbError& e) {
      EXPECT_TRUE(e.Description.contains(QLatin1String(ado::WriteFault::kMessage))) << e.Description.toStdString();
      return false;
    }
  });
  EXPECT_EQ(r.escrituras, 2);
  const QString articulos = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO IN ('KT-A', 'KT-B') ORDER BY IDARTICULO");
  EXPECT_EQ(montos(columna(QStringLiteral("SELECT COSTO") + articulos)), (QStringList{"40", "40"}));
  EXPECT_EQ(montos(columna(QStringLiteral("SELECT PRECIO5") + articulos)), (QStringList{"54", "54"}));
  EXPECT_EQ(columna(QStringLiteral("SELECT MONEDA") + articulos), (QStringList{"   1", "   2"}));
}

// The header row is added once, renamed when the name differs, and left
// alone (no write) when it holds the same.
TEST_P(DatosTarifarioPrueba, LaCabeceraSeEscribeSoloSiCambia) {
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA = '  98'"));
  const DatosTarifario datos(db(), QStringLiteral("  98"), QStringLiteral("V"));
  const QString donde = QStringLiteral(" FROM V_TARIFARIOCAB WHERE IDLISTA = '  98' AND TIPOLISTA = 'V'");
  // A version of the header row that any write changes.
  const auto version = [&] {
    return valor(esPg() ? QStringLiteral("SELECT xmin") + donde : QStringLiteral("SELECT total_changes()"));
  };
  datos.GrabarCabecera(QStringLiteral("NUEVA"));
  EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE") + donde), QStringLiteral("NUEVA"));
  const QString antes = version();
  datos.GrabarCabecera(QStringLiteral("NUEVA"));
  EXPECT_EQ(version(), antes);
  datos.GrabarCabecera(QStringLiteral("OTRA"));
  EXPECT_NE(version(), antes);
  EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE") + donde), QStringLiteral("OTRA"));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIOCAB WHERE IDLISTA = '  98'")), QStringLiteral("1"));
}

// Rows still stored go, each leaving one history row with the values given;
// a key no longer stored is passed over.
TEST_P(DatosTarifarioPrueba, EliminarFilasDejaHistoriaDeLasGuardadas) {
  alTerminar(QStringLiteral("DELETE FROM V_MV_PRECIOSHIS WHERE IDLISTA = '  97'"));
  const QStringList ids = deLista(QStringLiteral("ID"), QStringLiteral("C"));
  ASSERT_EQ(ids.size(), 3);
  QList<DatosTarifario::FilaBaja> filas;
  for (int i = 0; i < 2; ++i) {
    DatosTarifario::FilaBaja f;
    f.id = ids[i].toLongLong();
    f.articulo = i == 0 ? QStringLiteral("KT-A") : QStringLiteral("KT-B");
    f.unidad = QStringLiteral("   1");
    f.moneda = QStringLiteral("1");
    f.costo = vb::Currency::fromDouble(7.5 + i);
    f.precios[7] = vb::Currency::fromDouble(3);
    filas << f;
  }
  DatosTarifario::FilaBaja borrada;
  borrada.id = 999999999;
  filas << borrada;
  // The delete or the history refused, or the commit: every row stays, no
  // history is left.
  const auto todo = ktprueba::TodoONada(conexion(), [&] {
    vb::ErrorProtocol e([](const vb::VbError&) { return 0; });
    const DatosTarifario::Escritura r = DatosTarifario(db(), kLista97, QStringLiteral("C"))
                                            .EliminarFilas(filas, QStringLiteral("05/03/2024 10:00:00"),
                                                           QStringLiteral("yo|equipo|ADMIN"), e);
    EXPECT_EQ(r.ok, !e.left() && r.error.isEmpty());
    return r.ok;
  });
  EXPECT_EQ(todo.escrituras, 2);
  EXPECT_EQ(deLista(QStringLiteral("IDARTICULO"), QStringLiteral("C")), QStringList{QStringLiteral("KT-HUERFANO")});
  EXPECT_EQ(deLista(QStringLiteral("IDARTICULO"), QStringLiteral("V")).size(), 2);
  EXPECT_EQ(columna(QStringLiteral("SELECT IDARTICULO || '|' || OBSERVACIONES || '|' || USUARIO FROM V_MV_PRECIOSHIS "
                                   "WHERE IDLISTA = '  97' ORDER BY IDARTICULO")),
            (QStringList{QStringLiteral("KT-A|BAJA DE LA LISTA|yo|equipo|ADMIN"),
                         QStringLiteral("KT-B|BAJA DE LA LISTA|yo|equipo|ADMIN")}));
  EXPECT_EQ(montos(columna(QStringLiteral("SELECT COSTO FROM V_MV_PRECIOSHIS WHERE IDLISTA = '  97' ORDER BY "
                                          "IDARTICULO"))),
            (QStringList{QStringLiteral("7.5"), QStringLiteral("8.5")}));
}

// The formulas run writes the purchase rows only; a cancel writes nothing.
TEST_P(DatosTarifarioPrueba, LasFormulasEscribenLaListaOSeCancelan) {
  DatosTarifarioFormulas::Aplicacion a;
  a.lista = kLista97;
  a.tipo = QStringLiteral("C");
  a.formulas[1] = QStringLiteral("<COSTO>*2");
  a.decimales = vb::Variant(2);
  const QStringList antes = montos(deLista(QStringLiteral("PRECIO1"), QStringLiteral("C")));

  const auto cancelar = [](long, bool) { return true; };
  DatosTarifarioFormulas::Resultado r = DatosTarifarioFormulas::Aplicar(db(), a, cancelar);
  EXPECT_TRUE(r.cancelado);
  EXPECT_EQ(montos(deLista(QStringLiteral("PRECIO1"), QStringLiteral("C"))), antes);

  long avisos = 0;
  r = DatosTarifarioFormulas::Aplicar(db(), a, [&](long, bool) {
    ++avisos;
    return false;
  });
  EXPECT_FALSE(r.cancelado);
  EXPECT_FALSE(r.error.has_value());
  EXPECT_GE(avisos, 2);
  EXPECT_EQ(montos(deLista(QStringLiteral("PRECIO1"), QStringLiteral("C"))),
            (QStringList{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6")}));
  EXPECT_EQ(deLista(QStringLiteral("FCLASE1"), QStringLiteral("C")),
            (QStringList{QStringLiteral("<COSTO>*2"), QStringLiteral("<COSTO>*2"), QStringLiteral("<COSTO>*2")}));
  EXPECT_EQ(montos(deLista(QStringLiteral("PRECIO1"), QStringLiteral("V"))),
            (QStringList{QStringLiteral("5"), QStringLiteral("5")}));

  const DatosTarifario::Formulas f = DatosTarifario(db(), kLista97, QStringLiteral("C")).LeerFormulas();
  EXPECT_TRUE(f.hay);
  EXPECT_EQ(f.formulas[1], QStringLiteral("<COSTO>*2"));
  EXPECT_FALSE(DatosTarifario(db(), QStringLiteral("  96"), QStringLiteral("C")).LeerFormulas().hay);
}

// The bulk add takes only what the list lacks, in one transaction: a stop
// at the first article leaves the list as it was.
TEST_P(DatosTarifarioPrueba, ElAltaMasivaAgregaLoQueFaltaOSeDetiene) {
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, EXENTO, TASAIVA, ENCOMODATO) "
                          "VALUES ('KT-C', 'ARTICULO C', 33, 0, 21, 0)"));
  DatosTarifarioAlta::Alta a;
  a.origen = QStringLiteral("V_MA_ARTICULOS");
  a.condicion = QStringLiteral(" WHERE IDARTICULO LIKE 'KT-%'");
  a.cabecera.lista = kLista97;
  a.cabecera.tipo = QStringLiteral("V");
  a.cabecera.nombre = QStringLiteral("PRUEBA");
  int empezadas = 0;
  const auto empezar = [&] { ++empezadas; };

  DatosTarifarioAlta::Resultado r =
      DatosTarifarioAlta::Agregar(db(), a, empezar, [](const QString&) { return true; });
  EXPECT_TRUE(r.cancelado);
  EXPECT_EQ(deLista(QStringLiteral("IDARTICULO"), QStringLiteral("V")).size(), 2);

  r = DatosTarifarioAlta::Agregar(db(), a, empezar, [](const QString&) { return false; });
  EXPECT_FALSE(r.error.has_value());
  EXPECT_TRUE(r.huboFilas);
  EXPECT_EQ(r.agregados, 1);
  EXPECT_EQ(empezadas, 2);
  EXPECT_EQ(deLista(QStringLiteral("IDARTICULO"), QStringLiteral("V")),
            (QStringList{QStringLiteral("KT-A"), QStringLiteral("KT-B"), QStringLiteral("KT-C")}));
  EXPECT_EQ(deLista(QStringLiteral("IDARTICULO"), QStringLiteral("C")).size(), 3);

  r = DatosTarifarioAlta::Agregar(db(), a, empezar, [](const QString&) { return false; });
  EXPECT_EQ(r.agregados, 0);
  EXPECT_TRUE(r.huboFilas);
}

// The next list code counts only the codes made of digits.
TEST_P(DatosTarifarioPrueba, ElMayorCodigoNumericoPasaPorAltoLosDemas) {
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA IN (' 950', 'Z999')"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES (' 950', 'C', 'N'), "
                          "('Z999', 'V', 'L')"));
  EXPECT_EQ(DatosTarifario::MaximoCodigoNumerico(db()), 950);
}

INSTANTIATE_TEST_SUITE_P(Motores, DatosTarifarioPrueba, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
