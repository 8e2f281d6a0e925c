#include "platform/corwprint/TextoRtf.h"

#include "platform/corwprint/Cp1252.h"

#include <QList>

#include <array>

namespace corwprint {

namespace {
namespace rtf {

// Groups whose content is no text of the document.
bool esDestinoOculto(QStringView palabra) {
  static constexpr std::array<const char16_t*, 30> kOcultos = {
      u"fonttbl",   u"colortbl",  u"stylesheet", u"info",          u"pict",        u"object",
      u"header",    u"headerl",   u"headerr",    u"headerf",       u"footer",      u"footerl",
      u"footerr",   u"footerf",   u"listtable",  u"listoverridetable", u"revtbl",  u"rsidtbl",
      u"generator", u"xmlnstbl",  u"themedata",  u"colorschememapping", u"datastore", u"latentstyles",
      u"filetbl",   u"fldinst",   u"pgdsctbl",   u"mmathPr",       u"footnote",    u"bkmkstart"};
  for (const char16_t* o : kOcultos)
    if (palabra == QStringView(o)) return true;
  return false;
}

// Control words that stand for a character.
QString caracter(QStringView palabra) {
  if (palabra == u"par" || palabra == u"line" || palabra == u"sect" || palabra == u"page") return QStringLiteral("\n");
  if (palabra == u"tab") return QStringLiteral("\t");
  if (palabra == u"emdash") return QString(QChar(0x2014));
  if (palabra == u"endash") return QString(QChar(0x2013));
  if (palabra == u"bullet") return QString(QChar(0x2022));
  if (palabra == u"lquote") return QString(QChar(0x2018));
  if (palabra == u"rquote") return QString(QChar(0x2019));
  if (palabra == u"ldblquote") return QString(QChar(0x201C));
  if (palabra == u"rdblquote") return QString(QChar(0x201D));
  if (palabra == u"emspace" || palabra == u"enspace" || palabra == u"qmspace") return QStringLiteral(" ");
  return {};
}

int hex(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

struct Grupo {
  bool oculto = false;
  int saltoUnicode = 1;  // \ucN: characters of the fallback after a \uN
};

}  // namespace rtf
}  // namespace
using namespace rtf;

bool EsRtf(const QString& texto) {
  for (qsizetype i = 0; i < texto.size(); ++i)
    if (!texto[i].isSpace()) return QStringView(texto).mid(i).startsWith(u"{\\rtf", Qt::CaseInsensitive);
  return false;
}

QString TextoDeRtf(const QString& rtf) {
  if (!EsRtf(rtf)) return rtf;
  QString salida;
  QList<Grupo> pila{Grupo{}};
  int porSaltar = 0;  // fallback characters of a \uN still to skip
  const auto emitir = [&](const QString& s) {
    if (porSaltar > 0) {
      --porSaltar;
      return;
    }
    if (!pila.last().oculto) salida += s;
  };
  const qsizetype n = rtf.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = rtf[i];
    if (c == u'{') {
      pila << pila.last();
      porSaltar = 0;
    } else if (c == u'}') {
      if (pila.size() > 1) pila.removeLast();
      porSaltar = 0;
    } else if (c == u'\r' || c == u'\n') {
      // Line ends of the file are no text.
    } else if (c != u'\\') {
      emitir(QString(c));
    } else if (i + 1 < n) {
      const QChar s = rtf[++i];
      if (s.isLetter() && s.unicode() < 128) {
        const qsizetype desde = i;
        while (i < n && rtf[i].unicode() < 128 && rtf[i].isLetter()) ++i;
        const QStringView palabra = QStringView(rtf).mid(desde, i - desde);
        const qsizetype desdeNumero = i;
        if (i < n && rtf[i] == u'-') ++i;
        while (i < n && rtf[i].isDigit()) ++i;
        const QStringView numero = QStringView(rtf).mid(desdeNumero, i - desdeNumero);
        // A blank after a control word only ends it.
        if (!(i < n && rtf[i] == u' ')) --i;
        if (palabra == u"u") {
          int codigo = numero.toInt();
          if (codigo < 0) codigo += 65536;
          const int salto = pila.last().saltoUnicode;
          porSaltar = 0;
          emitir(QString(QChar(static_cast<char16_t>(codigo))));
          porSaltar = salto;
        } else if (palabra == u"uc") {
          pila.last().saltoUnicode = numero.toInt();
        } else if (esDestinoOculto(palabra)) {
          pila.last().oculto = true;
        } else if (const QString t = caracter(palabra); !t.isEmpty()) {
          emitir(t);
        }
      } else if (s == u'\'') {
        const int alto = i + 1 < n ? hex(rtf[i + 1]) : -1;
        const int bajo = i + 2 < n ? hex(rtf[i + 2]) : -1;
        if (alto >= 0 && bajo >= 0) {
          emitir(Cp1252::decode(QByteArray(1, static_cast<char>(alto * 16 + bajo))));
          i += 2;
        }
      } else if (s == u'*') {
        pila.last().oculto = true;
      } else if (s == u'~') {
        emitir(QString(QChar(0xA0)));
      } else if (s == u'_') {
        emitir(QStringLiteral("-"));
      } else if (s == u'\r' || s == u'\n') {
        emitir(QStringLiteral("\n"));
      } else if (s == u'\\' || s == u'{' || s == u'}') {
        emitir(QString(s));
      }
      // "\-" (an optional hyphen) and unknown symbols print nothing.
    }
  }
  // Blanks at the ends of the lines, and blank lines at the end, are the markup's.
  QStringList lineas = salida.split(u'\n');
  for (QString& l : lineas)
    while (!l.isEmpty() && l.back().isSpace()) l.chop(1);
  while (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
  QString texto = lineas.join(u'\n');
  while (!texto.isEmpty() && texto.front().isSpace()) texto.remove(0, 1);
  return texto;
}

}  // namespace corwprint
