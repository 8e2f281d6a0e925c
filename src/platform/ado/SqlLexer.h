#pragma once
// Tokenizer for statements written in SQL Server's dialect. One pass over the text; blanks and
// comments are not kept as tokens (a flag on the next token says a line break preceded it).
#include <QString>
#include <vector>

namespace ado {

struct SqlToken {
  enum Type : unsigned char {
    Word,      // keyword or plain identifier, text as written
    Ident,     // [bracketed] or "double-quoted" identifier; text = the name without quotes
    String,    // 'literal' (N'literal' sets unicode); text = the value with quotes undone
    Number,    // 12, 10.5, 1e3, 0x1F
    Variable,  // @name or @@name
    HashDate,  // Jet-style #...# literal; text = the inside
    Op,        // punctuation and operators: ( ) , . ; + - * / % = <> != < > <= >= || ::
  };
  Type type = Word;
  bool unicode = false;      // N'...'
  bool lineStart = false;    // a line break comes between the previous token and this one
  bool quoted = false;       // for output: emit Ident with double quotes even if plain
  QString text;

  bool is(const char* keyword) const;  // Word equal to keyword, ignoring case
  bool isOp(const char* op) const;     // Op with exactly this text
  static SqlToken word(const QString& w) { SqlToken t; t.text = w; return t; }
  static SqlToken op(const QString& o) { SqlToken t; t.type = Op; t.text = o; return t; }
  static SqlToken string(const QString& s) { SqlToken t; t.type = String; t.text = s; return t; }
  static SqlToken number(const QString& n) { SqlToken t; t.type = Number; t.text = n; return t; }
  static SqlToken ident(const QString& n, bool quoted) { SqlToken t; t.type = Ident; t.text = n; t.quoted = quoted; return t; }
};

using SqlTokens = std::vector<SqlToken>;

class SqlLexer {
 public:
  // Returns false (with a message) on an unterminated literal, bracket or comment.
  static bool tokenize(const QString& sql, SqlTokens& out, QString* error);
  // Text of the tokens, one blank between tokens where SQL needs or tolerates it.
  static QString render(const SqlTokens& tokens, size_t begin, size_t end);
  static QString render(const SqlTokens& tokens) { return render(tokens, 0, tokens.size()); }
  // A name that needs no quotes in either dialect ([A-Za-z_][A-Za-z0-9_]*).
  static bool isPlainName(const QString& name);
};

}  // namespace ado
