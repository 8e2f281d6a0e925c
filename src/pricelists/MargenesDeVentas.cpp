#include "MargenesDeVentas.h"
#include "EscrituraTarifario.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/VbError.h"

#include <QStringList>

namespace {

// Rows a statement stores: a short last batch repeats its last row.
constexpr int kLote = 250;

}  // namespace

MargenesDeVentas::MargenesDeVentas(DB_Dll& db) : MargenesDeVentas(db, filanueva::ajustesConfigurados()) {}

MargenesDeVentas::MargenesDeVentas(DB_Dll& db, const filanueva::AjustesLista& ajustes) : db_(db), ajustes_(ajustes) {}

int MargenesDeVentas::clase() const { return ajustes_.claseVenta; }

std::optional<vb::Currency> MargenesDeVentas::Margen(const QString& lista, const vb::Currency& costo,
                                                     const vb::Currency& precio, const vb::Variant& exento,
                                                     const vb::Variant& tasa) {
  if (clase() == 0 || exento.isNull() || tasa.isNull()) return std::nullopt;
  auto it = conIva_.find(lista);
  if (it == conIva_.end())
    it = conIva_.emplace(lista, filanueva::listaConIva(db_, lista, QStringLiteral("V")).value_or(false)).first;
  filanueva::Iva iva = ajustes_.iva;
  iva.destinoConIva = it->second;
  const corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  try {
    return filanueva::margenDeLista(costo, precio, iva, exento.toBool(), util.ValorMoneda(tasa));
  } catch (const vb::VbError& e) {
    // A margin beyond the range of amounts: the grid keeps the loaded one, so does the row.
    if (e.Number != vb::errOverflow) throw;
    return std::nullopt;
  }
}

MargenesDeVentas::Margenes MargenesDeVentas::DeFilas(const QString& condicion, const QList<vb::Variant>& valores,
                                                     const std::optional<vb::Currency>& costo) {
  return leer(QStringLiteral("T.COSTO"), condicion, valores, costo);
}

MargenesDeVentas::Margenes MargenesDeVentas::DelMaestro(const QString& lista) {
  // The row takes NULL for an article without a cost, or missing.
  return leer(QStringLiteral("A.COSTO"),
              QStringLiteral("T.IDLISTA = ? AND (T.COSTO <> A.COSTO OR (T.COSTO IS NULL AND A.COSTO IS NOT NULL) OR "
                             "(T.COSTO IS NOT NULL AND A.COSTO IS NULL))"),
              {vb::Variant(lista)}, std::nullopt);
}

MargenesDeVentas::Margenes MargenesDeVentas::leer(const QString& columnaCosto, const QString& condicion,
                                                  const QList<vb::Variant>& valores,
                                                  const std::optional<vb::Currency>& costo) {
  Margenes margenes;
  if (clase() == 0) return margenes;
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT T.ID, T.IDLISTA, %2, T.PRECIO%1, A.EXENTO, A.TASAIVA FROM V_TARIFARIO T LEFT JOIN "
                     "V_MA_ARTICULOS A ON A.IDARTICULO = T.IDARTICULO WHERE T.TIPOLISTA = 'V' AND ")
              .arg(clase())
              .arg(columnaCosto) +
          condicion,
      valores);
  if (rs.State() == ado::adStateClosed)
    vb::Raise(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudo leer la lista de precios"));
  const corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Currency c = costo ? *costo : util.ValorMoneda(util.SinNulo(rs(2).Value()));
    const vb::Currency precio = util.ValorMoneda(util.SinNulo(rs(3).Value()));
    if (const auto m = Margen(rs(1).Value().toString(), c, precio, rs(4).Value(), rs(5).Value()))
      margenes.append({rs(0).Value().toLong(), *m});
  }
  return margenes;
}

QString MargenesDeVentas::Asignacion(const Margenes& margenes) const {
  if (margenes.isEmpty()) return {};
  QString casos;
  for (const auto& [id, margen] : margenes)
    casos += QStringLiteral(" WHEN ") + QString::number(id) + QStringLiteral(" THEN ") +
             valorsql::importe(db_, vb::Variant(margen));
  return QStringLiteral(", UTILIDAD = CASE ID") + casos + QStringLiteral(" ELSE UTILIDAD END");
}

void MargenesDeVentas::Guardar(const Margenes& margenes) {
  if (margenes.isEmpty()) return;
  if (!lote_) {
    // A first row of typed NULLs, which matches no row, gives the values'
    // columns their types; the values go bound.
    QStringList filas{QStringLiteral("(CAST(NULL AS int), CAST(NULL AS decimal(19,4)))")};
    for (int k = 0; k < kLote; ++k) filas << QStringLiteral("(?, ?)");
    lote_.emplace();
    lote_->setActiveConnection(db_.gCnn());
    lote_->setPrepared(true);
    lote_->setCommandText(EscrituraTarifario::FormulasPorLote({QStringLiteral("UTILIDAD = v.VU")}, filas,
                                                              {QStringLiteral("ID"), QStringLiteral("VU")}));
  }
  for (qsizetype desde = 0; desde < margenes.size(); desde += kLote) {
    QList<vb::Variant> valores;
    valores.reserve(2 * kLote);
    for (qsizetype k = 0; k < kLote; ++k) {
      const auto& [id, margen] = margenes.at(std::min(desde + k, margenes.size() - 1));
      valores << vb::Variant(static_cast<std::int32_t>(id)) << vb::Variant(margen);
    }
    lote_->Execute(nullptr, valores, ado::adExecuteNoRecords);
  }
}
