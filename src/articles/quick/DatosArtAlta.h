#pragma once
// Every statement of the quick article creation: the reads of its fields'
// validation and of the article it shows, the catalogue codes made from
// names, and the save, which creates or updates the article with its
// catalogue entries, picture, in-store barcode and default list row in one
// transaction. It takes the data-access object and plain values, never a
// control; values are bound, never pasted into the statements.
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QList>

#include <QString>
#include <QStringList>
#include <optional>

class DB_Dll;

namespace articulos {

// The article as the quick creation shows and saves it; codes as typed.
struct RegistroArtAlta {
  QString codigoBarra, descripcion;
  QString idArticulo;  // the code box (an existing article's code)
  QString idRubro, idTipo, idUnidad;           // code boxes
  QString descRubro, descTipo, descUnidad;     // name boxes
  QString cuentaProveedor, codigoArtProveedor;
  vb::Currency costo, precio, tasaIva, utilidad;
  bool exento = false, pesable = false;
  QString rutaImagen;       // the picture file; empty: none
  bool hayImagen = false;   // a picture is shown
  QString idFamilia;        // read only
  QString precioLista;      // read only: the sales price as the list holds it
};

// What the save needs of the settings and the session.
struct AjustesArtAlta {
  QString carpetaImagenes;
  int largoCodigoBalanza = 5;
  QString claseVenta = QStringLiteral("1");
  QString claseListaProveedor;  // retail mode only; empty: none
  QString idLista;              // the sales list; blank: no list row
  QString usuario;
};

// What became of a save.
struct ResultadoAlta {
  bool hecho = false;
  bool creado = false;  // a new article (else an existing one was updated)
  QString codigo;       // as stored (digits right-aligned to 25)
  QString codigoBarra;  // as stored
  QString rutaImagen;   // the filed picture, or the path kept
  QString idRubro, idTipo, idUnidad;  // the codes written
  QString mensaje;      // why nothing was written
  QString codigoSiguiente;  // the number proposed when others took this one
};

// A catalogue row found: its code as stored and its name, trimmed.
struct EntradaCatalogo {
  QString codigo, descripcion;
};

class DatosArtAlta {
 public:
  explicit DatosArtAlta(DB_Dll& db) : db_(db) {}

  // ---- Reads ----

  // The article carrying the barcode (blanks around it ignored, digits
  // matched right-aligned), or the article of that code.
  std::optional<RegistroArtAlta> ArticuloPorCodigoBarra(const QString& codigoBarra, const QString& idLista,
                                                       const QString& claseVenta) const;
  std::optional<RegistroArtAlta> ArticuloPorCodigo(const QString& idArticulo, const QString& idLista,
                                                  const QString& claseVenta) const;
  // The code (as stored) of an article whose description is this one, trimmed.
  std::optional<QString> CodigoPorDescripcion(const QString& descripcion) const;
  // A catalogue's name for a code ("V_TA_RUBROS", "V_TA_TIPOARTICULO",
  // "V_TA_UNIDAD", "V_TA_FAMILIAS"; "VT_PROVEEDORES": the account's name);
  // nullopt when there is no such row.
  std::optional<QString> NombreCatalogo(const QString& tabla, const QString& codigo) const;
  // The rubro's weighable flag (null: false); nullopt without the rubro.
  std::optional<bool> RubroPesable(const QString& rubro) const;
  // Another article of the supplier already has that supplier code.
  bool CodigoProveedorUsado(const QString& cuenta, const QString& codigoArtProveedor) const;
  // The list's name; empty without the list.
  QString NombreLista(const QString& idLista) const;

  // ---- Catalogue codes from names ----

  // The code of the catalogue entry with that name, or empty; writes
  // nothing. `descripcion` loses its apostrophes, double quotes and commas.
  QString CodigoCatalogo(const QString& tipo, QString& descripcion) const;
  // The same, creating the entry under the catalogue's next free code when
  // none has the name (on the open transaction). An empty name, a full
  // catalogue or an unknown kind give an empty code and write nothing.
  // Kinds: "v_ta_rubros", "V_TA_TipoArticulo", "v_ta_unidad" (any case);
  // "v_ta_familias", whose name holds the levels from the top down split by
  // the character 255 (the last non-empty level's code; `descripcion` ends
  // as that last level, trimmed); "Color" and "Talle", kept in the settings
  // table; and "Sexo", which only maps the word to its key.
  QString ElCodigo(const QString& tipo, QString& descripcion) const;
  // The next free code of a flat catalogue from the highest code of each
  // first character, in the blocks' order: after the codes that begin with a
  // blank, then 1000 to 9999 by thousands, then A001, ..., z999; empty when full.
  static QString SiguienteCodigoCatalogo(const QStringList& mayoresPorBloque);
  // The next family code of a level `largo` characters long under `padre`
  // (empty: the first level) from the highest code of that level under it
  // (empty: none); empty when the level is full or that code is no number.
  static QString SiguienteCodigoFamilia(const QString& padre, int largo, const QString& mayor);
  // The next colour or size code, right-aligned to 25, from the highest one
  // (empty: none); empty when that one is no number.
  static QString SiguienteCodigoTalleColor(const QString& mayor);

  // ---- The save ----

  // Updates the article the barcode (or, without one, the description)
  // names, or creates it under the next free number; one transaction,
  // retried with the next number when another station took it meanwhile.
  // The rows reach the other databases once committed.
  ResultadoAlta Grabar(const RegistroArtAlta& r, const AjustesArtAlta& a) const;

 private:
  struct Catalogo;
  static const Catalogo* catalogo(const QString& tipo);
  QString codigoEnCatalogo(const Catalogo& c, const QString& descripcion) const;
  QString siguienteCodigo(const Catalogo& c) const;
  // The condition of a catalogue's code compared trimmed, its value the trimmed code.
  static QString recortada(const Catalogo& c);
  // The code as the catalogue stores it of a code typed; none when missing.
  std::optional<QString> codigoGuardado(const Catalogo& c, const QString& codigo) const;
  // The catalogue entry the article refers to, made when missing; the code used.
  QString aseguraCatalogo(const QString& tipo, const QString& codigo, QString descripcion, QStringList& creados) const;
  QString elCodigo(const QString& tipo, QString& descripcion, bool crear, QStringList* creados) const;
  QString codigoFamilia(QString& descripcion, bool crear, QStringList* creados) const;
  QString codigoTalleColor(const QString& prefijo, const QString& descripcion, bool crear, QStringList* creados) const;
  std::optional<RegistroArtAlta> leer(const QString& condicion, const QList<vb::Variant>& valores, const QString& idLista,
                                     const QString& claseVenta) const;
  // The number of a new article: the one after the highest numbered code,
  // with its leading zeros; nullopt when it cannot be read.
  std::optional<QString> siguienteNumero() const;
  // Another article answers to the number (its barcode, or its code stored
  // without the blanks in front).
  bool numeroOcupado(const QString& numero) const;
  // The picture filed under the article's committed code, or the old files
  // of a new article's number deleted.
  void archivarImagen(const RegistroArtAlta& r, const AjustesArtAlta& a, ResultadoAlta& res) const;
  // The default list's row of the article, with the rubro and unit its row was given.
  void escribirLista(const RegistroArtAlta& r, const AjustesArtAlta& a, const QString& codigo, const QString& rubro,
                     const QString& unidad, bool nuevo) const;

  DB_Dll& db_;
};

// The sex or side key of a word ("Sexo"): M, F (also for an empty word), D, I, else U.
QString ClaveSexo(const QString& descripcion);

}  // namespace articulos
