// The article's code and numbering, the in-store barcode, the unit
// coefficient boxes, the size, colour and sex lists and the three launchers
// (variants window, unit-equivalence program, stock-card program).
#include "articles/widgets/frmMA_Articulos.h"
#include "articles/DatosArticulo.h"
#include "data/Accesos.h"

#include "articles/NumeracionArticulos.h"
#include "commandbar/widgets/UtilCor.h"
#include "common/widgets/Dll_Display.h"
#include "articles/widgets/variants/frmArtTalles.h"
#include "frmMA_Articulos.h"
#include "articles/DatosArticulo.h"
#include "data/widgets/AccesosVentana.h"
#include "articles/NumeracionArticulos.h"
#include "commandbar/widgets/UtilCor.h"
#include "common/widgets/Dll_Display.h"
#include "common/Formato.h"
#include "common/Lanzador.h"
#include "config/Cfg.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/ExisteArticulo.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using accesos::util;
using accesos::campos;
using accesos::db;

const QString kAvisoOperador = QStringLiteral("Aviso al operador");

// The suite's programs the launchers start, in the program folder.
const QString kProgramaFichaStock = QStringLiteral("fichastock");
const QString kProgramaEquivalencias = QStringLiteral("equivalencias");

bool existeArticulo(QString codigo) {
  ado::Recordset rs;
  return lookup::ExisteArticulo(codigo, rs);
}

}  // namespace

// ---- numbering --------------------------------------------------------------------------

void frmMA_Articulos::cmdBuscaHuecos() {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  const int r = ui::MsgBox(QStringLiteral("Esta opcion busca el primer numero disponible para un Alta, no el ultimo. "
                                          "(hueco en la numeracion)\r\nEsta seguro de continuar...!"),
                           ui::vbYesNo | ui::vbQuestion, kAvisoOperador);
  if (r != ui::vbYes) return;
  QLineEdit* codigo = txtFields[0];
  articulos::Numeracion n;
  e.run([&] { n = articulos::LeerNumeracion(db()); });
  e.run([&] {
    if (n.leida) codigo->setText(articulos::PrimerNumeroLibre(n));
  });
  // The number may still be some article's barcode: then the next after the
  // highest.
  e.run([&] {
    if (!vb::Trim(codigo->text()).isEmpty() && existeArticulo(codigo->text()))
      codigo->setText(QString::number(n.mayor + 1));
  });
  e.run([&] {
    if (Edicion.ajustes.rellenarCodigo && Edicion.ajustes.anchoCodigo > 0)
      codigo->setText(vb::Format(vb::Variant(codigo->text()), QString(Edicion.ajustes.anchoCodigo, u'0')));
  });
  e.run([&] { codigo->setFocus(); });
}

void frmMA_Articulos::BuscaNumeroDisponible() {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  common::Dll_Display& aviso = common::gDisplay();
  e.run([&] {
    aviso.CartelInicio(QStringLiteral("Buscando Numero disponible"), true);
    ui::letEventsRun();
  });
  articulos::Numeracion n;
  e.run([&] { n = articulos::LeerNumeracion(db()); });
  bool cancelado = false;
  e.run([&] { aviso.CartelMostrar(cancelado); });
  e.run([&] {
    QLineEdit* codigo = campoPorDato(QStringLiteral("idarticulo"));
    if (!cancelado && codigo && n.hueco) codigo->setText(QString::number(*n.hueco));
  });
  e.run([&] { aviso.CartelCerrar(); });
  if (cancelado) return;
  e.run([&] {
    if (QLineEdit* codigo = campoPorDato(QStringLiteral("idarticulo"))) codigo->setFocus();
  });
}

void frmMA_Articulos::ToolbarCodigo_ButtonClick(int index) {
  if (index == 1) cmdBuscaHuecos();
  else if (index == 3) ConsultaFichaStock();
}

std::function<void(const QString&, const QString&, bool)> frmMA_Articulos::AbrirVariantes =
    articulos::variantes::AbrirVentanaVariantes;

// ---- launchers --------------------------------------------------------------------------

bool frmMA_Articulos::lanzarPrograma(const QString& programa, const QString& parametro) {
  // The launch text goes as one argument, so a code with blanks arrives
  // whole; it carries the session's connection, never the user's password.
  const QString ruta = util().ConBarra(vb::App::Path()) + programa;
  qint64 tarea = 0;
  const bool iniciado = common::IniciarProceso(ruta, {common::TextoLanzamiento(parametro)}, &tarea);
  if (!iniciado)
    ui::MsgBox(QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas"), ui::vbCritical,
               QStringLiteral("Atencion"));
  return iniciado;
}

void frmMA_Articulos::ConsultaFichaStock() {
  lanzarPrograma(kProgramaFichaStock, QStringLiteral("@IDARTICULO=") + vb::Trim(txtFields[0]->text()));
}

void frmMA_Articulos::CmdUnidadesDeMedida_Click() {
  QLineEdit* codigo = campoPorDato(QStringLiteral("IDARTICULO"));
  lanzarPrograma(kProgramaEquivalencias, codigo ? codigo->text() : QString());
}

void frmMA_Articulos::cmdTalles_Click() {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  QLineEdit* codigo = campoPorDato(QStringLiteral("idArticulo"));
  bool existe = false;
  e.run([&] { existe = codigo && existeArticulo(vb::Trim(codigo->text())); });
  if (!existe) {
    ui::MsgBox(QStringLiteral("Debe grabar el articulo para poder ingresar al detalle."), ui::vbInformation,
               QStringLiteral("Aviso"));
    return;
  }
  const bool lados = vb::EqualsNoCase(vb::Trim(Cfg(QStringLiteral("SincronizaPrecios"))), u"SI");
  QLineEdit* descripcion = campoPorDato(QStringLiteral("descripcion"));
  if (!AbrirVariantes) {
    ui::MsgBox(QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas"), ui::vbCritical,
               QStringLiteral("Atencion"));
    return;
  }
  e.run([&] { AbrirVariantes(codigo->text(), descripcion ? descripcion->text() : QString(), lados); });
}

// ---- barcode ----------------------------------------------------------------------------

void frmMA_Articulos::cmdDV_Click() {
  if (QLineEdit* caja = campoPorDato(QStringLiteral("CodigoBarra")))
    caja->setText(articulos::CodigoBarraInterno(caja->text()));
}

// ---- coefficient boxes ------------------------------------------------------------------

void frmMA_Articulos::coeficienteGotFocus(QLineEdit* caja) {
  caja->setSelection(0, static_cast<int>(vb::Trim(caja->text()).size()));
  caja->setStyleSheet(QStringLiteral("background-color: #%1")
                          .arg(QString::number(estadoConfig().gColorFondo & 0xFFFFFF, 16).rightJustified(6, u'0')));
}

void frmMA_Articulos::coeficienteKeyDown(QLineEdit* caja, int& KeyCode) {
  if (!campos().EsTeclaAvance(KeyCode)) return;
  CampoValida(caja);
  if (!Edicion.campoInvalido) campos().MoverFoco(KeyCode, caja);
  KeyCode = 0;
}

void frmMA_Articulos::TxtCoeficiente_GotFocus(int Index) { coeficienteGotFocus(TxtCoeficiente[Index]); }
void frmMA_Articulos::txtCoefEAN_GotFocus(int Index) {
  coeficienteGotFocus(txtCoefEAN[Index]);
  UtilCor1->setConsultaEnabled(!vb::Trim(ui::Tag(txtCoefEAN[Index])).isEmpty());
}
void frmMA_Articulos::TxtCoeficiente_KeyDown(int Index, int& KeyCode, int) {
  QLineEdit* caja = TxtCoeficiente[Index];
  coeficienteKeyDown(caja, KeyCode);
  UtilCor1->setConsultaEnabled(!vb::Trim(ui::Tag(caja)).isEmpty());
}
void frmMA_Articulos::txtCoefEAN_KeyDown(int Index, int& KeyCode, int) { coeficienteKeyDown(txtCoefEAN[Index], KeyCode); }
void frmMA_Articulos::TxtCoeficiente_LostFocus(int Index) { TxtCoeficiente[Index]->setStyleSheet(QString()); }
void frmMA_Articulos::txtCoefEAN_LostFocus(int Index) { txtCoefEAN[Index]->setStyleSheet(QString()); }

// ---- sizes, colours and sexes -----------------------------------------------------------

void frmMA_Articulos::CargaTallesColores() {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  auto cargar = [&](const char* clave, QStringList& habilitados, QComboBox* lista) {
    std::optional<vb::Variant> fila;
    e.run([&] { fila = articulos::DatosArticulo(db()).ValorConfiguracion(QString::fromLatin1(clave)); });
    e.run([&] {
      if (!fila) return;
      const vb::Variant& valor = *fila;
      common::SeparaTexto(valor.isNull() ? QString() : valor.toString(), QStringLiteral(","), habilitados);
      lista->clear();
      // The spare element SeparaTexto leaves at the end is no size.
      for (qsizetype i = 0; i + 1 < habilitados.size(); ++i) lista->addItem(habilitados.at(i));
    });
  };
  cargar("TallesHabilitados", Edicion.tallesHabilitados, dpdTalle);
  cargar("ColoresHabilitados", Edicion.coloresHabilitados, dpdColor);
  e.run([&] {
    const bool lados = vb::EqualsNoCase(vb::Trim(Cfg(QStringLiteral("SincronizaPrecios"))), u"SI");
    const QStringList items =
        lados ? QStringList{QStringLiteral("D - DERECHA"), QStringLiteral("I - IZQUIERA"),
                            QStringLiteral("U - UNICO / INDISTINTO")}
              : QStringList{QStringLiteral("H - HOMBRE"), QStringLiteral("M - MUJER"), QStringLiteral("U - UNISEX"),
                            QStringLiteral("J - JUNIOR"), QStringLiteral("O - OTROS")};
    for (const QString& item : items) dpdSexo->addItem(item + QString(100, u' ') + item.left(1));
  });
  e.run([&] {
    for (QComboBox* lista : {dpdTalle, dpdColor, dpdSexo})
      if (lista->count() > 0) lista->setCurrentIndex(0);
  });
}
