#include "RecordsetFilter.h"

#include "AdoConstants.h"
#include "FieldType.h"
#include "RecordsetBuffer.h"
#include "platform/vb/VbError.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QRegularExpression>
#include <vector>

namespace ado {

struct RecordsetFilter::Node {
  enum Kind { And, Or, Compare } kind = Compare;
  std::unique_ptr<Node> left, right;
  int column = -1;
  QString op;           // = <> < > <= >= LIKE
  QVariant value;       // stored form, comparable with the column's values; null for NULL
  QRegularExpression like;
};

namespace {

struct Token {
  enum Type { Name, Text, Number, Date, Op, Open, Close, End } type = End;
  QString text;
};

[[noreturn]] void badCriteria(const QString& why) {
  vb::Raise(adErrInvalidArgument, vb::VbError::standardDescription(adErrInvalidArgument) + QStringLiteral(" (") +
                                      why + u')');
}

std::vector<Token> tokenize(const QString& s) {
  std::vector<Token> out;
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i < n) {
    const QChar c = s.at(i);
    if (c.isSpace()) { ++i; continue; }
    if (c == u'(') { out.push_back({Token::Open, {}}); ++i; continue; }
    if (c == u')') { out.push_back({Token::Close, {}}); ++i; continue; }
    if (c == u'\'' || c == u'"') {
      QString text;
      ++i;
      for (;;) {
        if (i >= n) badCriteria(QStringLiteral("falta cerrar una cadena"));
        if (s.at(i) == c) {
          if (i + 1 < n && s.at(i + 1) == c) { text += c; i += 2; continue; }
          ++i;
          break;
        }
        text += s.at(i++);
      }
      out.push_back({Token::Text, text});
      continue;
    }
    if (c == u'#') {
      const qsizetype close = s.indexOf(u'#', i + 1);
      if (close < 0) badCriteria(QStringLiteral("falta cerrar una fecha"));
      out.push_back({Token::Date, s.mid(i + 1, close - i - 1)});
      i = close + 1;
      continue;
    }
    if (c == u'[') {
      const qsizetype close = s.indexOf(u']', i + 1);
      if (close < 0) badCriteria(QStringLiteral("falta cerrar un nombre"));
      out.push_back({Token::Name, s.mid(i + 1, close - i - 1)});
      i = close + 1;
      continue;
    }
    if (c == u'<' || c == u'>' || c == u'=') {
      QString op(c);
      if (i + 1 < n && (s.at(i + 1) == u'=' || (c == u'<' && s.at(i + 1) == u'>'))) op += s.at(++i);
      ++i;
      out.push_back({Token::Op, op});
      continue;
    }
    if (c.isDigit() || ((c == u'-' || c == u'.' || c == u'+') && i + 1 < n && s.at(i + 1).isDigit())) {
      qsizetype j = i + 1;
      while (j < n && (s.at(j).isDigit() || s.at(j) == u'.' || s.at(j) == u'e' || s.at(j) == u'E')) ++j;
      out.push_back({Token::Number, s.mid(i, j - i)});
      i = j;
      continue;
    }
    qsizetype j = i;
    while (j < n && !s.at(j).isSpace() && !QStringLiteral("()<>=").contains(s.at(j))) ++j;
    if (j == i) badCriteria(QStringLiteral("carácter inesperado"));
    const QString word = s.mid(i, j - i);
    if (word.compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0) out.push_back({Token::Op, QStringLiteral("LIKE")});
    else out.push_back({Token::Name, word});
    i = j;
  }
  out.push_back({Token::End, {}});
  return out;
}

bool isWord(const Token& t, const char* word) {
  return t.type == Token::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

class Parser {
 public:
  Parser(const std::vector<Token>& tokens, const RecordsetBuffer& buffer) : t_(tokens), buf_(buffer) {}

  std::unique_ptr<RecordsetFilter::Node> parse() {
    auto node = orExpr();
    if (t_[i_].type != Token::End) badCriteria(QStringLiteral("sobra texto al final"));
    return node;
  }

 private:
  using Node = RecordsetFilter::Node;

  std::unique_ptr<Node> join(Node::Kind kind, std::unique_ptr<Node> l, std::unique_ptr<Node> r) {
    auto n = std::make_unique<Node>();
    n->kind = kind;
    n->left = std::move(l);
    n->right = std::move(r);
    return n;
  }

  std::unique_ptr<Node> orExpr() {
    auto left = andExpr();
    while (isWord(t_[i_], "OR")) {
      ++i_;
      left = join(Node::Or, std::move(left), andExpr());
    }
    return left;
  }

  std::unique_ptr<Node> andExpr() {
    auto left = primary();
    while (isWord(t_[i_], "AND")) {
      ++i_;
      left = join(Node::And, std::move(left), primary());
    }
    return left;
  }

  std::unique_ptr<Node> primary() {
    if (t_[i_].type == Token::Open) {
      ++i_;
      auto inner = orExpr();
      if (t_[i_].type != Token::Close) badCriteria(QStringLiteral("falta un paréntesis"));
      ++i_;
      return inner;
    }
    if (t_[i_].type != Token::Name) badCriteria(QStringLiteral("se esperaba un nombre de campo"));
    auto n = std::make_unique<Node>();
    n->column = buf_.indexOf(t_[i_].text);
    if (n->column < 0) badCriteria(QStringLiteral("no existe el campo %1").arg(t_[i_].text));
    ++i_;
    if (t_[i_].type != Token::Op) badCriteria(QStringLiteral("se esperaba un operador"));
    n->op = t_[i_++].text;
    const Token& v = t_[i_++];
    const FieldInfo& f = buf_.fields()[n->column];
    switch (v.type) {
      case Token::Name:
        if (v.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0 || (n->op != u"=" && n->op != u"<>"))
          badCriteria(QStringLiteral("valor no válido"));
        break;  // NULL
      case Token::Text: case Token::Number: case Token::Date:
        n->value = literal(v, f);
        break;
      default: badCriteria(QStringLiteral("se esperaba un valor"));
    }
    if (n->op == u"LIKE") {
      if (v.type != Token::Text) badCriteria(QStringLiteral("LIKE necesita un texto"));
      QString re;
      for (const QChar c : v.text) {
        if (c == u'*' || c == u'%') re += QStringLiteral(".*");
        else re += QRegularExpression::escape(QString(c));
      }
      n->like = QRegularExpression(QRegularExpression::anchoredPattern(re + QStringLiteral(" *")),
                                   QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    }
    return n;
  }

  // The literal in the stored form of the column, so that the field's own
  // comparison applies.
  static QVariant literal(const Token& v, const FieldInfo& f) {
    if (FieldType::isDate(f.type) || v.type == Token::Date) {
      const vb::Date d = vb::Variant(v.text).toDate();
      return FieldType::sqliteDateText(d.toQDateTime());
    }
    if (FieldType::isNumeric(f.type)) {
      bool ok = false;
      const double d = v.text.trimmed().toDouble(&ok);
      if (!ok) badCriteria(QStringLiteral("se esperaba un número"));
      return v.text.trimmed().contains(u'.') || v.text.contains(u'e', Qt::CaseInsensitive) ? QVariant(v.text.trimmed())
                                                                                          : QVariant(d);
    }
    return v.text;
  }

  const std::vector<Token>& t_;
  const RecordsetBuffer& buf_;
  size_t i_ = 0;
};

bool evaluate(const RecordsetFilter::Node& n, const RecordsetBuffer& buf, qsizetype row) {
  using Node = RecordsetFilter::Node;
  if (n.kind == Node::And) return evaluate(*n.left, buf, row) && evaluate(*n.right, buf, row);
  if (n.kind == Node::Or) return evaluate(*n.left, buf, row) || evaluate(*n.right, buf, row);
  const QVariant& v = buf.value(row, n.column);
  if (n.value.isNull() && n.op != u"LIKE") return (n.op == u"=") == v.isNull();
  if (v.isNull()) return false;
  if (n.op == u"LIKE") return n.like.match(v.toString()).hasMatch();
  const int c = FieldType::compare(v, n.value, buf.fields()[n.column]);
  if (n.op == u"=") return c == 0;
  if (n.op == u"<>") return c != 0;
  if (n.op == u"<") return c < 0;
  if (n.op == u">") return c > 0;
  if (n.op == u"<=") return c <= 0;
  return c >= 0;
}

}  // namespace

RecordsetFilter::RecordsetFilter(const QString& criteria, const RecordsetBuffer& buffer) : buffer_(buffer) {
  const auto tokens = tokenize(criteria);
  root_ = Parser(tokens, buffer).parse();
}

RecordsetFilter::~RecordsetFilter() = default;
RecordsetFilter::RecordsetFilter(RecordsetFilter&&) noexcept = default;

bool RecordsetFilter::matches(qsizetype row) const { return evaluate(*root_, buffer_, row); }

}  // namespace ado
