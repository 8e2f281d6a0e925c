#pragma once
// The words of a printed PDF with their boxes (pdftotext -bbox), in
// millimetres from the page's top left corner, and the check that holds a
// laid-out report to what it promises: every word of the PDF lies inside the
// box of an element that prints it and inside its page, every word of an
// element is on the page, and no two words overlap.
#include "platform/corwprint/ComposicionReporte.h"

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace ktprueba {

struct PalabraPdf {
  int pagina = 0;
  QRectF caja;  // mm
  QString texto;
};

struct CajasPdf {
  QList<QSizeF> paginas;  // mm
  QList<PalabraPdf> palabras;
};

inline QString deEntidades(QString s) {
  return s.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
      .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
      .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
      .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

inline CajasPdf PalabrasPdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  p.waitForFinished(60000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  constexpr double mm = 25.4 / 72.0;
  static const QRegularExpression kPagina(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
  static const QRegularExpression kPalabra(QStringLiteral(
      "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
  CajasPdf c;
  qsizetype desde = 0;
  while (true) {
    const auto pg = kPagina.match(html, desde);
    if (!pg.hasMatch()) break;
    c.paginas << QSizeF(pg.captured(1).toDouble() * mm, pg.captured(2).toDouble() * mm);
    const qsizetype fin = html.indexOf(QStringLiteral("</page>"), pg.capturedEnd());
    for (auto it = kPalabra.globalMatch(html.mid(pg.capturedEnd(), fin - pg.capturedEnd())); it.hasNext();) {
      const auto w = it.next();
      c.palabras << PalabraPdf{static_cast<int>(c.paginas.size()) - 1,
                               QRectF(QPointF(w.captured(1).toDouble() * mm, w.captured(2).toDouble() * mm),
                                      QPointF(w.captured(3).toDouble() * mm, w.captured(4).toDouble() * mm)),
                               deEntidades(w.captured(5))};
    }
    desde = fin < 0 ? html.size() : fin;
  }
  return c;
}

// What is wrong with the printed pages of doc (read back as pdf), one line
// per fault; empty when every text is whole, in its box, in its page, clear
// of the others and no smaller than `menor` points. Pages are named by
// `nombres` when given. Tolerances in mm.
inline QStringList FaltasDeComposicion(const corwprint::DocumentoReporte& doc, const CajasPdf& pdf,
                                       const QStringList& nombres = {}, double menor = 4, double tolerancia = 0.3) {
  QStringList faltas;
  if (pdf.paginas.size() != doc.paginas.size())
    return {QStringLiteral("%1 páginas en el PDF, %2 compuestas").arg(pdf.paginas.size()).arg(doc.paginas.size())};
  const auto pagina = [&](qsizetype n) {
    return n < nombres.size() ? nombres[n] : QStringLiteral("página %1").arg(n + 1);
  };
  const auto donde = [&](const PalabraPdf& w) {
    return QStringLiteral("\"%1\" (%2, x %3-%4, y %5-%6 mm)")
        .arg(w.texto)
        .arg(pagina(w.pagina))
        .arg(w.caja.left(), 0, 'f', 1)
        .arg(w.caja.right(), 0, 'f', 1)
        .arg(w.caja.top(), 0, 'f', 1)
        .arg(w.caja.bottom(), 0, 'f', 1);
  };
  QList<QList<const PalabraPdf*>> porPagina(pdf.paginas.size());
  for (const PalabraPdf& w : pdf.palabras) porPagina[w.pagina] << &w;
  for (qsizetype n = 0; n < pdf.paginas.size(); ++n) {
    const QRectF hoja(QPointF(0, 0), pdf.paginas[n]);
    const QList<const PalabraPdf*>& palabras = porPagina[n];
    QList<bool> usada(palabras.size(), false);
    // Each element's words, found whole inside its box.
    for (const corwprint::TrazoReporte& t : doc.paginas[n]) {
      if (t.tipo != corwprint::ElementoReporte::Tipo::Texto) continue;
      if (t.puntos < menor - 1e-6)
        faltas << QStringLiteral("\"%1\" (%2) en %3 puntos, muy pequeño para leerse")
                      .arg(QString(t.texto).replace(u'\n', u' '), pagina(n))
                      .arg(t.puntos, 0, 'f', 1);
      const QRectF caja = t.caja.adjusted(-tolerancia, -tolerancia, tolerancia, tolerancia);
      for (const QString& token : t.texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        qsizetype hallada = -1;
        for (qsizetype i = 0; i < palabras.size() && hallada < 0; ++i)
          if (!usada[i] && palabras[i]->texto == token && caja.contains(palabras[i]->caja)) hallada = i;
        if (hallada >= 0) usada[hallada] = true;
        else
          faltas << QStringLiteral("\"%1\" de \"%2\" no está entero dentro de su caja (%3, x %4-%5, y %6-%7 mm)")
                        .arg(token, QString(t.texto).replace(u'\n', u' '), pagina(n))
                        .arg(t.caja.left(), 0, 'f', 1)
                        .arg(t.caja.right(), 0, 'f', 1)
                        .arg(t.caja.top(), 0, 'f', 1)
                        .arg(t.caja.bottom(), 0, 'f', 1);
      }
    }
    for (qsizetype i = 0; i < palabras.size(); ++i) {
      const PalabraPdf& w = *palabras[i];
      if (!usada[i]) faltas << QStringLiteral("%1 no es de ningún elemento o sale de su caja").arg(donde(w));
      if (!hoja.adjusted(-tolerancia, -tolerancia, tolerancia, tolerancia).contains(w.caja))
        faltas << QStringLiteral("%1 sale de la hoja").arg(donde(w));
      for (qsizetype j = i + 1; j < palabras.size(); ++j) {
        const QRectF comun = w.caja.intersected(palabras[j]->caja);
        if (comun.width() > tolerancia && comun.height() > tolerancia)
          faltas << QStringLiteral("%1 se superpone con %2").arg(donde(w), donde(*palabras[j]));
      }
    }
  }
  return faltas;
}

}  // namespace ktprueba
