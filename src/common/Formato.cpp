#include "Formato.h"
#include "FormatoImporte.h"

#include "EstadoComun.h"

#include "config/Cfg.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

namespace common {

namespace {

constexpr int kAnchoMaximo = 25;

corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }

// Currency digits of the user's locale (2 in most; 0 in some).
int digitosMoneda() {
  // Asked for every amount a print writes: worked out once for each default
  // locale in force.
  thread_local std::optional<std::pair<QLocale, int>> visto;
  const QLocale locale;
  if (visto && visto->first == locale) return visto->second;
  const QString texto = locale.toCurrencyString(1.0, QStringLiteral(" "));
  const qsizetype punto = texto.lastIndexOf(locale.decimalPoint());
  int digitos = 0;
  if (punto >= 0)
    for (qsizetype i = punto + locale.decimalPoint().size(); i < texto.size() && texto[i].isDigit(); ++i) ++digitos;
  visto.emplace(locale, digitos);
  return digitos;
}

// 60 * the number before the first ":" + the number after it; or 60 * the
// whole text's number.
double minutosDeTexto(const QString& hora) {
  const qsizetype dosPuntos = vb::InStr(hora, u":");
  if (dosPuntos > 0) return 60 * vb::Val(vb::Left(hora, dosPuntos - 1)) + vb::Val(vb::Mid(hora, dosPuntos + 1));
  return 60 * vb::Val(hora);
}

}  // namespace

// ---- amounts ----------------------------------------------------------------------

namespace {

// The decimals FmtMoneda shows for `Decimales`; none for -3 (the text as it is).
std::optional<int> decimalesMostrados(const vb::Variant& Decimales) {
  // Null or a text that is no number raises the conversion error to the caller.
  const double pedido = Decimales.toDouble();
  if (pedido == -3) return std::nullopt;
  int decimales = pedido == -1 ? static_cast<int>(vb::Val(estadoConfig().gCantidadDecimales)) : Decimales.toInteger();
  if (decimales == 0) decimales = digitosMoneda();
  if (decimales == -2) decimales = 0;
  return decimales;
}

}  // namespace

int DecimalesDeFmtMoneda(const vb::Variant& Decimales) { return decimalesMostrados(Decimales).value_or(-1); }

QString TextoImporte(const vb::Currency& Importe, int Decimales, bool Miles) {
  const int decimales = std::max(Decimales, 0);
  const std::int64_t raw = Importe.roundTo(std::min(decimales, 4)).raw();
  // The magnitude unsigned: the lowest amount has no positive counterpart.
  const std::uint64_t magnitud = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
  std::uint64_t entero = magnitud / std::uint64_t(vb::Currency::kScale);
  std::uint64_t fraccion = magnitud % std::uint64_t(vb::Currency::kScale);
  const vb::NumberSeparators separadores = vb::numberSeparators();

  // Written from the right: 20 digits, 6 group separators, a sign.
  char16_t entera[32];
  int i = 32, digitos = 0;
  do {
    if (Miles && digitos > 0 && digitos % 3 == 0) entera[--i] = separadores.thousands.unicode();
    entera[--i] = char16_t(u'0' + entero % 10);
    entero /= 10;
    ++digitos;
  } while (entero > 0);
  if (raw < 0) entera[--i] = u'-';

  // Made in place: one allocation per amount.
  const int enteros = 32 - i;
  QString texto(enteros + (decimales > 0 ? decimales + 1 : 0), Qt::Uninitialized);
  char16_t* p = reinterpret_cast<char16_t*>(texto.data());
  std::copy(entera + i, entera + 32, p);
  p += enteros;
  if (decimales > 0) {
    *p++ = separadores.decimal.unicode();
    for (int d = 0; d < decimales; ++d) {
      if (d < 4) {
        fraccion *= 10;
        *p++ = char16_t(u'0' + fraccion / std::uint64_t(vb::Currency::kScale));
        fraccion %= std::uint64_t(vb::Currency::kScale);
      } else {
        *p++ = u'0';
      }
    }
  }
  return texto;
}

vb::Currency RedondeaMoneda(const vb::Currency& Importe, const vb::Variant& Decimales) {
  const std::optional<int> decimales = decimalesMostrados(Decimales);
  return decimales ? Importe.roundTo(std::min(*decimales, 4)) : Importe;
}

QString FmtMoneda(const vb::Variant& Importe, const vb::Variant& Decimales, bool Miles, std::int16_t& Ancho) {
  const std::optional<int> mostrados = decimalesMostrados(Decimales);
  if (!mostrados) return Importe.toString();
  const int decimales = *mostrados;
  if (decimales < 0) vb::Raise(vb::errInvalidProcCall);

  QString texto = TextoImporte(util().ValorMoneda(Importe), decimales, Miles);

  if (Ancho > kAnchoMaximo) Ancho = kAnchoMaximo;
  if (Ancho > 0) texto = util().AlinearDerecha(texto, Ancho);
  return texto;
}

QString FmtMoneda(const vb::Variant& Importe, const vb::Variant& Decimales, bool Miles, int Ancho) {
  std::int16_t ancho = static_cast<std::int16_t>(std::clamp(Ancho, -32768, 32767));
  return FmtMoneda(Importe, Decimales, Miles, ancho);
}

// ---- Booleans and format texts -----------------------------------------------

bool ValorBooleano(QString& Texto, bool Defecto) {
  if (Texto.isEmpty()) Texto = QStringLiteral("0");
  const QString t = vb::UCase(Texto);
  const auto es = [&](std::initializer_list<const char*> lista) {
    return std::any_of(lista.begin(), lista.end(), [&](const char* v) { return t == QLatin1String(v); });
  };
  if (Defecto) return !es({"FALSE", "FALSO", "0", "NO", "N"});
  return es({"TRUE", "VERDADERO", "-1", "1", "SI", "S"});
}

bool ValorBooleano(const QString& Texto, bool Defecto) {
  QString texto = Texto;
  return ValorBooleano(texto, Defecto);
}

QString FormatoFechaHora() { return QStringLiteral("dd/mm/yy hh:mm"); }
QString FormatoFecha() { return QStringLiteral("dd/mm/yy"); }
QString FormatoHora() { return QStringLiteral("hh:mm"); }

// ---- the server's date ------------------------------------------------------------

vb::Date FechaServidor() {
  DB_Dll& db = sesion().gDB();
  ado::Recordset rs;
  std::optional<vb::Date> fecha;
  try {
    db.AbrirRecordset(QStringLiteral("select  getDate() as fecha"), rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly,
                      -1, true);
    if (rs.State() != ado::adStateClosed && !rs.Eof())
      fecha = vb::parseDate(vb::Format(rs(QStringLiteral("Fecha")).Value(), QStringLiteral("dd/mm/yyyy hh:mm:ss")));
  } catch (const vb::VbError& err) {
    vb::ErrorProtocol::log(QStringLiteral("FechaServidor"), err);
  }
  try {
    db.CierraRecordset(rs);
  } catch (const vb::VbError&) {
    // Read already or never opened: nothing is lost with it.
  }
  if (fecha) return *fecha;
  // No answer from the server, also when the query could not run at all: the
  // configured operating date or the local clock, never the empty date.
  if (estadoConfig().gUtilizarFechaDia) {
    try {
      QString aux;
      const auto operativa = vb::parseDate(Cfg(QStringLiteral("FECHAOPERHASTA"), aux, QStringLiteral("DATOS")));
      if (operativa) return *operativa;
    } catch (const vb::VbError&) {
      // An unreadable operating date leaves the local clock, as a missing one does.
    }
  }
  return vb::Now();
}

// ---- times -------------------------------------------------------------------------

double HorasAMinutos(const QString& Hora, const QString& Horas, const QString& Minutos, bool SoloNumero) {
  if (SoloNumero) return minutosDeTexto(Hora);
  if (vb::IsDate(vb::Variant(Hora))) {
    const vb::Date d = *vb::parseDate(Hora);
    return 60.0 * vb::Hour(d) + vb::Minute(d);
  }
  if (!vb::Trim(Hora).isEmpty()) return minutosDeTexto(Hora);
  const double horas = vb::Val(Horas);
  const double minutos = vb::Val(Minutos);
  if (horas > 0 || minutos > 0) return 60 * horas + minutos;
  return 0;
}

QString MinutosAHorasTexto(double Minutos, std::int64_t* Horas, std::int64_t* Resto, bool DosPuntos) {
  return MinutosAHorasTexto(Minutos, Cfg(QStringLiteral("SeparadorHora")), Horas, Resto, DosPuntos);
}

QString MinutosAHorasTexto(double Minutos, const QString& Separador, std::int64_t* Horas, std::int64_t* Resto,
                           bool DosPuntos) {
  // A blank setting (a missing key reads as one blank) means ":"; any other
  // separator is used as written, blanks included.
  const QString sep = DosPuntos || vb::Trim(Separador).isEmpty() ? QStringLiteral(":") : Separador;
  if (sep == u".")
    return vb::Format(vb::Variant(Minutos / 60.0), QStringLiteral("#####.00")).replace(u',', u'.');
  const auto minutos = static_cast<std::int64_t>(std::nearbyint(Minutos));
  const std::int64_t h = minutos / 60;
  const std::int64_t m = minutos % 60;
  if (Horas) *Horas = h;
  if (Resto) *Resto = m;
  // A negative duration shows its sign once, in front: -90 is "-01:30".
  const QString patron = QStringLiteral("#####00");
  return (minutos < 0 ? QStringLiteral("-") : QString()) +
         vb::Format(vb::Variant(static_cast<long long>(h < 0 ? -h : h)), patron) + sep +
         vb::Format(vb::Variant(static_cast<long long>(m < 0 ? -m : m)), patron);
}

// ---- files ---------------------------------------------------------------------------

bool ExisteArchivo(const QString& Ruta) {
  QFile f(Ruta);
  if (Ruta.isEmpty() || !f.open(QIODevice::ReadOnly)) return false;
  f.close();
  return true;
}

bool ArchivoExiste(const QString& Ruta) { return ExisteArchivo(QString(Ruta).remove(u'"')); }

bool CopiaArchivo(const QString& Origen, const QString& Destino) {
  if (!ArchivoExiste(Origen)) return false;
  QFile origen(Origen);
  QFile destino(Destino);
  if (!origen.open(QIODevice::ReadOnly)) return false;
  if (!destino.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  constexpr qint64 kBloque = 16384;
  while (!origen.atEnd()) {
    const QByteArray bloque = origen.read(kBloque);
    if (bloque.isEmpty() && origen.error() != QFileDevice::NoError) return false;
    if (destino.write(bloque) != bloque.size()) return false;
  }
  return destino.flush();
}

// ---- texts ----------------------------------------------------------------------------

void SeparaTexto(QString& Texto, const QString& Delimitador, QStringList& Arreglo) {
  Arreglo = QStringList{QString()};
  if (Delimitador.isEmpty()) {
    // Nothing to cut at: the whole text is the one piece.
    if (!Texto.isEmpty()) Arreglo = QStringList{Texto, QString()};
    Texto.clear();
    return;
  }
  while (!Texto.isEmpty()) {
    const qsizetype pos = vb::InStr(Texto, Delimitador, vb::Compare::Text);
    const QString trozo = pos > 0 ? vb::Left(Texto, pos - 1) : Texto;
    Arreglo.last() = trozo;
    Texto = Texto.mid(trozo.size() + Delimitador.size());
    Arreglo << QString();
  }
}

void SeparaTexto(const QString& Texto, const QString& Delimitador, QStringList& Arreglo) {
  QString texto = Texto;
  SeparaTexto(texto, Delimitador, Arreglo);
}

QString LimpiaCaracteres(const QString& Texto) {
  return vb::Trim(util().QuitarCaracteres(Texto, QString(QChar(0)), QString(QChar(0xFF)), QStringLiteral("\n")));
}

int IndiceEnArreglo(const QString& Clave) {
  const QString buscada = vb::Trim(Clave);
  const std::vector<ClaveTotal>& lista = estadoComun().gListaTextos;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const QString clave = vb::Trim(QString(lista[i].ClaveGrupo).remove(QChar(0xFF)).remove(QChar(0)));
    if (vb::EqualsNoCase(clave, buscada)) return static_cast<int>(i);
  }
  return -1;
}

QString SeparadorDecimal() {
  return vb::Format(vb::Variant(10.0 / 3.0), QStringLiteral("0.0")).contains(u',') ? QStringLiteral(",")
                                                                                   : QStringLiteral(".");
}

}  // namespace common
