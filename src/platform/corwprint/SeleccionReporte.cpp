#include "platform/corwprint/SeleccionReporte.h"

#include <QRegularExpression>

namespace corwprint {

QString CampoSql(const QString& campo) {
  static const QRegularExpression kCampo(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*([ -][A-Za-z0-9_]+)*$"));
  const QString c = campo.trimmed();
  if (!kCampo.match(c).hasMatch()) return {};
  return c.contains(u' ') || c.contains(u'-') ? u'[' + c + u']' : c;
}

namespace {
namespace seleccion {

// A recursive-descent reader of the formula:
//   o     := y ("OR" y)*
//   y     := unidad ("AND" unidad)*
//   unidad:= "(" o ")" | "NOT" unidad | campo operador valor
// Brackets and NOT nest at most kProfundidad deep, so that no formula runs
// the reader out of stack.
constexpr int kProfundidad = 200;
// What a message shows of a long formula.
constexpr qsizetype kMostrado = 300;

class Lector {
 public:
  Lector(const QString& f, const QStringList& tablas) : f_(f), tablas_(tablas) {}

  CondicionReporte leer() {
    CondicionReporte r;
    blancos();
    if (i_ >= f_.size()) return r;
    QString donde = o();
    blancos();
    if (error_.isEmpty() && i_ < f_.size()) falla(QStringLiteral("sobra texto"));
    if (!error_.isEmpty()) {
      r.error = QStringLiteral("La fórmula de selección del reporte no es válida (") + error_ +
                QStringLiteral(", posición ") + QString::number(i_ + 1) + QStringLiteral("): ") +
                (f_.size() > kMostrado ? f_.left(kMostrado) + QStringLiteral("...") : f_);
      return r;
    }
    r.donde = donde;
    r.valores = valores_;
    return r;
  }

 private:
  const QString f_;
  const QStringList tablas_;
  qsizetype i_ = 0;
  int profundidad_ = 0;
  QString error_;
  QList<vb::Variant> valores_;

  void falla(const QString& motivo) {
    if (error_.isEmpty()) error_ = motivo;
  }
  void blancos() {
    while (i_ < f_.size() && f_[i_].isSpace()) ++i_;
  }
  bool palabra(QStringView p) {
    blancos();
    const qsizetype n = p.size();
    if (f_.mid(i_, n).compare(p, Qt::CaseInsensitive) != 0) return false;
    // A word ends where the next character is no letter or digit.
    if (i_ + n < f_.size() && (f_[i_ + n].isLetterOrNumber() || f_[i_ + n] == u'_')) return false;
    i_ += n;
    return true;
  }
  bool signo(QChar c) {
    blancos();
    if (i_ < f_.size() && f_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  QString o() {
    QString s = y();
    while (error_.isEmpty() && palabra(u"OR")) s += QStringLiteral(" OR ") + y();
    return s;
  }
  QString y() {
    QString s = unidad();
    while (error_.isEmpty() && palabra(u"AND")) s += QStringLiteral(" AND ") + unidad();
    return s;
  }
  QString unidad() {
    if (!error_.isEmpty()) return {};
    const bool parentesis = signo(u'(');
    if (parentesis || palabra(u"NOT")) {
      if (profundidad_ >= kProfundidad) {
        falla(QStringLiteral("anida más de %1 paréntesis o NOT").arg(kProfundidad));
        return {};
      }
      ++profundidad_;
      QString s;
      if (parentesis) {
        s = o();
        if (!signo(u')')) falla(QStringLiteral("falta cerrar un paréntesis"));
        s = u'(' + s + u')';
      } else {
        s = QStringLiteral("NOT ") + unidad();
      }
      --profundidad_;
      return s;
    }
    const QString izquierda = campo();
    if (!error_.isEmpty()) return {};
    const QString op = operador();
    if (!error_.isEmpty()) return {};
    valor();
    return izquierda + u' ' + op + QStringLiteral(" ?");
  }
  QString campo() {
    if (!signo(u'{')) {
      falla(QStringLiteral("se esperaba un campo entre llaves"));
      return {};
    }
    const qsizetype fin = f_.indexOf(u'}', i_);
    if (fin < 0) {
      falla(QStringLiteral("falta cerrar una llave"));
      return {};
    }
    const QString nombre = f_.mid(i_, fin - i_).trimmed();
    const qsizetype punto = nombre.indexOf(u'.');
    const QString tabla = punto < 0 ? QString() : nombre.left(punto).trimmed();
    const QString columna = punto < 0 ? QString() : CampoSql(nombre.mid(punto + 1));
    QString propia;
    for (const QString& t : tablas_)
      if (t.compare(tabla, Qt::CaseInsensitive) == 0) propia = t;
    if (columna.isEmpty()) {
      falla(QStringLiteral("el campo {") + nombre + QStringLiteral("} no es TABLA.CAMPO"));
      return {};
    }
    if (propia.isEmpty()) {
      falla(QStringLiteral("el reporte no lee la tabla ") + tabla);
      return {};
    }
    i_ = fin + 1;
    return propia + u'.' + columna;
  }
  QString operador() {
    blancos();
    for (const char16_t* op : {u"<>", u"<=", u">=", u"=", u"<", u">"}) {
      const QStringView v(op);
      if (f_.mid(i_, v.size()) == v) {
        i_ += v.size();
        return v.toString();
      }
    }
    falla(QStringLiteral("se esperaba un operador de comparación"));
    return {};
  }
  void valor() {
    blancos();
    // A text as the data layer quotes it may carry its N or E before the apostrophe.
    if (i_ + 1 < f_.size() && QStringLiteral("NnEe").contains(f_[i_]) && f_[i_ + 1] == u'\'') ++i_;
    if (i_ < f_.size() && (f_[i_] == u'\'' || f_[i_] == u'"')) {
      const QChar comilla = f_[i_++];
      QString texto;
      while (i_ < f_.size()) {
        if (f_[i_] == comilla) {
          if (i_ + 1 < f_.size() && f_[i_ + 1] == comilla) {
            texto += comilla;
            i_ += 2;
            continue;
          }
          ++i_;
          valores_ << vb::Variant(texto);
          return;
        }
        texto += f_[i_++];
      }
      falla(QStringLiteral("falta cerrar un texto"));
      return;
    }
    static const QRegularExpression kNumero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?"));
    const auto m = kNumero.match(QStringView(f_).mid(i_));
    if (!m.hasMatch()) {
      falla(QStringLiteral("se esperaba un texto entre apóstrofos o un número"));
      return;
    }
    const QString n = m.captured(0);
    i_ += n.size();
    bool entero = false;
    const long long v = n.toLongLong(&entero);
    valores_ << (entero ? vb::Variant(v) : vb::Variant(n.toDouble()));
  }
};

}  // namespace seleccion
}  // namespace
using namespace seleccion;

CondicionReporte TraducirSeleccion(const QString& formula, const QStringList& tablas) {
  return Lector(formula, tablas).leer();
}

}  // namespace corwprint
