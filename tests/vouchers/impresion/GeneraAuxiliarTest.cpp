// The print rows of the demo's vouchers, on both engines: the rows each
// section writes, the texts that keep their apostrophes, the QR picture,
// the two owners of the rows, and a fill that fails as a whole.
#include "support/BaseDatosPrueba.h"
#include "support/TodoONada.h"

#include "vouchers/impresion/ArmadoImpresion.h"
#include "vouchers/impresion/GeneraAuxiliarComprobantes.h"
#include "vouchers/impresion/TextosImpresion.h"

#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/WriteFault.h"
#include "platform/interaction/MsgBox.h"
#include "platform/qr/CodigoQR.h"
#include "platform/vb/App.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"

#include <QDir>
#include <QFile>
#include <QMap>

namespace {

using impresion::ArgumentosImpresion;
using V = vb::Variant;

const QString kUsuario = QStringLiteral("PC-Caja1|ana");
const QString kClave = QStringLiteral("PC-CAJA1|ANA");
const QStringList kClaves = {"RETAIL", "cfgFechaInicioeFacARCA", "PrintLogo_FC_NC_ND", "FORMULARIOS_LOGO_IZQUIERDA",
                             "IgnoraImportesCeroEnOC", "entregado_mostrador"};

using Fila = QMap<QString, QString>;

class Impresion : public ktprueba::BaseDatosPrueba {
 protected:
  Impresion()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_impresion"),
                         .nombre = QStringLiteral("impresion"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo,
                         .vaciarEnPg = {QStringLiteral("AUX_MV_CPTE"), QStringLiteral("AUX_MV_CPTEQR")}}) {}

  void despuesDeAbrir() override {
    estadoConfig().gCantidadDecimales = QStringLiteral("2");
    for (const QString& c : kClaves) ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(c));
  }

  void configurar(const QString& clave, const QString& valor) {
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) "
                            "VALUES ('DATOS', '%1', '%2', '', 0)")
                 .arg(clave, valor));
  }

  static ArgumentosImpresion una(const QString& tc, const QString& numero, const QString& letra,
                                 const QString& usuario = kUsuario, const QString& clave = kClave) {
    ArgumentosImpresion a;
    a.TC = tc;
    a.SucursalDesde = numero.left(4);
    a.NumeroDesde = numero.mid(4);
    a.LetraDesde = letra;
    a.Usuario = usuario;
    a.ClaveEstacion = clave;
    return a;
  }

  impresion::ResultadoImpresion llenar(ArgumentosImpresion a) {
    return impresion::GeneraAuxiliarComprobantes(db(), a);
  }

  // The user's rows of the voucher, in the order they print.
  QList<Fila> filas(const QString& idComprobante, const QString& usuario = kUsuario) {
    QList<Fila> out;
    ado::Recordset rs = valorsql::consulta(
        db().gCnn(),
        QStringLiteral("SELECT TIPO, SECCION, ENCABEZADO, PIEDEPAGINA, COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA5, "
                       "COLUMNA6, COLUMNA7, COLUMNA8, COLUMNA9, COLUMNA12, COLUMNA13, COLUMNA16, COLUMNA17, "
                       "CANTIDAD_ORIGEN, IMPORTEENLETRAS, FORMADEPAGO FROM AUX_MV_CPTE WHERE USUARIO = ? AND "
                       "IDCOMPROBANTE = ? ORDER BY ID"),
        {V(usuario), V(idComprobante)});
    for (; valorsql::hayFila(rs); rs.MoveNext()) {
      Fila f;
      for (int i = 0; i < rs.Fields().Count(); ++i) {
        const V v = rs(i).Value();
        f.insert(rs(i).Name().toUpper(), v.isNull() ? QStringLiteral("NULL") : v.toString());
      }
      out << f;
    }
    return out;
  }

  static QStringList tipos(const QList<Fila>& fs) {
    QStringList t;
    for (const Fila& f : fs) t << f.value(QStringLiteral("TIPO"));
    return t;
  }

  struct Imagenes {
    int filas = 0;
    QString muestraLogo;
    QByteArray qr, afip, logo;
  };
  Imagenes imagenes(const QString& clave, const QString& idComprobante) {
    Imagenes im;
    ado::Recordset rs = valorsql::consulta(
        db().gCnn(),
        QStringLiteral("SELECT MUESTRA_LOGO, QR_AFIP, IMG_AFIP, LOGO_EMPRESA FROM AUX_MV_CPTEQR WHERE USUARIO = ? AND "
                       "IDCOMPROBANTE = ?"),
        {V(clave), V(idComprobante)});
    for (; valorsql::hayFila(rs); rs.MoveNext()) {
      ++im.filas;
      im.muestraLogo = valorsql::sinNulo(rs(0).Value());
      im.qr = rs(1).bytes();
      im.afip = rs(2).bytes();
      im.logo = rs(3).bytes();
    }
    return im;
  }

  // The rows of the demo's invoice B 0007-00000001 filled with "," before the
  // decimals and "." between thousands; none when the fill fails.
  QList<Fila> facturaBConComaDecimal() {
    const vb::NumberSeparators antes = vb::numberSeparators();
    vb::setNumberSeparators({u',', u'.'});
    const auto r = llenar(una(QStringLiteral("FC"), QStringLiteral("000700000001"), QStringLiteral("B")));
    vb::setNumberSeparators(antes);
    EXPECT_TRUE(r) << r.mensaje.toStdString();
    return r ? filas(QStringLiteral("000700000001B")) : QList<Fila>();
  }

  // The QR picture of the demo's invoice B 0007-00000001 for an amount.
  static QByteArray qrFacturaB(const QString& importe) {
    impresion::ValoresQR v;
    v.fecha = QStringLiteral("2026-12-11");
    v.cuit = QStringLiteral("30714582131");
    v.ptoVta = 7;
    v.tipoCmp = 6;
    v.nroCmp = 1;
    v.importe = importe;
    v.moneda = QStringLiteral("PES");
    v.tipoDocRec = 96;
    v.nroDocRec = QStringLiteral("30123456");
    v.codAut = QStringLiteral("76123456789012");
    return qr::PngDeTexto(impresion::TextoQR(v)).png;
  }

  static QByteArray escribir(const QString& ruta, const QByteArray& datos) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
    return datos;
  }
};

TEST_P(Impresion, FacturaBConLotesDespachoTareasYTextos) {
  const auto r = llenar(una(QStringLiteral("FC"), QStringLiteral("000700000001"), QStringLiteral("B")));
  ASSERT_TRUE(r) << r.mensaje.toStdString();
  const QList<Fila> fs = filas(QStringLiteral("000700000001B"));
  EXPECT_EQ(tipos(fs), (QStringList{"", "3", "M", "3", "TA", "TA", "TA", "3", "M", "3", "IN", "XX", "IN", "ZZ", "3",
                                    "M", "3", "OC", "", "IV"}));
  ASSERT_EQ(fs.size(), 20);
  EXPECT_EQ(r.filas, 20);
  // Last, the VAT summary as the totals give it: the task, the lines and the
  // freight all at 21 %, their net the voucher's.
  EXPECT_EQ(fs[19]["COLUMNA1"], QStringLiteral("21"));
  EXPECT_EQ(fs[19]["COLUMNA2"], QStringLiteral("1020.30"));
  EXPECT_EQ(fs[19]["COLUMNA3"], QStringLiteral("214.26"));
  EXPECT_EQ(fs[2]["SECCION"], QStringLiteral("Detalles de Tareas Realizadas"));
  EXPECT_EQ(fs[8]["SECCION"], QStringLiteral("Insumos - Materiales Utilizados - Productos"));
  EXPECT_EQ(fs[15]["SECCION"], QStringLiteral("Otros Conceptos - Observaciones - Comentarios"));

  // Every row: the header with its apostrophe, the total in words, the payment form.
  const QString encabezado = QStringLiteral("Entregar en O'Higgins 2150, timbre \"B\"");
  for (const Fila& f : fs) {
    EXPECT_EQ(f["ENCABEZADO"], encabezado);
    EXPECT_EQ(f["IMPORTEENLETRAS"], QStringLiteral(" un mil doscientos treinta y cuatro Pesos con 56/100"));
    EXPECT_EQ(vb::Trim(f["FORMADEPAGO"]), QStringLiteral("Contado - transferencia al CBU 0110599520000001234567"));
    EXPECT_EQ(f["FORMADEPAGO"].size(), 250);
  }
  // The footer keeps its apostrophe.
  EXPECT_EQ(fs[18]["PIEDEPAGINA"],
            QStringLiteral("Garantia de 6 meses. Cambios solo con este comprobante, no se aceptan devoluciones de art's "
                           "electricos"));

  // Tasks: the hours, the RTF continuation without its accent escapes, a
  // task without a duration at zero hours.
  EXPECT_EQ(fs[4]["COLUMNA1"], QStringLiteral("7"));
  EXPECT_EQ(fs[4]["COLUMNA4"], QStringLiteral("01:30"));
  EXPECT_EQ(fs[4]["COLUMNA5"], QStringLiteral("133.04"));
  EXPECT_TRUE(fs[5]["COLUMNA2"].startsWith(QStringLiteral("{\\rtf1\\ansi Griferia")));
  EXPECT_TRUE(fs[5]["COLUMNA2"].contains(QStringLiteral("revision de la llave")));
  EXPECT_EQ(fs[5]["COLUMNA4"], QStringLiteral("0"));
  EXPECT_EQ(fs[6]["COLUMNA2"], QStringLiteral("VISITA DE DIAGNOSTICO"));
  EXPECT_EQ(fs[6]["COLUMNA4"], QStringLiteral("00:00"));
  // A task's VAT rate, in its rate column as a line's: that of its two hour
  // rates (133,04 and 109,95); none on its text row nor on a task of nothing.
  EXPECT_EQ(fs[4]["COLUMNA17"], QStringLiteral("21"));
  EXPECT_EQ(fs[5]["COLUMNA17"], QStringLiteral("NULL"));
  EXPECT_EQ(fs[6]["COLUMNA17"], QStringLiteral("NULL"));

  // The line stored without VAT on a B invoice shows 121; its imported lot
  // is completed and its dispatch row follows it.
  const Fila& in = fs[10];
  EXPECT_EQ(in["COLUMNA5"], QStringLiteral("121.00"));
  EXPECT_EQ(in["COLUMNA6"], QStringLiteral("121.00"));
  EXPECT_EQ(in["COLUMNA7"], QStringLiteral("100.00"));
  EXPECT_EQ(in["COLUMNA8"], QStringLiteral("L-IMP-01 /DGA/Orig.CHINA").leftJustified(50, u' '));
  EXPECT_EQ(in["COLUMNA17"], QStringLiteral("21"));
  EXPECT_EQ(in["PIEDEPAGINA"], vb::Trim(valor(QStringLiteral(
                                   "SELECT CODIGOARTPROVEEDOR FROM V_MA_ARTICULOS WHERE IDARTICULO = '                        1'"))));
  EXPECT_EQ(fs[11]["SECCION"], QStringLiteral("L-IMP-01 - DGA Orig.CHINA"));
  EXPECT_EQ(fs[12]["COLUMNA8"], QStringLiteral("N-0207").leftJustified(50, u' '));
  EXPECT_EQ(fs[12]["COLUMNA5"], QStringLiteral("290.50"));  // stored with VAT: nothing added
  EXPECT_EQ(fs[13]["SECCION"], QStringLiteral("L-IMP-01 N-0207"));

  // The other concept, its trip and date.
  EXPECT_EQ(fs[17]["COLUMNA2"], QStringLiteral("Flete a domicilio del cliente"));
  EXPECT_EQ(fs[17]["COLUMNA6"], QStringLiteral("333.00"));
  EXPECT_EQ(fs[17]["COLUMNA7"], QStringLiteral("275.21"));
  EXPECT_EQ(fs[17]["COLUMNA13"], QStringLiteral("V-118"));
  EXPECT_TRUE(fs[17]["COLUMNA12"].contains(QStringLiteral("12/12/2026")) ||
              fs[17]["COLUMNA12"].contains(QStringLiteral("2026-12-12")))
      << fs[17]["COLUMNA12"].toStdString();
}

// A lot stored among blanks in the dispatch table keeps its dispatch.
TEST_P(Impresion, UnLoteGuardadoEntreBlancosConservaSuDespacho) {
  ejecutar(QStringLiteral("UPDATE STK_DESPACHOS SET NROLOTE = ' L-IMP-01 ' WHERE NROLOTE = 'L-IMP-01'"));
  const auto r = llenar(una(QStringLiteral("FC"), QStringLiteral("000700000001"), QStringLiteral("A")));
  ejecutar(QStringLiteral("UPDATE STK_DESPACHOS SET NROLOTE = 'L-IMP-01' WHERE NROLOTE = ' L-IMP-01 '"));
  ASSERT_TRUE(r) << r.mensaje.toStdString();
  const QList<Fila> fs = filas(QStringLiteral("000700000001A"));
  ASSERT_EQ(tipos(fs), (QStringList{"", "3", "M", "3", "IN", "XX", "ZZ", "IV"}));
  EXPECT_EQ(fs[4]["COLUMNA8"], QStringLiteral("L-IMP-01 /DGA/Orig.CHINA").leftJustified(50, u' '));
  EXPECT_EQ(fs[5]["SECCION"], QStringLiteral("L-IMP-01 - DGA Orig.CHINA"));
}

TEST_P(Impresion, FacturaAMuestraElPrecioSinIvaConSusApostrofos) {
  ejecutar(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET DESCRIPCION = 'LLAVE FRANCESA 8'' CROMADA' WHERE TC = 'FC' AND "
                          "IDCOMPROBANTE = '000700000001A'"));
  ASSERT_TRUE(llenar(una(QStringLiteral("FC"), QStringLiteral("000700000001"), QStringLiteral("A"))));
  const QList<Fila> antes = filas(QStringLiteral("000700000001A"));
  ASSERT_EQ(tipos(antes), (QStringList{"", "3", "M", "3", "IN", "XX", "ZZ", "IV"}));
  EXPECT_EQ(antes[4]["COLUMNA5"], QStringLiteral("100.00"));
  // Descriptions keep their apostrophes.
  EXPECT_EQ(antes[4]["COLUMNA2"], QStringLiteral("LLAVE FRANCESA 8' CROMADA"));
  EXPECT_EQ(antes[4]["COLUMNA16"], QStringLiteral("LLAVE FRANCESA 8' CROMADA").leftJustified(50, u' '));
  EXPECT_EQ(antes[0]["ENCABEZADO"], QStringLiteral("."));
}

// A fill over the user's earlier rows, with each of its writes refused in
// turn: the whole fill is undone, the earlier rows stay, and the user is
// told why, once.
TEST_P(Impresion, UnLlenadoQueFallaNoDejaFilasAMedias) {
  ASSERT_TRUE(llenar(una(QStringLiteral("FC"), QStringLiteral("000700000001"), QStringLiteral("A"))));
  const auto r = ktprueba::TodoONada(conexion(), [&] {
    ui::Script::clear();
    const auto hecho = llenar(una(QStringLiteral("FC"), QStringLiteral("000700000002"), QStringLiteral("B")));
    if (!hecho) {
      EXPECT_TRUE(hecho.mensaje.contains(QLatin1String(ado::WriteFault::kMessage))) << hecho.mensaje.toStdString();
      EXPECT_EQ(ui::Script::prompts().size(), 1) << ui::Script::prompts().join(u'|').toStdString();
    }
    return bool(hecho);
  });
  EXPECT_GT(r.escrituras, 2);
  EXPECT_TRUE(filas(QStringLiteral("000700000001A")).isEmpty()) << "the user's earlier rows went with the new fill";
  EXPECT_FALSE(filas(QStringLiteral("000700000002B")).isEmpty());
}

TEST_P(Impresion, QRDeLaFacturaEnDolaresConSuCAEYLogos) {
  const QString carpeta = vb::App::Path() + u'/';
  const QByteArray afip = escribir(carpeta + QStringLiteral("AFIP.PNG"), "logo afip");
  const QByteArray arca = escribir(carpeta + QStringLiteral("arca.png"), QByteArray(2048, 'a'));
  const QByteArray logo = escribir(carpeta + QStringLiteral("Imagenes/LOGO.JPG"), "logo empresa");
  configurar(QStringLiteral("PrintLogo_FC_NC_ND"), QStringLiteral("SI"));
  configurar(QStringLiteral("FORMULARIOS_LOGO_IZQUIERDA"), QStringLiteral("si"));
  const auto r = llenar(una(QStringLiteral("FC"), QStringLiteral("000700000002"), QStringLiteral("B")));
  ASSERT_TRUE(r) << r.mensaje.toStdString();

  impresion::ValoresQR v;
  v.fecha = QStringLiteral("2024-12-20");
  v.cuit = QStringLiteral("30714582131");
  v.ptoVta = 7;
  v.tipoCmp = 6;
  v.nroCmp = 2;
  v.importe = QStringLiteral("000000000025000");
  v.moneda = QStringLiteral("DOL");
  v.ctz = QStringLiteral("0000000001031500000");  // the day's later rate
  v.tipoDocRec = 80;
  v.nroDocRec = QStringLiteral("20287654329");
  v.codAut = QStringLiteral("76123456789099");
  const Imagenes im = imagenes(kClave, QStringLiteral("000700000002B"));
  ASSERT_EQ(im.filas, 1);
  const QByteArray esperado = qr::PngDeTexto(impresion::TextoQR(v)).png;
  ASSERT_FALSE(esperado.isEmpty());
  EXPECT_EQ(im.qr, esperado);
  EXPECT_EQ(im.afip, arca);  // dated after the ARCA start, found whatever its name's case
  EXPECT_EQ(im.muestraLogo, QStringLiteral("IZ"));
  EXPECT_EQ(im.logo, logo);
  // The missing start date is taken as 01/12/2024 and kept.
  EXPECT_EQ(vb::Trim(valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'cfgFechaInicioeFacARCA'"))),
            QStringLiteral("01/12/2024"));
  // The amount in words names the currency.
  EXPECT_EQ(filas(QStringLiteral("000700000002B"))[0]["IMPORTEENLETRAS"],
            QStringLiteral(" doscientos cincuenta DÓLARES ESTADOUNIDENSES con 00/100"));
  Q_UNUSED(afip);
}

TEST_P(Impresion, AntesDeLaFechaDeArcaElLogoDeAfipYSinCodigoNoHayQR) {
  const QString carpeta = vb::App::Path() + u'/';
  const QByteArray afip = escribir(carpeta + QStringLiteral("afip.png"), "logo afip");
  escribir(carpeta + QStringLiteral("ARCA.PNG"), "logo arca");
  configurar(QStringLiteral("cfgFechaInicioeFacARCA"), QStringLiteral("21/12/2024"));
  ASSERT_TRUE(llenar(una(QStringLiteral("FC"), QStringLiteral("000700000002"), QStringLiteral("B"))));
  Imagenes im = imagenes(kClave, QStringLiteral("000700000002B"));
  EXPECT_FALSE(im.qr.isEmpty());
  EXPECT_EQ(im.afip, afip);
  EXPECT_EQ(im.muestraLogo, QStringLiteral("NO"));
  EXPECT_TRUE(im.logo.isEmpty());

  // A delivery note has no agency code: a picture row without QR, and why in the log.
  QStringList log;
  vb::ErrorProtocol::setLog([&](const QString& rutina, const QString& m) { log << rutina + u' ' + m; });
  ASSERT_TRUE(llenar(una(QStringLiteral("RM"), QStringLiteral("000100000120"), QStringLiteral("R"))));
  vb::ErrorProtocol::setLog({});
  im = imagenes(kClave, QStringLiteral("000100000120R"));
  EXPECT_EQ(im.filas, 1);
  EXPECT_TRUE(im.qr.isEmpty());
  EXPECT_TRUE(im.afip.isEmpty());
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].contains(QStringLiteral("codigo de comprobante"))) << log[0].toStdString();
}

TEST_P(Impresion, DosEstacionesConservanCadaUnaSusFilasYSuImagen) {
  const QString otro = QStringLiteral("PC-Caja2|o'neill"), otraClave = QStringLiteral("PC-CAJA2|O'NEILL");
  const QString cpte = QStringLiteral("000700000001B");
  ASSERT_TRUE(llenar(una(QStringLiteral("FC"), QStringLiteral("000700000001"), QStringLiteral("B"))));
  ASSERT_TRUE(llenar(una(QStringLiteral("FC"), QStringLiteral("000700000001"), QStringLiteral("B"), otro, otraClave)));
  ASSERT_TRUE(llenar(una(QStringLiteral("FC"), QStringLiteral("000700000001"), QStringLiteral("B"))));
  EXPECT_EQ(filas(cpte).size(), 20);
  EXPECT_EQ(filas(cpte, otro).size(), 20);
  EXPECT_EQ(imagenes(kClave, cpte).filas, 1);
  EXPECT_EQ(imagenes(otraClave, cpte).filas, 1);
  EXPECT_FALSE(imagenes(otraClave, cpte).qr.isEmpty());

  // The default owners: host and login as they are, and the station key.
  ArgumentosImpresion a = una(QStringLiteral("FC"), QStringLiteral("000700000001"), QStringLiteral("A"), {}, {});
  ASSERT_TRUE(llenar(a));
  EXPECT_EQ(filas(QStringLiteral("000700000001A"), impresion::UsuarioImpresion()).size(), 8);
  EXPECT_EQ(imagenes(impresion::ClaveEstacionImpresion(), QStringLiteral("000700000001A")).filas, 1);
}

TEST_P(Impresion, SeleccionConservarYTareaSola) {
  // Two numbers listed: both vouchers; the user's earlier rows are cleared.
  ArgumentosImpresion a = una(QStringLiteral("FC"), QString(), QString());
  a.ListaIdComprobantes = {QStringLiteral("000700000001A"), QStringLiteral("000700000002B")};
  auto r = llenar(a);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.comprobantes, 2);
  EXPECT_EQ(filas(QStringLiteral("000700000001A")).size(), 8);
  // Any type by ID, each voucher with its own type; earlier rows kept.
  ArgumentosImpresion t = una(QStringLiteral("todo"), QString(), QString());
  t.ListaIDs = {valor(QStringLiteral("SELECT ID FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '000100000120R'")).toLongLong()};
  t.ConservarFilas = true;
  ASSERT_TRUE(impresion::GeneraAuxiliarComprobantes(db(), t));
  EXPECT_EQ(t.TC, QStringLiteral("RM"));
  EXPECT_EQ(filas(QStringLiteral("000700000001A")).size(), 8);
  EXPECT_EQ(filas(QStringLiteral("000100000120R"))[0]["ENCABEZADO"], QStringLiteral("."));
  // An empty selection only clears.
  r = llenar(una(QStringLiteral("FC"), QStringLiteral("000999999999"), QStringLiteral("B")));
  ASSERT_TRUE(r);
  EXPECT_EQ(r.comprobantes, 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = '%1'").arg(kUsuario)),
            QStringLiteral("0"));

  // One task: its rows and the amount in words, no header, lines or footer.
  ArgumentosImpresion u = una(QStringLiteral("FC"), QStringLiteral("000700000001"), QStringLiteral("B"));
  u.IdTarea = QStringLiteral("   7");
  ASSERT_TRUE(llenar(u));
  QList<Fila> fs = filas(QStringLiteral("000700000001B"));
  EXPECT_EQ(tipos(fs), (QStringList{"3", "M", "3", "TA", "TA"}));
  EXPECT_EQ(fs[0]["ENCABEZADO"], QStringLiteral("NULL"));
  EXPECT_EQ(fs[0]["IMPORTEENLETRAS"], QStringLiteral(" un mil doscientos treinta y cuatro Pesos con 56/100"));
  // A task the voucher lacks: its work diary, observations with apostrophes kept.
  ejecutar(QStringLiteral(
      "INSERT INTO V_MV_DIARIOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, DESCRIPCION, OBSERVACIONES, MINUTOS) VALUES "
      "('FC', '000700000001B', 0, '   9', 'REVISION', 'Cambio de la llave del ba''no', 45)"));
  u.IdTarea = QStringLiteral("   9");
  ASSERT_TRUE(llenar(u));
  fs = filas(QStringLiteral("000700000001B"));
  ASSERT_EQ(tipos(fs), (QStringList{"3", "M", "3", "TA"}));
  EXPECT_EQ(fs[3]["COLUMNA2"], QStringLiteral("{\\rtf1\\ansi REVISION\r\n Cambio de la llave del ba'no"));
  EXPECT_EQ(fs[3]["COLUMNA4"], QStringLiteral("00:45"));
  EXPECT_EQ(fs[3]["COLUMNA5"], QStringLiteral("0"));
  ejecutar(QStringLiteral("DELETE FROM V_MV_DIARIOS WHERE IDTAREA = '   9'"));
}

TEST_P(Impresion, RemitoDelPedidoConSusPendientes) {
  // Without RETAIL only the delivery note's own lines.
  ASSERT_TRUE(llenar(una(QStringLiteral("RM"), QStringLiteral("000100000120"), QStringLiteral("R"))));
  EXPECT_EQ(tipos(filas(QStringLiteral("000100000120R"))), (QStringList{"", "3", "M", "3", "IN", "IN", "IV"}));
  configurar(QStringLiteral("RETAIL"), QStringLiteral("si"));
  ASSERT_TRUE(llenar(una(QStringLiteral("RM"), QStringLiteral("000100000120"), QStringLiteral("R"))));
  const QList<Fila> fs = filas(QStringLiteral("000100000120R"));
  // The order's articles not yet wholly delivered: all but the first.
  ASSERT_EQ(tipos(fs), (QStringList{"", "3", "M", "3", "IN", "IN", "3", "M", "3", "IN", "IN", "IN", "IV"}));
  EXPECT_EQ(fs[7]["SECCION"], QStringLiteral("Insumos - Materiales Utilizados - Productos (Sin Preparacion)"));
  QStringList origen;
  for (int i = 9; i < 12; ++i) {
    EXPECT_EQ(fs[i]["COLUMNA4"], QStringLiteral("0"));
    origen << fs[i]["CANTIDAD_ORIGEN"];
  }
  EXPECT_EQ(origen, (QStringList{"4", "6", "2"}));
}

TEST_P(Impresion, ConComaDecimal) {
  const QList<Fila> fs = facturaBConComaDecimal();
  ASSERT_EQ(fs.size(), 20);
  EXPECT_EQ(fs[10]["COLUMNA5"], QStringLiteral("121,00"));
  EXPECT_EQ(fs[0]["IMPORTEENLETRAS"], QStringLiteral(" un mil doscientos treinta y cuatro Pesos con 56/100"));
  // The QR's amount has its cents whatever the separator.
  EXPECT_EQ(imagenes(kClave, QStringLiteral("000700000001B")).qr, qrFacturaB(QStringLiteral("000000000123456")));
}

// Three decimals under "." for thousands and "," for decimals: a quantity
// or rate like 1.125 must not become 1125 anywhere between the line and its row.
TEST_P(Impresion, TresDecimalesConComaDecimal) {
  configurar(QStringLiteral("entregado_mostrador"), QStringLiteral("SI"));
  ejecutar(QStringLiteral(
      "UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = 1.125, CANTIDADUD = 1.125, ENTREGADOMOSTRADOR = 1.125, "
      "CANTIDAD_ORIGEN = 2.375, IMPORTE = 1.126, IMPORTE_S_IVA = 1.126, TOTAL = 2.533, ALICIVA = 10.125 "
      "WHERE TC = 'FC' AND IDCOMPROBANTE = '000700000001B' AND SECUENCIA = 1"));
  ejecutar(QStringLiteral("UPDATE V_MV_CPTE SET IMPORTE = 1234.567 WHERE TC = 'FC' AND IDCOMPROBANTE = '000700000001B'"));
  const QList<Fila> fs = facturaBConComaDecimal();
  ASSERT_EQ(fs.size(), 21);
  const Fila& in = fs[10];
  ASSERT_EQ(in["TIPO"], QStringLiteral("IN"));
  EXPECT_TRUE(in["COLUMNA2"].endsWith(QStringLiteral(" *** ENTREGADO : 1.125 ***"))) << in["COLUMNA2"].toStdString();
  EXPECT_EQ(in["COLUMNA4"], QStringLiteral("1,125"));
  EXPECT_EQ(in["COLUMNA13"], QStringLiteral("1,125"));
  // Stored without VAT on a B invoice: 10.125 % is added to 1.126 and 2.533.
  EXPECT_EQ(in["COLUMNA5"], QStringLiteral("1,24"));
  EXPECT_EQ(in["COLUMNA6"], QStringLiteral("2,79"));
  EXPECT_EQ(in["COLUMNA7"], QStringLiteral("1,13"));
  EXPECT_EQ(in["COLUMNA17"], QStringLiteral("10.125"));
  EXPECT_EQ(in["CANTIDAD_ORIGEN"], QStringLiteral("2.375"));
  // The QR carries the total rounded to cents.
  EXPECT_EQ(imagenes(kClave, QStringLiteral("000700000001B")).qr, qrFacturaB(QStringLiteral("000000000123457")));
}

INSTANTIATE_TEST_SUITE_P(Motores, Impresion, KT_MOTORES);

}  // namespace
