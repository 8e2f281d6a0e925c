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
#include <QProcess>
#include <QStandardPaths>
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

// Whether the desktop names a program for mail messages. Where it can be
// asked, a message with none is not handed to whatever opens other files.
bool hayProgramaDeCorreo() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (xdgMime.isEmpty()) return true;  // cannot tell: the desktop tries
  QProcess q;
  q.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("message/rfc822")});
  if (!q.waitForFinished(5000)) {
    q.kill();
    q.waitForFinished();
    return true;
  }
  return q.exitStatus() == QProcess::NormalExit && q.exitCode() == 0 &&
         !q.readAllStandardOutput().trimmed().isEmpty();
#else
  return true;
#endif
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
  p.abrirCorreo = [](const QString& mensaje) {
    return hayProgramaDeCorreo() && QDesktopServices::openUrl(QUrl::fromLocalFile(mensaje));
  };
  ImpresorReportes::setPresentador(std::move(p));
}

}  // namespace corwprint
