#include "EdicionFilaTarifario.h"

#include <QRegularExpression>

#include "ColumnasTarifario.h"
#include "CostoDeCompra.h"
#include "EscrituraArticulos.h"
#include "EscrituraTarifario.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "grid/ConsultaPaginada.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "replication/UnidadDeTrabajo.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace {

using accesos::util;

bool esCampo(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

enum class ClaseValor { Importe, Texto, Moneda, Libre, Clave };

struct ColumnaSql {
  QString nombre;  // as the statement names it
  ClaseValor clase;
};

ColumnaSql clasificarCampo(const QString& campo) {
  static const char* const kImportes[] = {"COSTO",    "PRECIO1",  "PRECIO2",       "PRECIO3",     "PRECIO4",
                                          "PRECIO5",  "PRECIO6",  "PRECIO7",       "PRECIO8",     "PRECIO9",
                                          "PRECIO10", "UTILIDAD", "CantidadDesde", "CANTIDADOF2", "CANTIDADOF3"};
  static const char* const kTextos[] = {"FCOSTO",  "FCLASE1",  "FCLASE2",       "FCLASE3",       "FCLASE4",
                                        "FCLASE5", "FCLASE6",  "FCLASE7",       "FCLASE8",       "POLITICAPRECIOS",
                                        "RUBRO",   "IDUNIDAD", "FhOfertaDesde", "FhOfertaHasta", "IDARTICULO"};
  for (const char* c : kImportes)
    if (esCampo(campo, c)) return {campo, ClaseValor::Importe};
  for (const char* c : kTextos)
    if (esCampo(campo, c)) return {campo, ClaseValor::Texto};
  if (esCampo(campo, "IDARTICULOPRO")) return {QStringLiteral("IDARTICULOPROVEEDOR"), ClaseValor::Texto};
  // The currency code is a number in the list row, on update as on insert.
  if (esCampo(campo, "MONEDA")) return {QStringLiteral("IDMONEDA"), ClaseValor::Moneda};
  if (esCampo(campo, "DESCRIPCION")) return {QStringLiteral("DESCRIPCIONARTICULO"), ClaseValor::Texto};
  if (esCampo(campo, "ID")) return {QString(), ClaseValor::Clave};
  return {campo, ClaseValor::Libre};
}

// A column name that may be put into a statement.
bool nombreColumnaValido(const QString& nombre) {
  static const QRegularExpression kNombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return kNombre.match(nombre).hasMatch();
}

// A formula other than the marker of its value computes that value; a Null
// formula computes nothing by itself.
bool formulaPropiaDe(const vb::Variant& formula, const QString& marcador) {
  return !formula.isNull() && !vb::EqualsNoCase(formula.toString(), marcador);
}

// The typed entry put into the row's field (a field the row does not keep is left).
void aplicarValor(FilaTarifario& f, const QString& campo, const vb::Variant& valor) {
  const auto importe = [&] { return util().ValorMoneda(valor); };
  switch (EdicionFilaTarifario::ColumnaDeCampo(campo)) {
    case columnas::kArticulo:
      f.articulo = valor.toString();
      break;
    case columnas::kArticuloPro:
      f.articuloPro = valor.toString();
      break;
    case columnas::kDescripcion:
      f.descripcion = valor.toString();
      break;
    case columnas::kUnidad:
      f.unidad = valor.toString();
      break;
    case columnas::kRubro:
      f.rubro = valor.toString();
      break;
    case columnas::kCosto:
      f.costo = importe();
      break;
    case columnas::kUtilidad:
      f.utilidad = importe();
      break;
    case columnas::kMoneda:
      f.moneda = valor.toString();
      break;
    case columnas::kPolitica:
      f.politica = valor.toString();
      break;
    default: {
      const int clase = columnas::claseDe(EdicionFilaTarifario::ColumnaDeCampo(campo));
      if (clase > 0) f.precio(clase) = importe();
      break;
    }
  }
}

// A margin typed without a sales class to work the price out with.
std::optional<AvisoEdicion> sinClaseDeVenta(const ListaEdicion& l, int columna) {
  if (l.claseVenta != 0 || columna != columnas::kUtilidad) return std::nullopt;
  return AvisoEdicion{
      QStringLiteral("No tiene configurado la clase de precio de venta, para poder calcular la utilidad..."),
      ui::vbInformation + ui::vbOKOnly, QStringLiteral("Atencion")};
}

}  // namespace

filanueva::Articulo FilaTarifario::articuloNuevo() const {
  filanueva::Articulo a;
  a.codigo = articulo;
  a.codigoProveedor = articuloPro;
  a.descripcion = descripcion;
  a.rubro = rubro;
  a.unidad = unidad;
  a.costo = costo;
  for (int n = 0; n < 8; ++n) a.precios[n] = precios[std::size_t(n)];
  a.utilidad = utilidad;
  a.moneda = moneda;
  a.politica = politica;
  return a;
}

// What one confirmed value works on, from the existence check to the read-back.
struct EdicionFilaTarifario::Estado {
  FilaTarifario fila;
  ResultadoEdicion resultado;
  bool guardada = false;  // the row is stored
  QString clave;          // its key, as the statements write it
  QString articulo;       // the row's article code as stored
  std::optional<CostoDeCompra> costo;

  EscrituraTarifario::Fila deLaFila(const ListaEdicion& l) const { return {clave, l.tipo, l.lista}; }
};

namespace {

// Runs one write of the transaction; a failure raises, so that the
// transaction is rolled back. Returns the rows it changed.
long ejecutarEscritura(DB_Dll& db, const QString& sql) {
  long filas = 0;
  if (!db.EjecutaConsultaSQL(sql, &filas)) throw db.ErrorDeEjecucion();
  return filas;
}

// Opens a recordset of the transaction; a failure raises.
void abrirParaEscribir(DB_Dll& db, const QString& sql, ado::Recordset& rs, bool paraAgregar) {
  db.AbrirRecordset(sql, rs, {}, paraAgregar ? ado::adOpenDynamic : ado::adOpenForwardOnly,
                    paraAgregar ? ado::adLockOptimistic : ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) throw vb::VbError(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudo leer: ") + sql);
}

}  // namespace

EdicionFilaTarifario::EdicionFilaTarifario(DB_Dll& db, ListaEdicion lista, vb::ErrorProtocol::Handler tratarError)
    : db_(db), lista_(std::move(lista)), tratarError_(std::move(tratarError)) {}

int EdicionFilaTarifario::ColumnaDeCampo(const QString& campo) {
  static const std::pair<const char*, int> kCampos[] = {{"IDARTICULO", columnas::kArticulo},
                                                        {"IDARTICULOPRO", columnas::kArticuloPro},
                                                        {"DESCRIPCION", columnas::kDescripcion},
                                                        {"IDUNIDAD", columnas::kUnidad},
                                                        {"RUBRO", columnas::kRubro},
                                                        {"COSTO", columnas::kCosto},
                                                        {"UTILIDAD", columnas::kUtilidad},
                                                        {"MONEDA", columnas::kMoneda},
                                                        {"POLITICAPRECIOS", columnas::kPolitica}};
  for (const auto& [nombre, columna] : kCampos)
    if (esCampo(campo, nombre)) return columna;
  for (int clase = 1; clase <= 8; ++clase)
    if (campo.compare(QStringLiteral("PRECIO%1").arg(clase), Qt::CaseInsensitive) == 0)
      return columnas::dePrecio(clase);
  return 0;
}

bool EdicionFilaTarifario::Deriva(int columna) const {
  if (lista_.claseVenta < 1 || lista_.claseVenta > 8) return false;
  return columna == columnas::kCosto || columna == columnas::kUtilidad ||
         columna == columnas::dePrecio(lista_.claseVenta);
}

std::optional<EdicionFilaTarifario::Derivado> EdicionFilaTarifario::Derivacion(const FilaTarifario& fila, int columna,
                                                                               const vb::Currency& tecleado) const {
  if (lista_.claseVenta < 1 || lista_.claseVenta > 8) return std::nullopt;
  const int colVenta = columnas::dePrecio(lista_.claseVenta);
  const vb::Currency& precio = fila.precio(lista_.claseVenta);
  // The article's own VAT data where the row has them, else the general rate.
  const bool exento = fila.ivaConocido && fila.exento;
  const double tasa = fila.ivaConocido ? fila.tasaIva : 0;
  const auto margen = [&](vb::Currency base, vb::Currency utilidad, vb::Currency final, bool calcularMargen) {
    return PorcentajeUtilidad(base, utilidad, final, calcularMargen, lista_.conIva, exento, tasa, lista_.margen);
  };
  if (columna == columnas::kUtilidad)
    return Derivado{colVenta, QStringLiteral("Precio%1").arg(lista_.claseVenta),
                    margen(fila.costo, tecleado, precio, false)};
  if (columna == columnas::kCosto)
    return Derivado{columnas::kUtilidad, QStringLiteral("Utilidad"), margen(tecleado, fila.utilidad, precio, true)};
  if (columna == colVenta)
    return Derivado{columnas::kUtilidad, QStringLiteral("Utilidad"), margen(fila.costo, fila.utilidad, tecleado, true)};
  return std::nullopt;
}

ResultadoEdicion EdicionFilaTarifario::Confirmar(const FilaTarifario& fila, int columna, const QString& campo,
                                                 const QString& texto, bool derivar, bool guardarTecleado) {
  // The entry as a value: an amount is read from the text typed once.
  vb::Variant valor(texto);
  if (clasificarCampo(vb::Trim(campo)).clase == ClaseValor::Importe) {
    try {
      valor = vb::Variant(util().ValorMoneda(vb::Trim(texto)));
    } catch (const vb::VbError&) {
      // Out of range: left as typed, for the save to refuse it and say why.
    }
  }
  std::optional<Derivado> derivado;
  vb::Currency tecleado;
  if (derivar && valor.type() != vb::VarType::String) {
    tecleado = valor.toCurrency();
    FilaTarifario tecleada = fila;
    aplicarValor(tecleada, campo, valor);
    derivado = Derivacion(tecleada, columna, tecleado);
  }
  return guardar(fila, columna, campo, valor, texto, guardarTecleado, derivado, derivar, tecleado);
}

ResultadoEdicion EdicionFilaTarifario::Derivar(const FilaTarifario& fila, int columna, const vb::Currency& tecleado) {
  const std::optional<Derivado> derivado = Derivacion(fila, columna, tecleado);
  if (!derivado) {
    ResultadoEdicion r;
    r.fila = fila;
    r.aviso = sinClaseDeVenta(lista_, columna);
    return r;
  }
  return guardar(fila, columna, QString(), {}, QString(), false, derivado, true, tecleado);
}

ResultadoEdicion EdicionFilaTarifario::guardar(const FilaTarifario& fila, int columna, const QString& campo,
                                               const vb::Variant& valor, const QString& texto, bool guardarTecleado,
                                               std::optional<Derivado> derivado, bool derivar,
                                               const vb::Currency& tecleado) {
  Estado st;
  st.fila = fila;
  st.resultado.fila = fila;
  if (derivar && !derivado) st.resultado.aviso = sinClaseDeVenta(lista_, columna);
  const ColumnaSql tecleada = clasificarCampo(vb::Trim(campo));
  if (guardarTecleado && tecleada.clase == ClaseValor::Clave) guardarTecleado = false;
  if (!guardarTecleado && !derivado) return st.resultado;

  st.clave = QString::number(fila.id);
  st.articulo = util().FormatoCodigo(vb::Trim(fila.articulo), 25);
  const QString lista = db_.SQLValue(vb::Variant(lista_.lista), QStringLiteral("'")).toString();
  vb::ErrorProtocol e(tratarError_);
  if (fila.id != 0 && !e.run([&] {
        st.guardada = db_.ExisteEnTabla(QStringLiteral("V_TARIFARIO"), QString(), QString(), nullptr, 8,
                                        QStringLiteral("ID= ") + st.clave + QStringLiteral(" AND TIPOLISTA = ") +
                                            valorsql::texto(db_, lista_.tipo) + QStringLiteral(" AND IDLISTA = ") + lista);
      }))
    return st.resultado;
  const bool guardadaAntes = st.guardada;

  bool derivadoEscrito = false;
  trabajo::UnidadDeTrabajo unidad(db_);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo&) {
    if (guardarTecleado) escribir(st, vb::Trim(campo), valor, texto, columna);
    // Another station may have saved the row since it was shown: what
    // follows is worked out from the row as stored, held from the typed
    // value's write on (or from here, when nothing was written yet), so
    // that cost, margin and price agree whoever saved last.
    if (derivado && guardadaAntes) {
      if (!guardarTecleado)
        ejecutarEscritura(db_, EscrituraTarifario(db_).ReservarFila(st.deLaFila(lista_), derivado->campo));
      derivado = derivacionGuardada(st, columna, tecleado);
    }
    // A refused article adds nothing, and so derives nothing either.
    if (derivado && !st.resultado.rechazada) {
      const vb::Variant calculado(derivado->valor);
      escribir(st, derivado->campo, calculado, calculado.toString(), derivado->columna);
      derivadoEscrito = true;
    }
  });
  if (hecho.error) {
    const vb::VbError& err = *hecho.error;
    // Nothing of the transaction stays: the row is as it was.
    st.fila = fila;
    st.resultado.error = true;
    st.resultado.aviso =
        AvisoEdicion{QStringLiteral("No se pudo grabar el dato; no se modificó nada.\r\n") + err.Description,
                     ui::vbCritical + ui::vbOKOnly, QStringLiteral("Aviso al operador...")};
    st.resultado.nuevaClave.clear();
    derivadoEscrito = false;
  }
  if (derivadoEscrito) {
    // Stored as worked out, with the decimals of article prices; the cell
    // shows it as a loaded page shows its amounts.
    aplicarValor(st.fila, derivado->campo, vb::Variant(derivado->valor));
    st.resultado.columnaDerivada = derivado->columna;
    st.resultado.textoDerivado = ConsultaPaginada::textoCelda(vb::Variant(derivado->valor), true);
  }

  st.resultado.fila = st.fila;
  st.resultado.clave = st.clave;
  // What the database holds now; after a failed save once the user is told.
  const bool releer = guardadaAntes || (derivadoEscrito && st.guardada);
  if (st.resultado.error)
    st.resultado.releer = releer;
  else if (releer)
    Releer(st.resultado);
  return st.resultado;
}

std::optional<EdicionFilaTarifario::Derivado> EdicionFilaTarifario::derivacionGuardada(const Estado& st, int columna,
                                                                                       const vb::Currency& tecleado) {
  if (lista_.claseVenta < 1 || lista_.claseVenta > 8) return std::nullopt;
  ado::Recordset rs;
  abrirParaEscribir(
      db_,
      QStringLiteral("SELECT COSTO, UTILIDAD, PRECIO%1 FROM V_TARIFARIO WHERE ID = ").arg(lista_.claseVenta) +
          st.clave + QStringLiteral(" AND TIPOLISTA = ") + valorsql::texto(db_, lista_.tipo) +
          QStringLiteral(" AND IDLISTA = ") + valorsql::texto(db_, lista_.lista),
      rs, false);
  // The article's VAT data are the row's as shown; its amounts, the stored ones.
  std::optional<FilaTarifario> guardada;
  if (!rs.Eof()) {
    guardada = st.fila;
    guardada->costo = util().ValorMoneda(util().SinNulo(rs(0).Value()));
    guardada->utilidad = util().ValorMoneda(util().SinNulo(rs(1).Value()));
    guardada->precio(lista_.claseVenta) = util().ValorMoneda(util().SinNulo(rs(2).Value()));
  }
  db_.CierraRecordset(rs);
  if (!guardada) return std::nullopt;
  return Derivacion(*guardada, columna, tecleado);
}

void EdicionFilaTarifario::Releer(ResultadoEdicion& r) {
  r.releer = false;
  vb::ErrorProtocol e(tratarError_);
  ado::Recordset rs;
  e.run([&] {
    db_.AbrirRecordset(QStringLiteral("SELECT COSTO, PRECIO1, PRECIO2,PRECIO3,PRECIO4,PRECIO5,PRECIO6,PRECIO7,"
                                      "PRECIO8 FROM V_TARIFARIO WHERE IDLISTA = ") +
                           db_.SQLValue(vb::Variant(lista_.lista), QStringLiteral("'")).toString() +
                           QStringLiteral(" AND TIPOLISTA = ") + valorsql::texto(db_, lista_.tipo) + QStringLiteral(" AND ID = ") + r.clave,
                       rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  });
  e.run([&] {
    if (rs.State() == ado::adStateClosed || rs.Eof()) return;
    for (int n = 0; n <= 8; ++n) {
      const vb::Variant v = util().SinNulo(rs(n).Value());
      if (n == 0)
        r.fila.costo = util().ValorMoneda(v);
      else
        r.fila.precio(n) = util().ValorMoneda(v);
      // Read back, each amount shows as in a loaded page.
      r.celdas.append({n == 0 ? columnas::kCosto : columnas::dePrecio(n), ConsultaPaginada::textoCelda(v, true)});
    }
  });
  e.run([&] { db_.CierraRecordset(rs); });
}

void EdicionFilaTarifario::escribir(Estado& st, const QString& campo, const vb::Variant& valor, const QString& celda,
                                    int columna) {
  const ColumnaSql col = clasificarCampo(campo);
  if (col.clase == ClaseValor::Clave) return;
  const auto importe = [&](const vb::Variant& v) { return db_.SQLValue(v, QStringLiteral("@")).toString(); };
  const QString texto = valor.type() == vb::VarType::String ? vb::Trim(valor.toString()) : valor.toString();
  // The value as the statement writes it.
  const auto valorSql = [&]() -> QString {
    switch (col.clase) {
      case ClaseValor::Importe:
        if (valor.type() != vb::VarType::String) return importe(valor);
        return texto.isEmpty() ? QStringLiteral("0") : importe(vb::Variant(texto));
      case ClaseValor::Moneda:
        return QString::number(filanueva::codigoMoneda(texto));
      case ClaseValor::Texto: {
        QString v = texto;
        if (esCampo(col.nombre, "POLITICAPRECIOS") || esCampo(col.nombre, "RUBRO") || esCampo(col.nombre, "IDUNIDAD"))
          v = util().FormatoCodigo(v, 4);
        else if (esCampo(col.nombre, "IDARTICULOPROVEEDOR") || esCampo(col.nombre, "IDARTICULO"))
          v = util().FormatoCodigo(v, 25);
        if (v.isEmpty() && !esCampo(col.nombre, "IDARTICULO")) return QStringLiteral("Null");
        return valorsql::texto(db_, v);
      }
      default:
        // A field the grid does not know is still written as a literal.
        return valorsql::texto(db_, texto);
    }
  };
  const EscrituraTarifario::Fila deLaFila = st.deLaFila(lista_);
  const EscrituraTarifario tarifario(db_);

  bool agregada = true;
  const bool guardada = st.guardada;
  if (guardada && !col.nombre.isEmpty() && nombreColumnaValido(col.nombre)) {
    const QString v = valorSql();
    ejecutarEscritura(db_, tarifario.CampoDeFila(deLaFila, col.nombre, v, lista_.vinculada));
    aplicarValor(st.fila, campo, valor);
    if (esCampo(col.nombre, "UTILIDAD") && lista_.vinculada)
      ejecutarEscritura(db_, EscrituraArticulos(db_).CampoDesdeLista(col.nombre, v, st.articulo));
    if (esCampo(col.nombre, "POLITICAPRECIOS") && !esCampo(v, "NULL"))
      ejecutarEscritura(db_, tarifario.SinFormulasDeFila(deLaFila));
    if ((esCampo(col.nombre, "PRECIO1") || esCampo(col.nombre, "PRECIO2")) && lista_.clase2ConIva) {
      // The confirmed class is the value typed; the other is the row's, which the validation set.
      const auto clase = [&](const char* nombre, int n) {
        return esCampo(col.nombre, nombre) ? v : importe(vb::Variant(st.fila.precio(n)));
      };
      ejecutarEscritura(db_, tarifario.Clases1y2DeFila(deLaFila, clase("PRECIO1", 1), clase("PRECIO2", 2)));
    }
    if (lista_.esCompra() && esCampo(col.nombre, "POLITICAPRECIOS")) {
      ado::Recordset rs;
      abrirParaEscribir(db_,
                        QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + valorsql::texto(db_, st.articulo) +
                            QStringLiteral(" AND CUENTAPROVEEDOR = ") + valorsql::texto(db_, lista_.proveedor),
                        rs, false);
      if (!rs.Eof())
        ejecutarEscritura(db_, tarifario.CostoDelMaestroEnVentas(st.articulo, rs(0).Value()));
      db_.CierraRecordset(rs);
    }
  } else if (!guardada) {
    // The entry is put into its cell first: the new row is built from the row as shown.
    aplicarValor(st.fila, campo, valor);
    const int columnaCelda = esCampo(col.nombre, "IDARTICULO") ? columnas::kArticulo : columna;
    if (columnaCelda > 0) st.resultado.celdas.append({columnaCelda, celda});
    agregada = agregarFila(st);
  }
  // A refused duplicate creates nothing, least of all an article without code.
  if (agregada && esCampo(col.nombre, "IDARTICULO")) altaArticulo(st, util().FormatoCodigo(texto, 25));
  if (agregada && lista_.esCompra() && esCampo(col.nombre, "COSTO")) {
    if (lista_.vinculada) st.resultado.celdas.append({columnas::kCosto, vb::Trim(celda)});
    // The master takes the cost of a stored row only.
    if (!st.costo) st.costo.emplace(db_, lista_.proveedor, lista_.vinculada, ajustesVentas());
    st.costo->Propagar(st.articulo, util().ValorMoneda(valor), guardada);
    st.costo->Terminar();
  }
}

filanueva::AjustesLista EdicionFilaTarifario::ajustesVentas() const {
  filanueva::AjustesLista a;
  a.claseVenta = lista_.claseVenta >= 1 && lista_.claseVenta <= 8 ? lista_.claseVenta : 0;
  a.iva.decimales = lista_.margen.decimalesPrecio;
  a.iva.tasaGeneral = vb::Currency::fromDouble(lista_.margen.tasaGeneral);
  a.iva.clase2ConIva = lista_.clase2ConIva;
  return a;
}

bool EdicionFilaTarifario::agregarFila(Estado& st) {
  st.articulo = util().FormatoCodigo(vb::Trim(st.fila.articulo), 25);
  const QString lista = db_.SQLValue(vb::Variant(lista_.lista), QStringLiteral("'")).toString();
  // Rows without an article code may be several in a list. The list is held
  // first, so that an add running on another station is looked into once done.
  if (!vb::Trim(st.articulo).isEmpty()) ReservarLista(db_, lista_.lista, lista_.tipo);
  if (!vb::Trim(st.articulo).isEmpty() &&
      db_.ExisteEnTabla(
          QStringLiteral("V_TARIFARIO"), QString(), QString(), nullptr, 8,
          QStringLiteral("IDARTICULO= ") + db_.SQLValue(vb::Variant(st.articulo), QStringLiteral("'")).toString() +
              QStringLiteral(" AND TIPOLISTA = ") + valorsql::texto(db_, lista_.tipo) + QStringLiteral(" AND IDLISTA = ") + lista)) {
    st.resultado.aviso = AvisoEdicion{QStringLiteral("El articulo Informado ya existe en la lista de precios actual"),
                                      ui::vbInformation, QStringLiteral("Aviso al Operador")};
    st.resultado.rechazada = true;
    st.resultado.foco = columnas::kArticulo;
    st.fila.articulo.clear();
    st.resultado.celdas.append({columnas::kArticulo, QString()});
    return false;
  }

  QList<vb::Variant> valores;
  filanueva::valoresLista(articuloAgregado(st.fila), lista_.cabecera, valores);
  st.resultado.nuevaClave = EscrituraTarifario(db_).AgregarFila(filanueva::columnasLista(), valores);
  // The row is stored now: a value saved with this one updates it.
  st.fila.id = st.resultado.nuevaClave.toLongLong();
  st.clave = QString::number(st.fila.id);
  st.guardada = true;
  return true;
}

filanueva::Articulo EdicionFilaTarifario::articuloAgregado(const FilaTarifario& fila) const {
  filanueva::Articulo a = fila.articuloNuevo();
  // The prices are the list's already (typed, or the master's passed to the
  // list's side of VAT): the margin follows them, with the article's VAT
  // data; an article the master lacks keeps the margin shown, as the grid does.
  bool exento = fila.exento;
  vb::Currency tasa = vb::Currency::fromDouble(fila.tasaIva);
  bool conocido = fila.ivaConocido;
  if (!conocido && !vb::Trim(a.codigo).isEmpty()) {
    ado::Recordset rs = valorsql::consulta(db_.gCnn(),
                                           QStringLiteral("SELECT EXENTO, TASAIVA FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"),
                                           {vb::Variant(filanueva::codigoArticulo(a.codigo))});
    if (rs.State() != ado::adStateClosed && !rs.Eof()) {
      const vb::Variant e = rs(0).Value();
      exento = !e.isNull() && e.toBool();
      tasa = util().ValorMoneda(rs(1).Value());
      conocido = true;
    }
  }
  if (!conocido) return a;
  filanueva::Iva iva;
  iva.destinoConIva = iva.origenConIva = lista_.conIva;
  iva.decimales = lista_.margen.decimalesPrecio;
  iva.tasaGeneral = vb::Currency::fromDouble(double(lista_.margen.tasaGeneral));
  filanueva::preciosDeLista(a, iva, exento, tasa, lista_.claseVenta);
  return a;
}

void EdicionFilaTarifario::altaArticulo(const Estado& st, const QString& codigo) {
  if (vb::Trim(codigo).isEmpty()) return;
  filanueva::Articulo a = st.fila.articuloNuevo();
  a.codigo = codigo;
  QList<vb::Variant> valores;
  filanueva::valoresMaestro(a, lista_.cabecera.proveedor, valores);
  EscrituraArticulos(db_).AgregarSiFalta(codigo, filanueva::columnasMaestro(), valores);
}

bool EdicionFilaTarifario::ReservarLista(DB_Dll& db, const QString& lista, const QString& tipo) {
  // A change that writes nothing new still locks the header row until the
  // transaction ends, on every engine (SQLite's writers wait for each other
  // already).
  return ejecutarEscritura(db, QStringLiteral("UPDATE V_TARIFARIOCAB SET NOMBRE = NOMBRE WHERE IDLISTA = ") +
                                   db.SQLValue(vb::Variant(lista), QStringLiteral("'")).toString() +
                                   QStringLiteral(" AND TIPOLISTA = ") + valorsql::texto(db, tipo)) > 0;
}

std::bitset<19> EdicionFilaTarifario::ColumnasDePolitica(DB_Dll& db, const QString& politica) {
  std::bitset<19> calculadas;
  ado::Recordset rs;
  db.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_POLITICAPRECIOS WHERE CODIGO = ") +
                        db.SQLValue(vb::Variant(util().FormatoCodigo(politica, 4)), QStringLiteral("'")).toString(),
                    rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() != ado::adStateClosed && !rs.Eof()) {
    calculadas.set(columnas::kCosto, formulaPropiaDe(rs(QStringLiteral("FCOSTO")).Value(), QStringLiteral("<COSTO>")));
    // The margin is never the policy's.
    for (int clase = 1; clase <= 8; ++clase) {
      const vb::Variant factor = rs(QStringLiteral("CLASE%1").arg(clase)).Value();
      const bool porFactor = !factor.isNull() && factor.toDouble() > 0;
      calculadas.set(std::size_t(columnas::dePrecio(clase)),
                     porFactor || formulaPropiaDe(rs(QStringLiteral("FCLASE%1").arg(clase)).Value(),
                                                  QStringLiteral("<CLASE%1>").arg(clase)));
    }
  }
  db.CierraRecordset(rs);
  return calculadas;
}
