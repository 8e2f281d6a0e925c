#include "Cp1252.h"

#include "platform/vb/Strings.h"

namespace corwprint {

// The run time's Chr and Asc hold the code page's table.
QString Cp1252::decode(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char c : bytes) out += vb::Chr(static_cast<unsigned char>(c));
  return out;
}

QByteArray Cp1252::encode(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    out += char(vb::Asc(QStringView(text).mid(i, 1)));
    // A character beyond the basic plane is one "?", not two.
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
  }
  return out;
}

}  // namespace corwprint
