// What a save writes besides the article row and its satellites: the new
// article's sales-list rows, the base draft, the family, the cost carried
// into the sales lists, the related documents and the picture mark.
#include "articles/DatosArticulo.h"

#include "data/DB_Dll.h"
#include "pricelists/EscrituraArticulos.h"
#include "pricelists/EscrituraTarifario.h"
#include "pricelists/FilaNuevaLista.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QPair>
#include <QVector>

namespace articulos {

namespace {

using Columnas = QVector<QPair<QString, QString>>;

QString nombres(const Columnas& c) {
  QStringList r;
  for (const auto& [nombre, valor] : c) r << nombre;
  return r.join(u',');
}

QString valores(const Columnas& c) {
  QStringList r;
  for (const auto& [nombre, valor] : c) r << valor;
  return r.join(u',');
}

QString codigo4(const QString& texto) { return corwprint::Utilidades::instancia().FormatoCodigo(vb::Trim(texto), 4); }
QString sinNulo(const vb::Variant& v) { return corwprint::Utilidades::instancia().SinNulo(v).toString(); }

}  // namespace

bool DatosArticulo::HayListasDeVenta() const {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT IDLISTA FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'V'"), rs, {},
                     ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) vb::Raise(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudieron leer las listas de precios"));
  const bool hay = !rs.Eof();
  db_.CierraRecordset(rs);
  return hay;
}

QStringList DatosArticulo::SentenciasListasDeVenta(const QString& articulo, const PreciosArticulo& p) const {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'V'"), rs, {},
                     ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) vb::Raise(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudieron leer las listas de precios"));
  corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  // The boxes hold the prices as the master keeps them; each list takes them
  // on its own side of VAT, with the margin that goes with them.
  const filanueva::AjustesLista ajustes = filanueva::ajustesConfigurados();
  filanueva::Articulo deCajas;
  deCajas.costo = util.ValorMoneda(p.costo);
  for (int n = 0; n < 8; ++n) deCajas.precios[n] = util.ValorMoneda(p.precios[std::size_t(n)]);
  deCajas.utilidad = util.ValorMoneda(p.utilidad);
  const vb::Currency tasa = util.ValorMoneda(p.tasaIva);
  QStringList out;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString lista = sinNulo(rs(QStringLiteral("IDLISTA")).Value());
    filanueva::Iva iva = ajustes.iva;
    // A list without rows takes the table's default: prices without VAT.
    iva.destinoConIva = filanueva::listaConIva(db_, lista, QStringLiteral("V")).value_or(false);
    filanueva::Articulo a = deCajas;
    filanueva::preciosDeLista(a, iva, p.exento, tasa, ajustes.claseVenta);
    Columnas c = {
        {QStringLiteral("IDLISTA"), valorsql::texto(db_, lista)},
        {QStringLiteral("NOMBRE"), valorsql::texto(db_, sinNulo(rs(QStringLiteral("NOMBRE")).Value()))},
        {QStringLiteral("IDARTICULO"), valorsql::texto(db_, articulo)},
        // The row's cost and classes 1 to 3 feed the article master.
        {QStringLiteral("MODIFICAPRECIOS"), valorsql::texto(db_, QStringLiteral("0123"))},
        {QStringLiteral("COSTO"), valorsql::importe(db_, vb::Variant(a.costo))},
    };
    for (int n = 1; n <= 8; ++n)
      c.append({QStringLiteral("PRECIO%1").arg(n), valorsql::importe(db_, vb::Variant(a.precios[n - 1]))});
    c += Columnas{
        {QStringLiteral("POLITICAPRECIOS"), valorsql::texto(db_, codigo4(p.politica))},
        {QStringLiteral("CUENTAPROVEEDOR"), valorsql::texto(db_, p.cuentaProveedor)},
        {QStringLiteral("DESCRIPCIONARTICULO"), valorsql::texto(db_, p.descripcion)},
        {QStringLiteral("RUBRO"), valorsql::texto(db_, codigo4(p.rubro))},
        {QStringLiteral("TIPO"), valorsql::texto(db_, codigo4(p.tipo))},
        {QStringLiteral("IDUNIDAD"), valorsql::texto(db_, codigo4(p.unidad))},
        {QStringLiteral("DESDETRIGGER"), QStringLiteral("0")},
        {QStringLiteral("UTILIDAD"), valorsql::importe(db_, vb::Variant(a.utilidad))},
        {QStringLiteral("CONIVA"), iva.destinoConIva ? QStringLiteral("1") : QStringLiteral("0")},
    };
    for (int n = 1; n <= 5; ++n) c.append({QStringLiteral("DTO%1").arg(n), valorsql::importe(db_, p.descuentos[n - 1])});
    for (int n = 1; n <= 3; ++n) c.append({QStringLiteral("REC%1").arg(n), valorsql::importe(db_, p.recargos[n - 1])});
    c.append({QStringLiteral("TIPOLISTA"), QStringLiteral("'V'")});
    // A list that already holds the article (ticked on the lists tab, or
    // left by an earlier article of that code) keeps its one row.
    out << EscrituraTarifario(db_).AgregarFilaDeVentaSiFalta(lista, articulo, nombres(c), valores(c));
  }
  db_.CierraRecordset(rs);
  return out;
}

QString DatosArticulo::GrabaBorradorBase(const QString& articulo, const PreciosArticulo& p) const {
  Columnas c = {
      {QStringLiteral("IDLISTA"), QStringLiteral("''")},
      {QStringLiteral("NOMBRE"), valorsql::texto(db_, QStringLiteral("Lista Base"))},
      {QStringLiteral("IDARTICULO"), valorsql::texto(db_, articulo)},
      {QStringLiteral("COSTO"), valorsql::importe(db_, p.costo)},
  };
  for (int n = 1; n <= 8; ++n) c.append({QStringLiteral("PRECIO%1").arg(n), valorsql::importe(db_, p.precios[n - 1])});
  for (int n = 1; n <= 5; ++n) c.append({QStringLiteral("DTO%1").arg(n), valorsql::importe(db_, p.descuentos[n - 1])});
  for (int n = 1; n <= 3; ++n) c.append({QStringLiteral("REC%1").arg(n), valorsql::importe(db_, p.recargos[n - 1])});
  c += Columnas{
      {QStringLiteral("IMPUESTOS"), valorsql::importe(db_, p.impuestos)},
      {QStringLiteral("TASAIVA"), valorsql::importe(db_, p.tasaIva)},
      {QStringLiteral("POLITICAPRECIOS"), valorsql::texto(db_, codigo4(p.politica))},
      {QStringLiteral("DESCRIPCIONARTICULO"), valorsql::texto(db_, p.descripcion)},
      {QStringLiteral("DESDETRIGGER"), QStringLiteral("0")},
      {QStringLiteral("UTILIDAD"), valorsql::importe(db_, p.utilidad)},
      {QStringLiteral("TIPOLISTA"), QStringLiteral("'B'")},
  };
  const QString donde = QStringLiteral(" WHERE IDARTICULO = ") + valorsql::texto(db_, articulo) + QStringLiteral(" AND TIPOLISTA = 'B'");

  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO_BORRADOR") + donde, rs, {},
                     ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) vb::Raise(vb::errOperationNotAllowedClosed, QStringLiteral("No se pudo leer la lista base"));
  const bool existe = !rs.Eof() && sinNulo(rs(0).Value()).toLongLong() > 0;
  db_.CierraRecordset(rs);

  if (existe) {
    QStringList asignaciones;
    for (const auto& [nombre, valor] : c) asignaciones << nombre + QStringLiteral(" = ") + valor;
    ejecutar(QStringLiteral("UPDATE V_TARIFARIO_BORRADOR SET ") + asignaciones.join(u',') + donde);
  } else {
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO_BORRADOR (") + nombres(c) + QStringLiteral(") VALUES (") +
             valores(c) + u')');
  }
  return QStringLiteral("IDARTICULO = ") + valorsql::texto(db_, articulo) + QStringLiteral(" AND TIPOLISTA = 'B' AND IDLISTA = ''");
}

bool DatosArticulo::CreaFamilia(const QString& familia) const {
  long creadas = 0;
  const QString sql = QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA,DESCRIPCION) SELECT ") + valorsql::texto(db_, familia) +
                      u',' + valorsql::texto(db_, familia) +
                      QStringLiteral(" WHERE NOT EXISTS (SELECT * FROM V_TA_FAMILIAS WHERE IDFAMILIA = ") +
                      valorsql::texto(db_, familia) + u')';
  if (!db_.EjecutaConsultaSQL(sql, &creadas)) throw db_.ErrorDeEjecucion();
  return creadas > 0;
}

void DatosArticulo::CostoEnListasDeVenta(const QString& articulo, const QString& costo) const {
  ejecutar(EscrituraTarifario(db_).CostoEnVentasDelArticulo(articulo, costo));
}

void DatosArticulo::GrabaDocumentos(const QString& articulo, const QList<DocumentoArticulo>& documentos) const {
  ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS_REL WHERE IDARTICULO = ") + valorsql::texto(db_, articulo));
  for (const DocumentoArticulo& d : documentos) {
    const QString ruta = vb::Trim(d.ruta);
    if (ruta.isEmpty()) continue;
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS_REL (IDARTICULO,RUTA_ARCHIVO,OBSERVACIONES) VALUES (") +
             valorsql::texto(db_, articulo) + u',' + valorsql::texto(db_, ruta) + u',' + valorsql::texto(db_, vb::Trim(d.observaciones)) + u')');
  }
}

void DatosArticulo::MarcaImagenCambiada(const QString& articulo, const QString& usuario) const {
  ejecutar(EscrituraArticulos(db_).MarcarImagenCambiada(articulo, usuario));
}

std::optional<DatosArticulo::IdYCodigoBarra> DatosArticulo::LeerIdYCodigoBarra(const QString& tabla,
                                                                                const QString& articulo) const {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT ID, CODIGOBARRA, RUTAIMAGEN FROM ") + tabla +
                         QStringLiteral(" WHERE IDARTICULO = ") + valorsql::texto(db_, articulo),
                     rs, {}, 0, 1, -1, true);
  if (rs.Eof()) return std::nullopt;
  IdYCodigoBarra fila{sinNulo(rs(QStringLiteral("ID")).Value()), sinNulo(rs(QStringLiteral("CODIGOBARRA")).Value())};
  rs.Close();
  return fila;
}

void DatosArticulo::ActualizaImagenYCodigoBarra(const QString& tabla, const QString& articulo, const QString& ruta,
                                                const QString& barra) const {
  const QString sql = EscrituraArticulos(db_).ImagenYCodigoBarra(tabla, articulo, ruta, barra);
  if (!sql.isEmpty()) ejecutar(sql);
}

}  // namespace articulos
