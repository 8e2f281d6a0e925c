#pragma once
// Conversions, text and path helpers, the error dialog and the wait cursor
// that nearly every routine of the system calls (the window helpers are in
// platform/corwprint/widgets/UtilidadesVentana.h).
#include "InstanciaGlobal.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QString>
#include <cstdint>

class QObject;

namespace vb {
class VbError;
}

namespace corwprint {

class Utilidades : public InstanciaGlobal<Utilidades> {
 public:
  // Width FormatoCodigo uses when the caller gives none (type and policy codes).
  static constexpr int kAnchoCodigo = 4;

  Utilidades() = default;
  ~Utilidades();
  Utilidades(const Utilidades&) = delete;
  Utilidades& operator=(const Utilidades&) = delete;

  // The value, a database null read as the empty text.
  vb::Variant SinNulo(const vb::Variant& valor) const;

  // Numbers in texts. The whole text, blanks around it aside, must be a
  // number, else the result is 0 (a date text, "12abc" and "" are no
  // numbers). Read first in the regional form (vb::numberSeparators());
  // else a sign, "," between groups of three, "." as decimal point, an
  // exponent, and the decimal-comma forms "12,5" and "1.234,56". So under
  // "." decimals "1,500" is 1500 and under "," decimals 1.5. A number too
  // large for the result raises error 6.
  vb::Currency ValorMoneda(const QString& texto) const;  // rounded half to even at 4 decimals
  vb::Currency ValorMoneda(const vb::Variant& valor) const;
  vb::Currency ValorMoneda(const char* texto) const { return ValorMoneda(QString::fromUtf8(texto)); }
  // ValorMoneda of the value's text, a null or Empty value as "": what
  // writing the value and reading it back gives. An Integer, Long or
  // Currency value reads back as itself and is taken without the text.
  vb::Currency ValorMonedaDeTexto(const vb::Variant& valor) const;
  float ValorSimple(const QString& texto) const;
  double ValorDoble(const QString& texto) const;
  std::int32_t ValorEntero(const QString& texto) const;  // rounded half to even
  // Numbers and Booleans are numbers; texts when ValorDoble reads one.
  bool EsNumero(const vb::Variant& valor) const;
  // A text of digits only (blanks around aside); also written to *resultado.
  bool TextoEsNumerico(const QString& texto, bool* resultado = nullptr) const;

  // A code of digits only (blanks around it aside) right-aligned with blanks
  // to the width; any other code, "" included, unchanged. Longer codes are
  // not cut.
  QString FormatoCodigo(const QString& codigo, int ancho = kAnchoCodigo) const;
  // Exactly `ancho` characters: cut (keeping the left part) or blank-filled
  // on the right, respectively on the left.
  QString AlinearIzquierda(const QString& texto, int ancho) const;
  QString AlinearDerecha(const QString& texto, int ancho) const;
  QString QuitarCaracteres(const QString& texto, const QString& c1, const QString& c2 = {},
                           const QString& c3 = {}) const;
  // Every occurrence replaced (case-sensitive); an empty search changes nothing.
  QString Reemplazar(const QString& texto, const QString& buscar, const QString& reemplazo) const;
  QString ReemplazarTexto(const QString& texto, const QString& buscar, const QString& reemplazo,
                          QString* resultado = nullptr) const;
  // Words separated by blanks, tabs or line ends.
  int CantidadPalabras(const QString& texto) const;
  // The text of a fixed-width field without its fill (trailing blanks and NULs).
  QString TextoFijo(const QString& campo) const;
  // Control characters as blanks (line ends and tabs) or removed.
  QString TextoParaImprimir(const QString& texto) const;
  // The normal form of a typed code or a text for a report formula:
  // TextoParaImprimir, quotes removed, runs of blanks as one, trimmed.
  QString NormalizarTexto(const QString& texto) const;

  // The folder with exactly one trailing separator. The separator is the
  // kind the path already uses ("\" for a Windows path, "/" for a POSIX
  // one), else the platform's. An empty folder stays empty: a lone separator
  // would name the root folder.
  QString ConBarra(const QString& carpeta) const;
  // Splits a path ("\" or "/") into its folder (with its separator), the
  // file name without extension, the extension without its dot and the
  // file name with it; any output may be null.
  void SepararRuta(const QString& ruta, QString* carpeta, QString* nombre, QString* extension,
                   QString* archivo = nullptr) const;

  // True when the value equals an element; texts compare without regard to
  // case, numbers by value. Also written to *resultado.
  bool EstaEnLista(const vb::Variant& valor, const QList<vb::Variant>& lista, bool* resultado = nullptr) const;
  // A member of a control array carries the dynamic property "Index".
  bool EsElementoDeArreglo(const QObject* control) const;

  // A reversible encoding of any text into letters, digits, "-" and "_"
  // (never ",", CR or LF), for values kept in the INI file and the list of
  // registered connections. It hides nothing: it is no encryption. A text
  // that is no encoding Decodificar gives back unchanged.
  QString Codificar(const QString& texto) const;
  QString Decodificar(const QString& texto) const;

  // Wait cursor on or off; repeated calls do not stack.
  void EstadoEspera(bool activo);
  bool EnEspera() const { return espera_; }

  // The error dialog: "Ha ocurrido el Siguiente Error (" number ") " and the
  // description, with the buttons given (default abort, retry and ignore
  // with the critical icon); returns the answer (4 retry, 5 ignore, ...).
  // An error number 0 shows nothing and returns 0.
  int TratarError(const vb::VbError& error, int botones = 18, const QString& rutina = {}) const;

 private:
  bool espera_ = false;
};

}  // namespace corwprint
