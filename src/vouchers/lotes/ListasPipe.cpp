#include "vouchers/lotes/ListasPipe.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QSet>

namespace lotes {

namespace {

constexpr QChar kBarra = u'|';

bool esBlanco(QChar c) { return c == u' '; }

// Blanks at both ends removed (blanks only, as every reader of the list does).
QStringView recortar(QStringView s) {
  qsizetype a = 0, b = s.size();
  while (a < b && esBlanco(s[a])) ++a;
  while (b > a && esBlanco(s[b - 1])) --b;
  return s.mid(a, b - a);
}

// The work text every reader starts from: trimmed, one leading "|" dropped.
QStringView cabeza(QStringView lista) {
  QStringView t = recortar(lista);
  if (t.startsWith(kBarra)) t = t.mid(1);
  return t;
}

// Walks the items closed by "|", from the start of `t`, until the rest is
// blank; `f(item)` returns false to stop. Returns what was left unread.
template <class F>
QStringView porCerrados(QStringView t, F&& f) {
  while (!recortar(t).isEmpty()) {
    const qsizetype p = t.indexOf(kBarra);
    if (p < 0) return t;
    if (!f(t.left(p))) return {};
    t = t.mid(p + 1);
  }
  return {};
}

QString plegado(QStringView s) { return recortar(s).toString().toCaseFolded(); }

}  // namespace

QStringList Descomponer(QStringView lista) {
  QStringList out;
  const QStringView t = cabeza(lista);
  if (!t.contains(kBarra)) {
    if (!t.isEmpty()) out << recortar(t).toString();
    return out;
  }
  const QStringView resto = porCerrados(t, [&](QStringView item) {
    out << recortar(item).toString();
    return true;
  });
  // The missing closing bar is tolerated: what is left is the last item.
  if (!recortar(resto).isEmpty() && t.size() > 1) out << recortar(resto).toString();
  return out;
}

std::int64_t Cantidad(QStringView lista) {
  if (lista.isEmpty()) return 0;
  const QStringView t = cabeza(lista);
  if (!t.contains(kBarra)) return t.isEmpty() ? 0 : 1;
  std::int64_t n = 0;
  const QStringView resto = porCerrados(t, [&](QStringView) {
    ++n;
    return true;
  });
  if (!recortar(resto).isEmpty() && t.size() > 1) ++n;
  return n;
}

QString Distintos(QStringView lista) {
  QString out;
  QSet<QString> vistos;
  porCerrados(cabeza(lista), [&](QStringView item) {
    const QStringView i = recortar(item);
    if (!i.isEmpty()) {
      const QString k = i.toString().toCaseFolded();
      if (!vistos.contains(k)) {
        vistos.insert(k);
        out += u' ';
        out += i;
      }
    }
    return true;
  });
  return out;
}

QString Extraer(QStringView lista, std::int64_t posicion) {
  if (posicion < 1) return QString();
  QStringView t = cabeza(lista);
  QString conBarra;
  if (!t.isEmpty() && !t.contains(kBarra)) {
    conBarra = t.toString() + kBarra;
    t = conBarra;
  }
  std::int64_t n = 0;
  QString hallado;
  porCerrados(t, [&](QStringView item) {
    if (++n < posicion) return true;
    hallado = item.toString();
    return false;
  });
  return hallado;
}

Busqueda Buscar(QStringView lista, QStringView item) {
  const QStringView t = cabeza(lista);
  if (!t.contains(kBarra)) return {};
  const QStringView buscado = recortar(item);
  Busqueda b;
  std::int64_t n = 0;
  bool hallado = false;
  const QStringView resto = porCerrados(t, [&](QStringView i) {
    ++n;
    if (recortar(i).compare(buscado, Qt::CaseInsensitive) == 0) {
      hallado = true;
      return false;
    }
    return true;
  });
  b.posicion = n + (hallado ? 0 : 1);
  b.malformada = !hallado && !recortar(resto).isEmpty();
  return b;
}

PosicionesLotes DescomponerPosiciones(QStringView posiciones, QStringView lotes) {
  PosicionesLotes r;
  const QStringView t = cabeza(posiciones);
  if (t.contains(kBarra)) {
    const QStringView resto = porCerrados(t, [&](QStringView item) {
      r.posiciones << recortar(item).toString();
      return true;
    });
    if (!recortar(resto).isEmpty()) {
      r.malformada = true;
      return r;
    }
  }
  for (qsizetype i = 0; i < r.posiciones.size(); ++i) {
    QString& p = r.posiciones[i];
    const qsizetype estrella = p.indexOf(u'*');
    if (estrella < 0) {
      r.malformada = true;
      return r;
    }
    r.cantidades << p.mid(estrella + 1);
    p.truncate(estrella);
  }
  r.lotes = Descomponer(lotes);
  return r;
}

std::int64_t Contar(QStringView series, QStringView lotes, bool sinConsolidar) {
  const bool conSeries = !series.isEmpty();
  if (sinConsolidar) {
    if (conSeries) return std::int64_t(Descomponer(series).size());
    return lotes.isEmpty() ? 0 : std::int64_t(Descomponer(lotes).size());
  }
  // With series the lots are set aside: each series item pairs with nothing.
  const QStringList items = Descomponer(conSeries ? series : lotes);
  QSet<QString> vistos;
  vistos.reserve(items.size());
  for (const QString& i : items) {
    if (i.isEmpty()) continue;
    vistos.insert(conSeries ? plegado(i) + kBarra : kBarra + plegado(i));
  }
  return std::int64_t(vistos.size());
}

QString LoteConCantidad(QString& cantidades, QString& lotes) {
  lotes.remove(kSeparadorClave);
  cantidades.remove(kSeparadorClave);
  const QStringList c = Descomponer(cantidades);
  const QStringList l = Descomponer(lotes);
  const corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  for (qsizetype i = 0; i < c.size(); ++i) {
    if (util.ValorMoneda(c[i]) <= vb::Currency()) continue;
    // The reader's array ends in one empty element: that index is no error.
    if (i > l.size()) vb::Raise(vb::errSubscriptOutOfRange);
    return i < l.size() ? l[i] : QString();
  }
  return QString();
}

QString ComoClaves(QStringView lista) {
  QString out(kBarra);
  if (lista.size() <= 1) return out;
  out.reserve(lista.size() * 2);
  for (QChar c : lista.mid(1)) {
    if (c == kBarra) out += kSeparadorClave;
    out += c;
  }
  return out;
}

QString Armar(const QStringList& items) {
  if (items.isEmpty()) return QString();
  qsizetype largo = 1;
  for (const QString& i : items) largo += i.size() + 1;
  QString out;
  out.reserve(largo);
  out += kBarra;
  for (const QString& i : items) {
    out += i;
    out += kBarra;
  }
  return out;
}

QString Clave(QStringView lote, QStringView serie) {
  return recortar(lote).toString() + kSeparadorClave + recortar(serie).toString();
}

}  // namespace lotes
