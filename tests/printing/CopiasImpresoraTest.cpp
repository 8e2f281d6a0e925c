// The copies of a voucher type's printer set-up rounded half to even, as
// written by the program and, on SQLite, as stored by anything else (SQLite
// keeps a fraction in an integer column; PostgreSQL stores whole numbers
// only).
#include "BasePruebaImpresion.h"
#include "printing/ImprimirComprobante.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

using namespace imprimir;

namespace {

class CopiasImpresora : public BasePruebaImpresion {
 protected:
  void TearDown() override {
    if (!IsSkipped()) ejecutar(t("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'ZR'"));
    BasePruebaImpresion::TearDown();
  }

  std::int16_t copias() {
    DatosImpresion d(db());
    QString impresora, destino, usuario;
    std::int16_t c = -1, lineas = 0;
    ObtieneImpresoraComprobante(d, t("ZR"), t("A"), impresora, c, lineas, destino, usuario);
    return c;
  }
};

// Written through a recordset, as the program writes a row: the same whole
// number on both engines.
TEST_P(CopiasImpresora, LasCopiasEscritasSeRedondeanAlPar) {
  const struct {
    double escritas;
    int impresas;
  } casos[] = {{2.5, 2}, {3.5, 4}, {2.4, 2}, {2.6, 3}, {3, 3}};
  for (const auto& c : casos) {
    ejecutar(t("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'ZR'"));
    ado::Recordset rs;
    rs.Open(t("SELECT * FROM TA_CONFIG_IMP_CPTE WHERE TC = 'ZR'"), conexion(), ado::adOpenDynamic,
            ado::adLockOptimistic);
    rs.AddNew();
    rs(t("TC")).setValue(V(t("ZR")));
    rs(t("LETRA")).setValue(V(t("A")));
    rs(t("IMPRESORA")).setValue(V(t("COMUN")));
    rs(t("CANTCOPIAS")).setValue(V(c.escritas));
    rs.Update();
    rs.Close();
    EXPECT_EQ(copias(), c.impresas) << c.escritas;
  }
}

// A fraction already stored (SQLite keeps it) reaches the routine as it is,
// which rounds it half to even.
TEST_P(CopiasImpresora, UnaFraccionGuardadaSeRedondeaAlPar) {
  if (esPg()) GTEST_SKIP() << "PostgreSQL stores no fraction in an integer column";
  const struct {
    const char* guardadas;
    int impresas;
  } casos[] = {{"2.5", 2}, {"3.5", 4}, {"0.5", 0}, {"2.75", 3}};
  for (const auto& c : casos) {
    ejecutar(t("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'ZR'"));
    ejecutar(t("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS) VALUES ('ZR', 'A', NULL, "
               "'COMUN', %1)")
                 .arg(QLatin1String(c.guardadas)));
    EXPECT_EQ(valor(t("SELECT CANTCOPIAS FROM TA_CONFIG_IMP_CPTE WHERE TC = 'ZR'")), QLatin1String(c.guardadas));
    EXPECT_EQ(copias(), c.impresas) << c.guardadas;
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, CopiasImpresora, KT_MOTORES);

}  // namespace
