#pragma once
// Small routines nearly every window and report calls: the amount formatter,
// setting texts as Booleans, the date format texts, the working date from the
// database server, time texts as minutes, file tests and copying, text
// splitting and cleaning (the percentage bar of a picture:
// common/widgets/DibujaPorcentaje.h).
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace common {

// The amount read as a fixed-point value, rounded half to even and written
// with "###,###,###,###0." (Miles) or "############0." and one "0" per
// decimal, in the program's number separators; no trailing separator without
// decimals. Decimales: -3 the text unchanged, -1 the setting
// CantidadDecimales, 0 the locale's currency digits, -2 none, else that
// many. A width above 0 right-aligns the text in that many characters (at
// most 25, also written back to the caller's variable).
QString FmtMoneda(const vb::Variant& Importe, const vb::Variant& Decimales, bool Miles, std::int16_t& Ancho);
QString FmtMoneda(const vb::Variant& Importe, const vb::Variant& Decimales = -1, bool Miles = false, int Ancho = 0);
// The amount FmtMoneda shows, as a number: rounded to the decimals it shows
// (at most the currency's four), unchanged for -3. What reading its text
// back gives, without writing and reading the text.
vb::Currency RedondeaMoneda(const vb::Currency& Importe, const vb::Variant& Decimales = -1);

// An empty text reads as "0" (and the caller's variable becomes "0"). With
// Defecto False only TRUE, VERDADERO, -1, 1, SI and S are True; with True
// only FALSE, FALSO, 0, NO and N are False. Case is ignored; blanks are not.
bool ValorBooleano(QString& Texto, bool Defecto = false);
bool ValorBooleano(const QString& Texto, bool Defecto = false);

QString FormatoFechaHora();  // "dd/mm/yy hh:mm"
QString FormatoFecha();      // "dd/mm/yy"
QString FormatoHora();       // "hh:mm"

// The database server's date and time. Without a row from the server: the
// setting FECHAOPERHASTA when UTILIZARFECHADIA is on and it holds a date,
// else the local date and time. Never raises.
vb::Date FechaServidor();

// Minutes of a time text ("2:30" gives 150, "1.5" with SoloNumero 90); a
// blank time text takes Horas * 60 + Minutos.
double HorasAMinutos(const QString& Hora, const QString& Horas, const QString& Minutos, bool SoloNumero);
// Minutes as an hours text: the whole hours and the remaining minutes, each
// of at least two digits ("01:30", "100:00"), joined by the setting
// SeparadorHora, or ":" when it is blank or DosPuntos is set; Horas and Resto
// receive them (both negative for a negative duration, whose text carries
// one "-" in front: "-01:30"). With the separator ".", the hours as a number with two
// decimals and a point ("1.50", ".50"), and Horas and Resto stay as they are.
// Minutes are taken whole (halves to the even neighbour).
QString MinutosAHorasTexto(double Minutos, std::int64_t* Horas = nullptr, std::int64_t* Resto = nullptr,
                           bool DosPuntos = false);
// The same with the separator given instead of read.
QString MinutosAHorasTexto(double Minutos, const QString& Separador, std::int64_t* Horas = nullptr,
                           std::int64_t* Resto = nullptr, bool DosPuntos = false);

// True when the file can be opened for reading; ArchivoExiste first removes
// every double quote from the path.
bool ExisteArchivo(const QString& Ruta);
bool ArchivoExiste(const QString& Ruta);
// Copies the bytes of the source over the destination; False when the
// source is missing or the copy fails.
bool CopiaArchivo(const QString& Origen, const QString& Destino);

// Splits the text at each delimiter (found without regard to case) into the
// array, which always ends with one extra empty element; the caller's text
// is consumed.
void SeparaTexto(QString& Texto, const QString& Delimitador, QStringList& Arreglo);
void SeparaTexto(const QString& Texto, const QString& Delimitador, QStringList& Arreglo);

// Without the characters 0, 255 and line feed, trimmed.
QString LimpiaCaracteres(const QString& Texto);

// Index of the first key of gListaTextos equal to the trimmed text (keys
// without characters 255 and 0, trimmed, case ignored); -1 when none.
int IndiceEnArreglo(const QString& Clave);

// "," or ".", as the program writes decimals.
QString SeparadorDecimal();

}  // namespace common
