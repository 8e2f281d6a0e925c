#pragma once
// A host's cell editor (a text box) as the engine sets it up. Each setter
// answers false when the editor has no such property, which the engine
// reports to its caller instead of failing inside the host.
#include <QString>

namespace comprobantes {

class EditorCelda {
 public:
  virtual ~EditorCelda() = default;
  virtual QString Name() const = 0;
  virtual bool setDataField(const QString& campo) = 0;
  virtual bool setTag(const QString& tag) = 0;
  virtual bool setMaxLength(int largo) = 0;  // 0: no limit
  virtual bool setVisible(bool visible) = 0;
  virtual bool setText(const QString& texto) = 0;
};

// What an editor gets for a grid column: the field the column stands for,
// the look-up that supplies its values and the longest entry (0: no limit).
struct PropiedadesColumna {
  QString DataField;
  QString Tag;
  int MaxLength = 0;
};

// By the editor's name (trimmed, without regard to case) and the column;
// empty values for an editor or column without a row.
PropiedadesColumna PropiedadesEditor(const QString& nombreEditor, int columna);

}  // namespace comprobantes
