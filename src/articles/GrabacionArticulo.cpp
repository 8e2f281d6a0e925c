#include "articles/GrabacionArticulo.h"

#include "articles/ArchivosImagen.h"
#include "articles/ListasDelArticulo.h"

#include "common/SentenciaSQL.h"
#include "config/Cfg.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "lookup/ListaProveedor.h"
#include "replication/Replicacion.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/AdoConstants.h"
#include "platform/vb/Strings.h"

#include <QFileInfo>

#include <algorithm>

namespace articulos {

namespace {

using accesos::util;

const QString kTablaArticulos = QStringLiteral("V_MA_ARTICULOS");

}  // namespace

QStringList GrabacionArticulo::SentenciasArticulo(const RegistroArticulo& r, const common::ColumnasTabla& columnas) const {
  QStringList s;
  if (r.nuevo || r.modificando) s << datos_.SentenciasFilaArticulo(columnas, r.tabla, r.fila, r.nuevo, r.codigo);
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

ResultadoGrabacion GrabacionArticulo::enTransaccion(const QString& codigo, const AjustesAGrabar& ajustes,
                                                   const std::function<bool(ResultadoGrabacion&)>& escribir) const {
  ResultadoGrabacion r;
  r.codigo = codigo;
  trabajo::UnidadDeTrabajo unidad(db_);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo& t) {
    // Inside the unit a setting's failure raises and undoes the save.
    for (const AjusteAGrabar& a : ajustes) GrabaCfg(a.clave, vb::Variant(a.valor));
    if (!escribir(r)) {
      t.Rechazar(r.mensaje);
      return;
    }
    for (const auto& paso : r.trasConfirmar) t.DespuesDeConfirmar(paso);
  });
  r.hecho = hecho.hecho;
  r.error = hecho.error;
  // Nothing waits for a commit that did not happen.
  if (!r.hecho) r.trasConfirmar.clear();
  return r;
}

ResultadoGrabacion GrabacionArticulo::Grabar(const RegistroArticulo& reg, const common::ColumnasTabla& columnas) const {
  return enTransaccion(reg.codigo, reg.ajustes, [&](ResultadoGrabacion& r) {
    if (!CorreScript(SentenciasArticulo(reg, columnas), r)) return false;
    ActualizaPuntosDeVenta(kTablaArticulos, r.script);
    // The ticked lists, now that the article row exists.
    GrabaListas(reg.codigo, reg.listas, reg.exento, reg.tasaIva, r);
    // The trigger mark back to 0 and the user who saved.
    if (!CorreScript({datos_.SentenciaFinDeGrabacion(reg.usuario, reg.codigo)}, r)) return false;
    ActualizaPuntosDeVenta(kTablaArticulos, r.script);
    const QString padre = vb::Trim(reg.codigo);
    if (reg.modificando && !padre.isEmpty())
      for (const GrupoVariantes& g : datos_.CopiaAVariantes(padre))
        r.trasConfirmar.append([condicion = g.condicion] {
          ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, {}, {}, {}, {}, {}, {}, condicion);
        });
    if (ArchivaImagenYCodigoBarra(reg, r))
      ActualizaGEmpresas(kTablaArticulos, 1, db_.SQLValue(vb::Variant(reg.codigo), QStringLiteral("'")).toString());
    AgregaAListaProveedor(reg);
    Seguimiento(reg, r);
    return true;
  });
}

void GrabacionArticulo::GrabaListas(const QString& codigo, const QList<ListaMarcada>& listas, bool exento,
                                    const vb::Currency& tasaIva, ResultadoGrabacion& r) const {
  for (const QString& tipo : {QStringLiteral("C"), QStringLiteral("V")}) {
    QStringList escritas;
    for (const ListaMarcada& l : listas) {
      if (l.tipo != tipo) continue;
      GrabaFilaDeLista(l.costo, l.precios,
                       l.moneda == 0 ? vb::Variant::Null() : vb::Variant(static_cast<std::int32_t>(l.moneda)), l.lista,
                       tipo, codigo, l.nombre, exento, tasaIva);
      escritas << l.lista;
    }
    if (escritas.isEmpty()) continue;
    // The points of sale get the rows as committed, all of a kind at once.
    r.trasConfirmar << [condicion = CondicionFilasDeListas(codigo, tipo, escritas)] {
      ActualizaGEmpresas(QStringLiteral("V_TARIFARIO"), 1, {}, {}, {}, {}, {}, {}, condicion);
    };
  }
}

bool GrabacionArticulo::ArchivaImagenYCodigoBarra(const RegistroArticulo& reg, ResultadoGrabacion& r) const {
  if (!reg.imagen) return false;
  const ImagenAGrabar& imagen = *reg.imagen;
  const auto fila = datos_.LeerIdYCodigoBarra(reg.tabla, reg.codigo);
  if (!fila) return false;
  QString ruta;
  QString configurada = imagen.carpeta;
  const QString codigo = vb::Trim(reg.codigo);
  // Without a picture folder there is nowhere to file a picture, nor any to remove.
  if (!RutaCompletaImagenes(configurada).isEmpty() && !codigo.isEmpty()) {
    if (imagen.ruta.isEmpty()) {
      // The files go once the save is committed: a save undone keeps them.
      r.trasConfirmar.append([carpeta = imagen.carpeta, codigo] { BorrarImagenesArticulo(carpeta, codigo, 0); });
    } else {
      QString carpeta = imagen.carpeta;
      QString guardado;
      // The row keeps the file's name; the folder is the setting's.
      if (GenerarMiniaturas(carpeta, OrigenImagen(imagen.ruta, imagen.carpeta), codigo, 0, guardado, true))
        ruta = QFileInfo(RutaEnDisco(guardado)).fileName();
    }
  }
  // The automatic barcode never replaces one the user gave.
  if (imagen.codigoBarraAutomatico && vb::Trim(fila->codigoBarra).isEmpty())
    r.codigoBarra = util().FormatoCodigo(vb::Trim(fila->id), 25);
  if (ruta.isNull() && r.codigoBarra.isNull()) return false;
  datos_.ActualizaImagenYCodigoBarra(reg.tabla, reg.codigo, ruta, r.codigoBarra);
  return true;
}

ResultadoGrabacion GrabacionArticulo::GrabarBorrador(const RegistroArticulo& reg, bool preciosCambiados) const {
  return enTransaccion(reg.codigo, reg.ajustes, [&](ResultadoGrabacion& r) {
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

ResultadoGrabacion GrabacionArticulo::Borrar(const QString& codigo, const AjustesAGrabar& ajustes) const {
  return enTransaccion(codigo, ajustes, [&](ResultadoGrabacion& r) {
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
