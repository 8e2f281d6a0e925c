#pragma once
// Printing of report files: the caller sets destination and printer, hands
// the formulas and calls ImprimirReporte. A report file is printed from the
// definition of its base name in the program folder's "reportes" folder
// (DefinicionReporte.h): the rows its selection formula selects are read
// through the program's connection (the row provider the data layer sets),
// laid out and sent to the screen, the printer, a PDF file or a mail
// message. Nothing of a call is kept beyond what the last one wrote: an
// observer (none in the programs) may be handed each call.
#include "InstanciaGlobal.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace corwprint {

class ProveedorFilas;
struct DocumentoReporte;

// What shows a report on the screen and sends it to a printer: the
// widgets' (RegistrarVistaReportes) in a program with windows. Without one
// nothing is shown or printed.
struct PresentadorReportes {
  std::function<bool(const DocumentoReporte& doc)> mostrar;
  // The named printer (empty: the system's default); false and error when it could not print.
  std::function<bool(const DocumentoReporte& doc, const QString& impresora, QString& error)> imprimir;
  // Opens a mail message file for the user to send; false when no mail
  // program could open it.
  std::function<bool(const QString& mensaje)> abrirCorreo;
};

class ImpresorReportes : public InstanciaGlobal<ImpresorReportes> {
 public:
  // Destination codes.
  static constexpr int DestinoPantalla = 0;
  static constexpr int DestinoImpresora = 1;
  static constexpr int DestinoArchivo = 2;
  static constexpr int DestinoCorreo = 3;

  QString CarpetaAplicacion;
  int DestinoReporte = DestinoPantalla;
  bool OpcionReporte = false;
  int AjusteReporte = 0;
  QString NombreImpresora;
  QString ControladorImpresora;
  QString PuertoImpresora;
  // Decimals an amount of the format "importe" prints with: the program's
  // configured ones, which the voucher print sets (two until it does).
  int DecimalesImporte = 2;

  struct Pedido {
    QString reporte;
    QStringList orden;             // the formula or sort list of the call
    QString seleccion;             // record-selection formula
    QString conexion;              // ODBC text
    QList<vb::Variant> opcionales;  // the five optional formula assignments (Empty when left out)
    QStringList subreportes;       // the three subreport names
    QStringList formulas;          // as FormulasReporte left them
    int destino = DestinoPantalla;
    QString impresora, controlador, puerto;  // the printer set when the call was made
  };

  // A text as it goes between the apostrophes of a formula assignment or a
  // selection formula: an apostrophe inside is doubled, so that a value
  // never ends the text early.
  static QString TextoFormula(const QString& valor);
  // The formula assignment "nombre = 'valor'", the value as TextoFormula gives it.
  static QString Formula(const QString& nombre, const QString& valor);

  // The formula assignments for the next reports ("Name = 'value'"); a
  // new print begins with them.
  void FormulasReporte(const QStringList& formulas, int desde = 0);
  // A new print begins: the calls that follow are its copies. A notice is
  // told once in a print, and again in the next one; its PDFs are listed
  // afresh.
  void EmpezarImpresion();
  // False: nothing was printed or shown. Mail whose files were written is
  // true even when no mail program opened the message: the user is told
  // where the files are.
  bool ImprimirReporte(const QString& reporte, const QStringList& orden, const QString& seleccion,
                       const QString& conexion, const QList<vb::Variant>& opcionales = {},
                       const QString& subreporte1 = {}, const QString& subreporte2 = {},
                       const QString& subreporte3 = {});
  // Where DestinoArchivo writes the next PDF (empty: a file named after
  // NombreDocumento, else after the report, in CarpetaSalida); the mail's
  // PDF and message also go there. A file is never replaced: when the name
  // is taken, the print adds " (2)", " (3)" to it. A PDF or message is
  // written whole under a passing name and takes its own when complete; one
  // that could not be written leaves nothing behind and is told.
  QString ArchivoSalida;
  // The document a print is of, as its file is named (a voucher's type,
  // letter and number); FormulasReporte empties it.
  QString NombreDocumento;
  // The user's own folder of printed files: "ZKR_RPT_PDF-" and the user's
  // name in the temporary folder, made for the user alone; empty and error
  // when it is missing, cannot be made, or is a link or another user's.
  static QString CarpetaSalida(QString& error);
  // The named values a definition refers to, by name (case not minded):
  // "{=Name}" in its default selection and "=Name" as a picture's key. The
  // caller that prints such definitions hands them (the voucher print: the
  // owner of the print rows "Usuario", the station key "ClaveEstacion"); a
  // definition that refers to one not handed is not printed, and the user is
  // told which.
  QHash<QString, QString> ValoresDefinicion;
  // The PDF (and, for mail, the message beside it) the last call wrote.
  const QString& UltimoArchivo() const { return ultimoArchivo_; }
  const QString& UltimoMensaje() const { return ultimoMensaje_; }
  // Every PDF written since the last FormulasReporte, in order.
  const QStringList& ArchivosEscritos() const { return escritos_; }
  // The folder of the definitions: "reportes" in CarpetaAplicacion, else in the program folder.
  QString CarpetaReportes() const;
  // A report file's definition exists (the base name's JSON in CarpetaReportes).
  bool ExisteDefinicion(const QString& reporte) const;

  static void setPresentador(PresentadorReportes presentador);
  static const PresentadorReportes& presentador();
  // Handed every call as it is made (the tests read the calls so); the
  // programs set none, and no call is kept.
  using Observador = std::function<void(const Pedido&)>;
  static void setObservador(Observador observador);
  // What the last FormulasReporte handed.
  const QStringList& Formulas() const { return formulas_; }

 private:
  QStringList formulas_;
  QString ultimoArchivo_, ultimoMensaje_;
  QStringList escritos_;
  QStringList avisados_;  // notices already told in this print
  bool avisar(const QString& texto);
};

}  // namespace corwprint
