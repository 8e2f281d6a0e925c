#include "articles/validation/ReglasArticulo.h"

#include "articles/validation/CodigoBarra.h"
#include "config/CfgServicios.h"
#include "lookup/CambioCosto.h"
#include "lookup/CodigoBarras.h"
#include "data/Accesos.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Format.h"
#include "platform/vb/NumericText.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QPair>

namespace articulos {

namespace {

using accesos::util;

const QString kMsgFaltaCodigo = QStringLiteral(" Debe informar el Codigo!");
const QString kMsgInexistente = QStringLiteral("Codigo Inexistente! ");
const QString kMsgCuentaInexistente = QStringLiteral("El Codigo Ingresado es inexistente!!!");
const QString kMsgNoEsProveedor = QStringLiteral("El Codigo Ingresado no Corresponde a un Proveedor ");
const QString kMsgBarraNoValida = QStringLiteral("El Código de barra ingresado no es válido.");
const QString kMsgNoNumerico = QStringLiteral("Debe ingresar un valor numérico!!!");
const QString kMsgSegundos = QStringLiteral("Debe ingresar un valor entre 0 y 60 !!!");

bool esNumeroRegla(const QString& t) { return util().EsNumero(vb::Variant(t)); }

// Clients are accepted as suppliers too.
bool esCuentaDeProveedor(const ConsultasValidacion::Cuenta& c) {
  const QString tipo = vb::Trim(c.tipoVista);
  return vb::EqualsNoCase(tipo, u"PR") || vb::EqualsNoCase(tipo, u"CL");
}

bool estaEntre(const QStringList& valores, const QString& valor) {
  for (const QString& v : valores)
    if (vb::EqualsNoCase(vb::Trim(v), valor)) return true;
  return false;
}

Resultado aceptaValor(const QString& valor) {
  Resultado r;
  r.valor = valor;
  return r;
}

}  // namespace

bool DigitoVerificadorValido(const QString& codigo) {
  const qsizetype n = codigo.size();
  return (n == 8 || n == 13 || n == 14) && lookup::ValidaDigitoVerificador(codigo);
}

// ---- the article code ----------------------------------------------------------------

Resultado ReglasArticulo::IdArticulo(const QString& valor, bool grabando) {
  if (valor.isEmpty()) {
    if (grabando) return Resultado::Rechazo(kMsgFaltaCodigo);
    Resultado r;
    r.salir = true;
    return r;
  }
  const QStringList partes = valor.split(u'|');
  if (partes.size() == 4)
    return Resultado::Rechazo(QStringLiteral(" CODIGO ") + valor +
                              QStringLiteral(" NO MODIFICABLE, SOLO PUEDE MODIFICAR EL CODIGO PRINCIPAL ") +
                              vb::Trim(partes[0]));
  return {};
}

ReglasArticulo::AperturaCodigo ReglasArticulo::AbreCodigo(const QString& codigo, const QString& escrito, bool existe,
                                                          bool grabando, const AjustesCodigo& a) {
  AperturaCodigo r;
  r.nuevo = !existe;
  r.codigo = codigo;
  if (existe || grabando) return r;
  if (a.rellenar && a.ancho > 0 && util().TextoEsNumerico(escrito)) {
    r.codigo = vb::Format(vb::Variant(escrito), QString(a.ancho, u'0'));
    r.rellenado = true;
  }
  r.avisarAlta = a.avisarAlta;
  r.altaRapida = a.altaRapida && r.codigo.size() > 12;
  return r;
}

// ---- the cost --------------------------------------------------------------------------------

Resultado ReglasArticulo::Costo(vb::Currency actual, const QString& valor, const QString& tolerancia,
                                const Pregunta& preguntar) {
  const auto pregunta = lookup::PreguntaCambioCosto(actual, valor, tolerancia);
  if (pregunta && !preguntar(*pregunta, QStringLiteral("Aviso"))) return Resultado::Rechazo(QString());
  return {};
}

// ---- accounts ----------------------------------------------------------------------------

Resultado ReglasArticulo::CuentaProveedor(const QString& valor) {
  if (valor.isEmpty()) return {};
  const auto cuenta = consultas_.BuscaCuenta(valor);
  if (!cuenta) return Resultado::Rechazo(kMsgCuentaInexistente);
  Resultado r = esCuentaDeProveedor(*cuenta) ? Resultado{} : Resultado::Rechazo(kMsgNoEsProveedor);
  r.valor = cuenta->codigo;
  if (r.valido) r.foco = Resultado::Foco::Volver;
  return r;
}

Resultado ReglasArticulo::CuentaContable(const QString& valor) {
  if (valor.isEmpty()) return {};
  const auto cuenta = consultas_.BuscaCuenta(valor);
  if (!cuenta) return Resultado::Rechazo(kMsgCuentaInexistente);
  if (cuenta->titulo) return Resultado::Rechazo(QStringLiteral("El Codigo Ingresado no es imputable"));
  return aceptaValor(cuenta->codigo);
}

Resultado ReglasArticulo::NLCCuentaProveedor(const QString& valor) {
  if (valor.isEmpty()) return {};
  const auto cuenta = consultas_.BuscaCuenta(valor);
  Resultado r;
  if (!cuenta)
    r = Resultado::Rechazo(kMsgCuentaInexistente);
  else if (!esCuentaDeProveedor(*cuenta))
    r = Resultado::Rechazo(kMsgNoEsProveedor);
  if (cuenta) r.valor = cuenta->codigo;
  r.descripcion = r.valido ? cuenta->descripcion : QStringLiteral("...");
  return r;
}

// ---- supplier's code and classification ------------------------------------------------------

Resultado ReglasArticulo::CodigoArtProveedor(const QString& valor, const QString& proveedor, const QString& articulo) {
  if (valor.isEmpty() || !consultas_.CodigoDeProveedorTomado(proveedor, valor, articulo)) return {};
  Resultado r = Resultado::Rechazo(QStringLiteral("El Codigo Ingresado para ese proveedor ya existe!!!"));
  r.valor = QString();
  return r;
}

Resultado ReglasArticulo::Rubro(const QString& valor, bool nuevo) {
  Resultado r;
  if (valor.isEmpty() || !nuevo) return r;
  if (const auto pesable = consultas_.RubroPesable(valor)) r.marcas.append({QStringLiteral("Pesable"), *pesable});
  return r;
}

Resultado ReglasArticulo::PoliticaPrecios(const QString& valor) {
  if (!valor.isEmpty() && !consultas_.ExistePolitica(valor))
    return Resultado::Rechazo(QStringLiteral("La Politica informada no existe"));
  return {};
}

Resultado ReglasArticulo::Familia(const QString& valor, bool grabando) {
  Resultado r;
  if (valor.isEmpty() || grabando) return r;
  const auto politica = consultas_.PoliticaDeFamilia(valor);
  if (!politica || vb::Trim(*politica).isEmpty()) return r;
  r.cajas.append({QStringLiteral("PoliticaPrecios"), *politica});
  r.validarDespues = QStringLiteral("PoliticaPrecios");
  return r;
}

Resultado ReglasArticulo::TasaIva(const QString& valor) {
  const vb::Currency tasa = util().ValorMoneda(valor);
  if (valor.isEmpty() || tasa == vb::Currency()) return {};
  if (tasa > vb::Currency::fromInt(100) || tasa < vb::Currency())
    return Resultado::Rechazo(QStringLiteral("Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"));
  if (!EsAlicuotaIVAConfigurada(static_cast<float>(tasa.toDouble())))
    return Resultado::Rechazo(QStringLiteral("Alicuota de IVA no habilitada en configuración"));
  return {};
}

Resultado ReglasArticulo::Descripcion(const QString& valor) {
  if (!valor.isEmpty()) return {};
  return Resultado::Rechazo(QStringLiteral(" Debe informar la Descripción! "));
}

// ---- barcodes ---------------------------------------------------------------------------------

Resultado ReglasArticulo::CodigoBarra(const QString& campo, const QString& valor, const Barras& b,
                                      const Pregunta& preguntar) {
  if (valor.isEmpty() || b.pesable) return {};
  if (!DigitoVerificadorValido(valor)) {
    if (b.estricto) return Resultado::Rechazo(kMsgBarraNoValida);
    if (!preguntar(kMsgBarraNoValida + QStringLiteral("\r\n¿Desea continuar igualmente?"), QStringLiteral("ATENCIÓN")))
      return Resultado::Rechazo(QStringLiteral("Modifique el código de barra y vuelva a intentarlo."));
  }
  // A stored code of digits is shown right-aligned: compare the codes themselves.
  for (const auto& [dato, texto] : b.otras)
    if (!vb::EqualsNoCase(dato, campo) && vb::EqualsNoCase(valor, vb::Trim(texto)))
      return Resultado::Rechazo(QStringLiteral("No puede haber dos código de barra iguales."));
  if (!b.grabando) return {};
  if (const auto otro = consultas_.BarraEnOtroArticulo(b.articulo, valor))
    return Resultado::Rechazo(QStringLiteral("El código de barras se repite en el artículo ") + otro->codigo +
                              QStringLiteral(" - ") + otro->descripcion);
  return {};
}

// ---- units and coefficients ---------------------------------------------------------------------

Resultado ReglasArticulo::IdUnidad(const QString& valor) {
  if (valor.isEmpty()) return Resultado::Rechazo(QStringLiteral("Debe Informar la Unidad!!!"));
  return {};
}

Resultado ReglasArticulo::Coeficiente(const QString& valor) {
  if (valor.isEmpty() || esNumeroRegla(valor)) return {};
  return Resultado::Rechazo(kMsgNoNumerico);
}

std::array<QString, 3> ReglasArticulo::CoeficientesUnidades(const QString& base, const QString& compra,
                                                            const QString& stock, const QString& transporte,
                                                            std::array<QString, 3> c) {
  const QString uno = QStringLiteral("1");
  // In this order: a later rule overwrites an earlier one, so that every two
  // equal units end with the same coefficient.
  const struct {
    const QString& a;
    const QString& b;
    int destino;
    int origen;  // -1: 1
  } reglas[] = {
      {compra, base, 0, -1},   {stock, base, 1, -1},      {transporte, base, 2, -1},
      {stock, compra, 1, 0},   {transporte, compra, 2, 0}, {transporte, stock, 2, 1},
  };
  for (const auto& r : reglas)
    if (vb::EqualsNoCase(vb::Trim(r.a), vb::Trim(r.b))) c[r.destino] = r.origen < 0 ? uno : c[r.origen];
  return c;
}

// ---- component and task cells ------------------------------------------------------------------

Resultado ReglasArticulo::InsumoDescripcion(const QString& valor, const QStringList& libres) {
  if (!valor.isEmpty() && estaEntre(libres, valor))
    return Resultado::Rechazo(QStringLiteral("El insumo (la descripcion) ya ha sido informado!"));
  return {};
}

Resultado ReglasArticulo::InsumoArticulo(const QString& valor, const QString& propio, const QStringList& otros) {
  if (valor.isEmpty()) return Resultado::Rechazo(kMsgFaltaCodigo);
  const auto articulo = consultas_.BuscaArticulo(valor);
  // "*" marks a component given by its description only: it needs no
  // article of that code.
  if (!articulo && vb::Trim(valor) != u"*") return Resultado::Rechazo(kMsgInexistente);
  // A barcode or a supplier's code finds the article: the row keeps the
  // article's own code, which is what prices and saves it.
  const QString codigo = articulo ? articulo->codigo : QStringLiteral("*");
  if (vb::EqualsNoCase(codigo, vb::Trim(propio)))
    return Resultado::Rechazo(QStringLiteral("El codigo de Insumo no puede ser el mismo que lo contiene! "));
  if (codigo != u"*" && estaEntre(otros, codigo))
    return Resultado::Rechazo(QStringLiteral("El insumo ya ha sido informado!"));
  Resultado r = aceptaValor(codigo);
  if (articulo) {
    r.cajas.append({QStringLiteral("INSUMO_Descripcion"), articulo->descripcion});
    r.cajas.append({QStringLiteral("INSUMO_IDUnidad"), articulo->unidad});
  }
  return r;
}

Resultado ReglasArticulo::InsumoUnidad(const QString& valor) {
  if (valor.isEmpty()) return Resultado::Rechazo(kMsgFaltaCodigo);
  if (!consultas_.ExisteUnidad(valor)) return Resultado::Rechazo(QStringLiteral("Codigo de Unidad Inexistente! "));
  return aceptaValor(valor);
}

Resultado ReglasArticulo::InsumoClase(const QString& valor) {
  const double clase = util().ValorDoble(valor);
  if (!esNumeroRegla(valor) || clase < 0 || clase > 8)
    return Resultado::Rechazo(
        QStringLiteral("La Clase de precio informada es incorrecta\r\nDebe ser un número entre 0 y 8"));
  return aceptaValor(valor);
}

Resultado ReglasArticulo::InsumoCantidad(const QString& valor, const QString& codigoFila, bool porPorcentaje,
                                         const QStringList& otras, bool grabando) {
  if (vb::Trim(codigoFila).isEmpty()) return {};
  if (valor.isEmpty()) return Resultado::Rechazo(QStringLiteral(" Debe informar la Cantidad!"));
  if (!esNumeroRegla(valor)) return Resultado::Rechazo(QStringLiteral(" Campo Cantidad: Ingrese un dato numerico!"));
  if (!porPorcentaje) return aceptaValor(valor);
  vb::Currency suma = util().ValorMoneda(valor);
  for (const QString& o : otras) suma += util().ValorMoneda(o);
  const vb::Currency cien = vb::Currency::fromInt(100);
  if (suma > cien) return Resultado::Rechazo(QStringLiteral(" La Suma de los porcentajes es Mayor a 100 %"));
  if (grabando && suma < cien) return Resultado::Rechazo(QStringLiteral(" La Suma de los porcentajes es Menor a 100 %"));
  return {};
}

Resultado ReglasArticulo::TareaArticulo(const QString& valor, bool grabando) {
  if (valor.isEmpty()) return Resultado::Rechazo(kMsgFaltaCodigo);
  const auto descripcion = consultas_.DescripcionTarea(valor);
  if (!descripcion) return Resultado::Rechazo(kMsgInexistente);
  Resultado r;
  if (!grabando) r.cajas.append({QStringLiteral("TAREA_Descripcion"), *descripcion});
  return r;
}

Resultado ReglasArticulo::TareaSegundos(const QString& valor) {
  // Seconds that are no number are out of range too, and empty ones count 0.
  if (!valor.isEmpty() && !esNumeroRegla(valor)) return Resultado::Rechazo(kMsgSegundos);
  const double segundos = util().ValorDoble(valor);
  if (segundos < 0 || segundos > 60) return Resultado::Rechazo(kMsgSegundos);
  return aceptaValor(valor);
}

// ---- discounts and the checks before a save ------------------------------------------------------

Resultado ReglasArticulo::Descuento(const QString& valor) {
  if (valor.isEmpty()) return {};
  if (!vb::scanNumericText(valor)) return Resultado::Rechazo(QStringLiteral("Debe ingresar un valor numérico."));
  return aceptaValor(valor);
}

Resultado ReglasArticulo::CondicionesMayor(const QString& cantidadTexto, const QString& clase,
                                           const QString& cantidad1Texto, const QString& clase1) {
  const vb::Currency cantidad = util().ValorMoneda(cantidadTexto);
  const vb::Currency cantidad1 = util().ValorMoneda(cantidad1Texto);
  const vb::Currency cero;
  if (cantidad1 > cero) {
    if (!(cantidad1 > cantidad))
      return Resultado::Rechazo(QStringLiteral(" La cantidad condicional 1  debe ser mayor a la anterior"));
    if (!(util().ValorMoneda(clase1) > cero))
      return Resultado::Rechazo(QStringLiteral(" La cantidad condicional 1  debe tener una clase de precios asociada"));
  }
  if (cantidad > cero && !(util().ValorMoneda(clase) > cero))
    return Resultado::Rechazo(QStringLiteral(" La cantidad condicional   debe tener una clase de precios asociada"));
  return {};
}

Resultado ReglasArticulo::SumaPorcentajesInsumos(const QStringList& porcentajes) {
  vb::Currency suma;
  for (const QString& p : porcentajes) suma = suma + util().ValorMoneda(p);
  const vb::Currency cien = util().ValorMoneda(QStringLiteral("100"));
  if (suma > cien) return Resultado::Rechazo(QStringLiteral(" La Suma de los porcentajes de Insumos es Mayor a 100 %"));
  if (suma < cien) return Resultado::Rechazo(QStringLiteral(" La Suma de los porcentajes de Insumos es Menor a 100 %"));
  return {};
}

// ---- typing and flags ----------------------------------------------------------------------------

bool ReglasArticulo::EsPrecioFiltrado(const QString& dato) {
  return dato.size() == 7 && dato.startsWith(QLatin1String("PRECIO"), Qt::CaseInsensitive) && dato.at(6) >= u'1' &&
         dato.at(6) <= u'7';
}

int ReglasArticulo::TeclaPrecio(const QString& texto, int keyAscii, const QString& separador) {
  if (keyAscii == '.' || keyAscii == ',') return texto.contains(separador) ? 0 : separador.at(0).unicode();
  if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == '-' || keyAscii == '%' || keyAscii == 8) return keyAscii;
  return 0;
}

QStringList ReglasArticulo::MarcasExcluidas(const QString& dato) {
  const QStringList excluyentes{QStringLiteral("Perecedero"), QStringLiteral("UsaLote"), QStringLiteral("UsaTalle")};
  if (!excluyentes.contains(dato, Qt::CaseInsensitive)) return {};
  QStringList otras;
  for (const QString& d : excluyentes)
    if (!vb::EqualsNoCase(d, dato)) otras << d;
  return otras;
}

// ---- descriptions of coded boxes ------------------------------------------------------------------

QString ReglasArticulo::ColumnaClave(const QString& dato) {
  for (const char* u : {"UD_CPRA", "UD_STOCK", "UD_TTE", "UMCB1", "UMCB2", "UMCB3", "UMCB4"})
    if (vb::EqualsNoCase(dato, QString::fromLatin1(u))) return QStringLiteral("IDUNIDAD");
  for (const char* c : {"CUENTAPROVEEDOR", "CUENTACONTABLE", "CUENTACONTABLEC", "politicaprecios"})
    if (vb::EqualsNoCase(dato, QString::fromLatin1(c))) return QStringLiteral("CODIGO");
  return dato;
}

QStringList ReglasArticulo::Descripciones(const QList<Relacion>& relaciones) {
  // Each table is read once, for all the codes its boxes hold.
  QHash<QString, ConsultasValidacion::Descripciones> porTabla;
  {
    QStringList orden;
    QHash<QString, QStringList> codigos, columnas;
    QHash<QString, QPair<QString, QString>> nombres;
    for (const Relacion& r : relaciones) {
      if (r.codigo.isEmpty()) continue;
      const QString k = r.tabla.toUpper() + u'|' + r.clave.toUpper();
      if (!nombres.contains(k)) {
        orden << k;
        nombres.insert(k, {r.tabla, r.clave});
      }
      if (!codigos[k].contains(r.codigo, Qt::CaseInsensitive)) codigos[k] << r.codigo;
      if (!columnas[k].contains(r.columna, Qt::CaseInsensitive)) columnas[k] << r.columna;
    }
    for (const QString& k : orden)
      porTabla.insert(k, consultas_.LeerDescripciones(nombres[k].first, nombres[k].second, columnas[k], codigos[k]));
  }
  QStringList out;
  for (const Relacion& r : relaciones) {
    if (r.codigo.isEmpty()) {
      out << QStringLiteral("...");
      continue;
    }
    const ConsultasValidacion::Descripciones& d = porTabla[r.tabla.toUpper() + u'|' + r.clave.toUpper()];
    const auto fila = d.constFind(r.codigo.toUpper());
    out << (fila == d.constEnd() ? QString() : fila->value(r.columna.toUpper()));
  }
  return out;
}

}  // namespace articulos
