#include "transfer/cDirList.h"

void cDirList::Add(std::uint32_t lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime,
                   const QDateTime& dtLastWriteTime, std::int64_t lFileSize, const QString& sFilename) {
  cDirItem d;
  d.ReadOnly = lAttrib & 1u;
  d.Hidden = lAttrib & 2u;
  d.System = lAttrib & 4u;
  d.Directory = lAttrib & 16u;
  d.Archive = lAttrib & 32u;
  d.Normal = lAttrib & 128u;
  d.Temporary = lAttrib & 256u;
  d.Compressed = lAttrib & 2048u;
  d.Offline = lAttrib & 4096u;
  d.CreationTime = dtCreationTime;
  d.LastAccessTime = dtLastAccessTime;
  d.LastWriteTime = dtLastWriteTime;
  d.FileSize = lFileSize;
  d.Filename = sFilename;
  items_.append(d);
}

const cDirItem* cDirList::Item(int posicion) const {
  if (posicion < 1 || posicion > items_.size()) return nullptr;
  return &items_[posicion - 1];
}

const cDirItem* cDirList::Item(const QString& nombre) const {
  for (const cDirItem& d : items_)
    if (d.Filename == nombre) return &d;
  for (const cDirItem& d : items_)
    if (d.Filename.compare(nombre, Qt::CaseInsensitive) == 0) return &d;
  return nullptr;
}
