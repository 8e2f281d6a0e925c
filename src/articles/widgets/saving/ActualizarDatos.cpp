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
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/ListaProveedor.h"
#include "pricelists/PoliticasPrecios.h"
#include "replication/Replicacion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Field.h"
#include "platform/ado/TransactionScope.h"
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

QString texto(const vb::Variant& v) { return util().SinNulo(v).toString(); }

}  // namespace

QString frmMA_Articulos::CodigoArticuloGuardado() const {
  QLineEdit* caja = campoPorDato(QStringLiteral("IdArticulo"));
  return util().FormatoCodigo(vb::Trim(caja ? caja->text() : QString()), 25);
}

bool frmMA_Articulos::CorreScriptGrabacion() {
  articulos::ResultadoGrabacion r;
  const bool ok = articulos::GrabacionArticulo(db()).CorreScript(Sentencias, r);
  UltimoScript = r.script;
  if (ok) return true;
  CampoInvalido = true;
  if (r.duplicado) {
    mCodigoDuplicado = true;
    duplicadoPendiente_ = r.mensaje;
  }
  avisoScriptPendiente_ = r.aviso;
  return false;
}

// A new article's code that another station stored meanwhile is told in the
// window's words, with the next number when the code was a number; any other
// duplicate key is the database's own text.
void frmMA_Articulos::AvisaDuplicado() {
  common::MuestraAvisoScript(std::exchange(avisoScriptPendiente_, QString()));
  const QString delMotor = std::exchange(duplicadoPendiente_, QString());
  if (delMotor.isEmpty()) return;
  const bool tomado = mNuevo && articulos::ArticuloGuardado(CodigoArticuloGuardado());
  if (tomado)
    ui::MsgBox(CodigoTomado(), ui::vbInformation, QStringLiteral("Aviso al operador..."));
  else
    ui::MsgBox(delMotor, ui::vbCritical, QStringLiteral("Aviso al Operador!"));
}

void frmMA_Articulos::ActualizarDatos() {
  Sentencias = QStringList{QString()};
  TrasConfirmar.clear();
  CampoInvalido = false;
  duplicadoPendiente_.clear();
  avisoScriptPendiente_.clear();
  vb::ErrorProtocol e([this](const vb::VbError& err) {
    CampoInvalido = true;
    ado::Errors& errores = db().gCnn().Errors();
    if (errores.Count() > 0 && errores.Item(0).NativeError == kNativoDuplicado) mCodigoDuplicado = true;
    common::MensajeErrorADO(err, vb::Variant(TextoActivo ? ui::DataField(TextoActivo) : QString()));
    // Whatever the answer, the save is left: its transaction is undone as a
    // whole, so no statement of it can be repeated or skipped on its own.
    return 0;
  });

  e.run([&] { RespetaPorcentajeAlGrabar(); });
  if (e.left()) return;
  // Asked now, not while the transaction below holds its locks.
  mAgregaATodasLasListas.reset();
  if (mNuevo && !pBorrador && !mBorrando) e.run([&] { PreguntaListasDeVenta(); });
  if (e.left()) return;

  std::optional<ado::TransactionScope> tx;
  e.run([&] { tx.emplace(db().gCnn()); });
  bool hecho = false;
  if (!e.left()) {
    if (pBorrador)
      hecho = GrabaBorrador(e);
    else if (mBorrando)
      hecho = BorraArticulo(e);
    else
      hecho = GrabaArticulo(e);
  }
  if (hecho && !e.left() && !CampoInvalido) e.run([&] { tx->commit(); });
  if (!hecho || e.left() || CampoInvalido) {
    CampoInvalido = true;
    TrasConfirmar.clear();
    if (tx) {
      try {
        tx->rollback();
      } catch (const vb::VbError&) {
        // The link is gone: the server drops the transaction with it.
      }
    }
    AvisaDuplicado();
    return;
  }

  // Committed: the other databases receive what was written here.
  const QVector<std::function<void()>> pasos = std::move(TrasConfirmar);
  TrasConfirmar.clear();
  for (const auto& paso : pasos) paso();
  EnviaReplicacionPendiente();
  mCodigoDuplicado = false;
  if (mBorrando) Inicializa();
}

// "Precios segun porcentajes sobre costo": the setting follows the box, and
// a blank policy takes the one whose eight markups are those typed.
void frmMA_Articulos::RespetaPorcentajeAlGrabar() {
  if (!ChkRespetaPorcentaje->isChecked()) {
    GrabaCfg(QStringLiteral("RespetaPorcentaje"), vb::Variant(QStringLiteral("NO")));
    return;
  }
  GrabaCfg(QStringLiteral("RespetaPorcentaje"), vb::Variant(QStringLiteral("SI")));
  FactoresPolitica factores;
  for (int i = 0; i < 8; ++i) {
    QLineEdit* caja = campoPorDato(QStringLiteral("Utl_P%1").arg(i + 1));
    factores[i] = util().ValorMoneda(caja ? caja->text() : QString());
  }
  const QString politica = ObtenerPoliticaPrecios(factores);
  QLineEdit* caja = campoPorDato(QStringLiteral("POLITICAPRECIOS"));
  if (caja && vb::Trim(caja->text()).isEmpty()) caja->setText(politica);
}

bool frmMA_Articulos::GrabaArticulo(vb::ErrorProtocol& e) {
  vb::Currency costoGuardado;
  e.run([&] {
    if (mNuevo)
      AbrirRecordset(mTablaActiva);
    else if (mModificando)
      costoGuardado = util().ValorMoneda(texto(mRsArticulo(QStringLiteral("Costo")).Value()));
  });
  e.run([&] { PreparaFilaArticulo(); });
  articulos::RegistroArticulo registro;
  e.run([&] { registro = articulos::grabacion::registroDeVentana(*this, costoGuardado); });
  if (e.left()) return false;
  articulos::PasosDeVentana pasos;
  // The lists ticked in the lists tab, now that the article row exists.
  pasos.listasDePrecios = [this] {
    GrabaListasDePrecios(LvwCompras);
    GrabaListasDePrecios(LvwVentas);
  };
  pasos.imagenYCodigoBarra = [this, codigo = registro.codigo] { return ArchivaImagenYCodigoBarra(codigo); };
  return articulos::grabacion::resultadoEnVentana(*this, articulos::GrabacionArticulo(db()).Grabar(registro, mRsArticulo, pasos), e);
}

bool frmMA_Articulos::GrabaBorrador(vb::ErrorProtocol& e) {
  bool cambio = false;
  e.run([&] { cambio = ComparaPreciosConRegistro(mRsArticulo); });
  articulos::RegistroArticulo registro;
  e.run([&] {
    if (cambio) registro.precios = articulos::grabacion::preciosDe(txtFields);
    articulos::grabacion::seguimientoDeVentana(*this, registro);
  });
  if (e.left()) return false;
  return articulos::grabacion::resultadoEnVentana(*this, articulos::GrabacionArticulo(db()).GrabarBorrador(registro, cambio),
                                                  e);
}

// The article goes with every row that hangs on it: its equivalences, its
// rows in every price list and draft, components, tasks, categories and
// related documents, and its variants. A refusal anywhere keeps them all.
bool frmMA_Articulos::BorraArticulo(vb::ErrorProtocol& e) {
  return articulos::grabacion::resultadoEnVentana(*this, articulos::GrabacionArticulo(db()).Borrar(CodigoArticuloGuardado()), e);
}

// A save's or deletion's outcome on the window: a duplicate key waits to be
// told once the transaction is undone, the window's error treatment tells
// any other error, and what goes to the other databases waits for the commit.
bool articulos::grabacion::resultadoEnVentana(frmMA_Articulos& v, const ResultadoGrabacion& r, vb::ErrorProtocol& e) {
  v.UltimoScript = r.script;
  if (r.duplicado) {
    v.CampoInvalido = true;
    v.mCodigoDuplicado = true;
    v.duplicadoPendiente_ = r.mensaje;
  }
  if (!r.aviso.isEmpty()) v.avisoScriptPendiente_ = r.aviso;
  if (r.error) e.run([&] { throw *r.error; });
  if (!r.hecho || e.left()) return false;
  v.TrasConfirmar += r.trasConfirmar;
  // The picture mark is owed until the save commits.
  if (r.imagenMarcada) v.TrasConfirmar.append([&v] { v.mImagenCambiada = false; });
  return true;
}

// The shown article as the save writes it. Read in the save's order: the
// row's values put what the save derives into their boxes first.
articulos::RegistroArticulo articulos::grabacion::registroDeVentana(frmMA_Articulos& v, const vb::Currency& costoGuardado) {
  RegistroArticulo r;
  r.codigo = v.CodigoArticuloGuardado();
  r.tabla = v.mTablaActiva;
  r.nuevo = v.mNuevo;
  r.modificando = v.mModificando;
  r.fila = valoresFilaArticulo(v, costoGuardado);
  r.categorias = v.mCategorias;
  r.unidadBase = texto(v.txtFields, QStringLiteral("IdUnidad"));
  r.equivalencias = unidadesDeCajas(v);
  r.insumos = insumosDeGrilla(v);
  r.tareas = tareasDeGrilla(v);
  r.primerCosto = primerCostoDeStock(v);
  r.copiarEquivalenciasCompartidas = copiaEquivalenciasCompartidas(v);
  if (v.mNuevo && !v.pBorrador) {
    // Asked before the transaction opened; a caller that did not ask is asked now.
    if (!v.mAgregaATodasLasListas) v.PreguntaListasDeVenta();
    r.agregarAListasDeVenta = v.mAgregaATodasLasListas.value_or(false);
    v.mAgregaATodasLasListas.reset();
    if (r.agregarAListasDeVenta) {
      r.precios = preciosDe(v.txtFields);
      const QCheckBox* exento = v.ChkFields.ByDataField(QStringLiteral("Exento"));
      r.precios.exento = exento && exento->isChecked();
    }
  }
  r.cuentaProveedor = vb::Trim(texto(v.txtFields, QStringLiteral("CuentaProveedor")));
  r.codigoArtProveedor = vb::Trim(texto(v.txtFields, QStringLiteral("CodigoArtProveedor")));
  seguimientoDeVentana(v, r);
  return r;
}

// The saved row's automatic barcode (its own number) and picture mark;
// true when the row was written again.
bool frmMA_Articulos::ArchivaImagenYCodigoBarra(const QString& codigo) {
  const articulos::DatosArticulo datos(db());
  const auto fila = datos.LeerIdYCodigoBarra(mTablaActiva, codigo);
  if (!fila) return false;
  QLineEdit* rutaImagen = campoPorDato(QStringLiteral("RutaImagen"));
  const QString ruta = ArchivaImagen(vb::Trim(vb::Replace(rutaImagen ? rutaImagen->text() : QString(), u"\"", u"")));
  QString barra;
  // The automatic barcode never replaces one the user gave.
  if (mCodigoBarraAutomatico && vb::Trim(fila->codigoBarra).isEmpty()) {
    barra = util().FormatoCodigo(vb::Trim(fila->id), 25);
    if (QLineEdit* caja = campoPorDato(QStringLiteral("CodigoBarra"))) caja->setText(vb::Trim(barra));
  }
  if (ruta.isNull() && barra.isNull()) return false;
  datos.ActualizaImagenYCodigoBarra(mTablaActiva, codigo, ruta, barra);
  return true;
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
