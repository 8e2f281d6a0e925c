#pragma once
// Expression structure over a token list: matching brackets (parentheses and CASE ... END), the
// extent of an operator's operands, and the value kind an operand has by its shape.
#include "SqlColumnHints.h"
#include "SqlLexer.h"

#include <utility>
#include <vector>

namespace ado {

class SqlExpr {
 public:
  enum Shape { Unknown, Text, Number, Date, Null };
  using Matches = std::vector<int>;

  // For '(' / CASE the index of its ')' / END and back; -1 where unmatched.
  static Matches matches(const SqlTokens& t);
  static bool isComparison(const SqlToken& t);
  // A keyword that ends an operand (WHERE, AND, AS, ...).
  static bool isBoundary(const SqlTokens& t, size_t i);
  // Binary + or - (not a sign): the previous token ends an operand.
  static bool isBinaryArith(const SqlTokens& t, size_t i);
  // First token of the operand left of t[op] / one past the last of the operand right of it.
  // `additive`: operands of + and - (stop at them too); else operands of a comparison.
  static size_t operandBegin(const SqlTokens& t, const Matches& m, size_t op, bool additive);
  static size_t operandEnd(const SqlTokens& t, const Matches& m, size_t op, bool additive);
  static Shape shapeOf(const SqlTokens& t, const Matches& m, size_t b, size_t e, const SqlColumnHints::Map& hints);
  static bool isColumnRef(const SqlTokens& t, size_t b, size_t e);
  // Ranges of the comma-separated items between t[open] '(' and its ')'.
  static std::vector<std::pair<size_t, size_t>> splitArgs(const SqlTokens& t, const Matches& m, size_t open);
  // Ranges of the comma-separated items of [b, e) at its own depth.
  static std::vector<std::pair<size_t, size_t>> splitList(const SqlTokens& t, const Matches& m, size_t b, size_t e);
  // Index of the first Word `keyword` in [b, e) outside brackets, or e.
  static size_t findTop(const SqlTokens& t, const Matches& m, size_t b, size_t e, const char* keyword);
};

// Token insertions and replacements gathered by a pass and applied in one go. Wraps must nest.
class SqlEdits {
 public:
  explicit SqlEdits(size_t n) : pre_(n + 1), post_(n + 1), repl_(n), replaced_(n, false) {}
  void wrap(size_t b, size_t e, SqlTokens before, SqlTokens after);
  void insertBefore(size_t i, SqlTokens tokens);
  void replace(size_t i, SqlTokens with);  // empty: drop the token
  bool empty() const { return count_ == 0; }
  SqlTokens apply(const SqlTokens& in) const;

 private:
  struct Piece {
    size_t len;
    int order;
    SqlTokens tokens;
  };
  std::vector<std::vector<Piece>> pre_, post_;
  std::vector<SqlTokens> repl_;
  std::vector<bool> replaced_;
  int count_ = 0;
};

// Shorthand for building token lists from text: "CAST ( AS text )" style, split on blanks.
SqlTokens sqlWords(const char* spaced);

}  // namespace ado
