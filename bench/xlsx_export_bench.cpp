// A query export to .xlsx beside a minimal libxlsxwriter program: N rows by
// 20 columns (codes, integers, amounts, reals, dates, descriptions) generated
// row by row, written by the export's workbook (typed cells by the value
// rules, shading, column widths fitted, progress asked at every cell) and by
// a plain constant-memory libxlsxwriter loop writing the same cells with the
// same formats. Each run is a child process of its own, so its peak RSS is
// its own; the export also runs at a tenth of the rows to show that its
// memory does not grow with them.
//
//   xlsx_export_bench [--rows N] [--out FOLDER]
#include "grid/ExportacionAvance.h"
#include "grid/ExportacionExcel.h"
#include "grid/ExportacionFuente.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Variant.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <xlsxwriter.h>

#include <cstdio>
#include <cstring>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

QTextStream out(stdout);

constexpr int kColumnas = 20;
constexpr double kPrimerDia = 45000;  // 15/03/2023 in serial days

// What column c holds: 0-3 codes with leading zeros, 4-7 integers, 8-11
// amounts, 12-13 reals, 14-15 dates, 16-19 descriptions.
enum class Tipo { Codigo, Entero, Importe, Real, Fecha, Texto };
Tipo tipo(int c) {
  if (c < 4) return Tipo::Codigo;
  if (c < 8) return Tipo::Entero;
  if (c < 12) return Tipo::Importe;
  if (c < 14) return Tipo::Real;
  if (c < 16) return Tipo::Fecha;
  return Tipo::Texto;
}
int adoTipo(Tipo t) {
  switch (t) {
    case Tipo::Entero: return 3;
    case Tipo::Importe: return 6;
    case Tipo::Real: return 5;
    case Tipo::Fecha: return 135;
    default: return 200;
  }
}
std::int32_t entero(long r, int c) { return std::int32_t(r * (c + 1) % 100000 + 1); }
std::int64_t importeCentavos(long r, int c) { return (r * 37 + c) % 1000000 + 1; }
double real(long r, int c) { return (r % 1000) / 8.0 + c + 0.5; }
double dia(long r, int c) { return kPrimerDia + (r + c) % 1000; }
void codigo(long r, int c, char* buf) { std::snprintf(buf, 32, "%08ld", r * 7 + c); }
void texto(long r, int c, char* buf) { std::snprintf(buf, 32, "Articulo %ld-%d", r, c); }

QString nombre(int c) { return QStringLiteral("Campo%1").arg(c + 1, 2, 10, QLatin1Char('0')); }

// The generated rows as a query's records.
class FuenteGenerada : public ExportacionFuente {
 public:
  explicit FuenteGenerada(long filas) : filas_(filas) {}
  int Campos() const override { return kColumnas; }
  QString Nombre(int c) const override { return nombre(c); }
  int Tipo(int c) const override { return adoTipo(tipo(c)); }
  long DefinedSize(int c) const override { return tipo(c) == ::Tipo::Texto ? 60 : 10; }
  bool BOF() const override { return filas_ == 0; }
  bool Eof() const override { return actual_ >= filas_; }
  void MoveNext() override { ++actual_; }
  long AbsolutePosition() const override { return actual_ + 1; }
  long RecordCount() const override { return filas_; }
  vb::Variant Valor(int c) const override {
    char buf[32];
    switch (tipo(c)) {
      case ::Tipo::Codigo: codigo(actual_, c, buf); return QString::fromLatin1(buf);
      case ::Tipo::Entero: return entero(actual_, c);
      case ::Tipo::Importe: return vb::Currency::fromRaw(importeCentavos(actual_, c) * 100);
      case ::Tipo::Real: return real(actual_, c);
      case ::Tipo::Fecha: return vb::Date{dia(actual_, c)};
      case ::Tipo::Texto: texto(actual_, c, buf); return QString::fromLatin1(buf);
    }
    return {};
  }

 private:
  long filas_;
  long actual_ = 0;
};

// Progress as the notice does it, without the window: events run when due.
class AvanceSinVentana : public ExportacionAvance {
 public:
  bool AntesDeCelda(long, long, long) override { return paso(); }
  bool DespuesDeCelda(long, long, long) override { return paso(); }

 private:
  bool paso() {
    if (Toca()) QCoreApplication::processEvents();
    return false;
  }
};

bool exportar(long filas, const QString& ruta) {
  FuenteGenerada fuente(filas);
  ExportacionExcel libro(2, ruta);
  const auto campos = ExportacionExcel::CamposExportados(fuente, Qt::CaseSensitive);
  QStringList titulos;
  std::vector<std::int32_t> anchos;
  ExportacionExcel::TitulosYAnchos(fuente, campos, titulos, anchos);
  const int encabezado = libro.Encabezado({}, {}, {}, titulos, anchos);
  AvanceSinVentana avance;
  // A cell that fails ends the run: the figure is only worth something for a whole workbook.
  vb::ErrorProtocol errores([](const vb::VbError&) { return 0; });
  libro.EscribirRegistros(fuente, campos, encabezado, Qt::CaseSensitive, avance, errores);
  return !errores.left() && libro.Terminar();
}

// The same cells straight through libxlsxwriter.
bool minimo(long filas, const QString& ruta) {
  lxw_workbook_options opciones{};
  opciones.constant_memory = LXW_TRUE;
  const QByteArray nombreArchivo = QFile::encodeName(ruta);
  lxw_workbook* wb = workbook_new_opt(nombreArchivo.constData(), &opciones);
  if (!wb) return false;
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Hoja1");
  workbook_add_worksheet(wb, "Hoja2");
  lxw_format* encabezado = workbook_add_format(wb);
  format_set_bold(encabezado);
  format_set_font_color(encabezado, 0xFFFFFF);
  format_set_bg_color(encabezado, 0x0000FF);
  format_set_border(encabezado, LXW_BORDER_THIN);
  // By kind of cell, unshaded and grey.
  lxw_format* f[6][2];
  const char* numero[6] = {"@", nullptr, "#,##0.00", "@", "dd/mm/yyyy", nullptr};
  for (int t = 0; t < 6; ++t)
    for (int g = 0; g < 2; ++g) {
      f[t][g] = workbook_add_format(wb);
      if (numero[t]) format_set_num_format(f[t][g], numero[t]);
      if (g) format_set_bg_color(f[t][g], 0xC0C0C0);
    }
  for (int c = 0; c < kColumnas; ++c) {
    worksheet_write_string(ws, 0, lxw_col_t(c), nombre(c).toUtf8().constData(), encabezado);
    worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 12, tipo(c) == Tipo::Fecha ? f[4][0] : nullptr);
  }
  char buf[32];
  for (long r = 0; r < filas; ++r) {
    const lxw_row_t fila = lxw_row_t(r + 1);
    const int g = (fila + 1) % 2;  // sheet row fila + 1 odd: grey
    for (int c = 0; c < kColumnas; ++c) {
      const lxw_col_t col = lxw_col_t(c);
      switch (tipo(c)) {
        case Tipo::Codigo: codigo(r, c, buf); worksheet_write_string(ws, fila, col, buf, f[0][g]); break;
        case Tipo::Entero: worksheet_write_number(ws, fila, col, entero(r, c), f[1][g]); break;
        case Tipo::Importe: worksheet_write_number(ws, fila, col, importeCentavos(r, c) / 100.0, f[2][g]); break;
        case Tipo::Real: worksheet_write_number(ws, fila, col, real(r, c), f[3][g]); break;
        case Tipo::Fecha: worksheet_write_number(ws, fila, col, dia(r, c), f[4][g]); break;
        case Tipo::Texto: texto(r, c, buf); worksheet_write_string(ws, fila, col, buf, f[5][g]); break;
      }
    }
  }
  return workbook_close(wb) == LXW_NO_ERROR;
}

long picoKb() {
#ifdef Q_OS_UNIX
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss;  // kilobytes on Linux
#else
  return -1;
#endif
}

// Runs one writer in this process and prints "seconds kilobytes bytes".
int correr(const QString& modo, long filas, const QString& ruta) {
  QElapsedTimer t;
  t.start();
  const bool ok = modo == QLatin1String("minimo") ? minimo(filas, ruta) : exportar(filas, ruta);
  const double segundos = t.nsecsElapsed() / 1e9;
  if (!ok) return 1;
  out << segundos << ' ' << picoKb() << ' ' << QFileInfo(ruta).size() << Qt::endl;
  return 0;
}

struct Medida {
  double segundos = 0;
  long kb = 0;
  qint64 bytes = 0;
};

// The best of `veces` runs, each in a child process.
Medida medir(const QString& modo, long filas, const QString& carpeta, int veces) {
  Medida mejor;
  for (int i = 0; i < veces; ++i) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--run"), modo, QString::number(filas), QDir(carpeta).filePath(modo + ".xlsx")});
    p.waitForFinished(-1);
    const QStringList r = QString::fromUtf8(p.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    if (p.exitCode() != 0 || r.size() < 3) {
      out << "fallo: " << modo << ' ' << p.readAllStandardError() << Qt::endl;
      std::exit(1);
    }
    const Medida m{r[0].toDouble(), r[1].toLong(), r[2].trimmed().toLongLong()};
    if (i == 0 || m.segundos < mejor.segundos) mejor = m;
  }
  return mejor;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 5 && args[1] == QLatin1String("--run")) return correr(args[2], args[3].toLong(), args[4]);

  long filas = 100000;
  QString carpeta;
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--rows")) filas = args[i + 1].toLong();
    if (args[i] == QLatin1String("--out")) carpeta = args[i + 1];
  }
  QTemporaryDir temporal;
  if (carpeta.isEmpty()) carpeta = temporal.path();

  const int veces = 3;
  const Medida m = medir(QStringLiteral("minimo"), filas, carpeta, veces);
  const Medida e = medir(QStringLiteral("exportacion"), filas, carpeta, veces);
  const Medida d = medir(QStringLiteral("exportacion"), filas / 10, carpeta, veces);
  out.setRealNumberPrecision(3);
  out.setRealNumberNotation(QTextStream::FixedNotation);
  out << "filas x columnas: " << filas << " x " << kColumnas << " (mejor de " << veces << ")\n";
  out << "libxlsxwriter minimo : " << m.segundos << " s, pico RSS " << m.kb / 1024.0 << " MB, " << m.bytes << " bytes\n";
  out << "exportacion          : " << e.segundos << " s, pico RSS " << e.kb / 1024.0 << " MB, " << e.bytes << " bytes\n";
  out << "exportacion (1/10)   : " << d.segundos << " s, pico RSS " << d.kb / 1024.0 << " MB\n";
  out << "razon de tiempos     : " << e.segundos / m.segundos << " (meta <= 1.5)\n";
  out << "RSS filas/10 -> filas: " << d.kb / 1024.0 << " -> " << e.kb / 1024.0 << " MB" << Qt::endl;
  return 0;
}
