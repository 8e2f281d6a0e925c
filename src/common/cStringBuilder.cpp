#include "cStringBuilder.h"

#include "platform/vb/VbError.h"

#include <algorithm>

namespace common {

void cStringBuilder::setChunkSize(int iChunkSize) {
  // A chunk of nothing would never make room.
  if (iChunkSize < 1) vb::Raise(vb::errInvalidPropertyValue);
  chunk_ = iChunkSize;
}

void cStringBuilder::ensureCapacity(qsizetype needed) {
  if (needed > capacity_) capacity_ += (needed - capacity_ + chunk_ - 1) / chunk_ * chunk_;
  // The storage grows at least geometrically, so that a huge text built
  // chunk by chunk is not copied once per chunk.
  if (capacity_ > buf_.capacity()) buf_.reserve(std::max(capacity_, 2 * buf_.capacity()));
}

void cStringBuilder::setTheString(const QString& sThis) {
  if (sThis.isEmpty()) {
    Clear();
    return;
  }
  ensureCapacity(sThis.size());
  buf_.resize(0);
  buf_.append(sThis);
}

void cStringBuilder::Clear() {
  buf_ = QString();
  capacity_ = 0;
}

void cStringBuilder::Append(const QString& sThis) {
  ensureCapacity(buf_.size() + sThis.size());
  buf_.append(sThis);
}

void cStringBuilder::Append(QChar c) {
  ensureCapacity(buf_.size() + 1);
  buf_.append(c);
}

void cStringBuilder::AppendNL(const QString& sThis) {
  Append(sThis);
  Append(QStringLiteral("\r\n"));
}

void cStringBuilder::Insert(int iIndex, const QString& sThis) {
  if (iIndex < 0 || iIndex > buf_.size()) vb::Raise(vb::errSubscriptOutOfRange);
  ensureCapacity(buf_.size() + sThis.size());
  buf_.insert(iIndex, sThis);
}

void cStringBuilder::Remove(int iIndex, int lLen) {
  if (iIndex < 0 || lLen < 0 || qsizetype(iIndex) + lLen > buf_.size()) vb::Raise(vb::errSubscriptOutOfRange);
  buf_.remove(iIndex, lLen);
}

int cStringBuilder::Find(const QString& sToFind, int lStartIndex, int compare) const {
  const qsizetype from = lStartIndex > 0 ? lStartIndex - 1 : 0;
  if (from > buf_.size()) return 0;
  const qsizetype at = buf_.indexOf(sToFind, from, compare == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive);
  return at < 0 ? 0 : int(at + 1);
}

void cStringBuilder::HeapMinimize() {
  const qsizetype spare = capacity_ - buf_.size();
  if (spare <= chunk_) return;
  capacity_ -= (spare - 1) / chunk_ * chunk_;  // whole chunks, leaving at most one spare
  buf_.squeeze();
  buf_.reserve(capacity_);
}

}  // namespace common
