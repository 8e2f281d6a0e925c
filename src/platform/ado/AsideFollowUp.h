#pragma once
#include <QString>
#include <functional>

namespace ado {

class RecordsetBuffer;

// A second read whose text depends on the rows of the first: made on the
// second connection's worker from them and run there right after it,
// nothing else between, so it is under way while the caller still handles
// the first read's rows (see AsideConnection::send).
struct AsideFollowUp {
  // Its text from the first read's rows; empty: nothing to read (the
  // follow-up then gives null, as when the first read failed).
  std::function<QString(const RecordsetBuffer&)> text;
  // Runs there on its rows, before it counts as done.
  std::function<void(const RecordsetBuffer&)> then;
  // Runs on the first read's rows while the follow-up is made and read, on
  // another thread (see AsideConnection::send); `then` waits for it.
  std::function<void(const RecordsetBuffer&)> alongside;
};

// Runs on rows [from, to) of a read's row set while the rest are still on
// their way, given one after the other, from row 0, on the reading thread,
// the columns already described. PostgreSQL gives them one by one as the
// server sends them. SQLite gives them every kSqliteArrivingRows rows while
// it steps the later ones, as ConnectionCore::HandOverScope does: the rows
// after the last step come with the result only, none once a column typed by
// its values got its type. Either way the rows given may be read on another
// thread meanwhile, once handed over through a lock (kept alive there
// through shared_from_this()). The rows given are those of the row set the
// read gives in the end, unless the read fails; the Qt driver's reads never
// call it.
using RowsArriving = std::function<void(const RecordsetBuffer& rows, qsizetype from, qsizetype to)>;
inline constexpr qsizetype kSqliteArrivingRows = 128;

}  // namespace ado
