// Saving and deleting an article. The window reads its controls into the
// article's record; the headless save writes the row, its satellites and
// every follow-up in one transaction on the session's connection: either all
// of it is written or none of it. What goes to the other databases is noted
// in their outboxes inside that transaction, so it is committed with the
// save, and sent once the commit is done: the very statements committed.
#include "articles/widgets/frmMA_Articulos.h"
#include "articles/DatosArticulo.h"
#include "articles/widgets/saving/Grabacion.h"
#include "articles/ListasDelArticulo.h"
#include "data/Accesos.h"

#include "common/SentenciaSQL.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/ListaProveedor.h"
#include "pricelists/PoliticasPrecios.h"
#include "replication/Replicacion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Field.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QLineEdit>

#include <optional>
#include <utility>

namespace {

constexpr std::int32_t kNativoDuplicado = ado::native::kDuplicateKey;

using accesos::db;
using accesos::util;


}  // namespace

QString frmMA_Articulos::CodigoArticuloGuardado() const {
  QLineEdit* caja = campoPorDato(QStringLiteral("IdArticulo"));
  return util().FormatoCodigo(vb::Trim(caja ? caja->text() : QString()), 25);
}

// A new article's code that another station stored meanwhile is told in the
// window's words, with the next number when the code was a number; any other
// duplicate key is the database's own text.
void frmMA_Articulos::AvisaDuplicado() {
  common::MuestraAvisoScript(std::exchange(Edicion.avisoScriptPendiente, QString()));
  const QString delMotor = std::exchange(Edicion.duplicadoPendiente, QString());
  if (delMotor.isEmpty()) return;
  const bool tomado = Edicion.EsAlta() && articulos::ArticuloGuardado(CodigoArticuloGuardado());
  if (tomado)
    ui::MsgBox(CodigoTomado(), ui::vbInformation, QStringLiteral("Aviso al operador..."));
  else
    ui::MsgBox(delMotor, ui::vbCritical, QStringLiteral("Aviso al Operador!"));
}

void frmMA_Articulos::ActualizarDatos() {
  Edicion.campoInvalido = false;
  Edicion.duplicadoPendiente.clear();
  Edicion.avisoScriptPendiente.clear();
  vb::ErrorProtocol e([this](const vb::VbError& err) {
    Edicion.campoInvalido = true;
    ado::Errors& errores = db().gCnn().Errors();
    if (errores.Count() > 0 && errores.Item(0).NativeError == kNativoDuplicado) Edicion.codigoTomado = true;
    common::MensajeErrorADO(err, vb::Variant(TextoActivo ? ui::DataField(TextoActivo) : QString()));
    // Whatever the answer, the save is left: it was undone as a whole, so
    // no statement of it can be repeated or skipped on its own.
    return 0;
  });

  e.run([&] { RespetaPorcentajeAlGrabar(); });
  if (e.left()) return;
  // Asked now, before the save's transaction opens.
  Edicion.agregarAListasDeVenta.reset();
  if (Edicion.EsAlta() && !pBorrador) e.run([&] { PreguntaListasDeVenta(); });
  if (e.left()) return;

  // The shown article read from the controls, then saved as one unit of work.
  articulos::RegistroArticulo registro;
  bool preciosCambiados = false;
  e.run([&] { registro = RegistroAGrabar(preciosCambiados); });
  if (e.left()) return;
  // The box's setting is kept with the save, in its transaction.
  registro.ajustes << articulos::AjusteAGrabar{QStringLiteral("RespetaPorcentaje"),
                                               ChkRespetaPorcentaje->isChecked() ? QStringLiteral("SI")
                                                                                 : QStringLiteral("NO")};
  const articulos::ResultadoEdicion r = Edicion.Grabar(registro, preciosCambiados);
  if (!r.codigoBarra.isNull())
    if (QLineEdit* caja = campoPorDato(QStringLiteral("CodigoBarra"))) caja->setText(vb::Trim(r.codigoBarra));
  if (!r) {
    Edicion.campoInvalido = true;
    if (r.duplicado) {
      Edicion.codigoTomado = true;
      Edicion.duplicadoPendiente = r.mensaje;
    }
    Edicion.avisoScriptPendiente = r.aviso;
    // The window's error treatment tells the error that undid the save.
    if (r.error) e.run([&] { throw *r.error; });
    AvisaDuplicado();
    return;
  }
  Edicion.codigoTomado = false;
  if (Edicion.EsBaja()) Inicializa();
}

articulos::RegistroArticulo frmMA_Articulos::RegistroAGrabar(bool& preciosCambiados) {
  articulos::RegistroArticulo registro;
  preciosCambiados = false;
  if (pBorrador) {
    preciosCambiados = ComparaPreciosConGuardado();
    if (preciosCambiados) registro.precios = articulos::grabacion::preciosDe(txtFields);
    articulos::grabacion::seguimientoDeVentana(*this, registro);
    return registro;
  }
  if (Edicion.EsBaja()) {
    registro.codigo = CodigoArticuloGuardado();
    return registro;
  }
  vb::Currency costoGuardado;
  if (Edicion.EsAlta())
    LeerColumnas(Edicion.tabla);
  else if (Edicion.EsModificacion() && Edicion.guardado)
    costoGuardado = Edicion.guardado->costo;
  PreparaFilaArticulo();
  return articulos::grabacion::registroDeVentana(*this, costoGuardado);
}

// "Precios segun porcentajes sobre costo": a blank policy takes the one
// whose eight markups are those typed. The setting that follows the box is
// written by the save itself.
void frmMA_Articulos::RespetaPorcentajeAlGrabar() {
  if (!ChkRespetaPorcentaje->isChecked()) return;
  FactoresPolitica factores;
  for (int i = 0; i < 8; ++i) {
    QLineEdit* caja = campoPorDato(QStringLiteral("Utl_P%1").arg(i + 1));
    factores[i] = util().ValorMoneda(caja ? caja->text() : QString());
  }
  const QString politica = ObtenerPoliticaPrecios(factores);
  QLineEdit* caja = campoPorDato(QStringLiteral("POLITICAPRECIOS"));
  if (caja && vb::Trim(caja->text()).isEmpty()) caja->setText(politica);
}

// The shown article as the save writes it. Read in the save's order: the
// row's values put what the save derives into their boxes first.
articulos::RegistroArticulo articulos::grabacion::registroDeVentana(frmMA_Articulos& v, const vb::Currency& costoGuardado) {
  RegistroArticulo r;
  r.codigo = v.CodigoArticuloGuardado();
  r.tabla = v.Edicion.tabla;
  r.fila = valoresFilaArticulo(v, costoGuardado);
  r.categorias = v.Edicion.categorias;
  r.unidadBase = texto(v.txtFields, QStringLiteral("IdUnidad"));
  r.equivalencias = unidadesDeCajas(v);
  r.insumos = insumosDeGrilla(v);
  r.tareas = tareasDeGrilla(v);
  r.primerCosto = primerCostoDeStock(v);
  r.copiarEquivalenciasCompartidas = copiaEquivalenciasCompartidas(v);
  if (v.Edicion.EsAlta() && !v.pBorrador) {
    // Asked before the transaction opened; a caller that did not ask is asked now.
    if (!v.Edicion.agregarAListasDeVenta) v.PreguntaListasDeVenta();
    r.agregarAListasDeVenta = v.Edicion.agregarAListasDeVenta.value_or(false);
    v.Edicion.agregarAListasDeVenta.reset();
    if (r.agregarAListasDeVenta) {
      r.precios = preciosDe(v.txtFields);
      const QCheckBox* exento = v.ChkFields.ByDataField(QStringLiteral("Exento"));
      r.precios.exento = exento && exento->isChecked();
    }
  }
  r.cuentaProveedor = vb::Trim(texto(v.txtFields, QStringLiteral("CuentaProveedor")));
  r.codigoArtProveedor = vb::Trim(texto(v.txtFields, QStringLiteral("CodigoArtProveedor")));
  seguimientoDeVentana(v, r);
  // The lists ticked in the lists tab, with the article's VAT for their margins.
  v.ListasAGrabar(r);
  // The picture box's file, and the automatic barcode.
  const QLineEdit* rutaImagen = v.txtFields.ByDataField(QStringLiteral("RutaImagen"));
  r.imagen = ImagenAGrabar{vb::Trim(vb::Replace(rutaImagen ? rutaImagen->text() : QString(), u"\"", u"")),
                           v.Edicion.ajustes.rutaImagenes, v.Edicion.ajustes.codigoBarraAutomatico};
  return r;
}

// The article in its supplier's purchase list, when the supplier has one.
void frmMA_Articulos::AgregaAListaProveedor() {
  articulos::RegistroArticulo r;
  r.codigo = CodigoArticuloGuardado();
  r.costo = articulos::grabacion::texto(txtFields, QStringLiteral("Costo"));
  r.cuentaProveedor = vb::Trim(articulos::grabacion::texto(txtFields, QStringLiteral("CuentaProveedor")));
  r.codigoArtProveedor = vb::Trim(articulos::grabacion::texto(txtFields, QStringLiteral("CodigoArtProveedor")));
  articulos::GrabacionArticulo(db()).AgregaAListaProveedor(r);
}
