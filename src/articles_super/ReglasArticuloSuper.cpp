#include "articles_super/ReglasArticuloSuper.h"

#include "articles/NumeracionArticulos.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace articulos_super {

namespace {

QString superCodigoUnidad(const QString& unidad) {
  return corwprint::Utilidades::instancia().FormatoCodigo(unidad, 4);
}

bool superSoloDigitos(const QString& texto) {
  if (texto.isEmpty()) return false;
  for (QChar c : texto)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace

QString CoeficienteUnidad(const articulos::Equivalencias& equivalencias, const QString& unidad, const QString& base) {
  // The reverse row inverted, or nothing: a box never stays blank.
  const QString c = equivalencias.Coeficiente(unidad, base, true);
  return c.isEmpty() ? QStringLiteral("1") : c;
}

QString CoeficienteUnidadBarra(const articulos::Equivalencias& equivalencias, const QString& unidad,
                               const QString& base) {
  return equivalencias.Coeficiente(unidad, base, false);
}

CoeficientesUnidades Coeficientes(const articulos::Equivalencias& equivalencias, const QString& base,
                                  const QString& compra, const QString& stock, const QString& transporte,
                                  const std::array<QString, 4>& barras) {
  const QString b = superCodigoUnidad(base);
  CoeficientesUnidades c;
  c.compra = CoeficienteUnidad(equivalencias, superCodigoUnidad(compra), b);
  c.stock = CoeficienteUnidad(equivalencias, superCodigoUnidad(stock), b);
  c.transporte = CoeficienteUnidad(equivalencias, superCodigoUnidad(transporte), b);
  for (std::size_t i = 0; i < barras.size(); ++i)
    c.ean[i] = CoeficienteUnidadBarra(equivalencias, superCodigoUnidad(barras[i]), b);
  return c;
}

QString CodigoBarraDV(const QString& texto) {
  // A complete barcode is kept: cutting it to make a new one would lose it.
  const QString limpio = vb::Trim(texto);
  if (limpio.size() >= 13 && superSoloDigitos(limpio)) return texto;
  return articulos::CodigoBarraInterno(limpio);
}

QString RellenaCodigo(const QString& codigo, bool rellenar, int ancho) {
  if (!rellenar || ancho <= 0 || !superSoloDigitos(vb::Trim(codigo))) return codigo;
  return vb::Format(vb::Variant(vb::Trim(codigo)), QString(ancho, u'0'));
}

QString RellenaCodigo(std::int64_t numero, bool rellenar, int ancho) {
  return RellenaCodigo(QString::number(numero), rellenar, ancho);
}

QStringList EntradasSexo() {
  QStringList entradas;
  for (const char* texto : {"H - HOMBRE", "M - MUJER", "U - UNISEX", "J - JUNIOR", "O - OTROS"}) {
    const QString t = QString::fromLatin1(texto);
    entradas << t + QString(100, u' ') + t.left(1);
  }
  return entradas;
}

int PosicionSexoSuper(const QString& letra) {
  const qsizetype p = QStringLiteral("HMUJO").indexOf(vb::UCase(vb::Trim(letra)));
  return vb::Trim(letra).size() == 1 && p >= 0 ? int(p) : 0;
}

QString LetraSexo(const QString& entrada) { return vb::Right(entrada, 1); }

}  // namespace articulos_super
