#include "platform/corwprint/widgets/VistaReportes.h"

#include "platform/corwprint/ComposicionReporte.h"
#include "platform/corwprint/ImpresorReportes.h"
#include "platform/ui/Dialogos.h"

#include <QDesktopServices>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

#include <memory>

namespace corwprint {

namespace {

bool pintar(QPrinter& printer, const DocumentoReporte& doc) {
  // Exactly the document's page: a roll as long as its content is not
  // rounded to a standard size near it.
  printer.setPageSize(QPageSize(doc.hoja, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  printer.setFullPage(true);
  printer.setDocName(doc.titulo);
  QPainter p;
  if (!p.begin(&printer)) return false;
  const double k = printer.resolution() / 25.4;
  for (int i = 0; i < doc.paginas.size(); ++i) {
    if (i > 0) printer.newPage();
    PintarPagina(p, doc, i, k);
  }
  return p.end();
}

}  // namespace

void RegistrarVistaReportes() {
  PresentadorReportes p;
  p.mostrar = [](const DocumentoReporte& doc) {
    QPrinter printer(QPrinter::HighResolution);
    // Made after the printer, gone before it.
    const auto vista = std::make_unique<QPrintPreviewDialog>(&printer);
    vista->setObjectName(QStringLiteral("VistaReporte"));
    vista->setWindowTitle(doc.titulo);
    vista->resize(900, 1000);
    QObject::connect(vista.get(), &QPrintPreviewDialog::paintRequested, vista.get(),
                     [&doc](QPrinter* destino) { pintar(*destino, doc); });
    ui::ShowModal(vista.get());
    return true;
  };
  p.imprimir = [](const DocumentoReporte& doc, const QString& impresora, QString& error) {
    QPrinter printer(QPrinter::HighResolution);
    if (!impresora.isEmpty()) {
      if (QPrinterInfo::printerInfo(impresora).isNull()) {
        error = QStringLiteral("No se encuentra la impresora ") + impresora + u'.';
        return false;
      }
      printer.setPrinterName(impresora);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
      error = QStringLiteral("No hay ninguna impresora instalada.");
      return false;
    }
    if (!pintar(printer, doc)) {
      error = QStringLiteral("No se pudo imprimir en ") + printer.printerName() + u'.';
      return false;
    }
    return true;
  };
  p.abrirCorreo = [](const QString& mensaje) { return QDesktopServices::openUrl(QUrl::fromLocalFile(mensaje)); };
  ImpresorReportes::setPresentador(std::move(p));
}

}  // namespace corwprint
