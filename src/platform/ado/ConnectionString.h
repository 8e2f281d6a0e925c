#pragma once
// The items of an OLE DB connection string ("Provider=...;Server=...;"): keys
// compare without regard to case or surrounding blanks; a value may be quoted
// with " or ' to hold a ";".
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace ado {

class ConnectionString {
 public:
  static ConnectionString parse(const QString& text);

  // The value of the first of the given keys that is present; empty when none.
  QString value(const QStringList& keys) const;
  bool contains(const QString& key) const;

  QString provider() const;  // Provider
  QString server() const;    // Server, Data Source, Address, Addr, Network Address
  QString database() const;  // Database, Initial Catalog
  QString user() const;      // User ID, UID, User
  QString password() const;  // Password, PWD
  // Connect Timeout / Connection Timeout in seconds; -1 when absent or no number.
  int connectTimeout() const;

  bool isJetProvider() const;     // Microsoft.Jet.OLEDB.*, Microsoft.ACE.OLEDB.*
  bool isOracleProvider() const;  // OraOLEDB.*, MSDAORA

  // The text with the values of password items replaced, for messages and logs.
  static QString redacted(const QString& text);

 private:
  static QString normalizedKey(const QString& key);
  QList<QPair<QString, QString>> items_;  // normalized key, value
};

}  // namespace ado
