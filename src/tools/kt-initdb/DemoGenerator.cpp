#include "DemoGenerator.h"
#include "pricelists/MargenTarifario.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <array>
#include <cstdint>

#include "DemoCatalog.h"
#include "RowSink.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/vb/Variant.h"

namespace initdb {

namespace {

using vb::Currency;
using vb::Variant;

// SplitMix64: small, fast and the same on every platform and library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : s_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t s_;
};

constexpr std::uint64_t kSeed = 20250102;
constexpr std::int64_t kCent = 100;       // raw units of vb::Currency
constexpr std::int64_t kHalfPeso = 5000;  // the retail rounding step, 0.50

// raw * num / den rounded half to even to a multiple of `unit`.
Currency scaled(Currency c, std::int64_t num, std::int64_t den, std::int64_t unit) {
  const __int128 n = static_cast<__int128>(c.raw()) * num;
  const __int128 d = static_cast<__int128>(den) * unit;
  __int128 q = n / d;
  __int128 r = n % d;
  if (r < 0) {
    r += d;
    --q;
  }
  if (2 * r > d || (2 * r == d && (q % 2) != 0)) ++q;
  return Currency::fromRaw(static_cast<std::int64_t>(q * unit));
}

// raw * num / den raised to the next multiple of `step` (positive amounts).
Currency scaledUp(Currency c, std::int64_t num, std::int64_t den, std::int64_t step) {
  const __int128 n = static_cast<__int128>(c.raw()) * num;
  const __int128 d = static_cast<__int128>(den) * step;
  const __int128 q = (n + d - 1) / d;
  return Currency::fromRaw(static_cast<std::int64_t>(q * step));
}

struct Policy {
  const char* code;
  std::array<int, 8> markup;  // percent over cost of classes 1..8
};
// Groceries, drinks, fresh food, cleaning and hygiene take the first policy,
// hardware, paint, stationery and kitchenware the second (as the families'
// IDPOLITICA of demo.sql say).
constexpr Policy kPolicies[] = {{"1000", {45, 30, 20, 38, 55, 50, 15, 5}}, {"1001", {35, 25, 15, 30, 45, 40, 10, 5}}};

const Policy& policyOf(const ProductLine& line) {
  return line.rubro.trimmed().toInt() <= 6 ? kPolicies[0] : kPolicies[1];
}

enum class ListKind { Retail, Wholesale, Purchase };
struct ListDef {
  const char* code;
  const char* type;
  const char* name;
  ListKind kind;
  const char* supplier;  // purchase lists: the supplier's account
};
// The purchase lists carry the last four characters of their supplier's
// account as code, as MA_CUENTAS.IDLISTA of demo.sql says.
constexpr ListDef kLists[] = {{"   1", "V", "LISTA MINORISTA", ListKind::Retail, ""},
                              {"   2", "V", "LISTA MAYORISTA", ListKind::Wholesale, ""},
                              {"0001", "C", "DISTRIBUIDORA DEL LITORAL", ListKind::Purchase, "2.1.1.0001"},
                              {"0005", "C", "FERRETERA INDUSTRIAL ROSARIO", ListKind::Purchase, "2.1.1.0005"}};

// Items a supplier lists that the master does not have yet.
struct NewItem {
  const char* list;
  const char* supplierCode;
  const char* description;
  const char* rubro;
  const char* cost;
};
constexpr NewItem kNewItems[] = {
    {"0001", "DL-90001", "GALLETITAS DE ARROZ SIN SAL 150 G", "   1", "980"},
    {"0001", "DL-90002", "YERBA MATE ORGÁNICA 500 G", "   1", "2100"},
    {"0005", "FR-90001", "TARUGO DE NYLON 10 MM X 50", "   7", "1450"},
};

QString supplierPrefix(const QString& account) {
  static const QHash<QString, QString> prefixes{
      {QStringLiteral("2.1.1.0001"), QStringLiteral("DL")}, {QStringLiteral("2.1.1.0002"), QStringLiteral("LC")},
      {QStringLiteral("2.1.1.0003"), QStringLiteral("BS")}, {QStringLiteral("2.1.1.0004"), QStringLiteral("QP")},
      {QStringLiteral("2.1.1.0005"), QStringLiteral("FR")}, {QStringLiteral("2.1.1.0006"), QStringLiteral("HT")},
      {QStringLiteral("2.1.1.0007"), QStringLiteral("PC")}, {QStringLiteral("2.1.1.0008"), QStringLiteral("PM")}};
  return prefixes.value(account, QStringLiteral("PR"));
}

// EAN-13 with the Argentine prefix 779: company from the brand, item from the
// article number.
QString ean13(int brand, int number) {
  const int company = 1000 + (brand * 37 + number / 100000) % 9000;
  QString digits = QStringLiteral("779%1%2").arg(company).arg(number % 100000, 5, 10, QLatin1Char('0'));
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += digits.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
  digits.append(QChar(u'0' + (10 - sum % 10) % 10));
  return digits;
}

struct Article {
  int number = 0;
  const ProductLine* line = nullptr;
  QString brand;  // code
  int pass = 0;   // 0: first article of this line and brand
  Currency cost;
  bool suspended = false;
  bool offer = false;          // on offer in the retail list now
  bool quantityOffer = false;  // pack of six at a lower price in the retail list
  QDateTime alta;
  QDateTime ultimoCosto;
  int puntoPedido = 0;
  QString supplierCode;

  QString code() const { return QString::number(number).rightJustified(25, QLatin1Char(' ')); }
};

// Codes of digits only are stored right-aligned to the column's 25
// characters, as every look-up of the suite writes them.
QString barcode(const Article& a) {
  return DemoCatalog::formatCode(ean13(a.brand.trimmed().toInt(), a.number), 25);
}

// A weighed article's barcode is its number in the scale's five digits, as
// the article window files it.
QString scaleCode(const Article& a) {
  return DemoCatalog::formatCode(QStringLiteral("%1").arg(a.number, 5, 10, QLatin1Char('0')), 25);
}

Variant text(const QString& s) { return Variant(s); }
Variant flag(bool b) { return Variant(static_cast<std::int32_t>(b ? 1 : 0)); }
Variant date(const QDateTime& dt) { return dt.isValid() ? Variant(vb::Date::fromQDateTime(dt)) : Variant::Null(); }
Variant amount(Currency c) { return Variant(c); }
Variant percent(int p) { return Variant(Currency::fromInt(p)); }

QStringList numbered(const QString& stem, int from, int to) {
  QStringList out;
  for (int i = from; i <= to; ++i) out.append(stem + QString::number(i));
  return out;
}

QString description(const DemoCatalog& catalog, const Article& a) {
  QString d = a.line->descripcion + QLatin1Char(' ') + catalog.brandName(a.brand);
  if (!a.line->pesable) d += QLatin1Char(' ') + a.line->presentacion;
  if (a.pass > 0) d += QStringLiteral(" V%1").arg(a.pass + 1);
  return d;
}

int markup(const Article& a, int k) { return policyOf(*a.line).markup[k]; }
// The article master's price of class k as the article window computes it
// from the policy: cost plus the class's mark-up to the cent, no VAT, then
// raised to the next multiple of the rounding step (REDONDEODECIMALESARTICULOS
// of demo.sql). A saved article thus keeps the prices it was loaded with.
Currency masterPrice(const Article& a, int k) {
  return scaledUp(scaled(a.cost, 100 + markup(a, k), 100, kCent), 1, 1, kHalfPeso);
}
// The margin of the sales class (CLASEPRECIOVENTA 1) over the cost as the
// article window shows and saves it: percent, to the cent.
Currency masterMargin(const Article& a) {
  return Currency::fromDouble((masterPrice(a, 0).toDouble() / a.cost.toDouble() - 1) * 100).roundTo(2);
}
// Retail: mark-up and VAT, raised to the next 0.50.
Currency retailPrice(const Article& a, int k) {
  return scaledUp(a.cost, (100 + markup(a, k)) * (1000 + a.line->iva.raw() / 1000), 100 * 1000, kHalfPeso);
}
// Wholesale: 70% of the mark-up, no VAT.
Currency wholesalePrice(const Article& a, int k) { return scaled(a.cost, 1000 + 7 * markup(a, k), 1000, kCent); }

QList<Article> makeArticles(const DemoCatalog& catalog, int count) {
  struct Combo {
    int line;
    int brand;
  };
  QList<Combo> combos;
  for (int li = 0; li < catalog.lines().size(); ++li)
    for (int bi = 0; bi < catalog.lines().at(li).marcas.size(); ++bi) combos.append({li, bi});

  QList<Combo> chosen;
  if (count <= combos.size()) {
    // An even spread: a seeded shuffle, then back into catalogue order.
    QList<int> idx(combos.size());
    for (int i = 0; i < idx.size(); ++i) idx[i] = i;
    Random r(kSeed);
    for (int i = 0; i < count; ++i) std::swap(idx[i], idx[i + r.below(static_cast<int>(idx.size()) - i)]);
    idx.resize(count);
    std::sort(idx.begin(), idx.end());
    for (int i : idx) chosen.append(combos.at(i));
  }

  QList<Article> articles;
  articles.reserve(count);
  QHash<QString, int> supplierSeq;
  for (int i = 0; i < count; ++i) {
    const Combo c = chosen.isEmpty() ? combos.at(i % combos.size()) : chosen.at(i);
    Article a;
    a.number = i + 1;
    a.line = &catalog.lines().at(c.line);
    a.brand = a.line->marcas.at(c.brand);
    a.pass = chosen.isEmpty() ? static_cast<int>(i / combos.size()) : 0;
    Random r(kSeed ^ (0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(a.number)));
    a.cost = scaled(a.line->costo, 850 + r.below(351), 1000, kCent);
    a.suspended = r.below(50) == 0;
    a.offer = r.below(12) == 0;
    a.quantityOffer = r.below(15) == 0;
    a.alta = QDateTime(QDate(2023, 3, 1).addDays(r.below(600)), QTime(8, 0).addSecs(60 * r.below(600)));
    a.ultimoCosto = a.alta.addDays(r.below(60));
    a.puntoPedido = 5 + r.below(20);
    a.supplierCode = QStringLiteral("%1-%2")
                         .arg(supplierPrefix(a.line->proveedor))
                         .arg(10000 + 3 * supplierSeq[a.line->proveedor]++, 5, 10, QLatin1Char('0'));
    articles.append(a);
  }
  return articles;
}

// Policies, brands, the exchange rate and the users.
void writeReferenceRows(const DemoCatalog& catalog, RowSink& sink) {
  // Policies carry only code, description and factors, as the article window
  // writes them; the formulas come from the table's defaults.
  sink.begin(
      QStringLiteral("V_TA_POLITICAPRECIOS"),
      QStringList{QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")} + numbered(QStringLiteral("CLASE"), 1, 8));
  for (const Policy& p : kPolicies) {
    QList<Variant> row{text(QString::fromLatin1(p.code))};
    QStringList factors;
    for (int f : p.markup) factors.append(QString::number(f));
    row.append(text(factors.join(QLatin1Char('/'))));
    for (int f : p.markup) row.append(percent(f));
    sink.row(row);
  }
  sink.end();

  sink.begin(QStringLiteral("V_TA_TIPOARTICULO"), {QStringLiteral("IDTIPO"), QStringLiteral("DESCRIPCION")});
  for (const DemoBrand& b : catalog.brands()) sink.row({text(b.code), text(b.name)});
  sink.end();

  sink.begin(QStringLiteral("TA_COTIZACION"),
             QStringList{QStringLiteral("FECHA_HORA")} + numbered(QStringLiteral("MONEDA"), 1, 5));
  sink.row({date(QDateTime(QDate(2025, 1, 2), QTime(0, 0))), amount(Currency::fromInt(1)),
            amount(Currency::fromInt(1050)), amount(Currency::fromInt(1130)), amount(Currency::fromInt(190)),
            amount(*Currency::parse(u"26.5"))});
  sink.end();
  sink.begin(
      QStringLiteral("TA_USUARIOS"),
      {QStringLiteral("NOMBRE"), QStringLiteral("SISTEMA"), QStringLiteral("PASSWORD"), QStringLiteral("ADMINISTRADOR"),
       QStringLiteral("GRUPO"), QStringLiteral("UNEGOCIO"), QStringLiteral("CLASEPUSA"), QStringLiteral("VERPROFORMA"),
       QStringLiteral("V_MODIFICAPRECIO"), QStringLiteral("V_DESCUENTOS")});
  sink.row({text(QStringLiteral("ADMIN")), text(QStringLiteral("kt700zm")),
            text(crypto::HashPassword(QStringLiteral("admin"))), flag(true), text(QStringLiteral("ADMINISTRADORES")),
            text(QStringLiteral("   1")), text(QStringLiteral("1,2,3,4,5,6,7,8")), flag(true), flag(true), flag(true)});
  sink.row({text(QStringLiteral("CAJERO")), text(QStringLiteral("kt700zm")),
            text(crypto::HashPassword(QStringLiteral("cajero"))), flag(false), text(QStringLiteral("CAJAS")),
            text(QStringLiteral("   1")), text(QStringLiteral("1,4,5")), flag(false), flag(false), flag(false)});
  sink.end();
}

// Columns the demo leaves without a value, stored as the article window
// saves a blank box: 0 in a number column, an empty text in these text columns.
const QStringList kSinValorNumerico = {
    QStringLiteral("KILOS"), QStringLiteral("M3"),   QStringLiteral("ANCHO"), QStringLiteral("ESPESOR"),
    QStringLiteral("DTO1"),  QStringLiteral("DTO2"), QStringLiteral("DTO3"),  QStringLiteral("DTO4"),
    QStringLiteral("DTO5"),  QStringLiteral("REC1"), QStringLiteral("REC2"),  QStringLiteral("REC3")};
const QStringList kSinValorTexto = {
    QStringLiteral("CODIGOBARRA1"), QStringLiteral("CODIGOBARRA2"), QStringLiteral("CODIGOBARRA3"),
    QStringLiteral("CODIGOBARRA4"), QStringLiteral("UMCB1"),        QStringLiteral("UMCB2"),
    QStringLiteral("UMCB3"),        QStringLiteral("UMCB4"),        QStringLiteral("PROCEDENCIA"),
    QStringLiteral("COLORDEFAULT"), QStringLiteral("SEXODEFAULT")};

void writeArticles(const DemoCatalog& catalog, const QList<Article>& articles, RowSink& sink) {
  sink.begin(
      QStringLiteral("V_MA_ARTICULOS"),
      QStringList{QStringLiteral("IDARTICULO"), QStringLiteral("DESCRIPCION"), QStringLiteral("PRESENTACION"),
                  QStringLiteral("CODIGOBARRA"), QStringLiteral("IDRUBRO"), QStringLiteral("IDTIPO"),
                  QStringLiteral("IDFAMILIA"), QStringLiteral("IDUNIDAD"), QStringLiteral("UD_CPRA"),
                  QStringLiteral("UD_STOCK"), QStringLiteral("PUNTOPEDIDO"), QStringLiteral("PUNTOMAXIMO"),
                  QStringLiteral("CUENTAPROVEEDOR"), QStringLiteral("CODIGOARTPROVEEDOR"), QStringLiteral("COSTO")} +
          numbered(QStringLiteral("PRECIO"), 1, 8) +
          QStringList{QStringLiteral("UTILIDAD"), QStringLiteral("POLITICAPRECIOS"), QStringLiteral("TASAIVA"),
                      QStringLiteral("MONEDA"), QStringLiteral("CUENTACONTABLE"), QStringLiteral("CUENTACONTABLEC"),
                      QStringLiteral("SUSPENDIDO"), QStringLiteral("EXENTO"), QStringLiteral("PESABLE"),
                      QStringLiteral("ENCOMODATO"), QStringLiteral("USUARIO"), QStringLiteral("FHULTIMOCOSTO"),
                      QStringLiteral("FHALTA"), QStringLiteral("DESDETRIGGER")} +
          kSinValorNumerico + kSinValorTexto);
  for (const Article& a : articles) {
    const ProductLine& l = *a.line;
    QList<Variant> row{
        text(a.code()),         text(description(catalog, a)),
        text(l.presentacion),   text(l.pesable ? scaleCode(a) : barcode(a)),
        text(l.rubro),          text(a.brand),
        text(l.familia),        text(l.unidad),
        text(l.unidad),         text(l.unidad),
        percent(a.puntoPedido), percent(a.puntoPedido * 4),
        text(l.proveedor),      text(a.supplierCode),
        amount(a.cost)};
    for (int k = 0; k < 8; ++k) row.append(amount(masterPrice(a, k)));
    row << amount(masterMargin(a)) << text(QString::fromLatin1(policyOf(l).code)) << amount(l.iva)
        << text(DemoCatalog::formatCode(QString::number(l.moneda), 4)) << text(QStringLiteral("4.1.1.01"))
        << text(QStringLiteral("5.1.1.01")) << flag(a.suspended) << flag(false) << flag(l.pesable) << flag(false)
        << text(QStringLiteral("ADMIN")) << date(a.ultimoCosto) << date(a.alta) << flag(false);
    for (qsizetype i = 0; i < kSinValorNumerico.size(); ++i) row << amount(Currency());
    for (qsizetype i = 0; i < kSinValorTexto.size(); ++i) row << text(QString());
    sink.row(row);
  }
  sink.end();
}

// Headers and rows of the four lists.
void writeLists(const DemoCatalog& catalog, const QList<Article>& articles, const QDate& today, RowSink& sink) {
  sink.begin(QStringLiteral("V_TARIFARIOCAB"), {QStringLiteral("IDLISTA"), QStringLiteral("TIPOLISTA"),
                                                QStringLiteral("NOMBRE"), QStringLiteral("GRUPO")});
  for (const ListDef& d : kLists)
    sink.row({text(QString::fromLatin1(d.code)), text(QString::fromLatin1(d.type)), text(QString::fromUtf8(d.name)),
              Variant::Null()});
  sink.end();

  sink.begin(
      QStringLiteral("V_TARIFARIO"),
      QStringList{QStringLiteral("IDLISTA"), QStringLiteral("TIPOLISTA"), QStringLiteral("IDARTICULO"),
                  QStringLiteral("NOMBRE"), QStringLiteral("IDARTICULOPROVEEDOR"),
                  QStringLiteral("DESCRIPCIONARTICULO"), QStringLiteral("RUBRO"), QStringLiteral("TIPO"),
                  QStringLiteral("IDUNIDAD"), QStringLiteral("COSTO"), QStringLiteral("UTILIDAD")} +
          numbered(QStringLiteral("PRECIO"), 1, 8) +
          QStringList{QStringLiteral("CANTIDADOF2"), QStringLiteral("PRECIO9"), QStringLiteral("IDMONEDA"),
                      QStringLiteral("POLITICAPRECIOS"), QStringLiteral("FHOFERTADESDE"),
                      QStringLiteral("FHOFERTAHASTA"), QStringLiteral("CONIVA"), QStringLiteral("ACTUALIZABASE"),
                      QStringLiteral("MODIFICAPRECIOS"), QStringLiteral("DESDETRIGGER"), QStringLiteral("FCOSTO")} +
          numbered(QStringLiteral("FCLASE"), 1, 8) +
          QStringList{QStringLiteral("GRUPO"), QStringLiteral("CUENTAPROVEEDOR"), QStringLiteral("USUARIO")});
  const QDateTime offerFrom(today.addDays(-5), QTime(0, 0));
  const QDateTime offerTo(today.addDays(25), QTime(0, 0));
  for (const ListDef& d : kLists) {
    const QString listCode = QString::fromLatin1(d.code);
    const QString listName = QString::fromUtf8(d.name);
    const QString supplier = QString::fromLatin1(d.supplier);
    // The list's formulas, the same on every row: retail adds the class's
    // mark-up and the article's VAT to the cost, wholesale 70% of the mark-up,
    // purchase prices are typed by hand.
    const auto formula = [&](const Article* a, int k) -> QString {
      if (d.kind == ListKind::Purchase || !a) return QStringLiteral("<CLASE%1>").arg(k + 1);
      const int m = markup(*a, k);
      if (d.kind == ListKind::Retail) return QStringLiteral("<COSTO>%+%1%+<IVA>").arg(m);
      return QStringLiteral("<COSTO>%+%1").arg(Currency::fromRaw(m * 7000).toString());
    };
    const auto addRow = [&](const Article* a, const QString& supplierCode, const QString& desc, const QString& rubro,
                            const QString& unidad, Currency cost) {
      const bool retail = d.kind == ListKind::Retail;
      QList<Variant> row{text(listCode),
                         text(QString::fromLatin1(d.type)),
                         text(a ? a->code() : QString()),
                         text(listName),
                         supplierCode.isEmpty() ? Variant::Null() : text(supplierCode),
                         text(desc),
                         text(rubro),
                         a ? text(a->brand) : Variant::Null(),
                         text(unidad),
                         amount(cost)};
      Currency prices[8];
      for (int k = 0; k < 8; ++k) {
        if (a && d.kind == ListKind::Retail) prices[k] = retailPrice(*a, k);
        if (a && d.kind == ListKind::Wholesale) prices[k] = wholesalePrice(*a, k);
        if (a && d.kind == ListKind::Purchase && k == 0) prices[k] = masterPrice(*a, 0);
      }
      const Currency first = prices[0];
      // The margin of the sales class (CLASEPRECIOVENTA 1) as the list's
      // window works it out from the row's cost and price, with demo.sql's
      // decimals of article prices and general rate: loading and saving the
      // row changes nothing. A row without an article keeps none.
      row.append(a ? amount(PorcentajeUtilidad(cost, Currency(), first, true, retail, false, a->line->iva.toDouble(),
                                               {Currency::fromInt(2), 21}))
                   : percent(0));
      for (const Currency& p : prices) row.append(amount(p));
      const bool pack = retail && a && a->quantityOffer;
      row << (pack ? percent(6) : Variant::Null())
          << (pack ? amount(scaledUp(first, 6 * 90, 100, kHalfPeso)) : Variant::Null())
          << Variant(static_cast<std::int32_t>(a ? a->line->moneda : 1)) << Variant::Null()
          << (retail && a && a->offer ? date(offerFrom) : Variant::Null())
          << (retail && a && a->offer ? date(offerTo) : Variant::Null()) << flag(retail) << flag(false)
          << text(QString()) << flag(false) << text(QStringLiteral("<COSTO>"));
      for (int k = 0; k < 8; ++k) row.append(text(formula(a, k)));
      row << Variant::Null() << (supplier.isEmpty() ? Variant::Null() : text(supplier))
          << text(QStringLiteral("ADMIN"));
      sink.row(row);
    };
    for (const Article& a : articles) {
      // A suspended article is not sold; its supplier still lists it (and
      // saving it in the article window keeps it in that list).
      if (a.suspended && d.kind != ListKind::Purchase) continue;
      if (d.kind == ListKind::Purchase && a.line->proveedor != supplier) continue;
      addRow(&a, d.kind == ListKind::Purchase ? a.supplierCode : QString(), description(catalog, a), a.line->rubro,
             a.line->unidad, a.cost);
    }
    for (const NewItem& n : kNewItems)
      if (listCode == QLatin1String(n.list))
        addRow(nullptr, QString::fromLatin1(n.supplierCode), QString::fromUtf8(n.description),
               QString::fromLatin1(n.rubro), QStringLiteral("   1"), *Currency::parse(QString::fromLatin1(n.cost)));
  }
  sink.end();
}

}  // namespace

DemoGenerator::DemoGenerator(const DemoCatalog& catalog, int articles, const QDate& today)
    : catalog_(catalog), articles_(std::max(0, articles)), today_(today) {}

void DemoGenerator::generate(RowSink& sink) const {
  const QList<Article> articles = makeArticles(catalog_, articles_);
  writeReferenceRows(catalog_, sink);
  writeArticles(catalog_, articles, sink);
  writeLists(catalog_, articles, today_, sink);
}

}  // namespace initdb
