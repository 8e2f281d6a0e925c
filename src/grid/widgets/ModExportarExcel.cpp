#include "ModExportarExcel.h"

#include "grid/ExportacionAvance.h"
#include "grid/ExportacionExcel.h"
#include "ExportacionGrilla.h"
#include "grid/ExportacionFuente.h"

#include "common/widgets/Dll_Display.h"
#include "common/Formato.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QLabel>

#include <algorithm>
#include <memory>

namespace ModExportarExcel {

namespace {

// The module's state, shared by its exports.
std::unique_ptr<ExportacionExcel> mExcel;
QString mTitulo;
QString mSubtitulo;
double mFila = 1;
bool mEnCurso = false;

const QString kExportando = QStringLiteral("Exportando a Excel");
const QString kEspere = QStringLiteral("Espere Por Favor");

// Keeps a second export from starting inside the first (the events the
// export lets run can reach another "Excel" button).
class UnaALaVez {
 public:
  UnaALaVez() : libre_(!mEnCurso) { mEnCurso = true; }
  ~UnaALaVez() {
    if (libre_) mEnCurso = false;
  }
  bool libre() const { return libre_; }

 private:
  bool libre_;
};

// Progress in the notice window, which can cancel.
class AvanceCartel : public ExportacionAvance {
 public:
  bool AntesDeCelda(long fila, long, long cantidad) override { return mostrar(fila, cantidad); }
  bool DespuesDeCelda(long fila, long, long cantidad) override { return mostrar(fila, cantidad); }

 private:
  bool mostrar(long fila, long cantidad) {
    if (!Toca()) return false;
    bool cancelado = false;
    common::gDisplay().CartelMostrar(cancelado, kExportando, kEspere,
                                     QString::number(fila) + QStringLiteral(" de ") + QString::number(cantidad));
    return cancelado;
  }
};

// Progress as a percentage bar on the caller's picture; no cancel.
class AvanceDibujo : public ExportacionAvance {
 public:
  AvanceDibujo(QLabel* picture, const QString& titulo) : picture_(picture), titulo_(titulo) {}
  bool AntesDeCelda(long, long posicion, long cantidad) override { return dibujar(posicion, cantidad); }
  bool DespuesDeCelda(long, long posicion, long cantidad) override { return dibujar(posicion, cantidad); }

 private:
  bool dibujar(long posicion, long cantidad) {
    if (!Toca()) return false;
    try {
      ExportacionGrilla::ProgressBar(picture_, cantidad ? posicion * 100.0 / cantidad : 0.0, ExportacionExcel::kRojo,
                                     titulo_ + QStringLiteral(" Leidos: ") + QString::number(posicion) +
                                         QStringLiteral(" DE ") + QString::number(cantidad) +
                                         QStringLiteral(" Avance: "));
    } catch (const vb::VbError&) {
      // Progress only: a picture that cannot be drawn does not stop the export.
    }
    ui::letEventsRun();
    return false;
  }
  QLabel* picture_;
  QString titulo_;
};

}  // namespace

bool AbrirExcel(std::int16_t& cantHojas, const QString& destino) {
  if (cantHojas == 0) cantHojas = 2;
  mExcel = ExportacionGrilla::NuevoLibro(cantHojas, destino);
  return mExcel != nullptr;
}

void ArmarEncabezado(std::int16_t nColumnas, const QStringList& Titulos, const std::vector<std::int32_t>& Anchos) {
  if (!mExcel) return;
  const int k = std::max(nColumnas - 1, 0);
  const QString fecha = mTitulo.isEmpty()
                            ? QString()
                            : vb::Format(vb::Variant(common::FechaServidor()), QStringLiteral("DD/MM"));
  const int fila = mExcel->Encabezado(mTitulo, fecha, mSubtitulo, Titulos.mid(1, k),
                                      std::vector<std::int32_t>(Anchos.begin() + std::min<qsizetype>(1, Anchos.size()),
                                                                Anchos.end()));
  if (fila > 0) mFila = fila;
}

void ExportarExcelPorRS(const QString& sql, std::int16_t Preview, const QString& ElTitulo, const QString& ElTitulo1,
                        const QString& ElNombre, QLabel* PicMsg, std::int16_t, const QString& CamposTotaliza,
                        long opciones) {
  UnaALaVez turno;
  if (!turno.libre()) return;
  const QString destino = ExportacionExcel::DestinoDeExportacion(Preview != 0, ElNombre);
  mTitulo = ElTitulo;
  mSubtitulo = ElTitulo1;
  ado::Recordset rs;
  if (!ExportacionFuente::AbrirConsulta(sql, rs, opciones)) return;

  mFila = 1;
  const std::unique_ptr<ExportacionFuente> fuente = ExportacionFuente::DeRecordset(rs);
  const std::vector<ExportacionExcel::Campo> campos = ExportacionExcel::CamposExportados(*fuente, Qt::CaseSensitive);
  QStringList titulos;
  std::vector<std::int32_t> anchos;
  ExportacionExcel::TitulosYAnchos(*fuente, campos, titulos, anchos);
  titulos.prepend(QString());
  anchos.insert(anchos.begin(), 0);
  std::int16_t hojas = 0;
  if (!AbrirExcel(hojas, destino)) return;
  ArmarEncabezado(std::int16_t(campos.size() + 1), titulos, anchos);

  std::unique_ptr<ExportacionAvance> avance;
  if (PicMsg) {
    avance = std::make_unique<AvanceDibujo>(PicMsg, ElTitulo);
  } else {
    ui::letEventsRun();
    common::gDisplay().CartelInicio(kExportando, true);
    ui::letEventsRun();
    avance = std::make_unique<AvanceCartel>();
  }
  const int encabezado = int(mFila);
  vb::ErrorProtocol errores(ExportacionExcel::ErrorDeExportacion);
  const ExportacionExcel::Filas filas =
      mExcel->EscribirRegistros(*fuente, campos, encabezado, Qt::CaseSensitive, *avance, errores);
  if (!filas.cancelada)
    errores.run([&] { mExcel->EscribirSumas(campos, CamposTotaliza, Qt::CaseSensitive, encabezado + 1, filas.ultima); });

  common::gDisplay().CartelCerrar();
  // Left after an error: the workbook goes unsaved (an existing file stays as it was).
  if (!errores.left()) mExcel->TerminarOAvisar();
  mExcel.reset();
}

void ExportarArrayExcel(ui::FlexGrid& Grilla, std::int16_t, const QString& ElTitulo, const QString& ElTitulo1,
                        std::int16_t ColumnaFecha1, std::int16_t ColumnaFecha2, std::int16_t ColumnaFecha3) {
  UnaALaVez turno;
  if (!turno.libre()) return;
  mTitulo = ElTitulo;
  mSubtitulo = ElTitulo1;
  mFila = 1;
  const int cols = Grilla.Cols();
  std::vector<bool> exportada(std::size_t(cols), false);
  QStringList titulos{QString()};
  std::vector<std::int32_t> anchos{0};
  for (int c = 0; c < cols; ++c) {
    const int ancho = Grilla.ColWidth(c);
    if (ancho <= 50 && ancho != -1) continue;
    exportada[std::size_t(c)] = true;
    titulos << Grilla.TextArray(c);
    anchos.push_back(ancho);
  }
  std::int16_t hojas = 0;
  if (!AbrirExcel(hojas)) return;
  ArmarEncabezado(std::int16_t(titulos.size()), titulos, anchos);
  for (const std::int16_t columna : {ColumnaFecha1, ColumnaFecha2, ColumnaFecha3})
    if (columna >= 0) mExcel->FormatoColumna(columna, QStringLiteral("d/m/yyyy;@"));

  common::gDisplay().CartelInicio(kExportando, false);
  AvanceCartel avance;
  vb::ErrorProtocol errores(ExportacionExcel::ErrorDeExportacion);
  const int encabezado = int(mFila);
  const int ultima = Grilla.Rows() - 1;
  for (int r = 1; r <= ultima && !errores.left(); ++r) {
    int c = 0;
    for (int columna = 0; columna < cols; ++columna) {
      avance.AntesDeCelda(r, r, ultima);
      if (!exportada[std::size_t(columna)]) continue;
      ++c;
      if (!errores.run([&] { mExcel->EscribirTextoGrilla(encabezado + r, c, Grilla.TextMatrix(r, columna)); })) break;
    }
  }
  common::gDisplay().CartelCerrar();
  if (!errores.left()) mExcel->TerminarOAvisar();
  mExcel.reset();
}

QString LetraColumna(std::int16_t Indice) { return ExportacionExcel::LetraColumna(Indice); }

}  // namespace ModExportarExcel
