#include "GuardaSqlExperto.h"

#include "platform/ado/SqlLexer.h"

#include <initializer_list>

using ado::SqlLexer;
using ado::SqlToken;
using ado::SqlTokens;

namespace {

bool esUna(const SqlToken& t, std::initializer_list<const char*> palabras) {
  for (const char* p : palabras)
    if (t.is(p)) return true;
  return false;
}

// Commands that change the schema, rights, sessions or transactions, run
// code or reach outside the database: refused wherever they stand.
bool esComandoProhibido(const SqlToken& t) {
  return esUna(t, {"TRUNCATE", "DELETE",     "DROP",       "EXEC",      "EXECUTE",  "ALTER",    "GRANT",
                   "REVOKE",   "DENY",       "CREATE",     "MERGE",     "DECLARE",  "BEGIN",    "COMMIT",
                   "ROLLBACK", "SAVE",       "TRANSACTION", "USE",      "BACKUP",   "RESTORE",  "SHUTDOWN",
                   "KILL",     "DBCC",       "BULK",       "OPENROWSET", "OPENQUERY", "OPENDATASOURCE",
                   "OPENXML",  "WAITFOR",    "PRINT",      "RAISERROR", "THROW",    "GOTO",     "RETURN",
                   "WHILE",    "IF",         "PRAGMA",     "ATTACH",    "DETACH",   "VACUUM",   "REINDEX",
                   "ANALYZE",  "COPY",       "CALL",       "DO",        "LISTEN",   "NOTIFY",   "LOCK",
                   "CHECKPOINT", "RECONFIGURE", "SETUSER",  "REVERT",   "LOAD",     "IMPORT",   "REFRESH"});
}

// Words that are never a bare column, table or alias name here.
bool esReservada(const SqlToken& t) {
  return esComandoProhibido(t) ||
         esUna(t, {"SELECT", "FROM",   "WHERE", "GROUP",  "BY",     "HAVING", "ORDER",   "UNION",  "ALL",
                   "EXCEPT", "INTERSECT", "AND", "OR",    "NOT",    "IN",     "IS",      "NULL",   "LIKE",
                   "BETWEEN", "EXISTS", "CASE", "WHEN",   "THEN",   "ELSE",   "END",     "AS",     "ON",
                   "JOIN",   "INNER",  "LEFT",  "RIGHT",  "FULL",   "OUTER",  "CROSS",   "SET",    "UPDATE",
                   "INSERT", "INTO",   "VALUES", "DISTINCT", "TOP", "WITH",   "ASC",     "DESC",   "ESCAPE",
                   "PERCENT", "APPLY", "OVER",  "GO",     "LIMIT",  "OFFSET", "FETCH",   "FOR",    "RETURNING",
                   "DEFAULT", "OUTPUT", "COLLATE"});
}

// Ordinary scalar and aggregate functions; anything else called is refused
// (server functions can read files, sleep, or change sequences and settings).
bool esFuncionPermitida(const SqlToken& t) {
  return esUna(t, {"ABS",     "CEILING",  "CEIL",    "FLOOR",  "ROUND",   "POWER",    "SQRT",      "SIGN",
                   "ISNULL",  "COALESCE", "NULLIF",  "IFNULL", "IIF",     "LEN",      "LENGTH",    "UPPER",
                   "LOWER",   "LTRIM",    "RTRIM",   "TRIM",   "SUBSTRING", "SUBSTR", "LEFT",      "RIGHT",
                   "REPLACE", "CHARINDEX", "STR",    "SPACE",  "REPLICATE", "CONCAT", "MAX",       "MIN",
                   "SUM",     "AVG",      "COUNT",   "GETDATE", "DATEADD", "DATEDIFF", "DATEPART", "YEAR",
                   "MONTH",   "DAY"});
}

bool esTipo(const SqlToken& t) {
  return esUna(t, {"INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT", "BIT", "DECIMAL", "NUMERIC", "MONEY",
                   "SMALLMONEY", "FLOAT", "REAL", "CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "DATETIME",
                   "SMALLDATETIME", "DATE"});
}

bool esInicioDeInstruccion(const SqlToken& t) { return esUna(t, {"SELECT", "UPDATE", "INSERT", "SET", "WITH"}); }

QString mensajeReferencia(const QString& nombre, bool vista) {
  return vista ? QStringLiteral("No está permitido hacer referencia a la vista ") + nombre.toUpper() +
                     QStringLiteral(" !!!")
               : QStringLiteral("No está permitido hacer referencia a la tabla ") + nombre.toUpper() +
                     QStringLiteral("!!!");
}

const QString kDosInstrucciones = QStringLiteral("No está permitido ejecutar más de una instrucción por lote!!!");

class Analizador {
 public:
  Analizador(const SqlTokens& t, const std::vector<GuardaSqlExperto::Objeto>& objetos)
      : t_(t), objetos_(objetos) {}

  // One statement and an optional ';'; `fin` gets one past its last token.
  bool instruccion(size_t& fin) {
    if (fuera()) return true;
    const SqlToken& primera = t_[0];
    bool ok = false;
    if (primera.is("SELECT")) ok = consulta();
    else if (primera.is("UPDATE")) ok = actualizacion();
    else if (primera.is("INSERT")) ok = insercion();
    else
      return fallar(QStringLiteral("Solo se permiten instrucciones SELECT, UPDATE o INSERT sobre V_TARIFARIO o "
                                   "TMP_REPCAR!!!"),
                    primera.text);
    if (!ok) return false;
    fin = i_;
    if (op(";")) {
      if (!fuera()) return fallar(kDosInstrucciones, QStringLiteral(";"));
      return true;
    }
    if (fuera()) return true;
    if (esInicioDeInstruccion(t_[i_])) return fallar(kDosInstrucciones, t_[i_].text);
    return sintaxis();
  }

  QString mensaje;
  QString marca;

 private:
  bool fuera() const { return i_ >= t_.size(); }
  bool es(const char* palabra, size_t k = 0) const { return i_ + k < t_.size() && t_[i_ + k].is(palabra); }
  bool esOp(const char* o, size_t k = 0) const { return i_ + k < t_.size() && t_[i_ + k].isOp(o); }
  bool palabra(const char* p) {
    if (!es(p)) return false;
    ++i_;
    return true;
  }
  bool op(const char* o) {
    if (!esOp(o)) return false;
    ++i_;
    return true;
  }
  bool fallar(const QString& m, const QString& texto) {
    if (mensaje.isEmpty()) {
      mensaje = m;
      marca = texto;
    }
    return false;
  }
  bool sintaxis() {
    if (fuera()) return fallar(QStringLiteral("La instrucción no es válida: termina antes de tiempo."), {});
    const SqlToken& t = t_[i_];
    return fallar(QStringLiteral("La instrucción no es válida cerca de \"") + t.text + QStringLiteral("\"."), t.text);
  }
  bool exigir(const char* p) { return palabra(p) || sintaxis(); }
  bool exigirOp(const char* o) { return op(o) || sintaxis(); }

  // A column, alias or table name: a plain word that is not a keyword, or a quoted name.
  bool esNombre(size_t k = 0) const {
    if (i_ + k >= t_.size()) return false;
    const SqlToken& t = t_[i_ + k];
    return t.type == SqlToken::Ident || (t.type == SqlToken::Word && !esReservada(t));
  }

  bool referenciaProhibida(const QString& nombre) {
    bool vista = false;
    for (const auto& o : objetos_)
      if (o.nombre.compare(nombre, Qt::CaseInsensitive) == 0) vista = o.vista;
    return fallar(mensajeReferencia(nombre, vista), nombre);
  }

  // [dbo.]V_TARIFARIO or [dbo.]TMP_REPCAR; any other name is refused.
  bool tabla() {
    if (!esNombre()) return sintaxis();
    QStringList partes{t_[i_++].text};
    while (esOp(".") && esNombre(1)) {
      ++i_;
      partes << t_[i_++].text;
    }
    if (partes.size() == 2 && partes[0].compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0) partes.removeFirst();
    if (partes.size() != 1 || !GuardaSqlExperto::TablaPermitida(partes[0]))
      return referenciaProhibida(partes.join(u'.'));
    return true;
  }

  bool sugerencia() {
    if (!(es("WITH") && esOp("(", 1))) return true;
    i_ += 2;
    do {
      if (!(palabra("NOLOCK") || palabra("READUNCOMMITTED") || palabra("ROWLOCK"))) return sintaxis();
    } while (op(","));
    return exigirOp(")");
  }

  bool alias() {
    if (palabra("AS")) {
      if (!esNombre()) return sintaxis();
      ++i_;
    } else if (esNombre()) {
      ++i_;
    }
    return true;
  }

  bool origen() {
    if (op("(")) {
      if (!es("SELECT")) return sintaxis();
      return consulta() && exigirOp(")") && alias();
    }
    return tabla() && sugerencia() && alias() && sugerencia();
  }

  bool origenes() {
    if (!origen()) return false;
    for (;;) {
      if (op(",")) {
        if (!origen()) return false;
        continue;
      }
      bool cruzada = false;
      if (palabra("INNER")) {
      } else if (palabra("CROSS")) {
        cruzada = true;
      } else if (palabra("LEFT") || palabra("RIGHT") || palabra("FULL")) {
        palabra("OUTER");
      } else if (!es("JOIN")) {
        return true;
      }
      if (!exigir("JOIN") || !origen()) return false;
      if (!cruzada && palabra("ON") && !expresion()) return false;
    }
  }

  bool columna() {
    if (!esNombre()) return sintaxis();
    ++i_;
    while (esOp(".") && esNombre(1)) i_ += 2;
    return true;
  }

  bool lista() {
    do {
      if (!expresion()) return false;
    } while (op(","));
    return true;
  }

  bool tipo() {
    if (!(i_ < t_.size() && esTipo(t_[i_]))) return sintaxis();
    ++i_;
    if (op("(")) {
      if (!(palabra("MAX") || (i_ < t_.size() && t_[i_].type == SqlToken::Number && ++i_))) return sintaxis();
      if (op(",") && !(i_ < t_.size() && t_[i_].type == SqlToken::Number && ++i_)) return sintaxis();
      return exigirOp(")");
    }
    return true;
  }

  bool primario() {
    if (fuera()) return sintaxis();
    const SqlToken& t = t_[i_];
    switch (t.type) {
      case SqlToken::Number:
      case SqlToken::String:
      case SqlToken::HashDate:
        ++i_;
        return true;
      case SqlToken::Variable:
        return fallar(QStringLiteral("No está permitido usar la variable ") + t.text + QStringLiteral("!!!"), t.text);
      default:
        break;
    }
    if (op("(")) {
      if (es("SELECT")) return consulta() && exigirOp(")");
      return lista() && exigirOp(")");
    }
    if (palabra("NULL")) return true;
    if (palabra("EXISTS")) return exigirOp("(") && consulta() && exigirOp(")");
    if (palabra("CASE")) {
      if (!es("WHEN") && !expresion()) return false;
      if (!es("WHEN")) return sintaxis();
      while (palabra("WHEN"))
        if (!expresion() || !exigir("THEN") || !expresion()) return false;
      if (palabra("ELSE") && !expresion()) return false;
      return exigir("END");
    }
    if (palabra("CAST")) return exigirOp("(") && expresion() && exigir("AS") && tipo() && exigirOp(")");
    if (palabra("CONVERT")) {
      if (!exigirOp("(") || !tipo() || !exigirOp(",") || !expresion()) return false;
      if (op(",") && !expresion()) return false;
      return exigirOp(")");
    }
    if ((t.type == SqlToken::Word || t.type == SqlToken::Ident) && esOp("(", 1)) {
      if (t.type != SqlToken::Word || !esFuncionPermitida(t))
        return fallar(QStringLiteral("No está permitido usar la función ") + t.text + QStringLiteral("!!!"), t.text);
      i_ += 2;
      if (op(")")) return true;
      if (!palabra("DISTINCT")) palabra("ALL");
      if (op("*")) return exigirOp(")");
      return lista() && exigirOp(")");
    }
    if (esNombre()) return columna();
    return sintaxis();
  }

  bool prefijado() {
    while (palabra("NOT") || op("-") || op("+") || op("~")) {
    }
    return primario();
  }

  bool expresion() {
    if (!prefijado()) return false;
    for (;;) {
      if (esBinario()) {
        ++i_;
        if (!prefijado()) return false;
        continue;
      }
      if (palabra("AND") || palabra("OR")) {
        if (!prefijado()) return false;
        continue;
      }
      if (palabra("IS")) {
        palabra("NOT");
        if (!exigir("NULL")) return false;
        continue;
      }
      const bool negado = es("NOT") && (es("IN", 1) || es("LIKE", 1) || es("BETWEEN", 1));
      if (negado) ++i_;
      if (palabra("IN")) {
        if (!exigirOp("(")) return false;
        if (es("SELECT") ? !consulta() : !lista()) return false;
        if (!exigirOp(")")) return false;
        continue;
      }
      if (palabra("LIKE")) {
        if (!prefijado()) return false;
        if (palabra("ESCAPE") && !prefijado()) return false;
        continue;
      }
      if (palabra("BETWEEN")) {
        if (!prefijado() || !exigir("AND") || !prefijado()) return false;
        continue;
      }
      return true;
    }
  }

  bool esBinario() const {
    if (fuera() || t_[i_].type != SqlToken::Op) return false;
    static const char* const ops[] = {"+", "-", "*", "/", "%", "||", "&", "|", "^", "=",
                                      "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"};
    for (const char* o : ops)
      if (t_[i_].isOp(o)) return true;
    return false;
  }

  bool elemento() {
    if (op("*")) return true;
    if (esNombre() && esOp(".", 1) && esOp("*", 2)) {
      i_ += 3;
      return true;
    }
    if (!expresion()) return false;
    if (palabra("AS")) {
      if (!(esNombre() || (i_ < t_.size() && t_[i_].type == SqlToken::String))) return sintaxis();
      ++i_;
    } else if (esNombre()) {
      ++i_;
    }
    return true;
  }

  bool nucleo() {
    if (!exigir("SELECT")) return false;
    if (!palabra("DISTINCT")) palabra("ALL");
    if (palabra("TOP")) {
      if (op("(")) {
        if (!expresion() || !exigirOp(")")) return false;
      } else if (i_ < t_.size() && t_[i_].type == SqlToken::Number) {
        ++i_;
      } else {
        return sintaxis();
      }
      palabra("PERCENT");
    }
    do {
      if (!elemento()) return false;
    } while (op(","));
    // SELECT ... INTO makes a new table.
    if (es("INTO")) return fallar(QStringLiteral("No está permitido usar el comando SELECT INTO!!!"), t_[i_].text);
    if (palabra("FROM") && !origenes()) return false;
    if (palabra("WHERE") && !expresion()) return false;
    if (palabra("GROUP") && !(exigir("BY") && lista())) return false;
    if (palabra("HAVING") && !expresion()) return false;
    return true;
  }

  bool consulta() {
    if (!nucleo()) return false;
    while (palabra("UNION") || palabra("EXCEPT") || palabra("INTERSECT")) {
      palabra("ALL");
      if (!nucleo()) return false;
    }
    if (palabra("ORDER")) {
      if (!exigir("BY")) return false;
      do {
        if (!expresion()) return false;
        if (!palabra("ASC")) palabra("DESC");
      } while (op(","));
    }
    return true;
  }

  bool actualizacion() {
    if (!exigir("UPDATE") || !tabla() || !sugerencia() || !exigir("SET")) return false;
    do {
      if (!columna() || !exigirOp("=") || !expresion()) return false;
    } while (op(","));
    if (palabra("FROM") && !origenes()) return false;
    if (palabra("WHERE") && !expresion()) return false;
    return true;
  }

  bool insercion() {
    if (!exigir("INSERT")) return false;
    palabra("INTO");
    if (!tabla()) return false;
    if (esOp("(") && !es("SELECT", 1)) {
      ++i_;
      do {
        if (!columna()) return false;
      } while (op(","));
      if (!exigirOp(")")) return false;
    }
    if (palabra("VALUES")) {
      do {
        if (!exigirOp("(") || !lista() || !exigirOp(")")) return false;
      } while (op(","));
      return true;
    }
    if (esOp("(") && es("SELECT", 1)) {
      ++i_;
      return consulta() && exigirOp(")");
    }
    if (es("SELECT")) return consulta();
    return sintaxis();
  }

  const SqlTokens& t_;
  const std::vector<GuardaSqlExperto::Objeto>& objetos_;
  size_t i_ = 0;
};

GuardaSqlExperto::Resultado rechazo(const QString& mensaje, const QString& marca) {
  GuardaSqlExperto::Resultado r;
  r.mensaje = mensaje;
  r.marca = marca;
  return r;
}

}  // namespace

bool GuardaSqlExperto::TablaPermitida(const QString& nombre) {
  return nombre.compare(QLatin1String("V_TARIFARIO"), Qt::CaseInsensitive) == 0 ||
         nombre.compare(QLatin1String("TMP_REPCAR"), Qt::CaseInsensitive) == 0;
}

QStringList GuardaSqlExperto::Lotes(const QString& instruccion) {
  QStringList lotes{QString()};
  QStringList lineas = (instruccion + u'\n').split(u'\n');
  lineas.removeLast();  // what follows the last line break is no line
  for (const QString& linea : lineas) {
    if (linea.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
      lotes << QString();
      continue;
    }
    QString l = linea;
    if (l.endsWith(u'\r')) l.chop(1);
    lotes.last() += l + u'\n';
  }
  return lotes;
}

GuardaSqlExperto::Resultado GuardaSqlExperto::Revisar(const QString& instruccion, const std::vector<Objeto>& objetos) {
  const QStringList lotes = Lotes(instruccion);
  std::vector<SqlTokens> tokens(size_t(lotes.size()));
  // Forbidden commands first, in every batch, so the message names the command.
  for (qsizetype j = 0; j < lotes.size(); ++j) {
    QString error;
    if (!SqlLexer::tokenize(lotes[j], tokens[size_t(j)], &error))
      return rechazo(QStringLiteral("La instrucción no es válida: ") + error + u'.', {});
    for (const SqlToken& t : tokens[size_t(j)]) {
      // $1 and the like are PostgreSQL's, never a name: what the engines might read in them is not checked.
      if (t.type == SqlToken::Word && t.text.startsWith(u'$'))
        return rechazo(QStringLiteral("La instrucción no es válida cerca de \"") + t.text + QStringLiteral("\"."),
                       t.text);
      if (t.type == SqlToken::Word && esComandoProhibido(t))
        return rechazo(QStringLiteral("No está permitido usar el comando ") + t.text.toUpper() + QStringLiteral("!!!"),
                       t.text);
    }
  }
  Resultado r;
  for (const SqlTokens& lote : tokens) {
    Analizador a(lote, objetos);
    size_t fin = 0;
    if (!a.instruccion(fin)) return rechazo(a.mensaje, a.marca);
    // No other table or view of the database is named anywhere, not even as a column or alias.
    for (size_t k = 0; k < fin; ++k) {
      const SqlToken& t = lote[k];
      if (t.type != SqlToken::Word && t.type != SqlToken::Ident) continue;
      for (const Objeto& o : objetos) {
        if (TablaPermitida(o.nombre) || o.nombre.compare(t.text, Qt::CaseInsensitive) != 0) continue;
        return rechazo(mensajeReferencia(o.nombre, o.vista), t.text);
      }
    }
    r.sentencias << SqlLexer::render(lote, 0, fin);
  }
  r.valida = true;
  return r;
}
