#include "articles/GrabacionArticulo.h"

#include "common/SentenciaSQL.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "lookup/ListaProveedor.h"
#include "replication/Replicacion.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/TransactionScope.h"
#include "platform/vb/Strings.h"

#include <algorithm>

namespace articulos {

namespace {

using accesos::util;

const QString kTablaArticulos = QStringLiteral("V_MA_ARTICULOS");

}  // namespace

QStringList GrabacionArticulo::SentenciasArticulo(const RegistroArticulo& r, ado::Recordset& modelo) const {
  QStringList s;
  if (r.nuevo || r.modificando) s << datos_.SentenciasFilaArticulo(modelo, r.tabla, r.fila, r.nuevo, r.codigo);
  s << datos_.SentenciasCategorias(r.codigo, r.categorias);
  s << datos_.SentenciasEquivalencias(r.codigo, r.unidadBase, r.equivalencias);
  s << datos_.SentenciasInsumos(r.codigo, r.insumos);
  s << datos_.SentenciasTareas(r.codigo, r.tareas);
  if (r.primerCosto.raw() > 0) s << datos_.SentenciaCostoStock(r.codigo, r.primerCosto);
  if (r.copiarEquivalenciasCompartidas && !vb::Trim(r.unidadBase).isEmpty())
    s << datos_.SentenciasEquivalenciasParaTodos(r.codigo, util().FormatoCodigo(r.unidadBase, 4));
  if (r.nuevo && r.agregarAListasDeVenta) s << datos_.SentenciasListasDeVenta(r.codigo, r.precios);
  return s;
}

bool GrabacionArticulo::CorreScript(const QStringList& sentencias, ResultadoGrabacion& r) const {
  // The caller tells a failure once the transaction is undone: a duplicate
  // key in its own words, anything else in the runner's box.
  const common::ResultadoScript s = common::EjecutaScript(sentencias, true, false, true);
  if (!s.script.isEmpty()) r.script = s.script;
  if (!s.error) return true;
  r.aviso = s.aviso;
  if (s.error->NativeError == ado::native::kDuplicateKey) {
    r.duplicado = true;
    r.mensaje = QString::number(s.error->NativeError) + QStringLiteral(" : ") + s.textoError;
  }
  return false;
}

namespace {

// After a failure: nothing waits for a commit, and the transaction is undone.
void deshacer(ResultadoGrabacion& r, std::optional<ado::TransactionScope>& tx) {
  r.trasConfirmar.clear();
  if (!tx) return;
  try {
    tx->rollback();
  } catch (const vb::VbError&) {
    // The link is gone: the server drops the transaction with it.
  }
}

}  // namespace

ResultadoGrabacion GrabacionArticulo::enTransaccion(const QString& codigo,
                                                   const std::function<bool(ResultadoGrabacion&)>& escribir) const {
  ResultadoGrabacion r;
  r.codigo = codigo;
  std::optional<ado::TransactionScope> tx;
  try {
    tx.emplace(db_.gCnn());
    if (escribir(r)) {
      tx->commit();
      r.hecho = true;
    }
  } catch (const vb::VbError& e) {
    r.error = e;
  }
  if (!r.hecho) deshacer(r, tx);
  return r;
}

ResultadoGrabacion GrabacionArticulo::Grabar(const RegistroArticulo& reg, ado::Recordset& modelo,
                                             const PasosDeVentana& pasos) const {
  return enTransaccion(reg.codigo, [&](ResultadoGrabacion& r) {
    if (!CorreScript(SentenciasArticulo(reg, modelo), r)) return false;
    ActualizaPuntosDeVenta(kTablaArticulos, r.script);
    if (pasos.listasDePrecios) pasos.listasDePrecios();
    // The trigger mark back to 0 and the user who saved.
    if (!CorreScript({datos_.SentenciaFinDeGrabacion(reg.usuario, reg.codigo)}, r)) return false;
    ActualizaPuntosDeVenta(kTablaArticulos, r.script);
    const QString padre = vb::Trim(reg.codigo);
    if (reg.modificando && !padre.isEmpty())
      for (const GrupoVariantes& g : datos_.CopiaAVariantes(padre))
        r.trasConfirmar.append([condicion = g.condicion] {
          ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, {}, {}, {}, {}, {}, {}, condicion);
        });
    if (pasos.imagenYCodigoBarra && pasos.imagenYCodigoBarra())
      ActualizaGEmpresas(kTablaArticulos, 1, db_.SQLValue(vb::Variant(reg.codigo), QStringLiteral("'")).toString());
    AgregaAListaProveedor(reg);
    Seguimiento(reg, r);
    return true;
  });
}

ResultadoGrabacion GrabacionArticulo::GrabarBorrador(const RegistroArticulo& reg, bool preciosCambiados) const {
  return enTransaccion(reg.codigo, [&](ResultadoGrabacion& r) {
    if (preciosCambiados) {
      // The targets get the row as committed.
      const QString condicion = datos_.GrabaBorradorBase(reg.codigo, reg.precios);
      r.trasConfirmar.append([condicion] {
        ActualizaGEmpresas(QStringLiteral("V_TARIFARIO_BORRADOR"), 1, {}, {}, {}, {}, {}, {}, condicion);
      });
    }
    Seguimiento(reg, r);
    return true;
  });
}

void GrabacionArticulo::Seguimiento(const RegistroArticulo& reg, ResultadoGrabacion& r) const {
  // The article goes to the other databases with a family it created.
  const QString familia = vb::Trim(reg.familiaACrear);
  if (!familia.isEmpty() && datos_.CreaFamilia(familia))
    r.trasConfirmar.append([clave = db_.SQLValue(vb::Variant(familia), QStringLiteral("'")).toString()] {
      ActualizaGEmpresas(QStringLiteral("V_TA_FAMILIAS"), 1, clave);
    });
  // Draft prices leave live rows alone.
  if (!reg.borrador) datos_.CostoEnListasDeVenta(reg.codigo, reg.costo);
  datos_.GrabaDocumentos(reg.codigo, reg.documentos);
  if (reg.imagenCambiada) {
    datos_.MarcaImagenCambiada(reg.codigo, reg.usuario);
    r.imagenMarcada = true;
  }
}

void GrabacionArticulo::AgregaAListaProveedor(const RegistroArticulo& reg) const {
  QString articulo = reg.codigo;
  QString cuenta = reg.cuentaProveedor;
  QString articuloProveedor = util().FormatoCodigo(reg.codigoArtProveedor, 25);
  QString mensaje;
  const QString costo = util().ValorMoneda(vb::Trim(reg.costo)).toString();
  lookup::AgregaArticuloListaProveedor(articulo, costo, cuenta, articuloProveedor, QStringLiteral("1"), mensaje, true);
}

CodigoOcupado GrabacionArticulo::CodigoTomado(const QString& tecleado) const {
  const QString tomado = vb::Trim(tecleado);
  bool digitos = !tomado.isEmpty();
  for (const QChar c : tomado) digitos = digitos && c.isDigit();
  CodigoOcupado o;
  if (digitos) {
    // Two stations numbered their new articles alike: this one takes the
    // next, past the highest and past the one refused.
    const qint64 siguiente = static_cast<qint64>(vb::Val(datos_.MayorCodigoNumerado())) + 1;
    o.codigoNuevo = QString::number(std::max(siguiente, static_cast<qint64>(vb::Val(tomado)) + 1));
    o.mensaje = QStringLiteral(" El Codigo %1 ya fue utilizado por otra estación; se le asignó el Codigo %2. Vuelva a "
                               "grabar!")
                    .arg(tomado, o.codigoNuevo);
    return o;
  }
  o.mensaje = QStringLiteral(" El Codigo informado ya fue utilizado, por favor cambie el mismo y vuelva a grabar!");
  return o;
}

ResultadoGrabacion GrabacionArticulo::Borrar(const QString& codigo) const {
  return enTransaccion(codigo, [&](ResultadoGrabacion& r) {
    if (!CorreScript(datos_.SentenciasBorrado(codigo), r)) return false;
    ActualizaPuntosDeVenta(kTablaArticulos, r.script);
    // The variants go with their parent, and reach the other databases once
    // the deletion is committed.
    const QString padre = vb::Trim(codigo);
    if (!padre.isEmpty())
      for (const BorradoReplicable& b : datos_.BorraVariantes(padre))
        r.trasConfirmar.append([tabla = b.tabla, condicion = b.condicion] {
          ActualizaGEmpresas(tabla, 3, {}, {}, {}, {}, {}, {}, condicion);
        });
    return true;
  });
}

}  // namespace articulos
