// Printing a voucher: the selection formula by family, the report files and
// their cache, the printer set-up, how an invoice was paid, the accounting
// entries, and the demo receipt printed from its generic entry point.
#include "BasePruebaImpresion.h"

#include "printing/ImprimirComprobante.h"
#include "printing/ImprimirCpteGenerico.h"
#include "printing/ReportesComprobante.h"
#include "printing/SeleccionFamilia.h"
#include "vouchers/impresion/GeneraAuxiliarComprobantes.h"

#include "support/LecturaPdf.h"

#include "platform/interaction/MsgBox.h"
#include "support/RegistroImpresor.h"

#include <QDateTime>
#include <QTemporaryDir>

using namespace imprimir;

namespace {

using Impresor = corwprint::ImpresorReportes;

QString prog(const QString& nombre) { return QDir(qEnvironmentVariable("ZKR_HOME")).filePath(nombre); }

class ImprimirTest : public BasePruebaImpresion {};

TEST_P(ImprimirTest, SelectionFormulaByFamily) {
  struct Caso {
    const char *tc, *reporte, *seleccion;
    bool soloPorTipo;
    const char *formula, *pedido, *reporteFinal, *orden;
  };
  const Caso casos[] = {
      {"FC", "FC", "", false,
       " {V_MV_CPTE.TC} = 'FC' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000012A' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 "
       "AND {Aux_MV_CPte.USUARIO} = 'CAJA1|o''neil'",
       "FC-A||000100000012A", "file", ""},
      {"ZZ", "ZZ", "x", false, "x", "", "ZZ", ""},
      {"T3", "T3", "mine", true, "mine", "RP_MV_3ros|CAJA1|O'NEIL|", "file", ""},
      {"LQ", "LQ", "mine", true,
       "{V_MV_CPTE.IDCOMPROBANTE} = '000100000012A' AND {V_MV_CPTE.TC} = 'OT'", "RP_Liq_Com|CAJA1|O'NEIL|", "file", ""},
      {"CB", "CB", "   ", true,
       "    {AUX_MV_CPTE.TC} = 'CB' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = '000100000012A' AND "
       "{AUX_MV_CPTE.IDCOMPLEMENTO} = 0 AND  {AUX_MV_CPTE.USUARIO} = 'CAJA1|O''NEIL'",
       "CB-A||", "file", ""},
      {"PG", "LiqOPG", "mine", false,
       "{AUX_MV_CPTE.TC} = 'PG' AND {AUX_MV_CPTE.USUARIO} = 'CAJA1|O''NEIL' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = "
       "'000100000012A' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0",
       "LiqOPG||", "file", ""},
      {"OPG", "RETIGAN", "mine", false, "{V_MV_CPTE.TC} = 'OPG' AND  {V_MV_CPTE.IDCOMPROBANTE} = '000100000012A'", "",
       "RETIGAN", ""},
      {"PG", "RETIGAN", "", false, "{V_MV_CPTE.TC} = 'PG' AND  {V_MV_CPTE.IDCOMPROBANTE} = '000100000012A'",
       "RETIGAN||", "file", ""},
      {"FCC", "FCC", "{C_MV_CPTE.CUENTA}= '2.1.1.0001'", false,
       "{C_MV_CPTE.CUENTA}= '2.1.1.0001' AND {C_MV_CPTE.IDCOMPROBANTE} = '000100000012A' AND {C_MV_CPTE.TC} = 'FCC'",
       "FCC-A||", "file", ""},
      // The print rows are every station's: each print keeps to its own user's, by type too.
      {"OP", "OP", "", false,
       " {V_MV_CPTE.TC} = 'OP' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000012A'  AND {Aux_MV_CPte.USUARIO} = 'CAJA1|o''neil'",
       "OP-A||", "file", "+{V_Mv_CpteInsumos.Id}"},
      {"FC", "FC", "", true, " {V_MV_CPTE.TC} = 'FC' AND {Aux_MV_CPte.USUARIO} = 'CAJA1|o''neil'", "FC-A||000100000012A",
       "file", ""},
      {"OPG", "OPG", "mine", true, "{V_MV_CPTE.TC} = 'OPG' AND {AUX_MV_CPTE.USUARIO} = 'CAJA1|O''NEIL'", "OPG-A||", "file", ""},
      // Not marked as a stock type: its own movements all the same, never every voucher's.
      {"STK7", "STK7", "", false, " {V_MV_STOCK.TC} = 'STK7' AND {V_MV_STOCK.IDCOMPROBANTE} = '000100000012A' ",
       "STK7-A||", "file", ""},
      {"PECO", "PECO", "", false, "{V_MV_CPTE.IDCOMPROBANTE} = '000100000012A' AND {V_MV_CPTE.TC} = 'PE'",
       "COMANDA_COCINA||", "file", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tc + std::string(" ") + c.reporte);
    Seleccion s;
    s.formula = t(c.seleccion);
    s.reporte = t(c.reporte);
    QStringList pedidos;
    SeleccionPorFamilia(DatosSeleccion{t(c.tc), t("000100000012A"), t("0"), c.soloPorTipo, false, t("CAJA1|o'neil"),
                                       t("CAJA1|O'NEIL")},
                        s, [&](const QString& n, const QString& conm, CopiasReporte& r, const QString& id) {
                          pedidos << n + u'|' + conm + u'|' + id;
                          r.fill(t("file"));
                          return t("file");
                        });
    EXPECT_EQ(s.formula, t(c.formula));
    EXPECT_EQ(pedidos.join(u';'), t(c.pedido));
    EXPECT_EQ(s.reporte, t(c.reporteFinal));
    EXPECT_EQ(s.orden.value(0), t(c.orden));
  }
  // The second form of OT: every file with "2" before its ending.
  Seleccion s;
  s.reporte = t("OT2");
  SeleccionPorFamilia(DatosSeleccion{t("OT"), t("000100000012A"), t("0"), false, false, t("U"), t("K")}, s,
                      [](const QString&, const QString&, CopiasReporte& r, const QString&) {
                        r.fill(t("C:\\R\\OT-A.rpt"));
                        return t("C:\\R\\OT-A.rpt");
                      });
  EXPECT_EQ(s.reporte, t("C:\\R\\OT-A2.rpt"));
  EXPECT_EQ(s.reportes[3], t("C:\\R\\OT-A2.rpt"));
}

TEST_P(ImprimirTest, DemoReceiptPrintsOneJobPerCopy) {
  // Stored as Windows paths, found by their names in the program folder, whatever the case.
  archivo(t("recibo.RPT"));
  archivo(t("ReciboDuplicado.rpt"));
  QString tc = t(" cb ");
  ImprimirCpteGenerico(db(), tc, t("000100000050X"), QString());
  EXPECT_EQ(tc, t("cb"));
  const Impresor& imp = Impresor::instancia();
  ASSERT_EQ(ktprueba::pedidosImpresor().Pedidos().size(), 2) << ui::Script::prompts().join(u'\n').toStdString();
  const QStringList etiquetas{t("Encabezado = 'ORIGINAL'"), t("Encabezado = 'DUPLICADO'")};
  for (int i = 0; i < 2; ++i) {
    const Impresor::Pedido& p = ktprueba::pedidosImpresor().Pedidos()[i];
    EXPECT_EQ(p.opcionales[3].toString(), etiquetas[i]);
    EXPECT_TRUE(p.seleccion.contains(t("{AUX_MV_CPTE.USUARIO} = 'CAJA1|OPERADOR'"))) << p.seleccion.toStdString();
    EXPECT_TRUE(p.formulas.contains(t("Prm_RetIVA = '1,000.00'")));
    EXPECT_TRUE(p.formulas.contains(t("Prm_ImporteEnLetras = 'Son Pesos 41000'")));
    EXPECT_EQ(p.formulas.last(), QString()) << "the formula list ends with an empty element";
    EXPECT_FALSE(p.conexion.contains(t("PWD"), Qt::CaseInsensitive)) << p.conexion.toStdString();
    EXPECT_TRUE(p.reporte.contains(t("ZKR_RPT_CACHE"))) << "printed from the cached copy";
  }
  EXPECT_TRUE(ktprueba::pedidosImpresor().Pedidos()[0].reporte.endsWith(t("recibo.RPT")));
  EXPECT_TRUE(ktprueba::pedidosImpresor().Pedidos()[1].reporte.endsWith(t("ReciboDuplicado.rpt")));
  EXPECT_EQ(imp.AjusteReporte, 30);
  EXPECT_EQ(valor(t("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'CAJA1|OPERADOR'")), t("4"));
}

TEST_P(ImprimirTest, MissingReportFileShowsTheNoticeAndPrintsTheDefault) {
  archivo(t("CB-X.rpt"));
  OpcionesImpresion o;
  o.Reporte = t("CB");
  o.CodigoDestino = -1;  // the set-up's: to the printer
  ImprimirComprobante(db(), t("CB"), t("000100000050X"), t("0"), o);
  const QStringList avisos = ui::Script::prompts();
  ASSERT_FALSE(avisos.isEmpty());
  EXPECT_TRUE(avisos[0].startsWith(t("No se encuentra el Archivo C:\\Reportes\\Recibo.rpt (CB-X)")))
      << avisos[0].toStdString();
  EXPECT_TRUE(avisos[0].endsWith(t(" Se tomara en su lugar el formulario ") + prog(t("CB-X.rpt"))));
  EXPECT_EQ(o.CodigoDestino, Impresor::DestinoImpresora);
  const auto& imp = ktprueba::pedidosImpresor();
  ASSERT_EQ(imp.Pedidos().size(), 2) << "on the printer every copy prints";
  for (const Impresor::Pedido& p : imp.Pedidos()) {
    EXPECT_TRUE(p.reporte.endsWith(t("CB-X.rpt")));
    EXPECT_EQ(p.impresora, t("RECEPCION"));
    EXPECT_EQ(p.puerto, t("USB001"));
  }
}

TEST_P(ImprimirTest, ReportFilesByName) {
  const QString estacion = usuarioImpresion();
  for (const char* f : {"FC-Q.rpt", "Q1.rpt", "Q2.rpt", "OPGX.rpt"}) archivo(t(f));
  auto fila = [&](const QString& nombre, const char* a1, const char* a2, const char* a3) {
    ejecutar(t("INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2, ARCHIVO3) VALUES ('%1', %2, %3, %4)")
                 .arg(QString(nombre).replace(u'\'', t("''")), t(a1), t(a2), t(a3)));
  };
  fila(t("FC-Q"), "'Q1'", "NULL", "NULL");
  fila(t("OPG-X"), "'OPGX.rpt'", "'Q2.rpt'", "NULL");
  DatosImpresion d(db());
  auto nombre = [](const QString& ruta) { return QFileInfo(ruta).fileName(); };
  CopiasReporte r;
  // The plain row: copies without a file of their own take the one before.
  EXPECT_EQ(nombre(NombreReporte(d, t("FC-Q"), QString(), r, QString())), t("Q1.rpt"));
  EXPECT_EQ(nombre(r[3]), t("Q1.rpt"));
  // The same row found first (the switch set): an empty copy is the default.
  NombreReporte(d, t("FC-Q"), t("K"), r, QString());
  EXPECT_EQ(nombre(r[1]), t("FC-Q.rpt"));
  // A station row wins over the plain one.
  fila(estacion + t("|FC-Q"), "'Q2.rpt'", "NULL", "NULL");
  EXPECT_EQ(nombre(NombreReporte(d, t("FC-Q"), QString(), r, QString())), t("Q2.rpt"));
  EXPECT_EQ(nombre(r[1]), t("FC-Q.rpt"));
  // Payment orders fall back on the OPG-X row.
  EXPECT_EQ(nombre(NombreReporte(d, t("LiqOPG"), QString(), r, QString())), t("OPGX.rpt"));
  EXPECT_EQ(nombre(r[1]), t("Q2.rpt"));
  // Copies 3 and 4 have no file and no default either: the print says so, once, if it
  // comes to them; choosing the files says nothing.
  EXPECT_EQ(ui::Script::prompts(), QStringList());
  ejecutar(t("DELETE FROM TA_REPORTES WHERE NOMBRE <> 'CB-X'"));
}

TEST_P(ImprimirTest, ElectronicFormsByTheVouchersDate) {
  archivo(t("eFC-A.RPT"));
  archivo(t("eFC-A_SINQR.RPT"));
  ejecutar(t("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES ('DATOS', "
             "'RUTA_FORMULARIOS_EFACTURA', 'C:\\Formularios', '', 0)"));
  ejecutar(t("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES ('DATOS', "
             "'FechaInicioeFacQR', '15/11/2026', '', 0)"));
  DatosImpresion d(db());
  struct Caso {
    const char *fecha, *archivo;
  };
  // The dates compare as dates: as texts "02/12/2026" would come before "15/11/2026".
  for (const Caso c : {Caso{"2026-11-14", "eFC-A_SINQR.RPT"}, Caso{"2026-11-15", "eFC-A.RPT"},
                       Caso{"2026-12-02", "eFC-A.RPT"}}) {
    SCOPED_TRACE(c.fecha);
    ejecutar(t("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, FECHA_CPTE) VALUES ('FC', '000900000001A', '%1')")
                 .arg(t(c.fecha)));
    CopiasReporte r;
    EXPECT_EQ(QFileInfo(NombreReporte(d, t("FC-A"), QString(), r, t("000900000001A"))).fileName(), t(c.archivo));
    EXPECT_EQ(QFileInfo(r[2]).fileName(), t(c.archivo));
    ejecutar(t("DELETE FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '000900000001A'"));
  }
  // A blank electronic date: the voucher's own date decides, and no type
  // error reaches the user; with no date at all the user is told.
  struct SinFecha {
    const char *fechaCpte, *fecha, *archivo, *aviso;
  };
  for (const SinFecha c : {SinFecha{"NULL", "'2026-11-14'", "eFC-A_SINQR.RPT", nullptr},
                           SinFecha{"NULL", "'2026-11-20'", "eFC-A.RPT", nullptr},
                           SinFecha{"NULL", "NULL", "eFC-A.RPT",
                                    "El comprobante electrónico FC 0009-00000001 A no tiene fecha: se imprime con el "
                                    "formulario con QR."}}) {
    SCOPED_TRACE(std::string(c.fechaCpte) + " " + c.fecha);
    ui::Script::clear();
    ejecutar(t("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, FECHA_CPTE) VALUES ('FC', '000900000001A', %1)")
                 .arg(t(c.fechaCpte)));
    ejecutar(t("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, FECHA, IDREPARTO) "
               "VALUES ('FC', '000900000001A', 0, '0009', '00000001', 'A', %1, 0)")
                 .arg(t(c.fecha)));
    CopiasReporte r;
    EXPECT_EQ(QFileInfo(NombreReporte(d, t("FC-A"), QString(), r, t("000900000001A"))).fileName(), t(c.archivo));
    EXPECT_EQ(ui::Script::prompts(), c.aviso ? QStringList{t(c.aviso)} : QStringList());
    ejecutar(t("DELETE FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '000900000001A'"));
    ejecutar(t("DELETE FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000900000001A'"));
  }
  // A start date that is no date is said, and the usual one taken.
  ui::Script::clear();
  ejecutar(t("UPDATE TA_CONFIGURACION SET VALOR = '31/02/2026' WHERE CLAVE = 'FechaInicioeFacQR'"));
  ejecutar(t("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, FECHA_CPTE) VALUES ('FC', '000900000001A', "
             "'2021-02-28')"));
  CopiasReporte r;
  EXPECT_EQ(QFileInfo(NombreReporte(d, t("FC-A"), QString(), r, t("000900000001A"))).fileName(), t("eFC-A_SINQR.RPT"));
  EXPECT_EQ(ui::Script::prompts(),
            QStringList{t("La fecha desde la que los comprobantes electrónicos llevan QR (FechaInicioeFacQR) no es una "
                          "fecha: \"31/02/2026\". Se toma el 01/03/2021.")});
  ejecutar(t("DELETE FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '000900000001A'"));
  ejecutar(t("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('RUTA_FORMULARIOS_EFACTURA', 'FechaInicioeFacQR')"));
}

// The demo's e-invoice (its electronic date blank) printed with the forms
// folder set: the form of its own date, with or without the QR.
TEST_P(ImprimirTest, DemoElectronicInvoicePrintsTheFormOfItsDate) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  instalarDefiniciones();
  const FilasDeLaBase filasDeLaBase(db());
  impresion::GeneraAuxiliarComprobantes(db(), t("FC"), t("0007"), t("00000001"), t("A"));
  ejecutar(t("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES ('DATOS', "
             "'RUTA_FORMULARIOS_EFACTURA', 'C:\\Formularios', '', 0)"));
  QTemporaryDir salida;
  struct Caso {
    const char* desde;
    int imagenes;
  };
  // The invoice is of 11/12/2026.
  for (const Caso c : {Caso{"11/12/2026", 1}, Caso{"12/12/2026", 0}}) {
    SCOPED_TRACE(c.desde);
    ui::Script::clear();
    ejecutar(t("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'FechaInicioeFacQR'"));
    ejecutar(t("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES ('DATOS', "
               "'FechaInicioeFacQR', '%1', '', 0)")
                 .arg(t(c.desde)));
    Impresor& imp = Impresor::instancia();
    imp.ArchivoSalida = salida.filePath(t("%1.pdf").arg(c.imagenes));
    OpcionesImpresion o;
    o.Reporte = t("FC");
    o.CodigoDestino = Impresor::DestinoArchivo;
    ImprimirComprobante(db(), t("FC"), t("000700000001A"), t("0"), o);
    EXPECT_EQ(ui::Script::prompts(), QStringList()) << "no type error, no missing form";
    ASSERT_EQ(imp.UltimoArchivo(), imp.ArchivoSalida);
    EXPECT_TRUE(ktprueba::TextoPdf(imp.UltimoArchivo()).contains(t("CAE N°: 76123456789013")));
    EXPECT_EQ(ktprueba::ImagenesPdf(imp.UltimoArchivo()).size(), c.imagenes) << "the QR";
  }
  ejecutar(t("DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('RUTA_FORMULARIOS_EFACTURA', 'FechaInicioeFacQR')"));
}

// A voucher whose form cannot be found names what is missing: the type with
// no report at all, or the report asked for.
TEST_P(ImprimirTest, MissingFormNamesTheTypeOrTheReport) {
  struct Caso {
    const char *tc, *id, *reporte, *aviso;
  };
  const QString carpeta = Impresor::instancia().CarpetaReportes();
  for (const Caso c :
       {Caso{"DVPE", "000100000003X", "DVPE",
             "No se encuentra el Formulario del comprobante DVPE 0001-00000003 X: el tipo DVPE no tiene un reporte "
             "para imprimirse"},
        Caso{"OPG", "000100000012A", "RETIGAN", nullptr}}) {
    SCOPED_TRACE(c.tc);
    ui::Script::clear();
    ktprueba::pedidosImpresor().OlvidarPedidos();
    OpcionesImpresion o;
    o.Reporte = t(c.reporte);
    ImprimirComprobante(db(), t(c.tc), t(c.id), t("0"), o);
    const QString aviso = c.aviso ? t(c.aviso)
                                  : t("No se encuentra el Formulario RETIGAN (falta su definición ") +
                                        QDir(carpeta).filePath(t("RETIGAN.json")) + u')';
    EXPECT_EQ(ui::Script::prompts(), QStringList{aviso}) << "said once, for every copy";
    EXPECT_TRUE(ktprueba::pedidosImpresor().Pedidos().isEmpty());
  }
  // With its definition there, the withholding certificate of a payment order prints.
  instalarDefiniciones();
  const FilasDeLaBase filasDeLaBase(db());
  ui::Script::clear();
  OpcionesImpresion o;
  o.Reporte = t("RETIGAN");
  ImprimirComprobante(db(), t("OPG"), t("000100000012A"), t("0"), o);
  EXPECT_EQ(ui::Script::prompts(), QStringList());
  ASSERT_EQ(ktprueba::pedidosImpresor().Pedidos().size(), 1);
  EXPECT_EQ(ktprueba::pedidosImpresor().Pedidos()[0].reporte, t("RETIGAN"));
}

TEST_P(ImprimirTest, CompanyAddressLeavesOutTheEmptyParts) {
  struct Caso {
    const char *calle, *numero, *cp, *localidad, *provincia, *telefono, *direccion;
  };
  for (const Caso c : {
           Caso{"AV. SAN MARTÍN", "1450", "S2000", "ROSARIO", "SANTA FE", "0341 421-5566",
                "AV. SAN MARTÍN 1450 (S2000) ROSARIO - SANTA FE Tel:0341 421-5566"},
           Caso{" AV. SAN MARTÍN ", " 1450 ", " ", " ", " ", " ", "AV. SAN MARTÍN 1450"},
           Caso{"AV. SAN MARTÍN", "", "", "ROSARIO", "", "4", "AV. SAN MARTÍN ROSARIO Tel:4"},
           Caso{"", "", "2000", "", "SANTA FE", "", "(2000) - SANTA FE"},
           Caso{"", "", "", "", "SANTA FE", "", "SANTA FE"},
           Caso{"", "", "", "", "", "", ""},
       }) {
    EXPECT_EQ(DireccionEmpresa(t(c.calle), t(c.numero), t(c.cp), t(c.localidad), t(c.provincia), t(c.telefono)),
              t(c.direccion));
  }
}

TEST_P(ImprimirTest, CacheKeepsOneCopyPerSourceAndRefreshesIt) {
  QTemporaryDir a, b;
  auto escribe = [](const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  escribe(a.filePath(t("FC-A.rpt")), "unidad uno");
  escribe(b.filePath(t("FC-A.rpt")), "unidad dos, otra");
  const QString ca = CopiaEnCache(a.filePath(t("FC-A.rpt")));
  const QString cb = CopiaEnCache(b.filePath(t("FC-A.rpt")));
  ASSERT_NE(ca, cb) << "two units' forms of one name never take each other's place";
  auto lee = [](const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  EXPECT_EQ(lee(ca), QByteArray("unidad uno"));
  EXPECT_EQ(lee(cb), QByteArray("unidad dos, otra"));
  escribe(a.filePath(t("FC-A.rpt")), "unidad uno, cambiada");
  EXPECT_EQ(lee(CopiaEnCache(a.filePath(t("FC-A.rpt")))), QByteArray("unidad uno, cambiada"));
  EXPECT_EQ(QDir(QFileInfo(ca).path()).entryList(QDir::Files), QStringList{t("FC-A.rpt")}) << "no half-copied file left";
  QDir(QFileInfo(ca).path()).removeRecursively();
  QDir(QFileInfo(cb).path()).removeRecursively();
}

TEST_P(ImprimirTest, PrinterSetUpOfATypeAndLetter) {
  const QString estacion = usuarioImpresion();
  ejecutar(t("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, CANTLINEAS, DESTINODEFAULT) "
             "VALUES ('ZQ', 'A', NULL, ' COMUN|LPT1 ', 3, 4, ' Pantalla ')"));
  DatosImpresion d(db());
  QString impresora, destino = t("previo"), usuario;
  std::int16_t copias = -1, lineas = 7;
  ObtieneImpresoraComprobante(d, t("ZQ"), t("A"), impresora, copias, lineas, destino, usuario);
  EXPECT_EQ(usuario, estacion);
  EXPECT_EQ(impresora, t("COMUN|LPT1"));
  EXPECT_EQ(copias, 3);
  EXPECT_EQ(destino, t("Pantalla"));
  ejecutar(t("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, CANTLINEAS, DESTINODEFAULT) "
             "VALUES ('ZQ', 'A', '%1', 'PROPIA|USB', 2, NULL, NULL)").arg(estacion));
  ObtieneImpresoraComprobante(d, t("ZQ"), t("A"), impresora, copias, lineas, destino, usuario);
  EXPECT_EQ(impresora, t("PROPIA|USB")) << "the station's row is taken whole";
  EXPECT_EQ(lineas, 0);
  EXPECT_EQ(destino, QString());
  destino = t("queda");
  lineas = 9;
  ObtieneImpresoraComprobante(d, t("ZQ"), t("B"), impresora, copias, lineas, destino, usuario);
  EXPECT_EQ(impresora, QString());
  EXPECT_EQ(copias, 0);
  EXPECT_EQ(lineas, 9);
  EXPECT_EQ(destino, t("queda"));
  ejecutar(t("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'ZQ'"));
}

TEST_P(ImprimirTest, PaymentsOfAnInvoiceByKind) {
  // The demo receipt paid invoice 501: a receipt CBCT applied to it.
  ejecutar(t("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO) VALUES ('9.9.1', 'CAJA CHICA', 'EF')"));
  ejecutar(t("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
             "IMPORTE) VALUES ('CBCT', '0002', '00000001', 'X', '0001', '00000501', 'A', 100)"));
  struct L {
    const char *cuenta, *dh;
    int importe;
  };
  for (const L l : {L{"1.1.1.01", "D", 100}, L{"9.9.1", "D", 50}, L{"1.1.1.01", "h", 30}, L{"1.1.1.03", "D", 70}})
    ejecutar(t("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, [DEBE-HABER], IMPORTE) VALUES ('CBCT', "
               "'0002', '00000001', 'X', '%1', '%2', %3)")
                 .arg(t(l.cuenta), t(l.dh))
                 .arg(l.importe));
  DatosImpresion d(db());
  PagosComprobante p = ObtienePagosComprobante(d, t("FC"), t("000100000501A"));
  // Cash from two accounts that differ, the last one matching the first: its own name.
  EXPECT_EQ(p.DescEfectivo, t("CAJA PESOS"));
  EXPECT_EQ(p.Efectivo, vb::Currency::fromInt(120));
  EXPECT_EQ(p.DescCheque, t("VALORES A DEPOSITAR"));
  EXPECT_EQ(p.Cheque, vb::Currency::fromInt(70));
  ejecutar(t("UPDATE MV_ASIENTOS SET CUENTA = '9.9.1' WHERE TC = 'CBCT' AND IMPORTE = 30"));
  p = ObtienePagosComprobante(d, t("FC"), t("000100000501A"));
  EXPECT_EQ(p.DescEfectivo, t("EFECTIVO")) << "two accounts of a kind that differ: the generic word";
  EXPECT_TRUE(ObtienePagosComprobante(d, t("FP"), t("000100000501A")).DescEfectivo.isEmpty()) << "FP looks for CBFP";
  EXPECT_EQ(PieDePagina(p, t(" Gracias ")),
            t("PieDePagina = 'Su pago: EFECTIVO 120    VALORES A DEPOSITAR 70                      -> (Gracias)'"));
  EXPECT_EQ(PieDePagina(PagosComprobante{}, QString()), t("PieDePagina = '      '"));
  ejecutar(t("DELETE FROM MV_ASIENTOS WHERE TC = 'CBCT'"));
  ejecutar(t("DELETE FROM MV_APLICACION WHERE TC = 'CBCT'"));
  ejecutar(t("DELETE FROM MA_CUENTAS WHERE CODIGO = '9.9.1'"));
}

TEST_P(ImprimirTest, AccountingTypesPrintTheirEntries) {
  // Two entries of the voucher on its date, whatever their time of day.
  for (const char* linea : {"90, '2026-12-14 10:30:00'", "91, '2026-12-14 18:00:00'", "92, '2026-12-15'"})
    ejecutar(t("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, [NUMERO ASIENTO], FECHA, "
               "MES_OPERATIVO, PERIODO, IMPORTE) VALUES ('RN', '0001', '00000003', 'X', '1.1.1.01', %1, 12, 2026, 1)")
                 .arg(t(linea)));
  OpcionesImpresion o;
  o.Fecha = t("14/12/2026");
  o.OpcionImpresion = t("Asientos con Centro de Costo");
  ImprimirComprobante(db(), t("RN"), t("000100000003X"), t("0"), o);
  EXPECT_TRUE(o.EsContable);
  const Impresor& imp = Impresor::instancia();
  ASSERT_EQ(ktprueba::pedidosImpresor().Pedidos().size(), 2);
  const QString reporte = ktprueba::pedidosImpresor().Pedidos()[0].reporte;
  EXPECT_TRUE(reporte.contains(t("AsientoCCosto"))) << reporte.toStdString();
  EXPECT_NE(imp.AjusteReporte, 30) << "an accounting type sets nothing else";
  ejecutar(t("DELETE FROM MV_ASIENTOS WHERE TC = 'RN'"));
}

INSTANTIATE_TEST_SUITE_P(Motores, ImprimirTest, KT_MOTORES);

}  // namespace
