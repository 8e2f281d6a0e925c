#include "articles/costos/RutinasArticulos.h"

#include "articles/DatosArticulo.h"
#include "articles/quick/ServicioProductos.h"
#include "common/Formato.h"
#include "common/SentenciaSQL.h"
#include "config/Cfg.h"
#include "config/EstadoConfig.h"
#include "data/Accesos.h"
#include "articles/costos/Lectura.h"
#include "replication/UnidadDeTrabajo.h"
#include "voucher_numbering/DatosNumeracion.h"
#include "voucher_numbering/Numeracion.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <algorithm>

namespace articulos {

namespace {

using accesos::util;
using lectura::columna;
using lectura::leer;



vb::Currency cien() { return vb::Currency::fromInt(100); }

// A voucher number that keeps the number of digits.
QString ochoDigitos(long long n) { return QString::number(n).rightJustified(8, u'0'); }

}  // namespace

vb::Currency MinutosSegundosAHoras(vb::Currency& minutos, std::int16_t segundos) {
  minutos += vb::Currency::fromDouble(segundos / 60.0);
  return vb::Currency::fromDouble(minutos.toDouble() / 60.0);
}

vb::Currency CalculaPrecioUtilidad(vb::Currency costo, vb::Currency margen, vb::Currency precio, bool calculaMargen,
                                   bool conIva, vb::Currency tasaIva, bool exento) {
  const auto tasa = [&] {
    return tasaIva == vb::Currency() ? util().ValorMoneda(Cfg(QStringLiteral("piva"))) : tasaIva;
  };
  const vb::Currency cero;
  if (calculaMargen) {
    if (costo <= cero) return precio > cero ? cien() : cero;
    double neto = precio.toDouble();
    if (conIva && !exento)
      neto = common::RedondeaMoneda(vb::Currency::fromDouble(neto / (1 + tasa().toDouble() / 100)), -1).toDouble();
    return vb::Currency::fromDouble((neto / costo.toDouble() - 1) * 100);
  }
  if (margen == cero) return costo;
  double valor = costo.toDouble() * (1 + margen.toDouble() / 100);
  if (conIva && !exento) valor *= 1 + tasa().toDouble() / 100;
  return vb::Currency::fromDouble(valor);
}

QString NivelFamiliaSegunLargo(const QString& familia) {
  int acumulado = 0;
  int anterior = 0;
  for (int nivel = 1; nivel <= 6; ++nivel) {
    const int digitos = static_cast<int>(vb::Val(Cfg(QStringLiteral("FLIA_NIVEL") + QString::number(nivel))));
    if (digitos <= 0) break;
    anterior = acumulado;
    acumulado += digitos;
    if (familia.size() == acumulado) return familia.left(anterior);
  }
  return {};
}

void RT_ARTICULOS::ObtienePosicionDeposito(const QString& articulo, QString& deposito, QStringList& posiciones,
                                           const QString& excluida) const {
  posiciones = QStringList{QString()};
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err, 18, QStringLiteral("Abrir Recordset")); });
  if (vb::Trim(deposito).isEmpty())
    e.run([&] {
      ado::Recordset rs = leer(db_, QStringLiteral("SELECT TOP 1 IDDEPOSITO FROM MA_POSICIONES"));
      if (!rs.Eof()) deposito = columna(rs, "IDDEPOSITO");
    });
  deposito = util().FormatoCodigo(deposito, 4);
  ado::Recordset art;
  bool existe = false;
  e.run([&] {
    art = leer(db_, QStringLiteral("SELECT IDARTICULO, IDFAMILIA, IDTIPO, IDRUBRO FROM V_MA_ARTICULOS WHERE ") +
                        db_.CondicionCodigoRecortado(QStringLiteral("IDARTICULO"), articulo));
    existe = !art.Eof();
  });
  if (!existe || e.left()) return;

  const QString lit = valorsql::texto(db_, deposito);
  bool encontrada = false;
  const auto agrega = [&](const QString& sql) {
    e.run([&] {
      ado::Recordset rs = leer(db_, sql);
      for (; !rs.Eof(); rs.MoveNext()) {
        const vb::Variant v = rs(QStringLiteral("IDPOSICION")).Value();
        if (v.isNull()) continue;
        const QString p = v.toString();
        if (p == excluida || common::BuscaEnArreglo(posiciones, p, 0) >= 0) continue;
        posiciones << p;
        encontrada = true;
      }
    });
  };
  const auto busca = [&](const QString& condicion) {
    agrega(QStringLiteral("SELECT MA_POSICIONES.IDPOSICION FROM MA_POSICIONES WHERE ") + condicion +
           QStringLiteral(" AND MA_POSICIONES.IDDEPOSITO = ") + lit +
           QStringLiteral(" ORDER BY MA_POSICIONES.ORDENINGRESO, MA_POSICIONES.IDPOSICION"));
  };
  const auto recortado = [&](const char* col, const QString& valor) {
    return QStringLiteral("LTRIM(RTRIM(MA_POSICIONES.") + QLatin1String(col) + QStringLiteral(")) = ") +
           valorsql::texto(db_, vb::Trim(valor));
  };
  busca(QStringLiteral("MA_POSICIONES.IDARTICULO = ") +
        valorsql::texto(db_, util().FormatoCodigo(columna(art, "IDARTICULO"), 25)));
  // The family, then every family above it, nearest first.
  for (QString f = vb::Trim(columna(art, "IDFAMILIA")); !f.isEmpty() && !e.left(); f = NivelFamiliaSegunLargo(f))
    busca(recortado("IDFAMILIA", f));
  busca(recortado("IDTIPO", columna(art, "IDTIPO")));
  busca(recortado("IDRUBRO", columna(art, "IDRUBRO")));
  if (!encontrada)
    agrega(QStringLiteral("SELECT IDDEPOSITO, IDPOSICION, IDUNIDAD, CAPACIDAD FROM MA_POSICIONES WHERE IDDEPOSITO = ") +
           lit +
           QStringLiteral(" AND IDARTICULO IS NULL AND IDTIPO IS NULL AND IDRUBRO IS NULL AND IDFAMILIA IS NULL "
                          "AND MA_POSICIONES.TITULO = 0 ORDER BY ORDENINGRESO, IDPOSICION"));
}

vb::Currency RT_ARTICULOS::CalculaPrecioUtilidad(QString& articulo, vb::Currency costo, vb::Currency margen,
                                                 vb::Currency precio, bool calculaMargen, bool conIva) const {
  articulo = util().FormatoCodigo(articulo, 25);
  const DatosArticulo::IvaArticulo iva = DatosArticulo(db_).LeerIva(articulo);
  return articulos::CalculaPrecioUtilidad(costo, margen, precio, calculaMargen, conIva, iva.tasa, iva.exento);
}

QString RT_ARTICULOS::AsignarNumeroComprobante(const QString& tc, const QString& sucursal, const QString& letra) const {
  vb::ErrorProtocol e([this](const vb::VbError& err) {
    // Taken inside a save (a posting's discharge voucher): the save fails
    // whole and is run again or says why, once.
    if (trabajo::Unidad::EnCurso(db_.gCnn())) throw err;
    return int(db_.TratamientoErrores(err, 18, QStringLiteral("AsignarNumeroComprobante")));
  });
  const numeracion::DatosNumeracion datos(db_);
  // A number a stored stock voucher of the branch and letter holds.
  const auto usado = [&](const QString& numero) {
    return datos.IdentificadorUsado(numeracion::TablaIdentificadores::Stock, tc, sucursal + numero + letra);
  };
  QString numero;
  e.run([&] {
    QString tipo = tc;
    QString suc = sucursal;
    QString let = letra;
    QString propuesto;
    bool modifica = false;
    ast::Obtener_Nro_Comprobante(db_, tipo, suc, propuesto, let, modifica, true, estadoConfig().gUnidadNegocio);
    // Never behind the vouchers already stored, whatever the book says.
    long long desde = static_cast<long long>(vb::Val(propuesto));
    if (const auto ultimo = datos.UltimoIdentificador(numeracion::TablaIdentificadores::Stock, tc, sucursal, letra))
      desde = std::max(desde, static_cast<long long>(vb::Val(ultimo->mid(4, 8))) + 1);
    const trabajo::Resultado hecho = ast::ConNumeroTomado(db_, [&](trabajo::UnidadDeTrabajo&) {
      numero = ast::TomarNroComprobante(db_, tc, sucursal, ochoDigitos(std::max(desde, 1LL)), letra, usado);
    });
    // Outside a save the error treatment answers for it once the
    // transaction is undone.
    if (hecho.error) throw *hecho.error;
  });
  return sucursal + numero + letra;
}

bool RT_ARTICULOS::ArticuloTieneLotes(const QString& articulo, const QString& deposito, QList<ItemCantidad>& lotes,
                                      double cantidad) const {
  if (vb::EqualsNoCase(deposito, u"ELDELGRID")) return false;
  bool tiene = false;
  vb::ErrorProtocol e(
      [this](const vb::VbError& err) { return int(db_.TratamientoErrores(err, 18, QStringLiteral("ArticuloTieneLotes"))); });
  e.run([&] {
    // The deposit is a code like any other: compared as the text it is.
    ado::Recordset rs = leer(db_, QStringLiteral("SELECT NROLOTE, CANTIDAD FROM STK_SERIES_Y_LOTES WHERE IDARTICULO = ") +
                                      valorsql::texto(db_, util().FormatoCodigo(articulo, 25)) +
                                      QStringLiteral(" AND CANTIDAD > 0 AND IDDEPOSITO = ") +
                                      valorsql::texto(db_, util().FormatoCodigo(vb::Trim(deposito), 4)) +
                                      QStringLiteral(" AND NOT NROLOTE IS NULL ORDER BY NROLOTE"));
    lotes = {ItemCantidad{}};
    double total = 0;
    tiene = !rs.Eof();
    if (!tiene) {
      lotes.last().setCodigo(QString());
      lotes.last().setUnidad(QString());
      lotes.last().Cantidad = cantidad;
      return;
    }
    for (; !rs.Eof(); rs.MoveNext()) {
      ItemCantidad& item = lotes.last();
      item.setCodigo(columna(rs, "NROLOTE"));
      item.setUnidad(QString());
      const double s = util().ValorDoble(columna(rs, "CANTIDAD"));
      if (total + s > cantidad) {
        item.Cantidad = cantidad - total;
        total = cantidad;
        break;
      }
      item.Cantidad = s;
      total += s;
      lotes.append(ItemCantidad{});
    }
    if (cantidad > total) {
      ItemCantidad resto;
      resto.setCodigo(QString());
      resto.setUnidad(QString());
      resto.Cantidad = cantidad - total;
      lotes.append(resto);
    }
  });
  return tiene;
}

QString ObtieneDescripcionWSArticulos(const QString& codigo) {
  if (Cfg(QStringLiteral("ArticulosPermitealtaAutomatica")) != u"SI") return {};
  const QString barras = vb::Trim(codigo);
  if (barras.size() < 8) return {};
  const QString servicio = vb::Trim(Cfg(QStringLiteral("WSArticulos")));
  if (servicio.isEmpty()) return {};
  // The master base of barcodes answers one object, possibly in brackets.
  const RespuestaBaseMaestra r = ConsultaBaseMaestra(servicio, barras);
  return vb::Trim(r.descripcion).isEmpty() ? QString() : r.descripcion;
}

}  // namespace articulos
