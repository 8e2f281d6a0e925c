#include "articles/GrabacionArticulo.h"

#include "common/SentenciaSQL.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "replication/Replicacion.h"

#include "platform/ado/TransactionScope.h"
#include "platform/vb/Strings.h"

namespace articulos {

namespace {

using accesos::util;

constexpr std::int32_t kNativoDuplicado = 2627;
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
  bool error = false;
  std::int32_t nativo = 0;
  QString mensaje;
  // A duplicate key is the caller's to tell, once the transaction is undone;
  // any other failure the runner tells itself.
  common::GActualizarDatoScript(sentencias, error, nativo, true, false, r.script, mensaje, true);
  if (!error) return true;
  if (nativo == kNativoDuplicado) {
    r.duplicado = true;
    r.mensaje = QString::number(nativo) + QStringLiteral(" : ") + mensaje;
  }
  return false;
}

ResultadoGrabacion GrabacionArticulo::Borrar(const QString& codigo) const {
  ResultadoGrabacion r;
  r.codigo = codigo;
  std::optional<ado::TransactionScope> tx;
  try {
    tx.emplace(db_.gCnn());
    if (CorreScript(datos_.SentenciasBorrado(codigo), r)) {
      ActualizaPuntosDeVenta(kTablaArticulos, r.script);
      // The variants go with their parent, and reach the other databases
      // once the deletion is committed.
      const QString padre = vb::Trim(codigo);
      for (const BorradoReplicable& b : padre.isEmpty() ? QList<BorradoReplicable>() : datos_.BorraVariantes(padre))
        r.trasConfirmar.append([tabla = b.tabla, condicion = b.condicion] {
          ActualizaGEmpresas(tabla, 3, {}, {}, {}, {}, {}, {}, condicion);
        });
      tx->commit();
      r.hecho = true;
    }
  } catch (const vb::VbError& e) {
    r.error = e;
  }
  if (!r.hecho) {
    r.trasConfirmar.clear();
    if (tx) {
      try {
        tx->rollback();
      } catch (const vb::VbError&) {
        // The link is gone: the server drops the transaction with it.
      }
    }
  }
  return r;
}

}  // namespace articulos
