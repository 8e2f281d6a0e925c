#include "ConnectionString.h"

namespace ado {

namespace {
const QStringList kServerKeys{"server", "data source", "address", "addr", "network address"};
const QStringList kDatabaseKeys{"database", "initial catalog"};
const QStringList kUserKeys{"user id", "uid", "user"};
const QStringList kPasswordKeys{"password", "pwd", "jet oledb:database password"};

struct Item {
  QString key;
  QString value;
  qsizetype valueStart;
  qsizetype valueEnd;
};

// Splits the text into items, keeping where each value sits so that it can be
// masked in place.
QList<Item> items(const QString& text) {
  QList<Item> out;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    const qsizetype eq = text.indexOf(u'=', i);
    const qsizetype semi = text.indexOf(u';', i);
    if (eq < 0 || (semi >= 0 && semi < eq)) {  // an item without "=": skip it
      if (semi < 0) break;
      i = semi + 1;
      continue;
    }
    Item item;
    item.key = text.mid(i, eq - i);
    qsizetype v = eq + 1;
    while (v < n && text.at(v) == u' ') ++v;
    if (v < n && (text.at(v) == u'"' || text.at(v) == u'\'')) {
      const QChar q = text.at(v);
      QString value;
      qsizetype j = v + 1;
      while (j < n) {
        if (text.at(j) == q) {
          if (j + 1 < n && text.at(j + 1) == q) {  // doubled quote inside
            value += q;
            j += 2;
            continue;
          }
          break;
        }
        value += text.at(j++);
      }
      item.value = value;
      item.valueStart = v;
      item.valueEnd = qMin(j + 1, n);
      const qsizetype next = text.indexOf(u';', item.valueEnd);
      i = next < 0 ? n : next + 1;
    } else {
      const qsizetype end = semi < 0 ? n : semi;
      item.value = text.mid(v, end - v).trimmed();
      item.valueStart = v;
      item.valueEnd = end;
      i = end + 1;
    }
    out.append(item);
  }
  return out;
}
}  // namespace

QString ConnectionString::normalizedKey(const QString& key) {
  return key.simplified().toLower();
}

ConnectionString ConnectionString::parse(const QString& text) {
  ConnectionString cs;
  for (const auto& item : items(text)) cs.items_.append({normalizedKey(item.key), item.value});
  return cs;
}

QString ConnectionString::value(const QStringList& keys) const {
  for (const auto& key : keys) {
    const QString k = normalizedKey(key);
    for (const auto& item : items_)
      if (item.first == k) return item.second;
  }
  return {};
}

bool ConnectionString::contains(const QString& key) const {
  const QString k = normalizedKey(key);
  for (const auto& item : items_)
    if (item.first == k) return true;
  return false;
}

QString ConnectionString::provider() const { return value({"provider"}); }
QString ConnectionString::server() const { return value(kServerKeys); }
QString ConnectionString::database() const { return value(kDatabaseKeys); }
QString ConnectionString::user() const { return value(kUserKeys); }
QString ConnectionString::password() const { return value({"password", "pwd"}); }

int ConnectionString::connectTimeout() const {
  bool ok = false;
  const int seconds = value({"connect timeout", "connection timeout"}).toInt(&ok);
  return ok ? seconds : -1;
}

bool ConnectionString::isJetProvider() const {
  const QString p = provider();
  return p.startsWith(QLatin1String("Microsoft.Jet.OLEDB"), Qt::CaseInsensitive) ||
         p.startsWith(QLatin1String("Microsoft.ACE.OLEDB"), Qt::CaseInsensitive);
}

bool ConnectionString::isOracleProvider() const {
  const QString p = provider();
  return p.startsWith(QLatin1String("OraOLEDB"), Qt::CaseInsensitive) ||
         p.startsWith(QLatin1String("MSDAORA"), Qt::CaseInsensitive);
}

QString ConnectionString::redacted(const QString& text) {
  QString out = text;
  const auto all = items(text);
  for (auto it = all.crbegin(); it != all.crend(); ++it)
    if (kPasswordKeys.contains(normalizedKey(it->key)))
      out.replace(it->valueStart, it->valueEnd - it->valueStart, QStringLiteral("***"));
  return out;
}

}  // namespace ado
