// The list's price formulas: a formula evaluated over one grid row, applying
// the nine formulas to the whole list, and the formulas help panel.
//
// Applying reads the list in blocks by row key (one statement a block, the
// article's data joined only when a formula names them), evaluates in C++
// and writes a batch of rows per prepared UPDATE joined to the batch's
// values, all in one transaction: a failure or a cancel leaves the list as
// it was. Each row ends as the same values and formulas saved cell by cell
// would leave it: each result with the decimals of article prices, and the
// stored margin worked out again from a new cost or sales price.
#include "FrmTarifario.h"
#include "data/Accesos.h"

#include "ColumnasTarifario.h"
#include "CostoDeCompra.h"
#include "FormulaPrecio.h"

#include "common/Dll_Display.h"
#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/CvDbGrid.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <optional>
#include <vector>

namespace {

using accesos::util;
using accesos::db;

// The nine formulas in the order they are applied: the box, the column the
// result goes to and the column that keeps the formula.
struct Destino {
  const char* caja;
  const char* columna;
  const char* columnaFormula;
  VariableFormula variable;
};
constexpr Destino kDestinos[] = {
    {"FCosto", "COSTO", "FCOSTO", VariableFormula::Costo},       {"FClase1", "PRECIO1", "FCLASE1", VariableFormula::Clase1},
    {"FClase2", "PRECIO2", "FCLASE2", VariableFormula::Clase2},  {"FClase3", "PRECIO3", "FCLASE3", VariableFormula::Clase3},
    {"FClase4", "PRECIO4", "FCLASE4", VariableFormula::Clase4},  {"FClase5", "PRECIO5", "FCLASE5", VariableFormula::Clase5},
    {"FClase6", "PRECIO6", "FCLASE6", VariableFormula::Clase6},  {"FClase7", "PRECIO7", "FCLASE7", VariableFormula::Clase7},
    {"FClase8", "PRECIO8", "FCLASE8", VariableFormula::Clase8},
};

// Rows read per statement: memory stays flat whatever the list's size.
constexpr int kBloque = 2000;
// Rows written per statement.
constexpr int kLote = 250;

// Rows that follow a price policy keep their values and formulas.
QString sinPolitica(const QString& tabla) {
  return QStringLiteral("(%1POLITICAPRECIOS IS NULL OR LTRIM(RTRIM(%1POLITICAPRECIOS)) = '')").arg(tabla);
}

// The general VAT rate, read once per run.
vb::Currency ivaGeneral() { return util().ValorMoneda(Cfg(QStringLiteral("PIVA"))); }

// The article's rate, or the general one when it has none.
vb::Currency tasaOGeneral(const vb::Currency& tasa, std::optional<vb::Currency>& general) {
  if (tasa != vb::Currency()) return tasa;
  if (!general) general = ivaGeneral();
  return *general;
}

}  // namespace

void FrmTarifario::EvaluarFormula(QString& formula, int fila, vb::Currency& resultado) {
  const ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const auto delMaestro = [&](const char* columna) {
    const QString articulo = util().FormatoCodigo(g->TextMatrix(fila, columnas::kArticulo), 25);
    return util().ValorMoneda(db().DatosTabla(QStringLiteral("V_MA_ARTICULOS"), articulo, QLatin1String(columna),
                                              QStringLiteral("IDARTICULO"), 8, QString(), true, false));
  };
  std::optional<vb::Currency> general;
  resultado = FormulaPrecio::Evaluar(formula, [&](VariableFormula v) {
    switch (v) {
      case VariableFormula::Costo:
        return util().ValorMoneda(g->TextMatrix(fila, columnas::kCosto));
      case VariableFormula::Iva:
        general.reset();  // every value is read again when the formula names it again
        return tasaOGeneral(delMaestro("TASAIVA"), general);
      case VariableFormula::Kilos:
        return delMaestro("KILOS");
      case VariableFormula::M3:
        return delMaestro("M3");
      case VariableFormula::Impuestos:
        return delMaestro("IMPUESTOSINTERNOS");
      default:
        return util().ValorMoneda(
            g->TextMatrix(fila, columnas::kPrecio1 + int(v) - int(VariableFormula::Clase1)));
    }
  });
}

void FrmTarifario::AplicarFormulas() {
  if (ui::MsgBox(QStringLiteral("Esta a punto de variar toda la lista de Precios, aplicando las formulas cargadas!\r\n"
                                "-Confirma???"),
                 ui::vbYesNo + ui::vbQuestion, QStringLiteral("Atención!")) != ui::vbYes)
    return;

  // The formulas as they are stored (no blanks); an empty box stores none
  // and leaves its column's values alone.
  QString formulas[9];
  bool conValores = false;
  bool conArticulo = false;
  for (int i = 0; i < 9; ++i) {
    formulas[i] = FormulaPrecio::SinBlancos(vb::Trim(txtFields.ByDataField(QLatin1String(kDestinos[i].caja))->text()));
    if (formulas[i].isEmpty()) continue;
    conValores = true;
    for (VariableFormula v : {VariableFormula::Iva, VariableFormula::Kilos, VariableFormula::M3, VariableFormula::Impuestos})
      conArticulo = conArticulo || FormulaPrecio::Nombra(formulas[i], v);
  }
  const QString lista = util().FormatoCodigo(vb::Trim(txtFields[0]->text()), 4);
  const QString tipo = vb::Trim(TipoLista);
  const bool vinculada = ChkActualizaBase->isChecked();
  const bool costoAlMaestro = EsCompra && !formulas[0].isEmpty();
  // The stored margin follows a new cost or sales price, as a typed one
  // makes it follow (none without a sales class).
  const int claseVenta = ColClasePrecioVenta - 10;
  const bool conMargen =
      claseVenta >= 1 && claseVenta <= 8 && (!formulas[0].isEmpty() || !formulas[claseVenta].isEmpty());
  const bool listaConIva = ChkConIVa->checkState() != Qt::Unchecked;
  const vb::Variant decimales(DecimalesPrecio);
  const QString proveedor = vb::Trim(txtFields.ByDataField(QStringLiteral("CUENTAPROVEEDOR"))->text());

  common::Dll_Display& cartel = common::gDisplay();
  cartel.CartelInicio(QStringLiteral("Aplicando Fórmulas!!!"), true);
  // The window waits; only the notice (and its cancel button) answers.
  setEnabled(false);
  bool cancelado = false;
  long procesadas = 0;
  QElapsedTimer ultimoAviso;
  const auto avisar = [&] {
    cartel.CartelMostrar(cancelado, vb::Variant(QStringLiteral("Registros Actualizados: ") + QString::number(procesadas)),
                         std::nullopt, vb::Variant(QString(procesadas % 30, u'.')));
    ultimoAviso.start();
  };

  std::optional<QString> error;
  try {
    ado::Connection& cn = db().gCnn();
    ado::TransactionScope tx(cn);
    avisar();

    // The formulas and the link flag, the same for every row, go with the
    // values where there are any, so that each row is written once.
    QStringList asignacionesFijas;
    QList<vb::Variant> textos;
    for (int i = 0; i < 9; ++i) {
      asignacionesFijas << QLatin1String(kDestinos[i].columnaFormula) + QStringLiteral(" = ?");
      textos << (formulas[i].isEmpty() ? vb::Variant::Null() : vb::Variant(formulas[i]));
    }
    asignacionesFijas << QStringLiteral("ACTUALIZABASE = ") + (vinculada ? u'1' : u'0')
                      << QStringLiteral("DESDETRIGGER = 0");
    if (!conValores) {
      ado::Command fijas;
      fijas.setActiveConnection(cn);
      fijas.setCommandText(QStringLiteral("UPDATE V_TARIFARIO SET ") + asignacionesFijas.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE IDLISTA = ? AND TIPOLISTA = ? AND ") + sinPolitica(QString()));
      fijas.Execute(nullptr, textos + QList<vb::Variant>{vb::Variant(lista), vb::Variant(tipo)},
                    ado::adExecuteNoRecords);
    }

    if (conValores) {
      QString columnasLeidas = QStringLiteral("T.ID, T.IDARTICULO, T.COSTO");
      for (int n = 1; n <= 8; ++n) columnasLeidas += QStringLiteral(", T.PRECIO%1").arg(n);
      const bool conMaestro = conArticulo || conMargen;
      if (conMaestro) columnasLeidas += QStringLiteral(", A.TASAIVA, A.KILOS, A.M3, A.IMPUESTOSINTERNOS, A.EXENTO");
      ado::Command lectura;
      lectura.setActiveConnection(cn);
      lectura.setPrepared(true);
      lectura.setCommandText(
          QStringLiteral("SELECT TOP %1 ").arg(kBloque) + columnasLeidas + QStringLiteral(" FROM V_TARIFARIO T") +
          (conMaestro ? QStringLiteral(" LEFT JOIN V_MA_ARTICULOS A ON A.IDARTICULO = T.IDARTICULO") : QString()) +
          QStringLiteral(" WHERE T.IDLISTA = ? AND T.TIPOLISTA = ? AND T.ID > ? AND ") + sinPolitica(QStringLiteral("T.")) +
          QStringLiteral(" ORDER BY T.ID"));

      // The results go kLote rows a statement, joined to the list by the
      // row key from a VALUES list. A short last batch repeats its last
      // row (the same values twice), so that one statement serves every
      // batch. A first row of typed NULLs, which matches no row, gives the
      // columns their types: the values themselves go as bound, with no
      // conversion per value (on SQLite a decimal cast rounds each one by
      // printing it).
      QList<int> destinos;
      for (int i = 0; i < 9; ++i)
        if (!formulas[i].isEmpty()) destinos << i;
      QString tipos = QStringLiteral("(CAST(NULL AS int)");
      QString fila = QStringLiteral("(?");
      QStringList columnasFuente{QStringLiteral("ID")};
      QStringList asignaciones;
      for (int i : destinos) {
        tipos += QStringLiteral(", CAST(NULL AS decimal(19,4))");
        fila += QStringLiteral(", ?");
        columnasFuente << QStringLiteral("V%1").arg(i);
        asignaciones << QLatin1String(kDestinos[i].columna) + QStringLiteral(" = v.V%1").arg(i);
      }
      if (conMargen) {
        tipos += QStringLiteral(", CAST(NULL AS decimal(19,4))");
        fila += QStringLiteral(", ?");
        columnasFuente << QStringLiteral("VU");
        // No margin worked out (an amount out of range): the stored one stays.
        asignaciones << QStringLiteral("UTILIDAD = COALESCE(v.VU, V_TARIFARIO.UTILIDAD)");
      }
      tipos += u')';
      fila += u')';
      QStringList filas{tipos};
      for (int k = 0; k < kLote; ++k) filas << fila;
      ado::Command escritura;
      escritura.setActiveConnection(cn);
      escritura.setPrepared(true);
      // The server writes a batch while the next rows are evaluated.
      escritura.setPipelined(true);
      asignaciones << asignacionesFijas;
      escritura.setCommandText(QStringLiteral("UPDATE V_TARIFARIO SET ") + asignaciones.join(QStringLiteral(", ")) +
                               QStringLiteral(" FROM (VALUES ") + filas.join(QStringLiteral(", ")) +
                               QStringLiteral(") AS v (") + columnasFuente.join(QStringLiteral(", ")) +
                               QStringLiteral(") WHERE V_TARIFARIO.ID = v.ID"));
      struct Resultado {
        std::int32_t id;
        std::array<vb::Currency, 9> valores;
        vb::Variant margen;
      };
      std::vector<Resultado> lote;
      lote.reserve(kLote);
      const auto escribir = [&] {
        if (lote.empty()) return;
        while (lote.size() < std::size_t(kLote)) lote.push_back(lote.back());
        QList<vb::Variant> valores;
        valores.reserve(textos.size() + (destinos.size() + 1) * kLote);
        valores << textos;
        for (const Resultado& r : lote) {
          valores << vb::Variant(r.id);
          for (int i : destinos) valores << vb::Variant(r.valores[std::size_t(i)]);
          if (conMargen) valores << r.margen;
        }
        escritura.Execute(nullptr, valores, ado::adExecuteNoRecords);
        lote.clear();
      };
      std::optional<CostoDeCompra> costo;
      if (costoAlMaestro) costo.emplace(cn, proveedor, vinculada);

      // Each formula is read once for the whole list.
      std::array<std::optional<FormulaCompilada>, 9> compiladas;
      for (int i : destinos) compiladas[std::size_t(i)].emplace(formulas[i]);

      std::optional<vb::Currency> general;
      std::int32_t ultimoId = 0;
      for (bool mas = true; mas && !cancelado;) {
        ado::Recordset rs = lectura.Execute(nullptr, {vb::Variant(lista), vb::Variant(tipo), vb::Variant(ultimoId)});
        long leidas = 0;
        for (; rs.State() != ado::adStateClosed && !rs.Eof(); rs.MoveNext()) {
          ++leidas;
          ultimoId = rs(0).Value().toLong();
          ValoresFormula v;
          v.costo = util().ValorMoneda(rs(2).Value());
          for (int n = 0; n < 8; ++n) v.clase[std::size_t(n)] = util().ValorMoneda(rs(3 + n).Value());
          if (conArticulo) {
            v.iva = tasaOGeneral(util().ValorMoneda(rs(11).Value()), general);
            v.kilos = util().ValorMoneda(rs(12).Value());
            v.m3 = util().ValorMoneda(rs(13).Value());
            v.impuestos = util().ValorMoneda(rs(14).Value());
          }
          // Each result, as stored with the decimals of article prices, is
          // what the next formulas of the row see.
          Resultado r{ultimoId, {}, vb::Variant::Null()};
          for (int i : destinos) {
            r.valores[std::size_t(i)] = common::RedondeaMoneda(compiladas[std::size_t(i)]->Evaluar(v), decimales);
            if (i == 0) v.costo = r.valores[0];
            else v.clase[std::size_t(i - 1)] = r.valores[std::size_t(i)];
          }
          if (conMargen) {
            // With the article's own VAT data; without the article, the general rate.
            const vb::Variant exento = rs(15).Value();
            try {
              r.margen = vb::Variant(CalPorcUtilidad(v.costo, vb::Currency(), v.clase[std::size_t(claseVenta - 1)],
                                                     true, listaConIva, !exento.isNull() && exento.toBool(),
                                                     util().ValorMoneda(rs(11).Value()).toDouble()));
            } catch (const vb::VbError& err) {
              vb::ErrorProtocol::log(QStringLiteral("AplicarFormulas"), err);
            }
          }
          lote.push_back(r);
          if (lote.size() == std::size_t(kLote)) escribir();
          if (costo)
            costo->Propagar(util().FormatoCodigo(vb::Trim(rs(1).Value().toString()), 25), v.costo);
          ++procesadas;
          // The notice is drawn a few times a second, not per row.
          if (ultimoAviso.elapsed() >= 100) {
            avisar();
            if (cancelado) break;
          }
        }
        mas = leidas == kBloque;
      }
      if (!cancelado) escribir();
    }
    // A cancel pressed since the last look is still honoured.
    if (!cancelado) avisar();
    if (!cancelado) tx.commit();
  } catch (const vb::VbError& e) {
    error = e.Description;
  }
  cartel.CartelCerrar();
  setEnabled(true);

  if (error) {
    HuboError = true;
    ui::MsgBox(QStringLiteral("No se pudieron aplicar las fórmulas; la lista quedó como estaba.\r\n") + *error,
               ui::vbCritical + ui::vbOKOnly, QStringLiteral("Aviso al operador..."));
    return;
  }
  if (cancelado) {
    ui::MsgBox(QStringLiteral("Proceso cancelado: la lista quedó como estaba."), ui::vbInformation,
               QStringLiteral("Aviso al usuario"));
    return;
  }
  // The shown page with what was stored, and its margins recomputed.
  CvDbGrid1->CargarPaginas();
  ui::MsgBox(QStringLiteral("Proceso Finalizado!!!\r\nFórmulas aplicadas con éxito!!!"), ui::vbInformation,
             QStringLiteral("Aviso al usuario"));
}

// ---- the formulas help panel ----------------------------------------------------

void FrmTarifario::ImgFormulasHelp_Click() { FrmformulasHelp->setVisible(true); }
void FrmTarifario::lblCerrar_Click() { FrmformulasHelp->setVisible(false); }

void FrmTarifario::lblCerrar_MouseMove() {
  QFont f = lblCerrar->font();
  f.setBold(true);
  lblCerrar->setFont(f);
}

void FrmTarifario::FrmformulasHelp_MouseMove() {
  QFont f = lblCerrar->font();
  f.setBold(false);
  lblCerrar->setFont(f);
}
