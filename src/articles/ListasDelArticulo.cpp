#include "articles/ListasDelArticulo.h"

#include "data/Accesos.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "pricelists/EscrituraTarifario.h"
#include "pricelists/FilaNuevaLista.h"

#include "platform/ado/Command.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Strings.h"

namespace articulos {

using accesos::cn;
using accesos::db;
using valorsql::consulta;
using valorsql::hayFila;
using valorsql::sinNulo;

QList<Moneda> LeerMonedas() {
  QList<Moneda> r;
  ado::Recordset rs = consulta(cn(), QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TA_MONEDAS"), {});
  if (!hayFila(rs)) return r;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString codigo = vb::Trim(sinNulo(rs(QStringLiteral("CODIGO")).Value()));
    if (vb::IsNumeric(codigo))
      r.append({static_cast<int>(vb::Val(codigo)), vb::Trim(sinNulo(rs(QStringLiteral("DESCRIPCION")).Value()))});
  }
  return r;
}

QList<FilaDeLista> LeerListasDelArticulo(const QString& articulo, const QString& tipo) {
  QList<FilaDeLista> r;
  ado::Recordset rs = consulta(
      cn(),
      QStringLiteral("SELECT C.IDLISTA, C.NOMBRE, T.ID, T.COSTO, T.PRECIO1, T.PRECIO2, T.PRECIO3, T.PRECIO4, "
                     "T.PRECIO5, T.PRECIO6, T.PRECIO7, T.PRECIO8, T.IDMONEDA "
                     "FROM V_TARIFARIOCAB C LEFT JOIN V_TARIFARIO T ON T.IDLISTA = C.IDLISTA AND "
                     "T.TIPOLISTA = C.TIPOLISTA AND T.IDARTICULO = ? WHERE C.TIPOLISTA = ? ORDER BY C.IDLISTA"),
      {vb::Variant(articulo), vb::Variant(tipo)});
  if (!hayFila(rs)) return r;
  for (; !rs.Eof(); rs.MoveNext()) {
    FilaDeLista f;
    f.idLista = sinNulo(rs(QStringLiteral("IDLISTA")).Value());
    f.nombre = vb::Trim(sinNulo(rs(QStringLiteral("NOMBRE")).Value()));
    f.esta = !rs(QStringLiteral("ID")).Value().isNull();
    f.costo = rs(QStringLiteral("COSTO")).Value();
    for (int n = 1; n <= 8; ++n) f.precios[size_t(n - 1)] = rs(QStringLiteral("PRECIO%1").arg(n)).Value();
    f.idMoneda = rs(QStringLiteral("IDMONEDA")).Value();
    r.append(f);
  }
  return r;
}

void GrabaFilaDeLista(const vb::Currency& costo, const std::array<vb::Currency, 8>& precios, const vb::Variant& moneda,
                      const QString& lista, const QString& tipo, const QString& articulo, const QString& nombre,
                      bool exento, const vb::Currency& tasa) {
  const filanueva::AjustesLista ajustes = filanueva::ajustesConfigurados();
  filanueva::Iva iva = ajustes.iva;
  // A list without rows yet keeps prices without VAT, as it always did.
  iva.destinoConIva = filanueva::listaConIva(db(), lista, tipo).value_or(false);
  const int clase = ajustes.claseVenta;
  const vb::Currency margen =
      clase == 0 ? vb::Currency() : filanueva::margenDeLista(costo, precios[size_t(clase - 1)], iva, exento, tasa);
  QList<vb::Variant> precio{vb::Variant(costo)};
  for (const vb::Currency& p : precios) precio << vb::Variant(p);
  precio << moneda;
  const QList<vb::Variant> clave{vb::Variant(lista), vb::Variant(tipo), vb::Variant(articulo)};
  long cambiadas = 0;
  {
    // Without a sales class the row's margin stays as it is.
    QList<vb::Variant> valores = precio;
    if (clase != 0) valores << vb::Variant(costo) << vb::Variant(precios[size_t(clase - 1)]) << vb::Variant(margen);
    ado::Command cmd;
    cmd.setActiveConnection(cn());
    cmd.setCommandText(EscrituraTarifario::PreciosDeFila(clase));
    cmd.Execute(&cambiadas, valores << clave);
  }
  if (cambiadas > 0) return;
  consulta(cn(), EscrituraTarifario::AgregarFilaConPrecios(),
           precio << vb::Variant(margen) << clave << vb::Variant(nombre) << vb::Variant(iva.destinoConIva ? 1 : 0));
}

QString CondicionFilasDeListas(const QString& articulo, const QString& tipo, const QStringList& listas) {
  QStringList literales;
  for (const QString& l : listas) literales << valorsql::texto(db(), l);
  return QStringLiteral("IDARTICULO = ") + valorsql::texto(db(), articulo) + QStringLiteral(" AND TIPOLISTA = ") + valorsql::texto(db(), tipo) +
         QStringLiteral(" AND IDLISTA IN (") + literales.join(u',') + u')';
}

bool ArticuloGuardado(const QString& codigo) {
  ado::Recordset rs;
  accesos::db().AbrirRecordset(
      QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + valorsql::texto(db(), codigo), rs, {}, 0, 1, -1,
      true);
  return rs.State() != 0 && !rs.Eof() && vb::Val(sinNulo(rs(0).Value())) > 0;
}

}  // namespace articulos
