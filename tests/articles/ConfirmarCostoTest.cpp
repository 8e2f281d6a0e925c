// A changed cost pushed on: the confirmation window in its two modes (the
// quotations that use the article, the composed articles built from it),
// the roll-up of a bill of materials, the save that opens the window, and
// the sales-list question of a new article asked before the save's
// transaction.
#include "SeguimientoPrueba.h"
#include "support/TodoONada.h"

#include "articles/costos/CostosPorInsumos.h"
#include "articles/widgets/costos/FrmConfirmar.h"
#include "config/EstadoConfig.h"
#include "lookup/Cotizaciones.h"
#include "platform/vb/DateTime.h"

#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/WriteFault.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"
#include "platform/vb/VbError.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace articulosprueba {
namespace {

// The window's host, without an article window around it.
class AnfitrionDePrueba : public AnfitrionConfirmar {
 public:
  QString codigo;
  QString moneda = QStringLiteral("1");
  QString CodigoArticulo() const override { return codigo; }
  QString NumeroMoneda() const override { return moneda; }
};

class ConfirmarCosto : public PruebaSeguimiento {
 protected:
  // An article of the test's own, in the base unit "1" unless told.
  void articuloConfirmar(const QString& codigo, const char* costo, int actualizaCosto = 0) {
    for (const char* t : {"V_MA_ARTICULOS", "V_MA_INSUMOS", "V_MA_INSUMOSTAREAS", "S_TA_EQUIV", "V_MV_COTIZAR",
                          "V_TARIFARIO", "V_TARIFARIO_BORRADOR"})
      alTerminar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = '%2'").arg(QLatin1String(t), codigo));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, IDUNIDAD, ACTUALIZACOSTO, "
                            "MONEDA, TASAIVA) VALUES ('%1', 'ART %1', %2, '   1', %3, '   1', 21)")
                 .arg(codigo, QLatin1String(costo))
                 .arg(actualizaCosto));
  }
  void insumoConfirmar(const QString& compuesto, const QString& insumo, const char* cantidad,
                       const char* unidad = "   1") {
    ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                            "VALUES ('%1', '%2', '%3', %4, 0)")
                 .arg(compuesto, insumo, QLatin1String(unidad), QLatin1String(cantidad)));
  }
  double costoDe(const QString& codigo) {
    return valor(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo)).toDouble();
  }
  static QStringList codigosListados(const FrmConfirmar& w) {
    QStringList out;
    for (int i = 0; i < w.LvwActualizar->topLevelItemCount(); ++i) out << w.LvwActualizar->topLevelItem(i)->text(1);
    return out;
  }
  // The window as the article window uses it: loaded, shown modally only
  // when something is affected; `enVentana` acts in it.
  bool confirmar(const QString& codigo, bool insumos, std::function<void(FrmConfirmar&)> enVentana = {}) {
    anfitrion_.codigo = codigo;
    FrmConfirmar w(anfitrion_);
    w.Insumos = insumos;
    w.Form_Load();
    w.pMonedaOriginal = QStringLiteral("1");
    if (w.HayDatos) {
      ui::Script::onModal([&](QWidget*) {
        if (enVentana) enVentana(w);
      });
      ui::ShowModal(&w);
    }
    hayDatos_ = w.HayDatos;
    return w.gCancelo;
  }
  int ventanasMostradas() const {
    int n = 0;
    for (const ui::Asked& a : ui::Script::asked()) n += a.kind == ui::Asked::Modal && a.objectName == u"FrmConfirmar";
    return n;
  }
  // A quotation for CF-Q: material and other 1 both CF-M, 4 of weight
  // factor, 10 % surcharge, 50 % margin, priced from the article master.
  void cotizacionDePrueba() {
    articuloConfirmar(QStringLiteral("CF-M"), "10");
    articuloConfirmar(QStringLiteral("CF-Q"), "0");
    ejecutar(QStringLiteral(
        "INSERT INTO V_MV_COTIZAR (IDARTICULO, COT_FECHA, COT_LISTA, COT_MATERIAL, COT_OTROS1, COT_BOLSAS, COT_ANCHO, "
        "COT_LARGO, COT_MICRONES, COT_PESOESP, COT_COLORPOR, COT_CARAS, COT_CANT5, COT_CANT6, COT_CANT7, "
        "COT_PORRECARGO, COT_PORUTILIDAD, COT_COSTOMAT) VALUES ('CF-Q', '01/12/26', NULL, 'CF-M', 'CF-M', 100, 50, 40, "
        "20, 1, 0, 1, 0, 0, 0, 10, 50, 7)"));
  }

  // A sales row of the article on the first sales list: cost 1, margin 30,
  // prices with VAT.
  QString filaDeVenta(const QString& codigo) {
    const QString lista = valor(QStringLiteral("SELECT MIN(IDLISTA) FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'V'"));
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, COSTO, UTILIDAD, PRECIO4, CONIVA) "
                            "VALUES ('%1', 'V', '%2', 1, 30, 1, 1)")
                 .arg(lista, codigo));
    return lista;
  }
  double precio4De(const QString& codigo) {
    return valor(QStringLiteral("SELECT PRECIO4 FROM V_TARIFARIO WHERE IDARTICULO = '%1' AND TIPOLISTA = 'V'").arg(codigo))
        .toDouble();
  }
  void autorizar(const QString& codigo, bool insumos) {
    confirmar(codigo, insumos, [&](FrmConfirmar& w) {
      ui::Script::answer(ui::vbOK);
      w.cmdAutorizar->click();
    });
  }

  AnfitrionDePrueba anfitrion_;
  bool hayDatos_ = false;
};

// Nothing affected: the window is not shown, and nothing is written.
TEST_P(ConfirmarCosto, SinAfectadosNoSeMuestraNiEscribe) {
  articuloConfirmar(QStringLiteral("CF-SOLO"), "5");
  // A composed article that does not follow its inputs does not count.
  articuloConfirmar(QStringLiteral("CF-FIJO"), "1", 0);
  insumoConfirmar(QStringLiteral("CF-FIJO"), QStringLiteral("CF-SOLO"), "2");
  for (const bool insumos : {false, true}) {
    SCOPED_TRACE(insumos);
    ui::Script::clear();
    sentencias();
    EXPECT_FALSE(confirmar(QStringLiteral("CF-SOLO"), insumos));
    EXPECT_FALSE(hayDatos_);
    EXPECT_EQ(ventanasMostradas(), 0);
    for (const QString& s : sentencias()) EXPECT_FALSE(s.trimmed().startsWith(u"UPDATE", Qt::CaseInsensitive)) << s.toStdString();
  }
  EXPECT_DOUBLE_EQ(costoDe(QStringLiteral("CF-FIJO")), 1);
}

// A quotation that uses the article in two of its inputs is one row, is
// recomputed once and gives its article the new cost and sale price.
TEST_P(ConfirmarCosto, UnaCotizacionConElArticuloEnDosColumnasSeRecalculaUnaVez) {
  cotizacionDePrueba();
  QStringList listados;
  sentencias();
  EXPECT_FALSE(confirmar(QStringLiteral("CF-M"), false, [&](FrmConfirmar& w) {
    listados = codigosListados(w);
    ui::Script::answer(ui::vbOK);
    w.cmdAutorizar->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.PBActualizando->value(), 100);
  }));
  EXPECT_EQ(listados, QStringList{QStringLiteral("CF-Q")});
  EXPECT_EQ(ventanasMostradas(), 1);
  EXPECT_TRUE(ui::Script::prompts().contains(QStringLiteral("Actualizanción Finalizada!!!")));
  int actualizaciones = 0;
  for (const QString& s : sentencias()) actualizaciones += s.contains(u"UPDATE V_MA_ARTICULOS", Qt::CaseInsensitive);
  EXPECT_EQ(actualizaciones, 1);
  // Material 10 x 4 and other 1 10 x 4 make 80; plus 10 % is 88; plus 50 % is 132.
  EXPECT_DOUBLE_EQ(costoDe(QStringLiteral("CF-Q")), 88);
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIO1 FROM V_MA_ARTICULOS WHERE IDARTICULO = 'CF-Q'")).toDouble(), 132);
  const QString cot = QStringLiteral(" FROM V_MV_COTIZAR WHERE IDARTICULO = 'CF-Q'");
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT COT_COSTOOTROS1") + cot).toDouble(), 10);
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT COT_COSTOMAT") + cot).toDouble(), 7) << "kept from the last save";
}

// Any write of an authorized quotation refused (the quotation, its
// article's cost and price), or its commit: the quotation keeps its stored
// figures, the article its cost, and the error is told once it is undone.
TEST_P(ConfirmarCosto, UnaCotizacionRechazadaNoDejaNadaEscrito) {
  cotizacionDePrueba();
  const auto r = ktprueba::TodoONada(conexion(), [&] {
    ui::Script::clear();
    confirmar(QStringLiteral("CF-M"), false, [&](FrmConfirmar& w) {
      ui::Script::answer(ui::vbOK);
      ui::Script::answer(ui::vbAbort);
      w.cmdAutorizar->click();
      w.hide();
    });
    EXPECT_EQ(db().gCnn().TransactionLevel(), 0);
    if (ui::Script::prompts().contains(QStringLiteral("Actualizanción Finalizada!!!"))) return true;
    EXPECT_EQ(ui::Script::prompts().filter(QLatin1String(ado::WriteFault::kMessage)).size(), 1)
        << ui::Script::prompts().join(u'|').toStdString();
    return false;
  });
  EXPECT_GE(r.escrituras, 2);
  EXPECT_DOUBLE_EQ(costoDe(QStringLiteral("CF-Q")), 88);
}

// Cancel asks first: No keeps the window open, Yes closes it with gCancelo
// set, and neither writes anything.
TEST_P(ConfirmarCosto, CancelarPreguntaYNoEscribe) {
  cotizacionDePrueba();
  bool siguioAbierta = false;
  const bool cancelo = confirmar(QStringLiteral("CF-M"), false, [&](FrmConfirmar& w) {
    ui::Script::answer(ui::vbNo);
    w.cmdCancelar->click();
    siguioAbierta = w.isVisible() && !w.gCancelo;
    ui::Script::answer(ui::vbYes);
    w.cmdCancelar->click();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_TRUE(siguioAbierta);
  EXPECT_TRUE(cancelo);
  EXPECT_EQ(ui::Script::prompts(),
            (QStringList{QStringLiteral("Si no autoriza, los cambios realizados no se aplicaran. ¿Continuar?"),
                         QStringLiteral("Si no autoriza, los cambios realizados no se aplicaran. ¿Continuar?"),
                         QStringLiteral("Grabación Cancelada")}));
  EXPECT_DOUBLE_EQ(costoDe(QStringLiteral("CF-Q")), 0);
  EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT COT_COSTOOTROS1 FROM V_MV_COTIZAR WHERE IDARTICULO = 'CF-Q'")).toDouble(), 0);
}

// The bill of materials of the inputs mode:
//   B = 3 A + 0.5 X + a task of 30 min 90 s at 100 an hour (0.525 h)
//   C = 2 B + 1 dozen of A,  D = 1 C (+ X in a unit it has no equivalence for),  G = 1 D,  E = 1 A (its cost fixed),  F = 1 E
// With every level listed the whole chain follows; otherwise the list holds
// the direct parents and the roll-up reaches two levels. Costs to the cent.
// D cannot be costed: it is said, and D keeps its cost rather than take one
// that leaves X out. The user's note on C stays.
TEST_P(ConfirmarCosto, LosCompuestosTomanElCostoNivelPorNivel) {
  struct Caso {
    const char* niveles;
    QStringList listados;
    double costoG;
  };
  const Caso casos[] = {
      {"SI", {"CF-B", "CF-C", "CF-C", "CF-D", "CF-G"}, 1},
      {"NO", {"CF-B", "CF-C"}, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.niveles);
    ui::Script::clear();
    for (const char* t : {"V_MA_INSUMOS", "V_MA_INSUMOSTAREAS", "S_TA_EQUIV", "V_MA_ARTICULOS"})
      ejecutar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO LIKE 'CF-%'").arg(QLatin1String(t)));
    ejecutar(QStringLiteral("DELETE FROM V_TA_TAREAS WHERE IDTAREA = 'CF'"));
    alTerminar(QStringLiteral("DELETE FROM V_TA_TAREAS WHERE IDTAREA = 'CF'"));
    ejecutar(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, VALORCOSTO) VALUES ('CF', 'CORTE', 100)"));
    articuloConfirmar(QStringLiteral("CF-A"), "10.25");
    articuloConfirmar(QStringLiteral("CF-X"), "7.14");
    for (const char* a : {"CF-B", "CF-C", "CF-D", "CF-G", "CF-F"}) articuloConfirmar(QLatin1String(a), "1", 1);
    articuloConfirmar(QStringLiteral("CF-E"), "1", 0);
    insumoConfirmar(QStringLiteral("CF-B"), QStringLiteral("CF-A"), "3");
    insumoConfirmar(QStringLiteral("CF-B"), QStringLiteral("CF-X"), "0.5");
    ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA, DESCRIPCION, MINUTOS, SEGUNDOS) "
                            "VALUES ('CF-B', 'CF', 'CORTE', 30, 90)"));
    insumoConfirmar(QStringLiteral("CF-C"), QStringLiteral("CF-B"), "2");
    insumoConfirmar(QStringLiteral("CF-C"), QStringLiteral("CF-A"), "1", "   7");
    ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) "
                            "VALUES ('CF-A', '   7', '   1', 12, 0)"));
    insumoConfirmar(QStringLiteral("CF-D"), QStringLiteral("CF-C"), "1");
    // A unit of X without an equivalence: said, and priced 0.
    insumoConfirmar(QStringLiteral("CF-D"), QStringLiteral("CF-X"), "5", "   9");
    insumoConfirmar(QStringLiteral("CF-G"), QStringLiteral("CF-D"), "1");
    ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET OBSERVACIONES = 'HECHO A MANO' WHERE IDARTICULO = 'CF-C'"));
    insumoConfirmar(QStringLiteral("CF-E"), QStringLiteral("CF-A"), "1");
    insumoConfirmar(QStringLiteral("CF-F"), QStringLiteral("CF-E"), "1");
    configurar(QStringLiteral("ActualizaNivelesInsumos"), QLatin1String(c.niveles));
    configurar(QStringLiteral("CantidadDecimales"), QStringLiteral("2"));
    configurar(QStringLiteral("CLASEPRECIOLISTAPROV"), QStringLiteral("1"));

    QStringList listados;
    EXPECT_FALSE(confirmar(QStringLiteral("CF-A"), true, [&](FrmConfirmar& w) {
      listados = codigosListados(w);
      ui::Script::answer(ui::vbOK);
      w.cmdAutorizar->click();
      EXPECT_FALSE(w.isVisible());
    }));
    EXPECT_EQ(listados, c.listados);
    // 30.75 + 3.57 + 52.50
    EXPECT_DOUBLE_EQ(costoDe(QStringLiteral("CF-B")), 86.82);
    // 2 x 86.82 + 12 x 10.25
    EXPECT_DOUBLE_EQ(costoDe(QStringLiteral("CF-C")), 296.64);
    EXPECT_DOUBLE_EQ(costoDe(QStringLiteral("CF-G")), c.costoG);
    EXPECT_DOUBLE_EQ(costoDe(QStringLiteral("CF-D")), 1) << "not costed without X";
    EXPECT_EQ(valor(QStringLiteral("SELECT OBSERVACIONES FROM V_MA_ARTICULOS WHERE IDARTICULO = 'CF-C'")),
              QStringLiteral("HECHO A MANO"));
    EXPECT_TRUE(ui::Script::prompts().contains(QStringLiteral("No tiene equivalencia informada")));
    // The supplier-list class 1 takes the cost too, with a note.
    EXPECT_EQ(valor(QStringLiteral("SELECT OBSERVACIONES FROM V_MA_ARTICULOS WHERE IDARTICULO = 'CF-B'")),
              QStringLiteral("CAMBIA COSTO CF-A"));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIO1 FROM V_MA_ARTICULOS WHERE IDARTICULO = 'CF-B'")).toDouble(), 86.82);
    EXPECT_DOUBLE_EQ(costoDe(QStringLiteral("CF-E")), 1) << "does not follow its inputs";
    EXPECT_DOUBLE_EQ(costoDe(QStringLiteral("CF-F")), 1) << "not reached past an article that does not follow";
    EXPECT_DOUBLE_EQ(costoDe(QStringLiteral("CF-A")), 10.25) << "the changed article is not written";
  }
}

// A composed article is costed in its own currency: an input in dollars
// comes to it converted. One whose input is missing from the master is
// said and keeps its cost.
TEST_P(ConfirmarCosto, ElCompuestoSeCosteaEnSuMonedaYSinInsumosFaltantes) {
  estadoConfig().gUsaMultiplesMonedas = true;
  articuloConfirmar(QStringLiteral("CF-USD"), "10");
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET MONEDA = '   2' WHERE IDARTICULO = 'CF-USD'"));
  articuloConfirmar(QStringLiteral("CF-LOC"), "1", 1);
  insumoConfirmar(QStringLiteral("CF-LOC"), QStringLiteral("CF-USD"), "2");
  articuloConfirmar(QStringLiteral("CF-FALTA"), "3", 1);
  insumoConfirmar(QStringLiteral("CF-FALTA"), QStringLiteral("CF-USD"), "1");
  insumoConfirmar(QStringLiteral("CF-FALTA"), QStringLiteral("CF-NOESTA"), "1");
  QString dolar = QStringLiteral("2"), hoy = vb::dateText(vb::Today());
  const double cambio = lookup::ObtieneCotizacion(dolar, hoy).toDouble();
  ASSERT_GT(cambio, 1) << "the demo has a dollar rate";
  anfitrion_.moneda = QStringLiteral("2");
  confirmar(QStringLiteral("CF-USD"), true, [&](FrmConfirmar& w) {
    ui::Script::answer(ui::vbOK);
    w.cmdAutorizar->click();
  });
  EXPECT_NEAR(costoDe(QStringLiteral("CF-LOC")), 2 * 10 * cambio, 0.01);
  EXPECT_DOUBLE_EQ(costoDe(QStringLiteral("CF-FALTA")), 3);
  EXPECT_TRUE(ui::Script::prompts().join(u'|').contains(QStringLiteral("CF-NOESTA")));
}

// Two articles built from each other: the level search lists the other one
// and the changed one once and ends.
TEST_P(ConfirmarCosto, UnCicloDeInsumosTermina) {
  articuloConfirmar(QStringLiteral("CF-H"), "4", 1);
  articuloConfirmar(QStringLiteral("CF-I"), "1", 1);
  insumoConfirmar(QStringLiteral("CF-I"), QStringLiteral("CF-H"), "2");
  insumoConfirmar(QStringLiteral("CF-H"), QStringLiteral("CF-I"), "1");
  configurar(QStringLiteral("ActualizaNivelesInsumos"), QStringLiteral("si"));
  QStringList listados;
  confirmar(QStringLiteral("CF-H"), true, [&](FrmConfirmar& w) { listados = codigosListados(w); });
  EXPECT_EQ(listados, (QStringList{QStringLiteral("CF-I"), QStringLiteral("CF-H")}));
}

// The sales prices of a composed article follow its new cost with each
// row's own margin, in the list rows or, with drafts, in the drafts only.
TEST_P(ConfirmarCosto, LasListasDeVentaTomanElCostoConSuMargen) {
  const QString lista = valor(QStringLiteral("SELECT MIN(IDLISTA) FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'V'"));
  ASSERT_FALSE(lista.isEmpty());
  for (const char* borrador : {"NO", "SI"}) {
    SCOPED_TRACE(borrador);
    for (const char* t : {"V_MA_INSUMOS", "V_TARIFARIO", "V_TARIFARIO_BORRADOR", "V_MA_ARTICULOS"})
      ejecutar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO LIKE 'CF-%'").arg(QLatin1String(t)));
    articuloConfirmar(QStringLiteral("CF-A"), "50");
    articuloConfirmar(QStringLiteral("CF-P"), "1", 1);
    insumoConfirmar(QStringLiteral("CF-P"), QStringLiteral("CF-A"), "2");
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, COSTO, UTILIDAD, PRECIO4, CONIVA) "
                            "VALUES ('%1', 'V', 'CF-P', 1, 30, 1, 1)")
                 .arg(lista));
    configurar(QStringLiteral("RespetarMKUP"), QStringLiteral("SI"));
    configurar(QStringLiteral("PreciosArticulosPorBorrador"), QLatin1String(borrador));
    confirmar(QStringLiteral("CF-A"), true, [&](FrmConfirmar& w) {
      ui::Script::answer(ui::vbOK);
      w.cmdAutorizar->click();
    });
    const bool enBorrador = QLatin1String(borrador) == u"SI";
    const QString fila = QStringLiteral(" WHERE IDARTICULO = 'CF-P' AND TIPOLISTA = 'V'");
    // 100 x 1.30 x 1.21
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIO4 FROM V_TARIFARIO") + fila).toDouble(), enBorrador ? 1 : 157.3);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO_BORRADOR") + fila), enBorrador ? "1" : "0");
    if (enBorrador) {
      EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIO4 FROM V_TARIFARIO_BORRADOR") + fila).toDouble(), 157.3);
    }
  }
}

// GRABAR of a changed cost asks about the quotations before the article is
// stored and about the composed articles after it; both act on "Autorizar".
TEST_P(ConfirmarCosto, GrabarUnCostoCambiadoPasaPorLosDosModos) {
  const QString codigo = codigoDemo(2);
  cotizacionDePrueba();
  ejecutar(QStringLiteral("UPDATE V_MV_COTIZAR SET COT_OTROS1 = '%1' WHERE IDARTICULO = 'CF-Q'").arg(codigo));
  articuloConfirmar(QStringLiteral("CF-P"), "1", 1);
  const QString unidad = valor(QStringLiteral("SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo));
  insumoConfirmar(QStringLiteral("CF-P"), codigo, "2", unidad.toLatin1().constData());
  const QString antes = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo);
  const double costoAntes = costoDe(codigo);
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET COSTO = %1 WHERE IDARTICULO = '%2'")
                 .arg(valor(QStringLiteral("SELECT COSTO") + antes), codigo));
  // No offer class: the article's cost is what the composed article takes.
  configurar(QStringLiteral("ClasePrecioOferta"), QStringLiteral("0"));

  frmMA_Articulos& v = abrir(QStringLiteral("2"));
  campo(v, "Costo")->setText(QStringLiteral("321"));
  QStringList modos;
  for (int i = 0; i < 2; ++i)
    ui::Script::onModal([&](QWidget* w) {
      auto* f = qobject_cast<FrmConfirmar*>(w);
      ASSERT_NE(f, nullptr);
      modos << (f->Insumos ? QStringLiteral("insumos") : QStringLiteral("cotizaciones"));
      EXPECT_EQ(f->LblTitulo->text(), QStringLiteral("El cambio en el Costo del Articulo 2 afecta el costo de los "
                                                     "siguientes articulos:"));
      ui::Script::answer(ui::vbOK);
      f->cmdAutorizar->click();
    });
  QString grabar = QStringLiteral("GRABAR");
  v.UtilCor1_click(grabar);
  ASSERT_TRUE(v.pAceptar) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(modos, (QStringList{QStringLiteral("cotizaciones"), QStringLiteral("insumos")}));
  // The quotation was recomputed and its article written.
  EXPECT_GT(costoDe(QStringLiteral("CF-Q")), 0);
  // The composed article took the cost the save stored, not the old one.
  EXPECT_NE(costoDe(codigo), costoAntes);
  EXPECT_DOUBLE_EQ(costoDe(QStringLiteral("CF-P")), 2 * costoDe(codigo));
}

// A supplier-list class 1 that article 2's policy also marks up 45 %. The
// list price is the cost's source and keeps its value: loading, validating
// the cost again and saving twice all leave cost and list price at the
// stored list price, where each recomputation used to multiply both.
TEST_P(ConfirmarCosto, ElPrecioDeListaDelProveedorNoSeRemarcaNiCreceAlGrabar) {
  configurar(QStringLiteral("CLASEPRECIOLISTAPROV"), QStringLiteral("1"));
  const QString codigo = codigoDemo(2);
  const QString fila = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo);
  const QString lista = valor(QStringLiteral("SELECT PRECIO1") + fila);
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET COSTO = %1, PRECIO1 = %2 WHERE IDARTICULO = '%3'")
                 .arg(valor(QStringLiteral("SELECT COSTO") + fila), lista, codigo));
  ASSERT_EQ(valor(QStringLiteral("SELECT CLASE1 FROM V_TA_POLITICAPRECIOS WHERE CODIGO = '1000'")).toDouble(), 45);
  const double precioLista = lista.toDouble();
  ASSERT_GT(precioLista, 0);

  // Saved twice, each time freshly loaded: the second save starts from the
  // prices the first one stored.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    frmMA_Articulos& v = abrir(QStringLiteral("2"));
    EXPECT_FALSE(campo(v, "Costo")->isEnabled()) << "the cost follows the list price";
    EXPECT_DOUBLE_EQ(corwprint::Utilidades::instancia().ValorMoneda(campo(v, "Precio1")->text()).toDouble(), precioLista);
    EXPECT_DOUBLE_EQ(corwprint::Utilidades::instancia().ValorMoneda(campo(v, "Costo")->text()).toDouble(), precioLista);
    // A typed cost (the box is locked for the operator) gives way to the list price.
    campo(v, "Costo")->setText(QStringLiteral("321"));
    v.CampoValida(campo(v, "Costo"));
    v.CampoValida(campo(v, "Costo"));
    ui::Script::onModal([](QWidget* w) {
      if (auto* f = qobject_cast<FrmConfirmar*>(w)) f->cmdAutorizar->click();
    });
    QString grabar = QStringLiteral("GRABAR");
    v.UtilCor1_click(grabar);
    ASSERT_TRUE(v.pAceptar) << ui::Script::prompts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(costoDe(codigo), precioLista);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIO1") + fila).toDouble(), precioLista);
    // The sale classes are still marked up from the cost.
    EXPECT_GT(valor(QStringLiteral("SELECT PRECIO2") + fila).toDouble(), precioLista);
  }
}

// A new article's question about the sales lists is asked before the save
// opens its transaction, and its answer decides the rows written.
TEST_P(ConfirmarCosto, LaPreguntaDeLasListasDecideLoQueSeGraba) {
  const int listas = valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'V'")).toInt();
  ASSERT_GT(listas, 0);
  for (const int respuesta : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(respuesta);
    for (const char* t : {"V_MA_ARTICULOS", "V_TARIFARIO"})
      ejecutar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = 'CF-NUEVO'").arg(QLatin1String(t)));
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDARTICULO = 'CF-NUEVO'"));
    alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'CF-NUEVO'"));
    frmMA_Articulos& v = abrir(QStringLiteral("CF-NUEVO"));
    ASSERT_TRUE(v.Edicion.EsAlta());
    campo(v, "descripcion")->setText(QStringLiteral("NUEVO DE PRUEBA"));
    campo(v, "IdUnidad")->setText(QStringLiteral("1"));
    campo(v, "Costo")->setText(QStringLiteral("10"));
    ui::Script::clear();
    ui::Script::answer(respuesta);
    v.ActualizarDatos();
    ASSERT_FALSE(v.Edicion.campoInvalido) << ui::Script::prompts().join(u'|').toStdString();
    EXPECT_EQ(ui::Script::prompts().count(QStringLiteral("¿Desea agregar el artículo a todas las listas de precios de ventas?")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDARTICULO = 'CF-NUEVO'")).toInt(),
              respuesta == ui::vbYes ? listas : 0);
    EXPECT_FALSE(v.Edicion.agregarAListasDeVenta.has_value()) << "the answer does not outlive its save";
  }
}

// A level's costs are written together; when the database refuses one
// article's cost or one of its sales rows, that article keeps its cost and
// prices, it is said, and the others, the next level included, are written.
TEST_P(ConfirmarCosto, UnCompuestoRechazadoNoDetieneALosDemas) {
  for (const char* tabla : {"V_MA_ARTICULOS", "V_TARIFARIO"}) {
    SCOPED_TRACE(tabla);
    ui::Script::clear();
    for (const char* t : {"V_MA_INSUMOS", "V_TARIFARIO", "V_MA_ARTICULOS"})
      ejecutar(QStringLiteral("DELETE FROM %1 WHERE IDARTICULO LIKE 'CF-%'").arg(QLatin1String(t)));
    articuloConfirmar(QStringLiteral("CF-A"), "50");
    for (const char* p : {"CF-P1", "CF-P2", "CF-P3"}) {
      articuloConfirmar(QLatin1String(p), "1", 1);
      insumoConfirmar(QLatin1String(p), QStringLiteral("CF-A"), "2");
      filaDeVenta(QLatin1String(p));
    }
    articuloConfirmar(QStringLiteral("CF-Q1"), "1", 1);
    insumoConfirmar(QStringLiteral("CF-Q1"), QStringLiteral("CF-P1"), "3");
    configurar(QStringLiteral("RespetarMKUP"), QStringLiteral("SI"));
    configurar(QStringLiteral("PreciosArticulosPorBorrador"), QStringLiteral("NO"));
    rechazarEscrituras(QStringLiteral("UPDATE"), QLatin1String(tabla), QStringLiteral("CF-P2"));
    autorizar(QStringLiteral("CF-A"), true);
    for (const char* p : {"CF-P1", "CF-P3"}) {
      EXPECT_DOUBLE_EQ(costoDe(QLatin1String(p)), 100) << p;
      // 100 x 1.30 x 1.21
      EXPECT_DOUBLE_EQ(precio4De(QLatin1String(p)), 157.3) << p;
    }
    EXPECT_DOUBLE_EQ(costoDe(QStringLiteral("CF-P2")), 1);
    EXPECT_DOUBLE_EQ(precio4De(QStringLiteral("CF-P2")), 1);
    EXPECT_DOUBLE_EQ(costoDe(QStringLiteral("CF-Q1")), 300) << "the next level follows";
    EXPECT_EQ(ui::Script::prompts().filter(QStringLiteral("rechazado por la prueba")).size(), 1)
        << ui::Script::prompts().join(u'|').toStdString();
    quitarEscriturasRechazadas();
  }
}

// ---- the changes reach a registered point of sale --------------------------------------

// The article tests' database with one point of sale registered: a copy of
// the demo file on SQLite, a database of the program's schema on PostgreSQL.
class ConfirmarCostoReplicado : public ConfirmarCosto {
 protected:
  void antesDeAbrir() override {
    prepararPuntoDeVenta(destino(), {"V_MA_ARTICULOS", "V_TARIFARIO", "AUX_REPLICACION_PENDIENTE"});
  }
  void despuesDeAbrir() override {
    ConfirmarCosto::despuesDeAbrir();
    registrarPuntoDeVenta(QStringLiteral("TC1"), destino());
  }
  QString destino() const {
    return esPg() ? ktprueba::nombreBasePg(QStringLiteral("kt_art_costo")) : QStringLiteral("tpvcosto");
  }
  // A number read on the point of sale ("" when there is no row).
  QString enTpv(const QString& sql) {
    ado::Recordset rs = puntoDeVenta(destino()).gCnn().Execute(sql);
    return rs.Eof() ? QString() : QString::number(rs.Fields().Item(0).Value().toDouble());
  }
};

// The roll-up's master and list rows, and the article a recomputed
// quotation prices, are on the point of sale once committed; an article the
// database refused is not sent.
TEST_P(ConfirmarCostoReplicado, LoQueSeGrabaLlegaAlPuntoDeVenta) {
  articuloConfirmar(QStringLiteral("CF-A"), "50");
  for (const char* p : {"CF-P1", "CF-P2"}) {
    articuloConfirmar(QLatin1String(p), "1", 1);
    insumoConfirmar(QLatin1String(p), QStringLiteral("CF-A"), "2");
    filaDeVenta(QLatin1String(p));
  }
  configurar(QStringLiteral("RespetarMKUP"), QStringLiteral("SI"));
  configurar(QStringLiteral("PreciosArticulosPorBorrador"), QStringLiteral("NO"));
  rechazarEscrituras(QStringLiteral("UPDATE"), QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("CF-P2"));
  autorizar(QStringLiteral("CF-A"), true);
  const QString p1 = QStringLiteral(" WHERE IDARTICULO = 'CF-P1'");
  EXPECT_EQ(enTpv(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS") + p1), QStringLiteral("100"));
  EXPECT_EQ(enTpv(QStringLiteral("SELECT PRECIO4 FROM V_TARIFARIO") + p1 + QStringLiteral(" AND TIPOLISTA = 'V'")),
            QStringLiteral("157.3"));
  EXPECT_EQ(enTpv(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'CF-P2' AND COSTO = 100")),
            QStringLiteral("0"));

  cotizacionDePrueba();
  autorizar(QStringLiteral("CF-M"), false);
  const QString q = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = 'CF-Q'");
  EXPECT_EQ(enTpv(QStringLiteral("SELECT COSTO") + q), QStringLiteral("88"));
  EXPECT_EQ(enTpv(QStringLiteral("SELECT PRECIO1") + q), QStringLiteral("132"));
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, ConfirmarCosto, KT_MOTORES);
INSTANTIATE_TEST_SUITE_P(Motores, ConfirmarCostoReplicado, KT_MOTORES);

}  // namespace articulosprueba
