#pragma once
// A growable text buffer: the capacity grows in whole chunks (8192
// characters unless told otherwise), so that many small appends stay cheap.
// Positions are 0-based except for Find, which answers 1-based.
#include <QString>

namespace common {

class cStringBuilder {
 public:
  static constexpr int kDefaultChunkSize = 8192;

  int Length() const { return int(buf_.size()); }
  int Capacity() const { return int(capacity_); }
  int ChunkSize() const { return int(chunk_); }
  // A chunk below one character raises error 380.
  void setChunkSize(int iChunkSize);

  // The text built so far.
  QString toString() const { return buf_; }
  // Replaces the whole content; an empty text also gives the capacity back.
  void setTheString(const QString& sThis);
  void Clear();
  void Append(const QString& sThis);
  void Append(QChar c);
  void AppendByVal(QString sThis) { Append(sThis); }
  // Append, then CR LF.
  void AppendNL(const QString& sThis);
  // Inserts before the character at iIndex; a position outside the text
  // (below 0 or beyond its length) raises error 9.
  void Insert(int iIndex, const QString& sThis);
  void InsertByVal(int iIndex, QString sThis) { Insert(iIndex, sThis); }
  // Removes lLen characters from iIndex; a range outside the text raises error 9.
  void Remove(int iIndex, int lLen);
  // 1-based position of sToFind at or after lStartIndex (1-based; 0 or less
  // searches from the start), 0 when absent. compare: 0 exact, 1 ignoring case.
  int Find(const QString& sToFind, int lStartIndex = 0, int compare = 0) const;
  // Gives back spare capacity in whole chunks, keeping at most one spare chunk.
  void HeapMinimize();

 private:
  void ensureCapacity(qsizetype needed);

  QString buf_;  // the used part; its storage is reserved ahead of the capacity
  qsizetype capacity_ = 0;
  qsizetype chunk_ = kDefaultChunkSize;
};

}  // namespace common
