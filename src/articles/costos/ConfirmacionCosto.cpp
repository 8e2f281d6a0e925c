#include "articles/costos/ConfirmacionCosto.h"

#include "articles/DatosArticulo.h"
#include "articles/costos/CostosPorInsumos.h"
#include "articles/costos/Cotizacion.h"
#include "articles/costos/Lectura.h"
#include "data/Accesos.h"
#include "replication/Replicacion.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QHash>
#include <QSet>

namespace articulos {

namespace {

QString claveCodigo(const QString& codigo) { return vb::UCase(vb::Trim(codigo)); }
constexpr int kCodigosPorLectura = 500;

}  // namespace

QList<ArticuloAfectado> ConfirmacionCosto::BuscaCotizaciones(const QString& codigo) {
  DatosArticulo(db_).AbrirCotizaciones(CodigoGuardado(codigo), cotizaciones_);
  if (cotizaciones_.State() == ado::adStateClosed) vb::Raise(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudieron leer las cotizaciones"));
  QStringList codigos;
  // Shown as the composed articles are: trimmed.
  for (; !cotizaciones_.Eof(); cotizaciones_.MoveNext()) codigos << vb::Trim(lectura::columna(cotizaciones_, "IDARTICULO"));
  if (!codigos.isEmpty()) cotizaciones_.MoveFirst();
  return ConDescripcion(codigos);
}

QList<ArticuloAfectado> ConfirmacionCosto::BuscaCompuestos(const QString& codigo) {
  ado::Recordset rs = lectura::leer(db_, ConsultaPadres(CodigoGuardado(codigo)));
  QStringList codigos;
  for (; !rs.Eof(); rs.MoveNext()) codigos << vb::Trim(lectura::columna(rs, "IDARTICULO"));
  return ConDescripcion(codigos);
}

QStringList ConfirmacionCosto::Niveles(const QString& codigo, const QStringList& primerNivel) const {
  QStringList lista = primerNivel;
  QStringList nivel = primerNivel;
  QSet<QString> buscados{claveCodigo(codigo)};
  while (!nivel.isEmpty()) {
    QStringList aBuscar, codigos;
    QSet<QString> distintos;
    for (const QString& c : nivel) {
      if (buscados.contains(claveCodigo(c))) continue;
      aBuscar << c;
      if (!distintos.contains(claveCodigo(c))) {
        distintos.insert(claveCodigo(c));
        codigos << CodigoGuardado(c);
      }
    }
    QHash<QString, QStringList> padres;
    for (qsizetype desde = 0; desde < codigos.size(); desde += kCodigosPorLectura) {
      ado::Recordset rs = lectura::leer(db_, ConsultaPadres(codigos.mid(desde, kCodigosPorLectura)));
      for (; !rs.Eof(); rs.MoveNext())
        padres[claveCodigo(lectura::columna(rs, "IDARTICULOINSUMO"))] << vb::Trim(lectura::columna(rs, "IDARTICULO"));
    }
    for (const QString& c : distintos) buscados.insert(c);
    QStringList siguiente;
    for (const QString& c : aBuscar) siguiente += padres.value(claveCodigo(c));
    lista += siguiente;
    nivel = siguiente;
  }
  return lista;
}

QList<ArticuloAfectado> ConfirmacionCosto::ConDescripcion(const QStringList& codigos) const {
  QStringList distintos;
  QSet<QString> vistos;
  for (const QString& c : codigos)
    if (!vistos.contains(claveCodigo(c))) {
      vistos.insert(claveCodigo(c));
      distintos << CodigoGuardado(c);
    }
  QHash<QString, QString> nombres;
  for (const FilaCategoria& f : DatosArticulo(db_).LeerDescripciones(distintos))
    nombres.insert(claveCodigo(f.codigo), f.descripcion);
  QList<ArticuloAfectado> out;
  for (const QString& c : codigos) out.append({c, nombres.value(claveCodigo(c))});
  return out;
}

ConfirmacionCosto::Cotizado ConfirmacionCosto::AutorizaCotizacion(int i, clsTotales& totales, const QString& moneda) {
  cotizaciones_.MoveFirst();
  for (int n = 0; n < i && !cotizaciones_.Eof(); ++n) cotizaciones_.MoveNext();
  if (cotizaciones_.Eof()) vb::Raise(vb::errBofOrEof, QStringLiteral("No hay cotización ") + QString::number(i + 1));
  const QString articulo = CodigoGuardado(lectura::columna(cotizaciones_, "IDARTICULO"));
  Cotizado c;
  trabajo::UnidadDeTrabajo unidad(db_);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo&) {
    const ResultadoCotizacion r = CotizaFila(cotizaciones_, totales, moneda);
    c = {r.costo, r.precio};
    cotizaciones_.Update();
    DatosArticulo(db_).GrabaCostoYPrecio1(articulo, c.costo, c.precio, sesion().gUsuarioLogeado);
    ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, {}, {}, {}, {}, {}, {},
                       QStringLiteral(" IDARTICULO = ") + valorsql::texto(db_, articulo));
  });
  // The window's error treatment tells it, the transaction ended.
  if (hecho.error) throw *hecho.error;
  return c;
}

}  // namespace articulos
