#include "ExportacionGrilla.h"
#include "common/widgets/DibujaPorcentaje.h"

#include "grid/ExportacionAvance.h"
#include "grid/ExportacionExcel.h"
#include "grid/ExportacionFuente.h"

#include "common/Formato.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/widgets/DialogoArchivo.h"
#include "platform/corwprint/InfoSistema.h"
#include "platform/interaction/BusyScope.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QLabel>

namespace {

// Progress on the grid's picture; the grid's cancel button stops the export.
class AvanceGrilla : public ExportacionAvance {
 public:
  AvanceGrilla(QLabel* picture, const QString& titulo, const bool* cancelar)
      : picture_(picture), titulo_(titulo), cancelar_(cancelar) {}

  bool AntesDeCelda(long, long posicion, long cantidad) override {
    dibujar(posicion, cantidad);
    if (!cancelar_ || !*cancelar_) return false;
    try {
      ExportacionGrilla::ProgressBar(picture_, porcentaje(posicion, cantidad), ExportacionExcel::kRojo,
                                     titulo_ + QStringLiteral(" *** CANCELADO *** "));
    } catch (const vb::VbError&) {
      // Progress only: a picture that cannot be drawn does not stop the export.
    }
    return true;
  }
  bool DespuesDeCelda(long, long posicion, long cantidad) override {
    dibujar(posicion, cantidad);
    return false;
  }

 private:
  static double porcentaje(long posicion, long cantidad) { return cantidad ? posicion * 100.0 / cantidad : 0.0; }
  void dibujar(long posicion, long cantidad) {
    if (!Toca()) return;
    try {
      ExportacionGrilla::ProgressBar(picture_, porcentaje(posicion, cantidad), ExportacionExcel::kRojo,
                                     titulo_ + QStringLiteral(" Leidos: ") + QString::number(posicion) +
                                         QStringLiteral(" DE ") + QString::number(cantidad) +
                                         QStringLiteral(" Avance: "));
    } catch (const vb::VbError&) {
      // Progress only, as above.
    }
    ui::letEventsRun();
  }
  QLabel* picture_;
  QString titulo_;
  const bool* cancelar_;
};

void mostrar(QWidget* w, bool visible) {
  if (w) w->setVisible(visible);
}

}  // namespace

ExportacionGrilla::ExportacionGrilla(Controles controles) : controles_(controles) {}

ExportacionGrilla::~ExportacionGrilla() = default;

bool ExportacionGrilla::IniciarExcel(int hojas, const QString& destino) {
  if (!excel_) excel_ = NuevoLibro(hojas, destino);
  return excel_ && excel_->Abierto();
}

bool ExportacionGrilla::ArmarEncabezadoExcel(int n, const QStringList& nombres,
                                             const std::vector<std::int32_t>& anchos) {
  if (!excel_) return false;
  const QString fecha = titulo_.isEmpty() ? QString() : vb::Format(vb::Variant(vb::Today()), QStringLiteral("DD/MM"));
  const int fila = excel_->Encabezado(titulo_, fecha, subtitulo_, nombres.mid(0, n), anchos);
  if (fila == 0) return false;
  filaEncabezado_ = fila;
  return true;
}

void ExportacionGrilla::ExportarExcelPorRsOSCX(const QString& sql, bool Preview, const QString& ElTitulo,
                                               const QString& ElTitulo1, const QString& ElNombre, QLabel* PicMsg,
                                               int, const QString& CamposTotaliza) {
  if (enCurso_) return;  // the events the export lets run can reach the button again
  enCurso_ = true;
  struct Fin {
    bool& enCurso;
    ~Fin() { enCurso = false; }
  } fin{enCurso_};
  const QString destino = ExportacionExcel::DestinoDeExportacion(Preview, ElNombre);
  titulo_ = ElTitulo;
  subtitulo_ = ElTitulo1;
  ado::Recordset rs;
  if (!ExportacionFuente::AbrirConsulta(sql, rs)) return;

  filaEncabezado_ = 1;
  const std::unique_ptr<ExportacionFuente> fuente = ExportacionFuente::DeRecordset(rs);
  const std::vector<ExportacionExcel::Campo> campos = ExportacionExcel::CamposExportados(*fuente, Qt::CaseInsensitive);
  QStringList nombres;
  std::vector<std::int32_t> anchos;
  ExportacionExcel::TitulosYAnchos(*fuente, campos, nombres, anchos);
  IniciarExcel(2, destino);
  if (!excel_) return;  // the user cancelled the choice of the file
  ArmarEncabezadoExcel(int(campos.size()), nombres, anchos);

  if (controles_.CancelarCarga) *controles_.CancelarCarga = false;
  mostrar(controles_.CmdCancel, true);
  mostrar(controles_.Pbar, false);
  mostrar(PicMsg, true);
  AvanceGrilla avance(PicMsg, ElTitulo, controles_.CancelarCarga);
  const int encabezado = int(filaEncabezado_);
  vb::ErrorProtocol errores(ExportacionExcel::ErrorDeExportacion);
  const ExportacionExcel::Filas filas =
      excel_->EscribirRegistros(*fuente, campos, encabezado, Qt::CaseInsensitive, avance, errores);
  if (!filas.cancelada) {
    errores.run([&] { excel_->EscribirSumas(campos, CamposTotaliza, Qt::CaseInsensitive, encabezado + 1, filas.ultima); });
    mostrar(PicMsg, false);
  }
  // Left after an error: the workbook goes unsaved (an existing file stays as it was).
  if (errores.left())
    mostrar(PicMsg, false);
  else
    excel_->TerminarOAvisar();
  excel_.reset();
  mostrar(controles_.CmdCancel, false);
}

void ExportacionGrilla::ProgressBar(QLabel* picture, double Percent, std::int32_t Color, const QString& mensaje) {
  common::DibujaPorcentaje(picture, vb::Variant(Percent), Color, mensaje);
  picture->setAccessibleName(mensaje);
}

std::unique_ptr<ExportacionExcel> ExportacionGrilla::NuevoLibro(int hojas, const QString& destino) {
  if (!destino.isEmpty()) return std::make_unique<ExportacionExcel>(hojas, destino);
  const QString elegido = ElegirArchivo();
  if (elegido.isEmpty()) return nullptr;
  return std::make_unique<ExportacionExcel>(hojas, elegido, true);
}

QString ExportacionGrilla::ElegirArchivo() {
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
