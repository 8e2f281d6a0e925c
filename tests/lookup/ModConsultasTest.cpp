#include "lookup/ModConsultas.h"

#include "config/EstadoConfig.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace lookup;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// One record's bytes, built here field by field.
QByteArray registro(const char* titulo, const QByteArray& tabla, const char* campos, const char* filtro = "") {
  auto fijo = [](QByteArray v, int ancho) { return v.leftJustified(ancho, ' ', true); };
  return fijo(titulo, 100) + fijo(tabla, 100) + fijo(campos, 500) + fijo(filtro, 500) + "\r\n";
}

class Consultas : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta.setPath(qEnvironmentVariable("ZKR_HOME"));
    corwprint::DialogoConsulta::instancia().ArchivoConsultas = ruta("consultas.crv");
  }
  QString ruta(const char* nombre) const { return carpeta.filePath(QLatin1String(nombre)); }
  void escribir(const char* nombre, const QByteArray& bytes) {
    QFile f(ruta(nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray leer(const char* nombre) const {
    QFile f(ruta(nombre));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList archivos() const { return carpeta.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name); }
  std::pair<QString, QString> campos(const QString& tabla) {
    QString c = QStringLiteral("previo");
    QString b = QStringLiteral("previo");
    LeeCamposConsulta(tabla, c, b);
    return {c, b};
  }

  QDir carpeta;
};

const QByteArray kDefault =
    registro("ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|") +
    registro("CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|") +
    registro("PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|") +
    registro("CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|") +
    registro("VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|") +
    registro("TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|") +
    registro("MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|") +
    registro("CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|") +
    registro("TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|") +
    registro("UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|") +
    registro("DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|");

TEST_F(Consultas, UnArchivoNuevoTieneLasOnceDefinicionesEnOrden) {
  CreaConsultasDefault();
  const QByteArray bytes = leer("consultas.crv");
  EXPECT_EQ(bytes.size(), 13222);
  EXPECT_EQ(bytes, kDefault);
  // The routine appends: a second call adds the eleven again after the first.
  CreaConsultasDefault();
  EXPECT_EQ(leer("consultas.crv"), kDefault + kDefault);
}

struct CasoCampos {
  const char* tabla;
  bool stock;  // MostrarStockenConsultas
  const char* campos;
  const char* busqueda;
};

class LeeCampos : public Consultas, public ::testing::WithParamInterface<CasoCampos> {};

TEST_P(LeeCampos, DeLasDefinicionesPorOmision) {
  const CasoCampos& c = GetParam();
  CreaConsultasDefault();
  estadoConfig().gMostrarStockEnConsultas = c.stock;
  const auto [lista, busqueda] = campos(QLatin1String(c.tabla));
  EXPECT_EQ(lista, QLatin1String(c.campos));
  EXPECT_EQ(busqueda, QLatin1String(c.busqueda));
}

INSTANTIATE_TEST_SUITE_P(
    Tablas, LeeCampos,
    ::testing::Values(
        CasoCampos{"VT_CLIENTES", false, "RAZON_SOCIAL,CODIGO,CONTACTO", "RAZON_SOCIAL"},
        CasoCampos{"  vt_Clientes ", false, "RAZON_SOCIAL,CODIGO,CONTACTO", "RAZON_SOCIAL"},
        CasoCampos{"V_TA_TAREAS", false, "Descripcion,IdTarea", "Descripcion"},
        CasoCampos{"V_MA_ARTICULOS", true, "V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO",
                   "V_MA_ARTICULOS.DESCRIPCION"},
        CasoCampos{"v_ma_Articulos", false, "V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO",
                   "V_MA_ARTICULOS.DESCRIPCION"},
        CasoCampos{"STK_MA_ARTICULOS", true,
                   "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito,Stock,PuntoPedido",
                   "STK_MA_ARTICULOS.DESCRIPCION"},
        CasoCampos{"stk_ma_articulos", false, "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito",
                   "STK_MA_ARTICULOS.DESCRIPCION"},
        CasoCampos{"V_TA_NOEXISTE", false, "*", ""}, CasoCampos{"", false, "*", ""}));

TEST_F(Consultas, SinArchivoTodoEsAsterisco) {
  EXPECT_EQ(campos(QStringLiteral("VT_CLIENTES")), std::make_pair(QStringLiteral("*"), QString()));
  // Nor does a folder of that name count as the file.
  ASSERT_TRUE(carpeta.mkdir(QStringLiteral("consultas.crv")));
  EXPECT_EQ(campos(QStringLiteral("VT_CLIENTES")), std::make_pair(QStringLiteral("*"), QString()));
}

TEST_F(Consultas, ElPrimerRegistroQueSirveGana) {
  escribir("consultas.crv",
           registro("X", QByteArray("\0 v_ma_articulos\xff", 17), "|NOMBRE|CODIGO|") +
               registro("Y", "STK_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|") +
               registro("Z", "V_MA_ARTICULOS", "|OTRA|MAS|") + registro("C", "MA_CUENTAS", "|A|B|C|") +
               registro("C2", "ma_cuentas", "|D|E|"));
  // The cleaned name serves any case; STK_MA_ARTICULOS takes it too, with the stock columns.
  EXPECT_EQ(campos(QStringLiteral("V_MA_Articulos")).first,
            QStringLiteral("V_MA_ARTICULOS.NOMBRE,V_MA_ARTICULOS.CODIGO"));
  EXPECT_EQ(campos(QStringLiteral("STK_MA_ARTICULOS")),
            std::make_pair(QStringLiteral("STK_MA_ARTICULOS.NOMBRE,STK_MA_ARTICULOS.CODIGO,Deposito"),
                           QStringLiteral("STK_MA_ARTICULOS.NOMBRE")));
  EXPECT_EQ(campos(QStringLiteral("MA_CUENTAS")).first, QStringLiteral("A,B,C"));

  // Its own record first: its columns, prefixed, and no stock columns.
  escribir("consultas.crv", registro("Y", "STK_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|") +
                                registro("X", "V_MA_ARTICULOS", "|NOMBRE|CODIGO|"));
  estadoConfig().gMostrarStockEnConsultas = true;
  EXPECT_EQ(campos(QStringLiteral("STK_MA_ARTICULOS")).first,
            QStringLiteral("STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO"));
}

TEST_F(Consultas, UnaSolaColumnaNoDaColumnaDeBusqueda) {
  escribir("consultas.crv", registro("T", "V_TA_UNA", "|DESCRIPCION|") + registro("V", "V_TA_VACIA", ""));
  for (const char* tabla : {"V_TA_UNA", "V_TA_VACIA"}) {
    QString c, b;
    try {
      LeeCamposConsulta(QLatin1String(tabla), c, b);
      ADD_FAILURE() << tabla << " no falló";
    } catch (const vb::VbError& e) {
      EXPECT_EQ(e.Number, vb::errInvalidProcCall) << tabla;
    }
  }
}

TEST_F(Consultas, LosNombresDeArchivoNoDistinguenMayusculas) {
  // The start-up names it in lower case; the file on disk is in upper case.
  escribir("CONSULTAS.CRV", kDefault);
  EXPECT_EQ(campos(QStringLiteral("VT_PROVEEDORES")).first, QStringLiteral("RAZON_SOCIAL,CODIGO"));
  CreaConsultasDefault();
  EXPECT_EQ(leer("CONSULTAS.CRV").size(), 22 * 1202);
  EXPECT_EQ(archivos(), QStringList{QStringLiteral("CONSULTAS.CRV")});

  EXPECT_EQ(RutaSinDistinguirCaso(ruta("Consultas.Crv")), ruta("CONSULTAS.CRV"));
  EXPECT_EQ(RutaSinDistinguirCaso(ruta("otro.crv")), ruta("otro.crv"));
  EXPECT_EQ(RutaSinDistinguirCaso(ruta("falta/consultas.crv")), ruta("falta/consultas.crv"));
}

TEST_F(Consultas, UnRegistroFinalIncompletoNoSeLeeYSeReemplaza) {
  const QByteArray dos = registro("A", "TABLA_A", "|A|B|") + registro("B", "TABLA_B", "|C|D|");
  escribir("consultas.crv", dos + registro("C", "TABLA_C", "|E|F|").left(700));
  EXPECT_EQ(campos(QStringLiteral("TABLA_B")).first, QStringLiteral("C,D"));
  EXPECT_EQ(campos(QStringLiteral("TABLA_C")).first, QStringLiteral("*"));

  // The next record goes at number 3, over the broken piece.
  CreaConsultasTropa(QStringLiteral("v_mv_tropa"));
  const QByteArray bytes = leer("consultas.crv");
  ASSERT_EQ(bytes.size(), 3 * 1202);
  EXPECT_EQ(bytes.left(2404), dos);
  EXPECT_EQ(bytes.mid(2404, 200), registro("TROPA", "v_mv_tropa", "").left(200));

  // Less than one record: nothing to read.
  escribir("consultas.crv", QByteArray(1201, 'x'));
  EXPECT_EQ(campos(QStringLiteral("xxxx")).first, QStringLiteral("*"));
}

TEST_F(Consultas, DefinicionesDeTropaUnaVezYSusAnchos) {
  CreaConsultasDefault();
  CreaConsultasTropa(QStringLiteral("V_MV_Tropa"));
  CreaConsultasTropa(QStringLiteral("v_mv_tropa_stock"));
  CreaConsultasTropa(QStringLiteral("V_MA_ARTICULOS"));  // any other name: nothing
  const QByteArray bytes = leer("consultas.crv");
  ASSERT_EQ(bytes.size(), 13 * 1202);
  EXPECT_EQ(bytes.left(13222), kDefault);
  EXPECT_EQ(bytes.mid(11 * 1202, 1202),
            registro("TROPA", "V_MV_Tropa", "|FechaDte|Dte|IdTropa|Patente|Chofer|NroGuia|CuitVendedor|"));
  EXPECT_EQ(bytes.mid(12 * 1202),
            registro("TROPA_STOCK", "v_mv_tropa_stock", "|idTropa|categoria|secuencia|lado|kg|comprador|fecha|idPlanilla|id|"));
  EXPECT_EQ(leer("CONSULTASLEN.CRV"),
            "\"V_MV_Tropa\",\"1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|\"\r\n"
            "\"v_mv_tropa_stock\",\"1354.115|1079.327|1004.539|659.4944|1603.976|1575.081|1679.898|419.8328|"
            "419.8328|\"\r\n");
  EXPECT_EQ(campos(QStringLiteral("v_mv_tropa")),
            std::make_pair(QStringLiteral("FechaDte,Dte,IdTropa,Patente,Chofer,NroGuia,CuitVendedor"),
                           QStringLiteral("FechaDte")));
  EXPECT_EQ(archivos(), (QStringList{QStringLiteral("CONSULTASLEN.CRV"), QStringLiteral("consultas.crv")}));
}

TEST_F(Consultas, TropaSeTragaSusErrores) {
  ASSERT_TRUE(carpeta.mkdir(QStringLiteral("CONSULTAS.CRV")));
  EXPECT_NO_THROW(CreaConsultasTropa(QStringLiteral("v_mv_tropa")));
  EXPECT_EQ(archivos(), QStringList{QStringLiteral("CONSULTAS.CRV")}) << "no widths without the definition";
}

TEST_F(Consultas, LosErroresDeCreaConsultasDefaultLleganAlQueLlama) {
  struct Caso {
    QString archivo;
    long error;
  };
  ASSERT_TRUE(carpeta.mkdir(QStringLiteral("carpeta.crv")));
  const Caso casos[] = {{ruta("falta/consultas.crv"), 76}, {ruta("carpeta.crv"), 75}, {QString(), 75}};
  for (const Caso& c : casos) {
    corwprint::DialogoConsulta::instancia().ArchivoConsultas = c.archivo;
    try {
      CreaConsultasDefault();
      ADD_FAILURE() << c.archivo.toStdString() << " no falló";
    } catch (const vb::VbError& e) {
      EXPECT_EQ(e.Number, c.error) << c.archivo.toStdString();
    }
  }
}

TEST_F(Consultas, NoMasDe32767Registros) {
  {
    QFile f(ruta("consultas.crv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(qint64(32767) * 1202));
  }
  try {
    CreaConsultasDefault();
    ADD_FAILURE() << "no falló";
  } catch (const vb::VbError& e) {
    EXPECT_EQ(e.Number, vb::errOverflow);
  }
  EXPECT_EQ(QFile(ruta("consultas.crv")).size(), qint64(32767) * 1202);
}

TEST_F(Consultas, AgregarRecortaTodoMenosLaTabla) {
  AgregaRegConsultas(ruta("consultas.crv"), {{QStringLiteral("  T  "), QStringLiteral(" V_X "),
                                              QStringLiteral(" |A|B| "), QStringLiteral("  BAJA = 0 ")}});
  EXPECT_EQ(leer("consultas.crv"), registro("T", " V_X ", "|A|B|", "BAJA = 0"));
  EXPECT_EQ(campos(QStringLiteral("v_x")).first, QStringLiteral("A,B"));
}

class Anchos : public Consultas {};

TEST_F(Anchos, LaLineaDeLaTablaQuedaUltimaYLasDemasIntactas) {
  // A file in lower case, with an earlier line of the table in other case.
  escribir("consultaslen.crv",
           "\"VT_CLIENTES\",\"100|200|300|\"\r\n"
           "\"V_MV_TROPA\",\"1|2|\"\r\n"
           "\"MA_CUENTAS\",\"10.5|20|\"\r\n"
           "\r\n"
           "\"V_TA_Pe\xf1" "a\",\"7|\"\r\n");
  GrabaAnchosConsulta(QStringLiteral("v_mv_tropa"), QStringLiteral("1529.188|1575.081|"));
  EXPECT_EQ(leer("consultaslen.crv"),
            "\"VT_CLIENTES\",\"100|200|300|\"\r\n"
            "\"MA_CUENTAS\",\"10.5|20|\"\r\n"
            "\"V_TA_Pe\xf1" "a\",\"7|\"\r\n"
            "\"v_mv_tropa\",\"1529.188|1575.081|\"\r\n");
  EXPECT_EQ(archivos(), QStringList{QStringLiteral("consultaslen.crv")});

  // Another table moves the tropa line up; the same table again replaces it.
  GrabaAnchosConsulta(QStringLiteral("VT_CLIENTES"), QStringLiteral("1|"));
  GrabaAnchosConsulta(QStringLiteral("VT_CLIENTES"), QStringLiteral("2|"));
  EXPECT_EQ(leer("consultaslen.crv"),
            "\"MA_CUENTAS\",\"10.5|20|\"\r\n"
            "\"V_TA_Pe\xf1" "a\",\"7|\"\r\n"
            "\"v_mv_tropa\",\"1529.188|1575.081|\"\r\n"
            "\"VT_CLIENTES\",\"2|\"\r\n");
}

TEST_F(Anchos, SinArchivoLoCreaYUnTemporalViejoNoEstorba) {
  escribir("CONSULTASLEN.AUX", "basura de una vez anterior");
  GrabaAnchosConsulta(QStringLiteral("V_MV_TROPA_STOCK"), QStringLiteral("1|2|"));
  EXPECT_EQ(leer("CONSULTASLEN.CRV"), "\"V_MV_TROPA_STOCK\",\"1|2|\"\r\n");
  EXPECT_EQ(archivos(), QStringList{QStringLiteral("CONSULTASLEN.CRV")});
}

TEST_F(Anchos, UnArchivoQueNoSePuedeLeerNoSeReemplaza) {
  ASSERT_TRUE(carpeta.mkdir(QStringLiteral("CONSULTASLEN.CRV")));
  GrabaAnchosConsulta(QStringLiteral("V_MV_TROPA"), QStringLiteral("1|"));
  EXPECT_TRUE(QFileInfo(ruta("CONSULTASLEN.CRV")).isDir());
  EXPECT_EQ(archivos(), QStringList{QStringLiteral("CONSULTASLEN.CRV")});
}

}  // namespace
