#pragma once
// The text routines of the voucher print data: amounts in Spanish words, the
// accent escapes of RTF text, the pairing of a line's lots with their
// quantities, zero-filled numbers of the electronic-invoice QR, the tax
// agency's voucher and document codes, paths of picture files, and the rows
// of a section heading block. None reads or writes the database.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace impresion {

// ---- amounts in words ----------------------------------------------------------

// A whole number in words ("un mil doscientos treinta y cuatro"); a text that
// is no number, and anything below 1, gives "cero"; a negative number "menos ...".
// Words go up to twelve digits; a larger number is written as its figure,
// exactly, grouped by thousands ("1.234.567.890.123" under a decimal comma),
// never as the words of part of it.
QString NumeroEnLetras(const QString& numero);

// The amount (text in the regional notation, "1234,56" under decimal comma)
// in words, the currency after the whole part and the cents as "con NN/100";
// no cents text for 00 cents, " con 00/100" for a text without decimals. The
// amount is first rounded to cents, as the printed total is (a figure beyond
// the range of amounts keeps its cents cut). A width above 0
// fits the wording into that many characters. The cents unit is accepted
// for the callers' sake and does not appear.
QString ImporteEnLetras(const QString& importe, int ancho = 0, const std::optional<QString>& moneda = std::nullopt,
                        const QString& centavos = {});

// ---- RTF and lots ----------------------------------------------------------------

// "\e1" "\e9" "\ed" "\f3" "\fa" (any case) replaced by a e i o u.
QString QuitaAcentosRTF(QString& texto);

// The items of a "|" list, trimmed, followed by one empty element.
void Cuenta_Series_Y_Lotes(const QString& lista, QStringList& items);

// The lots whose paired entry of the serial list reads above zero, each
// followed by one blank, in the order of the lot list.
QString Cuenta_Series_Lotes(QString lotes, const QString& series);

// ---- the electronic-invoice QR -------------------------------------------------

// A number as digits without separator: the whole part zero-filled to
// `ancho` digits, then exactly `decimales` decimal digits (cut, not rounded).
QString FmtNroCeros(const QString& texto, int ancho, int decimales);

// The tax agency's voucher type code of a voucher type and letter ("FC" "B"
// gives 6); a credit invoice (FCE, or a voucher whose agency code is one of
// the credit-invoice codes) gives the credit-invoice codes 201..213. 0 when
// the agency has no code for it.
std::int16_t CodigoTipoCpteAfip(const QString& tc, const QString& letra, bool facturaCredito);

// The agency's document type code of the stored document type, written as
// its name ("CUIT", "DNI", ...) or as the agency's code itself; an empty one
// is the unidentified final consumer (99). 0 when unknown.
std::int16_t CodigoTipoDocAfip(const QString& documentoTipo);

// The thirteen values the agency's QR holds, as the fill prepares them.
struct ValoresQR {
  int ver = 1;
  QString fecha;  // yyyy-MM-dd
  QString cuit;   // digits
  std::int64_t ptoVta = 0;
  std::int16_t tipoCmp = 0;
  std::int64_t nroCmp = 0;
  QString importe;  // FmtNroCeros(total, 13, 2)
  QString moneda;   // "PES" or "DOL"
  QString ctz = QStringLiteral("1");  // or FmtNroCeros(rate, 13, 6)
  std::int16_t tipoDocRec = 0;
  QString nroDocRec;  // digits
  QString tipoCodAut = QStringLiteral("E");
  QString codAut;
};

// The text the QR encodes, in the agency's published form: its address with
// the values as a base64 JSON object.
QString TextoQR(const ValoresQR& v);

// ---- paths and files -----------------------------------------------------------

// The path made absolute from the program folder; a folder gets a trailing
// separator. "/" and "\" are both separators; a path is absolute when it
// begins with "/", with two backslashes or with a drive letter and a colon.
// Fewer than 3 characters give "".
QString RutaAbsoluta(const QString& ruta);

// The existing file of that path whose name matches without regard to case
// (a logo copied as "afip.png"); "" when there is none.
QString BuscaArchivoSinCaso(const QString& ruta);

// The file's bytes into the field; a file that cannot be read leaves it as it was.
void CargaArchivoEnCampo(QByteArray& campo, const QString& ruta);
// The same, appended in pieces of 1024 bytes after the first n mod 1024.
void CargaArchivoEnCampoPorPartes(QByteArray& campo, const QString& ruta);

// ---- section headings ----------------------------------------------------------

// The kinds of the rows of a heading block of `filas` rows: the heading
// 'M' in the middle, blank rows '3' around it (3 gives '3', 'M', '3').
QStringList TiposBloqueSeccion(int filas);

}  // namespace impresion
