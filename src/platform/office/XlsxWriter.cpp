#include "XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <xlsxwriter.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <locale.h>
#include <map>
#include <system_error>
#include <vector>

namespace office {

namespace {

// The default palette of the spreadsheet's ColorIndex (0xRRGGBB).
constexpr long kPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

constexpr double kDefaultFontSize = 11;

// The library prints numbers (cells, widths, sizes) with the C library, which
// follows the process's numeric locale: under a decimal comma 12.5 went into
// the file as "12,5", which the spreadsheet reads as damaged. Its calls run
// with the C numbers on the calling thread.
class CNumbers {
 public:
  CNumbers() : previous_(c() ? uselocale(c()) : locale_t(nullptr)) {}
  ~CNumbers() {
    if (c()) uselocale(previous_);
  }
  CNumbers(const CNumbers&) = delete;
  CNumbers& operator=(const CNumbers&) = delete;

 private:
  static locale_t c() {
    static const locale_t numbers = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    return numbers;
  }
  locale_t previous_;
};
constexpr int kMaxCellText = 32767;

std::filesystem::path fsPath(const QString& p) {
#ifdef Q_OS_WIN
  return std::filesystem::path(p.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(p).toStdString());
#endif
}

// A new, empty file beside the target, created only if no file of that name
// exists, so two exports to one folder never share it. Being made by QFile it
// gets the usual permissions of a new file.
QString newTemporaryBeside(const QString& target) {
  const QFileInfo fi(target);
  const QDir dir = fi.absoluteDir();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString name = QStringLiteral(".~%1.%2.tmp")
                             .arg(fi.fileName())
                             .arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return f.fileName();
    if (!dir.exists()) break;
  }
  return {};
}

// Characters of the default font that a value takes as the cell shows it.
double numberChars(double v, const QString& fmt) {
  const QString f = fmt.section(u';', 0, 0);
  const bool general = f.isEmpty() || f == u'@' || f.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
  if (general) return double(std::min<qsizetype>(QString::number(v, 'g', 10).size(), 11));
  if (f.contains(u'#') || f.contains(u'0')) {
    const double whole = std::floor(std::fabs(v));
    const int digits = whole < 1 ? 1 : int(std::floor(std::log10(whole))) + 1;
    const int groups = f.contains(u',') ? (digits - 1) / 3 : 0;
    const qsizetype point = f.indexOf(u'.');
    const qsizetype decimals = point < 0 ? 0 : f.size() - point;
    return double(digits + groups + decimals + (v < 0 ? 1 : 0));
  }
  return double(f.size());  // dates and times: as long as their pattern
}

}  // namespace

struct XlsxWriter::Impl {
  QString target;
  QString temporary;
  QString error;
  lxw_workbook* workbook = nullptr;
  lxw_worksheet* sheet = nullptr;
  std::vector<CellStyle> styles{CellStyle{}};
  std::vector<lxw_format*> formats{nullptr};
  struct Column {
    double width = -1;
    int style = 0;
  };
  std::map<int, Column> columns;
  std::vector<double> fitted;  // by column - 1; 0: no cell yet
  bool autoFit = false;

  bool valid(int row, int col) const {
    return workbook && row >= 1 && row <= LXW_ROW_MAX && col >= 1 && col <= LXW_COL_MAX;
  }
  bool result(lxw_error e) {
    if (e == LXW_NO_ERROR) return true;
    error = QString::fromUtf8(lxw_strerror(e));
    return false;
  }
  void measure(int col, double chars, int style) {
    const CellStyle& s = styles[std::size_t(style)];
    const double size = s.fontSize > 0 ? s.fontSize : kDefaultFontSize;
    const double width = chars * size / kDefaultFontSize * (s.bold ? 1.1 : 1.0) + 1.0;
    if (std::size_t(col) > fitted.size()) fitted.resize(std::size_t(col), 0.0);
    double& w = fitted[std::size_t(col - 1)];
    w = std::max(w, width);
  }
  void discard() {
    if (workbook) {
      // Closing is the library's only way to free a workbook; what it writes goes with the file.
      const CNumbers numbers;
      workbook_close(workbook);
      workbook = nullptr;
      sheet = nullptr;
    }
    if (!temporary.isEmpty()) QFile::remove(temporary);
    temporary.clear();
  }
};

XlsxWriter::XlsxWriter(const QString& path, int sheets, bool constantMemory) : d_(std::make_unique<Impl>()) {
  d_->target = QFileInfo(path).absoluteFilePath();
  d_->temporary = newTemporaryBeside(d_->target);
  if (d_->temporary.isEmpty()) {
    d_->error = QStringLiteral("No se puede crear un archivo en la carpeta de ") + path;
    return;
  }
  lxw_workbook_options options{};
  options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
  const QByteArray name = QFile::encodeName(d_->temporary);
  d_->workbook = workbook_new_opt(name.constData(), &options);
  if (!d_->workbook) {
    d_->error = QStringLiteral("No se puede crear el libro ") + path;
    QFile::remove(d_->temporary);
    d_->temporary.clear();
    return;
  }
  for (int i = 1; i <= std::max(1, sheets); ++i) {
    lxw_worksheet* ws = workbook_add_worksheet(d_->workbook, QStringLiteral("Hoja%1").arg(i).toUtf8().constData());
    if (!d_->sheet) d_->sheet = ws;
  }
}

XlsxWriter::~XlsxWriter() { d_->discard(); }

bool XlsxWriter::isOpen() const { return d_->workbook != nullptr; }
QString XlsxWriter::path() const { return d_->target; }
QString XlsxWriter::errorString() const { return d_->error; }

int XlsxWriter::style(const CellStyle& s) {
  const auto found = std::find(d_->styles.begin(), d_->styles.end(), s);
  if (found != d_->styles.end()) return int(found - d_->styles.begin());
  if (!d_->workbook) return 0;
  lxw_format* f = workbook_add_format(d_->workbook);
  if (!s.numberFormat.isEmpty()) format_set_num_format(f, s.numberFormat.toUtf8().constData());
  if (s.bold) format_set_bold(f);
  if (s.fontColor >= 0) {
    const long bgr = s.fontColor & 0xFFFFFF;
    format_set_font_color(f, lxw_color_t(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF)));
  }
  if (s.fontSize > 0) format_set_font_size(f, s.fontSize);
  const long fill = paletteRgb(s.interiorColorIndex);
  if (fill >= 0) {
    format_set_pattern(f, LXW_PATTERN_SOLID);
    format_set_bg_color(f, lxw_color_t(fill));
  }
  if (s.borderLineStyle > 0) format_set_border(f, LXW_BORDER_THIN);
  d_->styles.push_back(s);
  d_->formats.push_back(f);
  return int(d_->styles.size() - 1);
}

bool XlsxWriter::writeNumber(int row, int col, double value, int style) {
  const CNumbers numbers;  // a row may be written out now
  if (!d_->valid(row, col) || !std::isfinite(value)) return false;
  if (!d_->result(worksheet_write_number(d_->sheet, lxw_row_t(row - 1), lxw_col_t(col - 1), value,
                                         d_->formats[std::size_t(style)])))
    return false;
  d_->measure(col, numberChars(value, d_->styles[std::size_t(style)].numberFormat), style);
  return true;
}

bool XlsxWriter::writeString(int row, int col, const QString& text, int style) {
  const CNumbers numbers;  // a row may be written out now
  if (!d_->valid(row, col) || text.size() > kMaxCellText) return false;
  if (!d_->result(worksheet_write_string(d_->sheet, lxw_row_t(row - 1), lxw_col_t(col - 1),
                                         text.toUtf8().constData(), d_->formats[std::size_t(style)])))
    return false;
  d_->measure(col, double(text.size()), style);
  return true;
}

bool XlsxWriter::writeFormula(int row, int col, const QString& formula, int style, double result) {
  const CNumbers numbers;  // a row may be written out now
  if (!d_->valid(row, col)) return false;
  if (!d_->result(worksheet_write_formula_num(d_->sheet, lxw_row_t(row - 1), lxw_col_t(col - 1),
                                              formula.toUtf8().constData(), d_->formats[std::size_t(style)],
                                              result)))
    return false;
  d_->measure(col, numberChars(result, d_->styles[std::size_t(style)].numberFormat), style);
  return true;
}

bool XlsxWriter::writeBlank(int row, int col, int style) {
  const CNumbers numbers;  // a row may be written out now
  if (!d_->valid(row, col)) return false;
  return d_->result(worksheet_write_blank(d_->sheet, lxw_row_t(row - 1), lxw_col_t(col - 1),
                                          d_->formats[std::size_t(style)]));
}

bool XlsxWriter::setColumnWidth(int col, double width) {
  if (!d_->valid(1, col) || std::isnan(width)) return false;
  d_->columns[col].width = width < 0 ? -1 : std::min(width, kMaxWidth);
  return true;
}

bool XlsxWriter::setColumnStyle(int col, int style) {
  if (!d_->valid(1, col)) return false;
  d_->columns[col].style = style;
  return true;
}

void XlsxWriter::autoFitColumns() { d_->autoFit = true; }

double XlsxWriter::fittedWidth(int col) const {
  if (col < 1 || std::size_t(col) > d_->fitted.size() || d_->fitted[std::size_t(col - 1)] <= 0) return kDefaultWidth;
  return std::min(d_->fitted[std::size_t(col - 1)], kMaxWidth);
}

bool XlsxWriter::close() {
  if (!d_->workbook) {
    if (d_->error.isEmpty()) d_->error = QStringLiteral("El libro ya está cerrado");
    return false;
  }
  const CNumbers numbers;
  std::map<int, Impl::Column> columns = d_->columns;
  if (d_->autoFit)
    for (std::size_t i = 0; i < d_->fitted.size(); ++i)
      if (d_->fitted[i] > 0) columns[int(i) + 1].width = fittedWidth(int(i) + 1);
  for (const auto& [col, c] : columns)
    worksheet_set_column(d_->sheet, lxw_col_t(col - 1), lxw_col_t(col - 1), c.width < 0 ? LXW_DEF_COL_WIDTH : c.width,
                         d_->formats[std::size_t(c.style)]);

  const lxw_error e = workbook_close(d_->workbook);
  d_->workbook = nullptr;
  d_->sheet = nullptr;
  if (!d_->result(e)) {
    d_->discard();
    return false;
  }
  // A file being replaced keeps its permissions.
  if (QFileInfo::exists(d_->target)) QFile::setPermissions(d_->temporary, QFile::permissions(d_->target));
  std::error_code ec;
  std::filesystem::rename(fsPath(d_->temporary), fsPath(d_->target), ec);
  if (ec) {
    d_->error = QString::fromStdString(ec.message());
    d_->discard();
    return false;
  }
  d_->temporary.clear();
  return true;
}

long XlsxWriter::paletteRgb(int colorIndex) {
  return colorIndex >= 1 && colorIndex <= 56 ? kPalette[colorIndex - 1] : -1;
}

QString XlsxWriter::columnName(int col) {
  QString name;
  for (int n = col; n > 0; n = (n - 1) / 26) name.prepend(QChar(u'A' + (n - 1) % 26));
  return name;
}

}  // namespace office
