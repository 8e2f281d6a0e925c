// The "Insertar" buttons: adding to the list, at once, every article of a
// date, of the load filters, of a brand, supplier, rubro or family, of the
// whole master or of another list; and starting the global price-increase
// program.
//
// An add is one transaction: the list gets every new row or none, so a
// cancel or a failure half-way leaves it as it was. The source is read in
// blocks of rows in article order, each block telling for every article
// whether the list already has it (and, for another list's rows, whether the
// master has it); the new rows are built by the same builder as a row typed
// into the grid and written by prepared statements of many rows each.
// Whatever the user chose reaches SQL as a literal of SQLValue or as a bound
// value.
#include "FrmFiltrosCarga.h"
#include "data/Accesos.h"
#include "FrmTarifario.h"

#include "FilaNuevaLista.h"

#include "common/Dll_Display.h"
#include "common/Lanzador.h"
#include "common/Lbf_CtrlDisplay.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/CvDbGrid.h"

#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/BusyScope.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace {

using accesos::util;
using accesos::db;

using accesos::literal;

bool es(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

const QString kAviso = QStringLiteral("Aviso al Operador");

// Source rows read per statement, and new rows written per statement: both
// bound what an add holds in memory, whatever the size of the list. Fewer,
// larger reads spare the server its planning; the writes gain little past a
// hundred rows.
constexpr int kBloque = 10000;
constexpr int kFilasPorInsert = 200;

// The columns read from the source, by position.
enum Col {
  cArticulo,
  cDescripcion,
  cRubro,
  cCosto,
  cPrecio1,
  cMoneda = cPrecio1 + 8,
  cUnidad,
  cPolitica,
  cId,
  cEnLista,
  cEnOtras,
  cEnMaestro,
  cExento,  // the article's VAT data, and whether the source's prices include VAT
  cTasa,
  cConIva,
  cProveedor,  // another list's rows only
};

// "INSERT INTO tabla (columnas) VALUES (?, ...), ..." for `filas` rows.
QString insercion(const QString& tabla, const QStringList& columnas, int filas) {
  QString tupla = QStringLiteral("(?");
  for (qsizetype i = 1; i < columnas.size(); ++i) tupla += QStringLiteral(", ?");
  tupla += u')';
  QString sql = QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES ");
  for (int f = 0; f < filas; ++f) sql += (f ? QStringLiteral(", ") : QString()) + tupla;
  return sql;
}

ado::Command preparado(ado::Connection& cn, const QString& sql) {
  ado::Command c;
  c.setActiveConnection(cn);
  c.setPrepared(true);
  c.setCommandText(sql);
  return c;
}

// The statement that reads one block of the source in article order: the
// first block, or the block after a given article (and row, for another
// list's rows, whose article codes repeat). Bound values, in order: the
// list's type and code, (after a block) the last article read, the list's
// code again when the list feeds the master, then the last article (and
// row) read.
//
// The look into the list is bounded below by the last article read: what the
// add has written so far lies below it and cannot match the block. Unbounded,
// PostgreSQL hashes every row the list has for every block, so that blocks
// slowed as the list grew; bounded, the list's article index gives only the
// rows above the block's start.
QString lecturaDeOrigen(bool deLista, const QString& condicion, bool vinculada, bool despues) {
  QString sql = QStringLiteral("SELECT TOP %1 s.IDARTICULO, ").arg(kBloque);
  sql += deLista ? QStringLiteral("s.DESCRIPCIONARTICULO, s.RUBRO, ") : QStringLiteral("s.DESCRIPCION, s.IDRUBRO, ");
  sql += QStringLiteral("s.COSTO, s.PRECIO1, s.PRECIO2, s.PRECIO3, s.PRECIO4, s.PRECIO5, s.PRECIO6, s.PRECIO7, "
                        "s.PRECIO8, ");
  sql += deLista ? QStringLiteral("s.IDMONEDA, ") : QStringLiteral("s.MONEDA, ");
  sql += QStringLiteral("s.IDUNIDAD, s.POLITICAPRECIOS, s.ID, "
                        "CASE WHEN EXISTS (SELECT 1 FROM V_TARIFARIO t WHERE t.IDARTICULO = s.IDARTICULO AND "
                        "t.TIPOLISTA = ? AND t.IDLISTA = ?") +
         (!despues ? QString() : deLista ? QStringLiteral(" AND t.IDARTICULO >= ?") : QStringLiteral(" AND t.IDARTICULO > ?")) +
         QStringLiteral(") THEN 1 ELSE 0 END AS KT_ENLISTA, ");
  sql += vinculada ? QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM V_TARIFARIO o WHERE o.IDARTICULO = s.IDARTICULO "
                                    "AND o.ACTUALIZABASE = 1 AND o.IDLISTA <> ?) THEN 1 ELSE 0 END AS KT_ENOTRAS, ")
                   : QStringLiteral("0 AS KT_ENOTRAS, ");
  // Another list's article is looked up in the master once, by its key,
  // for whether it is there and for its VAT data.
  sql += deLista ? QStringLiteral("CASE WHEN m.IDARTICULO IS NULL THEN 0 ELSE 1 END AS KT_ENMAESTRO, "
                                  "m.EXENTO AS KT_EXENTO, m.TASAIVA AS KT_TASA, s.CONIVA, s.IDARTICULOPROVEEDOR ")
                 : QStringLiteral("1 AS KT_ENMAESTRO, s.EXENTO, s.TASAIVA, 0 AS KT_CONIVA ");
  sql += QStringLiteral("FROM (SELECT * FROM ") + QLatin1String(deLista ? "V_TARIFARIO " : "V_MA_ARTICULOS ") +
         condicion + QStringLiteral(") s");
  if (deLista) sql += QStringLiteral(" LEFT JOIN V_MA_ARTICULOS m ON m.IDARTICULO = s.IDARTICULO");
  if (despues)
    sql += deLista ? QStringLiteral(" WHERE (s.IDARTICULO > ? OR (s.IDARTICULO = ? AND s.ID > ?))")
                   : QStringLiteral(" WHERE s.IDARTICULO > ?");
  sql += deLista ? QStringLiteral(" ORDER BY s.IDARTICULO, s.ID") : QStringLiteral(" ORDER BY s.IDARTICULO");
  return sql;
}

// Two article codes the list takes for one article (texts compare without
// regard to case or trailing blanks).
bool mismoArticulo(const QString& a, const QString& b) { return vb::EqualsNoCase(vb::RTrim(a), vb::RTrim(b)); }

// A flag column; null reads as clear.
bool bandera(const vb::Variant& v) { return !v.isNull() && v.toBool(); }

QString texto(const ado::Recordset& rs, int c) {
  const vb::Variant v = rs(c).Value();
  return v.isNull() ? QString() : v.toString();
}

// The notice of an add: the article being read and a line of dots that
// grows by one per article up to 29. The user's cancel (its button, or
// closing it) is asked about; true when the add is to stop.
class Aviso {
 public:
  explicit Aviso(int intervalo) : intervalo_(intervalo) {
    common::gDisplay().CartelInicio(QStringLiteral("Asignando Datos!!!"), true);
    reloj_.start();
  }
  ~Aviso() { common::gDisplay().CartelCerrar(); }

  bool detener(const QString& articulo) {
    puntos_ = (puntos_ + 1) % 30;
    // Showing every article would cost more than adding it: the notice is
    // refreshed, and events run, once per interval.
    if (intervalo_ > 0 && reloj_.isValid() && reloj_.elapsed() < proximo_) return false;
    bool pedido = false;
    common::Dll_Display& d = common::gDisplay();
    d.CartelMostrar(pedido, vb::Variant(QStringLiteral("Asignando Datos")), vb::Variant(vb::Trim(articulo)),
                    vb::Variant(QString(puntos_, u'.')));
    const common::Lbf_CtrlDisplay* ventana = d.VentanaActual();
    if (!ventana || !ventana->isVisible()) pedido = true;
    proximo_ = reloj_.elapsed() + intervalo_;
    if (!pedido) return false;
    d.CartelCerrar();
    if (ui::MsgBox(QStringLiteral("Desea Cancelar el Proceso?"), ui::vbYesNo + ui::vbQuestion,
                   QStringLiteral("Atención!")) == ui::vbYes)
      return true;
    d.CartelInicio(QStringLiteral("Asignando Datos"), true);
    return false;
  }

 private:
  int intervalo_;
  int puntos_ = 0;
  QElapsedTimer reloj_;
  qint64 proximo_ = 0;
};

// How an add ended.
struct Resultado {
  bool huboFilas = false;
  bool cancelado = false;
  long agregados = 0;
  long enOtras = 0;
  std::optional<vb::VbError> error;
};

}  // namespace

// ---- the buttons -------------------------------------------------------------------

void FrmTarifario::CmdOpcion_Click(int Index) {
  // A bulk add is running: a second click waits for nothing and does nothing.
  if (ui::BusyScope::busy(this)) return;
  if (Index != 4 && Index != 5 && CvDbGrid1->PaginaActual() != CvDbGrid1->UltimaPagina()) {
    ui::MsgBox(QStringLiteral("Para agregar artículos a la lista deberá moverse al final de la misma.\r\n"
                              "Una vez allí vuelva a intentarlo."),
               ui::vbInformation, QStringLiteral("Aviso al Usuario"));
    return;
  }
  const QString tag = ui::Tag(CmdOpcion[Index]);
  if (es(tag, "Aumentar%")) {
    aumentarPorcentaje();
    return;
  }
  if (es(tag, "AplicarFormulas")) {
    AplicarFormulas();
    return;
  }
  QString origen;
  QString condicion;
  if (condicionAlta(tag, origen, condicion)) AgregarArticulos(origen, condicion);
}

bool FrmTarifario::condicionAlta(const QString& tag, QString& origen, QString& condicion) {
  origen = QStringLiteral("V_MA_ARTICULOS");
  condicion.clear();
  auto& dc = corwprint::DialogoConsulta::instancia();
  // A look-up by key column over a fixed statement; the chosen key, "" for none.
  const auto elegir = [&](const char* clave, const char* sql, const QString& texto1, int numero) {
    dc.CampoClave = QLatin1String(clave);
    dc.MostrarConsulta(QLatin1String(sql), nullptr, texto1, {}, {}, {}, numero, {}, this);
    return dc.ValorElegido;
  };

  if (es(tag, "FechadeAlta")) {
    const QString respuesta =
        ui::InputBox(QStringLiteral("Insertar los articulos modificados en la fecha:"),
                     QStringLiteral("Impresion de etiquetas "),
                     vb::Format(vb::Variant(vb::Today()), QStringLiteral("dd/mm/yyyy")) + QStringLiteral(" 00:00:00"));
    if (respuesta.isEmpty()) return false;
    const std::optional<vb::Date> fecha = vb::parseDate(vb::Trim(respuesta));
    if (!fecha) {
      ui::MsgBox(QStringLiteral("Fecha incorrecta!"), ui::vbOKOnly);
      return false;
    }
    // Both bounds are written from the date read, in the one form the data
    // layer takes on every engine, never as the text typed.
    condicion = QStringLiteral(" WHERE (FHALTA >= ") +
                literal(vb::Format(vb::Variant(*fecha), QStringLiteral("dd/mm/yyyy hh:nn:ss"))) +
                QStringLiteral(" AND FHALTA <= ") +
                literal(vb::Format(vb::Variant(*fecha), QStringLiteral("DD/MM/YYYY")) + QStringLiteral(" 23:59")) +
                u')';
    return true;
  }
  if (es(tag, "Filtros")) {
    if (!FiltrosCarga) FiltrosCarga = new FrmFiltrosCarga(this);
    if (es(TipoLista, "V")) FiltrosCarga->SinComodato = true;
    ui::ShowModal(FiltrosCarga.data(), this);
    condicion = FiltrosCarga->Where;
    if (FiltrosCarga->Cancelar) return false;
    // An accepted filter is not offered again: the next use starts empty.
    delete FiltrosCarga.data();
    return true;
  }
  if (es(tag, "IDRUBRO") || es(tag, "IDTIPO")) {
    const bool rubro = es(tag, "IDRUBRO");
    const QString clave = vb::Trim(
        rubro ? elegir("IdRubro", "SELECT DESCRIPCION, IDRUBRO FROM V_TA_RUBROS ORDER BY DESCRIPCION",
                       QStringLiteral("IDRUBRO"), 0)
              : elegir("IdTipo", "SELECT DESCRIPCION, IDTIPO FROM V_TA_TIPOARTICULO ORDER BY DESCRIPCION",
                       QStringLiteral("IDTIPO"), 0));
    if (clave.isEmpty()) return false;
    condicion = QLatin1String(rubro ? " WHERE IDRUBRO = " : " WHERE IDTIPO = ") + literal(util().FormatoCodigo(clave, 4));
    return true;
  }
  if (es(tag, "Proveedor")) {
    // No choice is a choice: the articles without a supplier account.
    const QString clave = elegir("Codigo", "SELECT Codigo,Razon_Social FROM VT_Proveedores ORDER BY Codigo", {}, 0);
    condicion = QStringLiteral(" WHERE cuentaProveedor = ") + literal(vb::Trim(clave));
    return true;
  }
  if (es(tag, "IDFamilia")) {
    const QString clave = vb::Trim(elegir("IDFAMILIA", "SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS", {}, -1));
    if (clave.isEmpty()) return false;
    // Every family whose code begins with the chosen one.
    condicion = QStringLiteral(" WHERE IDFamilia like ") + literal(clave + u'%');
    return true;
  }
  if (es(tag, "TodosLosArticulos")) {
    return ui::MsgBox(QStringLiteral("¿Desea Insertar todas los articulos en la Lista de Precios?"),
                      ui::vbYesNo + ui::vbInformation, QStringLiteral("Atención")) == ui::vbYes;
  }
  if (es(tag, "OtraLista")) {
    const QString clave =
        elegir("IdLista", "SELECT IdLista,Nombre, TipoLista FROM V_TARIFARIOCAB GROUP BY IdLista,Nombre, TipoLista", {}, 0);
    if (vb::Trim(clave).isEmpty()) return false;
    origen = QStringLiteral("V_TARIFARIO");
    // The rows of every list with that code, purchase and sales alike.
    condicion = QStringLiteral(" WHERE IDLISTA = ") + literal(util().FormatoCodigo(clave, 4));
    return true;
  }
  return false;
}

// ---- adding ------------------------------------------------------------------------

void FrmTarifario::AgregarArticulos(const QString& Origen, const QString& Condicion) {
  const ui::BusyScope ocupado(this);
  if (!ocupado) return;
  const bool deLista = es(Origen, "V_TARIFARIO");
  const bool vinculada = ChkActualizaBase->isChecked();
  const filanueva::Cabecera cabecera = CabeceraNueva();
  // The master's prices, or the other list's, as this list keeps them.
  filanueva::Iva iva = IvaParaLista();
  const bool maestroConIva = PreciosMaestroConIva();
  if (!deLista) iva.origenConIva = maestroConIva;
  const QString proveedor = cabecera.proveedor;
  Resultado r;
  // While the add's transaction is open the window takes no other command:
  // whatever it wrote would join the add, and go with it on a cancel. The
  // notice, a window of its own, stays usable.
  setEnabled(false);
  try {
    ado::Connection& cn = db().gCnn();
    ado::TransactionScope tx(cn);
    // Another station adding to the list now finishes first: what it added
    // is then in the list, and is not added twice nor counted here.
    ReservarLista();
    Aviso aviso(IntervaloAviso);

    ado::Command primero = preparado(cn, lecturaDeOrigen(deLista, Condicion, vinculada, false));
    ado::Command siguiente = preparado(cn, lecturaDeOrigen(deLista, Condicion, vinculada, true));
    const QStringList& columnas = filanueva::columnasLista();
    ado::Command lote = preparado(cn, insercion(QStringLiteral("V_TARIFARIO"), columnas, kFilasPorInsert));
    // The server writes a batch while the next one is built.
    lote.setPipelined(true);
    ado::Command maestro =
        preparado(cn, insercion(QStringLiteral("V_MA_ARTICULOS"), filanueva::columnasMaestro(), 1));

    QList<vb::Variant> pendientes;
    pendientes.reserve(qsizetype(columnas.size()) * kFilasPorInsert);
    int filasPendientes = 0;
    const auto escribirPendientes = [&] {
      if (filasPendientes == kFilasPorInsert) {
        lote.Execute(nullptr, pendientes, ado::adExecuteNoRecords);
      } else if (filasPendientes > 0) {
        // The last rows, short of a whole statement, in one of their own.
        ado::Command resto = preparado(cn, insercion(QStringLiteral("V_TARIFARIO"), columnas, filasPendientes));
        resto.setPrepared(false);
        resto.Execute(nullptr, pendientes, ado::adExecuteNoRecords);
      }
      pendientes.clear();
      filasPendientes = 0;
    };

    QList<vb::Variant> valores{vb::Variant(cabecera.tipo), vb::Variant(cabecera.lista)};
    if (vinculada) valores << vb::Variant(cabecera.lista);
    QString ultimoAgregado;
    bool huboAgregado = false;
    QList<vb::Variant> filaMaestro;
    for (bool inicio = true;; inicio = false) {
      ado::Recordset rs = (inicio ? primero : siguiente).Execute(nullptr, valores);
      long leidas = 0;
      QString ultimoLeido;
      vb::Variant ultimoId;
      for (; rs.State() != ado::adStateClosed && !rs.Eof(); rs.MoveNext()) {
        ++leidas;
        r.huboFilas = true;
        const QString codigo = texto(rs, cArticulo);
        if (aviso.detener(codigo)) {
          r.cancelado = true;
          break;
        }
        ultimoLeido = codigo;
        ultimoId = rs(cId).Value();
        if (rs(cEnLista).Value().toLong() != 0) continue;
        // The same article again (another list's purchase and sales rows):
        // the first one is in the list now.
        if (huboAgregado && mismoArticulo(codigo, ultimoAgregado)) continue;

        filanueva::Articulo a;
        a.codigo = vb::Trim(codigo);
        if (deLista) a.codigoProveedor = vb::Trim(texto(rs, cProveedor));
        a.descripcion = texto(rs, cDescripcion);
        a.rubro = vb::Trim(texto(rs, cRubro));
        a.costo = util().ValorMoneda(rs(cCosto).Value());
        for (int n = 0; n < 8; ++n) a.precios[n] = util().ValorMoneda(rs(cPrecio1 + n).Value());
        const vb::Variant moneda = rs(cMoneda).Value();
        a.moneda = moneda.isNull() ? QStringLiteral("1") : vb::Trim(moneda.toString());
        const vb::Variant unidad = rs(cUnidad).Value();
        a.unidad = unidad.isNull() ? QStringLiteral("1") : vb::Trim(unidad.toString());
        a.politica = vb::Trim(texto(rs, cPolitica));
        const bool exento = bandera(rs(cExento).Value());
        const vb::Currency tasa = util().ValorMoneda(rs(cTasa).Value());
        if (deLista) iva.origenConIva = bandera(rs(cConIva).Value());

        // An article of another list that the master lacks is created there,
        // as a typed code creates it.
        if (!vb::Trim(a.codigo).isEmpty() && rs(cEnMaestro).Value().toLong() == 0) {
          filanueva::Articulo delMaestro = a;
          filanueva::Iva alMaestro = iva;
          alMaestro.destinoConIva = maestroConIva;
          filanueva::pasarPrecios(delMaestro, alMaestro, exento, tasa);
          filaMaestro.clear();
          filanueva::valoresMaestro(delMaestro, proveedor, filaMaestro);
          maestro.Execute(nullptr, filaMaestro, ado::adExecuteNoRecords);
        }
        filanueva::pasarPrecios(a, iva, exento, tasa);
        filanueva::valoresLista(a, cabecera, pendientes);
        if (++filasPendientes == kFilasPorInsert) escribirPendientes();
        ++r.agregados;
        if (vinculada && rs(cEnOtras).Value().toLong() != 0) ++r.enOtras;
        ultimoAgregado = codigo;
        huboAgregado = true;
      }
      if (r.cancelado || leidas < kBloque) break;
      valores = {vb::Variant(cabecera.tipo), vb::Variant(cabecera.lista), vb::Variant(ultimoLeido)};
      if (vinculada) valores << vb::Variant(cabecera.lista);
      valores << vb::Variant(ultimoLeido);
      if (deLista) valores << vb::Variant(ultimoLeido) << ultimoId;
    }
    if (!r.cancelado) {
      escribirPendientes();
      tx.commit();
    }
  } catch (const vb::VbError& err) {
    r.error = err;
  }
  setEnabled(true);

  if (r.error) {
    ui::MsgBox(QStringLiteral("No se pudieron agregar los artículos: la lista quedó como estaba.\r\n") +
                   r.error->Description,
               ui::vbCritical, kAviso);
  } else if (r.cancelado) {
    ui::MsgBox(QStringLiteral("Proceso cancelado: no se agregó ningún artículo a la lista."), ui::vbInformation,
               kAviso);
  } else if (r.agregados > 0) {
    QString mensaje = QStringLiteral("Se agregaron satisfactoriamente ") + QString::number(r.agregados) +
                      QStringLiteral(" Items");
    if (vinculada)
      mensaje += QStringLiteral("\r\nDe estos hay ") + QString::number(r.enOtras) +
                 QStringLiteral(" items que se repiten en otras listas que influyen en el maestro de artículos al "
                                "igual que esta.");
    ui::MsgBox(mensaje, ui::vbQuestion, kAviso);
    HabilitaFiltros(true);
    ui::SetDataField(CvDbGrid1->txtEdit, QStringLiteral("IDARTICULO"));
  } else if (r.huboFilas) {
    ui::MsgBox(QStringLiteral("No se han agregado Items, Posiblemente los Artículos ya existían en la lista, en el "
                              "proceso el sistema solamente agrega Artículos que no existen en la lista!"),
               ui::vbCritical, kAviso);
  } else {
    ui::MsgBox(QStringLiteral("No existen Items, con los criterios seleccionados"), ui::vbQuestion, kAviso);
  }

  // The grid shows the list again: its rows counted anew, the current page reloaded.
  vb::ErrorProtocol e(tratarError(QStringLiteral("CmdOpcion")));
  e.run([&] {
    CvDbGrid1->OlvidarConteo();
    CvDbGrid1->CargarPaginas();
  });
}

// ---- the global price increase ---------------------------------------------------

QString FrmTarifario::ProgramaAumentoGlobal() {
#ifdef Q_OS_WIN
  const QString nombre = QStringLiteral("aumentoglobal.exe");
#else
  const QString nombre = QStringLiteral("aumentoglobal");
#endif
  return util().ConBarra(vb::App::Path()) + nombre;
}

void FrmTarifario::aumentarPorcentaje() {
  auto& dc = corwprint::DialogoConsulta::instancia();
  dc.CampoClave = QStringLiteral("IdLista");
  // The lists of the window's own type.
  dc.MostrarConsulta(QStringLiteral("SELECT IdLista,Nombre FROM ") + TablaActiva +
                         QStringLiteral("cab WHERE TIPOLISTA= ") + literal(vb::Trim(TipoLista)) +
                         QStringLiteral(" GROUP BY IdLista,Nombre"),
                     nullptr, {}, {}, {}, {}, 0, {}, this);
  const QString clave = dc.ValorElegido;
  if (vb::Trim(clave).isEmpty()) return;

  const QString programa = ProgramaAumentoGlobal();
  if (!QFileInfo(programa).isFile()) {
    ui::MsgBox(QStringLiteral("El programa de aumento global de precios no está instalado.\r\nNo se encontró ") +
                   QDir::toNativeSeparators(programa),
               ui::vbCritical, kAviso);
    return;
  }
  // The program starts with the connection's items and the launch text's
  // marker in place of the password, the list's code and type as its extra
  // parameter.
  QString comando = QStringLiteral("SHELL:") + QFileInfo(programa).fileName();
  QString parametro = clave + u'|' + TipoLista;
  std::int32_t resultado = 0;
  common::MenuExes(comando, parametro, resultado);
}
