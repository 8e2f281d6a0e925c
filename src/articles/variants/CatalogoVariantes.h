#pragma once
// The size and colour catalogue as variant codes use it, read once: names by
// code and codes by name. TA_CONFIGURACION keeps a size or colour as a row
// whose CLAVE begins with TALLE_ART_ or COLOR_ART_, its code in DESCRIPCION
// (digits-only codes right-aligned to 25) and its name in VALOR. Codes and
// names compare as the database does, without regard to case and trailing
// blanks; the first row of a code (by name) or of a name (numbered first)
// is the one a look-up finds.
//
// A variant code is the parent's code, the sex or side key, the size code and
// the colour code joined by "|". Both article windows read the parts of a
// code and name them here, and copy the parent to its variants with the
// columns a variant keeps as its own left out.
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class DB_Dll;

namespace articulos::variantes {

enum class TipoCatalogo { Talle, Color };

// One size or colour of the catalogue as the lists show it.
struct ValorCatalogo {
  QString nombre;  // VALOR as stored (the lists show it as it is)
  QString codigo;  // DESCRIPCION trimmed; empty while not numbered
  // Colours: the stored screen colour (0x00BBGGRR, signed, system colours
  // negative); nothing when VALORAUX is empty or not a number.
  std::optional<qint32> color;
  // The colour to write the entry in: the stored one, black for white or none.
  qint32 colorTexto() const;
};

class CatalogoVariantes {
 public:
  // The whole catalogue in one statement. Raises when it cannot be read.
  explicit CatalogoVariantes(DB_Dll& db);

  // The values of a kind by name, as the lists show them. Of two rows of one
  // code, the first by name names it.
  const QList<ValorCatalogo>& valores(TipoCatalogo tipo) const {
    return tipo == TipoCatalogo::Talle ? listaTalles_ : listaColores_;
  }

  // The size and colour names of a variant code (empty when unknown).
  QString talle(const QString& variante) const { return nombre(talles_, parte(variante, 2)); }
  QString color(const QString& variante) const { return nombre(colores_, parte(variante, 3)); }
  // The trimmed code of a size or colour name (empty when there is none).
  QString codigoTalle(const QString& nombre) const { return codigos_.value(llaveNombre(u"T", nombre)); }
  QString codigoColor(const QString& nombre) const { return codigos_.value(llaveNombre(u"C", nombre)); }

  // Part n (0-based) of a variant code, trimmed: 1 the key, 2 the size code;
  // the colour (3) is everything after the third "|" (the whole code when it
  // has fewer). A code of fewer than four parts has no key or size.
  static QString parte(const QString& variante, int n);

 private:
  static QString llave(const QString& codigo);
  static QString llaveNombre(QStringView dimension, const QString& nombre);
  static QString nombre(const QHash<QString, QString>& nombres, const QString& codigo);

  QList<ValorCatalogo> listaTalles_;
  QList<ValorCatalogo> listaColores_;
  QHash<QString, QString> talles_;
  QHash<QString, QString> colores_;
  QHash<QString, QString> codigos_;  // by dimension and name
};

// A column the variant keeps as its own when it is copied from its parent
// (names without regard to case): its row number and code, name, picture,
// supplier code, sex, size and colour, blocking, and every barcode.
bool EsColumnaPropiaDeVariante(const QString& columna);

}  // namespace articulos::variantes
