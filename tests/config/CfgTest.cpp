// The settings store on both databases: what a read returns, what a write
// stores, the exact statements, errors, the statistics variants and the
// cache of the sales programs.
#include "BaseConfig.h"

#include "config/Cfg.h"
#include "config/EstadoConfig.h"

#include "data/DB_Dll.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Variant.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

using baseconfig::BaseConfig;

class CfgTest : public BaseConfig {
 protected:
  void SetUp() override {
    BaseConfig::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ejecutar(QStringLiteral(
        "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS','CLAVEA','valor A','aux A'), "
        "('Mercado_Pago','MPKEY','mp',NULL), ('DATOS','NULA',NULL,NULL), ('DATOS','O''HARA','con '' apostrofe','x'), "
        "('DATOS','[FECHA DESDE]','01/02/2024',NULL), ('DATOS','THEME','  ',NULL), ('DATOS','DOBLE','v1','a1'), "
        "('OTRO','DOBLE','v2','a2')"));
    sentencias();
  }
  // GRUPO|VALOR|VALORAUX|POLITICANEGOCIO of the row, NULL for nulls; "" when there is no row.
  QString fila(const QString& condicion) {
    ado::Recordset rs = db().gCnn().Execute(
        QStringLiteral("SELECT GRUPO, VALOR, VALORAUX, POLITICANEGOCIO FROM TA_CONFIGURACION WHERE ") + condicion);
    if (rs.State() == ado::adStateClosed || rs.Eof()) return {};
    QStringList partes;
    for (int i = 0; i < 3; ++i) {
      const vb::Variant v = rs(i).Value();
      partes << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    }
    const vb::Variant politica = rs(3).Value();
    partes << QString::number(!politica.isNull() && politica.toBool() ? 1 : 0);
    return partes.join(u'|');
  }
};

TEST_P(CfgTest, LecturaDeUnaClave) {
  struct Caso {
    const char* clave;
    const char* grupo;
    const char* valor;
    const char* aux;
    const char* sentencia;
  };
  const Caso casos[] = {
      {"CLAVEA", "DATOS", "valor A", "aux A",
       "SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'CLAVEA'"},
      {" clavea ", "datos", "valor A", "aux A",
       "SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'clavea'"},
      {"FALTA", "DATOS", " ", "", nullptr},
      {"MPKEY", "DATOS", "mp", "", nullptr},
      {"MPKEY", "mercado_pago", "mp", "",
       "SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'MPKEY' AND GRUPO ='mercado_pago'"},
      {"CLAVEA", "Mercado_Pago", " ", "", nullptr},
      {"NULA", "DATOS", "", "", nullptr},
      {"O'HARA", "DATOS", "con ' apostrofe", "x",
       "SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'O''HARA'"},
      {"[fecha desde]", "DATOS", "01/02/2024", "",
       "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WITH(NOLOCK)  WHERE CLAVE = '[FECHA DESDE]'"},
      {"theme", "DATOS", "1", "", nullptr},
      {"Theme", "OTRO", "1", "", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clave + std::string(" / ") + c.grupo);
    QString aux = QStringLiteral("previo");
    EXPECT_EQ(Cfg(QString::fromUtf8(c.clave), aux, QString::fromUtf8(c.grupo)), QString::fromUtf8(c.valor));
    EXPECT_EQ(aux, QString::fromUtf8(c.aux));
    const QStringList enviadas = sentencias();
    if (c.sentencia) {
      EXPECT_EQ(enviadas, QStringList{QString::fromUtf8(c.sentencia)});
    }
  }
  EXPECT_TRUE(ui::Script::asked().empty());
}

// Keys read ahead in one statement answer as their own reads would, with no
// statement each, while the reader lives; a key written meanwhile, a group of
// its own or a date key still goes to the table.
TEST_P(CfgTest, ClavesLeidasDeUnaVez) {
  const QStringList claves{QStringLiteral(" clavea "), QStringLiteral("NULA"),  QStringLiteral("FALTA"),
                           QStringLiteral("O'HARA"),   QStringLiteral("theme"), QStringLiteral("MPKEY"),
                           QStringLiteral("[fecha desde]")};
  QStringList propias;
  for (const QString& c : claves) {
    QString aux = QStringLiteral("previo");
    propias << Cfg(c, aux) + u'|' + aux;
  }
  sentencias();
  {
    const CfgLeidas leidas(claves + QStringList{QStringLiteral("CLAVEA")});
    EXPECT_EQ(sentencias(), QStringList{QStringLiteral(
                                "SELECT CLAVE, VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE IN ('clavea', "
                                "'NULA', 'FALTA', 'O''HARA', 'theme', 'MPKEY')")});
    for (qsizetype i = 0; i < claves.size(); ++i) {
      SCOPED_TRACE(claves[i].toStdString());
      QString aux = QStringLiteral("previo");
      EXPECT_EQ(Cfg(claves[i], aux) + u'|' + aux, propias[i]);
      // The date key alone is read on its own, as its statement is written.
      EXPECT_EQ(sentencias().size(), claves[i].startsWith(u'[') ? 1 : 0);
    }
    QString aux;
    EXPECT_EQ(Cfg(QStringLiteral("MPKEY"), aux, QStringLiteral("Mercado_Pago")), QStringLiteral("mp"));
    EXPECT_EQ(sentencias().size(), 1);
    GrabaCfg(QStringLiteral("CLAVEA"), QStringLiteral("cambiado"));
    sentencias();
    EXPECT_EQ(Cfg(QStringLiteral("ClaveA")), QStringLiteral("cambiado"));
    EXPECT_EQ(sentencias().size(), 1);
    ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'otro' WHERE CLAVE = 'NULA'"));
    EXPECT_EQ(Cfg(QStringLiteral("NULA")), QString());
  }
  // Once the reader is gone every read goes to the table again.
  sentencias();
  EXPECT_EQ(Cfg(QStringLiteral("NULA")), QStringLiteral("otro"));
  EXPECT_EQ(sentencias().size(), 1);
  EXPECT_TRUE(estadoConfig().gCfgLeidas.isEmpty());
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(CfgTest, SinConexionDevuelveVacioSinTocarElAuxiliar) {
  db().gOpenFlag = false;
  QString aux = QStringLiteral("queda");
  EXPECT_EQ(Cfg(QStringLiteral("CLAVEA"), aux), QString());
  EXPECT_EQ(aux, QStringLiteral("queda"));
  EXPECT_TRUE(sentencias().isEmpty());
}

TEST_P(CfgTest, LaTablaDeLaSesionDaNombreALaSentencia) {
  estadoConfig().gTablaConfiguracion = QStringLiteral("ta_configuracion");
  EXPECT_EQ(Cfg(QStringLiteral("CLAVEA")), QStringLiteral("valor A"));
  EXPECT_EQ(sentencias(),
            QStringList{QStringLiteral("SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'CLAVEA'")});
}

TEST_P(CfgTest, AuxiliarPorClaveYValor) {
  EXPECT_EQ(CfgAux(QStringLiteral("DOBLE"), QStringLiteral("v2")), QStringLiteral("a2"));
  EXPECT_EQ(CfgAux(QStringLiteral("CLAVEA")), QStringLiteral("aux A"));
  EXPECT_EQ(CfgAux(QStringLiteral("MPKEY")), QString());
  EXPECT_EQ(CfgAux(QStringLiteral("DOBLE"), QStringLiteral("v9")), QStringLiteral(" "));
  EXPECT_EQ(sentencias().first(), QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE "
                                                 "CLAVE = 'DOBLE' AND VALOR = 'v2'"));
}

TEST_P(CfgTest, EscrituraDeUnaClave) {
  struct Caso {
    const char* nombre;
    std::function<void()> escribir;
    const char* condicion;  // the row written
    const char* esperado;   // as fila() reads it; "" when the row must not exist
  };
  const Caso casos[] = {
      {"nueva", [] { GrabaCfg(QStringLiteral(" nueva "), QStringLiteral("  x  "), QStringLiteral(" a "), true); },
       "CLAVE = 'NUEVA'", "DATOS|x|a|1"},
      {"sin recortar",
       [] { GrabaCfg(QStringLiteral("SINRECORTE"), QStringLiteral("  y"), QStringLiteral("  b"), false,
                     QStringLiteral("DATOS"), false); },
       "CLAVE = 'SINRECORTE'", "DATOS|  y|  b|0"},
      {"numero", [] { GrabaCfg(QStringLiteral("NUMERO"), vb::Variant(12.5)); }, "CLAVE = 'NUMERO'", "DATOS|12.5|NULL|0"},
      {"clave con blancos actualiza su fila y conserva el auxiliar",
       [] { GrabaCfg(QStringLiteral(" clavea "), QStringLiteral("otro")); },
       "CLAVE = 'CLAVEA'", "DATOS|otro|aux A|0"},
      {"mueve al grupo DATOS", [] { GrabaCfg(QStringLiteral("MPKEY"), QStringLiteral("mp2")); }, "CLAVE = 'MPKEY'",
       "DATOS|mp2|NULL|0"},
      {"con apostrofes", [] { GrabaCfg(QStringLiteral("O'HARA"), QStringLiteral("D'Angelo")); }, "CLAVE = 'O''HARA'",
       "DATOS|D'Angelo|x|0"},
      {"borrar existente", [] { GrabaCfg(QStringLiteral("CLAVEA"), {}, {}, false, QStringLiteral("DATOS"), true, true); },
       "CLAVE = 'CLAVEA'", ""},
      {"borrar inexistente", [] { GrabaCfg(QStringLiteral("NADA"), {}, {}, false, QStringLiteral("DATOS"), true, true); },
       "CLAVE = 'NADA'", ""},
      {"grupo propio", [] { GrabaCfg(QStringLiteral("DOBLE"), QStringLiteral("v3"), {}, false, QStringLiteral("OTRO")); },
       "CLAVE = 'DOBLE' AND GRUPO = 'OTRO'", "OTRO|v3|a2|0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    c.escribir();
    EXPECT_EQ(fila(QString::fromUtf8(c.condicion)), QString::fromUtf8(c.esperado));
  }
  EXPECT_EQ(contar(QStringLiteral("TA_CONFIGURACION WHERE CLAVE = 'DOBLE'")), 2);
  EXPECT_EQ(contar(QStringLiteral("TA_CONFIGURACION WHERE CLAVE = 'NUEVA'")), 1);
  EXPECT_TRUE(ui::Script::asked().empty());
}

TEST_P(CfgTest, SentenciasDeEscritura) {
  GrabaCfg(QStringLiteral("D'X"), QStringLiteral("1"));
  GrabaCfg(QStringLiteral("DOBLE"), QStringLiteral("1"), {}, false, QStringLiteral("Mercado_Pago"));
  const QStringList s = sentencias();
  ASSERT_GE(s.size(), 2);
  EXPECT_EQ(s.first(), QStringLiteral("SELECT * FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'D''X'"));
  EXPECT_TRUE(s.contains(QStringLiteral(
      "SELECT * FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'DOBLE' AND GRUPO = 'Mercado_Pago'")));
}

TEST_P(CfgTest, LoEscritoLoLeeOtraSesion) {
  GrabaCfg(QStringLiteral("VentanaPrueba_Ancho"), QStringLiteral("1234"), QStringLiteral("aux"));
  GrabaCfg(QStringLiteral("MPKEY"), QStringLiteral("nuevo mp"), {}, false, QStringLiteral("Mercado_Pago"));
  GrabaCfg(QStringLiteral("CLAVEA"), {}, {}, false, QStringLiteral("DATOS"), true, true);
  nuevaSesion();
  QString aux;
  EXPECT_EQ(Cfg(QStringLiteral("VENTANAPRUEBA_ANCHO"), aux), QStringLiteral("1234"));
  EXPECT_EQ(aux, QStringLiteral("aux"));
  EXPECT_EQ(Cfg(QStringLiteral("MPKEY"), aux, QStringLiteral("Mercado_Pago")), QStringLiteral("nuevo mp"));
  EXPECT_EQ(Cfg(QStringLiteral("CLAVEA")), QStringLiteral(" "));
}

TEST_P(CfgTest, UnErrorPasaPorElDialogoComun) {
  qputenv("TEMP", qEnvironmentVariable("ZKR_HOME").toLocal8Bit());
  estadoConfig().gTablaConfiguracion = QStringLiteral("NO_EXISTE");
  ui::Script::answer(ui::vbAbort);  // the recordset's own dialog
  ui::Script::answer(ui::vbRetry);  // Cfg's: a retry leaves too
  QString aux = QStringLiteral("previo");
  EXPECT_EQ(Cfg(QStringLiteral("CLAVEA"), aux), QString());
  ASSERT_EQ(ui::Script::asked().size(), 2u);
  EXPECT_TRUE(ui::Script::asked()[1].title.endsWith(QStringLiteral(" - Cfg Aviso al operador!!! - 2 ")));
  QFile log(QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("CVERR.LOG")));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains(" Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error ("));
  qunsetenv("TEMP");
}

TEST_P(CfgTest, BaseDeEstadisticas) {
  abrir(true);
  GrabaCfgCV(QStringLiteral("ESTAD"), QStringLiteral("  7"), QStringLiteral(" z "), false, QStringLiteral("OTRO"), false);
  QString aux;
  EXPECT_EQ(CfgCV(QStringLiteral("estad"), aux), QStringLiteral("  7"));
  EXPECT_EQ(aux, QStringLiteral("z"));
  EXPECT_EQ(CfgCV(QStringLiteral("MPKEY")), QStringLiteral("mp"));
  const QStringList s = sentencias();
  EXPECT_EQ(s.first(), QStringLiteral("SELECT * FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'ESTAD'"));
  EXPECT_TRUE(s.contains(QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'estad'")));
  EXPECT_EQ(fila(QStringLiteral("CLAVE = 'ESTAD'")), QStringLiteral("OTRO|  7|z|0"));
}

// The sales programs read the table once and then from memory.
class CfgCacheTest : public CfgTest {
 protected:
  void SetUp() override {
    vb::App::setEXEName(QStringLiteral("Ventas"));
    CfgTest::SetUp();
  }
  void TearDown() override {
    CfgTest::TearDown();
    vb::App::setEXEName(QStringLiteral("tarifario"));
  }
};

TEST_P(CfgCacheTest, PrecargaYLecturasDesdeMemoria) {
  ASSERT_TRUE(CfgCacheHabilitada());
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('', 'LARGA', '") +
           QString(8001, u'x') + QStringLiteral("')"));
  sentencias();
  CfgCachePrecargarConfiguracion(true);
  EXPECT_EQ(sentencias(),
            QStringList{QStringLiteral(
                "SELECT CLAVE, GRUPO, CASE WHEN DATALENGTH(VALOR) > 8000 THEN NULL ELSE VALOR END AS VALOR, CASE WHEN "
                "DATALENGTH(VALORAUX) > 8000 THEN NULL ELSE VALORAUX END AS VALORAUX, CASE WHEN DATALENGTH(VALOR) > "
                "8000 OR DATALENGTH(VALORAUX) > 8000 THEN 1 ELSE 0 END AS Excedido, DATALENGTH(VALOR) AS BytesValor, "
                "DATALENGTH(VALORAUX) AS BytesValorAux FROM TA_CONFIGURACION with(nolock)")});
  EXPECT_TRUE(estadoConfig().gCfgCachePrecargada);
  EXPECT_TRUE(estadoConfig().gCfgCache->contains(QStringLiteral("TA_CONFIGURACION|DATOS|CLAVEA")));
  EXPECT_TRUE(estadoConfig().gCfgCache->contains(QStringLiteral("TA_CONFIGURACION|MERCADO_PAGO|MPKEY")));
  EXPECT_FALSE(estadoConfig().gCfgCache->contains(QStringLiteral("TA_CONFIGURACION|DATOS|LARGA")));

  QString aux;
  EXPECT_EQ(Cfg(QStringLiteral("CLAVEA"), aux), QStringLiteral("valor A"));
  EXPECT_EQ(aux, QStringLiteral("aux A"));
  EXPECT_TRUE(sentencias().isEmpty());
  // The long value is read once, then kept.
  EXPECT_EQ(Cfg(QStringLiteral("LARGA")).size(), 8001);
  EXPECT_EQ(Cfg(QStringLiteral("LARGA")).size(), 8001);
  EXPECT_EQ(sentencias().size(), 1);

  // A missing key stays missing for the run, even when another station adds it.
  EXPECT_EQ(Cfg(QStringLiteral("TARDIA")), QStringLiteral(" "));
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS','TARDIA','ya')"));
  EXPECT_EQ(Cfg(QStringLiteral("TARDIA")), QStringLiteral(" "));
  // A write drops the key, so the next read sees the table.
  GrabaCfg(QStringLiteral("CLAVEA"), QStringLiteral("cambiado"));
  EXPECT_EQ(Cfg(QStringLiteral("CLAVEA")), QStringLiteral("cambiado"));

  sentencias();
  CfgCachePrecargarConfiguracion(false);
  EXPECT_TRUE(sentencias().isEmpty());
  CfgCacheQuitar(QString(), QString());
  EXPECT_FALSE(estadoConfig().gCfgCachePrecargada);
  EXPECT_TRUE(estadoConfig().gCfgCache->isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, CfgTest, KT_MOTORES);
INSTANTIATE_TEST_SUITE_P(Motores, CfgCacheTest, KT_MOTORES);

}  // namespace
