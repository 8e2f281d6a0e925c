#include "DemoCatalog.h"

#include <QRegularExpression>

namespace initdb {

namespace {

bool allDigits(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (!c.isDigit()) return false;
  return true;
}

struct Section {
  QString rubro, familia, unidad, proveedor;
  QStringList marcas;
  vb::Currency iva = vb::Currency::fromInt(21);
};

// Applies one "clave=valor" of a section or of a line's options.
bool applySetting(const QString& key, const QString& value, Section& s, ProductLine* line, QString* why) {
  const QString k = key.toLower();
  if (k == QLatin1String("rubro") && allDigits(value)) {
    s.rubro = DemoCatalog::formatCode(value, 4);
  } else if (k == QLatin1String("familia") && !value.isEmpty()) {
    s.familia = value;
  } else if (k == QLatin1String("unidad") && allDigits(value)) {
    (line ? line->unidad : s.unidad) = DemoCatalog::formatCode(value, 4);
  } else if (k == QLatin1String("proveedor") && !value.isEmpty()) {
    s.proveedor = value;
  } else if (k == QLatin1String("marcas") && !value.isEmpty()) {
    QStringList codes;
    for (const QString& c : value.split(QLatin1Char(','))) {
      if (!allDigits(c.trimmed())) {
        *why = QStringLiteral("marca no numérica: ") + c;
        return false;
      }
      codes.append(DemoCatalog::formatCode(c.trimmed(), 4));
    }
    s.marcas = codes;
  } else if (k == QLatin1String("iva")) {
    const auto rate = vb::Currency::parse(value);
    if (!rate || *rate < vb::Currency()) {
      *why = QStringLiteral("iva inválido: ") + value;
      return false;
    }
    (line ? line->iva : s.iva) = *rate;
  } else if (k == QLatin1String("moneda") && line && allDigits(value) && value.toInt() >= 1 && value.toInt() <= 5) {
    line->moneda = value.toInt();
  } else {
    *why = QStringLiteral("opción desconocida o inválida: ") + key + QLatin1Char('=') + value;
    return false;
  }
  return true;
}

}  // namespace

QString DemoCatalog::formatCode(const QString& code, int width) {
  const QString t = code.trimmed();
  return allDigits(t) ? t.rightJustified(width, QLatin1Char(' ')) : code;
}

QString DemoCatalog::brandName(const QString& code) const {
  for (const DemoBrand& b : brands_)
    if (b.code == code) return b.name;
  return {};
}

DemoCatalog DemoCatalog::parse(const QString& text, QString* error) {
  static const QRegularExpression brandRe(QStringLiteral("^marca\\s+(\\d+)\\s*=\\s*(.+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
  DemoCatalog cat;
  Section section;
  const QStringList rows = text.split(QLatin1Char('\n'));
  QString why;
  for (qsizetype n = 0; n < rows.size(); ++n) {
    const QString row = rows.at(n).trimmed();
    if (row.isEmpty() || row.startsWith(QLatin1Char('#'))) continue;
    const int lineNumber = static_cast<int>(n + 1);
    const auto fail = [&](const QString& reason) {
      if (error) *error = QStringLiteral("articulos.txt línea %1: %2").arg(lineNumber).arg(reason);
      return DemoCatalog();
    };

    if (const auto m = brandRe.match(row); m.hasMatch()) {
      cat.brands_.append({formatCode(m.captured(1), 4), m.captured(2).trimmed()});
      continue;
    }
    if (row.startsWith(QLatin1Char('['))) {
      if (!row.endsWith(QLatin1Char(']'))) return fail(QStringLiteral("falta ']'"));
      for (const QString& item : row.mid(1, row.size() - 2).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq <= 0 || !applySetting(item.left(eq), item.mid(eq + 1), section, nullptr, &why)) {
          return fail(eq <= 0 ? QStringLiteral("se esperaba clave=valor: ") + item : why);
        }
      }
      continue;
    }

    const QStringList fields = row.split(QLatin1Char('|'));
    if (fields.size() < 3 || fields.size() > 4)
      return fail(QStringLiteral("se esperaba costo | descripción | presentación [| opciones]"));
    ProductLine line;
    line.lineNumber = lineNumber;
    const auto cost = vb::Currency::parse(fields.at(0).trimmed());
    if (!cost || *cost <= vb::Currency()) return fail(QStringLiteral("costo inválido: ") + fields.at(0).trimmed());
    line.costo = *cost;
    line.descripcion = fields.at(1).trimmed();
    line.presentacion = fields.at(2).trimmed();
    if (line.descripcion.isEmpty()) return fail(QStringLiteral("falta la descripción"));
    line.unidad = section.unidad;
    line.iva = section.iva;
    if (fields.size() == 4) {
      for (const QString& opt : fields.at(3).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (opt.compare(QLatin1String("pesable"), Qt::CaseInsensitive) == 0) {
          line.pesable = true;
          continue;
        }
        static const QStringList lineKeys{QStringLiteral("unidad"), QStringLiteral("iva"), QStringLiteral("moneda")};
        const qsizetype eq = opt.indexOf(QLatin1Char('='));
        if (eq <= 0 || !lineKeys.contains(opt.left(eq).toLower()))
          return fail(QStringLiteral("opción desconocida: ") + opt);
        Section unused;
        if (!applySetting(opt.left(eq), opt.mid(eq + 1), unused, &line, &why)) return fail(why);
      }
    }
    line.rubro = section.rubro;
    line.familia = section.familia;
    line.proveedor = section.proveedor;
    line.marcas = section.marcas;
    if (line.rubro.isEmpty() || line.familia.isEmpty() || line.unidad.isEmpty() || line.proveedor.isEmpty() ||
        line.marcas.isEmpty())
      return fail(QStringLiteral("faltan rubro, familia, unidad, proveedor o marcas antes de esta línea"));
    for (const QString& code : line.marcas)
      if (cat.brandName(code).isEmpty()) return fail(QStringLiteral("marca sin nombre: ") + code.trimmed());
    cat.lines_.append(line);
  }
  if (cat.lines_.isEmpty()) {
    if (error) *error = QStringLiteral("articulos.txt no tiene líneas de productos");
    return DemoCatalog();
  }
  if (error) error->clear();
  return cat;
}

}  // namespace initdb
