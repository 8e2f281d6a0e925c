#include "Utilidades.h"

#include "Propiedades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/NumericText.h"
#include "platform/vb/VbError.h"

#include <QDate>
#include <QDir>
#include <QCursor>
#include <QGuiApplication>
#include <QStringDecoder>
#include <cmath>
#include <limits>

namespace corwprint {

namespace {

bool esBlanco(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool esDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// Rewrites the decimal-comma forms into the ones with a decimal point
// ("12,5" -> "12.5", "1.234,56" -> "1,234.56", "1.234.567" -> "1,234,567");
// the reader then checks the grouping and the rest.
QString aFormaDelSistema(const QString& texto) {
  const qsizetype comas = texto.count(u','), puntos = texto.count(u'.');
  const auto intercambiar = [&texto] {
    QString t = texto;
    for (QChar& c : t) {
      if (c == u',') c = u'.';
      else if (c == u'.') c = u',';
    }
    return t;
  };
  if (comas == 1 && puntos == 0) {
    const qsizetype p = texto.indexOf(u',');
    qsizetype n = 0;
    while (p + 1 + n < texto.size() && esDigito(texto[p + 1 + n])) ++n;
    qsizetype antes = 0;
    while (p - 1 - antes >= 0 && esDigito(texto[p - 1 - antes])) ++antes;
    // "1,500": thousands; "1234,567" and "0,125" cannot be.
    if (n == 3 && antes >= 1 && antes <= 3 && texto[p - antes] != u'0') return texto;
    QString t = texto;
    t[p] = u'.';
    return t;
  }
  if (comas == 0 && puntos >= 2) return intercambiar();
  if (comas >= 1 && puntos >= 1 && texto.lastIndexOf(u',') > texto.lastIndexOf(u'.')) return intercambiar();
  return texto;
}

// The regional form first; then the forms with "." or "," before the
// decimals that a text typed or stored elsewhere may have.
std::optional<vb::NumericText> leerNumero(const QString& texto) {
  if (auto n = vb::scanNumericText(texto)) return n;
  return vb::scanNumericText(aFormaDelSistema(texto), {u'.', u','});
}

bool esControl(QChar c) { return c.unicode() < 32 || c.unicode() == 127; }

}  // namespace

Utilidades::~Utilidades() {
  if (espera_ && qApp) QGuiApplication::restoreOverrideCursor();
}

vb::Variant Utilidades::SinNulo(const vb::Variant& valor) const {
  return valor.isNull() ? vb::Variant(QString()) : valor;
}

vb::Currency Utilidades::ValorMoneda(const QString& texto) const {
  const auto n = leerNumero(texto);
  if (!n) return {};
  if (n->plain.isEmpty()) return vb::Currency::fromDouble(n->value);
  const auto c = vb::Currency::parse(n->plain);
  if (!c) vb::Raise(vb::errOverflow);
  return *c;
}

vb::Currency Utilidades::ValorMoneda(const vb::Variant& valor) const {
  switch (valor.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
    case vb::VarType::Date:
      return {};
    case vb::VarType::String:
      return ValorMoneda(valor.toString());
    default:
      return valor.toCurrency();
  }
}

vb::Currency Utilidades::ValorMonedaDeTexto(const vb::Variant& valor) const {
  switch (valor.type()) {
    case vb::VarType::Integer:
    case vb::VarType::Long:
    case vb::VarType::Currency:
      return valor.toCurrency();
    case vb::VarType::Empty:
    case vb::VarType::Null:
      return {};
    default:
      return ValorMoneda(valor.toString());
  }
}

double Utilidades::ValorDoble(const QString& texto) const {
  const auto n = leerNumero(texto);
  return n ? n->value : 0.0;
}

float Utilidades::ValorSimple(const QString& texto) const {
  const double v = ValorDoble(texto);
  if (std::fabs(v) > double(std::numeric_limits<float>::max())) vb::Raise(vb::errOverflow);
  return float(v);
}

std::int32_t Utilidades::ValorEntero(const QString& texto) const {
  const double v = std::nearbyint(ValorDoble(texto));  // half to even
  if (v < double(std::numeric_limits<std::int32_t>::min()) || v > double(std::numeric_limits<std::int32_t>::max()))
    vb::Raise(vb::errOverflow);
  return std::int32_t(v);
}

bool Utilidades::EsNumero(const vb::Variant& valor) const {
  switch (valor.type()) {
    case vb::VarType::Integer:
    case vb::VarType::Long:
    case vb::VarType::Single:
    case vb::VarType::Double:
    case vb::VarType::Currency:
    case vb::VarType::Boolean:
      return true;
    case vb::VarType::String:
      return leerNumero(valor.toString()).has_value();
    default:
      return false;
  }
}

bool Utilidades::TextoEsNumerico(const QString& texto, bool* resultado) const {
  const QString t = texto.trimmed();
  bool si = !t.isEmpty();
  for (QChar c : t) si = si && esDigito(c);
  if (resultado) *resultado = si;
  return si;
}

QString Utilidades::FormatoCodigo(const QString& codigo, int ancho) const {
  const QString t = codigo.trimmed();
  if (t.isEmpty()) return codigo;
  for (QChar c : t) {
    if (!esDigito(c)) return codigo;
  }
  return t.rightJustified(ancho, u' ');
}

QString Utilidades::AlinearIzquierda(const QString& texto, int ancho) const {
  return ancho <= 0 ? QString() : texto.leftJustified(ancho, u' ', true);
}

QString Utilidades::AlinearDerecha(const QString& texto, int ancho) const {
  return ancho <= 0 ? QString() : texto.rightJustified(ancho, u' ', true);
}

QString Utilidades::QuitarCaracteres(const QString& texto, const QString& c1, const QString& c2,
                                     const QString& c3) const {
  QString t = texto;
  for (const QString* c : {&c1, &c2, &c3}) {
    if (!c->isEmpty()) t.remove(*c, Qt::CaseSensitive);
  }
  return t;
}

QString Utilidades::Reemplazar(const QString& texto, const QString& buscar, const QString& reemplazo) const {
  if (buscar.isEmpty()) return texto;
  return QString(texto).replace(buscar, reemplazo, Qt::CaseSensitive);
}

QString Utilidades::ReemplazarTexto(const QString& texto, const QString& buscar, const QString& reemplazo,
                                    QString* resultado) const {
  QString r = Reemplazar(texto, buscar, reemplazo);
  if (resultado) *resultado = r;
  return r;
}

int Utilidades::CantidadPalabras(const QString& texto) const {
  int n = 0;
  bool enPalabra = false;
  for (QChar c : texto) {
    const bool blanco = esBlanco(c);
    if (!blanco && !enPalabra) ++n;
    enPalabra = !blanco;
  }
  return n;
}

QString Utilidades::TextoFijo(const QString& campo) const {
  qsizetype n = campo.size();
  while (n > 0 && (campo[n - 1] == u' ' || campo[n - 1] == QChar(0))) --n;
  return campo.left(n);
}

QString Utilidades::TextoParaImprimir(const QString& texto) const {
  QString t;
  t.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') continue;  // CR LF: one blank
    if (c == u'\r' || c == u'\n' || c == u'\t') t += u' ';
    else if (!esControl(c)) t += c;
  }
  return t;
}

QString Utilidades::NormalizarTexto(const QString& texto) const {
  // TextoParaImprimir, the quotes removed and the blanks gathered, in one
  // pass: a print normalises a few texts of every line.
  QString t;
  t.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    QChar c = texto[i];
    if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') continue;
    if (c == u'\r' || c == u'\n' || c == u'\t') c = u' ';
    else if (esControl(c) || c == u'\'' || c == u'"') continue;
    if (c == u' ' && (t.isEmpty() || t.back() == u' ')) continue;
    t += c;
  }
  if (t.endsWith(u' ')) t.chop(1);
  return t;
}

QString Utilidades::ConBarra(const QString& carpeta) const {
  if (carpeta.isEmpty()) return carpeta;
  const auto esSeparador = [](QChar c) { return c == u'/' || c == u'\\'; };
  qsizetype n = carpeta.size();
  while (n > 0 && esSeparador(carpeta[n - 1])) --n;
  QChar sep = QDir::separator();
  if (n < carpeta.size()) sep = carpeta[carpeta.size() - 1];
  for (qsizetype i = n - 1; i >= 0; --i) {
    if (esSeparador(carpeta[i])) {
      sep = carpeta[i];
      break;
    }
  }
  return carpeta.left(n) + sep;
}

void Utilidades::SepararRuta(const QString& ruta, QString* carpeta, QString* nombre, QString* extension,
                             QString* archivo) const {
  const qsizetype corte = std::max(ruta.lastIndexOf(u'/'), ruta.lastIndexOf(u'\\'));
  const QString arch = ruta.mid(corte + 1);
  const qsizetype punto = arch.lastIndexOf(u'.');
  if (carpeta) *carpeta = ruta.left(corte + 1);
  if (archivo) *archivo = arch;
  if (nombre) *nombre = punto < 0 ? arch : arch.left(punto);
  if (extension) *extension = punto < 0 ? QString() : arch.mid(punto + 1);
}

bool Utilidades::EstaEnLista(const vb::Variant& valor, const QList<vb::Variant>& lista, bool* resultado) const {
  bool esta = false;
  for (const vb::Variant& e : lista) {
    if (valor.type() == vb::VarType::String && e.type() == vb::VarType::String) {
      esta = valor.toString().compare(e.toString(), Qt::CaseInsensitive) == 0;
    } else if (EsNumero(valor) && EsNumero(e)) {
      const auto numero = [this](const vb::Variant& v) {
        return v.type() == vb::VarType::String ? ValorDoble(v.toString()) : v.toDouble();
      };
      esta = numero(valor) == numero(e);
    } else {
      esta = valor == e;
    }
    if (esta) break;
  }
  if (resultado) *resultado = esta;
  return esta;
}

bool Utilidades::EsElementoDeArreglo(const QObject* control) const {
  return control && control->property(kPropIndex).isValid();
}

QString Utilidades::Codificar(const QString& texto) const {
  return QString::fromLatin1(
      texto.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString Utilidades::Decodificar(const QString& texto) const {
  const QByteArray ascii = texto.toLatin1();
  const auto r = QByteArray::fromBase64Encoding(
      ascii, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!r) return texto;
  // Only the exact form Codificar writes counts as an encoding.
  if (QString::fromLatin1(r.decoded.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) !=
      texto)
    return texto;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decodificado = utf8(r.decoded);
  return utf8.hasError() ? texto : decodificado;
}

void Utilidades::EstadoEspera(bool activo) {
  if (activo == espera_) return;
  if (activo) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else QGuiApplication::restoreOverrideCursor();
  espera_ = activo;
}

int Utilidades::TratarError(const vb::VbError& error, int botones, const QString& rutina) const {
  if (error.Number == 0) return 0;
  const QString mensaje =
      QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(error.Number) + QStringLiteral(") ") +
      error.Description;
  QString titulo = QStringLiteral("Aviso al operador");
  if (!rutina.isEmpty()) titulo += QStringLiteral(" - ") + rutina;
  return ui::MsgBox(mensaje, botones, titulo);
}

}  // namespace corwprint
