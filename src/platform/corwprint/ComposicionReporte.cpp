#include "platform/corwprint/ComposicionReporte.h"
#include "platform/corwprint/SalidaVigilada.h"

#include "platform/corwprint/TextoRtf.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Regional.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QScopeGuard>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace corwprint {

namespace {
namespace composicion {

const QRegularExpression& marcas() {
  static const QRegularExpression r(QStringLiteral("\\{([^{}]+)\\}"));
  return r;
}

// The column that names the section a row belongs to ("NAME", "NAME|encabezado", "NAME|pie"); empty on the report's own rows.
const QString kCampoSeccion = QStringLiteral("REPORTE.SECCION");
const QString kEncabezado = QStringLiteral("|encabezado");
const QString kPie = QStringLiteral("|pie");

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

// "importe" at the decimals the print hands (the configured ones).
QString conFormato(const vb::Variant& v, const QString& formato, int decimalesImporte) {
  if (formato == u"importe") return conSeparadores(numero(v), decimalesImporte, false);
  if (formato == u"cantidad") return conSeparadores(numero(v), 4, true);
  if (formato == u"entero") return conSeparadores(static_cast<double>(std::llround(numero(v))), 0, false);
  if (formato == u"fecha" && v.type() != vb::VarType::Date) {
    const QString t = texto(v);
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    // A date kept as text with a two-digit year ("01/12/26") is of this century.
    if (!d.isValid() && t.size() == 8) d = QDate::fromString(t, QStringLiteral("dd/MM/yy")).addYears(100);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : t;
  }
  // A mask ("####-######## @"): each "#" takes the text's next character, a
  // digit, each "@" its next character whatever it is, and anything else
  // prints as it stands. A text the mask does not fit (another length, a
  // "#" that meets no digit) prints as it is.
  if (formato.contains(u'#') || formato.contains(u'@')) {
    const QString t = texto(v);
    QString r;
    qsizetype i = 0;
    for (QChar c : formato) {
      if (c != u'#' && c != u'@') {
        r += c;
        continue;
      }
      if (i >= t.size() || (c == u'#' && !t[i].isDigit())) return t;
      r += t[i++];
    }
    return i == t.size() ? r : t;
  }
  // A text stored as RTF (a task's description) prints the text it shows.
  const QString s = texto(v);
  return EsRtf(s) ? TextoDeRtf(s) : s;
}

// ---- texts fitted to their boxes ---------------------------------------------
// Texts are laid out at the PDF's resolution, in the same font the painter
// takes, so that what is measured here is what is drawn.
constexpr double kPixelesPorMm = 300 / 25.4;
// A text too wide for its box shrinks down to this part of its size before
// it wraps (one that wraps and may make its band taller, to the second);
// below it only when it can neither wrap nor grow.
constexpr double kMenorTamano = 0.6;
constexpr double kMenorSiCrece = 0.85;
// Room kept at a box's edge for the rounding of other resolutions.
constexpr double kHolgura = 0.15;

int pixeles(double puntos, double k) { return std::max(1, static_cast<int>(std::lround(puntos * 25.4 / 72.0 * k))); }

QFont fuente(const QString& familia, int pixeles, bool negrita) {
  QFont f(familia);
  f.setPixelSize(pixeles);
  f.setBold(negrita);
  // Advances that scale with the size alike on every device; and no
  // ligatures, so that the PDF's text reads (and is found) letter by letter.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

// The lines of a text as it fits a box, and their size.
struct TextoAjustado {
  QStringList lineas;
  int pixeles = 1;  // at kPixelesPorMm
  double alto = 0;  // mm the lines take
};

class Medidor {
 public:
  explicit Medidor(QString familia) : familia_(std::move(familia)) {}

  double ancho(const QString& linea, int px, bool negrita) { return metricas(px, negrita).horizontalAdvance(linea) / kPixelesPorMm; }
  double altoLinea(int px, bool negrita) { return metricas(px, negrita).lineSpacing() / kPixelesPorMm; }

  // Shrunk, then wrapped, never past the box: the text's words whole, in
  // their order. A text that may grow (crecer) keeps its size and takes the
  // height its lines need when nothing else fits.
  TextoAjustado ajustar(const QString& texto, const QSizeF& caja, double puntos, bool negrita, bool envolver, bool crecer) {
    const QStringList lineas = texto.split(u'\n');
    const double w = std::max(0.1, caja.width() - kHolgura), h = caja.height();
    const int inicial = pixeles(puntos, kPixelesPorMm);
    const int menor = std::max(1, static_cast<int>(std::lround(inicial * kMenorTamano)));
    const auto cabe = [&](const QStringList& ls, int px) {
      if (ls.size() * altoLinea(px, negrita) > h + 1e-6) return false;
      for (const QString& l : ls)
        if (ancho(l, px, negrita) > w) return false;
      return true;
    };
    const auto hecho = [&](const QStringList& ls, int px) { return TextoAjustado{ls, px, ls.size() * altoLinea(px, negrita)}; };
    if (cabe(lineas, inicial)) return hecho(lineas, inicial);
    // A text that wraps fills the lines its box holds before it shrinks.
    if (envolver)
      if (const QStringList e = envuelto(lineas, w, inicial, negrita, false); cabe(e, inicial)) return hecho(e, inicial);
    // A text that may grow shrinks less: more lines of its size read better.
    const int menorSiCrece =
        envolver && crecer ? std::max(menor, static_cast<int>(std::lround(inicial * kMenorSiCrece))) : menor;
    for (int px = inicial - 1; px >= menorSiCrece; --px)
      if (cabe(lineas, px)) return hecho(lineas, px);
    for (int px = inicial; px >= menorSiCrece; --px)
      if (const QStringList e = envuelto(lineas, w, px, negrita, false); cabe(e, px)) return hecho(e, px);
    if (envolver && crecer) return hecho(envuelto(lineas, w, inicial, negrita, true), inicial);
    // Smaller still rather than cut; a word is broken only when even the
    // smallest size leaves it wider than its box.
    const int minimo = std::min(menor, pixeles(3, kPixelesPorMm));
    for (int px = menor - 1; px >= minimo; --px) {
      if (cabe(lineas, px)) return hecho(lineas, px);
      if (const QStringList e = envuelto(lineas, w, px, negrita, false); cabe(e, px)) return hecho(e, px);
    }
    return hecho(envuelto(lineas, w, minimo, negrita, true), minimo);
  }

 private:
  QString familia_;
  QHash<int, std::shared_ptr<QFontMetricsF>> metricas_;

  const QFontMetricsF& metricas(int px, bool negrita) {
    const int clave = px * 2 + (negrita ? 1 : 0);
    auto it = metricas_.find(clave);
    if (it == metricas_.end()) {
      it = metricas_.insert(clave, std::make_shared<QFontMetricsF>(fuente(familia_, px, negrita)));
    }
    return **it;
  }

  // Each line broken at its blanks into lines as wide as the box; a word
  // wider than the box is broken where it reaches the edge when partir,
  // else left whole on its line.
  QStringList envuelto(const QStringList& lineas, double w, int px, bool negrita, bool partir) {
    QStringList salida;
    for (const QString& linea : lineas) {
      QString actual;
      for (QString palabra : linea.split(u' ', Qt::SkipEmptyParts)) {
        const QString junto = actual.isEmpty() ? palabra : actual + u' ' + palabra;
        if (ancho(junto, px, negrita) <= w) {
          actual = junto;
          continue;
        }
        if (!actual.isEmpty()) salida << actual;
        actual.clear();
        while (partir && ancho(palabra, px, negrita) > w && palabra.size() > 1) {
          qsizetype n = 1;
          while (n < palabra.size() && ancho(palabra.left(n + 1), px, negrita) <= w) ++n;
          salida << palabra.left(n);
          palabra.remove(0, n);
        }
        actual = palabra;
      }
      salida << actual;
    }
    return salida;
  }
};

void agregaCampo(const QString& campo, QStringList& campos) {
  const QString c = campo.trimmed().toUpper();
  if (c.contains(u'.') && !campos.contains(c)) campos << c;
}

void agregaCampos(const QString& t, QStringList& campos) {
  auto it = marcas().globalMatch(t);
  while (it.hasNext()) {
    QString m = it.next().captured(1).trimmed();
    if (m.startsWith(u'@')) continue;
    if (m.startsWith(u'?')) m = m.mid(1).trimmed();
    if (m.startsWith(QStringLiteral("suma:")) || m.startsWith(QStringLiteral("porcentaje:")) ||
        m.startsWith(QStringLiteral("calculo:"))) {
      // An amount worked out of fields: every TABLE.FIELD it names.
      static const QRegularExpression campo(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_][A-Za-z0-9_]*"));
      // The field a si(...) tests is a name whole up to its "=", whatever it holds ("DEBE-HABER").
      static const QRegularExpression prueba(QStringLiteral("\\bsi\\s*\\(([^=;()]+)="), QRegularExpression::CaseInsensitiveOption);
      QString expresion = m.section(u':', 1, 1).trimmed();
      for (auto p = prueba.globalMatch(expresion); p.hasNext();) agregaCampo(p.next().captured(1), campos);
      expresion.replace(prueba, QStringLiteral("si("));
      static const QRegularExpression operador(QStringLiteral("[*/+() ;]"));
      if (expresion.count(u'.') == 1 && !expresion.contains(operador)) {
        agregaCampo(expresion, campos);  // a field alone, whatever its name holds ("DEBE-HABER")
      } else {
        for (auto c = campo.globalMatch(expresion); c.hasNext();) agregaCampo(c.next().captured(0), campos);
      }
      continue;
    }
    agregaCampo(m.section(u':', 0, 0), campos);
  }
}

void agregaCampos(const CondicionFila& c, QStringList& campos) {
  for (const auto* lista : {&c.cuando, &c.salvo})
    for (const auto& [campo, valores] : *lista) agregaCampo(campo, campos);
}

void agregaCampos(const BandaReporte& b, QStringList& campos) {
  agregaCampos(b.condicion, campos);
  for (const ElementoReporte& e : b.elementos) {
    agregaCampos(e.texto, campos);
    agregaCampos(e.condicion, campos);
  }
}

class Compositor {
 public:
  Compositor(const DefinicionReporte& d, const DatosReporte& datos) : d_(d), datos_(datos) {
    for (qsizetype i = 0; i < datos.campos.size(); ++i) indice_.insert(datos.campos[i], static_cast<int>(i));
    for (auto it = d.formulas.begin(); it != d.formulas.end(); ++it) formulas_.insert(it.key().toUpper(), it.value());
    for (auto it = datos.formulas.begin(); it != datos.formulas.end(); ++it) formulas_.insert(it.key(), it.value());
    limite_ = d.rollo ? std::numeric_limits<double>::infinity() : d.hoja.height() - d.margen - d.pie.alto;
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
            abiertos_ = g;
          }
        fila_ = f;
        abiertos_ = cambio;
        for (qsizetype g = cambio; g < d_.grupos.size(); ++g) {
          actuales[g] = valor(d_.grupos[g].campo, f);
          filasGrupo[g].clear();
          banda(d_.grupos[g].encabezado, {f});
          abiertos_ = g + 1;
        }
      }
      for (auto& l : filasGrupo) l << f;
      if (const BandaReporte* b = detalleDe(f)) {
        // A section's heading stays with its first row, and heads the rest of its rows on each new page.
        double siguiente = 0;
        if (const QString marca = valor(kCampoSeccion, f); marca.endsWith(kEncabezado)) {
          cabeceraSeccion_ = {b, f, marca.chopped(kEncabezado.size())};
          if (const BandaReporte* n = f + 1 < datos_.filas.size() ? detalleDe(f + 1) : nullptr) {
            fila_ = f + 1;
            siguiente = componerBanda(*n, {f + 1}, true).alto;
            fila_ = f;
          }
        }
        banda(*b, {f}, siguiente);
      }
    }
    if (!todas.isEmpty())
      for (qsizetype g = d_.grupos.size() - 1; g >= 0; --g) {
        banda(d_.grupos[g].pie, filasGrupo[g]);
        abiertos_ = g;
      }
    for (const ResumenReporte& r : d_.resumen) {
      QStringList claves;
      QMap<QString, QList<int>> porClave;
      for (int f : todas)
        if (cumple(r.banda.condicion, f)) {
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
  qsizetype abiertos_ = 0;  // the groups whose header is printed and whose footer is not yet
  struct {
    const BandaReporte* banda = nullptr;
    int fila = -1;
    QString seccion;
  } cabeceraSeccion_;  // the last section heading printed
  QList<int> todas_;
  QString grupo_;
  QHash<QString, QImage> archivos_;
  mutable int profundidad_ = 0;  // of the amount being worked out
  mutable bool omitido_ = false;  // the text expanded was left out for its zero amount
  Medidor medidor_{d_.familia};

  vb::Variant celda(const QString& campo, int f) const {
    if (f < 0) return {};
    const auto it = indice_.constFind(campo.trimmed().toUpper());
    if (it == indice_.constEnd()) return {};
    return datos_.filas[f].value(*it);
  }
  QString valor(const QString& campo, int f) const { return texto(celda(campo, f)); }

  bool cumple(const CondicionFila& c, int f) const {
    const auto tiene = [&](const std::pair<QString, QStringList>& p) {
      const QString v = valor(p.first, f);
      return p.second.contains(v, Qt::CaseInsensitive) || (!v.isEmpty() && p.second.contains(QStringLiteral("*")));
    };
    return std::all_of(c.cuando.cbegin(), c.cuando.cend(), tiene) && std::none_of(c.salvo.cbegin(), c.salvo.cend(), tiene);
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
        r += conFormato(vb::Variant(grupo_), x.section(u':', 1, 1), datos_.decimalesImporte);
      } else if (x == u"cuenta") {
        r += QString::number(alcance.size());
      } else if (QString y = x.startsWith(u'?') ? x.mid(1).trimmed() : x;
                 y.startsWith(QStringLiteral("suma:")) || y.startsWith(QStringLiteral("porcentaje:")) ||
                 y.startsWith(QStringLiteral("calculo:"))) {
        // "suma": an amount (calcular) added up over the band's rows.
        // "porcentaje": the group's value per cent of that sum, each rounded
        // to cents. "calculo": an amount of the current row, its "suma(...)"
        // over the band's rows. A leading "?" leaves the whole element out
        // when the amount is zero.
        const QString clase = y.section(u':', 0, 0);
        const QString expresion = y.section(u':', 1, 1);
        const QString formato = y.section(u':', 2, 2);
        // Over several rows only the report's own count: the rows of its
        // sections repeat the report row's fields.
        QList<int> filas;
        for (int f : alcance)
          if (alcance.size() == 1 || valor(kCampoSeccion, f).isEmpty()) filas << f;
        double s = 0;
        bool bien = true;
        if (clase == u"calculo") {
          s = calcular(expresion, fila_, filas, bien);
        } else {
          for (int f : filas) s += calcular(expresion, f, filas, bien);
          if (clase == u"porcentaje") s = centavos(centavos(s) * numero(vb::Variant(grupo_)) / 100.0);
        }
        if (!bien) {
          r += m.captured(0);  // not an amount: printed as it stands
          continue;
        }
        if (x.startsWith(u'?') && centavos(s) == 0) {
          omitido_ = true;
          return {};
        }
        r += conFormato(vb::Variant(s), formato.isEmpty() ? QStringLiteral("importe") : formato, datos_.decimalesImporte);
      } else if (x.contains(u'.')) {
        r += conFormato(celda(x.section(u':', 0, 0), fila_), x.section(u':', 1, 1), datos_.decimalesImporte);
      } else {
        r += m.captured(0);  // not ours: printed as it stands
      }
    }
    return r + t.mid(desde);
  }

  // Half a cent rounds away from zero, whatever the binary form of the amount.
  static double centavos(double v) { return std::round(v * 100.0 + (v < 0 ? -1e-7 : 1e-7)) / 100.0; }

  // An amount of fields, numbers, + - * / and parentheses; a field reads row
  // f; "suma(...)" adds its amount over the rows given;
  // "si(TABLE.FIELD=value; ...; ...)" the first amount on a row holding that
  // value, the second on any other. False in bien when the text is no such amount.
  double calcular(const QString& e, int f, const QList<int>& filas, bool& bien) const {
    // A field alone, whatever its name holds ("DEBE-HABER").
    if (indice_.contains(e.trimmed().toUpper())) return numero(celda(e, f));
    qsizetype i = 0;
    const double v = sumaDe(e, i, f, filas, bien);
    while (i < e.size() && e[i].isSpace()) ++i;
    if (i != e.size()) bien = false;
    return v;
  }
  double sumaDe(const QString& e, qsizetype& i, int f, const QList<int>& filas, bool& bien) const {
    double v = productoDe(e, i, f, filas, bien);
    for (;;) {
      while (i < e.size() && e[i].isSpace()) ++i;
      if (i >= e.size() || (e[i] != u'+' && e[i] != u'-')) return v;
      const bool mas = e[i++] == u'+';
      const double w = productoDe(e, i, f, filas, bien);
      v = mas ? v + w : v - w;
    }
  }
  double productoDe(const QString& e, qsizetype& i, int f, const QList<int>& filas, bool& bien) const {
    double v = factorDe(e, i, f, filas, bien);
    for (;;) {
      while (i < e.size() && e[i].isSpace()) ++i;
      if (i >= e.size() || (e[i] != u'*' && e[i] != u'/')) return v;
      const bool por = e[i++] == u'*';
      const double w = factorDe(e, i, f, filas, bien);
      v = por ? v * w : (w == 0 ? 0 : v / w);
    }
  }
  double factorDe(const QString& e, qsizetype& i, int f, const QList<int>& filas, bool& bien) const {
    // A definition's amount is a few levels deep; a deeper one is no amount,
    // and is not followed down until the stack runs out.
    constexpr int kProfundidadMaxima = 64;
    ++profundidad_;
    const auto sale = qScopeGuard([this] { --profundidad_; });
    while (i < e.size() && e[i].isSpace()) ++i;
    if (i >= e.size() || !bien || profundidad_ > kProfundidadMaxima) {
      bien = false;
      return 0;
    }
    if (e[i] == u'-') return -factorDe(e, ++i, f, filas, bien);
    if (e[i] == u'(') {
      const double v = sumaDe(e, ++i, f, filas, bien);
      while (i < e.size() && e[i].isSpace()) ++i;
      if (i < e.size() && e[i] == u')') ++i;
      else bien = false;
      return v;
    }
    const qsizetype desde = i;
    if (e[i].isDigit()) {
      while (i < e.size() && (e[i].isDigit() || e[i] == u'.')) ++i;
      return e.mid(desde, i - desde).toDouble(&bien);
    }
    while (i < e.size() && (e[i].isLetterOrNumber() || e[i] == u'_' || e[i] == u'.')) ++i;
    const QString nombre = e.mid(desde, i - desde);
    if (nombre.isEmpty()) {
      bien = false;
      return 0;
    }
    if (nombre.contains(u'.')) return numero(celda(nombre, f));
    // suma( expr ) and si( ... ): their closing parenthesis found by depth.
    while (i < e.size() && e[i].isSpace()) ++i;
    if (i >= e.size() || e[i] != u'(') {
      bien = false;
      return 0;
    }
    qsizetype fin = ++i;
    for (int nivel = 1; fin < e.size(); ++fin) {
      if (e[fin] == u'(') ++nivel;
      if (e[fin] == u')' && --nivel == 0) break;
    }
    if (fin >= e.size()) {
      bien = false;
      return 0;
    }
    const QString dentro = e.mid(i, fin - i);
    i = fin + 1;
    double v = 0;
    if (nombre.compare(QStringLiteral("si"), Qt::CaseInsensitive) == 0) {
      // si(TABLE.FIELD=value; then; else): by what the row holds, as lines
      // of different kinds make their amount of different columns.
      QStringList partes;
      qsizetype desdeParte = 0;
      for (qsizetype k = 0, nivel = 0; k <= dentro.size(); ++k) {
        if (k == dentro.size() || (nivel == 0 && dentro[k] == u';')) {
          partes << dentro.mid(desdeParte, k - desdeParte);
          desdeParte = k + 1;
        } else if (dentro[k] == u'(') {
          ++nivel;
        } else if (dentro[k] == u')') {
          --nivel;
        }
      }
      const QString condicion = partes.value(0);
      if (partes.size() != 3 || !condicion.contains(u'=')) {
        bien = false;
        return 0;
      }
      const bool es = valor(condicion.section(u'=', 0, 0).trimmed(), f)
                          .compare(condicion.section(u'=', 1).trimmed(), Qt::CaseInsensitive) == 0;
      return calcular(partes[es ? 1 : 2], f, filas, bien);
    }
    if (nombre.compare(QStringLiteral("suma"), Qt::CaseInsensitive) == 0) {
      for (int g : filas) v += calcular(dentro, g, filas, bien);
    } else {
      bien = false;
    }
    return v;
  }

  QImage imagen(const ElementoReporte& e) {
    if (!e.imagen.isEmpty()) return datos_.imagen && fila_ >= 0 ? datos_.imagen(e.imagen, fila_) : QImage();
    if (!archivos_.contains(e.archivo))
      archivos_.insert(e.archivo, QImage(QDir(datos_.carpetaImagenes).filePath(e.archivo)));
    return archivos_.value(e.archivo);
  }

  // A band's elements as they print, with the height the band takes: a text
  // that wraps and may grow makes it taller, and what lies below it moves
  // down as much. Boxes are on the page's x and from the band's top.
  struct BandaColocada {
    QList<TrazoReporte> trazos;
    double alto = 0;
    bool soloCeros = false;  // every element left out for its zero amount
  };

  BandaColocada componerBanda(const BandaReporte& b, const QList<int>& alcance, bool crecer) {
    struct Pieza {
      TrazoReporte t;
      double arriba, abajo, crece = 0, baja = 0;
    };
    QList<Pieza> piezas;
    bool ceros = false;
    for (const ElementoReporte& e : b.elementos) {
      if (!cumple(e.condicion, fila_)) continue;
      Pieza pz{TrazoReporte{}, e.caja.top(), e.caja.bottom()};
      TrazoReporte& t = pz.t;
      t.tipo = e.tipo;
      t.caja = e.caja.translated(d_.margen, 0);
      t.alineacion = e.alineacion;
      t.puntos = e.puntos > 0 ? e.puntos : d_.puntos;
      t.negrita = e.negrita;
      if (e.tipo == ElementoReporte::Tipo::Texto) {
        omitido_ = false;
        QString texto = expandir(e.texto, alcance);
        ceros = ceros || omitido_;
        if (texto.trimmed().isEmpty()) continue;
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        const TextoAjustado a = medidor_.ajustar(texto, e.caja.size(), t.puntos, t.negrita, e.ajustar, crecer);
        t.texto = a.lineas.join(u'\n');
        t.puntos = a.pixeles * 72.0 / 25.4 / kPixelesPorMm;
        pz.crece = std::max(0.0, a.alto - e.caja.height());
        t.caja.setHeight(e.caja.height() + pz.crece);
      } else if (e.tipo == ElementoReporte::Tipo::Imagen) {
        t.imagen = imagen(e);
        if (t.imagen.isNull()) continue;
      }
      piezas << pz;
    }
    std::stable_sort(piezas.begin(), piezas.end(), [](const Pieza& a, const Pieza& b) { return a.arriba < b.arriba; });
    BandaColocada c;
    double crecido = 0;
    for (qsizetype i = 0; i < piezas.size(); ++i) {
      for (qsizetype j = 0; j < i; ++j)
        if (piezas[j].crece > 0 && piezas[j].abajo <= piezas[i].arriba + 1e-6)
          piezas[i].baja = std::max(piezas[i].baja, piezas[j].baja + piezas[j].crece);
      piezas[i].t.caja.translate(0, piezas[i].baja);
      crecido = std::max(crecido, piezas[i].baja + piezas[i].crece);
      c.trazos << piezas[i].t;
    }
    c.alto = b.alto + crecido;
    c.soloCeros = ceros && c.trazos.isEmpty();
    return c;
  }

  void poner(const BandaColocada& c, double y) {
    for (TrazoReporte t : c.trazos) {
      t.caja.translate(0, y);
      doc_.paginas.last() << t;
    }
  }

  const BandaReporte* detalleDe(int f) const {
    for (const BandaReporte& b : d_.detalle)
      if (cumple(b.condicion, f)) return &b;
    return nullptr;
  }

  // "siguiente": the height of what must go on the same page after it.
  void banda(const BandaReporte& b, const QList<int>& alcance, double siguiente = 0) {
    if (b.alto <= 0) return;
    BandaColocada c = componerBanda(b, alcance, true);
    // A band of a zero amount alone, as "Otros impuestos" when there are
    // none, prints nothing and takes no room.
    if (c.soloCeros) return;
    if (y_ + c.alto + siguiente > limite_ && y_ > primeraY_) {
      cerrarPagina();
      nuevaPagina();
      const auto repetir = [&](const BandaReporte& encabezado, int fila) {
        const BandaColocada h = componerBanda(encabezado, {fila}, true);
        poner(h, y_);
        y_ += h.alto;
      };
      // The open groups' headers that repeat (a voucher's number and its column heads).
      for (qsizetype g = 0; g < abiertos_; ++g)
        if (d_.grupos[g].repetir && d_.grupos[g].encabezado.alto > 0) repetir(d_.grupos[g].encabezado, fila_);
      // A section's rows go on under its heading.
      const QString marca = fila_ >= 0 ? valor(kCampoSeccion, fila_) : QString();
      if (cabeceraSeccion_.banda && &b != cabeceraSeccion_.banda && !marca.isEmpty() &&
          (marca == cabeceraSeccion_.seccion || marca == cabeceraSeccion_.seccion + kPie))
        repetir(*cabeceraSeccion_.banda, cabeceraSeccion_.fila);
      c = componerBanda(b, alcance, true);  // with this page's number
    }
    poner(c, y_);
    y_ += c.alto;
  }

  double primeraY_ = 0;

  void nuevaPagina() {
    doc_.paginas.append(QList<TrazoReporte>());
    y_ = d_.margen;
    const BandaColocada c = componerBanda(d_.encabezado, todas_, true);
    poner(c, y_);
    y_ += std::max(0.0, c.alto);
    primeraY_ = y_;
  }
  // The page footer keeps its place at the foot: it does not grow. A roll's
  // page ends with it, right after the content.
  void cerrarPagina() {
    const double y = d_.rollo ? y_ : d_.hoja.height() - d_.margen - d_.pie.alto;
    poner(componerBanda(d_.pie, todas_, false), y);
    if (d_.rollo) doc_.hoja.setHeight(y + std::max(0.0, d_.pie.alto) + d_.margen);
  }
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
        // The lines were broken at layout; a device whose rounding makes them
        // wider than the box draws them that much smaller.
        QFont f = fuente(doc.familia, pixeles(t.puntos, k), t.negrita);
        const QFontMetricsF m(f, p.device());
        const QStringList lineas = t.texto.split(u'\n');
        double ancho = 0;
        for (const QString& l : lineas) ancho = std::max(ancho, m.horizontalAdvance(l));
        const double escala = std::min(r.width() / std::max(ancho, 1e-9), r.height() / (lineas.size() * m.lineSpacing()));
        if (escala < 1) f.setPixelSize(std::max(1, static_cast<int>(f.pixelSize() * escala)));
        p.setFont(f);
        p.drawText(r, t.alineacion, t.texto);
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
  // The writer does not look at what each write returned: the first write
  // that did not go through whole is remembered for it.
  SalidaVigilada salida(destino);
  salida.open(QIODevice::WriteOnly);
  {
    QPdfWriter w(&salida);
    constexpr int kPuntosPorPulgada = 300;
    w.setResolution(kPuntosPorPulgada);
    w.setPageSize(QPageSize(doc.hoja, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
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
  if (salida.Fallo()) {
    error = salida.Motivo();
    return false;
  }
  // A file's own buffer goes out on its flush.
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
