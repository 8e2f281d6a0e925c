#pragma once
// The price formula language and its evaluator, shared by the price-list
// window and the article windows (each reads the variables from its own
// fields).
//
// A formula is a starting variable followed by operator and operand pairs,
// read strictly from left to right without precedence; blanks carry no
// meaning. Variables: <COSTO>, <CLASE1>..<CLASE8>, <IVA>, <KILOS>, <M3>,
// <IMPUESTOS> (names in any case). Operators: + - * / \ (integer division)
// %+ (add a percentage) %- (subtract a percentage). Operands are numbers read
// as amounts, or variables.
//
// Quirks kept on purpose, since stored formulas rely on them:
// - a formula without a starting variable, or whose starting value is 0,
//   gives 0;
// - a last operand that is a number equal to zero (also a variable worth 0)
//   is not applied: "<COSTO>*0" gives the cost;
// - an operation that cannot be carried out (division by zero, overflow) is
//   skipped; when it is the first operation of the formula the running value
//   becomes 0 first;
// - a minus sign is always an operator: a formula cannot write a negative
//   number, and a negative variable value in operand position leaves an
//   empty operand (read as 0) before its own minus.
#include "platform/vb/Currency.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

enum class VariableFormula { Costo, Clase1, Clase2, Clase3, Clase4, Clase5, Clase6, Clase7, Clase8, Iva, Kilos, M3, Impuestos };

// The values a formula may name, as the caller has them at hand.
struct ValoresFormula {
  vb::Currency costo;
  std::array<vb::Currency, 8> clase{};  // classes 1..8 at [0..7]
  vb::Currency iva;  // the rate <IVA> stands for (the caller picks the general one when the article has none)
  vb::Currency kilos;
  vb::Currency m3;
  vb::Currency impuestos;

  vb::Currency valor(VariableFormula v) const;
};

class FormulaPrecio {
 public:
  // The value of a variable at the moment the evaluation meets it.
  using Lector = std::function<vb::Currency(VariableFormula)>;

  // Evaluates `formula`; on return it holds the same text without blanks,
  // which is what callers store. Never raises and never asks anything.
  static vb::Currency Evaluar(QString& formula, const Lector& valor);
  static vb::Currency Evaluar(QString& formula, const ValoresFormula& valores);

  // The formula as it is stored: every blank removed.
  static QString SinBlancos(const QString& formula);
  // True when the formula names the variable anywhere (letter case ignored):
  // callers fetch article data only for formulas that need them.
  static bool Nombra(const QString& formula, VariableFormula variable);
  // The variable's token, "<COSTO>", "<CLASE1>" ... "<IMPUESTOS>".
  static QString Token(VariableFormula variable);

  // The pieces of the language that every evaluator of it reads alike.
  // The variable a name without brackets stands for (any letter case).
  static std::optional<VariableFormula> Variable(const QString& nombre);
  // The position of the operator written first in the text; -1 when none.
  static qsizetype PrimerOperador(const QString& texto);
  // The operator written first in the text ("%+", "%-" or one character),
  // taken out of it with whatever stands before it; "" when there is none.
  static QString TomaOperador(QString& resto);
  // The variable whose token heads the text (its ">" sought from the third
  // character on), which stands in as its value in the rest.
  static std::optional<VariableFormula> VariableAlFrente(const QString& resto);
  // One operation (op: "+", "-", "*", "/", "\", "%+", "%-"); raises on a
  // division by zero and on overflow.
  static vb::Currency Aplicar(const QString& op, vb::Currency v, vb::Currency x);
  // A value as a plain number in a formula: the regional decimal separator,
  // no thousands separator, no trailing zeros.
  static QString TextoNumero(vb::Currency v);
};

// A formula read once and evaluated for many rows: each evaluation gives what
// FormulaPrecio::Evaluar gives for the same values, without reading the text
// again. The regional number settings are those in force when it is made.
// Forms whose result depends on how a value is written into the text (an
// operand that glues a variable to other characters, a negative value in
// operand position) are evaluated from the text, as Evaluar does.
class FormulaCompilada {
 public:
  explicit FormulaCompilada(const QString& formula);
  vb::Currency Evaluar(const ValoresFormula& valores) const;

 private:
  enum class Operacion { Suma, Resta, Producto, Cociente, CocienteEntero, MenosPorcentaje, MasPorcentaje };
  struct Paso {
    Operacion op;
    std::optional<VariableFormula> variable;  // else the number written
    std::optional<vb::Currency> numero;       // none: it cannot be read (the step is skipped)
    bool cero = false;                        // a written number equal to zero
  };
  friend class FormulaPrecio;
  static Operacion operacion(const QString& op);
  static vb::Currency aplicar(Operacion op, vb::Currency v, vb::Currency x);
  vb::Currency desdeTexto(const ValoresFormula& valores) const;

  QString texto_;  // without blanks
  std::optional<VariableFormula> inicial_;
  std::vector<Paso> pasos_;
  bool literal_ = false;  // evaluated from the text for every row
};
