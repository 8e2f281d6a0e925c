#include "vouchers/UtilidadesLineas.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <cmath>

namespace comprobantes {

namespace {

// The typed lines behind a grid, when they are of one of the four kinds.
template <class F>
auto conLineas(const lineas::TablaLineas& t, F&& f) -> std::optional<decltype(f(lineas::LineasTareas()))> {
  if (auto* l = dynamic_cast<const lineas::LineasArticulos*>(&t)) return f(*l);
  if (auto* l = dynamic_cast<const lineas::LineasTareas*>(&t)) return f(*l);
  if (auto* l = dynamic_cast<const lineas::LineasOtrosConceptos*>(&t)) return f(*l);
  if (auto* l = dynamic_cast<const lineas::LineasItems*>(&t)) return f(*l);
  return std::nullopt;
}

// A text that is not only blanks, read without making a new one.
bool conTexto(QStringView t) {
  for (QChar c : t)
    if (c != u' ') return true;
  return false;
}

// Whether the line has a key, and the text of a text column, without making
// new texts for the common case of a cell that holds a text.
bool cuenta(const lineas::Linea& l) {
  const vb::Variant& v = l.valor(0);
  return v.type() == vb::VarType::String ? conTexto(v.toString()) : l.cuenta();
}
QString textoDe(const lineas::Linea& l, int columna) {
  const vb::Variant& v = l.valor(columna);
  return v.type() == vb::VarType::String ? v.toString() : l.textoDe(columna);
}

}  // namespace

long long LineasConCodigo(const lineas::TablaLineas& tabla) {
  if (auto n = conLineas(tabla, [](const auto& l) { return (long long)l.conClave(); })) return *n;
  long long n = 0;
  for (int i = 0; i < tabla.cantidad(); ++i)
    if (!vb::Trim(tabla.texto(i, 0)).isEmpty()) ++n;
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

std::optional<long long> FilaConCodigo(const lineas::TablaLineas& tabla, const QString& codigo, long long ignorar) {
  if (!conTexto(codigo)) return std::nullopt;
  const auto encontrada = conLineas(tabla, [&](const auto& l) -> long long {
    for (int i : l.lineasDe(codigo))
      if (i + 1LL != ignorar) return i + 1LL;
    return -1;
  });
  if (encontrada) return *encontrada < 0 ? std::nullopt : std::optional<long long>(*encontrada);
  const QString buscada = lineas::claveIndice(codigo);
  for (int i = 0; i < tabla.cantidad(); ++i)
    if (i + 1LL != ignorar && lineas::claveIndice(tabla.texto(i, 0)) == buscada) return i + 1LL;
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

QString sinMarcas(const QString& clave) { return vb::Trim(QString(clave).remove(QChar(0xFF)).remove(QChar(0))); }

}  // namespace

ResultadoTotales TotalesDeControl(const std::array<PestaniaTotales, 3>& pestanias, const lineas::LineasTareas* tareas,
                                  const lineas::LineasArticulos* articulos,
                                  const lineas::LineasOtrosConceptos* otrosConceptos, Desglose desglose,
                                  const DescripcionesGrupos& descripciones) {
  ResultadoTotales r;
  using Color = FilaTotales::Color;

  if (pestanias[0].visible) {
    long long lineas = 0;
    double minutos = 0;
    for (int i = 0; tareas && i < tareas->cantidad(); ++i) {
      const lineas::LineaTarea& t = (*tareas)[i];
      if (!cuenta(t)) continue;
      ++lineas;
      minutos += t.minutos();
    }
    const long long total = std::llround(minutos);
    const QString tiempo = QString::number(total / 60) + u':' + QString::number(total % 60);
    r.filas.append({pestanias[0].titulo, QString::number(lineas), tiempo, Color::Pestania,
                    vb::Variant(double(lineas)), vb::Variant(tiempo)});
  }

  if (pestanias[1].visible) {
    // The groups with their typed totals, found by key through a hash; the
    // first is the group of the empty key.
    r.grupos.append({QString(), std::nullopt});
    QHash<QString, qsizetype> indice{{QString(), 0}};
    QStringList primeraDescripcion{QString()};
    long long lineas = 0;
    double cantidad = 0;
    // Most lines repeat a group's key exactly as another line holds it: the
    // key as held finds its group before any normalising.
    QHash<QString, qsizetype> porTexto;
    const int columna = desglose == Desglose::PorRubro  ? lineas::colart::kRubroArticulo
                        : desglose == Desglose::PorTipo ? lineas::colart::kTipoArticulo
                                                        : lineas::colart::kCodigo;
    for (int i = 0; articulos && i < articulos->cantidad(); ++i) {
      const lineas::LineaArticulo& a = (*articulos)[i];
      if (!cuenta(a)) continue;
      const double q = a.cantidad();
      const QString crudo = textoDe(a, columna);
      auto it = porTexto.constFind(crudo);
      if (it == porTexto.constEnd()) {
        const QString clave = vb::Trim(crudo);
        const QString k = lineas::claveIndice(sinMarcas(clave));
        auto n = indice.constFind(k);
        if (n == indice.constEnd()) {
          n = indice.insert(k, r.grupos.size());
          r.grupos.append({clave, std::nullopt});
          primeraDescripcion.append(vb::Trim(a.descripcion()));
        }
        it = porTexto.insert(crudo, *n);
      }
      GrupoTotales& g = r.grupos[*it];
      g.total = g.total.value_or(0) + q;
      cantidad += q;
      ++lineas;
    }
    r.filas.append({pestanias[1].titulo, QString::number(lineas), texto(cantidad), Color::Pestania,
                    vb::Variant(double(lineas)), vb::Variant(cantidad)});
    if (lineas > 0) {
      QHash<QString, QString> nombres;
      if (desglose != Desglose::PorArticulo) {
        QStringList claves;
        for (const GrupoTotales& g : r.grupos) claves << sinMarcas(g.clave);
        nombres = descripciones(desglose, claves);
      }
      for (qsizetype i = 0; i < r.grupos.size(); ++i) {
        const GrupoTotales& g = r.grupos.at(i);
        const QString nombre = desglose == Desglose::PorArticulo
                                   ? primeraDescripcion.at(i)
                                   : nombres.value(lineas::claveIndice(sinMarcas(g.clave)));
        r.filas.append({g.clave + u'-' + nombre, QString(), g.total ? texto(*g.total) : QString(), Color::Desglose,
                        vb::Variant(), g.total ? vb::Variant(*g.total) : vb::Variant()});
      }
    }
  }

  if (pestanias[2].visible) {
    const long long lineas = otrosConceptos ? otrosConceptos->conClave() : 0;
    r.filas.append({pestanias[2].titulo, QString::number(lineas), QString(), Color::Pestania,
                    vb::Variant(double(lineas)), vb::Variant()});
  }
  r.filas.append({QString(), QString(), QString(), Color::Cierre, vb::Variant(), vb::Variant()});
  return r;
}

}  // namespace comprobantes
