#pragma once
// Windows-1252, the code page of the suite's INI and fixed-record files. Qt's
// core has no codec for it; the run time's Chr and Asc know the table. The five
// bytes the code page leaves undefined map to the C1 characters of the same
// number, as Windows does, so every byte sequence reads back exactly.
#include <QByteArray>
#include <QString>

namespace corwprint {

class Cp1252 {
 public:
  static QString decode(const QByteArray& bytes);
  // Characters outside the code page become "?".
  static QByteArray encode(const QString& text);
};

}  // namespace corwprint
