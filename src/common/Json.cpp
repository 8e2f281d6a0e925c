#include "Json.h"

#include "Collection.h"
#include "Dictionary.h"
#include "cStringBuilder.h"

#include "platform/vb/VbError.h"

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

}  // namespace common
