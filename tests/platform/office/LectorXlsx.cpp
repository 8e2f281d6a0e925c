#include "LectorXlsx.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zlib.h>

#include <algorithm>

namespace {

quint32 u32(const QByteArray& b, qsizetype i) {
  return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 | quint32(quint8(b[i + 2])) << 16 |
         quint32(quint8(b[i + 3])) << 24;
}
quint16 u16(const QByteArray& b, qsizetype i) { return quint16(quint8(b[i]) | quint8(b[i + 1]) << 8); }

QByteArray inflar(const QByteArray& datos, quint32 tamano) {
  QByteArray salida(qsizetype(tamano), '\0');
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return {};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.constData()));
  z.avail_in = uInt(datos.size());
  z.next_out = reinterpret_cast<Bytef*>(salida.data());
  z.avail_out = uInt(salida.size());
  const int r = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  return r == Z_STREAM_END ? salida : QByteArray();
}

// The built-in number formats the writer refers to by number.
QString formatoIncorporado(int id) {
  switch (id) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 14: return QStringLiteral("m/d/yy");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("m/d/yy h:mm");
    case 49: return QStringLiteral("@");
    default: return {};
  }
}

}  // namespace

LectorXlsx::LectorXlsx(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return;
  const QByteArray zip = f.readAll();
  qsizetype fin = zip.size() - 22;
  while (fin >= 0 && u32(zip, fin) != 0x06054b50) --fin;
  if (fin < 0) return;
  const quint16 entradas = u16(zip, fin + 10);
  qsizetype p = qsizetype(u32(zip, fin + 16));
  for (int i = 0; i < entradas; ++i) {
    if (p + 46 > zip.size() || u32(zip, p) != 0x02014b50) return;
    const quint16 metodo = u16(zip, p + 10);
    const quint32 comprimido = u32(zip, p + 20);
    const quint32 tamano = u32(zip, p + 24);
    const quint16 largoNombre = u16(zip, p + 28);
    const qsizetype local = qsizetype(u32(zip, p + 42));
    const QString nombre = QString::fromUtf8(zip.mid(p + 46, largoNombre));
    p += 46 + largoNombre + u16(zip, p + 30) + u16(zip, p + 32);
    const qsizetype datos = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
    const QByteArray crudo = zip.mid(datos, qsizetype(comprimido));
    partes_.insert(nombre, metodo == 0 ? crudo : inflar(crudo, tamano));
  }

  QXmlStreamReader libro(parte(QStringLiteral("xl/workbook.xml")));
  while (!libro.atEnd()) {
    libro.readNext();
    if (libro.isStartElement() && libro.name() == u"sheet")
      hojas_ << libro.attributes().value(QStringLiteral("name")).toString();
  }
  QXmlStreamReader cadenas(parte(QStringLiteral("xl/sharedStrings.xml")));
  while (!cadenas.atEnd()) {
    cadenas.readNext();
    if (cadenas.isStartElement() && cadenas.name() == u"si") compartidas_ << QString();
    if (cadenas.isStartElement() && cadenas.name() == u"t") compartidas_.last() += cadenas.readElementText();
  }
  leerEstilos();
  leerHoja();
  ok_ = !hojas_.isEmpty();
}

void LectorXlsx::leerEstilos() {
  QXmlStreamReader x(parte(QStringLiteral("xl/styles.xml")));
  QString seccion;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    const auto a = x.attributes();
    const auto n = x.name();
    if (n == u"numFmts" || n == u"fonts" || n == u"fills" || n == u"borders" || n == u"cellXfs" ||
        n == u"cellStyleXfs") {
      seccion = n.toString();
    } else if (n == u"numFmt") {
      formatos_.insert(a.value(QStringLiteral("numFmtId")).toInt(), a.value(QStringLiteral("formatCode")).toString());
    } else if (seccion == u"fonts" && n == u"font") {
      fuentes_ << EstiloXlsx{};
    } else if (seccion == u"fonts" && n == u"b") {
      fuentes_.last().negrita = true;
    } else if (seccion == u"fonts" && n == u"sz") {
      fuentes_.last().tamano = a.value(QStringLiteral("val")).toDouble();
    } else if (seccion == u"fonts" && n == u"color" && a.hasAttribute(QStringLiteral("rgb"))) {
      fuentes_.last().colorFuente = a.value(QStringLiteral("rgb")).toString();
    } else if (seccion == u"fills" && n == u"fill") {
      rellenos_ << QString();
    } else if (seccion == u"fills" && n == u"fgColor") {
      rellenos_.last() = a.value(QStringLiteral("rgb")).toString();
    } else if (seccion == u"borders" && n == u"border") {
      bordes_ << false;
    } else if (seccion == u"borders" && n == u"left") {
      bordes_.last() = a.value(QStringLiteral("style")) == u"thin";
    } else if (seccion == u"cellXfs" && n == u"xf") {
      xfs_ << Xf{a.value(QStringLiteral("numFmtId")).toInt(), a.value(QStringLiteral("fontId")).toInt(),
                 a.value(QStringLiteral("fillId")).toInt(), a.value(QStringLiteral("borderId")).toInt()};
    }
  }
}

void LectorXlsx::leerHoja() {
  QXmlStreamReader x(parte(QStringLiteral("xl/worksheets/sheet1.xml")));
  CeldaXlsx* actual = nullptr;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    const auto a = x.attributes();
    const auto n = x.name();
    if (n == u"col") {
      const int desde = a.value(QStringLiteral("min")).toInt();
      const int hasta = a.value(QStringLiteral("max")).toInt();
      for (int c = desde; c <= hasta; ++c)
        columnas_[c] = {a.value(QStringLiteral("width")).toDouble(), a.value(QStringLiteral("style")).toInt()};
    } else if (n == u"c") {
      const QString ref = a.value(QStringLiteral("r")).toString();
      actual = &celdas_[ref];
      actual->tipo = a.value(QStringLiteral("t")).toString();
      actual->estilo = a.value(QStringLiteral("s")).toInt();
      ultimaFila_ = std::max(ultimaFila_, QString(ref).remove(QRegularExpression(QStringLiteral("[A-Z]"))).toInt());
    } else if (n == u"v" && actual) {
      actual->valor = x.readElementText();
      if (actual->tipo == u"s") actual->valor = compartidas_.value(actual->valor.toInt());
      if (actual->tipo.isEmpty()) actual->tipo = QStringLiteral("n");
    } else if (n == u"t" && actual) {
      actual->valor += x.readElementText();
    } else if (n == u"f" && actual) {
      actual->formula = x.readElementText();
    }
  }
}

EstiloXlsx LectorXlsx::resolver(int xf) const {
  EstiloXlsx e;
  if (xf < 0 || xf >= xfs_.size()) return e;
  const Xf& s = xfs_[xf];
  e.formato = formatos_.contains(s.formato) ? formatos_.value(s.formato) : formatoIncorporado(s.formato);
  if (s.fuente < fuentes_.size()) {
    e.negrita = fuentes_[s.fuente].negrita;
    e.colorFuente = fuentes_[s.fuente].colorFuente;
    e.tamano = fuentes_[s.fuente].tamano;
  }
  e.relleno = rellenos_.value(s.relleno);
  e.borde = bordes_.value(s.borde);
  return e;
}

QString LectorXlsx::valor(const QString& ref) const {
  const auto i = celdas_.find(ref);
  return i == celdas_.end() ? QString() : i->second.valor;
}

QString LectorXlsx::formula(const QString& ref) const {
  const auto i = celdas_.find(ref);
  return i == celdas_.end() ? QString() : i->second.formula;
}

EstiloXlsx LectorXlsx::estilo(const QString& ref) const {
  const auto i = celdas_.find(ref);
  return resolver(i == celdas_.end() ? 0 : i->second.estilo);
}

double LectorXlsx::ancho(int columna) const {
  const auto i = columnas_.find(columna);
  // The file keeps the width with the cell padding (5 pixels of a 7-pixel digit).
  return i == columnas_.end() ? -1 : i->second.first - 5.0 / 7;
}

EstiloXlsx LectorXlsx::estiloColumna(int columna) const {
  const auto i = columnas_.find(columna);
  return resolver(i == columnas_.end() ? 0 : i->second.second);
}
