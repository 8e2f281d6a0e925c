#include "ExportacionExcel.h"

#include "ExportacionAvance.h"
#include "ExportacionFuente.h"
#include "ModExportarExcel.h"

#include "common/Formato.h"
#include "data/TratamientoErrores2.h"
#include "platform/ado/AdoConstants.h"
#include "platform/corwprint/widgets/DialogoArchivo.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/office/XlsxWriter.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <optional>

namespace {

enum class Formato { General, Importe, Texto, Fecha, Hora };

const QString& textoFormato(Formato f) {
  static const std::array<QString, 5> textos = {QString(), QStringLiteral("#,##0.00"), QStringLiteral("@"),
                                                QStringLiteral("dd/mm/yyyy"), QStringLiteral("hh:mm:ss")};
  return textos[std::size_t(f)];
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
  bool mostrar = false;
  office::XlsxWriter libro;
  corwprint::Utilidades util;
  // Styles of the data cells by format and shading (0 none, 1 grey).
  std::array<std::array<int, 2>, 5> estilos{};
  std::array<std::array<bool, 2>, 5> creados{};
  std::map<int, int> estiloColumna;  // number format given to a whole column
  std::map<int, double> sumas;       // numbers written under the header, by column
  int filaEncabezado = 0;

  Impl(int hojas, const QString& destino, bool m) : mostrar(m), libro(destino, hojas) {}

  int estilo(Formato f, bool gris) {
    const std::size_t i = std::size_t(f), j = gris ? 1 : 0;
    if (!creados[i][j]) {
      estilos[i][j] = libro.style({.numberFormat = textoFormato(f), .interiorColorIndex = gris ? kRellenoGris : 0});
      creados[i][j] = true;
    }
    return estilos[i][j];
  }

  // Raises for a cell the workbook refused.
  void escrita(bool ok, int fila, int col) const {
    if (ok) return;
    QString texto = QStringLiteral("No se pudo escribir la celda de la fila %1, columna %2 de la planilla.").arg(fila).arg(col);
    if (!libro.isOpen()) texto += u' ' + libro.errorString();
    vb::Raise(kErrorCelda, texto.trimmed());
  }

  void numero(int fila, int col, double valor, int st) {
    escrita(libro.writeNumber(fila, col, valor, st), fila, col);
    if (fila > filaEncabezado) sumas[col] += valor;
  }
  void texto(int fila, int col, const QString& t, int st) { escrita(libro.writeString(fila, col, t, st), fila, col); }

  // A date or time cell; dates the sheet cannot hold stay as their text.
  void fecha(int fila, int col, const vb::Date& d, bool soloHora, bool gris) {
    const double dia = std::trunc(d.serial);
    if (soloHora) {
      numero(fila, col, std::fabs(d.serial - dia), estilo(Formato::Hora, gris));
    } else if (serialHoja(dia) >= 1) {
      numero(fila, col, serialHoja(dia), estilo(Formato::Fecha, gris));
    } else {
      texto(fila, col, vb::Format(vb::Variant(d), QStringLiteral("yyyy/mm/dd")), estilo(Formato::General, gris));
      return;
    }
    libro.setColumnStyle(col, estilo(soloHora ? Formato::Hora : Formato::Fecha, false));
    libro.autoFitColumns();
  }

  // The value rules of a record's field.
  void valor(int fila, int col, const vb::Variant& v, int tipo, bool sinHora) {
    const bool gris = fila % 2 != 0;
    bool numerico = true;
    if (!v.isNull()) {
      try {
        numerico = (v.type() == vb::VarType::Boolean ? util.ValorMoneda(v.toString()) : util.ValorMoneda(v)).raw() != 0;
      } catch (const vb::VbError&) {
        // The cell rule, not a failure: an amount too large to read counts as a number.
      }
    }
    // A stored zero is a number in the sheet as any other.
    if (numerico || esNumero(v)) {
      const bool importe = tipo == ado::adNumeric || tipo == ado::adCurrency;
      const Formato f = tipo == ado::adInteger ? Formato::General : importe ? Formato::Importe : Formato::Texto;
      const int st = estilo(f, gris);
      if (v.isNull())
        escrita(libro.writeBlank(fila, col, st), fila, col);
      else if (esNumero(v))
        numero(fila, col, v.toDouble(), st);
      else
        // A code kept right-aligned (blanks before its digits) is written
        // as the code: text, without the blanks of its storage.
        texto(fila, col, vb::Trim(v.toString()), st);
      return;
    }
    const QString t = v.toString();
    if (vb::IsDate(v)) {
      const std::optional<vb::Date> d = v.type() == vb::VarType::Date ? std::optional(v.toDate()) : vb::parseDate(vb::Trim(t));
      if (d) fecha(fila, col, *d, !sinHora && t.contains(u':'), gris);
      return;
    }
    texto(fila, col, vb::Trim(t), estilo(Formato::General, gris));
  }
};

ExportacionExcel::ExportacionExcel(int hojas, const QString& destino, bool mostrar)
    : d_(std::make_unique<Impl>(hojas, destino, mostrar)) {}

std::unique_ptr<ExportacionExcel> ExportacionExcel::Nuevo(int hojas, const QString& destino) {
  if (!destino.isEmpty()) return std::make_unique<ExportacionExcel>(hojas, destino);
  const QString elegido = ElegirArchivo();
  if (elegido.isEmpty()) return nullptr;
  return std::make_unique<ExportacionExcel>(hojas, elegido, true);
}

QString ExportacionExcel::ElegirArchivo() {
  corwprint::DialogoArchivo dialogo;
  dialogo.TituloDialogo = QStringLiteral("Guardar planilla");
  dialogo.FiltroArchivos = QStringLiteral("Planilla de Excel|*.xlsx");
  dialogo.OpcionDialogo = true;  // asks before replacing a file
  dialogo.CarpetaInicial = corwprint::InfoSistema::instancia().CarpetaPorDefecto();
  dialogo.NombreArchivo = QStringLiteral("Planilla.xlsx");
  dialogo.MostrarGuardar(QApplication::activeWindow());
  const QString elegido = dialogo.NombreArchivo;
  if (elegido.isEmpty() || elegido.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) return elegido;
  return elegido + QStringLiteral(".xlsx");
}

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
                                                            ExportacionAvance& avance, vb::ErrorProtocol& errores) {
  std::vector<bool> sinHora;
  for (const Campo& c : campos) sinHora.push_back(c.nombre.compare(QLatin1String("FhUltimoCosto"), nombres) == 0);
  const long cantidad = fuente.RecordCount();
  int n = filaEncabezado;
  while (!fuente.Eof()) {
    const long posicion = fuente.AbsolutePosition();
    for (std::size_t c = 0; c < campos.size(); ++c) {
      if (avance.AntesDeCelda(n, posicion, cantidad)) return {n, true};
      if (!errores.run([&] { d_->valor(n + 1, int(c) + 1, fuente.Valor(campos[c].indice), campos[c].tipo, sinHora[c]); }))
        return {n, true, true};
      if (avance.DespuesDeCelda(n, posicion, cantidad)) return {n, true};
    }
    ++n;
    bool movio = false;
    if (!errores.run([&] {
          fuente.MoveNext();
          movio = true;
        }))
      return {n, true, true};
    if (!movio) break;  // passed over: a source that cannot move on has nothing more to give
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
      d_->escrita(d_->libro.writeFormula(ultima + 1, col, formula, negrita, d_->sumas[col]), ultima + 1, col);
    }
  }
}

void ExportacionExcel::EscribirTextoGrilla(int fila, int columna, const QString& texto) {
  const auto propio = d_->estiloColumna.find(columna);
  const bool conFormato = propio != d_->estiloColumna.end();
  const int st = conFormato ? propio->second : 0;
  bool positivo = true;
  try {
    positivo = d_->util.ValorMoneda(texto).raw() > 0;
  } catch (const vb::VbError&) {
    // The cell rule, not a failure: an amount too large to read counts as a positive one.
  }
  const QString limpio = vb::Trim(texto);
  const QString punto = QString(limpio).replace(u',', u'.');
  bool ok = false;
  const double v = QLocale::c().toDouble(punto, &ok);
  // A number is a number in the sheet, a zero or a negative one too.
  if (ok && std::isfinite(v)) {
    d_->numero(fila, columna, v, st);
    return;
  }
  if (positivo) {
    d_->texto(fila, columna, punto, st);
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
  d_->texto(fila, columna, limpio, st);
}

bool ExportacionExcel::FormatoColumna(int columna, const QString& formato) {
  const int st = d_->libro.style({.numberFormat = formato});
  if (!d_->libro.setColumnStyle(columna, st)) return false;
  d_->estiloColumna[columna] = st;
  return true;
}

bool ExportacionExcel::Terminar() {
  if (!d_->libro.close()) return false;
  if (d_->mostrar &&
      corwprint::InfoSistema::instancia().EjecutarArchivo(nullptr, QStringLiteral("open"), d_->libro.path()) <= 32)
    ui::MsgBox(QStringLiteral("Se ha creado la planilla: ") + d_->libro.path() +
                   QStringLiteral("\r\nNo hay un programa que la abra en este equipo."),
               ui::vbInformation, QStringLiteral("Atención"));
  return true;
}

bool ExportacionExcel::TerminarOAvisar() {
  // Saving cannot be repeated: the dialog only tells.
  vb::ErrorProtocol e([](const vb::VbError& err) {
    return TratamientoErrores2(err, ui::vbCritical, QStringLiteral("ExportarExcel"));
  });
  return e.run([&] {
    if (!Terminar())
      vb::Raise(kErrorArchivo, QStringLiteral("No se pudo grabar la planilla %1: %2").arg(Ruta(), d_->libro.errorString()));
  });
}

int ExportacionExcel::ErrorDeExportacion(const vb::VbError& err) {
  return TratamientoErrores2(err, ui::vbAbortRetryIgnore + ui::vbCritical, QStringLiteral("ExportarExcel"));
}
