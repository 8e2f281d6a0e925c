#pragma once
// What a user finds in a printed PDF: its text (pdftotext, with the layout
// kept) and the pictures it holds (pdfimages -list). Both come with
// poppler-utils; a test that needs them skips, saying so, when they are
// missing.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

namespace ktprueba {

inline bool HayPoppler() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty();
}
inline const char* kSinPoppler = "prueba omitida: falta pdftotext / pdfimages (poppler-utils)";

inline QString Ejecutar(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of every page, pages apart by a form feed.
inline QString TextoPdf(const QString& pdf) {
  return Ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The pictures of the PDF, one line of pdfimages -list each (type "image").
inline QStringList ImagenesPdf(const QString& pdf) {
  QStringList imagenes;
  const QStringList lineas = Ejecutar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
  for (const QString& l : lineas.mid(2))
    if (l.simplified().section(u' ', 2, 2) == u"image") imagenes << l.simplified();
  return imagenes;
}

inline int PaginasPdf(const QString& pdf) { return TextoPdf(pdf).count(u'\f'); }

}  // namespace ktprueba
