#include "articles/validation/CostosDetalle.h"
#include "data/Accesos.h"

#include "articles/CostoProducto.h"
#include "articles/DatosArticulo.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "sales/clsTotales.h"

#include <cmath>

namespace articulos {

namespace {

using accesos::util;

// Codes compare without regard to case or outer blanks: "60" is the stored
// "                       60".
QString clave(const QString& codigo) { return vb::UCase(vb::Trim(codigo)); }

constexpr int kPorSentencia = 500;

// The distinct codes worth reading, trimmed, in the order given.
QStringList aLeer(const QStringList& codigos, const QSet<QString>& yaLeidos) {
  QStringList out;
  QSet<QString> vistos;
  for (const QString& c : codigos) {
    const QString k = clave(c);
    // "*" leads a component given by its description only.
    if (k.isEmpty() || k.startsWith(u'*') || yaLeidos.contains(k) || vistos.contains(k)) continue;
    vistos.insert(k);
    out << vb::Trim(c);
  }
  return out;
}

// The codes of one statement, formatted to the width.
QStringList tramo(const QStringList& codigos, int desde, int ancho) {
  QStringList out;
  for (int i = desde; i < codigos.size() && i < desde + kPorSentencia; ++i)
    out << util().FormatoCodigo(codigos.at(i), ancho);
  return out;
}

QString texto(const ado::Recordset& rs, const char* columna) {
  const vb::Variant v = rs(QString::fromLatin1(columna)).Value();
  return v.isNull() ? QString() : v.toString();
}

bool hayFilas(const ado::Recordset& rs) { return rs.State() != 0 && !rs.Eof(); }

}  // namespace

void CostosDetalle::LeerArticulos(const QStringList& codigos) {
  const QStringList nuevos = aLeer(codigos, leidos_);
  for (int desde = 0; desde < nuevos.size(); desde += kPorSentencia) {
    ado::Recordset rs;
    DatosArticulo(db_).AbrirArticulos(tramo(nuevos, desde, 25), rs);
    if (!hayFilas(rs)) continue;
    const int indice = static_cast<int>(articulos_.size());
    for (; !rs.Eof(); rs.MoveNext()) {
      encontrados_ << texto(rs, "IDARTICULO");
      posiciones_.insert(clave(encontrados_.last()), {indice, rs.AbsolutePosition()});
    }
    articulos_.push_back(std::move(rs));
  }
  for (const QString& c : nuevos) leidos_.insert(clave(c));
  // New articles: their equivalences are read again on next need.
  if (!nuevos.isEmpty()) conEquivalencias_ = false;
}

bool CostosDetalle::Leido(const QString& codigo) const { return leidos_.contains(clave(codigo)); }

ado::Recordset* CostosDetalle::Articulo(const QString& codigo) {
  const auto it = posiciones_.constFind(clave(codigo));
  if (it == posiciones_.constEnd()) return nullptr;
  ado::Recordset& rs = articulos_.at(static_cast<size_t>(it->first));
  rs.setAbsolutePosition(it->second);
  return &rs;
}

void CostosDetalle::leerEquivalencias() {
  conEquivalencias_ = true;
  equivalencias_.clear();
  const QStringList& codigos = encontrados_;
  for (int desde = 0; desde < codigos.size(); desde += kPorSentencia) {
    ado::Recordset rs;
    DatosArticulo(db_).AbrirEquivalencias(tramo(codigos, desde, 25), rs);
    if (rs.State() == 0) continue;
    for (; !rs.Eof(); rs.MoveNext()) {
      const vb::Variant c = rs(QStringLiteral("COEFICIENTE")).Value();
      equivalencias_[clave(texto(rs, "IDARTICULO"))].append(
          {clave(texto(rs, "IDUNIDAD")), clave(texto(rs, "IDUNIDAD_EQUIV")), c.isNull() ? 0.0 : c.toDouble()});
    }
  }
}

std::optional<Equivalencia> CostosDetalle::EquivalenciaDesdeBase(const QString& codigo, const QString& base,
                                                                 const QString& unidad) {
  if (!conEquivalencias_) leerEquivalencias();
  const QList<FilaEquivalencia> filas = equivalencias_.value(clave(codigo));
  const QString b = clave(base);
  const QString u = clave(unidad);
  if (b.isEmpty()) return std::nullopt;
  // The rule of the stock routines, over the rows read at once.
  const LeeEquivalencia fila = [&filas](const QString& desde, const QString& hacia) -> std::optional<double> {
    for (const FilaEquivalencia& f : filas)
      if (f.unidad == desde && f.equivalente == hacia) return f.coeficiente;
    return std::nullopt;
  };
  return BuscaEquivalencia(fila, b, u, b, estadoConfig().gUnidadMedidaKG);
}

void CostosDetalle::LeerTareas(const QStringList& codigos) {
  const QStringList nuevas = aLeer(codigos, tareasLeidas_);
  for (int desde = 0; desde < nuevas.size(); desde += kPorSentencia) {
    ado::Recordset rs;
    DatosArticulo(db_).AbrirTareas(tramo(nuevas, desde, 4), rs);
    if (rs.State() == 0) continue;
    for (; !rs.Eof(); rs.MoveNext())
      tareas_.insert(clave(texto(rs, "IDTAREA")), {texto(rs, "DESCRIPCION"), rs(QStringLiteral("VALORCOSTO")).Value()});
  }
  for (const QString& c : nuevas) tareasLeidas_.insert(clave(c));
}

bool CostosDetalle::TareaLeida(const QString& codigo) const { return tareasLeidas_.contains(clave(codigo)); }

std::optional<CostosDetalle::Tarea> CostosDetalle::BuscaTarea(const QString& codigo) const {
  const auto it = tareas_.constFind(clave(codigo));
  if (it == tareas_.constEnd()) return std::nullopt;
  return *it;
}

std::shared_ptr<CostosDetalle> CostosDetalle::ConArticulo(DB_Dll& db, std::shared_ptr<CostosDetalle> lote,
                                                          const QString& codigo) {
  if (lote && lote->Leido(codigo)) return lote;
  auto propia = std::make_shared<CostosDetalle>(db);
  propia->LeerArticulos({codigo});
  return propia;
}

CostoFila CostoInsumo(CostosDetalle& lectura, clsTotales& totales, const QString& codigo, const QString& unidad,
                      const QString& clase, const QString& cantidad, const QString& moneda) {
  CostoFila f;
  const QString clave = vb::Trim(codigo);
  const ado::Recordset* articulo = lectura.Articulo(clave);
  if (!articulo) {
    f.resultado.salir = true;
    return f;
  }
  const QString unidadArticulo = vb::Trim(texto(*articulo, "IdUnidad"));
  std::optional<Equivalencia> equivalencia;
  if (!vb::EqualsNoCase(unidadArticulo, vb::Trim(unidad))) {
    equivalencia = lectura.EquivalenciaDesdeBase(clave, unidadArticulo, vb::Trim(unidad));
    if (!equivalencia) {
      f.resultado = Resultado::Rechazo(QStringLiteral("No tiene equivalencia informada"));
      return f;
    }
  }
  std::int16_t claseLista = static_cast<std::int16_t>(std::nearbyint(util().ValorMoneda(clase).toDouble()));
  QString codigoPrecio = codigo;
  ArgumentosImporteLista a;
  a.TipoLista = QStringLiteral("V");
  a.FechaCPte = vb::dateText(vb::Today());
  a.MonedaCpte = moneda;
  // The row read above is the one the price is asked for.
  a.RsArt23 = lectura.Articulo(clave);
  vb::Currency precio = totales.ImporteLista(QString(), claseLista, codigoPrecio, a);
  if (equivalencia) precio = AplicaCoeficienteEquivalencia(precio, equivalencia->operador, equivalencia->coeficiente);
  f.costo = precio * util().ValorMoneda(cantidad);
  return f;
}

CostoFila CostoTareaFila(const CostosDetalle& lectura, const QString& codigo, const QString& minutos,
                         const QString& segundos) {
  CostoFila f;
  const std::optional<CostosDetalle::Tarea> tarea = lectura.BuscaTarea(vb::Trim(codigo));
  if (!tarea) return f;
  const QString m = vb::Trim(minutos);
  const QString s = vb::Trim(segundos);
  const auto esNumero = [](const QString& t) { return util().EsNumero(vb::Variant(t)); };
  // Typing reaches the cells as it goes: what is no number is refused here.
  if (!m.isEmpty() && !esNumero(m))
    f.resultado = Resultado::Rechazo(QStringLiteral(" Campo Minutos: Ingrese un dato numerico!"));
  else if (!s.isEmpty() && !esNumero(s))
    f.resultado = Resultado::Rechazo(QStringLiteral("Debe ingresar un valor entre 0 y 60 !!!"));
  else if (tarea->valorCosto.isNull())
    f.resultado = Resultado::Rechazo(QStringLiteral("La tarea ") + vb::Trim(codigo) +
                                     QStringLiteral(" no tiene informado su costo por hora!"));
  else
    f.costo = CostoTarea(util().ValorMoneda(tarea->valorCosto), m, s);
  return f;
}

}  // namespace articulos
