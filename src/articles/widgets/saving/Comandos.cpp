// The side bar's commands: new article with the next free number, delete,
// save with the cost-change confirmation, data sheet, look-up, report,
// close, cancel and the quick creation.
#include "articles/widgets/frmMA_Articulos.h"
#include "articles/DatosArticulo.h"

#include "articles/widgets/costos/FrmConfirmar.h"
#include "articles/widgets/saving/Grabacion.h"
#include "config/Cfg.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/ImpresorReportes.h"
#include "platform/corwprint/VisorPlanilla.h"
#include "platform/interaction/BusyScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace articulos::grabacion;

namespace {

// What the confirmation window reads of this window.
class AnfitrionArticulos : public AnfitrionConfirmar {
 public:
  explicit AnfitrionArticulos(frmMA_Articulos& v) : v_(v) {}
  QString CodigoArticulo() const override { return v_.txtFields[0]->text(); }
  QString NumeroMoneda() const override { return QString::number(v_.CmbMoneda->currentIndex() + 1); }

 private:
  frmMA_Articulos& v_;
};

}  // namespace

QString frmMA_Articulos::CodigoTomado() {
  Edicion.codigoTomado = true;
  QLineEdit* caja = txtFields[0];
  const articulos::CodigoOcupado o = articulos::GrabacionArticulo(db()).CodigoTomado(caja->text());
  if (!o.codigoNuevo.isEmpty())
    caja->setText(o.codigoNuevo);
  else
    caja->setEnabled(true);  // locked while an article is edited: opened to be changed
  return o.mensaje;
}

bool frmMA_Articulos::ConfirmarCambioCosto(const QString& titulo, const QString& moneda, bool insumos) {
  AnfitrionArticulos anfitrion(*this);
  return FrmConfirmar::Confirmar(anfitrion, this, titulo, moneda, insumos);
}

void frmMA_Articulos::UtilCor1_click(QString& key) {
  // While an article loads, a command would act on half a window.
  if (ui::BusyScope::busy(this)) return;
  vb::ErrorProtocol e(tratarError(QStringLiteral("UtilCor1_click")));
  pCancelar = false;
  pAceptar = false;
  const QString clave = key.toUpper();
  const auto focoEnCodigo = [&] {
    e.run([&] {
      QLineEdit* codigo = txtFields[0];
      codigo->setFocus();
      codigo->selectAll();
    });
  };

  // The save or the delete; false when it failed (and said so). An error
  // that escapes it counts as a failure too.
  const auto actualizar = [&] {
    Edicion.campoInvalido = false;
    bool hecho = false;
    e.run([&] {
      ActualizarDatos();
      hecho = true;
    });
    if (!hecho) Edicion.campoInvalido = true;
    return !Edicion.campoInvalido;
  };

  // The bar sends "CARGARAPIDA"; the item's caption is "Carga Rapida".
  if (clave == u"CARGARAPIDA" || clave == u"CARGA RAPIDA") {
    e.run([&] { CmdBaseMaestra_Click(); });
  } else if (clave == u"NUEVO") {
    if (HayCambios() && !confirmaAbandonarEdicion()) return;
    // A code refused as taken kept the old values on screen; a new article
    // starts clean.
    Edicion.codigoTomado = false;
    e.run([&] { Inicializa(); });
    e.run([&] {
      Edicion.PonerModo(articulos::ModoEdicion::Alta);
    });
    e.run([&] {
      const QString mayor = datos().MayorCodigoNumerado();
      const QString propuesta = QString::number(static_cast<qint64>(vb::Val(mayor)) + 1);
      txtFields[0]->setText(propuesta);
      // A highest code longer than its successor (leading zeros) hides the
      // real order: the free numbers are searched instead.
      if (mayor.size() > propuesta.size()) BuscaNumeroDisponible();
    });
    focoEnCodigo();
  } else if (clave == u"BORRAR") {
    // The item follows the price right; a key or a call does too.
    if (!Edicion.modificaPrecio) return;
    if (ui::MsgBox(QStringLiteral("Confirma la baja de este registro?"),
                   ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2, QStringLiteral("Atención!")) != ui::vbYes)
      return;
    Edicion.PonerModo(articulos::ModoEdicion::Baja);
    const bool borrado = actualizar();
    if (borrado) {
      Edicion.PonerModo(articulos::ModoEdicion::Ninguno);
      e.run([&] { Inicializa(); });
      focoEnCodigo();
    } else {
      // The article is still stored: the window goes on editing it.
      Edicion.PonerModo(articulos::ModoEdicion::Modificacion);
    }
  } else if (clave == u"GRABAR") {
    Edicion.grabando = true;
    bool valido = false;
    e.run([&] { valido = DatosValidos(); });
    bool costoCambiado = false;
    const QString titulo = QStringLiteral("El cambio en el Costo del Articulo ") + vb::Trim(txtFields[0]->text()) +
                           QStringLiteral(" afecta el costo de los siguientes articulos:");
    const QString moneda = QString::number(CmbMoneda->currentIndex() + 1);
    if (valido && !Edicion.campoInvalido) {
      if (!pBorrador) {
        e.run([&] {
          costoCambiado = util().ValorMoneda(texto(txtFields, QStringLiteral("Costo"))) != Edicion.Originales().costo;
          // The quotations that use the article, before it is stored.
          if (costoCambiado) ConfirmarCambioCosto(titulo, moneda, false);
        });
      }
      // A failed save keeps everything the user typed, pushes no cost and
      // reports nothing as done.
      if (actualizar()) {
        // The articles built from this one, now that its cost is stored.
        if (costoCambiado) e.run([&] { ConfirmarCambioCosto(titulo, moneda, true); });
        if (pLlamadaInterna) {
          QString cerrar = QStringLiteral("CERRAR");
          UtilCor1_click(cerrar);
          // The caller learns that the article was saved, not cancelled.
          pCancelar = false;
          pAceptar = true;
        } else {
          e.run([&] { Inicializa(); });
          focoEnCodigo();
          pAceptar = true;
        }
      }
    }
    Edicion.grabando = false;
    SSTab1->setCurrentIndex(0);
  } else if (clave == u"PLANILLA") {
    e.run([&] {
      corwprint::VisorPlanilla::instancia().MostrarPlanilla(articulos::DatosArticulo::ConsultaPlanilla(),
                                                            db().gConnString, QStringLiteral("Artículos"),
                                                            QStringLiteral("ARTICULO"));
    });
  } else if (clave == u"CONSULTAR") {
    e.run([&] { ConsultarCampo(); });
  } else if (clave == u"REPORTE") {
    e.run([&] {
      const QString seleccion = QStringLiteral("{V_MA_ARTICULOS.IdArticulo}=") +
                                valorsql::texto(db(), util().FormatoCodigo(vb::Trim(txtFields[0]->text()), 25));
      corwprint::ImpresorReportes& impresor = corwprint::ImpresorReportes::instancia();
      impresor.EmpezarImpresion();
      impresor.ImprimirReporte(
          QStringLiteral("MA_ART5"), {QString(), QString()}, seleccion, db().gConnString,
          {vb::Variant(corwprint::ImpresorReportes::Formula(QStringLiteral("NombreEmpresa"), Cfg(QStringLiteral("NOMBRE"))))},
          QStringLiteral("PreciosHistoricos"), QStringLiteral("Saldos"), QStringLiteral("Lista de Precios"));
    });
  } else if (clave == u"CERRAR") {
    // Closing runs the unload handling (and asks first over unsaved edits).
    bool cerrada = false;
    e.run([&] { cerrada = close(); });
    if (cerrada) pCancelar = true;
  } else if (clave == u"CANCELAR") {
    if (ui::MsgBox(QStringLiteral("¿Realmente desea abandonar la carga de datos?"),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("Aviso al Operador")) != ui::vbYes)
      return;
    if (pLlamadaInterna) {
      MarcarSinCambios();
      QString cerrar = QStringLiteral("CERRAR");
      UtilCor1_click(cerrar);
    } else {
      e.run([&] { Inicializa(); });
      focoEnCodigo();
      Edicion.grabando = false;
    }
  }
}
