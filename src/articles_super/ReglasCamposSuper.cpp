#include "articles_super/ReglasCamposSuper.h"

#include "articles_super/DatosPreciosSuper.h"
#include "articles_super/PreciosSuper.h"

#include "articles/validation/CodigoBarra.h"
#include "articles/validation/ConsultasValidacion.h"
#include "articles/validation/CostosDetalle.h"
#include "articles/validation/ReglasArticulo.h"
#include "common/Formato.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "pricelists/FormulaPrecio.h"
#include "sales/clsTotales.h"

namespace articulos_super {

namespace {

using articulos::ReglasArticulo;

const corwprint::Utilidades& camposSuperUtil() { return corwprint::Utilidades::instancia(); }

bool camposSuperEs(const QString& campo, const char* nombre) {
  return campo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

// The barcode boxes, in the order they are compared.
constexpr const char* kCamposSuperBarras[] = {"CodigoBarra",  "CodigoBarraDun", "CodigoBarra1",
                                              "CodigoBarra2", "CodigoBarra3",   "CodigoBarra4"};

const QString kCamposSuperCuentaInexistente = QStringLiteral("El Codigo Ingresado es inexistente!!!");

ResultadoCampoSuper camposSuperRechazo(const QString& mensaje, const QString& campo, const CajasCamposSuper& cajas) {
  ResultadoCampoSuper r;
  r.valido = false;
  r.mensaje = mensaje;
  r.foco = campo;
  r.cajas = cajas;
  return r;
}

// A rule of the article core that refuses or passes, as an outcome here.
ResultadoCampoSuper camposSuperDe(const articulos::Resultado& d, const QString& campo, const CajasCamposSuper& cajas) {
  if (!d.valido) return camposSuperRechazo(d.mensaje, campo, cajas);
  ResultadoCampoSuper r;
  r.cajas = cajas;
  return r;
}

// "El valor del campo X es Incorrecto": a cell of the sales grid that reads
// as nothing it should.
QString camposSuperIncorrecto(const QString& columna) {
  return QStringLiteral("El valor del campo ") + columna + QStringLiteral(" es Incorrecto");
}

// An amount out of range while pricing a row: refused, never half written.
// A fault while checking a value (an amount out of range, a failed read):
// the value is refused, never taken unchecked.
QString camposSuperFallo(const QString& campo, const vb::VbError& e) {
  return QStringLiteral("No se pudo validar el campo ") + vb::Trim(campo) + QStringLiteral(": ") + e.Description;
}

QString camposSuperSinCosto(const vb::VbError& e) {
  return QStringLiteral("No se pudo calcular el costo: ") + e.Description;
}

}  // namespace

// ---- the boxes ----------------------------------------------------------------------------------

const QStringList& CajasCamposSuper::Campos() {
  static const QStringList campos = [] {
    QStringList c{QStringLiteral("IdArticulo"), QStringLiteral("descripcion")};
    for (const char* b : kCamposSuperBarras) c << QLatin1String(b);
    for (int k = 1; k <= 4; ++k) c << QStringLiteral("CoefEAN%1").arg(k);
    c << QStringLiteral("CodigoArtProveedor") << QStringLiteral("CuentaProveedor") << QStringLiteral("CuentaContable")
      << QStringLiteral("CuentaContableC") << QStringLiteral("IdRubro") << QStringLiteral("PuntoPedido")
      << QStringLiteral("PuntoMaximo") << QStringLiteral("IdUnidad") << QStringLiteral("UD_CPRA")
      << QStringLiteral("UD_STOCK") << QStringLiteral("UD_TTE") << QStringLiteral("CoefCpra")
      << QStringLiteral("CoefStk") << QStringLiteral("CoefTTe");
    return c;
  }();
  return campos;
}

QString* CajasCamposSuper::Caja(qsizetype i) {
  // In the order of Campos().
  if (i >= 2 && i <= 7) return &codigoBarra[std::size_t(i - 2)];
  if (i >= 8 && i <= 11) return &coefEan[std::size_t(i - 8)];
  if (i >= 23 && i <= 25) return &coef[std::size_t(i - 23)];
  switch (i) {
    case 0: return &idArticulo;
    case 1: return &descripcion;
    case 12: return &codigoArtProveedor;
    case 13: return &cuentaProveedor;
    case 14: return &cuentaContable;
    case 15: return &cuentaContableC;
    case 16: return &idRubro;
    case 17: return &puntoPedido;
    case 18: return &puntoMaximo;
    case 19: return &idUnidad;
    case 20: return &udCpra;
    case 21: return &udStock;
    case 22: return &udTte;
    default: return nullptr;
  }
}

const QString* CajasCamposSuper::Caja(qsizetype i) const { return const_cast<CajasCamposSuper*>(this)->Caja(i); }

QString* CajasCamposSuper::Caja(const QString& dato) {
  static const IndiceCampos indice(Campos());
  return Caja(indice(dato));
}

const QString* CajasCamposSuper::Caja(const QString& dato) const {
  return const_cast<CajasCamposSuper*>(this)->Caja(dato);
}

// ---- the article code -----------------------------------------------------------------------------

CodigoSuper PreparaCodigo(const QString& valorDado, const QString& descripcion, bool grabando,
                          const AjustesCamposSuper& a) {
  CodigoSuper r;
  const QString valor = vb::Trim(valorDado);
  if (valor.isEmpty()) {
    // A save needs the code of an article that has a description.
    if (grabando && !vb::Trim(descripcion).isEmpty()) {
      r.valido = false;
      r.mensaje = QStringLiteral(" Debe informar el Codigo!");
    } else {
      r.salir = true;
    }
    return r;
  }
  // The zero fill is the article core's, asked as for a new code: here the
  // code is filled before it is looked up, found or not.
  ReglasArticulo::AjustesCodigo ajustes;
  ajustes.rellenar = a.rellenarCodigo;
  ajustes.ancho = a.anchoCodigo;
  const ReglasArticulo::AperturaCodigo relleno = ReglasArticulo::AbreCodigo(valor, valor, false, false, ajustes);
  r.codigo = relleno.codigo;
  r.rellenado = relleno.rellenado;
  return r;
}

AperturaSuper ReglasCamposSuper::AbreCodigo(const QString& codigo, bool existe, const QString& descripcionEncontrada,
                                            const SituacionCodigo& s) {
  AperturaSuper r;
  r.lblArt = codigo;
  r.esAlta = s.esAlta;
  if (s.esAlta && s.grabando && existe) {
    // Stored by another user while this one was typing it.
    r.valido = false;
    r.codigoRepetido = true;
    r.mensaje =
        QStringLiteral(" El Codigo informado ya fue utilizado, por favor cambie el mismo y vuelva a grabar!");
    return r;
  }
  if (existe) {
    r.lblArt = codigo + u' ' + descripcionEncontrada;
    r.cargar = !s.grabando;
  } else if (!s.grabando) {
    r.avisarAlta = s.limpiar;
    r.inicializaDetalle = true;
  }
  r.esAlta = !existe;
  // Limits kept per store are edited there, not in the article.
  r.puntosPorDeposito = articulos::ConsultasValidacion(db_).StockPorDeposito(codigo);
  if (!s.grabando) {
    r.datosPrecios = existe && s.solapaPrecios == 1;
    r.primeraSolapa = !existe;
  }
  // A long new code is usually a barcode: the quick creation is offered.
  r.altaRapida = !existe && !s.grabando && codigo.size() > 11;
  return r;
}

// ---- the boxes' cases --------------------------------------------------------------------------------

ReglasCamposSuper::ReglasCamposSuper(DB_Dll& db, const AjustesCamposSuper& ajustes) : db_(db), a_(ajustes) {}

ReglasCamposSuper::~ReglasCamposSuper() = default;

void ReglasCamposSuper::AjustaCoeficientes(CajasCamposSuper& c) {
  c.coef = ReglasArticulo::CoeficientesUnidades(c.idUnidad, c.udCpra, c.udStock, c.udTte, c.coef);
}

std::optional<ResultadoCampoSuper> ReglasCamposSuper::ValidaCampo(const QString& campoDado,
                                                                  const CajasCamposSuper& cajas,
                                                                  const EstadoCamposSuper& estado) {
  try {
    return validaCampo(vb::Trim(campoDado), cajas, estado);
  } catch (const vb::VbError& e) {
    return camposSuperRechazo(camposSuperFallo(campoDado, e), vb::Trim(campoDado), cajas);
  }
}

std::optional<ResultadoCampoSuper> ReglasCamposSuper::validaCampo(const QString& campo, const CajasCamposSuper& cajas,
                                                                  const EstadoCamposSuper& estado) {
  const QString* caja = cajas.Caja(campo);
  if (!caja || camposSuperEs(campo, "IdArticulo") || camposSuperEs(campo, "PuntoPedido")) return std::nullopt;
  const QString valor = vb::Trim(*caja);
  ResultadoCampoSuper r;
  r.cajas = cajas;

  for (std::size_t k = 0; k < cajas.codigoBarra.size(); ++k)
    if (camposSuperEs(campo, kCamposSuperBarras[k])) return codigoBarra(int(k), valor, cajas, estado);

  if (campo.startsWith(QLatin1String("CoefEAN"), Qt::CaseInsensitive))
    return camposSuperDe(ReglasArticulo::Coeficiente(valor), campo, cajas);

  const auto buscaCuenta = [&](const QString& codigo) {
    return estado.pasada ? estado.pasada->Cuenta(codigo) : articulos::ConsultasValidacion(db_).BuscaCuenta(codigo);
  };
  if (camposSuperEs(campo, "CuentaProveedor")) {
    if (valor.isEmpty()) return r;
    const auto cuenta = buscaCuenta(valor);
    if (!cuenta) return camposSuperRechazo(kCamposSuperCuentaInexistente, campo, cajas);
    // Typed by its optional code, the box shows the account's own.
    r.cajas.cuentaProveedor = cuenta->codigo;
    if (!vb::EqualsNoCase(vb::Trim(cuenta->tipoVista), u"PR"))
      return camposSuperRechazo(QStringLiteral("El Codigo Ingresado no Corresponde a un Proveedor "), campo, r.cajas);
    r.foco = QStringLiteral("CuentaProveedor");
    return r;
  }

  if (camposSuperEs(campo, "CuentaContable") || camposSuperEs(campo, "CuentaContableC")) {
    if (valor.isEmpty()) return r;
    const auto cuenta = buscaCuenta(valor);
    if (!cuenta) return camposSuperRechazo(kCamposSuperCuentaInexistente, campo, cajas);
    // A heading takes no postings; a heading flag never set (Null) is none.
    if (cuenta->titulo) return camposSuperRechazo(QStringLiteral("El Codigo Ingresado no es imputable"), campo, cajas);
    *r.cajas.Caja(campo) = cuenta->codigo;
    return r;
  }

  if (camposSuperEs(campo, "PuntoMaximo")) {
    if (valor.isEmpty()) return r;
    const vb::Currency minimo = camposSuperUtil().ValorMoneda(cajas.puntoPedido);
    const vb::Currency maximo = camposSuperUtil().ValorMoneda(valor);
    if (maximo < minimo && maximo > vb::Currency() && estado.puntoPedidoHabilitado)
      return camposSuperRechazo(QStringLiteral("El Stock Maximo no puede ser inferior al minimo!"), campo, cajas);
    return r;
  }

  if (camposSuperEs(campo, "CodigoArtProveedor")) {
    // Any other article with this supplier's code, a new one's too.
    if (estado.pasada) {
      if (!valor.isEmpty() && estado.pasada->CodigoDeProveedorTomado(vb::Trim(cajas.cuentaProveedor), valor,
                                                                     vb::Trim(cajas.idArticulo))) {
        r = camposSuperRechazo(QStringLiteral("El Codigo Ingresado para ese proveedor ya existe!!!"), campo, cajas);
        r.cajas.codigoArtProveedor.clear();
      }
      return r;
    }
    const articulos::Resultado d = ReglasArticulo(db_).CodigoArtProveedor(valor, vb::Trim(cajas.cuentaProveedor),
                                                                         vb::Trim(cajas.idArticulo));
    r = camposSuperDe(d, campo, cajas);
    // A refused code goes from its box.
    if (d.valor) r.cajas.codigoArtProveedor = *d.valor;
    return r;
  }

  if (camposSuperEs(campo, "IdRubro")) {
    // Only a new article takes the line's weighable flag.
    const articulos::Resultado d = ReglasArticulo(db_).Rubro(valor, estado.esAlta);
    for (const auto& [dato, marcado] : d.marcas)
      if (vb::EqualsNoCase(dato, u"Pesable")) r.cajas.pesable = marcado;
    return r;
  }

  if (camposSuperEs(campo, "descripcion")) {
    if (estado.grabando && valor.isEmpty() && !vb::Trim(cajas.idArticulo).isEmpty())
      return camposSuperDe(ReglasArticulo::Descripcion(valor), campo, cajas);
    return r;
  }

  if (camposSuperEs(campo, "IdUnidad")) {
    r = camposSuperDe(ReglasArticulo::IdUnidad(valor), campo, cajas);
    if (r.valido) r.foco = campo;
    return r;
  }

  if (campo.startsWith(QLatin1String("Coef"), Qt::CaseInsensitive)) {
    r = camposSuperDe(ReglasArticulo::Coeficiente(valor), campo, cajas);
    if (!r.valido) return r;
  }
  // The working units and the coefficients.
  AjustaCoeficientes(r.cajas);
  return r;
}

ResultadoCampoSuper ReglasCamposSuper::codigoBarra(int indice, const QString& valor, const CajasCamposSuper& cajas,
                                                   const EstadoCamposSuper& estado) {
  const QString campo = QLatin1String(kCamposSuperBarras[indice]);
  ResultadoCampoSuper r;
  r.cajas = cajas;
  if (valor.isEmpty()) return r;
  // A weighable article's labels carry no code of their own to test.
  if (!cajas.pesable) {
    if (a_.validaCodigoBarra && !articulos::DigitoVerificadorValido(valor))
      return camposSuperRechazo(QStringLiteral("El Codigo de barra ingresado no es valido."), campo, cajas);
    // A stored code of digits shows right-aligned: the codes themselves are compared.
    for (std::size_t k = 0; k < cajas.codigoBarra.size(); ++k)
      if (int(k) != indice && vb::EqualsNoCase(vb::Trim(cajas.codigoBarra[k]), valor))
        return camposSuperRechazo(QStringLiteral("No puede haber dos Codigo de barra iguales."), campo, cajas);
    if (estado.grabando)
      if (const auto otro = estado.pasada ? estado.pasada->BarraEnOtroArticulo(cajas.idArticulo, valor)
                                          : articulos::ConsultasValidacion(db_).BarraEnOtroArticulo(cajas.idArticulo, valor))
        return camposSuperRechazo(QStringLiteral("El Codigo de barras se repite en el artículo ") + otro->codigo +
                                      QStringLiteral(" - ") + otro->descripcion,
                                  campo, cajas);
  }
  if (indice == 0) {
    r.barraImagen = cajas.codigoBarra[0];
    r.descargarImagen = !estado.tieneImagen;
  }
  return r;
}

// ---- descriptions of the coded boxes -------------------------------------------------------------

namespace {

// Each label's box (by data field) and the column its description comes from.
const std::pair<const char*, const char*> kCamposSuperEtiquetas[kEtiquetasSuper] = {
    {"IdTipo", "descripcion"},        {"IdRubro", "Descripcion"},      {"IdUnidad", "descripcion"},
    {"CuentaProveedor", "Razon_Social"}, {"UMCB4", "Descripcion"},   {"CuentaContable", "Descripcion"},
    {"CuentaContableC", "Descripcion"}, {"IdFamilia", "Descripcion"}, {"UD_CPRA", "descripcion"},
    {"UD_STOCK", "descripcion"},      {"UD_TTE", "descripcion"},       {"UMCB1", "Descripcion"},
    {"UMCB2", "Descripcion"},         {"UMCB3", "Descripcion"}};

}  // namespace

const QStringList& ReglasCamposSuper::EtiquetasSuper() {
  static const QStringList datos = [] {
    QStringList d;
    for (const auto& [dato, columna] : kCamposSuperEtiquetas) d << QLatin1String(dato);
    return d;
  }();
  return datos;
}

RelacionesSuper ReglasCamposSuper::VerRelacion(const QList<CajaCodificada>& cajas) {
  struct Vista {
    int etiqueta;
    QString tag;
    bool familia;
    QString codigo;
    int relacion;  // its place among those read through the article core; -1 none
  };
  QList<Vista> vistas;
  QList<ReglasArticulo::Relacion> relaciones;
  RelacionesSuper r;
  for (int i = 0; i < kEtiquetasSuper; ++i) {
    const QString datoEtiqueta = QLatin1String(kCamposSuperEtiquetas[i].first);
    for (const CajaCodificada& caja : cajas) {
      const QString dato = vb::Trim(caja.dato);
      const QString tag = vb::Trim(caja.tag);
      if (dato.isEmpty() || tag.isEmpty() || vb::EqualsNoCase(tag, u"FECHA") ||
          !vb::EqualsNoCase(dato, datoEtiqueta))
        continue;
      const bool familia = vb::EqualsNoCase(dato, u"IdFamilia");
      const QString codigo = vb::Trim(caja.texto);
      int relacion = -1;
      if (!familia && !codigo.isEmpty()) {
        relacion = int(relaciones.size());
        relaciones.append({tag, ReglasArticulo::ColumnaClave(datoEtiqueta),
                           QLatin1String(kCamposSuperEtiquetas[i].second), codigo});
      }
      vistas.append({i, tag, familia, codigo, relacion});
    }
  }
  // One statement per table for all its codes.
  const QStringList descripciones =
      relaciones.isEmpty() ? QStringList() : ReglasArticulo(db_).Descripciones(relaciones);
  for (const Vista& v : vistas) {
    QString descripcion;
    bool vacia = false;
    if (v.familia) {
      vacia = v.codigo.isEmpty();
      const auto familia = vacia ? std::nullopt : DatosPreciosSuper(db_).Familia(v.codigo);
      r.markUpBaseFamilia = familia ? familia->markUpBase : vb::Currency();
      if (familia) descripcion = familia->Etiqueta();
    } else {
      vacia = v.relacion < 0;
      if (!vacia) descripcion = descripciones.value(v.relacion);
    }
    if (vacia) {
      r.etiquetas[std::size_t(v.etiqueta)] = QStringLiteral("...");
      continue;
    }
    r.etiquetas[std::size_t(v.etiqueta)] = descripcion;
    if (descripcion.isEmpty()) r.mensajes << QStringLiteral("Codigo Inexistente, Tabla ") + v.tag;
  }
  return r;
}

// ---- the sales grid ---------------------------------------------------------------------------------

namespace {
ResultadoVentasSuper camposSuperCeldaVentas(const CeldaVentasSuper& c);
}  // namespace

ResultadoVentasSuper ValidaCeldaVentas(const CeldaVentasSuper& c) {
  try {
    return camposSuperCeldaVentas(c);
  } catch (const vb::VbError& e) {
    ResultadoVentasSuper r;
    r.fila = c.fila;
    r.valido = false;
    r.mensaje = camposSuperFallo(c.columna, e);
    return r;
  }
}

namespace {

ResultadoVentasSuper camposSuperCeldaVentas(const CeldaVentasSuper& c) {
  ResultadoVentasSuper r;
  r.fila = c.fila;
  const QString columna = vb::Trim(c.columna);
  const QString valor = vb::Trim(c.valor);
  const auto rechazo = [&r](const QString& mensaje) {
    r.valido = false;
    r.mensaje = mensaje;
    return r;
  };
  const QString desdeTitulo = QStringLiteral("Oferta_Desde");
  const QString hastaTitulo = QStringLiteral("Oferta_Hasta");
  const QString desdeFila = vb::Trim(c.fila.ofertaDesde);
  const QString hastaFila = vb::Trim(c.fila.ofertaHasta);

  bool esClase = false;
  for (const QString& nombre : c.nombresClase) esClase = esClase || vb::EqualsNoCase(vb::Trim(nombre), columna);
  if (esClase) {
    if (valor.isEmpty()) return r;
    if (!camposSuperUtil().EsNumero(vb::Variant(valor))) return rechazo(camposSuperIncorrecto(columna));
    // Changing the offer class's price of an article in a running flyer is
    // allowed, with a warning. No end date: no flyer running.
    const QString oferta = vb::Trim(c.nombreClaseOferta);
    if (!oferta.isEmpty() && vb::EqualsNoCase(oferta, columna) &&
        camposSuperUtil().ValorMoneda(c.precioInsert) > vb::Currency() && !hastaFila.isEmpty()) {
      const auto hasta = vb::parseDate(hastaFila);
      if (!hasta) return rechazo(camposSuperIncorrecto(hastaTitulo));
      if (*hasta > c.ahora) {
        r.mensaje = QStringLiteral("Atencion, el articulo esta en un Insert");
        r.titulo = QStringLiteral("Aviso al Operador!");
      }
    }
    return r;
  }

  if (vb::EqualsNoCase(columna, desdeTitulo)) {
    if (valor.isEmpty()) {
      r.fila.ofertaHasta.clear();
      return r;
    }
    const auto desde = vb::parseDate(valor);
    if (!desde) return rechazo(camposSuperIncorrecto(columna));
    if (hastaFila.isEmpty()) return r;
    const auto hasta = vb::parseDate(hastaFila);
    if (!hasta) return rechazo(camposSuperIncorrecto(hastaTitulo));
    if (*hasta < *desde)
      return rechazo(QStringLiteral("Fecha Oferta desde mayor a hasta, corrija el campo y vuelva a intentarlo"));
    return r;
  }

  if (vb::EqualsNoCase(columna, hastaTitulo)) {
    if (valor.isEmpty()) {
      if (!desdeFila.isEmpty()) return rechazo(QStringLiteral("Debe informar la Fecha Hasta"));
      return r;
    }
    const auto hasta = vb::parseDate(valor);
    if (!hasta) return rechazo(camposSuperIncorrecto(columna));
    // An end date with no start date is taken: the start date clears it
    // when it is cleared itself.
    if (desdeFila.isEmpty()) return r;
    const auto desde = vb::parseDate(desdeFila);
    if (!desde) return rechazo(camposSuperIncorrecto(desdeTitulo));
    if (*hasta < *desde)
      return rechazo(QStringLiteral("Fecha Oferta desde mayor a hasta, corrija el campo y vuelva a intentarlo"));
    return r;
  }

  if (vb::EqualsNoCase(columna, u"MKTEORICO")) {
    const vb::Currency mk = camposSuperUtil().ValorMoneda(valor);
    if (mk < vb::Currency() || mk > vb::Currency::fromInt(100))
      return rechazo(QStringLiteral("El valor ingresado para el Mk Teórico debe ser entre 0 y 100."));
  }
  return r;
}

}  // namespace

// ---- components and tasks -----------------------------------------------------------------------------

std::optional<ResultadoFilaSuper> ReglasCamposSuper::ValidaInsumo(const QString& campo, const QString& valor,
                                                                  const QList<articulos::FilaInsumo>& filas,
                                                                  int actual, const SituacionInsumos& s) {
  try {
    return validaInsumo(campo, valor, filas, actual, s);
  } catch (const vb::VbError& e) {
    ResultadoFilaSuper r;
    r.valido = false;
    r.mensaje = camposSuperFallo(campo, e);
    if (actual >= 0 && actual < filas.size()) r.insumo = filas.at(actual);
    return r;
  }
}

std::optional<ResultadoFilaSuper> ReglasCamposSuper::validaInsumo(const QString& campoDado, const QString& valorDado,
                                                                  const QList<articulos::FilaInsumo>& filas,
                                                                  int actual, const SituacionInsumos& s) {
  const QString campo = vb::Trim(campoDado);
  const QString valor = vb::Trim(valorDado);
  ResultadoFilaSuper r;
  if (actual >= 0 && actual < filas.size()) r.insumo = filas.at(actual);
  const auto rechazo = [&r, &filas, actual](const QString& mensaje) {
    // A refused cell leaves its row as it was.
    r.valido = false;
    r.mensaje = mensaje;
    r.insumo = actual >= 0 && actual < filas.size() ? filas.at(actual) : articulos::FilaInsumo{};
    r.importe.reset();
    r.importeTexto.reset();
    r.calculaCosto = r.pasarCosto = false;
    return r;
  };

  if (camposSuperEs(campo, "INSUMO_IDArticulo")) {
    if (valor.isEmpty()) {
      // Clearing the code empties the row.
      r.insumo.codigo.clear();
      r.insumo.descripcion.clear();
      r.insumo.unidad.clear();
      r.insumo.cantidad.clear();
      r.importeTexto = QString();
      return r;
    }
    articulos::CostosDetalle lectura(db_);
    lectura.LeerArticulos({valor});
    const ado::Recordset* articulo = lectura.Articulo(valor);
    if (!articulo) return rechazo(QStringLiteral("Codigo Inexistente! "));
    const QString guardado = vb::Trim(articulos::SinNulo(articulos::Columna(*articulo, QStringLiteral("IdArticulo"))));
    // A code of digits is shown right-aligned in the code box: compared as codes.
    const QString propio = vb::Trim(s.codigoArticulo);
    if (vb::EqualsNoCase(valor, propio) || vb::EqualsNoCase(guardado, propio))
      return rechazo(QStringLiteral("El codigo de Insumo no puede ser el mismo que lo contiene! "));
    for (int k = 0; k < filas.size(); ++k)
      if (k != actual && vb::EqualsNoCase(vb::Trim(filas.at(k).codigo), valor))
        return rechazo(QStringLiteral("El insumo ya ha sido informado!"));
    r.insumo.codigo = valor;
    r.insumo.descripcion = articulos::SinNulo(articulos::Columna(*articulo, QStringLiteral("Descripcion")));
    r.insumo.unidad = articulos::SinNulo(articulos::Columna(*articulo, QStringLiteral("IdUnidad")));
    // The row shows the component's stored cost until it is priced.
    const vb::Currency costo = camposSuperUtil().ValorMoneda(articulos::Columna(*articulo, QStringLiteral("Costo")));
    r.importe = costo;
    r.importeTexto = FormulaPrecio::TextoNumero(costo);
    return r;
  }

  if (camposSuperEs(campo, "INSUMO_IDUnidad")) {
    const articulos::Resultado d = ReglasArticulo(db_).InsumoUnidad(valor);
    if (!d.valido) return rechazo(d.mensaje);
    r.insumo.unidad = valor;
    preciaInsumo(r, vb::Trim(r.insumo.cantidad), s);
    return r.valido ? r : rechazo(r.mensaje);
  }

  if (camposSuperEs(campo, "INSUMO_Cantidad")) {
    QStringList otras;
    for (int k = 0; k < filas.size(); ++k)
      if (k != actual) otras << filas.at(k).cantidad;
    const articulos::Resultado d =
        ReglasArticulo::InsumoCantidad(valor, r.insumo.codigo, s.porPorcentaje, otras, s.grabando);
    if (!d.valido) return rechazo(d.mensaje);
    if (vb::Trim(r.insumo.codigo).isEmpty()) return r;
    r.insumo.cantidad = valor;
    if (s.porPorcentaje) return r;
    preciaInsumo(r, valor, s);
    return r.valido ? r : rechazo(r.mensaje);
  }
  return std::nullopt;
}

void ReglasCamposSuper::preciaInsumo(ResultadoFilaSuper& r, const QString& cantidad, const SituacionInsumos& s) {
  const QString codigo = vb::Trim(r.insumo.codigo);
  articulos::CostosDetalle lectura(db_);
  lectura.LeerArticulos({codigo});
  if (!totales_) totales_ = std::make_shared<clsTotales>();
  // The cost (class 0) of the article's own prices, in the window's currency.
  articulos::CostoFila f;
  try {
    f = articulos::CostoInsumo(lectura, *totales_, codigo, r.insumo.unidad, QString(), cantidad, s.moneda);
  } catch (const vb::VbError& e) {
    f.resultado = articulos::Resultado::Rechazo(camposSuperSinCosto(e));
  }
  if (f.resultado.salir) return;  // no longer there: nothing changes, no totals
  if (!f.resultado.valido) {
    r.valido = false;
    r.mensaje = f.resultado.mensaje;
    return;
  }
  r.importe = f.costo;
  if (!s.porPorcentaje) r.importeTexto = common::FmtMoneda(vb::Variant(*f.costo), vb::Variant(s.decimales));
  r.calculaCosto = true;
  r.pasarCosto = true;
}

std::optional<ResultadoFilaSuper> ReglasCamposSuper::ValidaTarea(const QString& campo, const QString& valor,
                                                                 const QList<articulos::FilaTarea>& filas, int actual,
                                                                 bool grabando, float decimales) {
  try {
    return validaTarea(campo, valor, filas, actual, grabando, decimales);
  } catch (const vb::VbError& e) {
    ResultadoFilaSuper r;
    r.valido = false;
    r.mensaje = camposSuperFallo(campo, e);
    if (actual >= 0 && actual < filas.size()) r.tarea = filas.at(actual);
    return r;
  }
}

std::optional<ResultadoFilaSuper> ReglasCamposSuper::validaTarea(const QString& campoDado, const QString& valorDado,
                                                                 const QList<articulos::FilaTarea>& filas, int actual,
                                                                 bool grabando, float decimales) {
  const QString campo = vb::Trim(campoDado);
  const QString valor = vb::Trim(valorDado);
  ResultadoFilaSuper r;
  if (actual >= 0 && actual < filas.size()) r.tarea = filas.at(actual);
  const articulos::FilaTarea antes = r.tarea;
  const auto rechazo = [&r, &antes](const QString& mensaje) {
    r.valido = false;
    r.mensaje = mensaje;
    r.tarea = antes;
    r.importe.reset();
    r.importeTexto.reset();
    r.calculaCosto = false;
    return r;
  };

  if (camposSuperEs(campo, "TAREA_IDArticulo")) {
    const articulos::Resultado d = ReglasArticulo(db_).TareaArticulo(valor, grabando);
    if (!d.valido) return rechazo(d.mensaje);
    r.tarea.tarea = valor;
    for (const auto& [dato, texto] : d.cajas)
      if (vb::EqualsNoCase(dato, u"TAREA_Descripcion")) r.tarea.descripcion = texto;
    return r;
  }
  if (camposSuperEs(campo, "TAREA_MINUTOS")) {
    r.tarea.minutos = valor;
  } else if (camposSuperEs(campo, "TAREA_SEGUNDOS")) {
    const articulos::Resultado d = ReglasArticulo::TareaSegundos(valor);
    if (!d.valido) return rechazo(d.mensaje);
    r.tarea.segundos = valor;
  } else {
    return std::nullopt;
  }
  preciaTarea(r, decimales);
  return r.valido ? r : rechazo(r.mensaje);
}

void ReglasCamposSuper::preciaTarea(ResultadoFilaSuper& r, float decimales) {
  const QString codigo = vb::Trim(r.tarea.tarea);
  articulos::CostosDetalle lectura(db_);
  lectura.LeerTareas({codigo});
  // Minutes or seconds that are no number are refused by the task's costing.
  articulos::CostoFila f;
  try {
    f = articulos::CostoTareaFila(lectura, codigo, r.tarea.minutos, r.tarea.segundos);
  } catch (const vb::VbError& e) {
    f.resultado = articulos::Resultado::Rechazo(camposSuperSinCosto(e));
  }
  if (!f.resultado.valido) {
    r.valido = false;
    r.mensaje = f.resultado.mensaje;
    return;
  }
  if (f.costo) {
    r.importe = f.costo;
    r.importeTexto = common::FmtMoneda(vb::Variant(*f.costo), vb::Variant(decimales));
  }
  // A task no longer in the catalogue keeps its cost cell; the totals follow all the same.
  r.calculaCosto = true;
}

}  // namespace articulos_super
