#include "articles/costos/Stock.h"

#include "articles/DatosArticulo.h"
#include "config/EstadoConfig.h"
#include "data/Accesos.h"
#include "articles/costos/Lectura.h"
#include "voucher_lines/Lineas.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace articulos {

namespace {

using accesos::util;
using lectura::columna;
using lectura::leer;

QString fijo(const QString& texto, int ancho) { return texto.left(ancho).leftJustified(ancho, u' '); }

QString articulo25(const QString& codigo) { return util().FormatoCodigo(codigo, 25); }
QString codigo4(const QString& codigo) { return util().FormatoCodigo(codigo, 4); }

// The routine's error dialog of the data layer: 4 repeats, 5 goes on.
vb::ErrorProtocol::Handler dialogo(DB_Dll& db, const char* rutina) {
  return [&db, rutina](const vb::VbError& e) { return int(db.TratamientoErrores(e, 18, QLatin1String(rutina))); };
}

QString claveArticulo(const QString& codigo) { return articulo25(vb::Trim(codigo)).toUpper(); }
QString claveUnidad(const QString& unidad) { return codigo4(vb::Trim(unidad)).toUpper(); }

}  // namespace

// The read-ahead: keys formatted as stored, upper-cased (codes compare
// without regard to case).
struct Stock::Precarga {
  QSet<QString> articulos;
  QHash<QString, QString> base;     // article -> base unit, trimmed
  QHash<QString, double> filas;     // article|from|to -> coefficient (the first row read)
};

void Stock::precargarEquivalencias(const QStringList& articulos) {
  QStringList codigos;
  QSet<QString> vistos;
  for (const QString& a : articulos)
    if (!vb::Trim(a).isEmpty() && !vistos.contains(claveArticulo(a))) {
      vistos.insert(claveArticulo(a));
      codigos << articulo25(vb::Trim(a));
    }
  QList<std::pair<QString, QString>> bases;
  QList<FilaEquivalencia> filas;
  constexpr int kTanda = 500;
  for (int desde = 0; desde < codigos.size(); desde += kTanda) {
    const QStringList tanda = codigos.mid(desde, kTanda);
    QList<vb::Variant> valores;
    for (const QString& c : tanda) valores << vb::Variant(c);
    const QString marcas = QStringList(QList<QString>(tanda.size(), QStringLiteral("?"))).join(u',');
    ado::Recordset rs = valorsql::consulta(
        db_.gCnn(), QStringLiteral("SELECT IDARTICULO, IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO IN (") + marcas + u')',
        valores);
    for (; !rs.Eof(); rs.MoveNext()) bases.append({columna(rs, "IDARTICULO"), columna(rs, "IDUNIDAD")});
    rs = valorsql::consulta(db_.gCnn(),
                            QStringLiteral("SELECT IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE FROM S_TA_EQUIV "
                                           "WHERE IDARTICULO IN (") + marcas + u')',
                            valores);
    for (; !rs.Eof(); rs.MoveNext())
      filas.append({columna(rs, "IDARTICULO"), columna(rs, "IDUNIDAD"), columna(rs, "IDUNIDAD_EQUIV"),
                    columna(rs, "COEFICIENTE")});
  }
  precargarEquivalencias(codigos, bases, filas);
}

void Stock::precargarEquivalencias(const QStringList& articulos, const QList<std::pair<QString, QString>>& unidadesBase,
                                   const QList<FilaEquivalencia>& filas) {
  auto p = std::make_shared<Precarga>();
  for (const QString& a : articulos)
    if (!vb::Trim(a).isEmpty()) p->articulos.insert(claveArticulo(a));
  for (const auto& [articulo, unidad] : unidadesBase) {
    const QString k = claveArticulo(articulo);
    if (p->articulos.contains(k)) p->base.insert(k, vb::Trim(unidad));
  }
  for (const FilaEquivalencia& f : filas) {
    const QString k = claveArticulo(f.articulo) + u'|' + claveUnidad(f.unidad) + u'|' + claveUnidad(f.equivalente);
    if (!p->filas.contains(k)) p->filas.insert(k, util().ValorDoble(f.coeficiente));
  }
  precarga_ = std::move(p);
}

void ItemCantidad::setCodigo(const QString& codigo) { Codigo = fijo(codigo, 25); }
void ItemCantidad::setUnidad(const QString& unidad) { Unidad = fijo(unidad, 4); }

vb::Currency AplicaCoeficienteEquivalencia(vb::Currency importe, const QString& operador, double coeficiente) {
  if (coeficiente == 0 || importe == vb::Currency()) return importe;
  if (operador == u"*") return vb::Currency::fromDouble(importe.toDouble() * coeficiente);
  if (operador == u"/") return vb::Currency::fromDouble(importe.toDouble() / coeficiente);
  return {};
}

std::optional<Equivalencia> BuscaEquivalencia(const LeeEquivalencia& fila, const QString& unidad,
                                              const QString& equivalente, const QString& base, const QString& kilos) {
  if (const auto c = fila(unidad, equivalente)) return Equivalencia{QStringLiteral("/"), *c};
  if (const auto c = fila(equivalente, unidad)) return Equivalencia{QStringLiteral("*"), *c};
  if (vb::Trim(kilos).isEmpty() || !vb::EqualsNoCase(vb::Trim(equivalente), vb::Trim(kilos))) return std::nullopt;
  if (vb::EqualsNoCase(vb::Trim(base), vb::Trim(unidad))) return std::nullopt;
  const auto c1 = fila(unidad, base);
  if (!c1) return std::nullopt;
  const auto c2 = fila(equivalente, base);
  if (!c2) return std::nullopt;
  return Equivalencia{QStringLiteral("/"), *c1 * *c2};
}

bool Stock::IdArticuloTieneInsumos(const QString& articulo, QList<ItemCantidad>& lista, bool soloVerifica) const {
  bool tiene = false;
  vb::ErrorProtocol e(dialogo(db_, "IdArticuloTieneInsumos"));
  ado::Recordset rs;
  e.run([&] {
    DatosArticulo(db_).AbrirInsumosDe(articulo25(vb::Trim(articulo)), rs);
    lista = {ItemCantidad{}};
    tiene = !rs.Eof();
  });
  if (!tiene || soloVerifica) return tiene;
  e.run([&] {
    for (; !rs.Eof(); rs.MoveNext()) {
      ItemCantidad& ultimo = lista.last();
      ultimo.setCodigo(columna(rs, "IDARTICULOINSUMO"));
      ultimo.setUnidad(columna(rs, "IDUNIDADINSUMO"));
      ultimo.Cantidad = util().ValorDoble(columna(rs, "CANTIDAD"));
      lista.append(ItemCantidad{});
    }
  });
  return tiene;
}

QString Stock::UnidadBaseArticulo(const QString& articulo) const {
  if (precarga_ && precarga_->articulos.contains(claveArticulo(articulo)))
    return precarga_->base.value(claveArticulo(articulo));
  ado::Recordset rs = leer(db_, QStringLiteral("SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                                    valorsql::texto(db_, articulo25(articulo)));
  return rs.Eof() ? QString() : vb::Trim(columna(rs, "IDUNIDAD"));
}

bool Stock::IdArticuloTieneEquivalencias(const QString& articulo, const QString& equivalente, QString& operador,
                                         QString& unidad, double& coeficiente, bool& sinUnidad) const {
  coeficiente = 0;
  sinUnidad = false;
  bool encontrada = false;
  vb::ErrorProtocol e(dialogo(db_, "IdArticuloTieneEquivalencias"));
  QString enUso;
  e.run([&] { enUso = !unidad.isEmpty() ? unidad : UnidadBaseArticulo(articulo); });
  if (e.left()) return false;
  sinUnidad = vb::Trim(enUso).isEmpty();
  if (sinUnidad) return false;
  unidad = enUso;
  const QString codigo = valorsql::texto(db_, articulo25(vb::Trim(articulo)));
  const bool precargado = precarga_ && precarga_->articulos.contains(claveArticulo(articulo));
  const LeeEquivalencia fila = [&](const QString& desde, const QString& hacia) -> std::optional<double> {
    std::optional<double> c;
    if (precargado) {
      const auto it =
          precarga_->filas.constFind(claveArticulo(articulo) + u'|' + claveUnidad(desde) + u'|' + claveUnidad(hacia));
      if (it != precarga_->filas.cend()) c = *it;
      return c;
    }
    e.run([&] {
      ado::Recordset rs = leer(db_, QStringLiteral("SELECT COEFICIENTE FROM S_TA_EQUIV WHERE IDARTICULO = ") + codigo +
                                        QStringLiteral(" AND IDUNIDAD = ") + valorsql::texto(db_, codigo4(vb::Trim(desde))) +
                                        QStringLiteral(" AND IDUNIDAD_EQUIV = ") +
                                        valorsql::texto(db_, codigo4(vb::Trim(hacia))));
      if (!rs.Eof()) c = util().ValorDoble(columna(rs, "COEFICIENTE"));
    });
    return c;
  };
  // The base unit matters only for the kilogram chain: read it then.
  const QString kilos = estadoConfig().gUnidadMedidaKG;
  QString base;
  const bool aKilos = !vb::Trim(kilos).isEmpty() && vb::EqualsNoCase(vb::Trim(equivalente), vb::Trim(kilos));
  if (aKilos) e.run([&] { base = UnidadBaseArticulo(articulo); });
  if (const auto eq = BuscaEquivalencia(fila, enUso, equivalente, aKilos && !base.isEmpty() ? base : enUso, kilos)) {
    operador = eq->operador;
    coeficiente = eq->coeficiente;
    encontrada = true;
  }
  return encontrada;
}

std::optional<Equivalencia> Stock::equivalenciaDe(const QString& articulo, QString& unidad,
                                                  const QString& equivalente) const {
  Equivalencia eq;
  bool sinUnidad = false;
  if (!IdArticuloTieneEquivalencias(articulo, equivalente, eq.operador, unidad, eq.coeficiente, sinUnidad))
    return std::nullopt;
  return eq;
}

double Stock::ConvierteUnidadEquivalente(const QString& articulo, QString& unidad, double cantidad,
                                         const QString& equivalente) const {
  if (cantidad == 0) return 0;
  if (vb::EqualsNoCase(unidad, equivalente)) return cantidad;
  const std::optional<Equivalencia> eq = equivalenciaDe(articulo, unidad, equivalente);
  double valor = 0;
  if (eq && eq->operador == u"/")
    valor = eq->coeficiente * cantidad;
  else if (eq && eq->operador == u"*" && eq->coeficiente != 0)
    valor = cantidad / eq->coeficiente;
  return vb::Currency::fromDouble(valor).toDouble();
}

double Stock::ConvierteUnidadEquivalenteInversa(const QString& articulo, QString& unidad, double cantidad,
                                                const QString& equivalente) const {
  if (cantidad == 0) return 0;
  if (vb::EqualsNoCase(unidad, equivalente)) return cantidad;
  const std::optional<Equivalencia> eq = equivalenciaDe(articulo, unidad, equivalente);
  if (!eq) return cantidad;
  if (eq->operador == u"*") return eq->coeficiente * cantidad;
  if (eq->operador == u"/") {
    // A stored coefficient of 0 gives no quantity at all: the caller decides
    // what a unit it cannot convert means.
    if (eq->coeficiente == 0) vb::Raise(vb::errDivisionByZero);
    return cantidad / eq->coeficiente;
  }
  return 0;
}

void Stock::ControlStock(const QString& deposito, const QString& articulo, const QString& unidad,
                         double& cantidad) const {
  if (vb::Trim(articulo).isEmpty()) return;
  vb::ErrorProtocol e(dialogo(db_, "ControlStock"));
  const QString codigo = valorsql::texto(db_, articulo25(articulo));
  QString sql;
  if (estadoConfig().gUsaStockUdKg)
    sql = QStringLiteral("SELECT CANTIDADUD AS STOCK FROM STK_STOCK_UDKG WHERE IDARTICULO = ") + codigo +
          QStringLiteral(" AND IDDEPOSITO = ") + valorsql::texto(db_, codigo4(deposito));
  else if (!vb::Trim(deposito).isEmpty())
    sql = QStringLiteral("SELECT STOCK AS STOCK FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = ") + codigo +
          QStringLiteral(" AND EQUIVALENCIA = ") + valorsql::texto(db_, codigo4(unidad)) +
          QStringLiteral(" AND IDDEPOSITO = ") + valorsql::texto(db_, codigo4(deposito));
  else
    sql = QStringLiteral("SELECT SUM(STOCK) AS STOCK FROM STK_SALDOS_UNIDADES WHERE IDARTICULO = ") + codigo +
          QStringLiteral(" AND EQUIVALENCIA = ") + valorsql::texto(db_, codigo4(unidad));
  e.run([&] {
    ado::Recordset rs = leer(db_, sql);
    cantidad = rs.Eof() ? 0 : util().ValorDoble(columna(rs, "STOCK"));
  });
}

void Stock::CalculaEquivalenciasLinea(lineas::LineasArticulos& lineas, int linea) const {
  using namespace lineas::colart;
  if (!lineas.existe(linea)) return;
  const lineas::LineaArticulo& l = lineas[linea];
  const EstadoConfig& cfg = estadoConfig();
  const auto igual = [](const QString& a, const QString& b) { return vb::EqualsNoCase(a, b); };
  const auto convierte = [&](const QString& hacia) {
    QString unidad = vb::Trim(l.unidad());
    return vb::Variant(ConvierteUnidadEquivalente(l.codigo(), unidad, l.importeDe(kCantidad).toDouble(), hacia));
  };
  if (!l.pideEquivalencia())
    lineas.poner(linea, kCantidadBl,
                 igual(l.unidadEquiv(), cfg.gUnidadMedidaBL) ? l.valor(kCantidadEquiv) : convierte(cfg.gUnidadMedidaBL));
  // Cubic metres, then kilograms: a line kept in that unit gives its own
  // quantity, one whose equivalent unit it is gives the equivalent quantity.
  const std::pair<int, QString> destinos[] = {{kCantidadM3, cfg.gUnidadMedidaM3}, {kCantidadKg, cfg.gUnidadMedidaKG}};
  for (const auto& [col, unidad] : destinos) {
    if (igual(l.unidadEquiv(), unidad))
      lineas.poner(linea, col, igual(l.unidad(), l.unidadEquiv()) ? l.valor(kCantidad) : l.valor(kCantidadEquiv));
    else
      lineas.poner(linea, col, convierte(unidad));
  }
}

}  // namespace articulos
