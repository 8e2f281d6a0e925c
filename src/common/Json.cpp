#include "Json.h"

#include "Collection.h"
#include "Dictionary.h"
#include "cStringBuilder.h"

#include "platform/vb/VbError.h"

#include <QStringDecoder>
#include <algorithm>

namespace common {

namespace {

thread_local QString gErrorText;

// Nesting beyond this ends the reading with an "out of stack space" line,
// long before the real stack is at risk.
constexpr int kMaxDepth = 512;
constexpr long kErrOutOfStack = 28;
// Error lines quote the rest of the text; past this size no more lines are
// added, so that a long text full of faults is still read in linear time.
constexpr qsizetype kMaxErrorText = qsizetype(1) << 20;

int hexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// RFC 8259 and nothing more: the first fault ends the reading and the whole
// text is refused.
class StrictReader {
 public:
  explicit StrictReader(QStringView text) : s_(text) {}

  JsonValue whole() {
    try {
      blanks();
      JsonValue v = value();
      blanks();
      if (pos_ == s_.size()) return v;
    } catch (const Refused&) {
      // Not whole, valid JSON: the answer is refused below.
    } catch (const vb::VbError&) {
      // A key given twice, or a number beyond a Decimal.
    }
    return {};
  }

 private:
  struct Refused {};
  [[noreturn]] static void refuse() { throw Refused{}; }

  int at() const { return pos_ < s_.size() ? s_[pos_].unicode() : -1; }
  static bool digit(int c) { return c >= u'0' && c <= u'9'; }
  void expect(char16_t c) {
    if (at() != c) refuse();
    ++pos_;
  }
  void blanks() {
    while (at() == u' ' || at() == u'\t' || at() == u'\n' || at() == u'\r') ++pos_;
  }
  void digits() {
    if (!digit(at())) refuse();
    while (digit(at())) ++pos_;
  }
  void literal(QStringView word) {
    if (!s_.mid(pos_).startsWith(word)) refuse();
    pos_ += word.size();
  }

  struct Nest {
    StrictReader& r;
    explicit Nest(StrictReader& reader) : r(reader) {
      if (++r.depth_ > kMaxDepth) refuse();
    }
    ~Nest() { --r.depth_; }
  };

  JsonValue value() {
    switch (at()) {
      case u'{': return object();
      case u'[': return array();
      case u'"': return text();
      case u't': literal(u"true"); return true;
      case u'f': literal(u"false"); return false;
      case u'n': literal(u"null"); return JsonValue::Null();
      default: return number();
    }
  }

  // The loop objects and arrays share: no member, or members split by
  // commas, then the closing sign.
  template <class ReadMember>
  void members(char16_t close, ReadMember readMember) {
    const Nest nest(*this);
    ++pos_;
    blanks();
    if (at() != close) {
      for (;;) {
        blanks();
        readMember();
        blanks();
        if (at() != u',') break;
        ++pos_;
      }
    }
    expect(close);
  }

  JsonValue object() {
    auto dict = std::make_shared<Dictionary>();
    members(u'}', [&] {
      if (at() != u'"') refuse();
      const QString key = text();
      blanks();
      expect(u':');
      blanks();
      dict->Add(key, value());
    });
    return dict;
  }

  JsonValue array() {
    auto list = std::make_shared<Collection>();
    members(u']', [&] { list->Add(value()); });
    return list;
  }

  QString text() {
    ++pos_;
    QString out;
    for (;;) {
      const int c = at();
      if (c < 0x20) refuse();  // the end of the text, or a control character left raw
      ++pos_;
      if (c == u'"') return out;
      if (c != u'\\') {
        out += QChar(char16_t(c));
        continue;
      }
      const int e = at();
      ++pos_;
      switch (e) {
        case u'"':
        case u'\\':
        case u'/': out += QChar(char16_t(e)); break;
        case u'b': out += QChar(8); break;
        case u'f': out += QChar(12); break;
        case u'n': out += QChar(10); break;
        case u'r': out += QChar(13); break;
        case u't': out += QChar(9); break;
        case u'u': {
          char16_t unit = 0;
          for (int k = 0; k < 4; ++k) {
            const int d = at() < 0 ? -1 : hexDigit(char16_t(at()));
            if (d < 0) refuse();
            unit = char16_t(unit * 16 + d);
            ++pos_;
          }
          out += QChar(unit);
          break;
        }
        default: refuse();
      }
    }
  }

  JsonValue number() {
    const qsizetype start = pos_;
    if (at() == u'-') ++pos_;
    if (at() == u'0')
      ++pos_;
    else
      digits();
    if (at() == u'.') {
      ++pos_;
      digits();
    }
    if (at() == u'e' || at() == u'E') {
      ++pos_;
      if (at() == u'+' || at() == u'-') ++pos_;
      digits();
    }
    return Decimal::fromText(s_.mid(start, pos_ - start));
  }

  QStringView s_;
  qsizetype pos_ = 0;
  int depth_ = 0;
};

class Reader {
 public:
  Reader(QStringView text, QString& errors) : s_(text), n_(text.size()), errors_(errors) {}

  // The character at the cursor; -1 past the end of the text.
  int ch() const { return pos_ < n_ ? s_[pos_].unicode() : -1; }

  void skipBlanks();
  JsonValue object();
  JsonValue array();

 private:
  JsonValue value();
  JsonValue text();
  JsonValue number();
  JsonValue boolean();
  JsonValue null();
  QString key();
  // The loop objects and arrays share: blanks, the closing sign, an optional
  // comma, then one member; a member that returns false ends the container.
  template <class ReadMember>
  void members(char16_t close, const QString& missing, ReadMember readMember);

  bool roomForLines();
  void addLine(const QString& line) {
    if (roomForLines()) errors_ += line + QStringLiteral("\r\n");
  }
  QString lastChars() const { return s_.right(20).toString(); }
  QString restOfText() const { return s_.mid(pos_).toString(); }
  QString position() const { return QString::number(pos_ + 1); }
  // Counts one more nesting level; too many raise "out of stack space".
  void enter();
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  };

  QStringView s_;
  qsizetype n_;
  qsizetype pos_ = 0;
  QString& errors_;
  int depth_ = 0;
  bool tooDeep_ = false;  // once set every reader returns what it has
  bool errorsCut_ = false;
};

bool Reader::roomForLines() {
  if (errors_.size() < kMaxErrorText) return true;
  if (!errorsCut_) {
    errorsCut_ = true;
    errors_ += QStringLiteral("Too many errors\r\n");
  }
  return false;
}

void Reader::skipBlanks() {
  bool inComment = false;
  bool inBlock = false;
  bool pending = false;  // the previous sign was "/" or "*"
  for (; pos_ < n_; ++pos_) {
    const char16_t c = s_[pos_].unicode();
    switch (c) {
      case u'\r':
      case u'\n':
        if (!inBlock) inComment = pending = false;
        break;
      case u'\t':
      case u' ':
      case u'(':
      case u')': break;
      case u'/':
        if (!inBlock) {
          inComment = pending;  // "//" starts a line comment
          pending = !pending;
        } else if (pending) {
          inComment = inBlock = pending = false;  // "*/"
        }
        break;
      case u'*':
        if (pending) {
          inComment = inBlock = true;  // "/*"
          pending = false;
        } else {
          pending = true;
        }
        break;
      default:
        if (!inComment) return;
    }
  }
}

void Reader::enter() {
  if (depth_ >= kMaxDepth) {
    tooDeep_ = true;
    vb::Raise(kErrOutOfStack);
  }
  ++depth_;
}

JsonValue Reader::value() {
  skipBlanks();
  switch (ch()) {
    case u'{': return object();
    case u'[': return array();
    case u'"':
    case u'\'': return text();
    case u't':
    case u'f': return boolean();
    case u'n': return null();
    default: return number();
  }
}

template <class ReadMember>
void Reader::members(char16_t close, const QString& missing, ReadMember readMember) {
  ++pos_;
  for (;;) {
    skipBlanks();
    if (ch() == close) {
      ++pos_;
      return;
    }
    if (ch() == u',') {
      ++pos_;
      skipBlanks();
    } else if (pos_ >= n_) {
      addLine(missing + lastChars());
      return;
    }
    if (!readMember() || tooDeep_) return;
  }
}

JsonValue Reader::object() {
  enter();
  const Leave leave{depth_};
  auto dict = std::make_shared<Dictionary>();
  members(u'}', QStringLiteral("Missing '}': "), [&] {
    const QString k = key();
    try {
      dict->Add(k, value());
    } catch (const vb::VbError& e) {
      addLine(e.Description + QStringLiteral(": ") + k);
      return false;
    }
    return true;
  });
  return dict;
}

JsonValue Reader::array() {
  enter();
  const Leave leave{depth_};
  auto list = std::make_shared<Collection>();
  members(u']', QStringLiteral("Missing ']': "), [&] {
    const qsizetype before = pos_;
    try {
      list->Add(value());
    } catch (const vb::VbError& e) {
      addLine(e.Description + QStringLiteral(": ") + s_.mid(pos_, std::min<qsizetype>(20, n_ - pos_)).toString());
      return false;
    }
    // A bad Boolean or null leaves the cursor where it was; reading on
    // would meet it again for ever, so the list ends there.
    return pos_ != before || pos_ >= n_;
  });
  return list;
}

JsonValue Reader::text() {
  skipBlanks();
  const QChar quote = s_[pos_];
  ++pos_;
  cStringBuilder sb;
  while (pos_ < n_) {
    const QChar c = s_[pos_];
    if (c == quote) {
      ++pos_;
      break;
    }
    if (c != u'\\') {
      sb.Append(c);
      ++pos_;
      continue;
    }
    ++pos_;
    switch (ch()) {
      case u'"':
      case u'\\':
      case u'/':
      case u'\'': sb.Append(s_[pos_]); break;
      case u'b': sb.Append(QChar(8)); break;
      case u'f': sb.Append(QChar(12)); break;
      case u'n': sb.Append(QChar(10)); break;
      case u'r': sb.Append(QChar(13)); break;
      case u't': sb.Append(QChar(9)); break;
      case u'u': {
        // The next four characters read as hexadecimal, up to the first that is no digit.
        char16_t unit = 0;
        for (qsizetype k = pos_ + 1; k < std::min(pos_ + 5, n_); ++k) {
          const int d = hexDigit(s_[k].unicode());
          if (d < 0) break;
          unit = char16_t(unit * 16 + d);
        }
        sb.Append(QChar(unit));
        pos_ = std::min(pos_ + 5, n_);
        continue;
      }
      default: continue;  // the backslash is dropped and the character read as an ordinary one
    }
    ++pos_;
  }
  return sb.toString();
}

JsonValue Reader::number() {
  skipBlanks();
  const qsizetype start = pos_;
  auto numeric = [](char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E';
  };
  while (pos_ < n_ && numeric(s_[pos_].unicode())) ++pos_;
  if (pos_ >= n_) return {};  // the text ends inside the number
  return Decimal::fromText(s_.mid(start, pos_ - start));
}

JsonValue Reader::boolean() {
  skipBlanks();
  if (s_.mid(pos_).startsWith(u"true")) {
    pos_ += 4;
    return true;
  }
  if (s_.mid(pos_).startsWith(u"false")) {
    pos_ += 5;
    return false;
  }
  if (roomForLines()) addLine(QStringLiteral("Invalid Boolean at position ") + position() + QStringLiteral(" : ") + restOfText());
  return false;
}

JsonValue Reader::null() {
  skipBlanks();
  if (s_.mid(pos_).startsWith(u"null")) {
    pos_ += 4;
    return JsonValue::Null();
  }
  if (roomForLines()) addLine(QStringLiteral("Invalid null value at position ") + position() + QStringLiteral(" : ") + restOfText());
  return {};
}

QString Reader::key() {
  skipBlanks();
  QString k;
  bool inDouble = false;
  bool inSingle = false;
  while (pos_ < n_) {
    const QChar c = s_[pos_];
    if (c == u'"' || c == u'\'') {
      ++pos_;
      bool& flag = c == u'"' ? inDouble : inSingle;
      flag = !flag;
      if (!flag) {  // a closing quote must be followed by ":"
        skipBlanks();
        if (ch() != u':') {
          addLine(QStringLiteral("Invalid Key at position ") + position() + QStringLiteral(" : ") + k);
          return k;
        }
      }
    } else if (c == u':') {
      ++pos_;
      if (!inDouble && !inSingle) return k;
      k += c;
    } else if (c == u'\r' || c == u'\n' || c == u'\t' || c == u' ') {
      ++pos_;  // dropped, inside quotes too
    } else {
      k += c;
      ++pos_;
    }
  }
  return k;
}

}  // namespace

JsonValue ParseJSON(const QString& text) {
  gErrorText.clear();
  Reader reader(text, gErrorText);
  reader.skipBlanks();
  // The readers catch and report their own faults.
  if (reader.ch() == u'{') return reader.object();
  if (reader.ch() == u'[') return reader.array();
  gErrorText = QStringLiteral("Invalid JSON");
  return {};
}

QString JSONErrorText() { return gErrorText; }

JsonValue LeerJsonEstricto(const QByteArray& utf8) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(utf8);
  if (decoder.hasError()) return {};
  return StrictReader(text).whole();
}

}  // namespace common
