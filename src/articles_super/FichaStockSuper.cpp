#include "articles_super/FichaStockSuper.h"

#include "articles_super/PreciosVentaSuper.h"
#include "common/Formato.h"
#include "data/Accesos.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"

namespace articulos_super {

namespace {

using accesos::util;
using valorsql::hayFila;
using valorsql::sinNulo;

QString fichaTexto(const vb::Variant& v) { return vb::Trim(sinNulo(v)); }
QString fichaImporte(const vb::Variant& v) {
  return common::FmtMoneda(vb::Variant(util().ValorMoneda(v)), vb::Variant(-1), false, 0);
}

}  // namespace

QStringList TitulosFicha() {
  return {QStringLiteral("Fecha"),   QStringLiteral("Cpte."),   QStringLiteral("Numero"),
          QStringLiteral("Entradas"), QStringLiteral("Salidas"), QStringLiteral("Unid."),
          QStringLiteral("Importe"), QStringLiteral("Nro.Lote"), QStringLiteral("Nro.Serie")};
}

const std::array<int, kColumnasFicha>& AnchosFicha() {
  static const std::array<int, kColumnasFicha> a{12, 6, 14, 12, 12, 6, 12, 12, 12};
  return a;
}

QDate DesdeFicha(const QString& texto, const QDate& hoyServidor) {
  if (const auto d = vb::parseDate(vb::Trim(texto))) return d->toQDateTime().date();
  return hoyServidor.addDays(-30);
}

std::vector<FilaFichaSuper> DatosFichaStockSuper::Cargar(const QString& idArticulo, const QDate& desde) {
  std::vector<FilaFichaSuper> r;
  ado::Connection& cn = db_.gCnn();
  const vb::Variant articulo(util().FormatoCodigo(vb::Trim(idArticulo), 25));
  {
    ado::Recordset rs = valorsql::consulta(
        cn,
        QStringLiteral("SELECT FECHA, TC, IDCOMPROBANTE, CANTIDAD, IDUNIDAD, PRECIOVENTA FROM V_MV_STOCK WHERE "
                       "IDARTICULO = ? AND FECHA >= ? AND ANULADO = 0 ORDER BY FECHA, ID"),
        {articulo, vb::Variant(vb::Date::fromQDate(desde))});
    for (; hayFila(rs); rs.MoveNext()) {
      FilaFichaSuper f;
      const vb::Variant fecha = rs(QStringLiteral("FECHA")).Value();
      f.celdas[0] = fecha.isNull() ? QString() : vb::dateText(fecha.toDate());
      f.celdas[1] = fichaTexto(rs(QStringLiteral("TC")).Value());
      f.celdas[2] = fichaTexto(rs(QStringLiteral("IDCOMPROBANTE")).Value());
      // The quantity is read as the number it is, whatever the decimal separator.
      const vb::Currency cantidad = util().ValorMoneda(rs(QStringLiteral("CANTIDAD")).Value());
      if (cantidad > vb::Currency())
        f.celdas[3] = TextoImporteVenta(cantidad);
      else
        f.celdas[4] = TextoImporteVenta(vb::Currency() - cantidad);
      f.celdas[5] = sinNulo(rs(QStringLiteral("IDUNIDAD")).Value());
      f.celdas[6] = fichaImporte(rs(QStringLiteral("PRECIOVENTA")).Value());
      r.push_back(std::move(f));
    }
  }
  // Balances and reservations show whether or not a movement is recent.
  FilaFichaSuper titulo;
  titulo.tipo = TipoFilaFicha::TituloSaldos;
  titulo.celdas[2] = QStringLiteral("Saldos en Uds");
  r.push_back(titulo);
  {
    ado::Recordset rs = valorsql::consulta(
        cn,
        QStringLiteral("SELECT IDDEPOSITO, NROLOTE, NROSERIE, COALESCE(SUM(CANTIDADUD), 0) AS KT_CANTIDAD FROM "
                       "V_MV_STOCK WHERE IDARTICULO = ? AND ANULADO = 0 GROUP BY IDDEPOSITO, NROLOTE, NROSERIE "
                       "ORDER BY IDDEPOSITO, COALESCE(NROLOTE, ''), COALESCE(NROSERIE, '')"),
        {articulo});
    for (; hayFila(rs); rs.MoveNext()) {
      FilaFichaSuper f;
      f.tipo = TipoFilaFicha::Saldo;
      f.celdas[0] = QStringLiteral("DEPOSITO");
      f.celdas[1] = fichaTexto(rs(QStringLiteral("IDDEPOSITO")).Value());
      f.celdas[2] = QStringLiteral("SALDO");
      f.celdas[3] = fichaImporte(rs(QStringLiteral("KT_CANTIDAD")).Value());
      f.celdas[7] = fichaTexto(rs(QStringLiteral("NROLOTE")).Value());
      f.celdas[8] = fichaTexto(rs(QStringLiteral("NROSERIE")).Value());
      r.push_back(std::move(f));
    }
  }
  titulo.tipo = TipoFilaFicha::TituloReservas;
  titulo.celdas[2] = QStringLiteral("Reservas (Rtos/Ped.preparados)");
  r.push_back(titulo);
  {
    ado::Recordset rs = valorsql::consulta(
        cn, QStringLiteral("SELECT IDDEPOSITO, CANTIDAD FROM STK_RESERVAS WHERE IDARTICULO = ? ORDER BY IDDEPOSITO"),
        {articulo});
    for (; hayFila(rs); rs.MoveNext()) {
      const vb::Variant cantidad = rs(QStringLiteral("CANTIDAD")).Value();
      if (cantidad.isNull() || util().ValorMoneda(cantidad) == vb::Currency()) continue;
      FilaFichaSuper f;
      f.tipo = TipoFilaFicha::Reserva;
      f.celdas[0] = QStringLiteral("DEPOSITO");
      f.celdas[1] = fichaTexto(rs(QStringLiteral("IDDEPOSITO")).Value());
      f.celdas[2] = QStringLiteral("SALDO");
      f.celdas[3] = fichaImporte(cantidad);
      r.push_back(std::move(f));
    }
  }
  return r;
}

QString DatosFichaStockSuper::CuentaComprobante(const QString& tc, const QString& numero) {
  const QString tipo = vb::Trim(tc).toUpper();
  if (tipo != QLatin1String("FCC") && tipo != QLatin1String("FPC")) return QString();
  const ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT CUENTA FROM C_MV_CPTE WHERE UPPER(LTRIM(RTRIM(TC))) = ? AND "
                     "LTRIM(RTRIM(IDCOMPROBANTE)) = ? ORDER BY ID"),
      {vb::Variant(tipo), vb::Variant(vb::Trim(numero))});
  return hayFila(rs) ? fichaTexto(rs(QStringLiteral("CUENTA")).Value()) : QString();
}

}  // namespace articulos_super
