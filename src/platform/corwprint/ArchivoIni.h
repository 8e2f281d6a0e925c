#pragma once
// Reading and writing keys of INI files as Windows does: sections and keys
// without regard to case, the first section of a name and the first key of
// a name in it count, values trimmed of surrounding blanks and of one pair
// of matching quotes, lines beginning with ";" are comments, other lines
// without "=" are ignored. Files are Windows-1252.
//
// A write changes only the line of the key (or adds one line, or a section
// at the end); every other byte of the file stays as it was, line ends
// included. A new file gets CR LF line ends. Files are replaced atomically.
#include "InstanciaGlobal.h"

#include <QString>

namespace corwprint {

class ArchivoIni : public InstanciaGlobal<ArchivoIni> {
 public:
  // The key's text, or the default when the file, the section or the key is missing.
  QString LeerValorIni(const QString& archivo, const QString& seccion, const QString& clave,
                       const QString& defecto = {}) const;
  // Writes the key, creating the file and the section when missing; false
  // when the file could not be written.
  bool GrabarValorIni(const QString& archivo, const QString& seccion, const QString& clave,
                      const QString& valor) const;

  // Where a file name leads: a bare name lies in the program folder, where
  // an existing file whose name differs only in case is taken (the suite
  // spells its INI file both "KT700zm.INI" and "kt700zm.ini"); a path is
  // used as it is.
  static QString RutaArchivo(const QString& archivo);
};

}  // namespace corwprint
