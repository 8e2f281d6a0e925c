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
  Margenes margenes;
  if (clase() == 0) return margenes;
  leer(QStringLiteral("T.COSTO"), condicion, valores, costo,
       [&](qint64 id, const vb::Variant&, const std::optional<vb::Currency>& margen) {
         if (margen) margenes.append({id, *margen});
       });
  return margenes;
}

MargenesDeVentas::CostosNuevos MargenesDeVentas::DelMaestro(const QString& lista) {
  CostosNuevos costos;
  if (clase() == 0) vb::Raise(vb::errInvalidProcCall, QStringLiteral("Sin clase de venta no hay margen que seguir"));
  const corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  leer(QStringLiteral("A.COSTO"),
       QStringLiteral("T.IDLISTA = ? AND (T.COSTO <> A.COSTO OR (T.COSTO IS NULL AND A.COSTO IS NOT NULL) OR "
                      "(T.COSTO IS NOT NULL AND A.COSTO IS NULL))"),
       {vb::Variant(lista)}, std::nullopt,
       [&](qint64 id, const vb::Variant& costo, const std::optional<vb::Currency>& margen) {
         costos.append({id, costo.isNull() ? std::nullopt : std::optional(util.ValorMoneda(costo)), margen});
       });
  return costos;
}

void MargenesDeVentas::leer(const QString& columnaCosto, const QString& condicion, const QList<vb::Variant>& valores,
                            const std::optional<vb::Currency>& costo, const Fila& fila) {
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
    const vb::Variant leido = rs(2).Value();
    const vb::Currency c = costo ? *costo : util.ValorMoneda(util.SinNulo(leido));
    const vb::Currency precio = util.ValorMoneda(util.SinNulo(rs(3).Value()));
    fila(rs(0).Value().toLong(), leido, Margen(rs(1).Value().toString(), c, precio, rs(4).Value(), rs(5).Value()));
  }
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
  lotes(lote_, QStringLiteral("UTILIDAD = v.VU"), QStringLiteral("(CAST(NULL AS int), CAST(NULL AS decimal(19,4)))"),
        {QStringLiteral("ID"), QStringLiteral("VU")}, margenes.size(), [&](qsizetype i, QList<vb::Variant>& v) {
          const auto& [id, margen] = margenes.at(i);
          v << vb::Variant(static_cast<std::int32_t>(id)) << vb::Variant(margen);
        });
}

void MargenesDeVentas::Guardar(const CostosNuevos& costos) {
  lotes(loteCostos_, QStringLiteral("COSTO = v.VC, UTILIDAD = COALESCE(v.VU, V_TARIFARIO.UTILIDAD)"),
        QStringLiteral("(CAST(NULL AS int), CAST(NULL AS decimal(19,4)), CAST(NULL AS decimal(19,4)))"),
        {QStringLiteral("ID"), QStringLiteral("VC"), QStringLiteral("VU")}, costos.size(),
        [&](qsizetype i, QList<vb::Variant>& v) {
          const CostoNuevo& c = costos.at(i);
          v << vb::Variant(static_cast<std::int32_t>(c.id))
            << (c.costo ? vb::Variant(*c.costo) : vb::Variant::Null())
            << (c.margen ? vb::Variant(*c.margen) : vb::Variant::Null());
        });
}

void MargenesDeVentas::lotes(std::optional<ado::Command>& cmd, const QString& asignaciones, const QString& tipos,
                             const QStringList& columnas, qsizetype filas,
                             const std::function<void(qsizetype, QList<vb::Variant>&)>& valores) {
  if (filas == 0) return;
  if (!cmd) {
    // The values go bound.
    QString marcas = QStringLiteral("(?");
    for (qsizetype k = 1; k < columnas.size(); ++k) marcas += QStringLiteral(", ?");
    marcas += u')';
    QStringList lista{tipos};
    for (int k = 0; k < kLote; ++k) lista << marcas;
    cmd.emplace();
    cmd->setActiveConnection(db_.gCnn());
    cmd->setPrepared(true);
    cmd->setCommandText(EscrituraTarifario::FormulasPorLote({asignaciones}, lista, columnas));
  }
  for (qsizetype desde = 0; desde < filas; desde += kLote) {
    QList<vb::Variant> v;
    v.reserve(columnas.size() * kLote);
    for (qsizetype k = 0; k < kLote; ++k) valores(std::min(desde + k, filas - 1), v);
    cmd->Execute(nullptr, v, ado::adExecuteNoRecords);
  }
}
