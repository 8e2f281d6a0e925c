#include "vouchers/impresion/TextosImpresion.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/App.h"
#include "platform/vb/Currency.h"
#include "platform/vb/NumericText.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cmath>

namespace impresion {

namespace {

const std::array<const char*, 10> kUnidades = {"", "un", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"};
const std::array<const char*, 10> kDecenas = {"", "diez", "veinte", "treinta", "cuarenta", "cincuenta", "sesenta",
                                              "setenta", "ochenta", "noventa"};
const std::array<const char*, 10> kDecenasCompuestas = {"", "dieci", "veinti", "treinta y ", "cuarenta y ", "cincuenta y ",
                                                        "sesenta y ", "setenta y ", "ochenta y ", "noventa y "};
const std::array<const char*, 11> kCentenas = {"", "ciento", "doscientos", "trescientos", "cuatrocientos", "quinientos",
                                               "seiscientos", "setecientos", "ochocientos", "novecientos", "cien"};
const std::array<const char*, 16> kEspeciales = {"", "", "", "", "", "", "", "", "", "", "", "once", "doce", "trece",
                                                 "catorce", "quince"};

QString palabras(int grupo) {
  const int h = grupo / 100, d = (grupo / 10) % 10, u = grupo % 10, du = grupo % 100;
  QString decena, unidad;
  if (u == 0) {
    decena = QString::fromLatin1(kDecenas[d]);
  } else if (du >= 11 && du <= 15) {
    decena = QString::fromLatin1(kEspeciales[du]);
  } else {
    unidad = QString::fromLatin1(kUnidades[u]);
    decena = QString::fromLatin1(kDecenasCompuestas[d]);
  }
  const QString centena = (grupo == 100 ? QStringLiteral("cien") : QString::fromLatin1(kCentenas[h])) + u' ';
  return centena + decena + unidad + u' ';
}

QChar separadorDecimal() { return vb::numberSeparators().decimal; }

bool soloDigitos(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (!c.isDigit()) return false;
  return true;
}

// "12,999" as "13,00": the whole part and two cents digits, rounded half to
// even as the printed amounts are. Texts it cannot read, and figures beyond
// the range of amounts, stay as they are: their cents are cut.
QString redondeaACentavos(const QString& texto, QChar sep) {
  const qsizetype p = texto.indexOf(sep);
  if (p < 0) return texto;
  QString entero = texto.left(p);
  const QString dec = texto.mid(p + 1);
  if (dec.size() <= 2 || !soloDigitos(dec)) return texto;
  const bool negativo = entero.startsWith(u'-');
  if (negativo) entero.remove(0, 1);
  if (!entero.isEmpty() && !soloDigitos(entero)) return texto;
  const std::optional<vb::Currency> valor = vb::Currency::parse(entero + u'.' + dec);
  if (!valor) return texto;
  const std::int64_t centavos = valor->roundTo(2).raw() / 100;
  const std::int64_t enteros = centavos / 100;
  return (negativo && centavos != 0 ? QStringLiteral("-") : QString()) +
         (entero.isEmpty() && enteros == 0 ? QString() : QString::number(enteros)) + sep +
         QStringLiteral("%1").arg(centavos % 100, 2, 10, QChar(u'0'));
}

// The figure a plain numeric text holds, exactly and without its sign: the
// whole part grouped by three with the regional thousands separator, then
// the decimals it has. Empty for a text written otherwise (an exponent).
QString cifraExacta(const QString& numero) {
  const std::optional<vb::NumericText> n = vb::scanNumericText(numero);
  if (!n || n->plain.isEmpty()) return {};
  QString s = n->plain;
  if (s.startsWith(u'-')) s.remove(0, 1);
  const qsizetype p = s.indexOf(u'.');
  QString entero = p < 0 ? s : s.left(p);
  while (entero.size() > 1 && entero.startsWith(u'0')) entero.remove(0, 1);
  const vb::NumberSeparators sep = vb::numberSeparators();
  QString cifra;
  for (qsizetype i = 0; i < entero.size(); ++i) {
    if (i > 0 && (entero.size() - i) % 3 == 0) cifra += sep.thousands;
    cifra += entero[i];
  }
  return p < 0 ? cifra : cifra + sep.decimal + s.mid(p + 1);
}

// A digits text as a JSON number with `decimales` implied decimals
// ("000000000012100" with 2 gives 121); trailing zeros of the fraction dropped.
QString numeroJson(const QString& digitos, int decimales) {
  QString s = digitos;
  bool negativo = s.startsWith(u'-');
  if (negativo) s.remove(0, 1);
  if (!soloDigitos(s)) return QStringLiteral("0");
  while (s.size() <= decimales) s.prepend(u'0');
  QString entero = s.left(s.size() - decimales);
  QString fraccion = s.right(decimales);
  while (entero.size() > 1 && entero.startsWith(u'0')) entero.remove(0, 1);
  while (fraccion.endsWith(u'0')) fraccion.chop(1);
  return (negativo ? QStringLiteral("-") : QString()) + entero + (fraccion.isEmpty() ? QString() : u'.' + fraccion);
}

// A tax or document number as the agency reads it: its digits ("30.123.456" is 30123456).
QString digitosJson(const QString& s) {
  QString d;
  for (QChar c : s)
    if (c.isDigit()) d += c;
  return d.isEmpty() ? QStringLiteral("0") : numeroJson(d, 0);
}

}  // namespace

// ---- amounts in words ----------------------------------------------------------

QString NumeroEnLetras(const QString& numero) {
  const double leido = corwprint::Utilidades::instancia().ValorDoble(numero);
  const bool negativo = leido < 0;
  const double absoluto = std::fabs(leido);
  if (absoluto < 1) return QStringLiteral("cero");
  QString digitos = QString::number(absoluto, 'f', 0);
  if (digitos.size() > 12) {
    // Beyond the four groups of words the figure is written in digits: the
    // words of its last twelve digits would print another amount.
    const QString cifra = cifraExacta(numero);
    if (cifra.isEmpty()) return vb::Trim(numero);  // an exponent form: the figure as it came
    return (negativo ? QStringLiteral("menos ") : QString()) + cifra;
  }
  digitos = QString(12, u'0') + digitos;
  digitos = digitos.right(12);
  int grupos[5] = {0};
  for (int g = 1; g <= 4; ++g) grupos[g] = digitos.mid(12 - 3 * g, 3).toInt();
  int mayor = 1;
  for (int g = 4; g >= 1; --g)
    if (grupos[g] != 0) {
      mayor = g;
      break;
    }
  QString texto;
  bool unMillon = false;
  for (int g = 1; g <= mayor; ++g) {
    if (!(g == 3 && unMillon)) texto.prepend(palabras(grupos[g]));
    if (g == 1 && grupos[2] != 0) texto.prepend(QStringLiteral(" mil "));
    if (g == 2 && absoluto > 999999) {
      unMillon = absoluto <= 1999999;
      texto.prepend(unMillon ? QStringLiteral("un millon ") : QStringLiteral(" millones "));
    }
    if (g == 3 && grupos[4] != 0) texto.prepend(QStringLiteral(" mil "));
  }
  texto = texto.simplified();
  if (negativo) texto = QStringLiteral("menos ") + texto;
  return texto.trimmed();
}

QString ImporteEnLetras(const QString& importe, int ancho, const std::optional<QString>& moneda, const QString&) {
  const QString monedaTexto = moneda ? u' ' + vb::Trim(*moneda) + u' ' : QStringLiteral(" ");
  const QChar sep = separadorDecimal();
  QString texto = importe;
  texto.remove(u' ');
  texto = redondeaACentavos(texto, sep);
  const qsizetype p = texto.indexOf(sep);
  QString redaccion;
  bool sinDecimales = false;
  if (p >= 0) {
    const QString cc = (texto.mid(p + 1) + QStringLiteral("000")).left(2);
    const bool hayCentavos = soloDigitos(cc) && cc.toInt() >= 1;
    redaccion = NumeroEnLetras(texto.left(p)) + monedaTexto;
    if (hayCentavos) redaccion += QStringLiteral("con ") + cc + QStringLiteral("/100");
    redaccion = vb::RTrim(redaccion);
  } else {
    redaccion = vb::RTrim(NumeroEnLetras(texto) + monedaTexto);
    sinDecimales = true;
  }
  if (ancho > 0) redaccion = corwprint::Utilidades::instancia().AlinearIzquierda(redaccion, ancho);
  return sinDecimales ? redaccion + QStringLiteral(" con 00/100") : redaccion;
}

// ---- RTF and lots ----------------------------------------------------------------

QString QuitaAcentosRTF(QString& texto) {
  static const std::array<std::pair<const char*, const char*>, 5> cambios = {
      {{"\\e1", "a"}, {"\\e9", "e"}, {"\\ed", "i"}, {"\\f3", "o"}, {"\\fa", "u"}}};
  for (const auto& [de, a] : cambios)
    texto.replace(QString::fromLatin1(de), QString::fromLatin1(a), Qt::CaseInsensitive);
  return texto;
}

void Cuenta_Series_Y_Lotes(const QString& lista, QStringList& items) {
  items = QStringList{QString()};
  QString s = vb::Trim(lista);
  if (s.startsWith(u'|')) s.remove(0, 1);
  qsizetype p = s.indexOf(u'|') + 1;
  if (p == 0) {
    if (!s.isEmpty()) {
      items.last() = vb::Trim(s);
      items.append(QString());
    }
    return;
  }
  for (;;) {
    items.last() = vb::Trim(s.left(p - 1));
    items.append(QString());
    s = s.mid(p);
    if (vb::Trim(s).isEmpty()) break;
    p = s.indexOf(u'|') + 1;
    if (p == 0) p = s.size() + 1;
  }
}

QString Cuenta_Series_Lotes(QString lotes, const QString& series) {
  lotes.remove(QChar(0xFF));
  QStringList s, l;
  Cuenta_Series_Y_Lotes(series, s);
  Cuenta_Series_Y_Lotes(lotes, l);
  const corwprint::Utilidades& u = corwprint::Utilidades::instancia();
  QString resultado;
  for (qsizetype i = 0; i < l.size(); ++i)
    if (i < s.size() && u.ValorDoble(s[i]) > 0) resultado += l[i] + u' ';
  return resultado;
}

// ---- the electronic-invoice QR -------------------------------------------------

QString FmtNroCeros(const QString& texto, int ancho, int decimales) {
  const QChar sep = separadorDecimal();
  const qsizetype p = texto.indexOf(sep);
  QString entero, dec;
  if (p >= 0) {
    entero = texto.left(p);
    dec = texto.mid(p + 1);
  } else {
    entero = texto;
    dec = decimales == 0 ? QString() : QString(decimales, u'0');
  }
  const double valor = std::trunc(vb::Val(vb::Trim(entero)));
  QString digitos = QString::number(std::fabs(valor), 'f', 0);
  if (digitos.size() < ancho) digitos = QString(ancho - digitos.size(), u'0') + digitos;
  if (valor < 0) digitos.prepend(u'-');
  if (p >= 0) {
    dec = vb::Trim(dec);
    if (dec.size() < decimales)
      dec += QString(decimales - dec.size(), u'0');
    else
      dec = dec.left(decimales);
  }
  return digitos + vb::Trim(dec);
}

std::int16_t CodigoTipoCpteAfip(const QString& tc, const QString& letra, bool facturaCredito) {
  const QString t = vb::UCase(vb::Trim(tc));
  const QString l = vb::UCase(vb::Trim(letra));
  int clase = 0;  // 1 invoice, 2 debit note, 3 credit note
  if (t == u"FC" || t == u"FCE") clase = 1;
  else if (t == u"ND" || t == u"NDE") clase = 2;
  else if (t == u"NC" || t == u"NCE") clase = 3;
  if (clase == 0) return 0;
  if (facturaCredito || t.endsWith(u'E')) {
    if (l == u"A") return static_cast<std::int16_t>(200 + clase);
    if (l == u"B") return static_cast<std::int16_t>(205 + clase);
    if (l == u"C") return static_cast<std::int16_t>(210 + clase);
    return 0;
  }
  if (l == u"A") return static_cast<std::int16_t>(clase);
  if (l == u"B") return static_cast<std::int16_t>(5 + clase);
  if (l == u"C") return static_cast<std::int16_t>(10 + clase);
  if (l == u"E") return static_cast<std::int16_t>(18 + clase);
  if (l == u"M") return static_cast<std::int16_t>(50 + clase);
  return 0;
}

std::int16_t CodigoTipoDocAfip(const QString& documentoTipo) {
  const QString t = vb::UCase(vb::Trim(documentoTipo));
  if (t.isEmpty() || t == u"CF" || t == u"CONSUMIDOR FINAL") return 99;
  static const QList<int> codigos = {80, 86, 87, 89, 90, 91, 92, 93, 94, 96, 99};
  if (soloDigitos(t)) {
    const int c = t.toInt();
    return codigos.contains(c) ? static_cast<std::int16_t>(c) : 0;
  }
  static const QList<std::pair<QString, int>> nombres = {
      {QStringLiteral("CUIT"), 80}, {QStringLiteral("CUIL"), 86}, {QStringLiteral("CDI"), 87},
      {QStringLiteral("LE"), 89},   {QStringLiteral("LC"), 90},   {QStringLiteral("DNI"), 96},
      {QStringLiteral("PAS"), 94},  {QStringLiteral("PASAPORTE"), 94}};
  for (const auto& [nombre, codigo] : nombres)
    if (t == nombre) return static_cast<std::int16_t>(codigo);
  return 0;
}

QString TextoQR(const ValoresQR& v) {
  const QString json =
      QStringLiteral("{\"ver\":%1,\"fecha\":\"%2\",\"cuit\":%3,\"ptoVta\":%4,\"tipoCmp\":%5,\"nroCmp\":%6,"
                     "\"importe\":%7,\"moneda\":\"%8\",\"ctz\":%9,")
          .arg(v.ver)
          .arg(v.fecha, digitosJson(v.cuit))
          .arg(v.ptoVta)
          .arg(v.tipoCmp)
          .arg(v.nroCmp)
          .arg(numeroJson(v.importe, 2), v.moneda, v.ctz == u"1" ? QStringLiteral("1") : numeroJson(v.ctz, 6)) +
      QStringLiteral("\"tipoDocRec\":%1,\"nroDocRec\":%2,\"tipoCodAut\":\"%3\",\"codAut\":%4}")
          .arg(v.tipoDocRec)
          .arg(digitosJson(v.nroDocRec), v.tipoCodAut, digitosJson(v.codAut));
  return QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=") + QString::fromLatin1(json.toUtf8().toBase64());
}

// ---- paths and files -----------------------------------------------------------

QString RutaAbsoluta(const QString& ruta) {
  if (ruta.size() < 3) return {};
  QString p = ruta;
  const bool absoluta = p.startsWith(QStringLiteral("\\\\")) || p.startsWith(u'/') || p.at(1) == u':';
#ifndef Q_OS_WIN
  // Paths kept in the settings were written with "\"; here it separates too.
  p.replace(u'\\', u'/');
#endif
  const corwprint::Utilidades& u = corwprint::Utilidades::instancia();
  const QString completa = absoluta ? p : u.ConBarra(vb::App::Path()) + p;
  if (p.indexOf(u'.', 1) >= 0) return completa;
  return u.ConBarra(completa);
}

QString BuscaArchivoSinCaso(const QString& ruta) {
  if (ruta.isEmpty()) return {};
  const QFileInfo info(ruta);
  if (info.isFile()) return ruta;
  const QDir carpeta = info.absoluteDir();
  for (const QString& nombre : carpeta.entryList(QDir::Files))
    if (nombre.compare(info.fileName(), Qt::CaseInsensitive) == 0) return carpeta.filePath(nombre);
  return {};
}

void CargaArchivoEnCampo(QByteArray& campo, const QString& ruta) {
  if (ruta.isEmpty()) return;
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return;
  campo = f.readAll();
}

void CargaArchivoEnCampoPorPartes(QByteArray& campo, const QString& ruta) {
  if (ruta.isEmpty()) return;
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return;
  constexpr qint64 kParte = 1024;
  const qint64 n = f.size();
  if (n % kParte != 0) campo.append(f.read(n % kParte));
  for (qint64 i = 0; i < n / kParte; ++i) campo.append(f.read(kParte));
}

// ---- section headings ----------------------------------------------------------

QStringList TiposBloqueSeccion(int filas) {
  if (filas < 1) return {QStringLiteral("M")};
  QStringList tipos;
  const int medio = filas / 2;
  for (int k = 0; k < filas; ++k) tipos << (k == medio ? QStringLiteral("M") : QStringLiteral("3"));
  return tipos;
}

}  // namespace impresion
