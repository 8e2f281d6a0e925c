#pragma once
// The program's sources (src/, .cpp and .h) with their paths relative to
// src/, for the checks that read rules off them.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>

namespace fuentes {

struct Fuente {
  QString rel;    // e.g. "pricelists/FrmTarifario.cpp"
  QString texto;  // empty when the file could not be read
  bool leida = false;
};

inline QList<Fuente> DeSrc() {
  const QDir src(QStringLiteral(KT_SRC_DIR));
  QList<Fuente> out;
  QDirIterator it(src.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString ruta = it.next();
    QFile f(ruta);
    Fuente fuente{src.relativeFilePath(ruta), {}, f.open(QIODevice::ReadOnly)};
    if (fuente.leida) fuente.texto = QString::fromUtf8(f.readAll());
    out << fuente;
  }
  return out;
}

}  // namespace fuentes
