#include "SqlScript.h"

#include <QRegularExpression>

namespace initdb {

namespace {

void flush(QString& current, QStringList& out) {
  const QString s = current.trimmed();
  if (!s.isEmpty()) out.append(s);
  current.clear();
}

bool isGoLine(QStringView line) { return line.trimmed().compare(u"GO", Qt::CaseInsensitive) == 0; }

}  // namespace

QStringList SqlScript::statements(const QString& text) {
  QStringList out;
  QString current;
  bool inQuote = false;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (const QString& rawLine : lines) {
    QString line = rawLine;
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (!inQuote && isGoLine(line)) {
      flush(current, out);
      continue;
    }
    for (qsizetype i = 0; i < line.size(); ++i) {
      const QChar c = line.at(i);
      if (inQuote) {
        current.append(c);
        if (c == QLatin1Char('\'')) {
          if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('\'')) {
            current.append(line.at(++i));
          } else {
            inQuote = false;
          }
        }
        continue;
      }
      if (c == QLatin1Char('-') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('-')) break;
      if (c == QLatin1Char(';')) {
        flush(current, out);
        continue;
      }
      if (c == QLatin1Char('\'')) inQuote = true;
      current.append(c);
    }
    current.append(QLatin1Char('\n'));
  }
  flush(current, out);
  return out;
}

SqlScript::Kind SqlScript::kindOf(const QString& statement) {
  static const QRegularExpression re(QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?(TABLE|INDEX|VIEW)\\b"),
                                     QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(statement);
  if (!m.hasMatch()) return Kind::Other;
  const QString what = m.captured(2).toUpper();
  if (what == QLatin1String("TABLE")) return m.captured(1).isEmpty() ? Kind::Table : Kind::Other;
  if (what == QLatin1String("VIEW")) return m.captured(1).isEmpty() ? Kind::View : Kind::Other;
  return Kind::Index;
}

QString SqlScript::createdName(const QString& statement) {
  static const QRegularExpression re(
      QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?(?:TABLE|INDEX|VIEW)\\s+\\[?([A-Za-z_][A-Za-z0-9_]*)"),
      QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(statement);
  return m.hasMatch() ? m.captured(1) : QString();
}

QList<SqlScript::Column> SqlScript::columns(const QString& statement) {
  QList<Column> out;
  if (kindOf(statement) != Kind::Table) return out;
  const qsizetype open = statement.indexOf(QLatin1Char('('));
  if (open < 0) return out;
  // The items between the outer parentheses, split at the commas outside
  // any inner ones (decimal(18,4), IDENTITY(1,1)) and outside quotes.
  QStringList items;
  QString current;
  int depth = 0;
  bool inQuote = false;
  for (qsizetype i = open + 1; i < statement.size(); ++i) {
    const QChar c = statement.at(i);
    if (inQuote) {
      if (c == QLatin1Char('\'')) inQuote = false;
    } else if (c == QLatin1Char('\'')) {
      inQuote = true;
    } else if (c == QLatin1Char('(')) {
      ++depth;
    } else if (c == QLatin1Char(')')) {
      if (depth == 0) break;
      --depth;
    } else if (c == QLatin1Char(',') && depth == 0) {
      items << current.simplified();
      current.clear();
      continue;
    }
    current.append(c);
  }
  items << current.simplified();
  static const QRegularExpression constraint(QStringLiteral("^(PRIMARY\\s+KEY|UNIQUE|CONSTRAINT|FOREIGN\\s+KEY|CHECK)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
  for (const QString& item : items) {
    if (item.isEmpty() || constraint.match(item).hasMatch()) continue;
    // A bracketed name may hold blanks ("[NUMERO ASIENTO]").
    QString name;
    if (item.startsWith(QLatin1Char('[')) && item.indexOf(QLatin1Char(']')) > 0)
      name = item.mid(1, item.indexOf(QLatin1Char(']')) - 1);
    else
      name = item.section(QLatin1Char(' '), 0, 0);
    out.append({name, item});
  }
  return out;
}

}  // namespace initdb
