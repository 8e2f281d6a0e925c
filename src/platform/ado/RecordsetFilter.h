#pragma once
// A recordset's Filter criteria, as ADO takes them:
//   COL = 'text' AND (PRECIO >= 10 OR FECHA < #31/12/2024#) AND NOMBRE LIKE 'AB*'
// Operators = <> < > <= >= LIKE; values are quoted texts (quotes doubled
// inside), numbers, #dates# or NULL (with = and <>); AND binds tighter than
// OR; column names may be [bracketed]. Texts compare as the database does:
// without regard to case and trailing blanks; LIKE takes * or % for any run
// of characters. Criteria that cannot be read raise error 3001.
#include <QString>
#include <memory>

namespace ado {

class RecordsetBuffer;

class RecordsetFilter {
 public:
  RecordsetFilter(const QString& criteria, const RecordsetBuffer& buffer);
  ~RecordsetFilter();
  RecordsetFilter(RecordsetFilter&&) noexcept;

  bool matches(qsizetype row) const;

  struct Node;

 private:
  const RecordsetBuffer& buffer_;
  std::unique_ptr<Node> root_;
};

}  // namespace ado
