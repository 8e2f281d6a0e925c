#include "articles_super/GrabacionListasSuper.h"

#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "pricelists/EscrituraTarifario.h"
#include "pricelists/FilaNuevaLista.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include "articles/ListasDelArticulo.h"

#include <QHash>
#include <QSet>

namespace articulos_super {

namespace {

using accesos::util;

// What one list holds, as the one read gives it.
struct EstadoListaGls {
  QString nombre;
  bool tieneArticulo = false;
  bool conIva = false;
  vb::Variant moneda = vb::Variant::Null();  // of its first row
};

QString claveGls(const QString& tipo, const QString& lista) {
  return vb::Trim(tipo).toUpper() + u'|' + vb::Trim(lista).toUpper();
}

}  // namespace

QStringList GrabacionListasSuper::Sentencias(const QString& articulo, const QList<ListaMarcadaSuper>& listas,
                                             const CajasListaSuper& cajas, bool exento) const {
  return sentencias(articulo, listas, cajas, {}, exento);
}

QStringList GrabacionListasSuper::Sentencias(const QString& articulo, TipoListaSuper tipo,
                                             const std::vector<ItemListaSuper>& items) const {
  QList<ListaMarcadaSuper> listas;
  std::vector<const ItemListaSuper*> deItems;
  for (const ItemListaSuper& i : items) {
    listas.push_back({LetraLista(tipo), i.lista, i.marcado});
    deItems.push_back(&i);
  }
  return sentencias(articulo, listas, {}, deItems, false);
}

QStringList GrabacionListasSuper::sentencias(const QString& articulo, const QList<ListaMarcadaSuper>& listas,
                                             const CajasListaSuper& cajas,
                                             const std::vector<const ItemListaSuper*>& items, bool exento) const {
  QStringList out;
  if (listas.isEmpty()) return out;
  const bool deLaVista = !items.empty();

  // The items' lists with whether each holds the article, and the VAT flag
  // and currency of its first row: one statement, whatever the number of
  // items.
  QStringList marcas;
  QList<vb::Variant> valores{vb::Variant(articulo)};
  for (const ListaMarcadaSuper& l : listas) {
    marcas << QStringLiteral("?");
    valores << vb::Variant(util().FormatoCodigo(vb::Trim(l.lista), 4));
  }
  QHash<QString, EstadoListaGls> estado;
  {
    ado::Recordset rs = valorsql::consultaPreparada(
        db_.gCnn(),
        QStringLiteral(
            "SELECT C.IDLISTA, C.TIPOLISTA, C.NOMBRE, "
            "(SELECT COUNT(*) FROM V_TARIFARIO T WHERE T.IDLISTA = C.IDLISTA AND T.TIPOLISTA = C.TIPOLISTA AND "
            "T.IDARTICULO = ?) AS TIENE, P.CONIVA, P.IDMONEDA "
            "FROM V_TARIFARIOCAB C LEFT JOIN V_TARIFARIO P ON P.ID = (SELECT MIN(U.ID) FROM V_TARIFARIO U WHERE "
            "U.IDLISTA = C.IDLISTA AND U.TIPOLISTA = C.TIPOLISTA) "
            "WHERE C.TIPOLISTA IN ('C', 'V') AND C.IDLISTA IN (") +
            marcas.join(u',') + u')',
        valores);
    for (; !rs.Eof(); rs.MoveNext()) {
      EstadoListaGls e;
      e.nombre = valorsql::sinNulo(rs("NOMBRE").Value());
      e.tieneArticulo = rs("TIENE").Value().toLong() > 0;
      const vb::Variant iva = rs("CONIVA").Value();
      e.conIva = !iva.isNull() && !iva.isEmpty() && iva.toBool();
      e.moneda = rs("IDMONEDA").Value();
      estado.insert(claveGls(valorsql::sinNulo(rs("TIPOLISTA").Value()), valorsql::sinNulo(rs("IDLISTA").Value())), e);
    }
  }
  // The boxes by data field, once.
  QHash<QString, QString> porDato;
  for (const auto& [d, texto] : cajas) porDato.insert(vb::Trim(d).toUpper(), texto);
  const auto cajaGls = [&](const QString& dato) { return porDato.value(dato.toUpper()); };

  const auto texto = [&](const QString& v) {
    // A box that reads NULL is the bare word, as every value of the row builder.
    return vb::EqualsNoCase(vb::Trim(v), u"NULL") ? QStringLiteral("Null") : valorsql::texto(db_, v);
  };
  const auto importe = [&](const QString& v) { return valorsql::importe(db_, vb::Variant(vb::Trim(v))); };
  const auto codigo = [&](const QString& dato, int ancho) {
    return texto(util().FormatoCodigo(cajaGls(dato), ancho));
  };
  // A view item's currency: another row's of its list, else its own code,
  // else the code of the currency of its description.
  QHash<QString, int> porDescripcion;
  bool monedasLeidas = false;
  const auto monedaDeItem = [&](const EstadoListaGls& e, const ItemListaSuper& item) -> QString {
    if (!e.moneda.isNull()) return valorsql::entero(db_, e.moneda.toLong());
    if (item.idMoneda) return valorsql::entero(db_, *item.idMoneda);
    if (!vb::Trim(item.moneda).isEmpty()) {
      if (!monedasLeidas) {
        for (const articulos::Moneda& m : articulos::LeerMonedas()) porDescripcion.insert(m.descripcion.toUpper(), m.numero);
        monedasLeidas = true;
      }
      if (const int n = porDescripcion.value(vb::Trim(item.moneda).toUpper(), 0); n != 0)
        return valorsql::entero(db_, n);
    }
    return QStringLiteral("Null");
  };
  // What a new row takes from the boxes, from its article on, is the same
  // for every list: made once.
  QString colaColumnas, colaValores;
  const auto colaDeLasCajas = [&] {
    if (!colaColumnas.isEmpty()) return;
    QStringList columnas{QStringLiteral("IDARTICULO")};
    QStringList valores{valorsql::texto(db_, articulo)};
    columnas << QStringLiteral("POLITICAPRECIOS") << QStringLiteral("CUENTAPROVEEDOR")
             << QStringLiteral("DESCRIPCIONARTICULO") << QStringLiteral("RUBRO") << QStringLiteral("TIPO")
             << QStringLiteral("IDUNIDAD") << QStringLiteral("DESDETRIGGER");
    valores << codigo(QStringLiteral("PoliticaPrecios"), 4) << texto(cajaGls(QStringLiteral("CuentaProveedor")))
            << texto(cajaGls(QStringLiteral("descripcion"))) << codigo(QStringLiteral("IdRubro"), 4)
            << codigo(QStringLiteral("IdTipo"), 4) << codigo(QStringLiteral("IdUnidad"), 4) << QStringLiteral("0");
    for (int i = 1; i <= 9; ++i) {
      columnas << QStringLiteral("DTO%1").arg(i);
      valores << importe(cajaGls(QStringLiteral("Dto%1").arg(i)));
    }
    for (int i = 1; i <= 3; ++i) {
      columnas << QStringLiteral("REC%1").arg(i);
      valores << importe(cajaGls(QStringLiteral("Rec%1").arg(i)));
    }
    columnas << QStringLiteral("IDARTICULOPROVEEDOR");
    valores << codigo(QStringLiteral("CodigoArtProveedor"), 25);
    colaColumnas = columnas.join(u',');
    colaValores = valores.join(u',');
  };
  // The boxes' cost and prices are the master's: each list takes them on its
  // side of VAT, with the margin that goes with them.
  std::optional<filanueva::AjustesLista> ajustes;
  const auto preciosDeCajas = [&](bool conIva, QStringList& columnas, QStringList& valores) {
    if (!ajustes) ajustes = filanueva::ajustesConfigurados();
    const auto monto = [&](const QString& dato) { return util().ValorMoneda(vb::Trim(cajaGls(dato))); };
    filanueva::Articulo a;
    a.costo = monto(QStringLiteral("Costo"));
    for (int i = 0; i < 8; ++i) a.precios[i] = monto(QStringLiteral("precio%1").arg(i + 1));
    a.utilidad = monto(QStringLiteral("Utilidad"));
    filanueva::Iva iva = ajustes->iva;
    iva.destinoConIva = conIva;
    filanueva::preciosDeLista(a, iva, exento, monto(QStringLiteral("TasaIVA")), ajustes->claseVenta);
    columnas << QStringLiteral("COSTO");
    valores << valorsql::importe(db_, vb::Variant(a.costo));
    for (int i = 0; i < 8; ++i) {
      columnas << QStringLiteral("PRECIO%1").arg(i + 1);
      valores << valorsql::importe(db_, vb::Variant(a.precios[i]));
    }
    columnas << QStringLiteral("UTILIDAD");
    valores << valorsql::importe(db_, vb::Variant(a.utilidad));
  };
  // A list without the article shows no prices of its own: an item's prices
  // for a new row are the article's (the window's), and pass to the list's
  // side of VAT as on save, with the article's cost and VAT data from the
  // master and the margin that goes with them. An article the master lacks
  // yet gives its prices as they are.
  struct Maestro {
    bool leido = false;
    bool esta = false;
    vb::Currency costo;
    bool exento = false;
    vb::Currency tasa;
  } maestro;
  const auto preciosDeItem = [&](const ItemListaSuper& item, bool conIva, QStringList& columnas, QStringList& valores) {
    filanueva::Articulo a;
    for (int i = 0; i < 8; ++i) a.precios[i] = util().ValorMoneda(vb::Trim(item.precios[static_cast<std::size_t>(i)]));
    if (!maestro.leido) {
      maestro.leido = true;
      ado::Recordset rs = valorsql::consulta(
          db_.gCnn(), QStringLiteral("SELECT COSTO, EXENTO, TASAIVA FROM V_MA_ARTICULOS WHERE IDARTICULO = ?"),
          {vb::Variant(articulo)});
      if (rs.State() == ado::adStateClosed) vb::Raise(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudo leer el articulo ") + articulo);
      if (!rs.Eof()) {
        maestro.esta = true;
        maestro.costo = util().ValorMoneda(rs(0).Value());
        const vb::Variant ex = rs(1).Value();
        maestro.exento = !ex.isNull() && !ex.isEmpty() && ex.toBool();
        maestro.tasa = util().ValorMoneda(rs(2).Value());
      }
    }
    if (maestro.esta) {
      if (!ajustes) ajustes = filanueva::ajustesConfigurados();
      a.costo = maestro.costo;
      filanueva::Iva iva = ajustes->iva;
      iva.destinoConIva = conIva;
      filanueva::preciosDeLista(a, iva, maestro.exento, maestro.tasa, ajustes->claseVenta);
    }
    for (int i = 0; i < 8; ++i) {
      columnas << QStringLiteral("PRECIO%1").arg(i + 1);
      valores << valorsql::importe(db_, vb::Variant(a.precios[i]));
    }
    if (!maestro.esta) return;
    columnas << QStringLiteral("COSTO") << QStringLiteral("UTILIDAD");
    valores << valorsql::importe(db_, vb::Variant(a.costo)) << valorsql::importe(db_, vb::Variant(a.utilidad));
  };
  EscrituraTarifario escritura(db_);
  // Purchase lists first; a kind's rows off its unticked lists in one
  // statement, then its new rows in the items' order.
  for (const QString& tipo : {QStringLiteral("C"), QStringLiteral("V")}) {
    QStringList quitar;
    QStringList agregar;
    QSet<QString> vistas;
    for (qsizetype k = 0; k < listas.size(); ++k) {
      const ListaMarcadaSuper& l = listas[k];
      if (!vb::EqualsNoCase(vb::Trim(l.tipo), tipo)) continue;
      const QString lista = util().FormatoCodigo(vb::Trim(l.lista), 4);
      // A list shown twice counts once, as its first item.
      if (vb::Trim(lista).isEmpty() || vistas.contains(claveGls(tipo, lista))) continue;
      vistas.insert(claveGls(tipo, lista));
      const EstadoListaGls e = estado.value(claveGls(tipo, lista));
      if (!l.marcada) {
        quitar << (deLaVista ? items[static_cast<std::size_t>(k)]->lista : lista);
        continue;
      }
      if (e.tieneArticulo) continue;
      const ItemListaSuper* item = deLaVista ? items[static_cast<std::size_t>(k)] : nullptr;
      QStringList columnas{QStringLiteral("IDLISTA"), QStringLiteral("NOMBRE"), QStringLiteral("TIPOLISTA"),
                           QStringLiteral("CONIVA")};
      // A new row is named after its list.
      QStringList valores{valorsql::texto(db_, lista),
                          e.nombre.isEmpty() ? QStringLiteral("Null") : valorsql::texto(db_, e.nombre),
                          valorsql::texto(db_, tipo), e.conIva ? QStringLiteral("1") : QStringLiteral("0")};
      if (tipo == u"V") {
        // Cost and classes 1 to 3 of a sales row feed the master.
        columnas << QStringLiteral("MODIFICAPRECIOS");
        valores << valorsql::texto(db_, QStringLiteral("0123"));
      }
      if (!item) {
        preciosDeCajas(e.conIva, columnas, valores);
        colaDeLasCajas();
        agregar << EscrituraTarifario::AgregarFila(columnas.join(u',') + u',' + colaColumnas,
                                                   valores.join(u',') + u',' + colaValores);
        continue;
      }
      columnas << QStringLiteral("IDARTICULO");
      valores << valorsql::texto(db_, articulo);
      preciosDeItem(*item, e.conIva, columnas, valores);
      columnas << QStringLiteral("IDMONEDA") << QStringLiteral("DESDETRIGGER") << QStringLiteral("IDARTICULOPROVEEDOR");
      valores << monedaDeItem(e, *item) << QStringLiteral("0")
              << (tipo == u"C" && !item->codigoProveedor.isEmpty()
                      ? texto(util().FormatoCodigo(item->codigoProveedor, 25))
                      : QStringLiteral("Null"));
      agregar << EscrituraTarifario::AgregarFila(columnas.join(u','), valores.join(u','));
    }
    if (!quitar.isEmpty()) out << escritura.QuitarDeListas(quitar, tipo, articulo);
    out << agregar;
  }
  return out;
}

}  // namespace articulos_super
