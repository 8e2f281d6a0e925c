// The catalogue repair: uncoded rows numbered, variant codes with names
// turned into codes, coded variants named after their own parent; nothing
// that lists or stock hang on is deleted; its access code is a setting.
#include "CatalogoPrueba.h"

#include "articles/variants/CatalogoTalles.h"
#include "articles/widgets/variants/DialogoRenumerar.h"
#include "articles/variants/RenumeraTalles.h"
#include "common/widgets/frmMsgBox.h"
#include "support/TodoONada.h"

#include "platform/ado/WriteFault.h"
#include "platform/interaction/MsgBox.h"

#include <QLabel>

namespace articulosprueba {
namespace {

using namespace articulos::variantes;

class Renumeracion : public PruebaCatalogo {
 protected:
  void padre(const QString& codigo, const QString& descripcion) {
    alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('%1', '%2', '   1')")
                 .arg(codigo, descripcion));
  }
  void satelites(const QString& codigo) {
    for (const char* t : {"S_TA_EQUIV", "V_TARIFARIO_BORRADOR"})
      alTerminar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), codigo));
    ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('%1', "
                            "'   7', '   1', 12)")
                 .arg(codigo));
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA) VALUES ('%1', 'B', "
                            "'   1')")
                 .arg(codigo));
  }
  int filasDe(const char* tabla, const QString& codigo) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(tabla), codigo))
        .toInt();
  }
  QString de(const QString& codigo, const char* columna) {
    return valor(QStringLiteral("SELECT %1 FROM V_MA_ARTICULOS WHERE IDARTICULO = '%2'").arg(QLatin1String(columna), codigo));
  }
};

TEST_P(Renumeracion, NumeraElCatalogoYConvierteLasVariantes) {
  ocultarCatalogo();
  talle(QStringLiteral("MEDIANO"), QStringLiteral("2"));
  talle(QStringLiteral("CHICO"), QStringLiteral("4"));
  talle(QStringLiteral("CHICO"), {});
  talle(QStringLiteral("XL"), {});
  talle(QStringLiteral("SMALL"), QStringLiteral("100"));
  color(QStringLiteral("ROJO"), QStringLiteral("1"), {});
  color(QStringLiteral("AMARILLO"), QStringLiteral("5"), {});
  color(QStringLiteral("VERDE"), {}, {});
  color(QStringLiteral("OCRE"), QStringLiteral("200"), {});

  padre(QStringLiteral("RNP1"), QStringLiteral("REMERA"));
  padre(QStringLiteral("RNP2"), QStringLiteral("CAMISA"));
  articulo(QStringLiteral("RNP1|H|MEDIANO|AMARILL"), "VIEJO");
  satelites(QStringLiteral("RNP1|H|MEDIANO|AMARILL"));
  articulo(QStringLiteral("RNP1|H|MEDIANO|CELESTE"), "VIEJO");
  satelites(QStringLiteral("RNP1|H|MEDIANO|CELESTE"));
  articulo(QStringLiteral("RNP1|M|MEDIANO|CELESTE"), "VIEJO");
  stock(QStringLiteral("RNP1|M|MEDIANO|CELESTE"), QStringLiteral("   1"), QStringLiteral("3"));
  articulo(QStringLiteral("RNP1|U|2|5"), "VIEJO");
  articulo(QStringLiteral("RNP2|M|2|1"), "VIEJO");
  articulo(QStringLiteral("RNP2|H|2|1"), "MEDIANO");
  articulo(QStringLiteral("RNP2|H|MEDIANO|ROJO"), "VIEJO");  // its codes are another variant's
  articulo(QStringLiteral("RNP1|H|XL|1"), "XL");             // a short name is no code
  articulo(QStringLiteral("RNP1|H|100|200"), "VIEJO");        // long codes, not names
  articulo(QStringLiteral("RNP1|H|2"), "VIEJO");              // three parts

  QStringList avisos;
  const ResultadoRenumeracion r = RenumeraTalles(db(), [&](const QString& t) { avisos << t; });
  ASSERT_TRUE(r.ok) << r.error.toStdString();

  CatalogoTalles c(db());
  EXPECT_EQ(r.tallesNumerados, 2);
  EXPECT_EQ(r.coloresNumerados, 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'TALLE_ART_CHICO' AND "
                                 "DESCRIPCION = '%1'")
                      .arg(QStringLiteral("4").rightJustified(25, u' '))),
            QStringLiteral("2"))
      << "a row without a code takes the code of its name";
  EXPECT_EQ(c.CodigoTalle(QStringLiteral("XL")), QStringLiteral("101").rightJustified(25, u' '));
  EXPECT_EQ(c.CodigoColor(QStringLiteral("VERDE")), QStringLiteral("201").rightJustified(25, u' '));

  EXPECT_EQ(de(QStringLiteral("RNP1|H|2|5"), "TALLEDEFAULT"), QStringLiteral("MEDIANO"));
  EXPECT_EQ(de(QStringLiteral("RNP1|H|2|5"), "DESCRIPCION"), QStringLiteral("REMERA H MEDIANO AMARILLO"));
  EXPECT_EQ(de(QStringLiteral("RNP1|H|MEDIANO|AMARILL"), "IDARTICULO"), QString());
  for (const char* t : {"S_TA_EQUIV", "V_TARIFARIO_BORRADOR"}) {
    EXPECT_EQ(filasDe(t, QStringLiteral("RNP1|H|MEDIANO|AMARILL")), 0) << t;
    EXPECT_EQ(filasDe(t, QStringLiteral("RNP1|H|MEDIANO|CELESTE")), 0) << t;
  }
  EXPECT_EQ(de(QStringLiteral("RNP1|H|MEDIANO|CELESTE"), "IDARTICULO"), QString()) << "a colour not in the catalogue";
  EXPECT_EQ(de(QStringLiteral("RNP1|M|MEDIANO|CELESTE"), "IDARTICULO"), QStringLiteral("RNP1|M|MEDIANO|CELESTE"))
      << "its stock keeps it";
  EXPECT_EQ(r.conservadas, QStringList{QStringLiteral("RNP1|M|MEDIANO|CELESTE (V_MV_STOCK)")});

  EXPECT_EQ(de(QStringLiteral("RNP1|U|2|5"), "DESCRIPCION"), QStringLiteral("REMERA MEDIANO AMARILLO"));
  EXPECT_EQ(de(QStringLiteral("RNP2|M|2|1"), "DESCRIPCION"), QStringLiteral("CAMISA M MEDIANO ROJO")) << "its own parent";
  EXPECT_EQ(de(QStringLiteral("RNP1|U|2|5"), "TALLEDEFAULT"), QStringLiteral("MEDIANO"));
  EXPECT_EQ(de(QStringLiteral("RNP1|H|100|200"), "DESCRIPCION"), QStringLiteral("REMERA H SMALL OCRE"));
  EXPECT_EQ(de(QStringLiteral("RNP2|H|MEDIANO|ROJO"), "IDARTICULO"), QStringLiteral("RNP2|H|MEDIANO|ROJO"));
  EXPECT_EQ(de(QStringLiteral("RNP1|H|XL|1"), "DESCRIPCION"), QStringLiteral("PRUEBA RNP1|H|XL|1"));
  EXPECT_EQ(de(QStringLiteral("RNP1|H|2"), "DESCRIPCION"), QStringLiteral("PRUEBA RNP1|H|2"));
  EXPECT_TRUE(r.sinConvertir.contains(QStringLiteral("RNP2|H|MEDIANO|ROJO")));
  EXPECT_TRUE(r.sinConvertir.contains(QStringLiteral("RNP1|H|XL|1")));
  EXPECT_EQ(r.variantesConvertidas, 1);
  EXPECT_EQ(r.variantesBorradas, 1);

  ASSERT_FALSE(avisos.isEmpty());
  EXPECT_EQ(avisos.first(), QStringLiteral("Inicia correccion"));
  EXPECT_TRUE(avisos.contains(QStringLiteral("Arreglando descripcion CAMISA")));
  EXPECT_EQ(avisos.last(), QString()) << "the status line is cleared at the end";

  // A second run finds nothing more to do.
  const ResultadoRenumeracion otra = RenumeraTalles(db());
  ASSERT_TRUE(otra.ok);
  EXPECT_EQ(otra.tallesNumerados + otra.coloresNumerados + otra.variantesConvertidas + otra.variantesBorradas +
                otra.descripcionesReescritas,
            0);
}

// Each write of the repair refused in turn (a catalogue row numbered, a
// variant converted), and its commit: the catalogue is not numbered either,
// nothing is converted, and the error is said.
TEST_P(Renumeracion, UnaConversionRechazadaNoDejaNadaEscrito) {
  ocultarCatalogo();
  talle(QStringLiteral("MEDIANO"), QStringLiteral("2"));
  talle(QStringLiteral("XL"), {});
  color(QStringLiteral("AMARILLO"), QStringLiteral("5"), {});
  padre(QStringLiteral("RNP1"), QStringLiteral("REMERA"));
  articulo(QStringLiteral("RNP1|U|2|5"), "VIEJO");
  const auto r = ktprueba::TodoONada(conexion(), [&] {
    const ResultadoRenumeracion res = RenumeraTalles(db());
    if (!res.ok) {
      EXPECT_TRUE(res.error.contains(QLatin1String(ado::WriteFault::kMessage))) << res.error.toStdString();
    }
    return res.ok;
  });
  EXPECT_GE(r.escrituras, 2);
  EXPECT_NE(CatalogoTalles(db()).CodigoTalle(QStringLiteral("XL")), QString());
  EXPECT_NE(de(QStringLiteral("RNP1|U|2|5"), "DESCRIPCION"), QStringLiteral("PRUEBA RNP1|U|2|5"));
}

// The access code: a setting, the program's own code while it is not set;
// compared whole and without regard to case; an empty answer never passes.
TEST_P(Renumeracion, ClaveDeAcceso) {
  configurar(QStringLiteral("CLAVE_RENUMERAR_TALLES"), QStringLiteral(""));
  for (const auto& [tecleada, valida] : {std::pair{"topk@", true}, {"TOPK@", true}, {"TOPK", false}, {"", false},
                                         {"TOPK@ ", false}})
    EXPECT_EQ(ClaveRenumeracionValida(db(), QString::fromUtf8(tecleada)), valida) << tecleada;
  configurar(QStringLiteral("CLAVE_RENUMERAR_TALLES"), QStringLiteral("Otra1"));
  EXPECT_TRUE(ClaveRenumeracionValida(db(), QStringLiteral("OTRA1")));
  EXPECT_FALSE(ClaveRenumeracionValida(db(), QStringLiteral("TOPK@")));
}

// The button's dialogue: a wrong code or a "No" changes nothing; a "Si"
// repairs and tells what it did.
TEST_P(Renumeracion, ElBotonPideClaveYConfirmacion) {
  configurar(QStringLiteral("CLAVE_RENUMERAR_TALLES"), QStringLiteral(""));
  talle(QStringLiteral("TSTSINCODIGO"), {});
  const auto codigo = [&] {
    return valor(QStringLiteral("SELECT DESCRIPCION FROM TA_CONFIGURACION WHERE CLAVE = 'TALLE_ART_TSTSINCODIGO'"));
  };
  QStringList avisos;
  const auto leerAviso = [&](QWidget* v) {
    auto* f = qobject_cast<common::frmMsgBox*>(v);
    ASSERT_TRUE(f);
    avisos << f->lblTexto->text();
  };

  ui::Script::answerInput(QStringLiteral("TOPK"));
  ui::Script::onModal(leerAviso);
  EXPECT_FALSE(PideYRenumera(nullptr, db()));
  EXPECT_EQ(avisos, QStringList{QStringLiteral("CLAVE INCORRECTA")});
  ASSERT_FALSE(ui::Script::asked().empty());
  EXPECT_EQ(ui::Script::asked().front().title, QStringLiteral("no usar RENUMERAR"));
  EXPECT_EQ(ui::Script::asked().front().prompt, QStringLiteral("clave"));

  ui::Script::answerInput(QStringLiteral("topk@"));
  ui::Script::answer(ui::vbNo);
  EXPECT_FALSE(PideYRenumera(nullptr, db()));
  EXPECT_EQ(codigo(), QStringLiteral("NULL")) << "it asks before it starts";

  ui::Script::answerInput(QStringLiteral("topk@"));
  ui::Script::answer(ui::vbYes);
  ui::Script::onModal(leerAviso);
  EXPECT_TRUE(PideYRenumera(nullptr, db()));
  EXPECT_NE(codigo(), QStringLiteral("NULL"));
  ASSERT_EQ(avisos.size(), 2);
  EXPECT_TRUE(avisos.last().startsWith(QStringLiteral("Correccion terminada."))) << avisos.last().toStdString();
  EXPECT_EQ(ui::Script::pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, Renumeracion, KT_MOTORES);

}  // namespace
}  // namespace articulosprueba
