// Saving one confirmed cell of the list: the list row (inserted at its first
// confirmed cell), what the list passes on to the article master and to the
// sales lists, and the row's stored cost and prices read back into the grid.
//
// Everything one cell writes is one transaction: when a statement fails,
// none of them stays and the user is told. Typed values reach SQL only as
// literals made by SQLValue, or as the values of a recordset's new row.
#include "FrmTarifario.h"
#include "data/Accesos.h"

#include "ColumnasTarifario.h"
#include "CostoDeCompra.h"
#include "FilaNuevaLista.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/CvDbGrid.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Field.h"
#include "platform/ado/TransactionScope.h"
#include "platform/corwprint/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/BusyScope.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

using accesos::util;
using accesos::campos;
using accesos::db;

using accesos::literal;
QString importe(const QString& texto) { return db().SQLValue(vb::Variant(texto), QStringLiteral("@")).toString(); }

bool es(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }


enum class Clase { Importe, Texto, Moneda, Libre, Clave };

struct Columna {
  QString nombre;  // as the statement names it
  Clase clase;
};

Columna clasificar(const QString& campo) {
  static const char* const kImportes[] = {"COSTO",    "PRECIO1",  "PRECIO2",       "PRECIO3",  "PRECIO4",
                                          "PRECIO5",  "PRECIO6",  "PRECIO7",       "PRECIO8",  "PRECIO9",
                                          "PRECIO10", "UTILIDAD", "CantidadDesde", "CANTIDADOF2", "CANTIDADOF3"};
  static const char* const kTextos[] = {"FCOSTO",  "FCLASE1",         "FCLASE2",       "FCLASE3",       "FCLASE4",
                                        "FCLASE5", "FCLASE6",         "FCLASE7",       "FCLASE8",       "POLITICAPRECIOS",
                                        "RUBRO",   "IDUNIDAD",        "FhOfertaDesde", "FhOfertaHasta", "IDARTICULO"};
  for (const char* c : kImportes)
    if (es(campo, c)) return {campo, Clase::Importe};
  for (const char* c : kTextos)
    if (es(campo, c)) return {campo, Clase::Texto};
  if (es(campo, "IDARTICULOPRO")) return {QStringLiteral("IDARTICULOPROVEEDOR"), Clase::Texto};
  // The currency code is a number in the list row, on update as on insert.
  if (es(campo, "MONEDA")) return {QStringLiteral("IDMONEDA"), Clase::Moneda};
  if (es(campo, "DESCRIPCION")) return {QStringLiteral("DESCRIPCIONARTICULO"), Clase::Texto};
  if (es(campo, "ID")) return {QString(), Clase::Clave};
  return {campo, Clase::Libre};
}

// The value as the statement writes it.
QString valorSql(const Columna& c, const QString& valor) {
  switch (c.clase) {
    case Clase::Importe:
      return valor.isEmpty() ? QStringLiteral("0") : importe(valor);
    case Clase::Moneda:
      return QString::number(filanueva::codigoMoneda(valor));
    case Clase::Texto: {
      QString v = valor;
      if (es(c.nombre, "POLITICAPRECIOS") || es(c.nombre, "RUBRO") || es(c.nombre, "IDUNIDAD"))
        v = util().FormatoCodigo(v, 4);
      else if (es(c.nombre, "IDARTICULOPROVEEDOR") || es(c.nombre, "IDARTICULO"))
        v = util().FormatoCodigo(v, 25);
      if (v.isEmpty() && !es(c.nombre, "IDARTICULO")) return QStringLiteral("Null");
      return literal(v);
    }
    default:
      // A field the window does not know is still written as a literal.
      return literal(valor);
  }
}

// A column name this window may put into a statement.
bool nombreValido(const QString& nombre) {
  static const QRegularExpression kNombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return kNombre.match(nombre).hasMatch();
}

// Runs one write of the cell's transaction; a failure raises, so that the
// transaction is rolled back. Returns the rows it changed.
long escribir(const QString& sql) {
  long filas = 0;
  if (!db().EjecutaConsultaSQL(sql, &filas)) throw db().ErrorDeEjecucion();
  return filas;
}

// Opens a recordset of the cell's transaction; a failure raises.
void abrir(const QString& sql, ado::Recordset& rs, bool paraAgregar) {
  db().AbrirRecordset(sql, rs, {}, paraAgregar ? ado::adOpenDynamic : ado::adOpenForwardOnly,
                      paraAgregar ? ado::adLockOptimistic : ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed) throw vb::VbError(3704, QStringLiteral("No se pudo leer: ") + sql);
}

}  // namespace

void FrmTarifario::UpdateaCampo() { UpdateaCampo(CampoActivo ? CampoActivo : CvDbGrid1->txtEdit); }

void FrmTarifario::UpdateaCampo(QLineEdit* txt) {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const QString campo = vb::Trim(ui::DataField(txt));
  const Columna col = clasificar(campo);
  if (col.clase == Clase::Clave) return;
  const QString valor = vb::Trim(txt->text());
  const int fila = g->Row();
  const qint64 id = static_cast<qint64>(vb::Val(vb::Trim(g->TextMatrix(fila, g->Cols() - 1))));
  const QString clave = QString::number(id);
  const QString lista = literal(util().FormatoCodigo(txtFields[0]->text(), 4));
  const QString tipo = vb::Trim(TipoLista);
  const QString deLaFila =
      QStringLiteral(" WHERE ID = ") + clave + QStringLiteral(" AND TIPOLISTA = '") + tipo + QStringLiteral("' AND IDLISTA = ") + lista;
  const QString articulo = util().FormatoCodigo(vb::Trim(g->TextMatrix(fila, columnas::kArticulo)), 25);
  const QString deVentas =
      QStringLiteral(" WHERE TIPOLISTA = 'V' AND IDARTICULO = ") + literal(articulo);
  const QString vinculada = ChkActualizaBase->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  const QString proveedor =
      vb::Trim(txtFields[campos().IndiceCampo(QStringLiteral("CUENTAPROVEEDOR"), txtFields)]->text());

  bool guardada = false;
  vb::ErrorProtocol e(tratarError(QStringLiteral("UpdateaCampo")));
  if (id != 0 && !e.run([&] {
        guardada = db().ExisteEnTabla(QStringLiteral("V_TARIFARIO"), QString(), QString(), nullptr, 8,
                                      QStringLiteral("ID= ") + clave + QStringLiteral(" AND TIPOLISTA = '") + tipo +
                                          QStringLiteral("' AND IDLISTA = ") + lista);
      }))
    return;

  QString nuevaClave;
  try {
    ado::TransactionScope tx(db().gCnn());
    bool agregada = true;
    if (guardada && !col.nombre.isEmpty() && nombreValido(col.nombre)) {
      const QString v = valorSql(col, valor);
      escribir(QStringLiteral("UPDATE V_TARIFARIO SET ") + col.nombre + QStringLiteral(" = ") + v +
               QStringLiteral(", ACTUALIZABASE = ") + vinculada + QStringLiteral(", desdeTrigger = 0") + deLaFila);
      if (es(col.nombre, "UTILIDAD") && ChkActualizaBase->isChecked())
        escribir(QStringLiteral("UPDATE V_MA_ARTICULOS SET ") + col.nombre + QStringLiteral(" = ") + v +
                 QStringLiteral(" WHERE IDARTICULO = ") + literal(articulo));
      if (es(col.nombre, "POLITICAPRECIOS") && !es(v, "NULL"))
        escribir(QStringLiteral("UPDATE V_TARIFARIO SET FCOSTO = '' , FCLASE1='', FCLASE2='',FCLASE3='',FCLASE4='',"
                                "FCLASE5=''") +
                 deLaFila);
      if ((es(col.nombre, "PRECIO1") || es(col.nombre, "PRECIO2")) && PrecioClase2ConIVA) {
        // The confirmed class is the value typed (its cell shows it only once
        // the editor closes); the other is its cell, which the validation set.
        const auto clase = [&](const char* nombre, int celda) {
          return es(col.nombre, nombre) ? v : importe(g->TextMatrix(fila, celda));
        };
        escribir(QStringLiteral("UPDATE V_TARIFARIO SET PRECIO1 = ") + clase("PRECIO1", columnas::kPrecio1) +
                 QStringLiteral(" , PRECIO2= ") + clase("PRECIO2", columnas::kPrecio2) + deLaFila);
      }
      if (EsCompra && es(col.nombre, "POLITICAPRECIOS")) {
        ado::Recordset rs;
        abrir(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + literal(articulo) +
                  QStringLiteral(" AND CUENTAPROVEEDOR = ") + literal(proveedor),
              rs, false);
        if (!rs.Eof())
          escribir(QStringLiteral("UPDATE V_TARIFARIO SET DESDETRIGGER = 0, COSTO = ") +
                   db().SQLValue(rs(0).Value(), QStringLiteral("@")).toString() + deVentas);
        db().CierraRecordset(rs);
      }
    } else if (!guardada) {
      agregada = AgregaFilaLista(col.nombre, nuevaClave);
    }
    // A refused duplicate creates nothing, least of all an article without code.
    if (agregada && es(col.nombre, "IDARTICULO")) AltaArticuloDesdeLista(util().FormatoCodigo(valor, 25));
    if (agregada && EsCompra && es(col.nombre, "COSTO")) {
      if (ChkActualizaBase->isChecked()) g->setTextMatrix(fila, columnas::kCosto, valor);
      // The master takes the cost of a stored row only.
      CostoDeCompra(db().gCnn(), proveedor, ChkActualizaBase->isChecked())
          .Propagar(articulo, util().ValorMoneda(valor), guardada);
    }
    tx.commit();
  } catch (const vb::VbError& err) {
    HuboError = true;
    ui::MsgBox(QStringLiteral("No se pudo grabar el dato; no se modificó nada.\r\n") + err.Description,
               ui::vbCritical + ui::vbOKOnly, QStringLiteral("Aviso al operador..."));
    nuevaClave.clear();
  }

  if (!nuevaClave.isEmpty()) g->setTextMatrix(fila, g->Cols() - 1, nuevaClave);
  if (guardada) {
    // What the database holds now, also after a failed save.
    ado::Recordset rs;
    e.run([&] {
      db().AbrirRecordset(QStringLiteral("SELECT COSTO, PRECIO1, PRECIO2,PRECIO3,PRECIO4,PRECIO5,PRECIO6,PRECIO7,"
                                         "PRECIO8 FROM V_TARIFARIO WHERE IDLISTA = ") +
                              lista + QStringLiteral(" AND TIPOLISTA = '") + tipo + QStringLiteral("' AND ID = ") +
                              clave,
                          rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    });
    e.run([&] {
      if (rs.State() == ado::adStateClosed || rs.Eof()) return;
      g->setTextMatrix(fila, columnas::kCosto, util().SinNulo(rs(0).Value()).toString());
      for (int n = 1; n <= 8; ++n)
        g->setTextMatrix(fila, columnas::kPrecio1 + n - 1, util().SinNulo(rs(n).Value()).toString());
    });
    e.run([&] { db().CierraRecordset(rs); });
  }
  ui::letEventsRun();
}

bool FrmTarifario::AgregaFilaLista(const QString& columna, QString& nuevaClave) {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  QLineEdit* editor = CvDbGrid1->txtEdit;
  const int fila = g->Row();
  g->setTextMatrix(fila, es(columna, "IDARTICULO") ? columnas::kArticulo : g->Col(), editor->text());
  const QString tipo = vb::Trim(TipoLista);
  const QString lista = util().FormatoCodigo(vb::Trim(txtFields[0]->text()), 4);
  const QString articulo = util().FormatoCodigo(vb::Trim(g->TextMatrix(fila, columnas::kArticulo)), 25);

  // Rows without an article code may be several in a list. The list is held
  // first, so that an add running on another station is looked into once done.
  if (!vb::Trim(articulo).isEmpty()) ReservarLista();
  if (!vb::Trim(articulo).isEmpty() &&
      db().ExisteEnTabla(QStringLiteral("V_TARIFARIO"), QString(), QString(), nullptr, 8,
                         QStringLiteral("IDARTICULO= ") + literal(articulo) + QStringLiteral(" AND TIPOLISTA = '") +
                             tipo + QStringLiteral("' AND IDLISTA = ") + literal(lista))) {
    ui::MsgBox(QStringLiteral("El articulo Informado ya existe en la lista de precios actual"), ui::vbInformation,
               QStringLiteral("Aviso al Operador"));
    g->setTextMatrix(fila, columnas::kArticulo, QString());
    editor->clear();
    return false;
  }

  ado::Recordset rs;
  abrir(QStringLiteral("SELECT * FROM V_TARIFARIO WHERE 1 = 0"), rs, true);
  rs.AddNew();
  QList<vb::Variant> valores;
  filanueva::valoresLista(articuloDeFila(fila), CabeceraNueva(), valores);
  const QStringList& nombres = filanueva::columnasLista();
  for (qsizetype i = 0; i < nombres.size(); ++i) rs(nombres[i]).setValue(valores[i]);
  rs.Update();
  nuevaClave = rs("ID").Value().toString();
  db().CierraRecordset(rs);
  return true;
}

void FrmTarifario::AltaArticuloDesdeLista(const QString& codigo) {
  if (vb::Trim(codigo).isEmpty()) return;
  ado::Recordset rs;
  abrir(QStringLiteral("SELECT TOP 1 * FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + literal(codigo), rs, true);
  if (rs.Eof()) {
    filanueva::Articulo a = articuloDeFila(CvDbGrid1->MsFlexGrid->Row());
    a.codigo = codigo;
    QList<vb::Variant> valores;
    filanueva::valoresMaestro(a, txtFields[campos().IndiceCampo(QStringLiteral("CUENTAPROVEEDOR"), txtFields)]->text(),
                              valores);
    rs.AddNew();
    const QStringList& nombres = filanueva::columnasMaestro();
    for (qsizetype i = 0; i < nombres.size(); ++i) rs(nombres[i]).setValue(valores[i]);
    rs.Update();
  }
  db().CierraRecordset(rs);
}

filanueva::Articulo FrmTarifario::articuloDeFila(int fila) const {
  const ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const auto celda = [&](int c) { return g->TextMatrix(fila, c); };
  filanueva::Articulo a;
  a.codigo = celda(columnas::kArticulo);
  a.codigoProveedor = celda(columnas::kArticuloPro);
  a.descripcion = celda(columnas::kDescripcion);
  a.rubro = celda(columnas::kRubro);
  a.unidad = celda(columnas::kUnidad);
  a.costo = util().ValorMoneda(celda(columnas::kCosto));
  for (int n = 0; n < 8; ++n) a.precios[n] = util().ValorMoneda(celda(columnas::kPrecio1 + n));
  a.moneda = celda(columnas::kMoneda);
  a.politica = celda(columnas::kPolitica);
  return a;
}

filanueva::Cabecera FrmTarifario::CabeceraNueva() const {
  const auto cabecera = [&](const QString& campo) {
    return txtFields[campos().IndiceCampo(campo, txtFields)]->text();
  };
  filanueva::Cabecera c;
  c.lista = util().FormatoCodigo(vb::Trim(txtFields[0]->text()), 4);
  c.tipo = vb::Trim(TipoLista);
  c.nombre = cabecera(QStringLiteral("Nombre"));
  c.proveedor = cabecera(QStringLiteral("CUENTAPROVEEDOR"));
  c.grupo = vb::Trim(cabecera(QStringLiteral("GRUPO")));
  c.formulas[0] = vb::Trim(cabecera(QStringLiteral("FCosto")));
  for (int n = 1; n <= 8; ++n) c.formulas[n] = vb::Trim(cabecera(QStringLiteral("FClase%1").arg(n)));
  c.conIva = ChkConIVa->isChecked();
  c.vinculada = ChkActualizaBase->isChecked();
  return c;
}

filanueva::Iva FrmTarifario::IvaParaLista() const {
  filanueva::Iva iva;
  iva.destinoConIva = ChkConIVa->checkState() != Qt::Unchecked;
  iva.tasaGeneral = vb::Currency::fromDouble(double(TasaIVAGeneral));
  iva.decimales = DecimalesPrecio;
  iva.clase2ConIva = PrecioClase2ConIVA;
  return iva;
}

bool FrmTarifario::PreciosMaestroConIva() {
  return vb::EqualsNoCase(vb::Trim(Cfg(QStringLiteral("MaestroArticuloConIva"))), u"SI");
}

bool FrmTarifario::ReservarLista() {
  // A change that writes nothing new still locks the header row until the
  // transaction ends, on every engine (SQLite's writers wait for each other
  // already).
  return escribir(QStringLiteral("UPDATE V_TARIFARIOCAB SET NOMBRE = NOMBRE WHERE IDLISTA = ") +
                  literal(util().FormatoCodigo(vb::Trim(txtFields[0]->text()), 4)) +
                  QStringLiteral(" AND TIPOLISTA = '") + vb::Trim(TipoLista) + u'\'') > 0;
}

bool FrmTarifario::ExisteArticuloEnGrid(const QString& IdArticulo) {
  int encontrada = 0;
  return ExisteArticuloEnGrid(IdArticulo, CvDbGrid1->MsFlexGrid->Row(), encontrada);
}

bool FrmTarifario::ExisteArticuloEnGrid(const QString& Articulo, int Fila, int& FilaEncontrada) {
  const ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  const int actual = g->Row();
  for (int i = 1; i < g->Rows(); ++i) {
    if (vb::EqualsNoCase(vb::Trim(g->TextMatrix(i, columnas::kArticulo)), vb::Trim(Articulo)) && i != Fila &&
        !vb::Trim(g->TextMatrix(actual, columnas::kDescripcion)).isEmpty() &&
        !vb::Trim(g->TextMatrix(actual, columnas::kArticuloPro)).isEmpty()) {
      FilaEncontrada = i;
      return true;
    }
  }
  return false;
}

bool FrmTarifario::DerivaMargenYPrecio() {
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  QLineEdit* editor = CvDbGrid1->txtEdit;
  const int fila = g->Row();
  const int columna = g->Col();
  const QString clase = ClaseVentaConfigurada();
  if (vb::Trim(clase).isEmpty()) {
    if (columna == columnas::kUtilidad)
      ui::MsgBox(QStringLiteral("No tiene configurado la clase de precio de venta, para poder calcular la utilidad..."),
                 ui::vbInformation + ui::vbOKOnly, QStringLiteral("Atencion"));
    return false;
  }
  const int colVenta = static_cast<int>(vb::Val(clase)) + 10;
  if (columna != columnas::kCosto && columna != columnas::kUtilidad && columna != colVenta) return false;

  const vb::Currency costo = util().ValorMoneda(g->TextMatrix(fila, columnas::kCosto));
  const vb::Currency margen = util().ValorMoneda(g->TextMatrix(fila, columnas::kUtilidad));
  const vb::Currency precio = util().ValorMoneda(g->TextMatrix(fila, colVenta));
  const vb::Currency tecleado = util().ValorMoneda(editor->text());
  const bool conIva = ChkConIVa->checkState() != Qt::Unchecked;
  // The article's own VAT data where the row has them, else the general rate.
  bool exento = false;
  double tasa = 0;
  if (!IvaDeFila(fila, exento, tasa)) {
    exento = false;
    tasa = 0;
  }

  int destino = columnas::kUtilidad;
  QString campo = QStringLiteral("Utilidad");
  vb::Currency resultado;
  if (columna == columnas::kUtilidad) {
    resultado = CalPorcUtilidad(costo, tecleado, precio, false, conIva, exento, tasa);
    destino = colVenta;
    campo = QStringLiteral("Precio%1").arg(colVenta - 10);
  } else if (columna == columnas::kCosto) {
    resultado = CalPorcUtilidad(tecleado, margen, precio, true, conIva, exento, tasa);
  } else {
    resultado = CalPorcUtilidad(costo, margen, tecleado, true, conIva, exento, tasa);
  }
  g->setTextMatrix(fila, destino, common::FmtMoneda(vb::Variant(resultado), -1, false, 0));
  const QString tecleadoTexto = editor->text();
  const QString campoEditor = ui::DataField(editor);
  // Stored as worked out, with the decimals of article prices; the cell
  // shows it with the amounts' decimals.
  editor->setText(vb::Variant(resultado).toString());
  CampoActivo = editor;
  ui::SetDataField(editor, campo);
  UpdateaCampo(CampoActivo);
  editor->setText(tecleadoTexto);
  ui::SetDataField(editor, campoEditor);
  return true;
}
