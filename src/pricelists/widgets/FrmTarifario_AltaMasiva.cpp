// The "Insertar" buttons: adding to the list, at once, every article of a
// date, of the load filters, of a brand, supplier, rubro or family, of the
// whole master or of another list (DatosTarifarioAlta adds them, in one
// transaction, under the window's notice); and starting the global
// price-increase program.
#include "FrmFiltrosCarga.h"
#include "data/Accesos.h"
#include "FrmTarifario.h"

#include "pricelists/DatosTarifarioAlta.h"
#include "pricelists/DatosTarifarioConsultas.h"
#include "pricelists/EdicionFilaTarifario.h"
#include "pricelists/FilaNuevaLista.h"
#include "pricelists/TrabajoAparte.h"

#include "common/widgets/Dll_Display.h"
#include "common/Lanzador.h"
#include "common/widgets/Lbf_CtrlDisplay.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace {

using accesos::util;
using accesos::db;

bool es(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

const QString kAviso = QStringLiteral("Aviso al Operador");

// The notice of an add: the article being read and a line of dots that
// grows by one per article up to 29. The user's cancel (its button, or
// closing it) is asked about; true when the add is to stop. The add runs on
// a worker: the notice is shown, and the user asked, on the window's thread
// while the add waits.
class Aviso {
 public:
  explicit Aviso(int intervalo) : intervalo_(intervalo) {
    ui::runOnUi([] { common::gDisplay().CartelInicio(QStringLiteral("Asignando Datos!!!"), true); });
    reloj_.start();
  }
  ~Aviso() {
    ui::runOnUi([] { common::gDisplay().CartelCerrar(); });
  }

  bool detener(const QString& articulo) {
    puntos_ = (puntos_ + 1) % 30;
    // Showing every article would cost more than adding it: the notice is
    // refreshed, and the cancel looked at, once per interval.
    if (intervalo_ > 0 && reloj_.isValid() && reloj_.elapsed() < proximo_) return false;
    bool detenerlo = false;
    ui::runOnUi([&] { detenerlo = mostrar(articulo); });
    proximo_ = reloj_.elapsed() + intervalo_;
    return detenerlo;
  }

 private:
  // On the window's thread.
  bool mostrar(const QString& articulo) {
    bool pedido = false;
    common::Dll_Display& d = common::gDisplay();
    d.CartelMostrar(pedido, vb::Variant(QStringLiteral("Asignando Datos")), vb::Variant(vb::Trim(articulo)),
                    vb::Variant(QString(puntos_, u'.')));
    const common::Lbf_CtrlDisplay* ventana = d.VentanaActual();
    if (!ventana || !ventana->isVisible()) pedido = true;
    if (!pedido) return false;
    d.CartelCerrar();
    if (ui::MsgBox(QStringLiteral("Desea Cancelar el Proceso?"), ui::vbYesNo + ui::vbQuestion,
                   QStringLiteral("Atención!")) == ui::vbYes)
      return true;
    d.CartelInicio(QStringLiteral("Asignando Datos"), true);
    return false;
  }


 private:
  int intervalo_;
  int puntos_ = 0;
  QElapsedTimer reloj_;
  qint64 proximo_ = 0;
};

}  // namespace

// ---- the buttons -------------------------------------------------------------------

void FrmTarifario::CmdOpcion_Click(int Index) {
  // A bulk add is running: a second click waits for nothing and does nothing.
  if (ui::BusyScope::busy(this)) return;
  if (Index != 4 && Index != 5 && CvDbGrid1->PaginaActual() != CvDbGrid1->UltimaPagina()) {
    ui::MsgBox(QStringLiteral("Para agregar artículos a la lista deberá moverse al final de la misma.\r\n"
                              "Una vez allí vuelva a intentarlo."),
               ui::vbInformation, QStringLiteral("Aviso al Usuario"));
    return;
  }
  const QString tag = ui::Tag(CmdOpcion[Index]);
  if (es(tag, "Aumentar%")) {
    aumentarPorcentaje();
    return;
  }
  if (es(tag, "AplicarFormulas")) {
    AplicarFormulas();
    return;
  }
  QString origen;
  QString condicion;
  if (condicionAlta(tag, origen, condicion)) AgregarArticulos(origen, condicion);
}

bool FrmTarifario::condicionAlta(const QString& tag, QString& origen, QString& condicion) {
  origen = QStringLiteral("V_MA_ARTICULOS");
  condicion.clear();
  auto& dc = corwprint::DialogoConsulta::instancia();
  using Alta = DatosTarifarioConsultas::Alta;
  // A look-up by key column over the gateway's statement; the chosen key, "" for none.
  const auto elegir = [&](const char* clave, Alta cual, const QString& texto1, int numero) {
    dc.CampoClave = QLatin1String(clave);
    dc.MostrarConsulta(DatosTarifarioConsultas::ConsultaAlta(cual), nullptr, texto1, {}, {}, {}, numero, {}, this);
    return dc.ValorElegido;
  };

  if (es(tag, "FechadeAlta")) {
    const QString respuesta =
        ui::InputBox(QStringLiteral("Insertar los articulos modificados en la fecha:"),
                     QStringLiteral("Impresion de etiquetas "),
                     vb::Format(vb::Variant(vb::Today()), QStringLiteral("dd/mm/yyyy")) + QStringLiteral(" 00:00:00"));
    if (respuesta.isEmpty()) return false;
    const std::optional<vb::Date> fecha = vb::parseDate(vb::Trim(respuesta));
    if (!fecha) {
      ui::MsgBox(QStringLiteral("Fecha incorrecta!"), ui::vbOKOnly);
      return false;
    }
    condicion = DatosTarifarioConsultas::CondicionFechaAlta(db(), *fecha);
    return true;
  }
  if (es(tag, "Filtros")) {
    if (!FiltrosCarga) FiltrosCarga = new FrmFiltrosCarga(this);
    if (es(Edicion.tipo, "V")) FiltrosCarga->SinComodato = true;
    ui::ShowModal(FiltrosCarga.data(), this);
    condicion = FiltrosCarga->Where;
    if (FiltrosCarga->Cancelar) return false;
    // An accepted filter is not offered again: the next use starts empty.
    delete FiltrosCarga.data();
    return true;
  }
  if (es(tag, "IDRUBRO") || es(tag, "IDTIPO")) {
    const bool rubro = es(tag, "IDRUBRO");
    const Alta cual = rubro ? Alta::Rubro : Alta::Tipo;
    const QString clave =
        vb::Trim(elegir(rubro ? "IdRubro" : "IdTipo", cual, rubro ? QStringLiteral("IDRUBRO") : QStringLiteral("IDTIPO"), 0));
    if (clave.isEmpty()) return false;
    condicion = DatosTarifarioConsultas::CondicionAlta(db(), cual, clave);
    return true;
  }
  if (es(tag, "Proveedor")) {
    // No choice is a choice: the articles without a supplier account.
    const QString clave = elegir("Codigo", Alta::Proveedor, {}, 0);
    condicion = DatosTarifarioConsultas::CondicionAlta(db(), Alta::Proveedor, clave);
    return true;
  }
  if (es(tag, "IDFamilia")) {
    const QString clave = vb::Trim(elegir("IDFAMILIA", Alta::Familia, {}, -1));
    if (clave.isEmpty()) return false;
    // Every family whose code begins with the chosen one.
    condicion = DatosTarifarioConsultas::CondicionAlta(db(), Alta::Familia, clave);
    return true;
  }
  if (es(tag, "TodosLosArticulos")) {
    return ui::MsgBox(QStringLiteral("¿Desea Insertar todas los articulos en la Lista de Precios?"),
                      ui::vbYesNo + ui::vbInformation, QStringLiteral("Atención")) == ui::vbYes;
  }
  if (es(tag, "OtraLista")) {
    const QString clave = elegir("IdLista", Alta::OtraLista, {}, 0);
    if (vb::Trim(clave).isEmpty()) return false;
    origen = QStringLiteral("V_TARIFARIO");
    // The rows of every list with that code, purchase and sales alike.
    condicion = DatosTarifarioConsultas::CondicionAlta(db(), Alta::OtraLista, clave);
    return true;
  }
  return false;
}

// ---- adding ------------------------------------------------------------------------

void FrmTarifario::AgregarArticulos(const QString& Origen, const QString& Condicion) {
  const ui::BusyScope ocupado(this);
  if (!ocupado) return;
  DatosTarifarioAlta::Alta alta;
  alta.origen = Origen;
  alta.condicion = Condicion;
  alta.cabecera = CabeceraNueva();
  // The master's prices, or the other list's, as this list keeps them.
  alta.iva = IvaParaLista();
  alta.maestroConIva = PreciosMaestroConIva();
  alta.claseVenta = static_cast<int>(vb::Val(AjustesTarifario::ClaseVentaAhora()));
  const bool vinculada = alta.cabecera.vinculada;
  const QString lista = util().FormatoCodigo(vb::Trim(txtFields[0]->text()), 4);
  const QString tipo = vb::Trim(Edicion.tipo);
  const int intervalo = Edicion.intervaloAviso;
  // The window takes no other command while the add runs; the notice, a
  // window of its own, stays usable. The add holds its transaction on a
  // connection of its own, off this thread, which serves the notice.
  setEnabled(false);
  DatosTarifarioAlta::Resultado r;
  try {
    trabajoaparte::Correr(db(), [&](DB_Dll& propia) {
      std::optional<Aviso> aviso;
      r = DatosTarifarioAlta::Agregar(
          propia, alta,
          [&] {
            // Another station adding to the list now finishes first: what it
            // added is then in the list, and is not added twice nor counted here.
            EdicionFilaTarifario::ReservarLista(propia, lista, tipo);
            aviso.emplace(intervalo);
          },
          [&](const QString& articulo) { return aviso->detener(articulo); });
      return !r.error;
    });
  } catch (const vb::VbError& e) {
    // The add's connection could not be opened: nothing was written.
    r.error = e;
  }
  setEnabled(true);

  if (r.error) {
    ui::MsgBox(QStringLiteral("No se pudieron agregar los artículos: la lista quedó como estaba.\r\n") +
                   r.error->Description,
               ui::vbCritical, kAviso);
  } else if (r.cancelado) {
    ui::MsgBox(QStringLiteral("Proceso cancelado: no se agregó ningún artículo a la lista."), ui::vbInformation,
               kAviso);
  } else if (r.agregados > 0) {
    QString mensaje = QStringLiteral("Se agregaron satisfactoriamente ") + QString::number(r.agregados) +
                      QStringLiteral(" Items");
    if (vinculada)
      mensaje += QStringLiteral("\r\nDe estos hay ") + QString::number(r.enOtras) +
                 QStringLiteral(" items que se repiten en otras listas que influyen en el maestro de artículos al "
                                "igual que esta.");
    ui::MsgBox(mensaje, ui::vbQuestion, kAviso);
    HabilitaFiltros(true);
    ui::SetDataField(CvDbGrid1->txtEdit, QStringLiteral("IDARTICULO"));
  } else if (r.huboFilas) {
    ui::MsgBox(QStringLiteral("No se han agregado Items, Posiblemente los Artículos ya existían en la lista, en el "
                              "proceso el sistema solamente agrega Artículos que no existen en la lista!"),
               ui::vbCritical, kAviso);
  } else {
    ui::MsgBox(QStringLiteral("No existen Items, con los criterios seleccionados"), ui::vbQuestion, kAviso);
  }

  // The grid shows the list again: its rows counted anew, the current page reloaded.
  vb::ErrorProtocol e(tratarError(QStringLiteral("CmdOpcion")));
  e.run([&] {
    CvDbGrid1->OlvidarConteo();
    CvDbGrid1->CargarPaginas();
  });
}

// ---- the global price increase ---------------------------------------------------

QString FrmTarifario::ProgramaAumentoGlobal() {
#ifdef Q_OS_WIN
  const QString nombre = QStringLiteral("aumentoglobal.exe");
#else
  const QString nombre = QStringLiteral("aumentoglobal");
#endif
  return util().ConBarra(vb::App::Path()) + nombre;
}

void FrmTarifario::aumentarPorcentaje() {
  auto& dc = corwprint::DialogoConsulta::instancia();
  dc.CampoClave = QStringLiteral("IdLista");
  // The lists of the window's own type.
  dc.MostrarConsulta(DatosTarifarioConsultas::ListasDelTipo(db(), Edicion.tabla, Edicion.tipo), nullptr, {}, {}, {}, {}, 0,
                     {}, this);
  const QString clave = dc.ValorElegido;
  if (vb::Trim(clave).isEmpty()) return;

  const QString programa = ProgramaAumentoGlobal();
  if (!QFileInfo(programa).isFile()) {
    ui::MsgBox(QStringLiteral("El programa de aumento global de precios no está instalado.\r\nNo se encontró ") +
                   QDir::toNativeSeparators(programa),
               ui::vbCritical, kAviso);
    return;
  }
  // The program starts with the connection's items and the launch text's
  // marker in place of the password, the list's code and type as its extra
  // parameter.
  QString comando = QStringLiteral("SHELL:") + QFileInfo(programa).fileName();
  QString parametro = clave + u'|' + Edicion.tipo;
  std::int32_t resultado = 0;
  common::MenuExes(comando, parametro, resultado);
}
