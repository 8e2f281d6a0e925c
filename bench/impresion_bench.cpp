// The print rows of one invoice of N article lines, each line with its own
// imported lot and that lot's dispatch, filled through the voucher print
// fill (reads, then every row through one prepared INSERT in one unit of
// work); beside it the same rows as plain prepared INSERTs in one
// transaction: on SQLite a routine on libsqlite3 with one connection kept
// open for the run, the INSERT prepared once and each row bound and stepped
// (banco::SqliteDirecta); with --pg one psql session executing one prepared
// INSERT; both warm. Prints the counts, the
// statements one fill sent, medians, best times, ratios and the load. Then
// the filled invoice printed to a PDF through its definition as installed
// next to the programs (FC-B), as a print to a file does, against the 2 s
// a user may wait for it.
//
//   impresion_bench [--lines N] [--runs R] [--db FILE] [--pg HOST:PORT] [--user U] [--password P]
#include "BancoComun.h"
#include "ClienteSql.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/ProveedorConsultaBD.h"
#include "data/Sesion.h"
#include "printing/ImprimirComprobante.h"
#include "tools/kt-initdb/DatabaseTarget.h"
#include "vouchers/impresion/ArmadoImpresion.h"
#include "vouchers/impresion/GeneraAuxiliarComprobantes.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/ImpresorReportes.h"
#include "platform/interaction/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using banco::mediana;
using banco::segundos;

QTextStream out(stdout);

const QString kCpte = QStringLiteral("000900009001B");
const QString kUsuario = QStringLiteral("BANCO|impresion");

QString articulo(int i) { return QStringLiteral("BIM%1").arg(i, 5, 10, QChar(u'0')); }

// The articles, their lots' dispatches and the invoice, made once.
void preparar(DB_Dll& db, int lineas) {
  ado::Connection& cn = db.gCnn();
  cn.Execute(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'BIM%'"));
  cn.Execute(QStringLiteral("DELETE FROM STK_DESPACHOS WHERE NROLOTE LIKE 'BIM%'"));
  cn.Execute(QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(kCpte));
  cn.Execute(QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(kCpte));
  cn.Execute(QStringLiteral("DELETE FROM V_MV_CPTE_ELECTRONICOS WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(kCpte));
  cn.BeginTrans();
  cn.Execute(QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE) VALUES ('FC', '%1', "
                            "'76000000000001')")
                 .arg(kCpte));
  cn.Execute(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, FECHA, "
                            "IMPORTE, MONEDA, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA, UNEGOCIO) VALUES ('FC', '%1', "
                            "0, '0009', '00009001', 'B', '14/12/2026', 60500, '   1', 'DNI', '30123456', '5', '   1')")
                 .arg(kCpte));
  for (int desde = 0; desde < lineas; desde += 400) {
    QStringList arts, desp, lin;
    for (int i = desde; i < std::min(lineas, desde + 400); ++i) {
      arts << QStringLiteral("('%1', 'Articulo %1', 3, 'PROV-%1')").arg(articulo(i));
      desp << QStringLiteral("('%1-L', 'DGA', 'CHINA')").arg(articulo(i));
      lin << QStringLiteral("('FC', '%1', 0, %2, '%3', 'Articulo %3 de 1/2\"', 'UN', 1, 100, 100, 21, 100, '|%3-L|', '|1|')")
                 .arg(kCpte)
                 .arg(i + 1)
                 .arg(articulo(i));
    }
    cn.Execute(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, CODIGOARTPROVEEDOR) VALUES ") +
               arts.join(u','));
    cn.Execute(QStringLiteral("INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION) VALUES ") + desp.join(u','));
    cn.Execute(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                              "DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, NRO_LOTE, "
                              "NRO_SERIE) VALUES ") +
               lin.join(u','));
  }
  cn.CommitTrans();
}

impresion::ArgumentosImpresion argumentos() {
  impresion::ArgumentosImpresion a;
  a.TC = QStringLiteral("FC");
  a.SucursalDesde = QStringLiteral("0009");
  a.NumeroDesde = QStringLiteral("00009001");
  a.LetraDesde = QStringLiteral("B");
  a.Usuario = kUsuario;
  a.AvisarFalla = false;
  return a;
}

QString literal(const std::optional<QString>& t) {
  return t ? u'\'' + QString(*t).replace(u'\'', QStringLiteral("''")) + u'\'' : QStringLiteral("NULL");
}

const QString kColumnas = QStringLiteral(
    "USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO, SECCION, ENCABEZADO, PIEDEPAGINA, COLUMNA1, COLUMNA2, COLUMNA3, "
    "COLUMNA4, COLUMNA5, COLUMNA6, COLUMNA7, COLUMNA8, COLUMNA9, COLUMNA10, COLUMNA11, COLUMNA12, COLUMNA13, "
    "COLUMNA14, COLUMNA15, COLUMNA16, COLUMNA17, CANTIDAD_ORIGEN, IMPORTEENLETRAS, FORMADEPAGO");

// The values of each of the fill's rows, in the order of kColumnas.
std::vector<QVariantList> valoresPlanos(const impresion::Impresion& imp) {
  const auto texto = [](const std::optional<QString>& t) { return t ? QVariant(*t) : QVariant(); };
  std::vector<QVariantList> filas;
  for (const auto& c : imp.comprobantes)
    for (const auto& f : c.filas) {
      QVariantList v{texto(imp.usuario), texto(c.tc), texto(c.idComprobante), texto(c.idComplemento),
                     texto(f.tipo), texto(f.seccion), texto(f.encabezado), texto(f.pieDePagina)};
      for (const auto& col : f.columnas) v << texto(col);
      v << (f.cantidadOrigen ? QVariant(f.cantidadOrigen->toDouble()) : QVariant()) << texto(f.importeEnLetras)
        << texto(f.formaDePago);
      filas.push_back(std::move(v));
    }
  return filas;
}

// The fill's rows through libsqlite3 in one transaction: the user's rows
// cleared, then the one prepared INSERT bound and stepped for each row.
bool escrituraDirecta(banco::SqliteDirecta& directa, const std::vector<QVariantList>& filas, double* t) {
  QStringList marcas;
  for (int i = 0; i < 28; ++i) marcas << QStringLiteral("?");
  const QString insert = QStringLiteral("INSERT INTO AUX_MV_CPTE (%1) VALUES (%2)").arg(kColumnas, marcas.join(u','));
  QElapsedTimer r;
  r.start();
  bool ok = directa.ejecutar(QStringLiteral("BEGIN")) &&
            directa.ejecutar(QStringLiteral("DELETE FROM AUX_MV_CPTE WHERE USUARIO = ?"), {kUsuario});
  for (const QVariantList& v : filas) ok = ok && directa.ejecutar(insert, v);
  ok = ok && directa.ejecutar(QStringLiteral("COMMIT"));
  *t = segundos(r);
  if (!ok) directa.ejecutar(QStringLiteral("ROLLBACK"));
  return ok;
}

// The same in one psql session: one prepared INSERT executed per row.
QString guionPlano(const impresion::Impresion& imp) {
  QString g;
  g += QStringLiteral("DEALLOCATE ALL;\nPREPARE fila AS INSERT INTO aux_mv_cpte (%1) VALUES (%2);\n")
             .arg(kColumnas, [] {
               QStringList m;
               for (int i = 1; i <= 28; ++i) m << QStringLiteral("$%1").arg(i);
               return m.join(u',');
             }());
  g += QStringLiteral("BEGIN;\nDELETE FROM AUX_MV_CPTE WHERE USUARIO = '%1';\n").arg(kUsuario);
  for (const auto& c : imp.comprobantes)
    for (const auto& f : c.filas) {
      QStringList v{literal(imp.usuario), literal(c.tc), literal(c.idComprobante), literal(c.idComplemento),
                    literal(f.tipo), literal(f.seccion), literal(f.encabezado), literal(f.pieDePagina)};
      for (const auto& col : f.columnas) v << literal(col);
      v << (f.cantidadOrigen ? f.cantidadOrigen->toString() : QStringLiteral("NULL")) << literal(f.importeEnLetras)
        << literal(f.formaDePago);
      g += QStringLiteral("EXECUTE fila(%1);\n").arg(v.join(u','));
    }
  return g + QStringLiteral("COMMIT;\n");
}

QString ms(const std::vector<double>& v) {
  return QStringLiteral("%1 ms (%2)").arg(mediana(v) * 1000, 0, 'f', 1).arg(*std::min_element(v.begin(), v.end()) * 1000, 0, 'f', 1);
}

// The rows the last fill left, printed to a PDF file through the invoice's
// definition, as the print does: the rows read by the selection formula,
// laid out and written.
bool aPdf(DB_Dll& db, int runs) {
  QTemporaryDir carpeta;
  const QDir origen(QStringLiteral(KT_CARPETA_REPORTES));
  QDir(carpeta.path()).mkpath(QStringLiteral("reportes"));
  for (const QString& f : origen.entryList({QStringLiteral("*.json")}, QDir::Files))
    QFile::copy(origen.filePath(f), QDir(carpeta.filePath(QStringLiteral("reportes"))).filePath(f));
  corwprint::ImpresorReportes& imp = corwprint::ImpresorReportes::instancia();
  corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&db));
  imp.CarpetaAplicacion = carpeta.path();
  imp.DestinoReporte = corwprint::ImpresorReportes::DestinoArchivo;
  const QString seleccion = QStringLiteral(
                                " {V_MV_CPTE.TC} = 'FC' AND {V_MV_CPTE.IDCOMPROBANTE} = '%1' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 "
                                "AND {Aux_MV_CPte.USUARIO} = '%2'")
                                .arg(kCpte, kUsuario);
  std::vector<double> tiempos;
  qint64 bytes = 0;
  // The owner and station the fill wrote the rows for, as the voucher print hands them.
  imp.ValoresDefinicion = imprimir::ValoresDeLosFormularios();
  for (int r = 0; r <= runs; ++r) {
    imp.FormulasReporte({QStringLiteral("NombreEmpresa = 'BANCO'"), QString()});
    imp.ArchivoSalida = carpeta.filePath(QStringLiteral("factura.pdf"));
    QElapsedTimer t;
    t.start();
    const bool hecho = imp.ImprimirReporte(QStringLiteral("C:\\Reportes\\FC-B.rpt"), {QString()}, seleccion, {}, {});
    const double s = segundos(t);
    if (!hecho) {
      out << "la impresión a PDF falló: " << ui::Script::prompts().join(u' ') << "\n";
      return false;
    }
    bytes = QFileInfo(imp.UltimoArchivo()).size();
    if (r > 0) tiempos.push_back(s);
  }
  corwprint::DialogoConsulta::setProveedorFilas(nullptr);
  out << QStringLiteral("  la factura a PDF por su definición: %1, %2 KB; bajo 2 s: %3\n")
             .arg(ms(tiempos))
             .arg(bytes / 1024)
             .arg(mediana(tiempos) < 2.0 ? QStringLiteral("sí") : QStringLiteral("NO"));
  out.flush();
  return true;
}

bool rondas(const QString& titulo, DB_Dll& db, int lineas, int runs,
            const std::function<bool(const impresion::Impresion&, double*)>& plano) {
  impresion::ArgumentosImpresion a = argumentos();
  const impresion::Impresion imp = impresion::PreparaImpresion(db, a);
  if (imp.comprobantes.size() != 1) return false;
  const qsizetype filas = imp.comprobantes[0].filas.size();

  std::vector<double> llenado, sql;
  QStringList enviadas;
  for (int r = 0; r <= runs; ++r) {
    impresion::ArgumentosImpresion b = argumentos();
    ado::StatementLog::clear();
    QElapsedTimer t;
    t.start();
    const impresion::ResultadoImpresion hecho = impresion::GeneraAuxiliarComprobantes(db, b);
    const double tl = segundos(t);
    if (!hecho || hecho.filas != filas) {
      out << "el llenado falló: " << hecho.mensaje << "\n";
      return false;
    }
    if (r == runs) enviadas = ado::StatementLog::texts();
    double ts = 0;
    if (!plano(imp, &ts)) return false;
    if (r == 0) continue;  // warming
    llenado.push_back(tl);
    sql.push_back(ts);
  }
  QMap<QString, int> porTexto;
  for (const QString& s : enviadas) ++porTexto[s.left(70)];
  out << "\n" << titulo << QStringLiteral(" (%1 rondas alternadas tras una de calentamiento; mediana (mejor); carga %2)\n")
                                  .arg(runs)
                                  .arg(banco::carga());
  out << QStringLiteral("  %1 líneas, cada una con su lote y su despacho: %2 filas de impresión; el llenado envió %3 "
                        "sentencias:\n")
             .arg(lineas)
             .arg(filas)
             .arg(enviadas.size());
  for (auto it = porTexto.begin(); it != porTexto.end(); ++it) out << "    " << it.value() << " x " << it.key() << "\n";
  out << QStringLiteral("    %1 %2 ratio\n").arg(QStringLiteral("llenado"), 24).arg(QStringLiteral("INSERT preparados"), 24);
  out << QStringLiteral("    %1 %2 %3x\n").arg(ms(llenado), 24).arg(ms(sql), 24).arg(mediana(llenado) / mediana(sql), 0, 'f', 2);
  out.flush();
  return aPdf(db, runs);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  banco::Opciones o;
  o.articles = 50;
  int lineas = 500;
  if (!banco::leerOpciones(app.arguments().mid(1), o, QLatin1String("--lines"), &lineas,
                           "impresion_bench [--lines N] [--runs R] [--db ARCHIVO.db] [--pg HOST:PORT] [--user U] [--password P]"))
    return 2;
  if (o.db.isEmpty()) o.db = QStringLiteral("/tmp/kt_impresion_bench.db");
  QTemporaryDir carpeta;
  qputenv("ZKR_HOME", carpeta.path().toLocal8Bit());
  ui::Script::enable();
  ado::StatementLog::enable();
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");

  if (!banco::prepararBase(o.db, o.articles)) return 1;
  {
    DB_Dll& db = sesion().gDB();
    if (!banco::abrirSesionSqlite(o.db, carpeta.path()))
      return 1;
    estadoConfig().gCantidadDecimales = QStringLiteral("2");
    preparar(db, lineas);
    banco::SqliteDirecta directa(o.db);
    if (!directa.abierta()) return 1;
    const auto plano = [&](const impresion::Impresion& imp, double* t) {
      return escrituraDirecta(directa, valoresPlanos(imp), t);
    };
    if (!rondas(QStringLiteral("SQLite: filas de impresión frente a libsqlite3"), db, lineas, o.runs, plano)) return 1;
    db.gCnn().Close();
  }
  if (!o.pg.isEmpty()) {
    const QString base = QStringLiteral("kt_impresion_bench_%1").arg(o.articles);
    if (!banco::prepararBasePg(o.pg, base, o.user, o.password, o.articles)) return 1;
    if (!banco::abrirSesionPg(o, base, carpeta.path())) return 1;
    DB_Dll& db = sesion().gDB();
    estadoConfig().gCantidadDecimales = QStringLiteral("2");
    preparar(db, lineas);
    ClienteSql psql(initdb::DatabaseTarget::parse(QStringLiteral("pg:") + o.pg + u'/' + base, o.user, o.password), out);
    const auto plano = [&](const impresion::Impresion& imp, double* t) {
      const QString guion = guionPlano(imp);
      const QString marca = QStringLiteral("FIN-DE-RONDA");
      QString salida;
      QElapsedTimer r;
      r.start();
      const bool ok = psql.run(QStringLiteral("\\o /dev/null\n") + guion + QStringLiteral("\\o\n\\echo ") + marca + u'\n',
                               marca, &salida);
      *t = segundos(r);
      return ok;
    };
    if (!rondas(QStringLiteral("PostgreSQL: filas de impresión frente a psql"), db, lineas, o.runs, plano)) return 1;
  }
  reiniciarSesion();
  return 0;
}
