#include "articles/costos/CostosPorInsumos.h"

#include "articles/CostoProducto.h"
#include "articles/costos/RutinasArticulos.h"
#include "articles/DatosArticulo.h"
#include "articles/validation/CostosDetalle.h"
#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "pricelists/EscrituraTarifario.h"
#include "replication/Replicacion.h"
#include "sales/clsTotales.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/BusyScope.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QProgressBar>
#include <functional>
#include <memory>

namespace articulos {

namespace {

using accesos::db;
using accesos::util;
QString texto(const ado::Recordset& rs, const char* columna) {
  return util().SinNulo(rs(QLatin1String(columna)).Value()).toString();
}
bool activo(const QString& clave) { return Cfg(clave) == u"SI"; }

// What one roll-up reads once: its settings and the totals engine that
// prices the inputs.
struct Contexto {
  QString moneda;
  QString clase;  // "1".."8", or empty: no master class receives the cost
  bool respetarMarkup = false;
  bool porBorrador = false;
  std::shared_ptr<clsTotales> totales;
};

Contexto leerContexto(const QString& moneda, std::shared_ptr<clsTotales> totales) {
  Contexto c;
  c.moneda = moneda;
  QString clase = vb::Trim(Cfg(QStringLiteral("CLASEPRECIOLISTAPROV")));
  if (clase.isEmpty() && activo(QStringLiteral("RETAIL"))) clase = QStringLiteral("1");
  // The number becomes part of a column name: only a class that exists does.
  const int k = clase.toInt();
  if (k >= 1 && k <= 8 && clase == QString::number(k)) c.clase = clase;
  c.respetarMarkup = activo(QStringLiteral("RespetarMKUP"));
  c.porBorrador = activo(QStringLiteral("PreciosArticulosPorBorrador"));
  c.totales = totales ? std::move(totales) : std::make_shared<clsTotales>();
  return c;
}

// The input's cost in the roll-up's currency, from the master row already read.
vb::Currency costoInsumo(Contexto& c, const QString& codigo, const QString& moneda, ado::Recordset* fila) {
  std::int16_t clase = 0;
  QString articulo = codigo;
  ArgumentosImporteLista a;
  a.TipoLista = QStringLiteral("V");
  a.FechaCPte = vb::dateText(vb::Today());
  a.MonedaCpte = moneda;
  a.RsArt23 = fila;
  return c.totales->ImporteLista(QString(), clase, articulo, a);
}

// The cost of a composed article: its component rows, each in the unit the
// row states and in the article's own currency, plus its tasks. nullopt when
// it has no component rows, or when one of them cannot be costed (an input
// missing from the master, a unit without equivalence): then it was said,
// and the article keeps its cost rather than take a cost that leaves the
// input out.
std::optional<vb::Currency> costoCompuesto(Contexto& c, const QString& articulo) {
  const DatosArticulo datos(db());
  ado::Recordset rs;
  datos.AbrirInsumosDe(articulo, rs);
  if (rs.Eof()) return std::nullopt;
  struct Fila {
    QString insumo, unidad;
    vb::Variant cantidad;
  };
  std::vector<Fila> filas;
  QStringList codigos{articulo};
  for (; !rs.Eof(); rs.MoveNext()) {
    filas.push_back({texto(rs, "IDARTICULOINSUMO"), vb::Trim(texto(rs, "IDUNIDADINSUMO")),
                     rs(QStringLiteral("CANTIDAD")).Value()});
    codigos << filas.back().insumo;
  }
  db().CierraRecordset(rs);

  // The article's own row and its inputs' rows and equivalences, read once.
  CostosDetalle detalle(db());
  detalle.LeerArticulos(codigos);
  QString moneda = c.moneda;
  if (ado::Recordset* propio = detalle.Articulo(articulo)) {
    const QString suya = vb::Trim(texto(*propio, "MONEDA"));
    if (!suya.isEmpty()) moneda = QString::number(static_cast<int>(vb::Val(suya)));
  }
  vb::Currency costo;
  for (const Fila& f : filas) {
    const double cantidad = f.cantidad.toDouble();
    ado::Recordset* maestro = detalle.Articulo(f.insumo);
    if (!maestro) {
      ui::MsgBox(QStringLiteral("El insumo ") + vb::Trim(f.insumo) + QStringLiteral(" del articulo ") +
                     vb::Trim(articulo) + QStringLiteral(" no existe. No se actualiza su costo."),
                 ui::vbInformation, QStringLiteral("ATENCION"));
      return std::nullopt;
    }
    const QString base = vb::Trim(texto(*maestro, "IDUNIDAD"));
    vb::Currency unitario;
    if (!vb::EqualsNoCase(base, f.unidad)) {
      const std::optional<Equivalencia> eq = detalle.EquivalenciaDesdeBase(f.insumo, base, f.unidad);
      if (!eq) {
        ui::MsgBox(QStringLiteral("No tiene equivalencia informada"), ui::vbInformation, QStringLiteral("ATENCION"));
        return std::nullopt;
      }
      unitario = costoInsumo(c, f.insumo, moneda, detalle.Articulo(f.insumo));
      unitario = AplicaCoeficienteEquivalencia(unitario, eq->operador, eq->coeficiente);
    } else {
      unitario = costoInsumo(c, f.insumo, moneda, maestro);
    }
    costo += common::RedondeaMoneda(vb::Currency::fromDouble(unitario.toDouble() * cantidad), -1);
  }

  datos.AbrirTareasConCosto(articulo, rs);
  for (; !rs.Eof(); rs.MoveNext())
    costo += CostoTarea(rs(QStringLiteral("ValorCosto")).Value().toCurrency(),
                        rs(QStringLiteral("MINUTOS")).Value().toCurrency().toString(),
                        QString::number(rs(QStringLiteral("SEGUNDOS")).Value().toInteger()));
  db().CierraRecordset(rs);
  return costo;
}

// Runs one write of the article's group; on failure the database's message
// is shown and the group is given up.
bool escribir(const QString& sql) {
  if (db().EjecutaConsultaSQL(sql)) return true;
  ado::Errors& errores = db().gCnn().Errors();
  ui::MsgBox(errores.Count() > 0 ? errores.Item(0).Description : db().ErrorDeEjecucion().Description);
  return false;
}

// The composed article's draft for one sales list, added or overwritten; the
// copy to the other databases waits for the commit.
void escribirBorrador(const QString& articulo, const QString& lista, const vb::Currency& costo,
                      const vb::Currency& precio, QList<std::function<void()>>& replicar) {
  const QString codigo = util().FormatoCodigo(vb::Trim(lista), 4);
  const DatosArticulo datos(db());
  ado::Recordset rs;
  datos.AbrirBorradorDeVenta(CodigoGuardado(articulo), codigo, rs);
  if (rs.Eof()) rs.AddNew();
  rs(QStringLiteral("IDLISTA")).setValue(vb::Variant(codigo));
  rs(QStringLiteral("NOMBRE"))
      .setValue(datos.NombreListaDeVenta(codigo));
  rs(QStringLiteral("IDARTICULO")).setValue(vb::Variant(articulo));
  rs(QStringLiteral("COSTO")).setValue(vb::Variant(costo));
  rs(QStringLiteral("PRECIO4")).setValue(vb::Variant(precio));
  rs(QStringLiteral("DESDETRIGGER")).setValue(vb::Variant(false));
  rs(QStringLiteral("TIPOLISTA")).setValue(vb::Variant(QStringLiteral("V")));
  rs(QStringLiteral("USUARIO")).setValue(vb::Variant(sesion().gUsuarioLogeado));
  rs.Update();
  db().CierraRecordset(rs);
  const QString condicion = QStringLiteral(" IDARTICULO = ") + valorsql::texto(db(), articulo) +
                            QStringLiteral(" AND TIPOLISTA = 'V' AND IDLISTA = ") + valorsql::texto(db(), codigo);
  replicar << [condicion] {
    ActualizaGEmpresas(QStringLiteral("V_TARIFARIO_BORRADOR"), 1, QString(), {}, {}, {}, {}, {}, condicion);
  };
}

// Writes the composed article's new cost (and class price), then its sales
// prices with their own margins; all or nothing.
void escribirCompuesto(Contexto& c, const QString& cambiado, const QString& articulo, const vb::Currency& costo) {
  QList<std::function<void()>> replicar;
  {
    ado::TransactionScope tx(db().gCnn());
    if (!escribir(DatosArticulo(db()).SentenciaCostoCompuesto(CodigoGuardado(articulo), sesion().gUsuarioLogeado,
                                                               c.clase, cambiado, costo)))
      return;

    if (c.respetarMarkup) {
      const DatosArticulo::IvaArticulo iva = DatosArticulo(db()).LeerIva(CodigoGuardado(articulo));
      const vb::Currency tasa = iva.tasa;
      const bool exento = iva.exento;
      ado::Recordset rs;

      DatosArticulo(db()).AbrirFilasDeVenta(CodigoGuardado(articulo), rs);
      for (; !rs.Eof(); rs.MoveNext()) {
        // The bar repaints; no click reaches the window meanwhile.
        ui::letEventsRun(QEventLoop::ExcludeUserInputEvents);
        const vb::Currency precio =
            CalculaPrecioUtilidad(costo, rs(QStringLiteral("UTILIDAD")).Value().toCurrency(), vb::Currency(), false,
                                  rs(QStringLiteral("CONIVA")).Value().toBool(), tasa, exento);
        const QString lista = texto(rs, "IDLISTA");
        if (c.porBorrador) {
          escribirBorrador(articulo, lista, costo, precio, replicar);
        } else if (!escribir(EscrituraTarifario(db()).CostoCompuestoEnLista(
                       CodigoGuardado(articulo), lista, sesion().gUsuarioLogeado, costo, precio))) {
          return;
        }
      }
      db().CierraRecordset(rs);
    }
    tx.commit();
  }
  // The other databases get the rows as committed.
  const QString literal = valorsql::texto(db(), CodigoGuardado(articulo));
  ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, {}, {}, {}, {}, {}, {}, QStringLiteral(" IDARTICULO = ") + literal);
  if (c.respetarMarkup && !c.porBorrador)
    ActualizaGEmpresas(QStringLiteral("V_TARIFARIO"), 1, {}, {}, {}, {}, {}, {},
                       QStringLiteral(" IDARTICULO = ") + literal + QStringLiteral(" AND TIPOLISTA = 'V'"));
  for (const auto& paso : replicar) paso();
}

void rollUp(QProgressBar* barra, const QString& codigo, Contexto c, bool primerNivel) {
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err); });
  QStringList compuestos;
  e.run([&] {
    ado::Recordset rs;
    db().AbrirRecordset(ConsultaPadres(CodigoGuardado(codigo)), rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
                        true);
    if (rs.State() == ado::adStateClosed) vb::Raise(3704, QStringLiteral("No se pudieron leer los compuestos"));
    for (; !rs.Eof(); rs.MoveNext()) compuestos << texto(rs, "IDARTICULO");
  });
  if (primerNivel && barra) {
    barra->setMinimum(0);
    barra->setMaximum(100);
  }
  for (qsizetype n = 0; n < compuestos.size() && !e.left(); ++n) {
    const QString& articulo = compuestos.at(n);
    if (primerNivel && barra) barra->setValue(static_cast<int>((n + 1) * 100 / compuestos.size()));
    // The article is rebuilt in full from its inputs; one without component
    // rows keeps its cost and prices.
    e.run([&] {
      const std::optional<vb::Currency> costo = costoCompuesto(c, CodigoGuardado(articulo));
      if (costo) escribirCompuesto(c, codigo, articulo, *costo);
    });
    if (primerNivel) e.run([&] { rollUp(nullptr, articulo, leerContexto(c.moneda, c.totales), false); });
  }
}

}  // namespace

QString CodigoGuardado(const QString& codigo) { return util().FormatoCodigo(vb::Trim(codigo), 25); }

QString ConsultaPadres(const QString& codigo) { return DatosArticulo(db()).ConsultaPadres(codigo); }

QString ConsultaPadres(const QStringList& codigos) { return DatosArticulo(db()).ConsultaPadres(codigos); }

void ActualizaCostosPorInsumos(QProgressBar* barra, const QString& codigo, const QString& moneda, bool primerNivel) {
  Contexto c;
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err); });
  if (!e.run([&] { c = leerContexto(moneda, nullptr); })) return;
  rollUp(barra, codigo, std::move(c), primerNivel);
}

}  // namespace articulos
