#include "articles_super/GrabacionListasSuper.h"

#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "pricelists/EscrituraTarifario.h"

#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"

#include <QHash>

namespace articulos_super {

namespace {

using accesos::util;

// What one list holds, as the one read gives it.
struct EstadoListaGls {
  QString nombre;
  bool tieneArticulo = false;
  bool conIva = false;
};

QString claveGls(const QString& tipo, const QString& lista) {
  return vb::Trim(tipo).toUpper() + u'|' + vb::Trim(lista).toUpper();
}

QString cajaGls(const CajasListaSuper& cajas, const QString& dato) {
  for (const auto& [d, texto] : cajas)
    if (vb::EqualsNoCase(vb::Trim(d), dato)) return texto;
  return {};
}

}  // namespace

QStringList GrabacionListasSuper::Sentencias(const QString& articulo, const QList<ListaMarcadaSuper>& listas,
                                             const CajasListaSuper& cajas) const {
  QStringList out;
  if (listas.isEmpty()) return out;

  // Every list with whether it holds the article and the VAT flag of its
  // first row: one statement, whatever the number of items.
  QHash<QString, EstadoListaGls> estado;
  {
    ado::Recordset rs = valorsql::consulta(
        db_.gCnn(),
        QStringLiteral(
            "SELECT C.IDLISTA, C.TIPOLISTA, C.NOMBRE, "
            "(SELECT COUNT(*) FROM V_TARIFARIO T WHERE T.IDLISTA = C.IDLISTA AND T.TIPOLISTA = C.TIPOLISTA AND "
            "T.IDARTICULO = ?) AS TIENE, "
            "(SELECT P.CONIVA FROM V_TARIFARIO P WHERE P.ID = (SELECT MIN(U.ID) FROM V_TARIFARIO U WHERE "
            "U.IDLISTA = C.IDLISTA AND U.TIPOLISTA = C.TIPOLISTA)) AS CONIVA "
            "FROM V_TARIFARIOCAB C WHERE C.TIPOLISTA IN ('C', 'V')"),
        {vb::Variant(articulo)});
    for (; !rs.Eof(); rs.MoveNext()) {
      EstadoListaGls e;
      e.nombre = valorsql::sinNulo(rs("NOMBRE").Value());
      e.tieneArticulo = rs("TIENE").Value().toLong() > 0;
      const vb::Variant iva = rs("CONIVA").Value();
      e.conIva = !iva.isNull() && !iva.isEmpty() && iva.toBool();
      estado.insert(claveGls(valorsql::sinNulo(rs("TIPOLISTA").Value()), valorsql::sinNulo(rs("IDLISTA").Value())), e);
    }
  }

  const auto texto = [&](const QString& v) {
    // A box that reads NULL is the bare word, as every value of the row builder.
    return vb::EqualsNoCase(vb::Trim(v), u"NULL") ? QStringLiteral("Null") : valorsql::texto(db_, v);
  };
  const auto importe = [&](const QString& dato) { return valorsql::importe(db_, vb::Variant(vb::Trim(cajaGls(cajas, dato)))); };
  const auto codigo = [&](const QString& dato, int ancho) {
    return texto(util().FormatoCodigo(cajaGls(cajas, dato), ancho));
  };
  EscrituraTarifario escritura(db_);
  // Purchase lists first, each view in its items' order.
  for (const QString& tipo : {QStringLiteral("C"), QStringLiteral("V")}) {
    for (const ListaMarcadaSuper& l : listas) {
      if (!vb::EqualsNoCase(vb::Trim(l.tipo), tipo)) continue;
      const QString lista = util().FormatoCodigo(vb::Trim(l.lista), 4);
      const EstadoListaGls e = estado.value(claveGls(tipo, lista));
      if (!l.marcada) {
        out << escritura.QuitarDeLista(lista, tipo, articulo);
        continue;
      }
      if (e.tieneArticulo) continue;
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
      columnas << QStringLiteral("IDARTICULO");
      valores << valorsql::texto(db_, articulo);
      for (int i = 1; i <= 8; ++i) {
        columnas << QStringLiteral("PRECIO%1").arg(i);
        valores << importe(QStringLiteral("precio%1").arg(i));
      }
      columnas << QStringLiteral("POLITICAPRECIOS") << QStringLiteral("CUENTAPROVEEDOR")
               << QStringLiteral("DESCRIPCIONARTICULO") << QStringLiteral("RUBRO") << QStringLiteral("TIPO")
               << QStringLiteral("IDUNIDAD") << QStringLiteral("DESDETRIGGER") << QStringLiteral("UTILIDAD");
      valores << codigo(QStringLiteral("PoliticaPrecios"), 4) << texto(cajaGls(cajas, QStringLiteral("CuentaProveedor")))
              << texto(cajaGls(cajas, QStringLiteral("descripcion"))) << codigo(QStringLiteral("IdRubro"), 4)
              << codigo(QStringLiteral("IdTipo"), 4) << codigo(QStringLiteral("IdUnidad"), 4) << QStringLiteral("0")
              << importe(QStringLiteral("Utilidad"));
      for (int i = 1; i <= 9; ++i) {
        columnas << QStringLiteral("DTO%1").arg(i);
        valores << importe(QStringLiteral("Dto%1").arg(i));
      }
      for (int i = 1; i <= 3; ++i) {
        columnas << QStringLiteral("REC%1").arg(i);
        valores << importe(QStringLiteral("Rec%1").arg(i));
      }
      columnas << QStringLiteral("IDARTICULOPROVEEDOR");
      valores << codigo(QStringLiteral("CodigoArtProveedor"), 25);
      out << EscrituraTarifario::AgregarFila(columnas.join(u','), valores.join(u','));
    }
  }
  return out;
}

}  // namespace articulos_super
