#pragma once
// Day-first date texts as the program writes them ('dd/mm/yyyy', 'd/m/yy', optional ' hh:mm[:ss]',
// optional a.m./p.m., stray blanks) turned into the stored form 'YYYY-MM-DD HH:MM:SS'.
// Two-digit years follow the original server: 00-49 are 20xx, 50-99 are 19xx.
#include <QString>

namespace ado {

class SqlDateLiteral {
 public:
  // True and the ISO text when `text` is such a date; false otherwise (text left alone).
  static bool toIso(const QString& text, QString* iso);
};

}  // namespace ado
