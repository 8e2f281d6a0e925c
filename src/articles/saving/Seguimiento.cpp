// What a save does besides the article row: the new article's sales-list
// rows, the base draft, the family, the cost carried into the sales lists,
// the related documents and the picture mark. All of it belongs to the
// save's one transaction; replication waits for its commit.
#include "articles/frmMA_Articulos.h"

#include "articles/saving/Grabacion.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/MsgBox.h"
#include "replication/Replicacion.h"

#include <QPair>
#include <QVector>

using namespace articulos::grabacion;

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

}  // namespace

void frmMA_Articulos::PreguntaListasDeVenta() {
  mAgregaATodasLasListas = false;
  if (!mNuevo || pBorrador) return;
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT IDLISTA FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'V'"), rs, {},
                      ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) vb::Raise(3704, QStringLiteral("No se pudieron leer las listas de precios"));
  const bool hayListas = !rs.Eof();
  db().CierraRecordset(rs);
  if (!hayListas) return;
  mAgregaATodasLasListas =
      ui::MsgBox(QStringLiteral("¿Desea agregar el artículo a todas las listas de precios de ventas?"),
                 ui::vbYesNo + ui::vbQuestion, QStringLiteral("ATENCIÓN")) == ui::vbYes;
}

void frmMA_Articulos::AgregaListasDeVenta() {
  if (!mNuevo || pBorrador) return;
  if (!mAgregaATodasLasListas) PreguntaListasDeVenta();
  const bool agregar = mAgregaATodasLasListas.value_or(false);
  mAgregaATodasLasListas.reset();
  if (!agregar) return;
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT * FROM V_TARIFARIOCAB WHERE TIPOLISTA = 'V'"), rs, {},
                      ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) vb::Raise(3704, QStringLiteral("No se pudieron leer las listas de precios"));
  const QString articulo = codigoArticulo(txtFields);
  const auto caja = [&](const char* dato) { return texto(txtFields, QLatin1String(dato)); };
  const auto codigo4 = [&](const char* dato) { return literal(util().FormatoCodigo(vb::Trim(caja(dato)), 4)); };
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString lista = util().SinNulo(rs(QStringLiteral("IDLISTA")).Value()).toString();
    Columnas c = {
        {QStringLiteral("IDLISTA"), literal(lista)},
        {QStringLiteral("NOMBRE"), literal(util().SinNulo(rs(QStringLiteral("NOMBRE")).Value()).toString())},
        {QStringLiteral("IDARTICULO"), literal(articulo)},
        // The row's cost and classes 1 to 3 feed the article master.
        {QStringLiteral("MODIFICAPRECIOS"), literal(QStringLiteral("0123"))},
        {QStringLiteral("COSTO"), numero(caja("Costo"))},
    };
    for (int n = 1; n <= 8; ++n)
      c.append({QStringLiteral("PRECIO%1").arg(n), numero(texto(txtFields, QStringLiteral("precio%1").arg(n)))});
    c += Columnas{
        {QStringLiteral("POLITICAPRECIOS"), codigo4("PoliticaPrecios")},
        {QStringLiteral("CUENTAPROVEEDOR"), literal(caja("CuentaProveedor"))},
        {QStringLiteral("DESCRIPCIONARTICULO"), literal(caja("descripcion"))},
        {QStringLiteral("RUBRO"), codigo4("IdRubro")},
        {QStringLiteral("TIPO"), codigo4("IdTipo")},
        {QStringLiteral("IDUNIDAD"), codigo4("IdUnidad")},
        {QStringLiteral("DESDETRIGGER"), QStringLiteral("0")},
        {QStringLiteral("UTILIDAD"), numero(caja("UTILIDAD"))},
    };
    for (int n = 1; n <= 5; ++n)
      c.append({QStringLiteral("DTO%1").arg(n), numero(texto(txtFields, QStringLiteral("Dto%1").arg(n)))});
    for (int n = 1; n <= 3; ++n)
      c.append({QStringLiteral("REC%1").arg(n), numero(texto(txtFields, QStringLiteral("Rec%1").arg(n)))});
    c.append({QStringLiteral("TIPOLISTA"), QStringLiteral("'V'")});
    // A list that already holds the article (ticked on the lists tab, or
    // left by an earlier article of that code) keeps its one row.
    Sentencias << QStringLiteral("INSERT INTO V_TARIFARIO (") + nombres(c) + QStringLiteral(") SELECT ") + valores(c) +
                      QStringLiteral(" WHERE NOT EXISTS (SELECT * FROM V_TARIFARIO WHERE IDLISTA = ") +
                      literal(lista) + QStringLiteral(" AND TIPOLISTA = 'V' AND IDARTICULO = ") + literal(articulo) +
                      u')';
  }
  db().CierraRecordset(rs);
}

void frmMA_Articulos::GrabaBorradorBase() {
  const QString articulo = codigoArticulo(txtFields);
  const auto caja = [&](const QString& dato) { return texto(txtFields, dato); };
  Columnas c = {
      {QStringLiteral("IDLISTA"), QStringLiteral("''")},
      {QStringLiteral("NOMBRE"), literal(QStringLiteral("Lista Base"))},
      {QStringLiteral("IDARTICULO"), literal(articulo)},
      {QStringLiteral("COSTO"), numero(caja(QStringLiteral("Costo")))},
  };
  for (int n = 1; n <= 8; ++n) c.append({QStringLiteral("PRECIO%1").arg(n), numero(caja(QStringLiteral("precio%1").arg(n)))});
  for (int n = 1; n <= 5; ++n) c.append({QStringLiteral("DTO%1").arg(n), numero(caja(QStringLiteral("Dto%1").arg(n)))});
  for (int n = 1; n <= 3; ++n) c.append({QStringLiteral("REC%1").arg(n), numero(caja(QStringLiteral("Rec%1").arg(n)))});
  c += Columnas{
      {QStringLiteral("IMPUESTOS"), numero(caja(QStringLiteral("Impuestos")))},
      {QStringLiteral("TASAIVA"), numero(caja(QStringLiteral("TasaIVA")))},
      {QStringLiteral("POLITICAPRECIOS"),
       literal(util().FormatoCodigo(vb::Trim(caja(QStringLiteral("PoliticaPrecios"))), 4))},
      {QStringLiteral("DESCRIPCIONARTICULO"), literal(caja(QStringLiteral("descripcion")))},
      {QStringLiteral("DESDETRIGGER"), QStringLiteral("0")},
      {QStringLiteral("UTILIDAD"), numero(caja(QStringLiteral("UTILIDAD")))},
      {QStringLiteral("TIPOLISTA"), QStringLiteral("'B'")},
  };
  const QString donde = QStringLiteral(" WHERE IDARTICULO = ") + literal(articulo) + QStringLiteral(" AND TIPOLISTA = 'B'");

  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO_BORRADOR") + donde, rs, {},
                      ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) vb::Raise(3704, QStringLiteral("No se pudo leer la lista base"));
  const bool existe = !rs.Eof() && util().SinNulo(rs(0).Value()).toString().toLongLong() > 0;
  db().CierraRecordset(rs);

  if (existe) {
    QStringList asignaciones;
    for (const auto& [nombre, valor] : c) asignaciones << nombre + QStringLiteral(" = ") + valor;
    ejecutar(QStringLiteral("UPDATE V_TARIFARIO_BORRADOR SET ") + asignaciones.join(u',') + donde);
  } else {
    ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO_BORRADOR (") + nombres(c) + QStringLiteral(") VALUES (") +
             valores(c) + u')');
  }
  // The targets get the row as committed.
  const QString condicion = QStringLiteral("IDARTICULO = ") + literal(articulo) +
                            QStringLiteral(" AND TIPOLISTA = 'B' AND IDLISTA = ''");
  TrasConfirmar.append([condicion] {
    ActualizaGEmpresas(QStringLiteral("V_TARIFARIO_BORRADOR"), 1, {}, {}, {}, {}, {}, {}, condicion);
  });
}

void frmMA_Articulos::GrabaSeguimiento() {
  const QString articulo = codigoArticulo(txtFields);
  const QString condicionArticulo = QStringLiteral(" WHERE IDARTICULO = ") + literal(articulo);

  // A family accepted without validation is created, named by its own code.
  if (vb::EqualsNoCase(vb::Trim(mValidaFamilia), u"NO")) {
    const QString familia = vb::Trim(texto(txtFields, QStringLiteral("IdFamilia")));
    if (!familia.isEmpty()) {
      long creadas = 0;
      const QString sql = QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA,DESCRIPCION) SELECT ") +
                          literal(familia) + u',' + literal(familia) +
                          QStringLiteral(" WHERE NOT EXISTS (SELECT * FROM V_TA_FAMILIAS WHERE IDFAMILIA = ") +
                          literal(familia) + u')';
      if (!db().EjecutaConsultaSQL(sql, &creadas)) throw db().ErrorDeEjecucion();
      // The article goes to the other databases with its family.
      if (creadas > 0)
        TrasConfirmar.append([clave = literal(familia)] { ActualizaGEmpresas(QStringLiteral("V_TA_FAMILIAS"), 1, clave); });
    }
  }

  // The sales lists carry the article's cost. Draft prices leave live rows alone.
  if (!pBorrador)
    ejecutar(QStringLiteral("UPDATE V_TARIFARIO SET DESDETRIGGER = 1, COSTO = ") +
             numero(texto(txtFields, QStringLiteral("Costo"))) + condicionArticulo +
             QStringLiteral(" AND TIPOLISTA = 'V'"));

  // Related documents are rewritten whole.
  ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS_REL") + condicionArticulo);
  for (const DocumentoRelacionado& d : mDocumentos) {
    const QString ruta = vb::Trim(util().TextoFijo(d.RutaArchivo));
    if (ruta.isEmpty()) continue;
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS_REL (IDARTICULO,RUTA_ARCHIVO,OBSERVACIONES) VALUES (") +
             literal(articulo) + u',' + literal(ruta) + u',' +
             literal(vb::Trim(util().TextoFijo(d.Observaciones))) + u')');
  }

  // A picture pasted or chosen since the last save is marked on the row;
  // the mark is owed until the save commits.
  if (mImagenCambiada) {
    ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET MODIFICOIMAGEN = 1, DESDETRIGGER = 1, USUARIO = ") +
             literal(sesion().gUsuarioLogeado) + condicionArticulo);
    TrasConfirmar.append([this] { mImagenCambiada = false; });
  }
}
