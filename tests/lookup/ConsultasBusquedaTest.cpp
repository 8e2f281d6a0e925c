// The code-search statements driven directly, without the control, on both
// databases: what a search lists, the catalogues' conditions and the settings.
#include "BusquedaCodigoPrueba.h"

#include "lookup/widgets/BusquedaCodigo.h"
#include "lookup/ConsultasBusqueda.h"

#include "data/DB_Dll.h"
#include "platform/ado/Connection.h"

namespace busqprueba {
namespace {

using lookup::ConsultasBusqueda;

class ConsultasBusquedaTest : public PruebaBusqueda {
 protected:
  ConsultasBusqueda consultas() { return ConsultasBusqueda(db().gCnn()); }
  // The keys a search lists, in order.
  QStringList claves(const ConsultasBusqueda::Definicion& d, const QString& tipeado, int maximo = 100) {
    const auto filas = consultas().Buscar(d, lookup::PatronLike(tipeado), maximo);
    if (!filas) return {QStringLiteral("<sin resultado>")};
    QStringList r;
    for (const ConsultasBusqueda::Fila& f : *filas) r << f.clave.trimmed();
    return r;
  }
};

// Description or key match the typed words, wildcards and quotes as data,
// in description order and no more rows than asked.
TEST_P(ConsultasBusquedaTest, UnaBusquedaListaLasCoincidenciasPorDescripcion) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('   1', 'TUERCAS 50%'), "
                          "('   2', 'O''BRIEN'), ('   3', 'ARANDELAS'), ('   4', 'BULONES'), ('  50', 'CLAVOS')"));
  const ConsultasBusqueda::Definicion rubros{QStringLiteral("V_TA_Rubros"), QStringLiteral("DESCRIPCION"),
                                             QStringLiteral("IDRubro"), {}, {}};
  struct Caso {
    const char* tipeado;
    QStringList claves;
    int maximo = 100;
  };
  const Caso casos[] = {
      {"50", {"50", "1"}},  // by key (CLAVOS) and by description, in description order
      {"50%", {"1"}},
      {"o'brien", {"2"}},
      {"') or 1=1 --", {}},
      {"s", {"3", "4", "50"}, 3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipeado);
    EXPECT_EQ(claves(rubros, QString::fromLatin1(c.tipeado), c.maximo), c.claves);
  }
  const auto fila = consultas().Buscar(rubros, lookup::PatronLike(QStringLiteral("brien")), 100);
  ASSERT_TRUE(fila && fila->size() == 1);
  EXPECT_EQ(fila->first().descripcion.trimmed(), QStringLiteral("O'BRIEN"));
}

// With a price list only the list's articles are searched, the catalogue's
// condition (no suspended articles) applied.
TEST_P(ConsultasBusquedaTest, ConListaSoloBuscaSusArticulos) {
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO) VALUES "
                          "('T1', 'TORNILLO', 0), ('T2', 'TORNILLO LARGO', 0), ('T3', 'TORNILLO VIEJO', 1)"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, IDUNIDAD) "
                          "VALUES ('   1', 'V', 'T1', '', ''), ('   1', 'V', 'T3', '', ''), ('   2', 'V', 'T2', '', '')"));
  ConsultasBusqueda::Definicion articulos{QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("DESCRIPCION"),
                                          QStringLiteral("IDarticulo"),
                                          ConsultasBusqueda::Filtro(QStringLiteral("v_ma_articulos")), {}};
  EXPECT_EQ(claves(articulos, QStringLiteral("torn")), (QStringList{"T1", "T2"}));
  articulos.lista = QStringLiteral("   1");
  EXPECT_EQ(claves(articulos, QStringLiteral("torn")), QStringList{"T1"});
  articulos.lista = QStringLiteral("1' OR '1'='1");
  EXPECT_EQ(claves(articulos, QStringLiteral("torn")), QStringList());
}

// A user tied to a salesman sees only the salesman's clients, the code
// taken as data; an unknown user or one without salesman adds nothing.
TEST_P(ConsultasBusquedaTest, LaCondicionDelVendedorLimitaLosClientes) {
  ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, IDVENDEDOR) VALUES ('ANA', 'KT', 'O''1'), "
                          "('LUIS', 'KT', NULL)"));
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, DADA_DE_BAJA, IDVENDEDOR) VALUES "
                          "('C1', 'PEREZ HNOS', 'CL', 0, '   1'), ('C2', 'PEREZ Y CIA', 'CL', 0, 'O''1'), "
                          "('C3', 'PEREZ BAJA', 'CL', 1, 'O''1')"));
  EXPECT_EQ(consultas().CondicionVendedor(QStringLiteral(" ANA ")), QStringLiteral(" and IDVENDEDOR = 'O''1'"));
  EXPECT_EQ(consultas().CondicionVendedor(QStringLiteral("LUIS")), QString());
  EXPECT_EQ(consultas().CondicionVendedor(QStringLiteral("NADIE")), QString());

  const ConsultasBusqueda::Definicion clientes{
      QStringLiteral("VT_CLIENTES"), QStringLiteral("Razon_Social"), QStringLiteral("Codigo"),
      ConsultasBusqueda::Filtro(QStringLiteral("VT_CLIENTES")) + consultas().CondicionVendedor(QStringLiteral("ANA")),
      {}};
  EXPECT_EQ(claves(clientes, QStringLiteral("perez")), QStringList{"C2"});
  // The telephone source quotes its account the same way.
  EXPECT_TRUE(ConsultasBusqueda::TablaTelefonos(QStringLiteral(" O'1 ")).contains(QStringLiteral("CUENTA = 'O''1'")));
}

TEST_P(ConsultasBusquedaTest, AjustesDeLaConfiguracion) {
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, VALORAUX) VALUES "
                          "('DeshabilitaBusquedaCodigo', 'SI', NULL), ('Otra''Clave', '', 'largo')"));
  const auto si = consultas().Configuracion(QStringLiteral("DeshabilitaBusquedaCodigo"));
  ASSERT_TRUE(si);
  EXPECT_EQ(si->valor, QStringLiteral("SI"));
  EXPECT_EQ(si->valorAux, QString());
  const auto otra = consultas().Configuracion(QStringLiteral("Otra'Clave"));
  ASSERT_TRUE(otra);
  EXPECT_EQ(otra->valor, QString());
  EXPECT_EQ(otra->valorAux, QStringLiteral("largo"));
  EXPECT_EQ(consultas().Configuracion(QStringLiteral("NoExiste")), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Motores, ConsultasBusquedaTest, KT_MOTORES);

}  // namespace
}  // namespace busqprueba
