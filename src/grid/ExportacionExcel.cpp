#include "ExportacionExcel.h"

#include "ExportacionAvance.h"
#include "ExportacionFuente.h"
#include "ModExportarExcel.h"

#include "common/Formato.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/office/XlsxWriter.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <map>
#include <optional>

namespace {

enum class Formato { General, Importe, Texto, Fecha, Hora };

const QString& textoFormato(Formato f) {
  static const std::array<QString, 5> textos = {QString(), QStringLiteral("#,##0.00"), QStringLiteral("@"),
                                                QStringLiteral("dd/mm/yyyy"), QStringLiteral("hh:mm:ss")};
  return textos[std::size_t(f)];
}

// A new, empty file in the temporary folder for a workbook that is only shown.
QString archivoParaMostrar() {
  QTemporaryFile f(QDir(QDir::tempPath()).filePath(QStringLiteral("Planilla-XXXXXX.xlsx")));
  f.setAutoRemove(false);
  return f.open() ? f.fileName() : QString();
}

// The spreadsheet counts days from 1/1/1900 = 1 and, for old compatibility,
// has a 29/02/1900: from 1/3/1900 on its serials are the run time's.
double serialHoja(double serial) { return serial < 61 ? serial - 1 : serial; }

bool esNumero(const vb::Variant& v) {
  switch (v.type()) {
    case vb::VarType::Integer:
    case vb::VarType::Long:
    case vb::VarType::Single:
    case vb::VarType::Double:
    case vb::VarType::Currency:
      return true;
    default:
      return false;
  }
}

}  // namespace

struct ExportacionExcel::Impl {
  QString destino;
  bool mostrar = false;
  office::XlsxWriter libro;
  corwprint::Utilidades util;
  // Styles of the data cells by format and shading (0 none, 1 grey).
  std::array<std::array<int, 2>, 5> estilos{};
  std::array<std::array<bool, 2>, 5> creados{};
  std::map<int, int> estiloColumna;  // number format given to a whole column
  std::map<int, double> sumas;       // numbers written under the header, by column
  int filaEncabezado = 0;

  Impl(int hojas, const QString& d) : destino(d), mostrar(d.isEmpty()), libro(mostrar ? archivoParaMostrar() : d, hojas) {}

  int estilo(Formato f, bool gris) {
    const std::size_t i = std::size_t(f), j = gris ? 1 : 0;
    if (!creados[i][j]) {
      estilos[i][j] = libro.style({.numberFormat = textoFormato(f), .interiorColorIndex = gris ? kRellenoGris : 0});
      creados[i][j] = true;
    }
    return estilos[i][j];
  }

  bool numero(int fila, int col, double valor, int st) {
    if (!libro.writeNumber(fila, col, valor, st)) return false;
    if (fila > filaEncabezado) sumas[col] += valor;
    return true;
  }

  // A date or time cell; dates the sheet cannot hold stay as their text.
  void fecha(int fila, int col, const vb::Date& d, bool soloHora, bool gris) {
    const double dia = std::trunc(d.serial);
    if (soloHora) {
      numero(fila, col, std::fabs(d.serial - dia), estilo(Formato::Hora, gris));
    } else if (serialHoja(dia) >= 1) {
      numero(fila, col, serialHoja(dia), estilo(Formato::Fecha, gris));
    } else {
      libro.writeString(fila, col, vb::Format(vb::Variant(d), QStringLiteral("yyyy/mm/dd")), estilo(Formato::General, gris));
      return;
    }
    libro.setColumnStyle(col, estilo(soloHora ? Formato::Hora : Formato::Fecha, false));
    libro.autoFitColumns();
  }

  // The value rules of a record's field.
  void valor(int fila, int col, const vb::Variant& v, int tipo, bool sinHora) {
    const bool gris = fila % 2 != 0;
    bool numerico = true;  // a value whose amount cannot be read counts as one
    if (!v.isNull()) {
      try {
        numerico = (v.type() == vb::VarType::Boolean ? util.ValorMoneda(v.toString()) : util.ValorMoneda(v)).raw() != 0;
      } catch (const std::exception&) {
      }
    }
    if (numerico) {
      const Formato f = tipo == 3 ? Formato::General : (tipo == 131 || tipo == 6) ? Formato::Importe : Formato::Texto;
      const int st = estilo(f, gris);
      if (v.isNull())
        libro.writeBlank(fila, col, st);
      else if (esNumero(v))
        numero(fila, col, v.toDouble(), st);
      else
        libro.writeString(fila, col, v.toString(), st);
      return;
    }
    const QString texto = v.toString();
    if (vb::IsDate(v)) {
      const std::optional<vb::Date> d = v.type() == vb::VarType::Date ? std::optional(v.toDate()) : vb::parseDate(vb::Trim(texto));
      if (d) fecha(fila, col, *d, !sinHora && texto.contains(u':'), gris);
      return;
    }
    libro.writeString(fila, col, vb::Trim(texto), estilo(Formato::General, gris));
  }
};

ExportacionExcel::ExportacionExcel(int hojas, const QString& destino) : d_(std::make_unique<Impl>(hojas, destino)) {}

ExportacionExcel::~ExportacionExcel() = default;

bool ExportacionExcel::Abierto() const { return d_->libro.isOpen(); }
QString ExportacionExcel::Ruta() const { return d_->libro.path(); }

int ExportacionExcel::Encabezado(const QString& titulo, const QString& fecha, const QString& subtitulo,
                                 const QStringList& titulos, const std::vector<std::int32_t>& anchos) {
  office::XlsxWriter& w = d_->libro;
  const int k = int(titulos.size());
  const int grande = w.style({.bold = true, .fontColor = kRojo, .fontSize = 16});
  int fila = 1;
  if (!titulo.isEmpty()) {
    if (!w.writeString(fila, 2, titulo, grande) || !w.writeString(fila, k, fecha, grande)) return 0;
    ++fila;
  }
  if (!subtitulo.isEmpty()) {
    if (!w.writeString(fila, 1, subtitulo, grande)) return 0;
    ++fila;
  }
  const int encabezado =
      w.style({.bold = true, .fontColor = kBlanco, .interiorColorIndex = kRellenoEncabezado, .borderLineStyle = 1});
  for (int i = 1; i <= k; ++i)
    if (!w.writeString(fila, i, titulos[i - 1], encabezado)) return 0;
  for (int i = 1; i <= k && i <= int(anchos.size()); ++i)
    if (anchos[std::size_t(i - 1)] >= 0 && !w.setColumnWidth(i, anchos[std::size_t(i - 1)] / kTwipsPorCaracter)) return 0;
  d_->filaEncabezado = fila;
  return fila;
}

std::vector<ExportacionExcel::Campo> ExportacionExcel::CamposExportados(const ExportacionFuente& fuente,
                                                                       Qt::CaseSensitivity nombres) {
  std::vector<Campo> campos;
  for (int i = 0; i < fuente.Campos(); ++i) {
    Campo c{i, fuente.Nombre(i), fuente.Tipo(i)};
    if (c.nombre.compare(QLatin1String("ID"), nombres) != 0) campos.push_back(std::move(c));
  }
  return campos;
}

void ExportacionExcel::TitulosYAnchos(const ExportacionFuente& fuente, const std::vector<Campo>& campos,
                                      QStringList& titulos, std::vector<std::int32_t>& anchos) {
  titulos.clear();
  anchos.clear();
  for (const Campo& c : campos) {
    titulos << c.nombre;
    anchos.push_back(std::int32_t(std::clamp<long>(fuente.DefinedSize(c.indice), 500, INT32_MAX)));
  }
}

QString ExportacionExcel::DestinoDeExportacion(bool preview, const QString& ElNombre) {
  if (!preview && !ElNombre.isEmpty()) return ElNombre;
  if (!ElNombre.isEmpty() && common::ArchivoExiste(ElNombre)) QFile::remove(QString(ElNombre).remove(u'"'));
  return {};
}

ExportacionExcel::Filas ExportacionExcel::EscribirRegistros(ExportacionFuente& fuente, const std::vector<Campo>& campos,
                                                            int filaEncabezado, Qt::CaseSensitivity nombres,
                                                            ExportacionAvance& avance) {
  std::vector<bool> sinHora;
  for (const Campo& c : campos) sinHora.push_back(c.nombre.compare(QLatin1String("FhUltimoCosto"), nombres) == 0);
  const long cantidad = fuente.RecordCount();
  int n = filaEncabezado;
  while (!fuente.Eof()) {
    const long posicion = fuente.AbsolutePosition();
    for (std::size_t c = 0; c < campos.size(); ++c) {
      if (avance.AntesDeCelda(n, posicion, cantidad)) return {n, true};
      // A value that cannot be read or written leaves its cell empty.
      try {
        d_->valor(n + 1, int(c) + 1, fuente.Valor(campos[c].indice), campos[c].tipo, sinHora[c]);
      } catch (const std::exception&) {
      }
      if (avance.DespuesDeCelda(n, posicion, cantidad)) return {n, true};
    }
    ++n;
    try {
      fuente.MoveNext();
    } catch (const std::exception&) {
      break;  // a source that cannot move on has nothing more to give
    }
  }
  return {n, false};
}

void ExportacionExcel::EscribirSumas(const std::vector<Campo>& campos, const QString& CamposTotaliza,
                                     Qt::CaseSensitivity nombres, int primera, int ultima) {
  if (CamposTotaliza.isEmpty()) return;
  const int negrita = d_->libro.style({.bold = true});
  for (const QString& nombre : CamposTotaliza.split(u',')) {
    for (std::size_t i = 0; i < campos.size(); ++i) {
      if (campos[i].nombre.compare(nombre, nombres) != 0) continue;
      const int col = int(i) + 1;
      // Past the 52 columns the letter table covers, the column's real name.
      QString letra = ModExportarExcel::LetraColumna(std::int16_t(col - 1));
      if (letra.isEmpty()) letra = office::XlsxWriter::columnName(col);
      const QString formula = QStringLiteral("=SUM(%1%2:%1%3)").arg(letra).arg(primera).arg(ultima);
      d_->libro.writeFormula(ultima + 1, col, formula, negrita, d_->sumas[col]);
    }
  }
}

void ExportacionExcel::EscribirTextoGrilla(int fila, int columna, const QString& texto) {
  const auto propio = d_->estiloColumna.find(columna);
  const bool conFormato = propio != d_->estiloColumna.end();
  const int st = conFormato ? propio->second : 0;
  bool positivo = true;  // an amount too large to read counts as one
  try {
    positivo = d_->util.ValorMoneda(texto).raw() > 0;
  } catch (const std::exception&) {
  }
  const QString limpio = vb::Trim(texto);
  if (positivo) {
    const QString punto = QString(limpio).replace(u',', u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(punto, &ok);
    if (ok)
      d_->numero(fila, columna, v, st);
    else
      d_->libro.writeString(fila, columna, punto, st);
    return;
  }
  if (vb::InStr(texto, u"/") >= 3) {
    if (const std::optional<vb::Date> d = vb::parseDate(limpio)) {
      const double dia = serialHoja(std::trunc(d->serial));
      if (dia >= 1) {
        d_->numero(fila, columna, dia, conFormato ? st : d_->estilo(Formato::Fecha, false));
        return;
      }
    }
  }
  d_->libro.writeString(fila, columna, limpio, st);
}

bool ExportacionExcel::FormatoColumna(int columna, const QString& formato) {
  const int st = d_->libro.style({.numberFormat = formato});
  if (!d_->libro.setColumnStyle(columna, st)) return false;
  d_->estiloColumna[columna] = st;
  return true;
}

bool ExportacionExcel::Terminar() {
  if (!d_->libro.close()) return false;
  if (d_->mostrar)
    corwprint::InfoSistema::instancia().EjecutarArchivo(nullptr, QStringLiteral("open"), d_->libro.path());
  return true;
}
