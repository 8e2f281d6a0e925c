#pragma once
// A remote folder's listing: its entries in the order the server gave them,
// read by position (from 1) or by name. Names that differ only in case are
// two entries; a name finds its exact match first, else the first that
// differs only in case.
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>

struct cDirItem {
  bool ReadOnly = false;
  bool Hidden = false;
  bool System = false;
  bool Directory = false;
  bool Archive = false;
  bool Normal = false;
  bool Temporary = false;
  bool Compressed = false;
  bool Offline = false;
  QDateTime CreationTime;
  QDateTime LastAccessTime;
  QDateTime LastWriteTime;
  std::int64_t FileSize = 0;
  QString Filename;
};

class cDirList {
 public:
  // The attribute bits are the file-attribute bits of the entry (1 read-only,
  // 2 hidden, 4 system, 16 folder, 32 archive, 128 normal, 256 temporary,
  // 2048 compressed, 4096 offline).
  void Add(std::uint32_t lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime,
           const QDateTime& dtLastWriteTime, std::int64_t lFileSize, const QString& sFilename);
  void Clear() { items_.clear(); }
  int Count() const { return int(items_.size()); }
  // From 1; null when out of range.
  const cDirItem* Item(int posicion) const;
  const cDirItem* Item(const QString& nombre) const;

  QList<cDirItem>::const_iterator begin() const { return items_.begin(); }
  QList<cDirItem>::const_iterator end() const { return items_.end(); }

 private:
  QList<cDirItem> items_;
};
