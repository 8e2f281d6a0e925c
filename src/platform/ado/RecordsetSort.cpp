#include "RecordsetSort.h"

#include "AdoConstants.h"
#include "FieldType.h"
#include "RecordsetBuffer.h"
#include "platform/vb/VbError.h"

#include <QStringList>
#include <algorithm>

namespace ado {

RecordsetSort::RecordsetSort(const QString& text, const RecordsetBuffer& buffer) : buffer_(buffer) {
  for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
    QString item = part.trimmed();
    bool descending = false;
    for (const char* word : {" DESC", " ASC"}) {
      if (item.endsWith(QLatin1String(word), Qt::CaseInsensitive)) {
        descending = qstrcmp(word, " DESC") == 0;
        item.chop(int(qstrlen(word)));
        item = item.trimmed();
        break;
      }
    }
    if (item.startsWith(u'[') && item.endsWith(u']')) item = item.mid(1, item.size() - 2);
    const int column = buffer.indexOf(item);
    if (column < 0) vb::Raise(adErrItemNotFound);
    keys_.push_back({column, descending});
  }
}

void RecordsetSort::apply(std::vector<qsizetype>& rows) const {
  if (keys_.empty()) return;
  std::stable_sort(rows.begin(), rows.end(), [this](qsizetype a, qsizetype b) {
    for (const Key& k : keys_) {
      const int c = FieldType::compare(buffer_.value(a, k.column), buffer_.value(b, k.column),
                                       buffer_.fields()[k.column]);
      if (c != 0) return k.descending ? c > 0 : c < 0;
    }
    return false;
  });
}

}  // namespace ado
