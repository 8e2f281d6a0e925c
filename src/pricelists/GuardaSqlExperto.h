#pragma once
// What the expert statement of a price list may run. The text is cut into
// batches at lines that hold only "GO"; each batch is parsed and must be
// empty or exactly one of
//
//   SELECT ... FROM <lista> ...
//   UPDATE <lista> SET col = expr, ... [FROM <lista> ...] [WHERE expr]
//   INSERT [INTO] <lista> [(col, ...)] VALUES (expr, ...), ... | SELECT ...
//
// optionally ended by one ';', where <lista> is V_TARIFARIO or TMP_REPCAR
// (optionally after "dbo."). Every table, join and sub-query may name only
// those two; no other table or view of the database may be named anywhere;
// only ordinary scalar and aggregate functions may be called. Comments are
// dropped: what runs is the parsed statement written back from its tokens,
// so nothing hidden in a comment reaches the server. Literals in any quoting
// of the engines ('..', N'..', E'..', $$..$$, $tag$..$tag$) are written back
// as plain '..' literals; a text that cannot be read is refused.
#include <QString>
#include <QStringList>
#include <vector>

class GuardaSqlExperto {
 public:
  // A table or view of the database (the schema's tables row set).
  struct Objeto {
    QString nombre;
    bool vista = false;
  };

  struct Resultado {
    bool valida = false;
    // Why not, as the user reads it; empty when valid.
    QString mensaje;
    // The text to select in the instruction (its first occurrence, any case).
    QString marca;
    // One statement per batch, ready to run; empty for an empty batch.
    QStringList sentencias;
  };

  // Lines whose trimmed text is "GO" (any case) separate batches and are
  // dropped; a final "GO" leaves an empty last batch.
  static QStringList Lotes(const QString& instruccion);

  // The whole instruction, every batch; the first refusal wins.
  static Resultado Revisar(const QString& instruccion, const std::vector<Objeto>& objetos);

  static bool TablaPermitida(const QString& nombre);
};
