#include "articles/costos/CostosPorInsumos.h"

#include "articles/CostoProducto.h"
#include "articles/costos/RutinasArticulos.h"
#include "articles/DatosArticulo.h"
#include "articles/costos/Lectura.h"
#include "articles/validation/CostosDetalle.h"
#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "pricelists/EscrituraArticulos.h"
#include "pricelists/EscrituraTarifario.h"
#include "pricelists/MargenesDeVentas.h"
#include "replication/Replicacion.h"
#include "replication/UnidadDeTrabajo.h"
#include "sales/clsTotales.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <memory>

namespace articulos {

namespace {

using accesos::db;
using accesos::util;
QString texto(const ado::Recordset& rs, const char* columna) {
  return util().SinNulo(rs(QLatin1String(columna)).Value()).toString();
}
// A column by its place in the statement's own column list.
QString textoEn(const ado::Recordset& rs, int columna) { return util().SinNulo(rs(columna).Value()).toString(); }
bool activo(const QString& clave) { return Cfg(clave) == u"SI"; }

// What one roll-up reads once: its settings, today's date for the prices
// and the totals engine that prices the inputs.
struct Contexto {
  QString moneda;
  QString clase;  // "1".."8", or empty: no master class receives the cost
  bool respetarMarkup = false;
  bool porBorrador = false;
  filanueva::AjustesLista ventas;  // what the sales rows' margins follow
  QString hoy;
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
  if (c.respetarMarkup && !c.porBorrador) c.ventas = filanueva::ajustesConfigurados();
  c.hoy = vb::dateText(vb::Today());
  c.totales = totales ? std::move(totales) : std::make_shared<clsTotales>();
  return c;
}

// The input's cost in the roll-up's currency, from the master row already read.
vb::Currency costoInsumo(Contexto& c, const QString& codigo, const QString& moneda, ado::Recordset* fila) {
  std::int16_t clase = 0;
  QString articulo = codigo;
  ArgumentosImporteLista a;
  a.TipoLista = QStringLiteral("V");
  a.FechaCPte = c.hoy;
  a.MonedaCpte = moneda;
  a.RsArt23 = fila;
  return c.totales->ImporteLista(QString(), clase, articulo, a);
}

// What costing one level of composed articles reads, once for the whole
// level and a statement per 500 codes: the articles' component rows, task
// costs and sales rows; the composed articles' and their inputs' master
// rows and equivalences.
class LecturaNivel {
 public:
  struct Componente {
    QString insumo, unidad;
    double cantidad = 0;
  };
  struct Venta {
    QString lista;
    vb::Currency utilidad;
    bool conIva = false;
    vb::Currency precioVenta;  // of the sales class the stored margin follows
  };

  // `claseVenta` that class (0: none).
  LecturaNivel(const QStringList& compuestos, bool conVentas, int claseVenta = 0) : detalle(db()) {
    QStringList codigos, insumos;
    QSet<QString> vistos;
    for (const QString& a : compuestos)
      if (!vistos.contains(clave(a))) {
        vistos.insert(clave(a));
        codigos << CodigoGuardado(a);
      }
    porTramos(codigos, [&](const QString& lista) {
      return QStringLiteral("SELECT IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD FROM V_MA_INSUMOS WHERE "
                            "IDARTICULO IN ") +
             lista;
    }, [&](const ado::Recordset& rs) {
      const QString insumo = textoEn(rs, 1);
      componentes_[clave(textoEn(rs, 0))].append({insumo, vb::Trim(textoEn(rs, 2)), rs(3).Value().toDouble()});
      if (!vistos.contains(clave(insumo))) {
        vistos.insert(clave(insumo));
        insumos << insumo;
      }
    });
    porTramos(codigos, [&](const QString& lista) {
      return QStringLiteral("SELECT V_MA_INSUMOSTAREAS.IDARTICULO AS IDARTICULO, V_MA_INSUMOSTAREAS.MINUTOS AS MINUTOS, "
                            "V_MA_INSUMOSTAREAS.SEGUNDOS AS SEGUNDOS, V_TA_TAREAS.VALORCOSTO AS VALORCOSTO FROM "
                            "V_MA_INSUMOSTAREAS INNER JOIN V_TA_TAREAS ON V_MA_INSUMOSTAREAS.IDTAREA = "
                            "V_TA_TAREAS.IDTAREA WHERE V_MA_INSUMOSTAREAS.IDARTICULO IN ") +
             lista;
    }, [&](const ado::Recordset& rs) {
      tareas_[clave(textoEn(rs, 0))] += CostoTarea(rs(3).Value().toCurrency(), rs(1).Value().toCurrency().toString(),
                                                    QString::number(rs(2).Value().toInteger()));
    });
    if (conVentas)
      porTramos(codigos, [&](const QString& lista) {
        return QStringLiteral("SELECT IDARTICULO, IDLISTA, UTILIDAD, CONIVA, PRECIO%1 FROM V_TARIFARIO WHERE "
                              "TIPOLISTA = 'V' AND IDARTICULO IN ")
                   .arg(claseVenta >= 1 && claseVenta <= 8 ? claseVenta : 1) +
               lista;
      }, [&](const ado::Recordset& rs) {
        ventas_[clave(textoEn(rs, 0))].append({textoEn(rs, 1), rs(2).Value().toCurrency(), rs(3).Value().toBool(),
                                               util().ValorMoneda(util().SinNulo(rs(4).Value()))});
      });
    detalle.LeerArticulos(codigos + insumos);
  }

  QList<Componente> componentes(const QString& a) const { return componentes_.value(clave(a)); }
  vb::Currency tareas(const QString& a) const { return tareas_.value(clave(a)); }
  QList<Venta> ventas(const QString& a) const { return ventas_.value(clave(a)); }

  // The cost of one base unit of an input in a currency: the master rows of
  // the level do not change while it is costed, so each input is priced
  // once per currency.
  vb::Currency unitario(Contexto& c, const QString& insumo, const QString& moneda) {
    const QString k = clave(insumo) + u'|' + moneda;
    if (const auto it = unitarios_.constFind(k); it != unitarios_.constEnd()) return *it;
    const vb::Currency v = costoInsumo(c, insumo, moneda, detalle.Articulo(insumo));
    unitarios_.insert(k, v);
    return v;
  }

  CostosDetalle detalle;

 private:
  static QString clave(const QString& codigo) { return vb::UCase(vb::Trim(codigo)); }
  static void porTramos(const QStringList& codigos, const std::function<QString(const QString&)>& sql,
                        const std::function<void(const ado::Recordset&)>& fila) {
    for (qsizetype desde = 0; desde < codigos.size(); desde += kPorLectura) {
      QStringList literales;
      for (qsizetype i = desde; i < codigos.size() && i < desde + kPorLectura; ++i)
        literales << valorsql::texto(db(), codigos.at(i));
      ado::Recordset rs = lectura::leer(db(), sql(u'(' + literales.join(u',') + u')'));
      for (; !rs.Eof(); rs.MoveNext()) fila(rs);
    }
  }
  static constexpr int kPorLectura = 500;
  QHash<QString, QList<Componente>> componentes_;
  QHash<QString, vb::Currency> tareas_;
  QHash<QString, QList<Venta>> ventas_;
  QHash<QString, vb::Currency> unitarios_;
};

// The cost of a composed article: its component rows, each in the unit the
// row states and in the article's own currency, plus its tasks. nullopt when
// it has no component rows, or when one of them cannot be costed (an input
// missing from the master, a unit without equivalence): then it was said,
// and the article keeps its cost rather than take a cost that leaves the
// input out.
std::optional<vb::Currency> costoCompuesto(Contexto& c, LecturaNivel& nivel, const QString& articulo) {
  const QList<LecturaNivel::Componente> filas = nivel.componentes(articulo);
  if (filas.isEmpty()) return std::nullopt;
  CostosDetalle& detalle = nivel.detalle;
  QString moneda = c.moneda;
  if (ado::Recordset* propio = detalle.Articulo(articulo)) {
    const QString suya = vb::Trim(texto(*propio, "MONEDA"));
    if (!suya.isEmpty()) moneda = QString::number(static_cast<int>(vb::Val(suya)));
  }
  vb::Currency costo;
  for (const LecturaNivel::Componente& f : filas) {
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
      unitario = AplicaCoeficienteEquivalencia(nivel.unitario(c, f.insumo, moneda), eq->operador, eq->coeficiente);
    } else {
      unitario = nivel.unitario(c, f.insumo, moneda);
    }
    costo += common::RedondeaMoneda(vb::Currency::fromDouble(unitario.toDouble() * f.cantidad), -1);
  }
  return costo + nivel.tareas(articulo);
}

// A composed article's new cost, as worked out before anything is written;
// `cambiado` is the article it was found by, named in its note.
struct CostoNuevo {
  QString articulo, cambiado;
  vb::Currency costo;
};

// The writes of a level, each statement prepared once and bound per article.
class Escritura {
 public:
  explicit Escritura(const Contexto& c) : c_(c), margenes_(db(), c.ventas) {
    maestro_.setActiveConnection(db().gCnn());
    maestro_.setCommandText(EscrituraArticulos::CostoCompuesto(c.clase));
    maestro_.setPrepared(true);
    ventas_.setActiveConnection(db().gCnn());
    ventas_.setCommandText(EscrituraTarifario::CostoCompuestoEnLista());
    ventas_.setPrepared(true);
  }

  // While the level goes as one transaction, each write may still run on
  // the server as the next is bound; a failure then surfaces by the commit.
  void enLote(bool lote) {
    maestro_.setPipelined(lote);
    ventas_.setPipelined(lote);
  }

  // Writes the article's new cost (and class price), then its sales prices
  // with their own margins, in the open transaction. A write the database
  // refuses gives its message and false; the caller drops the group.
  bool grupo(LecturaNivel& nivel, const CostoNuevo& n, QList<std::function<void()>>& borradores, QString* rechazo) {
    const QString articulo = CodigoGuardado(n.articulo);
    const vb::Variant usuario(sesion().gUsuarioLogeado);
    QList<vb::Variant> valores{usuario, vb::Variant(n.costo)};
    if (!c_.clase.isEmpty())
      valores << vb::Variant(n.costo) << vb::Variant(QStringLiteral("CAMBIA COSTO ") + vb::Trim(n.cambiado));
    valores << vb::Variant(articulo);
    if (!escribir(maestro_, valores, rechazo)) return false;
    if (!c_.respetarMarkup) return true;
    vb::Currency tasa;
    bool exento = false;
    // As read, for the margin: none when the master lacks the article.
    vb::Variant exentoLeido = vb::Variant::Null(), tasaLeida = vb::Variant::Null();
    if (ado::Recordset* propio = nivel.detalle.Articulo(n.articulo)) {
      tasa = util().ValorMoneda(texto(*propio, "TASAIVA"));
      exentoLeido = (*propio)(QStringLiteral("EXENTO")).Value();
      tasaLeida = (*propio)(QStringLiteral("TASAIVA")).Value();
      exento = !exentoLeido.isNull() && exentoLeido.toBool();
    }
    for (const LecturaNivel::Venta& v : nivel.ventas(n.articulo)) {
      const vb::Currency precio = CalculaPrecioUtilidad(n.costo, v.utilidad, vb::Currency(), false, v.conIva, tasa, exento);
      if (c_.porBorrador) {
        escribirBorrador(n.articulo, v.lista, n.costo, precio, borradores);
        continue;
      }
      // The row's margin follows its new cost and the price of the sales class (class 4's new one, or its own).
      const std::optional<vb::Currency> margen = margenes_.Margen(
          v.lista, n.costo, margenes_.clase() == 4 ? precio : v.precioVenta, exentoLeido, tasaLeida);
      if (!escribir(ventas_, {usuario, vb::Variant(n.costo), vb::Variant(precio),
                              margen ? vb::Variant(*margen) : vb::Variant::Null(), vb::Variant(articulo),
                              vb::Variant(v.lista)},
                    rechazo))
        return false;
    }
    return true;
  }

 private:
  static bool escribir(ado::Command& cmd, const QList<vb::Variant>& valores, QString* rechazo) {
    try {
      cmd.Execute(nullptr, valores, ado::adExecuteNoRecords);
      return true;
    } catch (const vb::VbError& e) {
      ado::Errors& errores = db().gCnn().Errors();
      *rechazo = errores.Count() > 0 ? errores.Item(0).Description : e.Description;
      return false;
    }
  }

  // The composed article's draft for one sales list, added or overwritten;
  // the copy to the other databases waits for the commit.
  static void escribirBorrador(const QString& articulo, const QString& lista, const vb::Currency& costo,
                               const vb::Currency& precio, QList<std::function<void()>>& replicar) {
    const QString codigo = util().FormatoCodigo(vb::Trim(lista), 4);
    const DatosArticulo datos(db());
    ado::Recordset rs;
    datos.AbrirBorradorDeVenta(CodigoGuardado(articulo), codigo, rs);
    if (rs.Eof()) rs.AddNew();
    rs(QStringLiteral("IDLISTA")).setValue(vb::Variant(codigo));
    rs(QStringLiteral("NOMBRE")).setValue(datos.NombreListaDeVenta(codigo));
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

  const Contexto& c_;
  ado::Command maestro_, ventas_;
  MargenesDeVentas margenes_;
};

// The other databases get the articles written (and their sales rows) as
// committed, a statement per 500 articles.
void replicarEscritos(const Contexto& c, const QStringList& escritos) {
  for (qsizetype desde = 0; desde < escritos.size(); desde += 500) {
    QStringList literales;
    for (qsizetype i = desde; i < escritos.size() && i < desde + 500; ++i)
      literales << valorsql::texto(db(), CodigoGuardado(escritos.at(i)));
    const QString en = QStringLiteral(" IDARTICULO IN (") + literales.join(u',') + u')';
    ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, {}, {}, {}, {}, {}, {}, en);
    if (c.respetarMarkup && !c.porBorrador)
      ActualizaGEmpresas(QStringLiteral("V_TARIFARIO"), 1, {}, {}, {}, {}, {}, {}, en + QStringLiteral(" AND TIPOLISTA = 'V'"));
  }
}

// The level's writes as one transaction. False, with nothing written, when
// any of them failed: the caller then writes article by article.
bool escribirLote(Escritura& w, LecturaNivel& nivel, const QList<CostoNuevo>& nuevos, QStringList& escritos,
                  QList<std::function<void()>>& replicar) {
  QList<std::function<void()>> borradores;
  w.enLote(true);
  trabajo::UnidadDeTrabajo unidad(db());
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo& t) {
    QString rechazo;
    for (const CostoNuevo& n : nuevos)
      if (!w.grupo(nivel, n, borradores, &rechazo)) {
        t.Rechazar(rechazo);
        return;
      }
  });
  if (hecho.error) db().gCnn().Errors().Clear();
  if (!hecho) return false;
  for (const CostoNuevo& n : nuevos) escritos << n.articulo;
  replicar += borradores;
  return true;
}

// Article by article: each one's writes stand or fall together; a refused
// one is said and the others go on.
void escribirUnoAUno(vb::ErrorProtocol& e, Escritura& w, LecturaNivel& nivel, const QList<CostoNuevo>& nuevos,
                     QStringList& escritos, QList<std::function<void()>>& replicar) {
  w.enLote(false);
  for (qsizetype i = 0; i < nuevos.size() && !e.left(); ++i)
    e.run([&] {
      const CostoNuevo& n = nuevos.at(i);
      QList<std::function<void()>> borradores;
      QString rechazo;
      trabajo::UnidadDeTrabajo unidad(db());
      const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo& t) {
        if (!w.grupo(nivel, n, borradores, &rechazo)) t.Rechazar(rechazo);
      });
      // The error treatment answers for it once the transaction is undone.
      if (hecho.error) throw *hecho.error;
      if (hecho) {
        escritos << n.articulo;
        replicar += borradores;
        return;
      }
      ui::MsgBox(rechazo);
    });
}

// One level: each composed article (with the article it was found by)
// rebuilt from what was read for the level; then the new costs written, as
// one transaction, or article by article when that fails; then copied to
// the other databases.
void costearNivel(vb::ErrorProtocol& e, Contexto& c, const QList<std::pair<QString, QString>>& compuestos,
                  const AvanceCostos* barra) {
  QStringList codigos;
  for (const auto& [articulo, cambiado] : compuestos) codigos << articulo;
  std::unique_ptr<LecturaNivel> nivel;
  e.run([&] { nivel = std::make_unique<LecturaNivel>(codigos, c.respetarMarkup, c.ventas.claseVenta); });
  if (!nivel) return;
  QList<CostoNuevo> nuevos;
  for (qsizetype n = 0; n < compuestos.size() && !e.left(); ++n) {
    const auto& [articulo, cambiado] = compuestos.at(n);
    if (barra) barra->valor(static_cast<int>((n + 1) * 100 / compuestos.size()));
    // The article is rebuilt in full from its inputs; one without component
    // rows keeps its cost and prices.
    e.run([&] {
      if (const std::optional<vb::Currency> costo = costoCompuesto(c, *nivel, articulo))
        nuevos.append({articulo, cambiado, *costo});
    });
  }
  if (nuevos.isEmpty()) return;
  // What was costed before a stop is written all the same.
  vb::ErrorProtocol escritura([](const vb::VbError& err) { return util().TratarError(err); });
  QStringList escritos;
  QList<std::function<void()>> replicar;
  Escritura w(c);
  if (!escribirLote(w, *nivel, nuevos, escritos, replicar)) escribirUnoAUno(escritura, w, *nivel, nuevos, escritos, replicar);
  if (escritura.left()) e.leave();
  replicarEscritos(c, escritos);
  for (const auto& paso : replicar) paso();
}

// The composed articles built from each of `codigos`, in their order, each
// with the code it was found by; a statement per 500 codes.
QList<std::pair<QString, QString>> padresDe(const QStringList& codigos) {
  QHash<QString, QStringList> padres;
  QStringList distintos;
  QSet<QString> vistos;
  for (const QString& k : codigos)
    if (!vistos.contains(vb::UCase(vb::Trim(k)))) {
      vistos.insert(vb::UCase(vb::Trim(k)));
      distintos << CodigoGuardado(k);
    }
  for (qsizetype desde = 0; desde < distintos.size(); desde += 500) {
    ado::Recordset rs = lectura::leer(db(), ConsultaPadres(distintos.mid(desde, 500)));
    for (; !rs.Eof(); rs.MoveNext())
      padres[vb::UCase(vb::Trim(texto(rs, "IDARTICULOINSUMO")))] << texto(rs, "IDARTICULO");
  }
  QList<std::pair<QString, QString>> out;
  for (const QString& k : codigos)
    for (const QString& p : padres.value(vb::UCase(vb::Trim(k)))) out.append({p, k});
  return out;
}

// The changed article's composed articles, then (at the first level) the
// ones built from those: a level at a time, each read once for its level and
// reading the costs the level before wrote. Deeper levels are not reached,
// so components that form a cycle end there.
void rollUp(const AvanceCostos* barra, const QString& codigo, Contexto c, bool primerNivel) {
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err); });
  QList<std::pair<QString, QString>> compuestos;
  e.run([&] { compuestos = padresDe({codigo}); });
  if (primerNivel && barra) barra->rango(0, 100);
  if (e.left() || compuestos.isEmpty()) return;
  costearNivel(e, c, compuestos, primerNivel ? barra : nullptr);
  if (!primerNivel || e.left()) return;
  QStringList nivel1;
  for (const auto& [articulo, cambiado] : compuestos) nivel1 << articulo;
  QList<std::pair<QString, QString>> segundo;
  e.run([&] {
    c = leerContexto(c.moneda, c.totales);
    segundo = padresDe(nivel1);
  });
  if (!segundo.isEmpty()) costearNivel(e, c, segundo, nullptr);
}

}  // namespace

QString CodigoGuardado(const QString& codigo) { return util().FormatoCodigo(vb::Trim(codigo), 25); }

QString ConsultaPadres(const QString& codigo) { return DatosArticulo(db()).ConsultaPadres(codigo); }

QString ConsultaPadres(const QStringList& codigos) { return DatosArticulo(db()).ConsultaPadres(codigos); }

void ActualizaCostosPorInsumos(const AvanceCostos* barra, const QString& codigo, const QString& moneda,
                               bool primerNivel) {
  Contexto c;
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err); });
  if (!e.run([&] { c = leerContexto(moneda, nullptr); })) return;
  rollUp(barra, codigo, std::move(c), primerNivel);
}

}  // namespace articulos
