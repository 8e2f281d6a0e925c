#pragma once
// Every statement on TA_CONFIG_FORM, without widgets: the rows saved for a
// window key and user (read, or replaced in one transaction), one saved value
// by name (the paged grid's column choice), and the template names of a
// family. The window-state routines walk the controls and hand rows to this;
// tests drive it directly.
//
// Values reach SQL as literals of the data-access object's SQLValue. A
// failure the run-time layer raises (vb::VbError) goes up to the caller
// unless a routine says otherwise.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DB_Dll;

// One saved row of TA_CONFIG_FORM below a window key and user.
struct FilaEstado {
  QString tipo, nombre, propiedad, datafield, valor;
};

class DatosEstadoFormulario {
 public:
  explicit DatosEstadoFormulario(DB_Dll& db) : db_(db) {}

  // The rows under the key and user, in the order they were saved; nothing
  // when they could not be read (restoring is a convenience: no dialog).
  std::optional<QList<FilaEstado>> Leer(const QString& clave, const QString& usuario) const;

  // Replaces the rows under the key and user (only those named `nombre`, when
  // given) by `filas`: one delete and inserts of at most 500 rows each, as
  // one unit of work (inside a caller's unit it joins it). A statement the
  // database refuses raises its error, after the transaction was undone; so
  // does a transaction that cannot begin or end, and a transaction open that
  // no unit of work opened.
  void Reemplazar(const QString& clave, const QString& usuario, const QString& nombre,
                  const QList<FilaEstado>& filas) const;

  // The value of the first row under the key, user and name, as the caller
  // pads them; nothing when there is none. The opening reports its own failure.
  std::optional<QString> Valor(const QString& clave, const QString& usuario, const QString& nombre) const;

  // ---- templates: rows under "<window>@<family>@<name>", shared by all users ----

  // Adds to `nombres`, as they are read, the template names of the family
  // `clave`. The opening reports its own failure; a failure while reading
  // raises, with the names read so far kept.
  void NombresPlantilla(const QString& clave, QStringList& nombres) const;
  // Deletes every row of the template's window key; false when refused.
  bool BorrarPlantilla(const QString& formulario) const;

 private:

  DB_Dll& db_;
};
