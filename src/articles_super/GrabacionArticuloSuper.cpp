#include "articles_super/GrabacionArticuloSuper.h"

#include "common/Formato.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "pricelists/EscrituraTarifario.h"
#include "replication/Replicacion.h"

#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QDateTime>

namespace articulos_super {

namespace {

using accesos::util;
using articulos::ValorFila;

const QString kTablaGrabacionSuper = QStringLiteral("V_MA_ARTICULOS");

// The data fields of the window's text boxes that the row writes, in the
// window's order. Location, category and the dates the save sets itself are
// not among them: the row never changes them from a box.
const QStringList& camposGrabacionSuper() {
  static const QStringList c = [] {
    QStringList l{QStringLiteral("IdArticulo"), QStringLiteral("descripcion"), QStringLiteral("IdRubro"),
                  QStringLiteral("IdTipo"), QStringLiteral("IdUnidad"), QStringLiteral("PuntoPedido"),
                  QStringLiteral("Costo"), QStringLiteral("Impuestos"), QStringLiteral("TasaIVA")};
    for (int i = 1; i <= 8; ++i) l << QStringLiteral("precio%1").arg(i);
    l << QStringLiteral("IdTarifaFlete");
    for (int i = 1; i <= 9; ++i) l << QStringLiteral("Dto%1").arg(i);
    l << QStringLiteral("PuntoMaximo") << QStringLiteral("Notas") << QStringLiteral("RutaImagen")
      << QStringLiteral("Observaciones") << QStringLiteral("UD_CPRA") << QStringLiteral("UD_STOCK")
      << QStringLiteral("UD_Tte") << QStringLiteral("CodigoBarra") << QStringLiteral("CodigoBarraDun");
    for (int i = 1; i <= 4; ++i) l << QStringLiteral("CodigoBarra%1").arg(i) << QStringLiteral("UMCB%1").arg(i);
    l << QStringLiteral("DescripAbrev") << QStringLiteral("CostoInsumos") << QStringLiteral("Kilos")
      << QStringLiteral("M3") << QStringLiteral("FhDtoDesde") << QStringLiteral("FhDtoHasta")
      << QStringLiteral("PorcSeguro") << QStringLiteral("Rec1") << QStringLiteral("Rec2") << QStringLiteral("Rec3")
      << QStringLiteral("Presentacion") << QStringLiteral("PoliticaPrecios") << QStringLiteral("Utilidad")
      << QStringLiteral("CodigoArtProveedor") << QStringLiteral("StockOferta") << QStringLiteral("CuentaProveedor")
      << QStringLiteral("IdFamilia") << QStringLiteral("CuentaContable") << QStringLiteral("CuentaContableC")
      << QStringLiteral("Procedencia");
    return l;
  }();
  return c;
}

bool esCampoSuper(const QString& dato, std::initializer_list<const char16_t*> nombres) {
  for (const char16_t* n : nombres)
    if (vb::EqualsNoCase(vb::Trim(dato), QStringView(n))) return true;
  return false;
}

QString fechaGrabacionSuper() {
  return common::FechaServidor().toQDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The article row's values by the window's rules for each box.
QList<ValorFila> valoresFilaSuper(const ArticuloSuperAGrabar& a, const QString& codigo) {
  QList<ValorFila> v;
  auto quedaNulo = [&](const QString& dato, const QString& limpio) {
    return a.modificacion && limpio.isEmpty() && a.originales.nulos.contains(vb::Trim(dato), Qt::CaseInsensitive);
  };
  auto texto = [&](const QString& c, const QString& x) { v.append({c, x, ValorFila::Texto}); };
  auto nulo = [&](const QString& c) { v.append({c, QStringLiteral("Null"), ValorFila::Texto}); };
  texto(QStringLiteral("IdArticulo"), codigo);
  QString costo;
  for (const auto& [dato, caja] : a.campos) {
    if (!camposGrabacionSuper().contains(vb::Trim(dato), Qt::CaseInsensitive) ||
        esCampoSuper(dato, {u"IdArticulo"}))
      continue;
    const QString limpio = vb::Trim(caja);
    if (quedaNulo(dato, limpio)) continue;
    if (esCampoSuper(dato, {u"CuentaProveedor", u"IdFamilia"})) {
      if (limpio.isEmpty()) nulo(dato);
      else texto(dato, limpio);
    } else if (esCampoSuper(dato, {u"TasaIVA"})) {
      v.append({dato, caja, ValorFila::Numero});
    } else if (esCampoSuper(dato, {u"CodigoBarra", u"CodigoBarra1", u"CodigoBarra2", u"CodigoBarra3",
                                   u"CodigoBarra4"})) {
      texto(dato, util().FormatoCodigo(caja, 25));
    } else if (esCampoSuper(dato, {u"UMCB1", u"UMCB2", u"UMCB3", u"UMCB4"})) {
      texto(dato, util().FormatoCodigo(caja, 4));
    } else if (esCampoSuper(dato, {u"Procedencia"})) {
      // The production tick names the origin; an origin left from it goes.
      texto(dato, a.produccion ? QStringLiteral("PRODUCCION")
                               : (vb::EqualsNoCase(limpio, u"PRODUCCION") ? QString() : caja));
    } else if (esCampoSuper(dato, {u"IdUnidad"})) {
      v.append({dato, limpio.isEmpty() ? QStringLiteral("1") : caja, ValorFila::SegunTipo});
    } else {
      if (esCampoSuper(dato, {u"Costo"})) costo = caja;
      v.append({dato, caja, ValorFila::SegunTipo});
    }
  }
  if (!quedaNulo(QStringLiteral("Largo"), vb::Trim(a.diasCaducidad)))
    v.append({QStringLiteral("Largo"), util().ValorMoneda(vb::Trim(a.diasCaducidad)).toString(), ValorFila::Texto});
  for (int i = 0; i < kBanderas; ++i)
    texto(QString::fromLatin1(kCamposBandera[static_cast<std::size_t>(i)]),
          a.banderas[static_cast<std::size_t>(i)] ? QStringLiteral("1") : QStringLiteral("0"));
  for (const AtributoPersonalizado& p : a.atributos) texto(QStringLiteral("P_") + p.nombre, p.valor);
  texto(QStringLiteral("Usuario"), vb::Trim(a.usuario));
  texto(QStringLiteral("ActualizaCosto"), a.actualizaCosto ? QStringLiteral("1") : QStringLiteral("0"));
  texto(QStringLiteral("InsumosPorPorcentaje"), a.insumosPorPorcentaje ? QStringLiteral("1") : QStringLiteral("0"));
  if (a.banderas[8]) {  // UsaTalle
    texto(QStringLiteral("TalleDefault"), vb::Trim(a.talle));
    texto(QStringLiteral("ColorDefault"), vb::Trim(a.color));
    texto(QStringLiteral("SexoDefault"), a.sexo.right(1));
  }
  if (a.moneda) texto(QStringLiteral("Moneda"), util().FormatoCodigo(QString::number(*a.moneda), 4));
  // A new article is never compared with another's cost: its own starts at 0.
  const vb::Currency antes = a.alta ? vb::Currency() : a.originales.costoInicial;
  if (util().ValorMoneda(vb::Trim(costo)) != antes) texto(QStringLiteral("FhUltimoCosto"), fechaGrabacionSuper());
  if (a.alta) texto(QStringLiteral("FhAlta"), fechaGrabacionSuper());
  return v;
}

}  // namespace

ArticuloSuperAGrabar GrabacionArticuloSuper::DesdeRegistro(const RegistroArticuloSuper& r) {
  ArticuloSuperAGrabar a;
  a.modificacion = true;
  for (const QString& dato : camposGrabacionSuper()) {
    if (!r.Tiene(dato)) continue;
    a.campos.append({dato, r.Texto(dato)});
    if (r.Valor(dato).isNull()) a.originales.nulos << dato;
  }
  if (r.Valor(QStringLiteral("Largo")).isNull()) a.originales.nulos << QStringLiteral("Largo");
  a.banderas = r.banderas;
  a.atributos = r.atributos;
  a.diasCaducidad = r.diasCaducidad;
  a.actualizaCosto = r.actualizaCosto;
  a.insumosPorPorcentaje = r.insumosPorPorcentaje.value_or(false);
  a.produccion = vb::EqualsNoCase(r.procedencia, u"PRODUCCION");
  a.talle = r.talleDefault.value_or(QString());
  a.color = r.colorDefault.value_or(QString());
  a.sexo = r.sexoDefault.value_or(QString());
  a.moneda = r.moneda;
  a.categorias = ListaCategorias(r.categorias);
  a.equivalencias = {{r.Texto(QStringLiteral("UD_CPRA")), r.coeficientes.compra},
                     {r.Texto(QStringLiteral("UD_STOCK")), r.coeficientes.stock},
                     {r.Texto(QStringLiteral("UD_TTE")), r.coeficientes.transporte}};
  for (std::size_t i = 0; i < 4; ++i) a.equivalencias.append({r.unidadesBarra[i], r.coeficientes.ean[i]});
  for (const ComponenteSuper& c : r.componentes) a.insumos.append(c.fila);
  a.tareas = r.tareas;
  a.usuario = r.Texto(QStringLiteral("Usuario"));
  a.originales.costoInicial = r.costo;
  a.originales.unidadOriginal = util().FormatoCodigo(r.idUnidad, 4);
  a.originales.codArtProvOriginal = r.codigoArtProveedor;
  return a;
}

QStringList GrabacionArticuloSuper::Sentencias(const ArticuloSuperAGrabar& a) const {
  QString tecleado;
  QString unidad, codArtProv;
  for (const auto& [dato, caja] : a.campos) {
    if (esCampoSuper(dato, {u"IdArticulo"})) tecleado = caja;
    if (esCampoSuper(dato, {u"IdUnidad"})) unidad = caja;
    if (esCampoSuper(dato, {u"CodigoArtProveedor"})) codArtProv = caja;
  }
  const QString codigo = util().FormatoCodigo(vb::Trim(tecleado), 25);
  if (vb::Trim(codigo).isEmpty()) vb::Raise(5, QStringLiteral("Debe informar el codigo"));

  articulos::RegistroArticulo r;
  r.codigo = codigo;
  r.tabla = kTablaGrabacionSuper;
  r.nuevo = a.alta && !a.modificacion;
  r.modificando = a.modificacion;
  r.fila = valoresFilaSuper(a, codigo);
  r.categorias = a.categorias;
  r.unidadBase = vb::Trim(unidad).isEmpty() ? QStringLiteral("1") : unidad;
  r.equivalencias = a.equivalencias;
  r.insumos = a.insumos;
  r.tareas = a.tareas;
  r.usuario = a.usuario;

  QStringList s;
  // A changed supplier code follows the article onto its purchase lists.
  if (vb::Trim(codArtProv).compare(a.originales.codArtProvOriginal, Qt::CaseInsensitive) != 0)
    s << EscrituraTarifario(db_).CodigoProveedorEnCompras(codigo, util().FormatoCodigo(vb::Trim(codArtProv), 25));
  ado::Recordset modelo;
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE 1 = 0"), modelo);
  s << articulos::GrabacionArticulo(db_).SentenciasArticulo(r, modelo);
  return s;
}

ResultadoGrabacionSuper GrabacionArticuloSuper::Grabar(const ArticuloSuperAGrabar& a) const {
  ResultadoGrabacionSuper out;
  articulos::ResultadoGrabacion r;
  std::optional<ado::TransactionScope> tx;
  try {
    tx.emplace(db_.gCnn());
    for (const auto& [dato, caja] : a.campos)
      if (esCampoSuper(dato, {u"IdArticulo"})) out.codigo = util().FormatoCodigo(vb::Trim(caja), 25);
    out.sentencias = Sentencias(a);
    if (articulos::GrabacionArticulo(db_).CorreScript(out.sentencias, r)) {
      tx->commit();
      out.hecho = true;
    } else {
      out.duplicado = r.duplicado;
      out.mensaje = r.mensaje;
    }
  } catch (const vb::VbError& e) {
    out.mensaje = e.Description;
  }
  if (!out.hecho && tx) {
    try {
      tx->rollback();
    } catch (const vb::VbError&) {
      // The link is gone: the server drops the transaction with it.
    }
    return out;
  }
  // The committed row goes to the company-group databases.
  ActualizaGEmpresas(kTablaGrabacionSuper, 2, db_.SQLValue(vb::Variant(out.codigo), QStringLiteral("'")).toString());
  return out;
}

}  // namespace articulos_super
