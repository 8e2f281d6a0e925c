// The price of an article at a class on a list, or in the article master.
#include "GrillaLineas.h"
#include "clsTotales.h"
#include "clsTotales_Internos.h"

#include "common/Cartel.h"
#include "common/Formato.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/TratamientoErrores2.h"
#include "data/ValorSql.h"
#include "lookup/Cotizaciones.h"
#include "lookup/ExisteArticulo.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace {

using totales::columna;
using totales::hayFila;
using totales::sinNulo;
using totales::util;

// Values of the caller's current line. The offer's name shares column 90
// with the line's controlled-by value.
constexpr int kColDtoOferta = lineas::colart::kPorcDto;
constexpr int kColOferta = lineas::colart::kControladoPor;
constexpr int kColCantidadOf2 = lineas::colart::kCantidadOf2;
constexpr int kColCantidadOf3 = lineas::colart::kCantidadOf3;

// A quantity of the row as a line keeps it: none for a null.
vb::Variant cantidadDe(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? vb::Variant() : vb::Variant(util().ValorDoble(sinNulo(v))); }

const QString kErrorCarga = QStringLiteral("Error de Carga!!!");
const QString kAviso = QStringLiteral("Aviso al operador");

DB_Dll& db() { return sesion().gDB(); }

void abrir(const QString& sql, ado::Recordset& rs) {
  db().AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
}

void articuloInexistente() {
  ui::MsgBox(QStringLiteral("El Artículo informado no existe!!!"), ui::vbOKOnly | ui::vbCritical, kErrorCarga);
}

}  // namespace

vb::Currency clsTotales::ImporteLista(const QString& idLista, std::int16_t& ClasePR, QString& CodArticulo) {
  ArgumentosImporteLista a;
  return ImporteLista(idLista, ClasePR, CodArticulo, a);
}

vb::Currency clsTotales::ImporteLista(const QString& idLista, std::int16_t& ClasePR, QString& CodArticulo,
                                      ArgumentosImporteLista& a) {
  vb::Currency importe;
  double tasa = 0;
  bool exento = false;
  bool ofertaVigente = false;
  bool conPack = false;
  std::int32_t cantidadPack = 0;
  QString monedaFila;
  QString campoPrecio;
  const bool sinLista = idLista.isEmpty();  // as passed: a code of blanks is looked up as a list
  GrillaLineas* const grilla = a.MsFlexGrid;

  ado::Recordset propio;
  ado::Recordset* rs = &propio;
  // The row that priced the article: the list's or the master's.
  ado::Recordset maestro;
  ado::Recordset* fila = nullptr;

  vb::ErrorProtocol e([](const vb::VbError& err) { return TratamientoErrores2(err, 18, QStringLiteral("ImporteLista")); });

  e.run([&] {
    if (a.FechaCPte.isEmpty()) a.FechaCPte = vb::dateText(common::FechaServidor());
  });
  e.run([&] {
    if (vb::Trim(CodArticulo).isEmpty()) e.leave();
  });
  e.run([&] {
    if (grilla) grilla->poner(kColOferta, vb::Variant());
  });
  e.run([&] {
    a.CodArtPro.clear();
    tasa = a.TasaIVA != 0 ? a.TasaIVA : 0;
  });
  e.run([&] {
    if (ClasePR < 0 || ClasePR > 8) {
      ui::MsgBox(QStringLiteral("La Clase de Precio informada no es válida!!! (Debe ser de 1 a 8) y 0 para el costo"),
                 ui::vbOKOnly | ui::vbCritical, kErrorCarga);
      importe = vb::Currency();
      e.leave();
    }
  });

  if (sinLista) {
    e.run([&] {
      if (a.RsArt23) {
        rs = a.RsArt23;
        return;
      }
      // A missing article shows as a row set without a row further on.
      lookup::ExisteArticulo(CodArticulo, propio, true);
    });
    e.run([&] {
      if (EsProgramaMaestroArticulos() || ajustes_.ClasePrecioOferta == 0) return;
      const vb::Variant oferta = columna(*rs, QStringLiteral("PRECIO") + QString::number(ajustes_.ClasePrecioOferta));
      if (util().ValorMoneda(sinNulo(oferta)) > vb::Currency()) {
        ClasePR = ajustes_.ClasePrecioOferta;
        if (grilla) grilla->poner(kColOferta, vb::Variant(QStringLiteral("Precio Oferta")));
      }
    });
  } else {
    e.run([&] {
      abrir(QStringLiteral("SELECT * FROM VT_TARIFARIO_ARTICULOS  with(nolock)  WHERE IDARTICULO = ") +
                valorsql::texto(db(), util().FormatoCodigo(vb::Trim(CodArticulo), 25)) + QStringLiteral("  AND IDLISTA = ") +
                valorsql::texto(db(), util().FormatoCodigo(idLista, 4)) + QStringLiteral(" AND TIPOLISTA = ") +
                valorsql::texto(db(), a.TipoLista),
            propio);
    });
    e.run([&] { a.CodArtPro = sinNulo(columna(*rs, QStringLiteral("IDARTICULOPROVEEDOR"))); });
    e.run([&] {
      // Without an offer class there is no offer to switch to (class 0 would be the cost).
      const vb::Variant desde = columna(*rs, QStringLiteral("FhOfertaDesde"));
      if (!hayFila(*rs) || desde.isNull() || ajustes_.ClasePrecioOferta == 0) return;
      const std::optional<vb::Date> fecha = vb::parseDate(a.FechaCPte);
      if (!fecha || *fecha < desde.toDate()) return;
      const vb::Variant hasta = columna(*rs, QStringLiteral("FhOfertaHasta"));
      if (hasta.isNull() || *fecha <= hasta.toDate()) {
        ClasePR = ajustes_.ClasePrecioOferta;
        ofertaVigente = true;
      }
    });
    e.run([&] {
      if (!grilla || ofertaVigente) return;
      grilla->poner(kColCantidadOf2, cantidadDe(columna(*rs, QStringLiteral("CantidadOf2"))));
      grilla->poner(kColCantidadOf3, cantidadDe(columna(*rs, QStringLiteral("CantidadOf3"))));
    });
    e.run([&] {
      if (!(a.CantidadOferta > 0)) return;
      const double n = a.CantidadOferta;
      const double q2 = util().ValorMoneda(sinNulo(columna(*rs, QStringLiteral("CantidadOf2")))).toDouble();
      const double q3 = util().ValorMoneda(sinNulo(columna(*rs, QStringLiteral("CantidadOf3")))).toDouble();
      if (ajustes_.OfertaCantidadPrecioUnitario) {
        // From a quantity on, a unit price.
        if (q2 > 0 && n >= q2) ClasePR = 9;
        if (q3 > 0 && n >= q3) ClasePR = 10;
      } else if (ajustes_.OfertaPorDescuento) {
        // The offer is a discount of the line; it needs the line.
        if (!grilla) return;
        const bool admite = a.DtoGlobal == 0 && !ofertaVigente;
        if (q2 > 0 && admite && n >= q2)
          grilla->poner(kColDtoOferta, vb::Variant(util().ValorMoneda(sinNulo(columna(*rs, QStringLiteral("precio9"))))));
        if (q3 > 0 && admite && n >= q3)
          grilla->poner(kColDtoOferta, vb::Variant(util().ValorMoneda(sinNulo(columna(*rs, QStringLiteral("precio10"))))));
        if (grilla->linea().importeDe(kColDtoOferta) > vb::Currency() && q2 > n) grilla->poner(kColDtoOferta, vb::Variant());
      } else {
        // A pack price: the quantity must be a whole number of packs. A
        // threshold that is no whole pack (half a unit or less) offers none.
        const std::int32_t cantidad = vb::Variant(n).toLong();
        const std::int32_t p2 = vb::Variant(q2).toLong();
        const std::int32_t p3 = vb::Variant(q3).toLong();
        if (q2 > 0 && p2 != 0 && cantidad % p2 == 0) {
          ClasePR = 9;
          cantidadPack = p2;
          conPack = true;
        }
        if (q3 > 0 && p3 != 0 && cantidad % p3 == 0) {
          ClasePR = 10;
          cantidadPack = p3;
          conPack = true;
        }
      }
    });
  }

  e.run([&] {
    campoPrecio = ClasePR == 0 ? QStringLiteral("COSTO") : QStringLiteral("PRECIO") + QString::number(ClasePR);
    monedaFila = sinNulo(columna(*rs, sinLista ? QStringLiteral("Moneda") : QStringLiteral("IdMoneda")));
    if (vb::Trim(monedaFila) == u"0") monedaFila = QStringLiteral("1");
  });

  const bool conFila = hayFila(*rs);
  if (!conFila) {
    e.run([&] {
      if (vb::Trim(idLista).isEmpty()) {
        articuloInexistente();
        return;
      }
      if (a.esproveedores && ajustes_.CompraSoloLoDeLista) {
        importe = vb::Currency();
        if (!a.SinMensajeError)
          ui::MsgBox(QStringLiteral("El Artículo informado no existe en la lista de precios especificada"),
                     ui::vbOKOnly | ui::vbQuestion, kAviso);
        return;
      }
      abrir(QStringLiteral("SELECT * FROM V_MA_ARTICULOS  with(nolock)  WHERE IDARTICULO = ") +
                valorsql::texto(db(), util().FormatoCodigo(vb::Trim(CodArticulo), 25)),
            maestro);
      if (!hayFila(maestro)) {
        articuloInexistente();
        importe = vb::Currency();
        return;
      }
      fila = &maestro;
      if (a.SinMensajeError) {
        importe = vb::Currency();
        return;
      }
      common::CartelCerrar();
      ui::MsgBox(QStringLiteral("El Artículo informado no existe en la lista de precios especificada, se tomaran los "
                                "precios de la lista base"),
                 ui::vbOKOnly | ui::vbQuestion, kAviso);
      // The master's price at the configured decimals.
      importe = util().ValorMoneda(
          common::FmtMoneda(vb::Variant(util().ValorMoneda(sinNulo(maestro(campoPrecio).Value()))), -1, false, 0));
      QString monedaMaestro = sinNulo(maestro(QStringLiteral("Moneda")).Value());
      if (estadoConfig().gUsaMultiplesMonedas && vb::Val(monedaMaestro) > 1 && !(vb::Val(a.MonedaCpte) > 1))
        importe = importe * lookup::ObtieneCotizacion(monedaMaestro, a.FechaCPte);
    });
  } else {
    fila = rs;
    e.run([&] {
      const vb::Variant v = (*rs)(QStringLiteral("Exento")).Value();
      exento = !v.isNull() && v.toBool();
    });
    e.run([&] { importe = util().ValorMoneda(sinNulo((*rs)(campoPrecio).Value())); });
    e.run([&] {
      // A voucher in a foreign currency takes the row's price as it is.
      if (!estadoConfig().gUsaMultiplesMonedas || vb::Val(a.MonedaCpte) > 1) return;
      if (vb::Trim(monedaFila) == vb::Trim(a.MonedaCpte)) return;
      const vb::Currency cotizacion = lookup::ObtieneCotizacion(monedaFila, a.FechaCPte);
      if (cotizacion > vb::Currency()) importe = importe * cotizacion;
    });
    e.run([&] {
      if (ajustes_.PreciosFinales) importe -= util().ValorMoneda(sinNulo((*rs)(QStringLiteral("Impuestos")).Value()));
    });
    e.run([&] {
      const auto sacarIva = [&] {
        if (!exento) {
          a.PrecioConIVA = importe;
          importe = ImporteSinAlicIva(importe, tasa);
          a.TieneIVA = true;
        } else {
          a.TieneIVA = false;
          a.PrecioConIVA = vb::Currency();
        }
      };
      if (!vb::Trim(idLista).isEmpty()) {
        const vb::Variant conIva = (*rs)(QStringLiteral("ConIva")).Value();
        if (!conIva.isNull() && conIva.toDouble() != 0 && ClasePR != 0) sacarIva();
        return;
      }
      if ((ClasePR == 2 && ajustes_.Clase2ConIVA) ||
          (!EsProgramaCompras() && ajustes_.MaestroArticuloConIVA && !devolucionProveedor_)) {
        if (exento || ClasePR > 0) sacarIva();
      } else {
        a.TieneIVA = false;
        a.PrecioConIVA = vb::Currency();
      }
    });
  }

  if (!e.left() && a.esproveedores && importe != vb::Currency() && fila) DescuentosProveedor(importe, *fila, a, e);
  e.run([&] {
    if (a.MPorcRecargo > 0) {
      importe += ImportePorcentajeDto(importe, a.MPorcRecargo);
      a.PrecioConIVA += ImportePorcentajeDto(a.PrecioConIVA, a.MPorcRecargo);
    }
  });
  e.run([&] {
    if (cantidadPack > 1 && conPack) {
      importe = vb::Currency::fromDouble(importe.toDouble() / cantidadPack);
      a.PrecioConIVA = vb::Currency::fromDouble(a.PrecioConIVA.toDouble() / cantidadPack);
    }
  });
  e.run([&] {
    if (a.esproveedores && a.PrecioConIVA == vb::Currency() && !exento)
      a.PrecioConIVA = ImporteConIva(importe, tasa);
  });
  return importe;
}
