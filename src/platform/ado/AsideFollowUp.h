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

}  // namespace ado
