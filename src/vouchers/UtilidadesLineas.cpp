#include "vouchers/UtilidadesLineas.h"

#include "common/Formato.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <cmath>

namespace comprobantes {

bool EsLinea(const QString& codigo) { return !vb::Trim(codigo).isEmpty(); }

long long CuentaLineas(const QStringList& columnaCero) {
  long long n = 0;
  for (qsizetype fila = 1; fila < columnaCero.size(); ++fila)
    if (EsLinea(columnaCero.at(fila))) ++n;
  return n;
}

bool LineasCaben(long long usadas, long long agregar, long long porHoja) { return usadas + agregar <= porHoja; }

bool NumeroEsFraccion(double numero) {
  // The whole neighbour in double precision: no 16-bit rounding, so no
  // number is too large to ask about.
  return numero - std::nearbyint(numero) != 0;
}

bool NumeroEsFraccion(const vb::Variant& numero) {
  return NumeroEsFraccion(corwprint::Utilidades::instancia().ValorDoble(numero.toString()));
}

QString CodigoComparable(const QString& codigo) { return vb::Trim(codigo).toCaseFolded(); }

// ---- index of codes ----------------------------------------------------------

void IndiceCodigos::Vaciar() {
  filasPorCodigo_.clear();
  codigoDeFila_.clear();
  filas_ = 0;
}

void IndiceCodigos::Reconstruir(const QStringList& columnaCero) {
  Vaciar();
  for (qsizetype fila = 1; fila < columnaCero.size(); ++fila) Cambiar(fila, columnaCero.at(fila));
}

void IndiceCodigos::Cambiar(long long fila, const QString& codigo) {
  if (fila < 1) return;
  const auto anterior = codigoDeFila_.constFind(fila);
  if (anterior != codigoDeFila_.constEnd()) {
    std::vector<long long>& filas = filasPorCodigo_[*anterior];
    filas.erase(std::lower_bound(filas.begin(), filas.end(), fila));
    if (filas.empty()) filasPorCodigo_.remove(*anterior);
    codigoDeFila_.erase(anterior);
    --filas_;
  }
  if (!EsLinea(codigo)) return;
  const QString clave = CodigoComparable(codigo);
  std::vector<long long>& filas = filasPorCodigo_[clave];
  filas.insert(std::lower_bound(filas.begin(), filas.end(), fila), fila);
  codigoDeFila_.insert(fila, clave);
  ++filas_;
}

void IndiceCodigos::Desplazar(long long desdeFila, long long cuantas) {
  if (cuantas == 0) return;
  QHash<long long, QString> movidas;
  for (auto it = codigoDeFila_.begin(); it != codigoDeFila_.end(); ++it)
    movidas.insert(it.key() >= desdeFila ? it.key() + cuantas : it.key(), it.value());
  codigoDeFila_ = std::move(movidas);
  for (auto it = filasPorCodigo_.begin(); it != filasPorCodigo_.end(); ++it)
    for (long long& f : it.value())
      if (f >= desdeFila) f += cuantas;
}

std::optional<long long> IndiceCodigos::Buscar(const QString& codigo, long long ignorar) const {
  const auto it = filasPorCodigo_.constFind(CodigoComparable(codigo));
  if (it == filasPorCodigo_.constEnd() || !EsLinea(codigo)) return std::nullopt;
  for (long long fila : *it)
    if (fila != ignorar) return fila;
  return std::nullopt;
}

// ---- control totals ----------------------------------------------------------

long ColorDeFila(FilaTotales::Color color) {
  const auto rgb = [](long r, long g, long b) { return r | (g << 8) | (b << 16); };
  switch (color) {
    case FilaTotales::Color::Pestania:
      return rgb(255, 255, 192);
    case FilaTotales::Color::Desglose:
      return rgb(255, 224, 192);
    case FilaTotales::Color::Cierre:
      break;
  }
  return rgb(0, 0, 255);
}

namespace {

// A number as the grid shows it: the plain text of the regional settings.
QString texto(double v) { return vb::Variant(v).toString(); }

QString claveDeGrupo(const QString& clave) {
  return CodigoComparable(QString(clave).remove(QChar(0xFF)).remove(QChar(0)));
}

}  // namespace

ResultadoTotales TotalesDeControl(const std::array<PestaniaTotales, 3>& pestanias,
                                  const QList<TareaParaTotales>& tareas,
                                  const QList<ArticuloParaTotales>& articulos, const QStringList& otrosConceptos,
                                  Desglose desglose, const DescripcionesGrupos& descripciones) {
  ResultadoTotales r;
  corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  using Color = FilaTotales::Color;

  if (pestanias[0].visible) {
    long long lineas = 0;
    double minutos = 0;
    for (const TareaParaTotales& t : tareas) {
      if (!EsLinea(t.codigo)) continue;
      ++lineas;
      minutos += common::HorasAMinutos(t.tiempo, QStringLiteral("HHHH"), QStringLiteral("MM"), true);
    }
    const long long total = static_cast<long long>(std::nearbyint(minutos));
    r.filas.append({pestanias[0].titulo, QString::number(lineas),
                    QString::number(total / 60) + u':' + QString::number(total % 60), Color::Pestania});
  }

  if (pestanias[1].visible) {
    // The groups with their typed totals, found by key through a hash; the
    // first is the group of the empty key.
    r.grupos.append({QString(), std::nullopt});
    QHash<QString, qsizetype> indice{{QString(), 0}};
    QList<QString> primeraDescripcion{QString()};
    long long lineas = 0;
    double cantidad = 0;
    for (const ArticuloParaTotales& a : articulos) {
      if (!EsLinea(a.codigo)) continue;
      const double q = util.ValorDoble(a.cantidad);
      const QString clave = vb::Trim(desglose == Desglose::PorRubro  ? a.rubro
                                     : desglose == Desglose::PorTipo ? a.tipo
                                                                     : a.codigo);
      const QString k = claveDeGrupo(clave);
      auto it = indice.constFind(k);
      if (it == indice.constEnd()) {
        it = indice.insert(k, r.grupos.size());
        r.grupos.append({clave, std::nullopt});
        primeraDescripcion.append(vb::Trim(a.descripcion));
      }
      GrupoTotales& g = r.grupos[*it];
      g.total = g.total.value_or(0) + q;
      cantidad += q;
      ++lineas;
    }
    r.filas.append({pestanias[1].titulo, QString::number(lineas), texto(cantidad), Color::Pestania});
    if (lineas > 0) {
      QHash<QString, QString> nombres;
      if (desglose != Desglose::PorArticulo) {
        QStringList claves;
        for (const GrupoTotales& g : r.grupos) claves << vb::Trim(QString(g.clave).remove(QChar(0xFF)).remove(QChar(0)));
        nombres = descripciones(desglose, claves);
      }
      for (qsizetype i = 0; i < r.grupos.size(); ++i) {
        const GrupoTotales& g = r.grupos.at(i);
        const QString nombre = desglose == Desglose::PorArticulo
                                   ? primeraDescripcion.at(i)
                                   : nombres.value(CodigoComparable(QString(g.clave).remove(QChar(0xFF)).remove(QChar(0))));
        r.filas.append({g.clave + u'-' + nombre, QString(), g.total ? texto(*g.total) : QString(), Color::Desglose});
      }
    }
  }

  if (pestanias[2].visible) {
    long long lineas = 0;
    for (const QString& c : otrosConceptos)
      if (EsLinea(c)) ++lineas;
    r.filas.append({pestanias[2].titulo, QString::number(lineas), QString(), Color::Pestania});
  }
  r.filas.append({QString(), QString(), QString(), Color::Cierre});
  return r;
}

}  // namespace comprobantes
