// The cost-change confirmation, the supplier's purchase list and the batch
// dispatch data, on SQLite and PostgreSQL.
#include "lookup/CambioCosto.h"
#include "lookup/DespachoLote.h"
#include "lookup/ListaProveedor.h"

#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "support/BaseDatosPrueba.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QStringList>

using namespace lookup;

namespace {

class RutinasArticulo : public ktprueba::BaseDatosPrueba {
 protected:
  RutinasArticulo()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_rutinas_art"),
                         .nombre = QStringLiteral("rutinas"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                         .vaciarEnPg = {QStringLiteral("TA_CONFIGURACION"), QStringLiteral("MA_CUENTAS"),
                                        QStringLiteral("V_TARIFARIO"), QStringLiteral("V_TARIFARIOCAB"),
                                        QStringLiteral("STK_DESPACHOS")}}) {}

  void proveedor(const char* codigo, const char* nombre, const char* lista) {
    ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, IDLISTA) VALUES ('%1', %2, 'PR', %3)")
                 .arg(QString::fromUtf8(codigo),
                      db().SQLValue(vb::Variant(QString::fromUtf8(nombre)), QStringLiteral("'")).toString(),
                      lista ? u'\'' + QString::fromUtf8(lista) + u'\'' : QStringLiteral("NULL")));
  }
  void cabecera(const char* lista, const char* tipo = "C") {
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('%1', '%2', 'L')")
                 .arg(QString::fromUtf8(lista), QString::fromUtf8(tipo)));
  }
  // Adds the article as the article windows' save does (only with the supplier's own list).
  bool agregar(const char* articulo, const char* costo, const char* cuenta, bool soloConLista, QString& mensaje,
               const char* articuloProveedor = "AP-1") {
    QString a = QString::fromUtf8(articulo);
    QString c = QString::fromUtf8(cuenta);
    QString ap = QString::fromUtf8(articuloProveedor);
    return AgregaArticuloListaProveedor(a, QString::fromUtf8(costo), c, ap, QStringLiteral("1"), mensaje,
                                        soloConLista);
  }
  // Every row of the query, its columns trimmed and joined by "|".
  QStringList filasDe(const QString& sql) {
    QStringList filas;
    ado::Recordset rs = db().gCnn().Execute(sql);
    for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext()) {
      QStringList campos;
      for (long i = 0; i < rs.Fields().Count(); ++i) {
        const vb::Variant v = rs(int(i)).Value();
        campos << (v.isNull() ? QString() : v.toString().trimmed());
      }
      filas << campos.join(u'|');
    }
    return filas;
  }
  QStringList filas() {
    return filasDe(QStringLiteral("SELECT IDLISTA, NOMBRE, IDARTICULO, CUENTAPROVEEDOR, IDARTICULOPROVEEDOR "
                                  "FROM V_TARIFARIO WHERE TIPOLISTA = 'C' ORDER BY ID"));
  }
  QStringList cabeceras() {
    return filasDe(QStringLiteral("SELECT IDLISTA, NOMBRE FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'C' ORDER BY IDLISTA"));
  }
};

TEST_P(RutinasArticulo, CambioDeCostoPreguntaFueraDeLaTolerancia) {
  struct Caso {
    const char* tolerancia;  // nullptr: no setting
    const char* actual;
    const char* nuevo;
    bool pregunta;
  } const casos[] = {
      {"10", "100", "110", false}, {"10", "100", "90", false},   {"10", "100", "110.01", true},
      {"10", "100", "89.99", true}, {"10", "0", "0.01", true},   {"10", "0", "0", false},
      {"0", "100", "500", false},   {"", "100", "500", false},   {nullptr, "100", "500", false},
  };
  for (const Caso& c : casos) {
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
    if (c.tolerancia) GrabaCfg(QStringLiteral("cfgVerificaCambioCosto"), vb::Variant(QString::fromUtf8(c.tolerancia)));
    ui::Script::clear();
    ui::Script::answer(ui::vbNo);
    bool rechazado = false;
    QString mensaje;
    VerificaCambioCosto(*vb::Currency::parse(QString::fromUtf8(c.actual)), QString::fromUtf8(c.nuevo), rechazado,
                        mensaje);
    EXPECT_EQ(rechazado, c.pregunta) << c.actual << " -> " << c.nuevo;
    EXPECT_EQ(ui::Script::asked().size(), c.pregunta ? 1u : 0u) << c.actual << " -> " << c.nuevo;
  }
  ASSERT_EQ(ui::Script::asked().size(), 0u);

  // The question, and a Yes that leaves the flag as it was.
  GrabaCfg(QStringLiteral("cfgVerificaCambioCosto"), vb::Variant(QStringLiteral("10")));
  ui::Script::clear();
  ui::Script::answer(ui::vbYes);
  bool rechazado = false;
  QString mensaje;
  VerificaCambioCosto(vb::Currency::fromInt(100), QStringLiteral("150"), rechazado, mensaje);
  EXPECT_FALSE(rechazado);
  ASSERT_EQ(ui::Script::asked().size(), 1u);
  EXPECT_EQ(ui::Script::asked()[0].title, QStringLiteral("Aviso"));
  EXPECT_EQ(ui::Script::asked()[0].buttons, ui::vbYesNo | ui::vbInformation);
  EXPECT_EQ(ui::Script::asked()[0].prompt,
            QStringLiteral("El costo a actualizar difiere mas de 10% del costo anterior.\r\nDesea confirmar la "
                           "modificacion?\r\nCosto Actual : 100\r\nCosto Informado : 150"));
}

TEST_P(RutinasArticulo, ArticuloEnLaListaPropiaDelProveedor) {
  proveedor("2.1.1.0001", "DISTRIBUIDORA", "0001");
  cabecera("0001");
  QString mensaje;
  EXPECT_TRUE(agregar("77", "12.5", " 2.1.1.0001 ", true, mensaje));
  EXPECT_EQ(mensaje, QStringLiteral("OK"));
  // The row is named after its list, not after the supplier.
  EXPECT_EQ(filas(), QStringList{QStringLiteral("0001|L|77|2.1.1.0001|AP-1")});
  EXPECT_EQ(valor(QStringLiteral("SELECT COSTO FROM V_TARIFARIO")).toDouble(), 12.5);
  EXPECT_EQ(valor(QStringLiteral("SELECT IDARTICULO FROM V_TARIFARIO")), QString(23, u' ') + QStringLiteral("77"));

  // Again: refused, with the reason.
  EXPECT_FALSE(agregar("77", "13", "2.1.1.0001", true, mensaje));
  EXPECT_EQ(mensaje, QStringLiteral("El articulo ya existe en la lista 0001 del proveedor 2.1.1.0001"));
  EXPECT_EQ(filas().size(), 1);

  // The caller's variables come back as stored.
  QString articulo = QStringLiteral(" 78 ");
  QString cuenta = QStringLiteral(" 2.1.1.0001 ");
  QString ap = QStringLiteral("99");
  EXPECT_TRUE(AgregaArticuloListaProveedor(articulo, QStringLiteral("1"), cuenta, ap, QStringLiteral("1"), mensaje,
                                           false));
  EXPECT_EQ(articulo, QString(23, u' ') + QStringLiteral("78"));
  EXPECT_EQ(ap, QString(23, u' ') + QStringLiteral("99"));
  EXPECT_EQ(cuenta, QStringLiteral("2.1.1.0001"));
}

// The row carries the cost only, and the VAT flag its list's rows share: a
// list kept with VAT stays one, a list without VAT or a new one takes 0.
TEST_P(RutinasArticulo, LaFilaTomaElIvaDeSuLista) {
  proveedor("2.1.1.0011", "CON IVA", "0011");
  proveedor("2.1.1.0012", "SIN IVA", "0012");
  proveedor("2.1.1.0013", "NUEVA", nullptr);
  cabecera("0011");
  cabecera("0012");
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, CUENTAPROVEEDOR, CONIVA) "
                          "VALUES ('0011', 'C', 'X', '2.1.1.0011', 1), ('0012', 'C', 'X', '2.1.1.0012', 0)"));
  struct Caso {
    const char* cuenta;
    const char* esperado;  // IDLISTA|CONIVA|COSTO x 100
  };
  for (const Caso& c : {Caso{"2.1.1.0011", "0011|1|150050"}, Caso{"2.1.1.0012", "0012|0|150050"},
                        Caso{"2.1.1.0013", "0013|0|150050"}}) {
    SCOPED_TRACE(c.cuenta);
    QString mensaje;
    ASSERT_TRUE(agregar("77", "1500.50", c.cuenta, false, mensaje)) << mensaje.toStdString();
    EXPECT_EQ(filasDe(QStringLiteral("SELECT IDLISTA, CAST(CONIVA AS int), CAST(ROUND(COSTO * 100, 0) AS int) FROM V_TARIFARIO "
                                     "WHERE IDARTICULO LIKE '%77' AND CUENTAPROVEEDOR = '%1'")
                          .arg(QLatin1String(c.cuenta))),
              QStringList{QLatin1String(c.esperado)});
  }
}

TEST_P(RutinasArticulo, SoloConListaPropiaNoTocaNada) {
  proveedor("2.1.1.0002", "LACTEOS", nullptr);
  // A purchase row of that supplier exists, but the supplier names no list.
  cabecera("0009");
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, CUENTAPROVEEDOR) "
                          "VALUES ('0009', 'C', 'X', '2.1.1.0002')"));
  QString mensaje = QStringLiteral("antes");
  EXPECT_FALSE(agregar("77", "10", "2.1.1.0002", true, mensaje));
  EXPECT_EQ(mensaje, QStringLiteral("antes"));
  EXPECT_EQ(contar(QStringLiteral("V_TARIFARIO")), 1);

  // Without the flag the supplier's rows name the list.
  EXPECT_TRUE(agregar("77", "10", "2.1.1.0002", false, mensaje));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = '0009'")), QStringLiteral("2"));
  EXPECT_EQ(cabeceras().size(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM V_TARIFARIO WHERE IDARTICULO LIKE '%77'")), QStringLiteral("L"));
}

// The supplier names a list that has no header: the row takes the supplier's
// name, and no header is made.
TEST_P(RutinasArticulo, ListaSinCabeceraTomaElNombreDelProveedor) {
  proveedor("2.1.1.0003", "ALMACEN", "0003");
  QString mensaje;
  EXPECT_TRUE(agregar("77", "10", "2.1.1.0003", true, mensaje)) << mensaje.toStdString();
  EXPECT_EQ(filas(), QStringList{QStringLiteral("0003|ALMACEN|77|2.1.1.0003|AP-1")});
  EXPECT_TRUE(cabeceras().isEmpty());
}

TEST_P(RutinasArticulo, ListaNuevaConElCodigoDeLaCuenta) {
  proveedor("2.1.1.0004", "QUÍMICA D'ORO", nullptr);
  proveedor("12", "CORTO", nullptr);
  QString mensaje;
  EXPECT_TRUE(agregar("77", "10", "2.1.1.0004", false, mensaje));
  EXPECT_TRUE(agregar("77", "10", "12", false, mensaje));
  // An account nobody holds: a list without a name.
  EXPECT_TRUE(agregar("77", "10", "9.9.9.0033", false, mensaje));
  EXPECT_EQ(cabeceras(), (QStringList{QStringLiteral("0004|QUÍMICA D'ORO"), QStringLiteral("0012|CORTO"),
                                      QStringLiteral("0033|")}));
  EXPECT_EQ(filas(), (QStringList{QStringLiteral("0004|QUÍMICA D'ORO|77|2.1.1.0004|AP-1"),
                                  QStringLiteral("0012|CORTO|77|12|AP-1"), QStringLiteral("0033||77|9.9.9.0033|AP-1")}));
}

TEST_P(RutinasArticulo, CodigoDeListaTomadoPasaAUnoLibre) {
  proveedor("2.1.1.0005", "FERRETERA", nullptr);
  // The account's code is another supplier's purchase list; a sales list with
  // an "LC" code does not count.
  cabecera("0005");
  cabecera("LC00", "V");
  QString mensaje;
  EXPECT_TRUE(agregar("77", "10", "2.1.1.0005", false, mensaje)) << mensaje.toStdString();
  const QStringList listas = cabeceras();
  ASSERT_EQ(listas.size(), 2);
  const QString nueva = listas[1].section(u'|', 0, 0);
  EXPECT_TRUE(nueva.startsWith(QStringLiteral("LC"))) << nueva.toStdString();
  EXPECT_EQ(nueva.size(), 4);
  EXPECT_EQ(filas(), QStringList{nueva + QStringLiteral("|FERRETERA|77|2.1.1.0005|AP-1")});
}

// The header and the row are one write: a row the database refuses leaves no header.
TEST_P(RutinasArticulo, FilaRechazadaNoDejaCabecera) {
  proveedor("2.1.1.0006", "HERRAMIENTAS", nullptr);
  QString mensaje;
  // A cost too large for an amount.
  EXPECT_FALSE(agregar("77", "99999999999999999999", "2.1.1.0006", false, mensaje));
  EXPECT_FALSE(mensaje.isEmpty());
  EXPECT_NE(mensaje, QStringLiteral("OK"));
  EXPECT_TRUE(cabeceras().isEmpty());
  EXPECT_EQ(contar(QStringLiteral("V_TARIFARIO")), 0);
}

TEST_P(RutinasArticulo, DespachoDelLote) {
  ejecutar(QStringLiteral("INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION, IDORIGEN) "
                          "VALUES ('L-100', ' ADUANA ', 'DESPACHO 1', '  12')"));
  ejecutar(QStringLiteral("INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION, IDORIGEN) "
                          "VALUES ('L-200', NULL, '  ', '   7')"));
  struct Caso {
    const char* lote;
    const char* controlador;
    const char* origen;
  } const casos[] = {
      {" L-100 ", "ADUANA", "12"},
      {"L-200", "", ""},  // no controller; a blank description leaves the origin
      {"L-999", "", ""},  // no dispatch
  };
  for (const Caso& c : casos) {
    QString controlador;
    QString origen;
    DatosDespachoLote(QString::fromUtf8(c.lote), controlador, origen);
    EXPECT_EQ(controlador, QString::fromUtf8(c.controlador)) << c.lote;
    EXPECT_EQ(origen, QString::fromUtf8(c.origen)) << c.lote;
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, RutinasArticulo, KT_MOTORES);

}  // namespace
