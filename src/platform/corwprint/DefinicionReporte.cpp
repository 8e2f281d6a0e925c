#include "platform/corwprint/DefinicionReporte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace corwprint {

QStringList SeccionReporte::Tablas() const {
  QStringList t{principal};
  for (const UnionReporte& u : uniones) t << u.tabla;
  return t;
}

QStringList DefinicionReporte::Tablas() const {
  QStringList t{principal};
  for (const UnionReporte& u : uniones) t << u.tabla;
  return t;
}

QString ArchivoDefinicion(const QString& carpeta, const QString& reporte) {
  QString nombre = reporte.trimmed();
  nombre = nombre.mid(std::max(nombre.lastIndexOf(u'\\'), nombre.lastIndexOf(u'/')) + 1);
  const qsizetype punto = nombre.lastIndexOf(u'.');
  if (punto > 0 && nombre.mid(punto).compare(QStringLiteral(".rpt"), Qt::CaseInsensitive) == 0)
    nombre = nombre.left(punto);
  if (nombre.isEmpty()) return {};
  const QString buscado = nombre + QStringLiteral(".json");
  const QDir dir(carpeta);
  if (QFileInfo(dir.filePath(buscado)).isFile()) return dir.filePath(buscado);
  for (const QString& f : dir.entryList({QStringLiteral("*.json")}, QDir::Files))
    if (f.compare(buscado, Qt::CaseInsensitive) == 0) return dir.filePath(f);
  return {};
}

namespace {
namespace definicion {

int alineacion(const QString& a) {
  int h = Qt::AlignLeft;
  if (a == u"derecha") h = Qt::AlignRight;
  else if (a == u"centro") h = Qt::AlignHCenter;
  return h | Qt::AlignVCenter;
}

QRectF caja(const QJsonObject& o) {
  return {o.value(u"x").toDouble(), o.value(u"y").toDouble(), o.value(u"ancho").toDouble(),
          o.value(u"alto").toDouble(4)};
}

// Field and values of a "cuando" or "salvo": a list of values, or one value.
QList<std::pair<QString, QStringList>> valoresPorCampo(const QJsonValue& v) {
  QList<std::pair<QString, QStringList>> l;
  const QJsonObject o = v.toObject();
  for (auto it = o.begin(); it != o.end(); ++it) {
    QStringList valores;
    if (it->isArray())
      for (const QJsonValue& x : it->toArray()) valores << x.toString();
    else
      valores << it->toString();
    l.append({it.key(), valores});
  }
  return l;
}

CondicionFila condicion(const QJsonObject& o) {
  return {valoresPorCampo(o.value(u"cuando")), valoresPorCampo(o.value(u"salvo"))};
}

BandaReporte banda(const QJsonValue& v) {
  BandaReporte b;
  const QJsonObject o = v.toObject();
  b.alto = o.value(u"alto").toDouble();
  b.condicion = condicion(o);
  for (const QJsonValue& ev : o.value(u"elementos").toArray()) {
    const QJsonObject e = ev.toObject();
    ElementoReporte el;
    el.caja = caja(e);
    if (e.contains(u"imagen") || e.contains(u"archivo")) {
      el.tipo = ElementoReporte::Tipo::Imagen;
      el.imagen = e.value(u"imagen").toString();
      el.archivo = e.value(u"archivo").toString();
    } else if (e.value(u"linea").toBool()) {
      el.tipo = ElementoReporte::Tipo::Linea;
    } else if (e.value(u"marco").toBool() && !e.contains(u"texto")) {
      el.tipo = ElementoReporte::Tipo::Marco;
    }
    el.texto = e.value(u"texto").toString();
    el.alineacion = alineacion(e.value(u"alinear").toString());
    el.puntos = e.value(u"puntos").toDouble();
    el.negrita = e.value(u"negrita").toBool();
    el.ajustar = e.value(u"ajustar").toBool();
    el.condicion = condicion(e);
    b.elementos << el;
  }
  return b;
}

QList<std::pair<QString, QString>> pares(const QJsonValue& v) {
  QList<std::pair<QString, QString>> l;
  const QJsonObject o = v.toObject();
  for (auto it = o.begin(); it != o.end(); ++it) l.append({it.key(), it->toString()});
  return l;
}

// The main table, its joins and its order of a "tablas" object.
void leerTablas(const QJsonObject& tablas, QString& principal, QList<UnionReporte>& uniones, QStringList& orden) {
  principal = tablas.value(u"principal").toString();
  for (const QJsonValue& uv : tablas.value(u"uniones").toArray()) {
    const QJsonObject u = uv.toObject();
    UnionReporte un;
    un.tabla = u.value(u"tabla").toString();
    un.desde = u.value(u"desde").toString();
    un.campos = pares(u.value(u"campos"));
    for (const QJsonValue& c : u.value(u"comoTexto").toArray()) un.comoTexto << c.toString();
    uniones << un;
  }
  for (const QJsonValue& c : tablas.value(u"orden").toArray()) orden << c.toString();
}

QStringList textos(const QJsonValue& v) {
  QStringList l;
  for (const QJsonValue& x : v.toArray()) l << x.toString();
  return l;
}

// A definition is a few kilobytes: one far larger is no definition, and is
// not read into memory to find that out.
constexpr qint64 kBytesDefinicion = 2 * 1024 * 1024;
constexpr qsizetype kElementosDefinicion = 20000;

// The keys of an element that an earlier form of the format had: a
// definition written so is told, not printed with its elements unconditioned.
constexpr const char16_t* kClavesAnteriores[] = {u"requiere", u"vacios"};

// The bands and elements of a definition, as it would be laid out; anterior
// names a key of an element the format no longer has.
qsizetype elementos(const QJsonObject& o, QString& anterior) {
  qsizetype n = 0;
  const auto deBanda = [&](const QJsonValue& b) {
    if (!b.isObject()) return;
    const QJsonArray es = b.toObject().value(u"elementos").toArray();
    n += 1 + es.size();
    for (const QJsonValue& e : es)
      for (const char16_t* clave : kClavesAnteriores)
        if (anterior.isEmpty() && e.toObject().contains(clave)) anterior = QString::fromUtf16(clave);
  };
  for (const char16_t* clave : {u"encabezado", u"pie", u"final"}) deBanda(o.value(clave));
  for (const QJsonValue& b : o.value(u"detalle").toArray()) deBanda(b);
  for (const QJsonValue& b : o.value(u"resumen").toArray()) deBanda(b);
  for (const QJsonValue& g : o.value(u"grupos").toArray()) {
    deBanda(g.toObject().value(u"encabezado"));
    deBanda(g.toObject().value(u"pie"));
  }
  for (const QJsonValue& sv : o.value(u"secciones").toObject()) {
    const QJsonObject so = sv.toObject();
    deBanda(so.value(u"encabezado"));
    deBanda(so.value(u"pie"));
    for (const QJsonValue& b : so.value(u"detalle").toArray()) deBanda(b);
  }
  return n;
}

// The definition's object with its bases merged in: a key given replaces the base's.
std::optional<QJsonObject> objeto(const QString& archivo, QString& error, int profundidad) {
  QFile f(archivo);
  if (!f.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("No se puede leer la definición del reporte ") + archivo;
    return std::nullopt;
  }
  if (f.size() > kBytesDefinicion) {
    error = QStringLiteral("La definición del reporte ") + archivo + QStringLiteral(" es demasiado grande (") +
            QString::number(f.size() / 1024) + QStringLiteral(" KB; a lo sumo ") +
            QString::number(kBytesDefinicion / 1024) + QStringLiteral(" KB)");
    return std::nullopt;
  }
  QJsonParseError pe;
  // Read up to one byte past the bound: a file that grew since is refused all the same.
  const QByteArray texto = f.read(kBytesDefinicion + 1);
  if (texto.size() > kBytesDefinicion) {
    error = QStringLiteral("La definición del reporte ") + archivo + QStringLiteral(" es demasiado grande");
    return std::nullopt;
  }
  const QJsonDocument doc = QJsonDocument::fromJson(texto, &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
    error = QStringLiteral("La definición del reporte ") + archivo + QStringLiteral(" no es válida: ") +
            pe.errorString() + QStringLiteral(" (posición ") + QString::number(pe.offset) + u')';
    return std::nullopt;
  }
  QJsonObject o = doc.object();
  const QString base = o.value(u"base").toString();
  if (base.isEmpty()) return o;
  const QString archivoBase = ArchivoDefinicion(QFileInfo(archivo).absolutePath(), base);
  if (archivoBase.isEmpty() || profundidad > 8) {
    error = QStringLiteral("No se encuentra la definición ") + base + QStringLiteral(".json, base de ") + archivo;
    return std::nullopt;
  }
  auto b = objeto(archivoBase, error, profundidad + 1);
  if (!b) return std::nullopt;
  for (auto it = o.begin(); it != o.end(); ++it) {
    // Formulas and pictures add to the base's one by one (a picture given
    // without a table prints nothing).
    if (it.key() == u"formulas" || it.key() == u"imagenes") {
      QJsonObject fs = b->value(it.key()).toObject();
      const QJsonObject propias = it->toObject();
      for (auto p = propias.begin(); p != propias.end(); ++p) fs.insert(p.key(), *p);
      b->insert(it.key(), fs);
    } else if (it.key() != u"base") {
      b->insert(it.key(), *it);
    }
  }
  return b;
}

}  // namespace definicion
}  // namespace
using namespace definicion;

std::optional<DefinicionReporte> LeerDefinicion(const QString& archivo, QString& error) {
  const auto leido = objeto(archivo, error, 0);
  if (!leido) return std::nullopt;
  const QJsonObject& o = *leido;
  QString anterior;
  if (const qsizetype n = elementos(o, anterior); n > kElementosDefinicion) {
    error = QStringLiteral("La definición del reporte ") + archivo + QStringLiteral(" tiene demasiados elementos (") +
            QString::number(n) + QStringLiteral("; a lo sumo ") + QString::number(kElementosDefinicion) + u')';
    return std::nullopt;
  }
  if (!anterior.isEmpty()) {
    error = QStringLiteral("La definición del reporte ") + archivo + QStringLiteral(" usa \"") + anterior +
            QStringLiteral("\" en un elemento, que ya no existe: la condición de un elemento se escribe con \"cuando\" y \"salvo\"");
    return std::nullopt;
  }
  DefinicionReporte d;
  d.archivo = archivo;
  d.titulo = o.value(u"titulo").toString(QFileInfo(archivo).completeBaseName());
  const QJsonObject hoja = o.value(u"hoja").toObject();
  d.hoja = QSizeF(hoja.value(u"ancho").toDouble(210), hoja.value(u"alto").toDouble(297));
  d.rollo = hoja.value(u"rollo").toBool();
  d.margen = hoja.value(u"margen").toDouble(10);
  const QJsonObject fuente = o.value(u"fuente").toObject();
  d.familia = fuente.value(u"familia").toString(d.familia);
  d.puntos = fuente.value(u"puntos").toDouble(d.puntos);
  leerTablas(o.value(u"tablas").toObject(), d.principal, d.uniones, d.orden);
  d.seleccion = o.value(u"seleccion").toString();
  const QJsonObject imagenes = o.value(u"imagenes").toObject();
  for (auto it = imagenes.begin(); it != imagenes.end(); ++it) {
    const QJsonObject i = it->toObject();
    d.imagenes.insert(it.key(), {i.value(u"tabla").toString(), i.value(u"campo").toString(), pares(i.value(u"claves"))});
  }
  const QJsonObject formulas = o.value(u"formulas").toObject();
  for (auto it = formulas.begin(); it != formulas.end(); ++it) d.formulas.insert(it.key(), it->toString());
  d.encabezado = banda(o.value(u"encabezado"));
  d.pie = banda(o.value(u"pie"));
  d.final = banda(o.value(u"final"));
  for (const QJsonValue& b : o.value(u"detalle").toArray()) d.detalle << banda(b);
  for (const QJsonValue& gv : o.value(u"grupos").toArray()) {
    const QJsonObject g = gv.toObject();
    d.grupos << GrupoReporte{g.value(u"campo").toString(), banda(g.value(u"encabezado")), banda(g.value(u"pie")),
                             g.value(u"repetir").toBool()};
  }
  for (const QJsonValue& rv : o.value(u"resumen").toArray()) {
    const QJsonObject r = rv.toObject();
    d.resumen << ResumenReporte{r.value(u"agrupar").toString(), banda(r)};
  }
  const QJsonObject secciones = o.value(u"secciones").toObject();
  for (auto it = secciones.begin(); it != secciones.end(); ++it) {
    const QJsonObject so = it->toObject();
    SeccionReporte s;
    s.nombre = it.key().trimmed();
    leerTablas(so.value(u"tablas").toObject(), s.principal, s.uniones, s.orden);
    s.enlace = pares(so.value(u"enlace"));
    s.agrupar = textos(so.value(u"agrupar"));
    s.sumar = textos(so.value(u"sumar"));
    s.alFinalDe = so.value(u"alFinalDe").toString().trimmed();
    s.requiere = textos(so.value(u"requiere"));
    s.encabezado = banda(so.value(u"encabezado"));
    s.pie = banda(so.value(u"pie"));
    for (const QJsonValue& b : so.value(u"detalle").toArray()) s.detalle << banda(b);
    if (s.principal.isEmpty() || s.enlace.isEmpty()) {
      error = QStringLiteral("La definición del reporte ") + archivo + QStringLiteral(" no nombra la tabla o el enlace de su sección ") + s.nombre;
      return std::nullopt;
    }
    d.secciones.insert(s.nombre.toUpper(), s);
  }
  if (d.principal.isEmpty()) {
    error = QStringLiteral("La definición del reporte ") + archivo + QStringLiteral(" no nombra su tabla principal");
    return std::nullopt;
  }
  return d;
}

}  // namespace corwprint
