// The saved-state and cash-box statements driven directly, without a window,
// on both databases.
#include "BaseConfig.h"

#include "config/DatosCaja.h"
#include "config/DatosEstadoFormulario.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/Unidad.h"
#include "support/TodoONada.h"

#include "platform/ado/Connection.h"
#include "platform/ado/WriteFault.h"
#include "platform/vb/VbError.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

using baseconfig::BaseConfig;

class DatosEstadoFormularioTest : public BaseConfig {
 protected:
  DatosEstadoFormulario datos() { return DatosEstadoFormulario(db()); }
  // The rows read back, each as "tipo|nombre|propiedad|datafield|valor", trimmed.
  QStringList leidas(const QString& clave, const QString& usuario) {
    const auto filas = datos().Leer(clave, usuario);
    if (!filas) return {QStringLiteral("<sin leer>")};
    QStringList r;
    for (const FilaEstado& f : *filas)
      r << QStringList{f.tipo, f.nombre, f.propiedad, f.datafield, f.valor}.replaceInStrings(
               QRegularExpression(QStringLiteral("\\s+$")), QString()).join(u'|');
    return r;
  }
};

// Rows go in and come back in order, values with quotes and LIKE signs as
// data; a replacement by name touches only that name, and another user's or
// window's rows never.
TEST_P(DatosEstadoFormularioTest, LoGrabadoSeLeeTalCualYSoloSeReemplazaLoPedido) {
  const QList<FilaEstado> ana{{QStringLiteral("TextBox"), QStringLiteral("txtNombre"), QStringLiteral("Text"),
                               QStringLiteral("NOMBRE"), QStringLiteral("O'Brien 50% [x]")},
                              {QStringLiteral("CheckBox"), QStringLiteral("chkActivo"), QStringLiteral("Value"),
                               QStringLiteral("ACTIVO"), QStringLiteral("1")}};
  ASSERT_NO_THROW(datos().Reemplazar(QStringLiteral("FrmA"), QStringLiteral("ANA"), {}, ana));
  ASSERT_NO_THROW(datos().Reemplazar(QStringLiteral("FrmA"), QStringLiteral("LUIS"), {}, {ana.first()}));
  ASSERT_NO_THROW(datos().Reemplazar(QStringLiteral("FrmB"), QStringLiteral("ANA"), {}, {ana.last()}));
  EXPECT_EQ(leidas(QStringLiteral("FrmA"), QStringLiteral("ANA")),
            (QStringList{QStringLiteral("TextBox|txtNombre|Text|NOMBRE|O'Brien 50% [x]"),
                         QStringLiteral("CheckBox|chkActivo|Value|ACTIVO|1")}));

  ASSERT_NO_THROW(datos().Reemplazar(QStringLiteral("FrmA"), QStringLiteral("ANA"), QStringLiteral("chkActivo"),
                                 {{QStringLiteral("CheckBox"), QStringLiteral("chkActivo"), QStringLiteral("Value"),
                                   QStringLiteral("ACTIVO"), QStringLiteral("0")}}));
  EXPECT_EQ(leidas(QStringLiteral("FrmA"), QStringLiteral("ANA")),
            (QStringList{QStringLiteral("TextBox|txtNombre|Text|NOMBRE|O'Brien 50% [x]"),
                         QStringLiteral("CheckBox|chkActivo|Value|ACTIVO|0")}));
  EXPECT_EQ(leidas(QStringLiteral("FrmA"), QStringLiteral("LUIS")).size(), 1);
  EXPECT_EQ(leidas(QStringLiteral("FrmB"), QStringLiteral("ANA")).size(), 1);
  EXPECT_EQ(leidas(QStringLiteral("FrmC"), QStringLiteral("ANA")), QStringList());

  // A refused insert raises and leaves the rows as they were: the delete is undone.
  fallaElInsertDeFALLA();
  EXPECT_THROW(datos().Reemplazar(QStringLiteral("FrmA"), QStringLiteral("ANA"), {},
                                  {ana.first(), {QStringLiteral("TextBox"), QStringLiteral("txtOtro"),
                                                 QStringLiteral("Text"), {}, QStringLiteral("FALLA")}}),
               vb::VbError);
  EXPECT_EQ(leidas(QStringLiteral("FrmA"), QStringLiteral("ANA")).size(), 2);
  EXPECT_EQ(db().gCnn().TransactionLevel(), 0);
}

// A window's many rows replaced: the delete or any part of the inserts
// refused, or the commit, raises and leaves the saved rows as they were.
TEST_P(DatosEstadoFormularioTest, ReemplazarEsTodoONada) {
  const FilaEstado vieja{QStringLiteral("TextBox"), QStringLiteral("txtNombre"), QStringLiteral("Text"),
                         QStringLiteral("NOMBRE"), QStringLiteral("vieja")};
  ASSERT_NO_THROW(datos().Reemplazar(QStringLiteral("FrmA"), QStringLiteral("ANA"), {}, {vieja}));
  QList<FilaEstado> nuevas;
  for (int i = 0; i < 600; ++i)
    nuevas << FilaEstado{QStringLiteral("TextBox"), QStringLiteral("txt%1").arg(i), QStringLiteral("Text"), {},
                         QStringLiteral("v%1").arg(i)};
  const auto r = ktprueba::TodoONada(conexion(), [&] {
    try {
      datos().Reemplazar(QStringLiteral("FrmA"), QStringLiteral("ANA"), {}, nuevas);
      return true;
    } catch (const vb::VbError& e) {
      EXPECT_TRUE(e.Description.contains(QLatin1String(ado::WriteFault::kMessage))) << e.Description.toStdString();
      return false;
    }
  });
  EXPECT_EQ(r.escrituras, 3);  // the delete, two inserts of up to 500 rows
  EXPECT_EQ(leidas(QStringLiteral("FrmA"), QStringLiteral("ANA")).size(), 600);
}

// Inside a save's unit of work the replacement is part of it: the save
// refused, the saved rows are as they were.
TEST_P(DatosEstadoFormularioTest, DentroDeUnaGrabacionSeSumaASuTransaccion) {
  const FilaEstado fila{QStringLiteral("TextBox"), QStringLiteral("txtNombre"), QStringLiteral("Text"),
                        QStringLiteral("NOMBRE"), QStringLiteral("x")};
  ASSERT_NO_THROW(datos().Reemplazar(QStringLiteral("FrmA"), QStringLiteral("ANA"), {}, {fila}));
  trabajo::Unidad grabacion(db());
  const trabajo::Resultado r = grabacion.Correr([&](trabajo::Unidad& t) {
    datos().Reemplazar(QStringLiteral("FrmA"), QStringLiteral("ANA"), {}, {fila, fila, fila});
    t.Rechazar(QStringLiteral("Debe informar el codigo"));
  });
  EXPECT_FALSE(r.hecho);
  EXPECT_EQ(leidas(QStringLiteral("FrmA"), QStringLiteral("ANA")).size(), 1);
  EXPECT_EQ(db().gCnn().TransactionLevel(), 0);
}

// The grid's column choice: one value by key, user and name, written and read
// with the statements the grid always sent.
TEST_P(DatosEstadoFormularioTest, UnValorPorNombre) {
  const QString clave = QStringLiteral("tarifario @dbname=demo;").leftJustified(100);
  const QString usuario = QStringLiteral("ANA").leftJustified(50);
  const QString nombre = QStringLiteral("@CVDBGRID").leftJustified(50);
  const QString tipo = QStringLiteral("@CvDbGrid").leftJustified(50);
  EXPECT_EQ(datos().Valor(clave, usuario, nombre), std::nullopt);
  sentencias();
  ASSERT_NO_THROW(datos().Reemplazar(clave, usuario, nombre,
                                 {{tipo, nombre, QStringLiteral("CamposSel").leftJustified(50), tipo,
                                   QStringLiteral("[Lista 1]|CODIGO'S")}}));
  const QStringList s = sentencias();
  ASSERT_EQ(s.size(), 2);
  EXPECT_TRUE(s[0].startsWith(QStringLiteral("DELETE TA_CONFIG_FORM WHERE FORMULARIO = 'tarifario @dbname=demo;")));
  EXPECT_TRUE(s[0].contains(QStringLiteral(" AND USUARIO= 'ANA")));
  EXPECT_TRUE(s[0].contains(QStringLiteral(" and Nombre = '@CVDBGRID")));
  EXPECT_TRUE(s[1].startsWith(QStringLiteral(
      "INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES ('tarifario")));
  EXPECT_EQ(datos().Valor(clave, usuario, nombre), QStringLiteral("[Lista 1]|CODIGO'S"));
  EXPECT_EQ(datos().Valor(clave, QStringLiteral("LUIS"), nombre), std::nullopt);
}

// Templates are listed by family name only, and deleting one leaves the others.
TEST_P(DatosEstadoFormularioTest, PlantillasDeUnaFamilia) {
  const FilaEstado fila{QStringLiteral("TextBox"), QStringLiteral("txtNombre"), QStringLiteral("Text"),
                        QStringLiteral("NOMBRE"), QStringLiteral("x")};
  for (const char* clave : {"FrmA@lista@Uno", "FrmA@lista@D'os", "FrmA@otra@Tres", "FrmA"})
    ASSERT_NO_THROW(datos().Reemplazar(QString::fromLatin1(clave), {}, {}, {fila, fila}));
  QStringList nombres{QStringLiteral("previo")};
  datos().NombresPlantilla(QStringLiteral("lista"), nombres);
  std::sort(nombres.begin(), nombres.end());
  EXPECT_EQ(nombres, (QStringList{QStringLiteral("D'os"), QStringLiteral("Uno"), QStringLiteral("previo")}));

  EXPECT_TRUE(datos().BorrarPlantilla(QStringLiteral("FrmA@lista@D'os")));
  nombres.clear();
  datos().NombresPlantilla(QStringLiteral("lista"), nombres);
  EXPECT_EQ(nombres, QStringList{QStringLiteral("Uno")});
  EXPECT_EQ(contar(QStringLiteral("TA_CONFIG_FORM")), 6);
}

INSTANTIATE_TEST_SUITE_P(Motores, DatosEstadoFormularioTest, KT_MOTORES);

// The cash box the status bar names gets its row once, and its code as four
// characters; a quote in the code stays data.
class DatosCajaTest : public BaseConfig {};

TEST_P(DatosCajaTest, LaCajaSinFilaLaRecibeUnaSolaVez) {
  struct Caso {
    const char* caja;
    const char* codigo;
  };
  for (const Caso& c : {Caso{"7", "   7"}, Caso{"9'", "9'"}}) {
    const QString caja = QString::fromLatin1(c.caja);
    SCOPED_TRACE(c.caja);
    const DatosCaja datos(db());
    EXPECT_EQ(datos.Descripcion(caja), QString());
    ASSERT_TRUE(datos.AsegurarFila(caja));
    EXPECT_EQ(datos.Descripcion(caja), QStringLiteral("CAJA ") + caja);
    EXPECT_EQ(datos.Descripcion(caja, true), QStringLiteral("CAJA ") + caja);
    sentencias();
    ASSERT_TRUE(datos.AsegurarFila(caja));
    for (const QString& s : sentencias()) EXPECT_FALSE(s.startsWith(QStringLiteral("INSERT"))) << s.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_CAJAS WHERE IDCAJAS = '") +
                    QString::fromLatin1(c.codigo).replace(u'\'', QStringLiteral("''")) + u'\''),
              QStringLiteral("1"));
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, DatosCajaTest, KT_MOTORES);

}  // namespace
