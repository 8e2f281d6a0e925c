#include "platform/corwprint/ComposicionReporte.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Regional.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace corwprint {

namespace {
namespace composicion {

const QRegularExpression& marcas() {
  static const QRegularExpression r(QStringLiteral("\\{([^{}]+)\\}"));
  return r;
}

// Stands for the page count until every page is laid out.
const QString kPaginas = QString(QChar(0x1));

QString texto(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return {};
  if (v.type() == vb::VarType::Date) return v.toDate().date().toString(QStringLiteral("dd/MM/yyyy"));
  return v.toString().trimmed();
}

double numero(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return 0;
  if (v.isNumber()) return v.toDouble();
  return Utilidades::instancia().ValorMoneda(v.toString().trimmed()).toDouble();
}

// A number with the program's regional separators, as the print rows carry theirs.
QString conSeparadores(double n, int decimales, bool sinCerosFinales) {
  const vb::NumberSeparators sep = vb::numberSeparators();
  QString s = QString::number(std::fabs(n), 'f', decimales);
  QString fraccion = decimales > 0 ? s.section(u'.', 1, 1) : QString();
  QString entera = s.section(u'.', 0, 0);
  if (sinCerosFinales)
    while (fraccion.endsWith(u'0')) fraccion.chop(1);
  for (qsizetype i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, sep.thousands);
  const bool negativo = n < 0 && s.contains(QRegularExpression(QStringLiteral("[1-9]")));
  return (negativo ? QStringLiteral("-") : QString()) + entera + (fraccion.isEmpty() ? QString() : sep.decimal + fraccion);
}

QString conFormato(const vb::Variant& v, const QString& formato) {
  if (formato == u"importe") return conSeparadores(numero(v), 2, false);
  if (formato == u"cantidad") return conSeparadores(numero(v), 4, true);
  if (formato == u"entero") return conSeparadores(static_cast<double>(std::llround(numero(v))), 0, false);
  if (formato == u"fecha" && v.type() != vb::VarType::Date) {
    const QString t = texto(v);
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : t;
  }
  return texto(v);
}

void agregaCampos(const QString& t, QStringList& campos) {
  auto it = marcas().globalMatch(t);
  while (it.hasNext()) {
    QString m = it.next().captured(1).trimmed();
    if (m.startsWith(u'@')) continue;
    if (m.startsWith(QStringLiteral("suma:")) || m.startsWith(QStringLiteral("porcentaje:"))) m = m.section(u':', 1);
    m = m.section(u':', 0, 0).trimmed().toUpper();
    const QString filtro = m.section(u'|', 1).section(u'=', 0, 0).trimmed();
    m = m.section(u'|', 0, 0).trimmed();
    for (const QString& c : {m, filtro})
      if (c.contains(u'.') && !campos.contains(c)) campos << c;
  }
}

void agregaCampos(const BandaReporte& b, QStringList& campos) {
  for (const auto& c : b.cuando)
    if (!campos.contains(c.first.toUpper())) campos << c.first.toUpper();
  for (const ElementoReporte& e : b.elementos) {
    agregaCampos(e.texto, campos);
    if (!e.requiere.isEmpty() && !campos.contains(e.requiere.toUpper())) campos << e.requiere.toUpper();
  }
}

class Compositor {
 public:
  Compositor(const DefinicionReporte& d, const DatosReporte& datos) : d_(d), datos_(datos) {
    for (qsizetype i = 0; i < datos.campos.size(); ++i) indice_.insert(datos.campos[i], static_cast<int>(i));
    for (auto it = d.formulas.begin(); it != d.formulas.end(); ++it) formulas_.insert(it.key().toUpper(), it.value());
    for (auto it = datos.formulas.begin(); it != datos.formulas.end(); ++it) formulas_.insert(it.key(), it.value());
    limite_ = d.hoja.height() - d.margen - d.pie.alto;
  }

  DocumentoReporte componer() {
    doc_.titulo = d_.titulo;
    doc_.hoja = d_.hoja;
    doc_.familia = d_.familia;
    QList<int> todas;
    for (int i = 0; i < datos_.filas.size(); ++i) todas << i;
    todas_ = todas;
    fila_ = todas.isEmpty() ? -1 : 0;
    nuevaPagina();
    QList<QString> actuales(d_.grupos.size());
    QList<QList<int>> filasGrupo(d_.grupos.size());
    for (int f : todas) {
      fila_ = f;
      // The outermost group that changed closes itself and every inner one.
      qsizetype cambio = -1;
      for (qsizetype g = 0; g < d_.grupos.size(); ++g)
        if (f == 0 || valor(d_.grupos[g].campo, f) != actuales[g]) {
          cambio = g;
          break;
        }
      if (cambio >= 0) {
        if (f > 0)
          for (qsizetype g = d_.grupos.size() - 1; g >= cambio; --g) {
            fila_ = f - 1;
            banda(d_.grupos[g].pie, filasGrupo[g]);
          }
        fila_ = f;
        for (qsizetype g = cambio; g < d_.grupos.size(); ++g) {
          actuales[g] = valor(d_.grupos[g].campo, f);
          filasGrupo[g].clear();
          banda(d_.grupos[g].encabezado, {f});
        }
      }
      for (auto& l : filasGrupo) l << f;
      for (const BandaReporte& b : d_.detalle)
        if (cumple(b, f)) {
          banda(b, {f});
          break;
        }
    }
    if (!todas.isEmpty())
      for (qsizetype g = d_.grupos.size() - 1; g >= 0; --g) banda(d_.grupos[g].pie, filasGrupo[g]);
    for (const ResumenReporte& r : d_.resumen) {
      QStringList claves;
      QMap<QString, QList<int>> porClave;
      for (int f : todas)
        if (cumple(r.banda, f)) {
          const QString c = valor(r.agrupar, f);
          if (!porClave.contains(c)) claves << c;
          porClave[c] << f;
        }
      for (const QString& c : claves) {
        grupo_ = c;
        fila_ = porClave[c].first();
        banda(r.banda, porClave[c]);
      }
      grupo_.clear();
    }
    fila_ = todas.isEmpty() ? -1 : todas.last();
    banda(d_.final, todas);
    cerrarPagina();
    const QString total = QString::number(doc_.paginas.size());
    for (auto& p : doc_.paginas)
      for (TrazoReporte& t : p) t.texto.replace(kPaginas, total);
    return doc_;
  }

 private:
  const DefinicionReporte& d_;
  const DatosReporte& datos_;
  QHash<QString, int> indice_;
  QMap<QString, QString> formulas_;
  DocumentoReporte doc_;
  double y_ = 0, limite_ = 0;
  int fila_ = -1;
  QList<int> todas_;
  QString grupo_;
  QHash<QString, QImage> archivos_;

  vb::Variant celda(const QString& campo, int f) const {
    if (f < 0) return {};
    const auto it = indice_.constFind(campo.trimmed().toUpper());
    if (it == indice_.constEnd()) return {};
    return datos_.filas[f].value(*it);
  }
  QString valor(const QString& campo, int f) const { return texto(celda(campo, f)); }

  bool cumple(const BandaReporte& b, int f) const {
    for (const auto& c : b.cuando) {
      const QString v = valor(c.first, f);
      if (!c.second.contains(v, Qt::CaseInsensitive) && !(c.second.contains(QStringLiteral("*")) && !v.isEmpty()))
        return false;
    }
    return true;
  }

  QString expandir(const QString& t, const QList<int>& alcance) const {
    QString r;
    qsizetype desde = 0;
    auto it = marcas().globalMatch(t);
    while (it.hasNext()) {
      const auto m = it.next();
      r += t.mid(desde, m.capturedStart() - desde);
      desde = m.capturedEnd();
      const QString x = m.captured(1).trimmed();
      if (x.startsWith(u'@')) {
        r += formulas_.value(x.mid(1).trimmed().toUpper());
      } else if (x == u"pagina") {
        r += QString::number(doc_.paginas.size());
      } else if (x == u"paginas") {
        r += kPaginas;
      } else if (x.startsWith(QStringLiteral("grupo"))) {
        r += conFormato(vb::Variant(grupo_), x.section(u':', 1, 1));
      } else if (x == u"cuenta") {
        r += QString::number(alcance.size());
      } else if (x.startsWith(QStringLiteral("suma:")) || x.startsWith(QStringLiteral("porcentaje:"))) {
        // The sum of a field over the band's rows; "porcentaje" takes the group's value per cent of it.
        // "|TABLE.FIELD=value" after the field sums only the rows holding that value.
        const QString resto = x.section(u':', 1);
        const QString campo = resto.section(u':', 0, 0).section(u'|', 0, 0);
        const QString filtro = resto.section(u':', 0, 0).section(u'|', 1);
        const QString formato = resto.section(u':', 1, 1);
        double s = 0;
        for (int f : alcance)
          if (filtro.isEmpty() || valor(filtro.section(u'=', 0, 0), f).compare(filtro.section(u'=', 1).trimmed(), Qt::CaseInsensitive) == 0)
            s += numero(celda(campo, f));
        if (x.startsWith(QStringLiteral("porcentaje:"))) s = s * numero(vb::Variant(grupo_)) / 100.0;
        r += conFormato(vb::Variant(s), formato.isEmpty() ? QStringLiteral("importe") : formato);
      } else if (x.contains(u'.')) {
        r += conFormato(celda(x.section(u':', 0, 0), fila_), x.section(u':', 1, 1));
      } else {
        r += m.captured(0);  // not ours: printed as it stands
      }
    }
    return r + t.mid(desde);
  }

  QImage imagen(const ElementoReporte& e) {
    if (!e.imagen.isEmpty()) return datos_.imagen && fila_ >= 0 ? datos_.imagen(e.imagen, fila_) : QImage();
    if (!archivos_.contains(e.archivo))
      archivos_.insert(e.archivo, QImage(QDir(datos_.carpetaImagenes).filePath(e.archivo)));
    return archivos_.value(e.archivo);
  }

  void colocar(const BandaReporte& b, const QList<int>& alcance, double y) {
    for (const ElementoReporte& e : b.elementos) {
      if (!e.requiere.isEmpty()) {
        const QString v = valor(e.requiere, fila_);
        const bool vacio = v.trimmed().isEmpty() || e.vacios.contains(v.trimmed());
        if (vacio != e.siFalta) continue;
      }
      TrazoReporte t;
      t.tipo = e.tipo;
      t.caja = e.caja.translated(d_.margen, y);
      t.alineacion = e.alineacion;
      t.puntos = e.puntos > 0 ? e.puntos : d_.puntos;
      t.negrita = e.negrita;
      t.ajustar = e.ajustar;
      if (e.tipo == ElementoReporte::Tipo::Texto) {
        t.texto = expandir(e.texto, alcance);
        if (t.texto.trimmed().isEmpty()) continue;
      } else if (e.tipo == ElementoReporte::Tipo::Imagen) {
        t.imagen = imagen(e);
        if (t.imagen.isNull()) continue;
      }
      doc_.paginas.last() << t;
    }
  }

  void banda(const BandaReporte& b, const QList<int>& alcance) {
    if (b.alto <= 0) return;
    if (y_ + b.alto > limite_ && y_ > primeraY_) {
      cerrarPagina();
      nuevaPagina();
    }
    colocar(b, alcance, y_);
    y_ += b.alto;
  }

  double primeraY_ = 0;

  void nuevaPagina() {
    doc_.paginas.append(QList<TrazoReporte>());
    y_ = d_.margen;
    colocar(d_.encabezado, todas_, y_);
    y_ += d_.encabezado.alto;
    primeraY_ = y_;
  }
  void cerrarPagina() { colocar(d_.pie, todas_, d_.hoja.height() - d_.margen - d_.pie.alto); }
};

}  // namespace composicion
}  // namespace
using namespace composicion;

QStringList CamposDeDefinicion(const DefinicionReporte& d) {
  QStringList campos;
  for (const BandaReporte* b : {&d.encabezado, &d.pie, &d.final}) agregaCampos(*b, campos);
  for (const BandaReporte& b : d.detalle) agregaCampos(b, campos);
  for (const GrupoReporte& g : d.grupos) {
    agregaCampos(g.encabezado, campos);
    agregaCampos(g.pie, campos);
    if (!campos.contains(g.campo.toUpper())) campos << g.campo.toUpper();
  }
  for (const ResumenReporte& r : d.resumen) {
    agregaCampos(r.banda, campos);
    if (!campos.contains(r.agrupar.toUpper())) campos << r.agrupar.toUpper();
  }
  for (const ImagenReporte& i : d.imagenes)
    for (const auto& c : i.claves)
      if (!c.second.startsWith(u'=') && !campos.contains(c.second.toUpper())) campos << c.second.toUpper();
  return campos;
}

bool LeerFormula(const QString& asignacion, QString& nombre, QString& valor) {
  const qsizetype igual = asignacion.indexOf(u'=');
  if (igual <= 0) return false;
  nombre = asignacion.left(igual).trimmed().toUpper();
  QString v = asignacion.mid(igual + 1).trimmed();
  if (v.startsWith(QStringLiteral("N'")) || v.startsWith(QStringLiteral("E'"))) v = v.mid(1);
  if (v.size() >= 2 && v.startsWith(u'\'') && v.endsWith(u'\'')) v = v.mid(1, v.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
  else if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"')) v = v.mid(1, v.size() - 2);
  valor = v;
  return !nombre.isEmpty();
}

DocumentoReporte Componer(const DefinicionReporte& d, const DatosReporte& datos) { return Compositor(d, datos).componer(); }

void PintarPagina(QPainter& p, const DocumentoReporte& doc, int pagina, double k) {
  if (pagina < 0 || pagina >= doc.paginas.size()) return;
  p.save();
  p.setPen(QPen(Qt::black, std::max(1.0, 0.2 * k)));
  for (const TrazoReporte& t : doc.paginas[pagina]) {
    const QRectF r(t.caja.x() * k, t.caja.y() * k, t.caja.width() * k, t.caja.height() * k);
    switch (t.tipo) {
      case ElementoReporte::Tipo::Texto: {
        QFont f(doc.familia);
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(t.puntos * 25.4 / 72.0 * k))));
        f.setBold(t.negrita);
        p.setFont(f);
        p.drawText(r, t.alineacion | (t.ajustar ? Qt::TextWordWrap : 0), t.texto);
        break;
      }
      case ElementoReporte::Tipo::Imagen: {
        const QSizeF s = QSizeF(t.imagen.size()).scaled(r.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(r.topLeft(), s), t.imagen);
        break;
      }
      case ElementoReporte::Tipo::Linea:
        p.drawLine(r.topLeft(), r.width() >= r.height() ? r.topRight() : r.bottomLeft());
        break;
      case ElementoReporte::Tipo::Marco:
        p.drawRect(r);
        break;
    }
  }
  p.restore();
}

bool EscribirPdf(const DocumentoReporte& doc, QIODevice& destino, QString& error) {
  {
    QPdfWriter w(&destino);
    constexpr int kPuntosPorPulgada = 300;
    w.setResolution(kPuntosPorPulgada);
    w.setPageSize(QPageSize(doc.hoja, QPageSize::Millimeter));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setTitle(doc.titulo);
    w.setCreator(QStringLiteral("Reportes"));
    QPainter p;
    if (!p.begin(&w)) {
      error = destino.errorString();
      return false;
    }
    const double k = kPuntosPorPulgada / 25.4;
    for (int i = 0; i < doc.paginas.size(); ++i) {
      if (i > 0) w.newPage();
      PintarPagina(p, doc, i, k);
    }
    if (!p.end()) {
      error = QStringLiteral("no se pudo terminar el documento");
      return false;
    }
  }
  // The writer does not look at what each write returned: a file that ran
  // out of room says so on its flush.
  auto* archivo = qobject_cast<QFileDevice*>(&destino);
  if (archivo && (!archivo->flush() || archivo->error() != QFileDevice::NoError)) {
    error = archivo->errorString();
    return false;
  }
  return true;
}

bool EscribirPdf(const DocumentoReporte& doc, const QString& archivo, QString& error) {
  QDir().mkpath(QFileInfo(archivo).absolutePath());
  // Written whole or not at all: under a passing name, renamed when complete.
  QSaveFile f(archivo);
  QString motivo;
  if (!f.open(QIODevice::WriteOnly) || !EscribirPdf(doc, f, motivo) || !f.commit()) {
    if (motivo.isEmpty()) motivo = f.errorString();
    f.cancelWriting();
    error = QStringLiteral("No se puede escribir el archivo ") + archivo + QStringLiteral(" (") + motivo + u')';
    return false;
  }
  return true;
}

}  // namespace corwprint
