#include "articles_super/GrabacionArticuloSuper.h"

#include "articles_super/DatosArticuloSuper.h"
#include "articles_super/GrabacionPreciosSuper.h"

#include "articles/ArchivosImagen.h"
#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "pricelists/EscrituraArticulos.h"
#include "pricelists/EscrituraTarifario.h"
#include "replication/Replicacion.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QDateTime>
#include <QHash>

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
    return a.modificacion() && limpio.isEmpty() && a.originales.nulos.contains(vb::Trim(dato), Qt::CaseInsensitive);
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
      texto(dato, caja);
    } else if (limpio.isEmpty() && esCampoSuper(dato, {u"CuentaContable", u"CuentaContableC"}) &&
               !vb::Trim(esCampoSuper(dato, {u"CuentaContable"}) ? a.cuentaVentasPorDefecto : a.cuentaComprasPorDefecto)
                    .isEmpty()) {
      // A blank account takes the configured one.
      texto(dato, esCampoSuper(dato, {u"CuentaContable"}) ? a.cuentaVentasPorDefecto : a.cuentaComprasPorDefecto);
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
  const vb::Currency antes = a.alta() ? vb::Currency() : a.originales.costoInicial;
  if (util().ValorMoneda(vb::Trim(costo)) != antes) texto(QStringLiteral("FhUltimoCosto"), fechaGrabacionSuper());
  if (a.alta()) texto(QStringLiteral("FhAlta"), fechaGrabacionSuper());
  return v;
}

}  // namespace

ArticuloSuperAGrabar GrabacionArticuloSuper::DesdeRegistro(const RegistroArticuloSuper& r) {
  ArticuloSuperAGrabar a;
  a.modo = articulos::ModoEdicion::Modificacion;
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
  a.insumosPorPorcentaje = r.insumosPorPorcentaje;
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
  a.originales.rubroOriginal = r.idRubro;
  a.originales.codigoBarraOriginal = r.codigoBarra;
  a.originales.descripcionOriginal = r.descripcion;
  return a;
}


namespace {

QString cajaGas(const ArticuloSuperAGrabar& a, std::u16string_view dato) {
  for (const auto& [d, caja] : a.campos)
    if (vb::EqualsNoCase(vb::Trim(d), dato)) return caja;
  return {};
}

// Writes a box (adding it when the window gave none) and notes it for the
// window.
void ponerCajaGas(ArticuloSuperAGrabar& a, ResultadoGrabacionSuper& r, const QString& dato, const QString& valor) {
  bool puesta = false;
  for (auto& [d, caja] : a.campos)
    if (vb::EqualsNoCase(vb::Trim(d), dato)) {
      caja = valor;
      puesta = true;
    }
  if (!puesta) a.campos.append({dato, valor});
  for (auto& [d, caja] : r.cajas)
    if (vb::EqualsNoCase(d, dato)) {
      caja = valor;
      return;
    }
  r.cajas.append({dato, valor});
}

// A code that reads as a whole number, padded on the left with zeros to
// `digitos`; any other code unchanged.
QString conCerosGas(const QString& codigo, int digitos) {
  const QString limpio = vb::Trim(codigo);
  bool ok = !limpio.isEmpty();
  for (const QChar c : limpio) ok = ok && c.isDigit();
  if (!ok) return codigo;
  QString sinCeros = limpio;
  while (sinCeros.size() > 1 && sinCeros.startsWith(u'0')) sinCeros.remove(0, 1);
  return sinCeros.rightJustified(digitos, u'0');
}

QString codigoGas(const ArticuloSuperAGrabar& a) { return util().FormatoCodigo(vb::Trim(cajaGas(a, u"IdArticulo")), 25); }

CajasPreciosSuper cajasPreciosGas(const ArticuloSuperAGrabar& a) {
  CajasPreciosSuper c;
  for (const auto& [dato, caja] : a.campos)
    if (QString* p = c.Caja(vb::Trim(dato))) *p = caja;
  c.precioNeto = a.precioNeto;
  return c;
}

// The heading, barcode or description differs from the stored one (blanks
// around and letter case aside).
bool novedadPreciosGas(const ArticuloSuperAGrabar& a) {
  const auto distinto = [&](std::u16string_view dato, const QString& guardado) {
    return !vb::EqualsNoCase(vb::Trim(cajaGas(a, dato)), vb::Trim(guardado));
  };
  return distinto(u"IdRubro", a.originales.rubroOriginal) ||
         distinto(u"CodigoBarra", a.originales.codigoBarraOriginal) ||
         distinto(u"descripcion", a.originales.descripcionOriginal);
}

// The article row's columns, for their types: an empty read the connection
// keeps prepared, so that a save does not parse it again.
ado::Recordset modeloGas(DB_Dll& db) {
  return valorsql::consultaPreparada(db.gCnn(), QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE 1 = 0"), {});
}

}  // namespace

bool GrabacionArticuloSuper::Preparar(ArticuloSuperAGrabar& a, ResultadoGrabacionSuper& r) const {
  // The list price worked back from the net price the cost frame shows; a
  // frame that shows none leaves the typed list price.
  if (!vb::Trim(a.precioNeto).isEmpty()) {
    const PrecioListaSuper p = CalculaPrecioLista(cajasPreciosGas(a), a.hoy, a.decimalesArticulos);
    if (!p.valido) {
      r.mensaje = p.mensaje;
      r.foco = p.foco;
      return false;
    }
    ponerCajaGas(a, r, QStringLiteral("precio1"), p.precio1);
  }
  // A scale article without a barcode is read by its code.
  if (a.banderas[5] && vb::Trim(cajaGas(a, u"CodigoBarra")).isEmpty())
    ponerCajaGas(a, r, QStringLiteral("CodigoBarra"), conCerosGas(cajaGas(a, u"IdArticulo"), a.digitosBalanza));
  if (a.alta() && a.rellenarCodigo && a.anchoCodigo > 0)
    ponerCajaGas(a, r, QStringLiteral("IdArticulo"), conCerosGas(cajaGas(a, u"IdArticulo"), a.anchoCodigo));
  // The production tick names the origin; an origin left from it goes.
  const QString procedencia = cajaGas(a, u"Procedencia");
  if (a.produccion)
    ponerCajaGas(a, r, QStringLiteral("Procedencia"), QStringLiteral("PRODUCCION"));
  else if (vb::EqualsNoCase(vb::Trim(procedencia), u"PRODUCCION"))
    ponerCajaGas(a, r, QStringLiteral("Procedencia"), QString());
  // A blank base unit is 1; one the units table lacks is the default one.
  const QString unidad = cajaGas(a, u"IdUnidad");
  if (vb::Trim(unidad).isEmpty()) {
    ponerCajaGas(a, r, QStringLiteral("IdUnidad"), QStringLiteral("1"));
  } else if (!db_.ExisteEnTabla(QStringLiteral("v_Ta_unidad"), util().FormatoCodigo(unidad, 4), QStringLiteral("IdUnidad"))) {
    QString aux;
    ponerCajaGas(a, r, QStringLiteral("IdUnidad"), vb::Trim(Cfg(QStringLiteral("UNIDADDEMEDIDADEFAULT"), aux)));
  }
  return true;
}

QStringList GrabacionArticuloSuper::Sentencias(const ArticuloSuperAGrabar& a) const {
  const QString codigo = codigoGas(a);
  if (vb::Trim(codigo).isEmpty()) vb::Raise(vb::errInvalidProcCall, QStringLiteral("Debe informar el codigo"));
  const QString unidad = cajaGas(a, u"IdUnidad");
  const QString codArtProv = cajaGas(a, u"CodigoArtProveedor");

  articulos::RegistroArticulo r;
  r.codigo = codigo;
  r.tabla = kTablaGrabacionSuper;
  r.nuevo = a.alta();
  r.modificando = a.modificacion();
  r.fila = valoresFilaSuper(a, codigo);
  r.categorias = a.categorias;
  r.unidadBase = vb::Trim(unidad).isEmpty() ? QStringLiteral("1") : unidad;
  r.equivalencias = a.equivalencias;
  r.insumos = a.insumos;
  r.tareas = a.tareas;
  r.usuario = a.usuario;
  // A new article, or a base unit changed, takes the equivalences other
  // articles share with every article of its base unit.
  r.copiarEquivalenciasCompartidas =
      r.nuevo || (a.modificacion() && !vb::EqualsNoCase(util().FormatoCodigo(r.unidadBase, 4), a.originales.unidadOriginal));

  QStringList s;
  // A changed supplier code follows the article onto its purchase lists.
  if (vb::Trim(codArtProv).compare(a.originales.codArtProvOriginal, Qt::CaseInsensitive) != 0)
    s << EscrituraTarifario(db_).CodigoProveedorEnCompras(codigo, util().FormatoCodigo(vb::Trim(codArtProv), 25));
  ado::Recordset modelo = modeloGas(db_);
  s << articulos::GrabacionArticulo(db_).SentenciasArticulo(r, modelo);
  if (a.listas) s << GrabacionListasSuper(db_).Sentencias(codigo, *a.listas, a.campos, a.banderas[kBanderaExento]);
  return s;
}

int GrabacionArticuloSuper::grabaBorradores(const ArticuloSuperAGrabar& a, const QString& codigo,
                                            QStringList& replicar) const {
  const CajasPreciosSuper cajas = cajasPreciosGas(a);
  // The article's own prices, when they differ from its stored row.
  {
    ado::Recordset rs = valorsql::consulta(db_.gCnn(), QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"),
                                           {vb::Variant(codigo)});
    const RegistroArticuloSuper guardado = DatosArticuloSuper::RegistroDeFila(rs);
    if (!guardado.columnas.isEmpty() && ComparaPreciosConRegistro(cajas, guardado)) {
      QList<ValorFila> v;
      v.append({QStringLiteral("IdArticulo"), codigo, ValorFila::Texto});
      v.append({QStringLiteral("Costo"), cajas.costo, ValorFila::Numero});
      for (int i = 0; i < 8; ++i)
        v.append({QStringLiteral("precio%1").arg(i + 1), cajas.precio[static_cast<std::size_t>(i)], ValorFila::Numero});
      for (int i = 0; i < 9; ++i)
        v.append({QStringLiteral("Dto%1").arg(i + 1), cajas.dto[static_cast<std::size_t>(i)], ValorFila::Numero});
      for (int i = 0; i < 3; ++i)
        v.append({QStringLiteral("Rec%1").arg(i + 1), cajas.rec[static_cast<std::size_t>(i)], ValorFila::Numero});
      v.append({QStringLiteral("Impuestos"), cajas.impuestos, ValorFila::Numero});
      v.append({QStringLiteral("TasaIVA"), cajas.tasaIva, ValorFila::Numero});
      v.append({QStringLiteral("PoliticaPrecios"), cajas.politicaPrecios, ValorFila::Texto});
      v.append({QStringLiteral("Utilidad"), cajas.utilidad, ValorFila::Numero});
      ado::Recordset modelo = modeloGas(db_);
      const QStringList fila = EscrituraArticulos(db_).FilaArticulo(modelo, kTablaGrabacionSuper, v, false, codigo);
      articulos::ResultadoGrabacion r;
      if (!articulos::GrabacionArticulo(db_).CorreScript(fila, r)) vb::Raise(vb::errInvalidProcCall, r.mensaje);
      replicar << fila;
    }
  }
  // The sales lists whose prices differ from their stored rows get drafts:
  // the stored rows of every grid row in one read.
  QStringList marcas;
  QList<vb::Variant> ids;
  for (const FilaVentaSuper& f : a.ventas)
    if (!f.nombre.isEmpty() && f.id > 0) {
      marcas << QStringLiteral("?");
      ids << vb::Variant(static_cast<std::int32_t>(f.id));
    }
  if (ids.isEmpty()) return 0;
  QHash<int, FilaTarifarioSuper> guardadas;
  {
    ado::Recordset rs = valorsql::consulta(
        db_.gCnn(), QStringLiteral("SELECT * FROM V_TARIFARIO WHERE ID IN (") + marcas.join(u',') + u')', ids);
    for (; !rs.Eof(); rs.MoveNext()) {
      FilaTarifarioSuper f;
      const ado::Fields campos = rs.Fields();
      for (long i = 0; i < campos.Count(); ++i)
        f.columnas.insert(rs(static_cast<int>(i)).Name().toUpper(), rs(static_cast<int>(i)).Value());
      guardadas.insert(f.Valor(QStringLiteral("ID")).toLong(), f);
    }
  }
  const auto clases = a.clases.Numeros();
  int escritos = 0;
  for (const FilaVentaSuper& f : a.ventas) {
    if (f.nombre.isEmpty()) continue;
    const auto it = guardadas.constFind(f.id);
    if (it == guardadas.constEnd() || !ComparaPreciosConRegistro(f, *it, a.clases)) continue;
    // Without the four classes a draft names no column: the save stops here.
    if (!clases) vb::Raise(vb::errInvalidProcCall, QStringLiteral("Faltan las clases de precio de venta en la configuracion."));
    const QString articulo = valorsql::sinNulo(it->Valor(QStringLiteral("IDARTICULO")));
    const QString lista = valorsql::sinNulo(it->Valor(QStringLiteral("IDLISTA")));
    ado::Recordset rs;
    articulos::DatosArticulo(db_).AbrirBorradorDeVenta(articulo, lista, rs);
    if (rs.Eof()) rs.AddNew();
    const auto importe = [](const QString& t) { return vb::Variant(util().ValorMoneda(vb::Trim(t))); };
    const auto fecha = [](const QString& t) {
      const auto d = vb::parseDate(vb::Trim(t));
      return d ? vb::Variant(*d) : vb::Variant::Null();
    };
    rs("IDLISTA").setValue(vb::Variant(lista));
    rs("NOMBRE").setValue(vb::Variant(f.nombre));
    rs("IDARTICULO").setValue(vb::Variant(articulo));
    rs("COSTO").setValue(importe(cajas.costo));
    for (int n = 1; n <= 8; ++n)
      if (std::find(clases->begin(), clases->end(), n) == clases->end())
        rs(QStringLiteral("PRECIO%1").arg(n)).setValue(it->Valor(QStringLiteral("PRECIO%1").arg(n)));
    // The later class wins when two settings name the same one.
    for (std::size_t i = 0; i < 4; ++i)
      rs(QStringLiteral("PRECIO%1").arg((*clases)[i])).setValue(vb::Variant(f.precios[i]));
    rs("FHOFERTADESDE").setValue(fecha(f.ofertaDesde));
    rs("FHOFERTAHASTA").setValue(fecha(f.ofertaHasta));
    rs("DESCRIPCIONARTICULO").setValue(it->Valor(QStringLiteral("DESCRIPCIONARTICULO")));
    rs("IMPUESTOS").setValue(importe(cajas.impuestos));
    rs("TASAIVA").setValue(importe(cajas.tasaIva));
    rs("PRECIO9").setValue(importe(f.precio9));
    rs("PRECIO10").setValue(importe(f.precio10));
    rs("CANTIDADOF2").setValue(importe(f.cantidadOf2));
    rs("CANTIDADOF3").setValue(importe(f.cantidadOf3));
    rs("DESDETRIGGER").setValue(vb::Variant(false));
    rs("UTILIDAD").setValue(vb::Variant(f.mkReal.value_or(vb::Currency())));
    // The draft is the list's: looked up and written as a sales list's.
    rs("TIPOLISTA").setValue(vb::Variant(QStringLiteral("V")));
    rs("USUARIO").setValue(vb::Variant(vb::Trim(a.usuario)));
    rs.Update();
    db_.CierraRecordset(rs);
    ++escritos;
    if (a.proveedorCompartido && a.copiarBorrador && a.copiarBorrador(lista))
      ActualizaGEmpresas(QStringLiteral("V_TARIFARIO_BORRADOR"), 1, {}, {}, {}, {}, {}, {},
                         QStringLiteral(" IDARTICULO = ") + valorsql::texto(db_, articulo) +
                             QStringLiteral(" AND TIPOLISTA = 'V' AND IDLISTA = ") + valorsql::texto(db_, lista),
                         {}, true);
  }
  return escritos;
}

ResultadoGrabacionSuper GrabacionArticuloSuper::Grabar(const ArticuloSuperAGrabar& entrada) const {
  if (entrada.modo == articulos::ModoEdicion::Baja) return Borrar(cajaGas(entrada, u"IdArticulo"));
  ResultadoGrabacionSuper out;
  ArticuloSuperAGrabar a = entrada;
  out.codigo = codigoGas(a);
  if (vb::Trim(out.codigo).isEmpty()) {
    out.mensaje = QStringLiteral("Debe informar el codigo");
    out.foco = QStringLiteral("IdArticulo");
    return out;
  }
  try {
    if (!Preparar(a, out)) return out;
  } catch (const vb::VbError& e) {
    out.error = e;
    return out;
  }
  out.codigo = codigoGas(a);
  trabajo::UnidadDeTrabajo unidad(db_);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo& t) {
    QStringList replicar;
    if (a.modificacion() && a.borrador) out.borradores = grabaBorradores(a, out.codigo, replicar);

    out.sentencias = Sentencias(a);
    articulos::ResultadoGrabacion r;
    articulos::GrabacionArticulo grabacion(db_);
    bool bien = grabacion.CorreScript(out.sentencias, r);
    // The sales grid's rows, built by the caller, in the same transaction.
    if (bien && a.sentenciasVentas) {
      const QStringList ventas = a.sentenciasVentas();
      bien = grabacion.CorreScript(ventas, r);
      out.sentencias << ventas;
    }
    if (!bien) {
      out.duplicado = r.duplicado;
      out.mensaje = r.mensaje;
      out.aviso = r.aviso;
      t.Rechazar(out.mensaje);
      return;
    }
    replicar << out.sentencias;

    // The picture filed under the code and its columns, or its files gone
    // once the save is committed.
    const QString codigoLimpio = vb::Trim(out.codigo);
    if (a.hayImagen) {
      const QString ruta = vb::Trim(cajaGas(a, u"RutaImagen"));
      if (!ruta.isEmpty()) {
        QString carpeta = a.rutaImagenes, guardado;
        // A stored name lies in the picture folder, never in the folder the
        // program was started from.
        const QString origen = articulos::OrigenImagen(ruta, a.rutaImagenes);
        if (articulos::GenerarMiniaturas(carpeta, origen, codigoLimpio, 0, guardado, true)) {
          articulos::DatosArticulo(db_).ActualizaImagenYCodigoBarra(kTablaGrabacionSuper, out.codigo, guardado, QString());
          // The picture columns were written apart from the statements sent.
          ActualizaGEmpresas(kTablaGrabacionSuper, 2, valorsql::texto(db_, out.codigo));
        }
      } else {
        const QString carpeta = a.rutaImagenes;
        t.DespuesDeConfirmar([carpeta, codigoLimpio] { articulos::BorrarImagenesArticulo(carpeta, codigoLimpio, 0); });
      }
    }
    // The article on its supplier's purchase list.
    articulos::RegistroArticulo reg;
    reg.codigo = out.codigo;
    reg.costo = cajaGas(a, u"Costo");
    reg.cuentaProveedor = vb::Trim(cajaGas(a, u"CuentaProveedor"));
    reg.codigoArtProveedor = vb::Trim(cajaGas(a, u"CodigoArtProveedor"));
    grabacion.AgregaAListaProveedor(reg);
    if (a.imagenModificada) articulos::DatosArticulo(db_).MarcaImagenCambiada(out.codigo, vb::Trim(a.usuario));

    // The other databases take the statements in the transaction's order,
    // each where its table's family is taken (the price-list tables' by the
    // price exception, the others' by the article one).
    t.Replicar(QStringLiteral("V_MA_ARTICULOS"), replicar);
  });
  out.error = hecho.error;
  out.hecho = hecho.hecho;
  // A new article's code taken meanwhile (another station): say so, with the
  // next number read once the failed save is over.
  if (!out.hecho && out.duplicado && a.alta()) {
    out.ocupado = articulos::GrabacionArticulo(db_).CodigoTomado(cajaGas(a, u"IdArticulo"));
    out.mensaje = out.ocupado->mensaje;
  }
  if (out.hecho) out.novedadPrecios = a.modificacion() && novedadPreciosGas(a);
  return out;
}

ResultadoGrabacionSuper GrabacionArticuloSuper::Borrar(const QString& tecleado) const {
  ResultadoGrabacionSuper out;
  out.codigo = util().FormatoCodigo(vb::Trim(tecleado), 25);
  if (vb::Trim(out.codigo).isEmpty()) {
    out.mensaje = QStringLiteral("Debe informar el codigo");
    out.foco = QStringLiteral("IdArticulo");
    return out;
  }
  trabajo::UnidadDeTrabajo unidad(db_);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo& t) {
    ado::Recordset rs = valorsql::consulta(
        db_.gCnn(), QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE IDARTICULO = ?"), {vb::Variant(out.codigo)});
    const bool conMovimientos = !rs.Eof() && rs(0).Value().toLong() > 0;
    const QString codigo = valorsql::texto(db_, out.codigo);
    if (conMovimientos) {
      // Kept, suspended: what hangs off it for selling goes; its components
      // and tasks stay with it.
      out.sentencias = {QStringLiteral("DELETE FROM S_TA_EQUIV WHERE IDARTICULO = ") + codigo,
                        EscrituraTarifario(db_).QuitarDeTodas(out.codigo),
                        QStringLiteral("DELETE FROM V_MA_ARTCATREL WHERE IDARTICULO = ") + codigo,
                        QStringLiteral("DELETE FROM V_TARIFARIO_BORRADOR WHERE IDARTICULO = ") + codigo,
                        EscrituraArticulos(db_).Suspender(out.codigo)};
    } else {
      out.sentencias = articulos::DatosArticulo(db_).SentenciasBorrado(out.codigo);
    }
    articulos::ResultadoGrabacion r;
    if (!articulos::GrabacionArticulo(db_).CorreScript(out.sentencias, r)) {
      out.mensaje = r.mensaje;
      out.aviso = r.aviso;
      t.Rechazar(out.mensaje);
      return;
    }
    t.Replicar(QStringLiteral("V_MA_ARTICULOS"), out.sentencias);
    out.suspendido = conMovimientos;
    out.borrado = !conMovimientos;
  });
  out.error = hecho.error;
  out.hecho = hecho.hecho;
  if (!out.hecho) {
    out.suspendido = out.borrado = false;
  }
  return out;
}

CodigoPropuestoSuper GrabacionArticuloSuper::ProximoCodigo(bool rellenarCodigo, int anchoCodigo) const {
  const QString mayor = articulos::DatosArticulo(db_).MayorCodigoNumerado();
  CodigoPropuestoSuper p;
  p.codigo = QString::number(static_cast<qint64>(vb::Val(mayor)) + 1);
  p.buscarLibre = rellenarCodigo && anchoCodigo > 0 && p.codigo.size() > anchoCodigo;
  return p;
}

}  // namespace articulos_super
