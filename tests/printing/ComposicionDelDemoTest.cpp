// Every text the shipped report definitions print on the demo business fits
// its box: whole, inside its box and its page, clear of every other text,
// and large enough to read. Read back from the PDF's word boxes (pdftotext
// -bbox). The demo's vouchers print by their type as the stock card prints
// them; then every definition in the folder prints the demo data of its main
// table, each voucher apart, with the company's formulas.
#include "BasePruebaImpresion.h"

#include "printing/GeneraAuxiliarRecibo.h"
#include "printing/ImprimirCpteGenerico.h"
#include "vouchers/impresion/GeneraAuxiliarComprobantes.h"
#include "voucher_numbering/Numeracion.h"

#include "data/ProveedorConsultaBD.h"
#include "support/LecturaPdf.h"
#include "support/PalabrasPdf.h"

#include "platform/corwprint/ComposicionReporte.h"
#include "platform/corwprint/DefinicionReporte.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Regional.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace composicion_del_demo {

using Impresor = corwprint::ImpresorReportes;

// A voucher of the demo: its type, number and (purchases) account.
struct Comprobante {
  QString tc, id, cuenta;
  QString tcGuardado;  // as the table holds it
};

class ComposicionDelDemoTest : public BasePruebaImpresion {
 protected:
  QTemporaryDir salida;
  corwprint::PresentadorReportes antes;
  // What was printed, each named by what printed it.
  QList<std::pair<QString, corwprint::DocumentoReporte>> impresos;
  QString enCurso;
  vb::NumberSeparators separadores = vb::numberSeparators();

  void despuesDeAbrir() override {
    BasePruebaImpresion::despuesDeAbrir();
    // As the users read amounts: 1.234,56.
    vb::setNumberSeparators({u',', u'.'});
    corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&db()));
    antes = Impresor::presentador();
    corwprint::PresentadorReportes p = antes;
    p.mostrar = [this](const corwprint::DocumentoReporte& doc) {
      impresos.append({enCurso, doc});
      return true;
    };
    p.imprimir = [this](const corwprint::DocumentoReporte& doc, const QString&, QString&) {
      impresos.append({enCurso, doc});
      return true;
    };
    Impresor::setPresentador(p);
    estadoImpresion().GeneraAuxiliarComprobantes = [this](const QString& tc, const QString& sucursal,
                                                          const QString& numero, const QString& letra, const QString&) {
      impresion::GeneraAuxiliarComprobantes(db(), tc, sucursal, numero, letra);
    };
    // The definitions as the build installs them next to the programs.
    const QDir origen(QStringLiteral(KT_CARPETA_REPORTES));
    const QDir destino(Impresor::instancia().CarpetaReportes());
    ASSERT_TRUE(QDir().mkpath(destino.path()));
    for (const QString& f : origen.entryList({QStringLiteral("*.json")}, QDir::Files))
      ASSERT_TRUE(QFile::copy(origen.filePath(f), destino.filePath(f))) << f.toStdString();
  }
  void TearDown() override {
    if (!IsSkipped()) {
      corwprint::DialogoConsulta::setProveedorFilas(nullptr);
      estadoImpresion().GeneraAuxiliarComprobantes = nullptr;
      Impresor::setPresentador(antes);
    }
    vb::setNumberSeparators(separadores);
    BasePruebaImpresion::TearDown();
  }

  // A copy to look at, when asked for: KT_CAPTURA_REPORTE names a folder.
  static void capturar(const QString& pdf, const QString& nombre) {
    if (const QString carpeta = qEnvironmentVariable("KT_CAPTURA_REPORTE"); !carpeta.isEmpty()) {
      const QString copia = QDir(carpeta).filePath(nombre + QStringLiteral(".pdf"));
      QFile::remove(copia);  // the last run's
      QFile::copy(pdf, copia);
    }
  }

  QList<Comprobante> comprobantes(const QString& tabla, bool conCuenta = false) {
    const QString desde = QStringLiteral(" FROM ") + tabla + QStringLiteral(" GROUP BY TC, IDCOMPROBANTE ORDER BY TC, IDCOMPROBANTE");
    const QStringList tcs = columna(QStringLiteral("SELECT TC") + desde);
    const QStringList ids = columna(QStringLiteral("SELECT IDCOMPROBANTE") + desde);
    const QStringList cuentas = conCuenta ? columna(QStringLiteral("SELECT MAX(CUENTA)") + desde) : QStringList();
    QList<Comprobante> l;
    for (qsizetype i = 0; i < tcs.size() && i < ids.size(); ++i)
      l << Comprobante{tcs[i].trimmed(), ids[i], conCuenta ? cuentas.value(i).trimmed() : QString(), tcs[i]};
    return l;
  }

  // The pages printed so far, written to PDFs of at most a few hundred pages
  // of one size, and read back: every fault, named by what printed it.
  QStringList revisar() {
    std::map<std::pair<long, long>, QList<qsizetype>> porHoja;
    for (qsizetype i = 0; i < impresos.size(); ++i) {
      const QSizeF h = impresos[i].second.hoja;
      porHoja[{std::lround(h.width() * 10), std::lround(h.height() * 10)}] << i;
      // Each document on its own, to look at, when asked for.
      if (!qEnvironmentVariable("KT_CAPTURA_REPORTE").isEmpty()) {
        const QString pdf = salida.filePath(QStringLiteral("captura.pdf"));
        QString error;
        QFile::remove(pdf);
        if (corwprint::EscribirPdf(impresos[i].second, pdf, error))
          capturar(pdf, QStringLiteral("%1 %2").arg(i, 3, 10, QChar(u'0')).arg(QString(impresos[i].first).replace(u'/', u'_')));
      }
    }
    QStringList faltas;
    int n = 0;
    for (const auto& [hoja, indices] : porHoja) {
      for (qsizetype desde = 0; desde < indices.size();) {
        corwprint::DocumentoReporte junto;
        QStringList nombres;
        junto.hoja = impresos[indices[desde]].second.hoja;
        junto.familia = impresos[indices[desde]].second.familia;
        while (desde < indices.size() && junto.paginas.size() < 300) {
          const auto& [nombre, doc] = impresos[indices[desde++]];
          EXPECT_EQ(doc.familia, junto.familia) << nombre.toStdString();
          for (qsizetype p = 0; p < doc.paginas.size(); ++p) {
            junto.paginas << doc.paginas[p];
            nombres << QStringLiteral("%1, página %2").arg(nombre).arg(p + 1);
            for (const corwprint::TrazoReporte& t : doc.paginas[p])
              if (t.texto.contains(QStringLiteral("{\\rtf"), Qt::CaseInsensitive))
                faltas << QStringLiteral("%1: \"%2\" imprime su marcado RTF").arg(nombres.last(), t.texto);
          }
        }
        const QString pdf = salida.filePath(QStringLiteral("revision%1.pdf").arg(++n));
        QString error;
        if (!corwprint::EscribirPdf(junto, pdf, error)) {
          faltas << error;
          continue;
        }
        faltas << ktprueba::FaltasDeComposicion(junto, ktprueba::PalabrasPdf(pdf), nombres);
      }
    }
    return faltas;
  }
};

TEST_P(ComposicionDelDemoTest, CadaComprobanteDelDemoPorSuTipo) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  QList<Comprobante> todos = comprobantes(QStringLiteral("V_MV_CPTE"));
  todos << comprobantes(QStringLiteral("C_MV_CPTE"), true) << comprobantes(QStringLiteral("V_MV_STOCK"));
  ASSERT_GT(todos.size(), 20);
  for (const Comprobante& c : todos) {
    enCurso = c.tc + u' ' + c.id;
    QString tc = c.tc;
    ui::Script::clear();
    imprimir::ImprimirCpteGenerico(db(), tc, c.id, c.cuenta);
  }
  ASSERT_GT(impresos.size(), todos.size() / 2) << "most vouchers print";
  const QStringList faltas = revisar();
  EXPECT_TRUE(faltas.isEmpty()) << faltas.size() << " faltas:\n" << faltas.mid(0, 60).join(u'\n').toStdString();
}

// What a definition lays out, apart from its title: definitions that differ
// only there print alike, and one of them stands for the rest.
QByteArray huella(const corwprint::DefinicionReporte& d) {
  QByteArray b;
  const auto condicion = [&](const corwprint::CondicionFila& c) {
    for (const auto& [campo, valores] : c.cuando) b += (campo + u'=' + valores.join(u',')).toUtf8() + ';';
    for (const auto& [campo, valores] : c.salvo) b += (campo + QStringLiteral("<>") + valores.join(u',')).toUtf8() + ';';
  };
  const auto banda = [&](const corwprint::BandaReporte& x) {
    b += QByteArray::number(x.alto) + '|';
    condicion(x.condicion);
    for (const corwprint::ElementoReporte& e : x.elementos) {
      condicion(e.condicion);
      b += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12|")
               .arg(int(e.tipo))
               .arg(e.caja.x())
               .arg(e.caja.y())
               .arg(e.caja.width())
               .arg(e.caja.height())
               .arg(e.texto, e.imagen, e.archivo)
               .arg(e.alineacion)
               .arg(e.puntos)
               .arg(e.negrita)
               .arg(e.ajustar)
               .toUtf8();
    }
  };
  b += QStringLiteral("%1 %2 %3 %4 %5 %6 %7|")
           .arg(d.hoja.width())
           .arg(d.hoja.height())
           .arg(d.rollo)
           .arg(d.margen)
           .arg(d.familia)
           .arg(d.puntos)
           .arg(d.seleccion + d.orden.join(u','))
           .toUtf8();
  for (auto it = d.formulas.begin(); it != d.formulas.end(); ++it) b += (it.key() + u'=' + it.value()).toUtf8() + ';';
  for (const auto& i : d.imagenes.keys()) b += i.toUtf8() + ';';
  for (const corwprint::BandaReporte* x : {&d.encabezado, &d.pie, &d.final}) banda(*x);
  for (const auto& x : d.detalle) banda(x);
  for (const auto& g : d.grupos) {
    b += g.campo.toUtf8();
    banda(g.encabezado);
    banda(g.pie);
  }
  for (const auto& r : d.resumen) {
    b += r.agrupar.toUtf8();
    banda(r.banda);
  }
  return QCryptographicHash::hash(b, QCryptographicHash::Sha1);
}

TEST_P(ComposicionDelDemoTest, CadaDefinicionSobreLosDatosDelDemo) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  Impresor& imp = Impresor::instancia();
  // The company's formulas, as a voucher's print hands them.
  {
    QString tc = QStringLiteral("FC");
    imprimir::ImprimirCpteGenerico(db(), tc, QStringLiteral("000100000402B"), QString());
  }
  const QStringList formulasEmpresa = imp.Formulas();
  ASSERT_TRUE(formulasEmpresa.join(u'\n').contains(QStringLiteral("NombreEmpresa"))) << formulasEmpresa.join(u'\n').toStdString();
  impresos.clear();

  const QDir carpeta(imp.CarpetaReportes());
  // The definition a definition starts from, through its bases: the receipts' forms start from "Recibo".
  const auto raiz = [&](QString nombre) {
    for (int i = 0; i < 10; ++i) {
      QFile f(corwprint::ArchivoDefinicion(carpeta.path(), nombre));
      if (!f.open(QIODevice::ReadOnly)) break;
      const QString base = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("base")).toString();
      if (base.isEmpty()) break;
      nombre = base;
    }
    return nombre;
  };
  QMap<QString, QStringList> porTabla;  // definitions by main table ("AUX_MV_CPTE recibos": the receipts')
  QSet<QByteArray> vistas;
  for (const QString& f : carpeta.entryList({QStringLiteral("*.json")}, QDir::Files)) {
    QString error;
    const auto d = corwprint::LeerDefinicion(carpeta.filePath(f), error);
    ASSERT_TRUE(d) << error.toStdString();
    if (vistas.contains(huella(*d))) continue;
    vistas.insert(huella(*d));
    const QString nombre = QFileInfo(f).completeBaseName();
    const bool deRecibo = raiz(nombre).compare(QStringLiteral("Recibo"), Qt::CaseInsensitive) == 0;
    porTabla[d->principal.toUpper() + (deRecibo ? QStringLiteral(" recibos") : QString())] << nombre;
  }
  const QStringList recibos{QStringLiteral("CB"), QStringLiteral("CBCT"), QStringLiteral("CBFP"),
                            QStringLiteral("PG"), QStringLiteral("PGFP"), QStringLiteral("OPG")};
  const auto imprimirCon = [&](const QStringList& definiciones, const QString& seleccion, const QString& nombre,
                               const QStringList& parametros) {
    QStringList formulas = formulasEmpresa;
    if (!formulas.isEmpty() && formulas.last().isEmpty()) formulas.removeLast();
    formulas << parametros.mid(1);
    formulas << QString();
    for (const QString& r : definiciones) {
      enCurso = r + QStringLiteral(" con ") + nombre;
      ui::Script::clear();
      imp.FormulasReporte(formulas, 0);
      imp.DestinoReporte = Impresor::DestinoPantalla;
      // With the sections it has, as the print that names them asks.
      QString error;
      const auto d = corwprint::LeerDefinicion(corwprint::ArchivoDefinicion(carpeta.path(), r), error);
      const QStringList secciones = d ? d->secciones.keys() : QStringList();
      imp.ImprimirReporte(r, {QString()}, seleccion, QString(), {}, secciones.value(0), secciones.value(1),
                          secciones.value(2));
    }
  };
  for (auto it = porTabla.begin(); it != porTabla.end(); ++it) {
    const QString tabla = it.key().section(u' ', 0, 0);
    const bool deRecibos = it.key().endsWith(QStringLiteral(" recibos"));
    const bool porComprobante = tabla == u"AUX_MV_CPTE" || tabla == u"V_MV_CPTE" || tabla == u"C_MV_CPTE" ||
                                tabla == u"V_MV_STOCK";
    if (!porComprobante) {
      imprimirCon(*it, QString(), tabla, {});
      continue;
    }
    const bool aux = tabla == u"AUX_MV_CPTE";
    for (const Comprobante& c : comprobantes(aux ? QStringLiteral("V_MV_CPTE") : tabla)) {
      if (aux && recibos.contains(c.tc.toUpper()) != deRecibos) continue;
      QStringList parametros{QString()};
      if (aux && deRecibos)
        recibos::GeneraAuxiliarRecibo_PagoCobranza(db(), c.tc, c.id.left(4), c.id.mid(4, 8), c.id.mid(12, 1), QString(),
                                                   parametros, 1, -1);
      else if (aux)
        impresion::GeneraAuxiliarComprobantes(db(), c.tc, c.id.left(4), c.id.mid(4, 8), c.id.mid(12, 1));
      const QString seleccion = u'{' + tabla + QStringLiteral(".TC} = '") + c.tcGuardado + QStringLiteral("' AND {") +
                                tabla + QStringLiteral(".IDCOMPROBANTE} = '") + c.id + u'\'';
      imprimirCon(*it, seleccion, c.tc + u' ' + c.id, parametros);
    }
  }
  ASSERT_FALSE(impresos.isEmpty());
  const QStringList faltas = revisar();
  EXPECT_TRUE(faltas.isEmpty()) << faltas.size() << " faltas:\n" << faltas.mid(0, 80).join(u'\n').toStdString();
}

// The e-invoice B 0007-00000001 holds a task whose description is RTF: it
// prints its text, on its own row, with nothing in the columns it carries
// nothing in; the task beside it keeps its hours and amounts.
TEST_P(ComposicionDelDemoTest, LaTareaEnRtfImprimeSuTextoYNadaEnLasColumnasVacias) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  QString tc = QStringLiteral("FC");
  imprimir::ImprimirCpteGenerico(db(), tc, QStringLiteral("000700000001B"), QString());
  ASSERT_EQ(impresos.size(), 1) << ui::Script::prompts().join(u'\n').toStdString();
  const QString pdf = salida.filePath(QStringLiteral("fc.pdf"));
  QString error;
  ASSERT_TRUE(corwprint::EscribirPdf(impresos[0].second, pdf, error)) << error.toStdString();
  capturar(pdf, QStringLiteral("fc"));
  const QString plano = ktprueba::TextoPdf(pdf).simplified();
  EXPECT_FALSE(plano.contains(QStringLiteral("rtf"), Qt::CaseInsensitive)) << plano.toStdString();
  EXPECT_FALSE(plano.contains(u'\\')) << plano.toStdString();
  const ktprueba::CajasPdf cajas = ktprueba::PalabrasPdf(pdf);
  // The words on the line of the description: its own, and the task code.
  const auto linea = [&](const QString& palabra) {
    QList<const ktprueba::PalabraPdf*> enLinea;
    for (const ktprueba::PalabraPdf& w : cajas.palabras)
      if (w.texto == palabra)
        for (const ktprueba::PalabraPdf& o : cajas.palabras)
          if (o.pagina == w.pagina && std::abs(o.caja.center().y() - w.caja.center().y()) < 1) enLinea << &o;
    std::sort(enLinea.begin(), enLinea.end(), [](auto* a, auto* b) { return a->caja.left() < b->caja.left(); });
    QStringList textos;
    for (const auto* o : enLinea) textos << o->texto;
    return textos.join(u' ');
  };
  EXPECT_EQ(linea(QStringLiteral("Griferia")),
            QStringLiteral("7 Griferia de cocina, con cambio de flexibles y revision de la llave de paso"));
  EXPECT_TRUE(linea(QStringLiteral("GRIFERIA")).startsWith(QStringLiteral("7 COLOCACION DE GRIFERIA 01:30 ")))
      << linea(QStringLiteral("GRIFERIA")).toStdString();
  EXPECT_TRUE(linea(QStringLiteral("DIAGNOSTICO")).startsWith(QStringLiteral("8 VISITA DE DIAGNOSTICO 00:00 ")))
      << linea(QStringLiteral("DIAGNOSTICO")).toStdString();
  const QStringList faltas = ktprueba::FaltasDeComposicion(impresos[0].second, cajas);
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
}

// The kitchen ticket of an order of six lines, and the receipt's entry on
// the 80 mm roll: one page each, as long as its content.
TEST_P(ComposicionDelDemoTest, LasFormasDeRolloSonTanLargasComoSuContenido) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  for (int i = 4; i <= 6; ++i)
    ejecutar(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                            "DESCRIPCION, IDDEPOSITO, CANTIDAD, CANTIDADPREPARADA, CANTIDADAFACTURAR, IMPORTE, TOTAL) "
                            "VALUES ('PE', '000100000007X', 0, %1, 'MENU0%1', 'MILANESA NAPOLITANA CON PURE DE CALABAZA "
                            "Y ENSALADA DE LA HUERTA %1', '   1', 1, 0, 1, 1000, 1000)")
                 .arg(i));
  Impresor& imp = Impresor::instancia();
  imp.FormulasReporte({QStringLiteral("NombreEmpresa = 'ALMACÉN Y FERRETERÍA SAN MARTÍN S.R.L.'"), QString()});
  imp.DestinoReporte = Impresor::DestinoPantalla;
  imp.ImprimirReporte(QStringLiteral("COMANDA_COCINA"), {QString()},
                      QStringLiteral("{V_MV_CPTE.TC} = 'PE' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000007X'"), QString(),
                      {});
  ejecutar(QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'PE' AND IDCOMPROBANTE = '000100000007X' AND SECUENCIA > 3"));
  ast::ImprimeAsiento(db(), QStringLiteral("CB"), QStringLiteral("0001"), QStringLiteral("00000050"), QStringLiteral("X"),
                      QStringLiteral("12"), QStringLiteral("90"), vb::Variant(2026), false, true, true, QString());
  ASSERT_EQ(impresos.size(), 2) << ui::Script::prompts().join(u'\n').toStdString();
  for (const auto& [nombre, doc] : impresos) {
    SCOPED_TRACE(doc.titulo.toStdString());
    const QString pdf = salida.filePath(QStringLiteral("rollo.pdf"));
    QString error;
    ASSERT_TRUE(corwprint::EscribirPdf(doc, pdf, error)) << error.toStdString();
    capturar(pdf, doc.titulo);
    const ktprueba::CajasPdf cajas = ktprueba::PalabrasPdf(pdf);
    ASSERT_EQ(cajas.paginas.size(), 1);
    EXPECT_NEAR(cajas.paginas[0].width(), 80, 0.5);
    // Nothing but the margin under the last text.
    double abajo = 0;
    for (const ktprueba::PalabraPdf& w : cajas.palabras) abajo = std::max(abajo, w.caja.bottom());
    EXPECT_LT(cajas.paginas[0].height() - abajo, 8) << cajas.paginas[0].height();
    const QStringList faltas = ktprueba::FaltasDeComposicion(doc, cajas);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
    const QString plano = ktprueba::TextoPdf(pdf).simplified();
    if (doc.titulo.contains(QStringLiteral("cocina"))) {
      EXPECT_LT(cajas.paginas[0].height(), 100) << "a six-line ticket, shorter than 10 cm";
      EXPECT_TRUE(plano.contains(QStringLiteral("BIFE DE CHORIZO CON PAPAS"))) << plano.toStdString();
      EXPECT_TRUE(plano.contains(QStringLiteral("HUERTA 6"))) << plano.toStdString();
      EXPECT_TRUE(plano.contains(QStringLiteral("ALMACÉN Y FERRETERÍA SAN MARTÍN S.R.L.")));
    } else {
      // The entry's debit makes its credit, under the business's name.
      EXPECT_TRUE(plano.contains(QStringLiteral("Totales 42.000,00 42.000,00"))) << plano.toStdString();
      EXPECT_TRUE(plano.startsWith(t("ALMACÉN Y FERRETERÍA SAN MARTÍN S.R.L. ASIENTO CONTABLE"))) << plano.toStdString();
    }
  }
}

// A document of more rows than a page holds: every page names the business
// and the voucher and repeats the column heads (a section's, its heading
// with them); each row prints once, whole, and the total at the end is the
// sum of the rows.
TEST_P(ComposicionDelDemoTest, UnDocumentoLargoRepiteSusEncabezadosEnCadaPagina) {
  if (!ktprueba::HayPoppler()) GTEST_SKIP() << ktprueba::kSinPoppler;
  struct Caso {
    const char* nombre;
    QString fila;          // an INSERT of row %1 with %2 units
    QString borrar;
    std::function<void()> imprimir;
    QStringList cabeza;    // on every page, once
    QString renglon;       // a row's text, by its number
    QString total;         // the end, by the units' sum; none when empty
  };
  const QString empresa = t("ALMACÉN Y FERRETERÍA SAN MARTÍN S.R.L.");
  const Caso casos[] = {
      {"stock voucher",
       QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, SECUENCIA, FECHA, IDDEPOSITO, IDARTICULO, DESCRIPCION, "
                      "IDUNIDAD, CANTIDAD) VALUES ('AJ', '000100000077X', %1, '2026-12-10', '   1', 'ART%1', "
                      "'ARTICULO CONTADO NUMERO %1', '   1', %2)"),
       QStringLiteral("DELETE FROM V_MV_STOCK WHERE TC = 'AJ' AND IDCOMPROBANTE = '000100000077X'"),
       [this] {
         QString tc = QStringLiteral("AJ");
         imprimir::ImprimirCpteGenerico(db(), tc, QStringLiteral("000100000077X"), QString());
       },
       {empresa, t("AJUSTE DE STOCK"), t("AJ N° 0001-00000077 X"), t("Código Descripción Depósito Lote Cantidad Costo")},
       QStringLiteral("ART%1 ARTICULO CONTADO NUMERO %1 "), QStringLiteral("Unidades: %1")},
      {"work order's third-party tasks",
       QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, DESCRIPCION, "
                      "HORAS, VALORHORA, TOTAL) VALUES ('OT', '000100000012A', 0, %1, 'T%1', 'TAREA NUMERO %1', 60, "
                      "%2, %2)"),
       QStringLiteral("DELETE FROM V_MV_CPTETAREAS WHERE TC = 'OT' AND IDCOMPROBANTE = '000100000012A'"),
       [this, empresa] {
         Impresor& imp = Impresor::instancia();
         imp.FormulasReporte({QStringLiteral("Empresa = '") + empresa + u'\'', QString()});
         imp.DestinoReporte = Impresor::DestinoPantalla;
         imp.ImprimirReporte(QStringLiteral("RP_MV_3ros"), {QString()},
                             QStringLiteral("{V_MV_CPTE.TC} = 'OT' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000012A'"),
                             QString(), {});
       },
       {empresa, t("TRABAJOS DE TERCEROS"), t("Orden de trabajo N° 0001-00000012 A"),
        t("Tarea Descripción Técnico Minutos Total")},
       QStringLiteral("T%1 TAREA NUMERO %1 60 "), QStringLiteral("Total: %1,00")},
      {"journal entry",
       QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, SECUENCIA, FECHA, PERIODO, "
                      "MES_OPERATIVO, [NUMERO ASIENTO], [DEBE-HABER], IMPORTE, DETALLE) VALUES "
                      "('AJ', '0001', '00000077', 'X', '1.1.1.01', %1, '2026-12-10', 2026, 12, 77, 'D', %2, 'DEBITO %1'), "
                      "('AJ', '0001', '00000077', 'X', '1.1.1.03', %1, '2026-12-10', 2026, 12, 77, 'H', %2, 'CREDITO %1')"),
       QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = 'AJ' AND NUMERO = '00000077'"),
       [this] {
         ast::ImprimeAsiento(db(), QStringLiteral("AJ"), QStringLiteral("0001"), QStringLiteral("00000077"),
                             QStringLiteral("X"), QStringLiteral("12"), QStringLiteral("77"), vb::Variant(2026), false,
                             true, false, QString());
       },
       {empresa, t("ASIENTO CONTABLE"), t("Comprobante: AJ 0001-00000077 X"),
        t("Cuenta Descripción Detalle Debe Haber"), t("Asiento N° 77 - Período 2026, mes 12 Fecha: 10/12/2026")},
       QStringLiteral("CAJA PESOS DEBITO %1 "), QStringLiteral("Totales %1,00 %1,00")},
      {"article sheet's price history",
       QStringLiteral("INSERT INTO V_MV_PRECIOSHIS (FECHAHORA, IDARTICULO, IDLISTA, OBSERVACIONES, USUARIO, COSTO, "
                      "PRECIO1, PRECIO2) VALUES ('2026-11-01', '                        7', '   1', 'CAMBIO NUMERO %1', "
                      "'OPERADOR', %2, %2, %2)"),
       QStringLiteral("DELETE FROM V_MV_PRECIOSHIS WHERE OBSERVACIONES LIKE 'CAMBIO NUMERO %'"),
       [empresa] {
         Impresor& imp = Impresor::instancia();
         imp.DestinoReporte = Impresor::DestinoPantalla;
         imp.ImprimirReporte(QStringLiteral("MA_ART5"), {QString()},
                             QStringLiteral("{V_MA_ARTICULOS.IdArticulo}='                        7'"), QString(),
                             {vb::Variant(QStringLiteral("NombreEmpresa = '") + empresa + u'\'')},
                             QStringLiteral("PreciosHistoricos"), QStringLiteral("Saldos"),
                             QStringLiteral("Lista de Precios"));
       },
       {empresa, t("FICHA DEL ARTÍCULO"), t("Historial de precios"),
        t("Fecha Lista Costo Precio 1 Precio 2 Usuario Observaciones")},
       QStringLiteral("OPERADOR CAMBIO NUMERO %1 "), QString()},
  };
  ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, FECHA, "
                          "IMPORTE, MONEDA, COTIZACION, UNEGOCIO, CUENTA, NOMBRE) VALUES ('OT', '000100000012A', 0, "
                          "'0001', '00000012', 'A', '2026-12-10', 0, '   1', 1, '   1', '1.1.4.0002', 'ALMACÉN DOÑA ROSA')"));
  const int filas = 75;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    int unidades = 0;
    for (int i = 1; i <= filas; ++i) {
      unidades += i % 4 + 1;
      ejecutar(c.fila.arg(i).arg(i % 4 + 1));
    }
    impresos.clear();
    ui::Script::clear();
    c.imprimir();
    ejecutar(c.borrar);
    ASSERT_EQ(impresos.size(), 1) << ui::Script::prompts().join(u'\n').toStdString();
    const QString pdf = salida.filePath(QStringLiteral("largo.pdf"));
    QFile::remove(pdf);
    QString error;
    ASSERT_TRUE(corwprint::EscribirPdf(impresos[0].second, pdf, error)) << error.toStdString();
    capturar(pdf, QString::fromUtf8(c.nombre));
    const int paginas = ktprueba::PaginasPdf(pdf);
    ASSERT_GE(paginas, 2);
    const QStringList textos = ktprueba::TextoPdf(pdf).split(u'\f').mid(0, paginas);
    const QString total = c.total.isEmpty() ? QString() : c.total.arg(unidades);
    for (int p = 0; p < paginas; ++p) {
      SCOPED_TRACE(p + 1);
      const QString plano = textos[p].simplified();
      for (const QString& texto : c.cabeza + QStringList{QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas)})
        EXPECT_EQ(plano.count(texto), 1) << texto.toStdString() << "\n" << plano.toStdString();
      if (!total.isEmpty()) {
        EXPECT_EQ(plano.contains(total), p == paginas - 1) << plano.toStdString();
      }
    }
    const QString todo = textos.join(u' ').simplified() + u' ';
    for (int i = 1; i <= filas; ++i) EXPECT_EQ(todo.count(c.renglon.arg(i)), 1) << i;
    EXPECT_TRUE(todo.trimmed().endsWith(total)) << todo.right(200).toStdString();
    const QStringList faltas = ktprueba::FaltasDeComposicion(impresos[0].second, ktprueba::PalabrasPdf(pdf));
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
  }
  ejecutar(QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'OT' AND IDCOMPROBANTE = '000100000012A'"));
}

INSTANTIATE_TEST_SUITE_P(Motores, ComposicionDelDemoTest, KT_MOTORES);

}  // namespace composicion_del_demo
