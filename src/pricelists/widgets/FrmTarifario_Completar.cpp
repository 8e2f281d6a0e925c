// Fill-down of a column ("Co&mpletar"), the articles of the list that also
// stand in other lists feeding the article master ("&Buscar" of the third
// tab), and publishing the list as a catalogue ("Publicar Lista").
#include "FrmTarifario.h"
#include "data/Accesos.h"

#include "pricelists/DatosTarifario.h"
#include "pricelists/FilaTarifario.h"

#include "common/widgets/Dll_Display.h"
#include "common/Lanzador.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QFileInfo>
#include <QLineEdit>
#include <array>
#include <vector>

namespace {

using accesos::util;
using accesos::db;

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

// ---- fill-down -------------------------------------------------------------------------

// Every cell goes through the editor's own confirmation, with the value
// checked under the column's own field as a typed value is. The whole fill is
// one transaction: when a cell is refused, or a save fails, nothing of the
// fill stays, in the database or on the screen.
void FrmTarifario::cmdCompletar_Click() {
  if (ui::MsgBox(QStringLiteral("Muy importante...") + kCrLf +
                     QStringLiteral("Esta opcion copia el contenido el primer campo seleccionado, al resto de los "
                                    "campos seleccionados") +
                     kCrLf + QStringLiteral("-Esta seguro de Continuar...?"),
                 ui::vbYesNo + ui::vbQuestion, QStringLiteral("Atención!")) != ui::vbYes)
    return;

  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  QLineEdit* edt = CvDbGrid1->txtEdit;
  vb::ErrorProtocol e([this](const vb::VbError& err) {
    Edicion.completando = false;
    return util().TratarError(err, 18, QStringLiteral("Aviso al operador"));
  });

  QString valor;
  int desde = 0, hasta = -1, col = 0;
  e.run([&] {
    desde = g->Row();
    col = g->Col();
    hasta = g->RowSel();
    // The first cell's value, typed into the others as its text.
    valor = FilaTarifario::texto(CvDbGrid1->Valor(desde, col));
  });
  // The rows as they are (values and texts), to be put back when the fill does not stay.
  struct Celda {
    vb::Variant valor;
    QString texto;
  };
  std::vector<std::vector<Celda>> antes;
  for (int r = desde; r <= hasta; ++r) {
    std::vector<Celda> fila;
    for (int c = 0; c < g->Cols(); ++c) fila.push_back({CvDbGrid1->Valor(r, c), g->TextMatrix(r, c)});
    antes.push_back(std::move(fila));
  }

  int rechazada = 0;
  const DatosTarifario::Completado hecho = DatosTarifario::Completar(db(), [&] {
    for (int r = desde; r <= hasta && rechazada == 0 && !e.left(); ++r) {
      e.run([&] {
        g->setRow(r);
        g->setCol(col);
      });
      // A cell the user could not type into is left as it is.
      bool editable = false;
      e.run([&] { editable = ColEdit(col, r); });
      if (!editable) continue;
      e.run([&] {
        ponerEntrada(r, col, valor);
        edt->setText(valor);
      });
      e.run([&] {
        TextPropiedades(edt, col);
        CampoActivo = edt;
      });
      e.run([&] {
        std::int16_t tecla = corwprint::CamposForm::kEnter;
        std::int16_t shift = 0;
        Edicion.huboError = false;
        Edicion.completando = true;
        CvDbGrid1_txtEditKeyDown(tecla, shift);
        Edicion.completando = false;
        if (Edicion.huboError) rechazada = r;
      });
    }
    return rechazada == 0 && !e.left();
  });
  // A commit that failed is told as any other error of the fill.
  if (hecho.error) e.run([&] { throw *hecho.error; });
  const bool grabado = hecho.grabado;
  // The editor has nothing more to show: leaving a cell must not write it back.
  edt->setVisible(false);
  if (!grabado) {
    for (int r = desde; r <= hasta; ++r) {
      const std::vector<Celda>& fila = antes[std::size_t(r - desde)];
      for (int c = 0; c < int(fila.size()); ++c) CvDbGrid1->setValor(r, c, fila[std::size_t(c)].valor, fila[std::size_t(c)].texto);
    }
  }
  Edicion.completando = false;
  if (desde <= g->Rows() - 1) {
    g->setCol(col);
    g->setRow(desde);
  }
  common::gDisplay().CartelCerrar();
  if (rechazada != 0) {
    const QString articulo = vb::Trim(filaTarifario(rechazada).articulo);
    ui::MsgBox(QStringLiteral("No se pudo completar ") +
                   (articulo.isEmpty() ? QStringLiteral("la fila %1").arg(rechazada)
                                       : QStringLiteral("el artículo ") + articulo) +
                   QStringLiteral("; no se modificó ninguna celda."),
               ui::vbExclamation, QStringLiteral("Aviso al Usuario"));
    return;
  }
  // Left at the error dialog, or the commit failed: that has been told.
  if (!grabado) return;
  ui::MsgBox(QStringLiteral("Proceso Finalizado!!!"), ui::vbInformation, QStringLiteral("Aviso al Usuario"));
}

// ---- other lists feeding the article master ---------------------------------------------

void FrmTarifario::CmdBuscarOtras_Click() {
  ui::FlexGrid* g = MSHFlexGrid1;
  g->Clear();
  std::array<QString, 8> clases;
  for (int n = 1; n <= 8; ++n) clases[std::size_t(n - 1)] = Edicion.ajustes.nombreClase[n];
  const DatosTarifario::Tabla t = datosLista().OtrasListasVinculadas(clases);
  // A failed query has been reported by the data-access object: the grid stays empty.
  if (!t.leida) return;
  const int n = int(t.titulos.size());
  const QList<QStringList>& filas = t.filas;
  const QStringList& titulos = t.titulos;

  g->setRedraw(false);
  g->setFixedRows(0);
  g->setFixedCols(0);
  g->setRows(int(filas.size()) + 1);
  g->setCols(n + 1);
  g->setFixedRows(1);
  g->setFixedCols(1);
  for (int c = 0; c < n; ++c) g->setTextMatrix(0, c + 1, titulos[c]);
  for (qsizetype r = 0; r < filas.size(); ++r)
    for (int c = 0; c < n; ++c) g->setTextMatrix(int(r) + 1, c + 1, filas[r][c]);
  g->setRedraw(true);
}

// ---- publishing ---------------------------------------------------------------------

QString FrmTarifario::ProgramaCatalogo() {
#ifdef Q_OS_WIN
  return QStringLiteral("PublicaCatalogo.exe");
#else
  return QStringLiteral("PublicaCatalogo");
#endif
}

// The catalogue program gets the connection items as one launch text. In the
// place of the password it gets the database name, which a program of the
// suite reads as "the password stored for the user": no password is ever
// seen on a command line.
void FrmTarifario::cmdSubirLista_Click() {
  const QString programa = util().ConBarra(vb::App::Path()) + ProgramaCatalogo();
  if (!QFileInfo(programa).isFile()) {
    ui::MsgBox(QStringLiteral("No está instalado el programa de publicación de catálogos:") + kCrLf + programa +
                   kCrLf + QStringLiteral("Comuniquese con su proveedor de sistemas"),
               ui::vbCritical, QStringLiteral("Aviso al Operador"));
    return;
  }
  const DB_Dll& d = db();
  const QString lanzamiento = QStringLiteral("@server=") + d.gServidor + QStringLiteral("; @dbname=") + d.gDBName +
                              QStringLiteral(";@usuario=") + d.gUsuario + QStringLiteral("; @Password=") + d.gDBName +
                              QStringLiteral("; @ParametroAdicional=") + vb::Trim(txtFields[0]->text()) +
                              QStringLiteral("|modocatalogo; vesk@");
  qint64 tarea = 0;
  if (!common::IniciarProceso(programa, {lanzamiento}, &tarea))
    ui::MsgBox(QStringLiteral("No se pudo iniciar el programa de publicación de catálogos:") + kCrLf + programa,
               ui::vbCritical, QStringLiteral("Aviso al Operador"));
}
