#include "ValidacionFilaTarifario.h"

#include <bitset>

#include "ColumnasTarifario.h"
#include "EdicionFilaTarifario.h"
#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "grid/ConsultaPaginada.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace {

using accesos::util;

bool esDato(const QString& campo, const char* nombre) {
  return campo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

QString textoDe(const vb::Variant& v) { return util().SinNulo(v).toString(); }

// The catalogue a code cell must name, with its key column.
struct CatalogoFila {
  const char* campo;
  const char* tabla;
  const char* clave;
};
constexpr CatalogoFila kCatalogosFila[] = {{"POLITICAPRECIOS", "V_TA_POLITICAPRECIOS", "Codigo"},
                                           {"RUBRO", "V_TA_RUBROS", "idrubro"},
                                           {"IDUNIDAD", "V_TA_UNIDAD", "IDUNIDAD"}};

}  // namespace

ValidacionFilaTarifario::ValidacionFilaTarifario(DB_Dll& db, Lista lista, vb::ErrorProtocol::Handler tratarError)
    : db_(db), lista_(std::move(lista)), tratarError_(std::move(tratarError)) {}

ResultadoValidacion ValidacionFilaTarifario::Validar(const FilaTarifario& fila, const QString& campo,
                                                     const QString& valor) {
  ResultadoValidacion r;
  vb::ErrorProtocol e(tratarError_);
  const auto rechazar = [&](const QString& m) {
    r.rechazado = true;
    r.mensaje = m;
  };

  if (esDato(campo, "IdArticulo")) {
    if (!valor.isEmpty()) articulo(valor, r, e);
    return r;
  }

  const bool esPrecio1 = esDato(campo, "Precio1");
  const bool esPrecio2 = esDato(campo, "Precio2");
  bool esImporte = esDato(campo, "COSTO") || esDato(campo, "Utilidad");
  for (int n = 1; n <= 8; ++n)
    esImporte = esImporte || campo.compare(QStringLiteral("Precio%1").arg(n), Qt::CaseInsensitive) == 0;
  if (esImporte) {
    if (!util().EsNumero(vb::Variant(valor))) {
      rechazar(QStringLiteral("Se requiere un valor numerico, Campo: ") + campo);
      return r;
    }
    // Class 2 is class 1 with VAT: the other class follows.
    if (lista_.clase2ConIva && (esPrecio1 || esPrecio2)) e.run([&] { claseConIva(fila, esPrecio1, valor, r); });
    return r;
  }

  if (esDato(campo, "Moneda")) {
    if (!util().EsNumero(vb::Variant(valor)) || vb::Val(valor) < 1 || vb::Val(valor) > 5)
      rechazar(QStringLiteral("Se requiere un valor numerico (1 a 5), Campo: ") + campo);
    return r;
  }

  if (esDato(campo, "IDARTICULOPRO")) {
    if (valor.isEmpty()) return r;
    bool deOtro = false;
    e.run([&] {
      deOtro = db_.ExisteEnTabla(lista_.tabla, QString(), QString(), nullptr, 8,
                                 QStringLiteral("IDARTICULOPROVEEDOR = ") + valorsql::texto(db_, util().FormatoCodigo(valor, 25)) +
                                     QStringLiteral(" AND TIPOLISTA = ") + valorsql::texto(db_, lista_.tipo) +
                                     QStringLiteral(" AND IDLISTA = ") + valorsql::texto(db_, lista_.lista) +
                                     QStringLiteral(" AND IDARTICULO <> ") +
                                     valorsql::texto(db_, util().FormatoCodigo(fila.articulo, 25)));
    });
    if (deOtro) rechazar(QStringLiteral("Este código no pertenece a este artículo!!!"));
    return r;
  }

  for (const CatalogoFila& c : kCatalogosFila) {
    if (!esDato(campo, c.campo)) continue;
    if (valor.isEmpty()) return r;
    bool existe = true;
    e.run([&] {
      existe = db_.ExisteEnTabla(QLatin1String(c.tabla), util().FormatoCodigo(valor, 4), QLatin1String(c.clave));
    });
    if (!existe) rechazar(QStringLiteral("Código incorrecto!!!"));
    return r;
  }

  if (esDato(campo, "FHOFERTADESDE") || esDato(campo, "FHOFERTAHASTA")) {
    if (!valor.isEmpty() && !vb::IsDate(vb::Variant(valor)))
      rechazar(QStringLiteral("Debe ingresar un formato de fecha válido."));
  }
  return r;
}

// An article code: one the master lacks is asked about; one on loan cannot
// be on a sales list; a known one fills the row with the master's data. A
// Null of the master reads as empty. An article not read whole is refused
// (its error has been told): the row is never stored with part of it.
void ValidacionFilaTarifario::articulo(const QString& valor, ResultadoValidacion& r, vb::ErrorProtocol& e) {
  const auto leidoAMedias = [&] {
    r.rechazado = true;
    r.mensaje.clear();
    r.celdas.clear();
    r.valores.clear();
    r.filaNueva = false;
    r.preguntarAlta = false;
  };
  ado::Recordset art;
  bool existe = false;
  bool buscado = false;
  e.run([&] {
    existe = db_.ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), valor, QStringLiteral("IDARTICULO"), &art);
    buscado = true;
  });
  if (!buscado) return leidoAMedias();
  if (!existe) {
    r.preguntarAlta = true;
    return;
  }
  if (lista_.tipo == QLatin1String("V")) {
    const vb::Variant comodato = art("EnComodato").Value();
    if (!comodato.isNull() && comodato.toBool()) {
      r.rechazado = true;
      r.mensaje = QStringLiteral("El código ingresado está en comodato.");
      return;
    }
  }
  const auto exento = [&] {
    const vb::Variant v = art("Exento").Value();
    return !v.isNull() && v.toBool();
  };
  // The master's prices as this list keeps them, with VAT or without.
  filanueva::Iva iva = lista_.iva;
  iva.origenConIva = PreciosMaestroConIva();
  const auto precio = [&](int n) {
    const vb::Variant p = art(QStringLiteral("precio%1").arg(n)).Value();
    if (p.isNull() || (n == 2 && iva.clase2ConIva)) return p;
    return vb::Variant(filanueva::precioConIvaDeDestino(util().ValorMoneda(p), iva, exento(),
                                                        util().ValorMoneda(art("TasaIVA").Value())));
  };
  bool completo = false;
  if (!e.run([&] {
        QList<std::pair<int, QString>> celdas;
        QHash<int, vb::Variant> valores;
        // A value of the master, shown as its text.
        const auto poner = [&](int columna, const vb::Variant& v, const QString& texto) {
          celdas.append({columna, texto});
          valores.insert(columna, v);
        };
        // A code or name: the row holds the text shown.
        const auto ponerTexto = [&](int columna, const QString& texto) { poner(columna, vb::Variant(texto), texto); };
        // An amount: shown as the loaded rows show theirs.
        const auto ponerImporte = [&](int columna, const vb::Variant& v) {
          poner(columna, v, ConsultaPaginada::textoCelda(v, true));
        };
        ponerImporte(columnas::kCosto, util().SinNulo(art("Costo").Value()));
        if (lista_.tomaImportes) {
          for (int n = 1; n <= 8; ++n) ponerImporte(columnas::dePrecio(n), precio(n));
          ponerImporte(columnas::kUtilidad, art("Utilidad").Value());
          const QString moneda = vb::Trim(textoDe(art("Moneda").Value()));
          poner(columnas::kMoneda, FilaTarifario::deEntrada(columnas::kMoneda, moneda, lista_.tipo == u"C"), moneda);
        }
        const QString politica = vb::Trim(textoDe(art("PoliticaPrecios").Value()));
        ponerTexto(columnas::kDescripcion, textoDe(art("Descripcion").Value()));
        ponerTexto(columnas::kRubro, vb::Trim(textoDe(art("idRubro").Value())));
        ponerTexto(columnas::kPolitica, politica);
        ponerTexto(columnas::kUnidad, vb::Trim(textoDe(art("IdUnidad").Value())));
        // What the list shows of the article beside its own data, as a
        // loaded row has it: its barcode, presentation and brand.
        ponerTexto(columnas::kCodigoBarra, textoDe(art("CodigoBarra").Value()));
        ponerTexto(columnas::kPresentacion, textoDe(art("Presentacion").Value()));
        const QString marca = vb::Trim(textoDe(art("IdTipo").Value()));
        ponerTexto(columnas::kMarca,
                   marca.isEmpty() ? QString()
                                   : textoDe(db_.DatosTabla(QStringLiteral("V_TA_TIPOARTICULO"), marca,
                                                            QStringLiteral("DESCRIPCION"), QStringLiteral("IDTIPO"))));
        // Prices the article's policy computes cannot be typed on the row:
        // they come from the master, where the policy put them, also when
        // the list does not take the master's prices.
        if (!lista_.tomaImportes && !politica.isEmpty()) {
          const std::bitset<19> calculadas = EdicionFilaTarifario::ColumnasDePolitica(db_, politica);
          for (int n = 1; n <= 8; ++n) {
            if (!calculadas.test(std::size_t(columnas::dePrecio(n)))) continue;
            ponerImporte(columnas::dePrecio(n), precio(n));
          }
        }
        r.celdas = celdas;
        r.valores = valores;
        // The row is stored as a new list row.
        r.filaNueva = true;
        completo = true;
      }) ||
      !completo)
    return leidoAMedias();
  e.run([&] { r.avisoExento = exento() && lista_.conIva; });
}

void ValidacionFilaTarifario::claseConIva(const FilaTarifario& fila, bool esPrecio1, const QString& valor,
                                          ResultadoValidacion& r) {
  const QString articulo = util().FormatoCodigo(vb::Trim(fila.articulo), 25);
  const vb::Variant tasaArticulo = db_.DatosTabla(QStringLiteral("v_ma_articulos"), articulo, QStringLiteral("tasaiva"),
                                                  QStringLiteral("IdArticulo"), 8, QString(), false);
  const vb::Currency precio = util().ValorMoneda(valor);
  vb::Currency tasa = util().ValorMoneda(Cfg(QStringLiteral("PIVA")));
  if (util().ValorMoneda(tasaArticulo) > vb::Currency()) tasa = util().ValorMoneda(tasaArticulo);
  if (tasa == vb::Currency() || precio == vb::Currency()) return;
  const vb::Currency factor = vb::Currency::fromInt(1) + tasa / vb::Currency::fromInt(100);
  const vb::Variant decimales(lista_.decimalesPrecio);
  // The other class as shown: with the decimals of article prices.
  const int otra = esPrecio1 ? columnas::kPrecio2 : columnas::kPrecio1;
  const vb::Currency importe = esPrecio1 ? precio * factor : precio / factor;
  r.celdas.append({otra, common::FmtMoneda(vb::Variant(importe), decimales, false, 0)});
  r.valores.insert(otra, vb::Variant(common::RedondeaMoneda(importe, decimales)));
}

bool ValidacionFilaTarifario::ExisteLista(DB_Dll& db, const QString& tabla, const QString& codigo, const QString& tipo,
                                          DatosTarifario::FilaLeida* fila) {
  ado::Recordset rs;
  const QString lista = db.SQLValue(vb::Variant(codigo), QStringLiteral("'")).toString();
  // A list's rows: its first row through the list's index (the header is
  // keyed by list and type already).
  const QString condicion =
      tabla.compare(QLatin1String("V_TARIFARIO"), Qt::CaseInsensitive) == 0
          ? DatosTarifario::CondicionPrimeraFila(db, lista, valorsql::texto(db, tipo))
          : QStringLiteral(" WHERE IDLISTA = ") + lista + QStringLiteral(" AND TIPOLISTA = ") + valorsql::texto(db, tipo);
  const bool existe = db.ExisteEnTabla(tabla, QString(), QString(), fila ? &rs : nullptr, 8, condicion, true);
  if (fila) *fila = DatosTarifario::Leida(rs);
  return existe;
}

bool ValidacionFilaTarifario::ExisteListaDeTipo(DB_Dll& db, const QString& codigo, const QString& tipo,
                                                DatosTarifario::FilaLeida* fila) {
  return ExisteLista(db, QStringLiteral("V_TARIFARIOCAB"), codigo, tipo, fila);
}

QString ValidacionFilaTarifario::NombreLista(DB_Dll& db, const QString& codigo, const QString& tipo) {
  return db
      .DatosTabla(QStringLiteral("V_TARIFARIOCAB"), codigo, QStringLiteral("NOMBRE"), QStringLiteral("IDLISTA"), 8,
                  QStringLiteral(" IDLISTA = ") + db.SQLValue(vb::Variant(codigo), QStringLiteral("'")).toString() +
                      QStringLiteral(" AND TIPOLISTA = ") + valorsql::texto(db, tipo))
      .toString();
}

bool ValidacionFilaTarifario::ExisteProveedor(DB_Dll& db, const QString& cuenta) {
  return db.ExisteEnTabla(QStringLiteral("VT_PROVEEDORES"), cuenta, QStringLiteral("CODIGO"));
}

bool ValidacionFilaTarifario::PreciosMaestroConIva() {
  return vb::EqualsNoCase(vb::Trim(Cfg(QStringLiteral("MaestroArticuloConIva"))), u"SI");
}

QString ValidacionFilaTarifario::NombreProveedor(DB_Dll& db, const QString& cuenta) {
  return db
      .DatosTabla(QStringLiteral("VT_PROVEEDORES"), cuenta, QStringLiteral("RAZON_SOCIAL"), QStringLiteral("CODIGO"))
      .toString();
}
