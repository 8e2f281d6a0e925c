// Key columns, table families and the selection of a row replication call.
#include "replication/Replicacion.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {


struct CasoClaves {
  const char* tabla;
  QStringList claves;
};

TEST(ClavesTabla, NombresYReglas) {
  const CasoClaves casos[] = {
      {"@admin_v_tarifario", {"IDLISTA", "TipoLista", "IDARTICULO"}},
      {"V_TA_Rubros", {"IDRubro"}},
      {"V_TA_RUBROS", {"IDRUBRO"}},
      {"V_TA_Cajas", {"IDCajas"}},
      {"V_TA_CPRA_VTA", {"IDCOND_CPRA_VTA"}},
      {"v_ma_articulos", {"IDarticulo"}},
      {"P_TA_Areas", {"IDAreas"}},
      {"P_TA_Grupos", {"IDGrupo"}},
      {"P_TA_Funciones", {"IDFunciones"}},
      {"TA_TipoArticulo", {"IDTIPO"}},
      {"TA_CONFIGURACION", {"Clave"}},
      {"TA_LOQUESEA", {"CODIGO"}},
      {"MA_LOQUESEA", {"Codigo"}},
      {"MA_CLIENTES", {"Codigo", "Codigo_sucursal"}},
      {"MA_CUENTASADIC", {"CODIGO"}},
      {"MA_CUENTAS", {"codigo"}},
      {"MA_CLAVEPIN", {"CUENTA", "MOTIVO", "FECHASOLICITUD"}},
      {"MV_LOQUESEA", {}},
      {"V_TARIFARIO_BORRADOR", {}},
      {"v_ma_insumostareas", {"IDARTICULO", "IDTAREA"}},
      {"TA_USUARIOS", {"NOMBRE", "GRUPO"}},
      {"MV_ASIENTOS",
       {"CUENTA", "SECUENCIA", "TC", "SUCURSAL", "NUMERO", "LETRA", "[NUMERO ASIENTO]", "MES_OPERATIVO"}},
      {"OTRA_TABLA", {}},
      // A bracketed name has rules of its own.
      {"[MA_CAMIONES]", {"Codigo", "nombre"}},
      {"@ADMIN_[MA_CAMIONES]", {"Codigo", "nombre"}},
      {"[MA_OTRA]", {}},
  };
  for (const CasoClaves& c : casos) EXPECT_EQ(ClavesTabla(QString::fromLatin1(c.tabla)), c.claves) << c.tabla;

  QString k[8] = {"x", "x", "x", "x", "x", "x", "x", "x"};
  ObtieneClavesTabla(QStringLiteral("S_TA_EQUIV"), k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]);
  EXPECT_EQ(QStringList(std::begin(k), std::end(k)),
            (QStringList{"IDARTICULO", "IDUNIDAD", "IDUNIDAD_EQUIV", "", "", "", "", ""}));
}

TEST(FamiliaTabla, PorNombreExacto) {
  const std::pair<const char*, FamiliaReplicacion> casos[] = {
      {"V_MA_ARTICULOS", FamiliaReplicacion::Articulos},
      {"@ADMIN_v_ma_insumos", FamiliaReplicacion::Articulos},
      {"V_MA_INSUMOSTAREAS", FamiliaReplicacion::Articulos},
      {"V_Tarifario", FamiliaReplicacion::Precios},
      {"V_TARIFARIO_BORRADOR", FamiliaReplicacion::Precios},
      {"VT_CLIENTES", FamiliaReplicacion::Cuentas},
      {"MA_CLAVEPIN", FamiliaReplicacion::CuentasFilas},
      {"TA_MONEDAS", FamiliaReplicacion::Tablas},
      {"TA_CONFIGURACION", FamiliaReplicacion::Configuracion},
      // A name that only contains a family's name is no member of it.
      {"V_MA_ARTICULOS_FOTOS", FamiliaReplicacion::Ninguna},
      {"XV_TARIFARIO", FamiliaReplicacion::Ninguna},
      {"MA_CUENTAS_SALDOS", FamiliaReplicacion::Ninguna},
  };
  for (const auto& [tabla, familia] : casos) EXPECT_EQ(FamiliaTabla(QString::fromLatin1(tabla)), familia) << tabla;
}

struct CasoCondicion {
  const char* tabla;
  int operacion;
  QStringList valores;
  const char* condicion;
  const char* esperada;
};

TEST(CondicionReplicacion, ClavesYCondicion) {
  const CasoCondicion casos[] = {
      {"V_MA_ARTICULOS", 1, {"'A1'"}, "", " WHERE IDARTICULO = 'A1'"},
      {"V_MA_ARTICULOS", 1, {"'A1'"}, " where activo = 1", " where activo = 1 AND IDARTICULO = 'A1'"},
      // A condition holding WHERE is kept, with the blank it needs before it.
      {"V_MA_ARTICULOS", 1, {}, "WHERE activo = 1", " WHERE activo = 1"},
      {"V_TARIFARIO_BORRADOR", 1, {""}, " IDARTICULO = 'A1' AND TIPOLISTA = 'V'",
       " WHERE  IDARTICULO = 'A1' AND TIPOLISTA = 'V'"},
      {"V_TARIFARIO", 1, {"'1'", "'V'", "'A1'"}, "", " WHERE IDLISTA = '1' AND TipoLista = 'V' AND IDARTICULO = 'A1'"},
      // Deleting an article's list rows names only the article.
      {"V_TARIFARIO", 3, {"'A1'"}, "", " WHERE IDARTICULO = 'A1'"},
      {"@ADMIN_V_TARIFARIO_BORRADOR", 3, {"'A1'"}, "", " WHERE IDARTICULO = 'A1'"},
      // A value without a key column, and no selection at all: nothing.
      {"VT_CLIENTES", 3, {"'C1'"}, "", ""},
      {"V_MA_ARTICULOS", 1, {"", ""}, "  ", ""},
  };
  for (const CasoCondicion& c : casos)
    EXPECT_EQ(CondicionReplicacion(QString::fromLatin1(c.tabla), c.operacion, c.valores,
                                   QString::fromLatin1(c.condicion)),
              QString::fromLatin1(c.esperada))
        << c.tabla << " " << c.condicion;
}

}  // namespace
