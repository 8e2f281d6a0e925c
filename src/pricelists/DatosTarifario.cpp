#include "DatosTarifario.h"

#include "EscrituraArticulos.h"
#include "EscrituraTarifario.h"
#include "MargenesDeVentas.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Errors.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "replication/UnidadDeTrabajo.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QSet>
#include <algorithm>

namespace {


corwprint::Utilidades& utilidades() { return corwprint::Utilidades::instancia(); }

// Rows of one history statement: SQL Server takes at most 1000 rows in a
// VALUES list.
constexpr int kFilasPorHistoria = 1000;

// The first error of the last statement on the main connection, or "" when
// it succeeded.
QString errorDeBaja(DB_Dll& db) {
  const ado::Errors& errores = db.gCnn().Errors();
  if (errores.Count() == 0) return {};
  const QString d = errores.Item(0).Description;
  return d.isEmpty() ? QStringLiteral("Error al eliminar los registros.") : d;
}

}  // namespace

DatosTarifario::DatosTarifario(DB_Dll& db, const QString& codigo, const QString& tipo)
    : db_(db), codigo_(codigo), tipo_(tipo) {}

QString DatosTarifario::condicion() const {
  return QStringLiteral(" WHERE IDLISTA = ") + valorsql::texto(db_, codigo_) + QStringLiteral(" AND TIPOLISTA = ") + valorsql::texto(db_, tipo_);
}

DatosTarifario::Escritura DatosTarifario::escribir(const QStringList& sentencias) const {
  return correr([&] {
    for (const QString& s : sentencias)
      if (!db_.EjecutaConsultaSQL(s)) throw db_.ErrorDeEjecucion();
  });
}

DatosTarifario::Escritura DatosTarifario::correr(const std::function<void()>& cuerpo) const {
  trabajo::UnidadDeTrabajo unidad(db_);
  const trabajo::Resultado r = unidad.Correr([&](trabajo::UnidadDeTrabajo&) { cuerpo(); });
  if (r) return {};
  return {false, r.error ? r.error->Description : r.mensaje};
}

// ---- codes and the row a window starts from ----------------------------------------

// Codes with letters or leading zeros do not follow the number order in the
// text order, so every distinct code is looked at (the codes come from the index).
double DatosTarifario::MaximoCodigoNumerico(DB_Dll& db) {
  ado::Recordset rs;
  db.AbrirRecordset(QStringLiteral("SELECT IDLISTA FROM V_TARIFARIO GROUP BY IDLISTA UNION SELECT IDLISTA FROM "
                                   "V_TARIFARIOCAB"),
                    rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  double mayor = 0;
  if (rs.State() != ado::adStateClosed) {
    for (; !rs.Eof(); rs.MoveNext()) {
      const QString codigo = vb::Trim(utilidades().SinNulo(rs(0).Value()).toString());
      if (utilidades().TextoEsNumerico(codigo)) mayor = std::max(mayor, vb::Val(codigo));
    }
  }
  db.CierraRecordset(rs);
  return mayor;
}

vb::Variant DatosTarifario::FilaLeida::Valor(const QString& columna) const {
  if (columnas.isEmpty()) vb::Raise(vb::errBofOrEof);
  for (qsizetype i = 0; i < columnas.size(); ++i)
    if (columnas[i].compare(columna, Qt::CaseInsensitive) == 0) return valores[i];
  vb::Raise(vb::errItemNotFound, QStringLiteral("No se encontró el elemento ") + columna);
}

DatosTarifario::FilaLeida DatosTarifario::Leida(const ado::Recordset& rs) {
  FilaLeida f;
  if (rs.State() == ado::adStateClosed || rs.Eof()) return f;
  const ado::Fields campos = rs.Fields();
  for (long i = 0; i < campos.Count(); ++i) {
    const ado::Field c = campos.Item(i);
    f.columnas << c.Name();
    f.valores << c.Value();
  }
  return f;
}

DatosTarifario::FilaLeida DatosTarifario::PrimeraFila(DB_Dll& db, const QString& tabla) {
  ado::Recordset rs;
  db.AbrirRecordset(QStringLiteral("SELECT TOP 1 * FROM ") + tabla, rs, db.gCnn(), ado::adOpenDynamic,
                    ado::adLockOptimistic, -1, true);
  return Leida(rs);
}

// PostgreSQL: the list's code as a range, so that the order is one of the
// list's indexes' alone. With an equality every index ordered by article (or
// by ID) gives that order too, and the planner may walk one of them over the
// other lists' rows, or scan the table, counting on meeting the list's rows
// soon: a list is stored after the lists made before it, so that walk reads
// them all first. SQLite plans the equality on the list's index, and the
// range on another one, sorting the list.
static QString condicionDeLista(DB_Dll& db, const QString& lista, const QString& tipo) {
  const QString codigo = valorsql::enPostgres(db)
                             ? QStringLiteral("IDLISTA >= ") + lista + QStringLiteral(" AND IDLISTA <= ") + lista
                             : QStringLiteral("IDLISTA = ") + lista;
  return codigo + QStringLiteral(" AND TIPOLISTA = ") + tipo;
}

QString DatosTarifario::CondicionPrimeraFila(DB_Dll& db, const QString& lista, const QString& tipo) {
  return QStringLiteral(" WHERE ") + condicionDeLista(db, lista, tipo) +
         QStringLiteral(" ORDER BY IDLISTA, TIPOLISTA, IDARTICULO");
}

DatosTarifario::FilaLeida DatosTarifario::PrimeraFilaDeLista(DB_Dll& db, const QString& codigo, const QString& tipo) {
  ado::Recordset rs;
  db.AbrirRecordset(QStringLiteral("SELECT TOP 1 * FROM V_TARIFARIO") +
                        CondicionPrimeraFila(db, db.SQLValue(vb::Variant(codigo), QStringLiteral("'")).toString(),
                                             valorsql::texto(db, tipo)),
                    rs, db.gCnn(), ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
  return Leida(rs);
}

// ---- showing the list ---------------------------------------------------------------

DatosTarifario::Formulas DatosTarifario::LeerFormulas() const {
  static const char* const kColumnas[] = {"FCOSTO",  "FCLASE1", "FCLASE2", "FCLASE3", "FCLASE4",
                                          "FCLASE5", "FCLASE6", "FCLASE7", "FCLASE8"};
  Formulas f;
  ado::Recordset rs;
  // The first row stored without a price policy, found through the list's
  // index by ID: any order a scan would give reads the lists stored before.
  db_.AbrirRecordset(QStringLiteral("SELECT TOP 1 FCOSTO,FCLASE1,FCLASE2,FCLASE3,FCLASE4,FCLASE5,FCLASE6,FCLASE7,"
                                    "FCLASE8,MODIFICAPRECIOS FROM V_TARIFARIO WHERE ") +
                         condicionDeLista(db_, valorsql::texto(db_, codigo_), valorsql::texto(db_, tipo_)) +
                         QStringLiteral(" AND (POLITICAPRECIOS IS NULL OR POLITICAPRECIOS='') ORDER BY IDLISTA, "
                                        "TIPOLISTA, ID"),
                     rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  if (rs.State() == ado::adStateClosed || rs.Eof()) return f;
  f.hay = true;
  for (std::size_t i = 0; i < f.formulas.size(); ++i)
    f.formulas[i] = utilidades().SinNulo(rs(kColumnas[i]).Value()).toString();
  f.modificaPrecios = utilidades().SinNulo(rs("MODIFICAPRECIOS").Value()).toString();
  return f;
}

std::optional<QString> DatosTarifario::LeerInstruccion() const {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_SCRIPT WHERE IDLISTA = ") + valorsql::texto(db_, codigo_) +
                         QStringLiteral(" AND TIPO = ") + valorsql::texto(db_, tipo_) + QStringLiteral(" AND MARCA = 'LP'"),
                     rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  std::optional<QString> sql;
  if (rs.State() != ado::adStateClosed && !rs.Eof()) sql = utilidades().SinNulo(rs("sql").Value()).toString();
  db_.CierraRecordset(rs);
  return sql;
}

std::optional<DatosTarifario::Cabecera> DatosTarifario::LeerCabecera() const {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT TOP 1 IDLISTA, TIPOLISTA, NOMBRE FROM V_TARIFARIOCAB") + condicion(), rs, {},
                     ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  std::optional<Cabecera> c;
  if (rs.State() != ado::adStateClosed && !rs.Eof()) c = Cabecera{rs(0).Value(), rs(1).Value(), rs(2).Value()};
  db_.CierraRecordset(rs);
  return c;
}

void DatosTarifario::GrabarCabecera(const QString& nombre, const std::optional<Cabecera>& leida) const {
  const auto igual = [&](const Cabecera& c) {
    const auto tiene = [](const vb::Variant& v, const QString& texto) { return !v.isNull() && v.toString() == texto; };
    return tiene(c.idLista, codigo_) && tiene(c.tipoLista, tipo_) && tiene(c.nombre, nombre);
  };
  if (leida && igual(*leida)) return;
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT TOP 1 * FROM V_TARIFARIOCAB WHERE IDLISTA =") + valorsql::texto(db_, codigo_) +
                         QStringLiteral(" AND TIPOLISTA = ") + valorsql::texto(db_, tipo_),
                     rs, {}, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
  bool escribir = true;
  if (rs.BOF()) rs.AddNew();
  else escribir = !igual(Cabecera{rs("idLista").Value(), rs("TipoLista").Value(), rs("Nombre").Value()});
  if (escribir) {
    rs("idLista").setValue(vb::Variant(codigo_));
    rs("Nombre").setValue(vb::Variant(nombre));
    rs("TipoLista").setValue(vb::Variant(tipo_));
    rs.Update();
  }
  db_.CierraRecordset(rs);
}

// ---- the group of the list's rows --------------------------------------------------

QString DatosTarifario::Grupo(const QString& buscado) const {
  // The list's first row in its index's order: read unordered, PostgreSQL may
  // scan the rows of every list for it.
  const QString primeraFila = CondicionPrimeraFila(db_, valorsql::texto(db_, codigo_), valorsql::texto(db_, tipo_))
                                  .mid(QStringLiteral(" WHERE ").size());
  return db_
      .DatosTabla(QStringLiteral("V_TARIFARIO"), buscado, QStringLiteral("GRUPO"), QStringLiteral("IDLISTA"), 8,
                  primeraFila, true, false)
      .toString();
}

DatosTarifario::Escritura DatosTarifario::CambiarGrupo(const QString& grupo) const {
  if (db_.EjecutaConsultaSQL(EscrituraTarifario(db_).Grupo(codigo_, tipo_, grupo))) return {};
  return {false, db_.gCnn().Errors().Item(0).Description};
}

// ---- link to the article master, VAT and costs --------------------------------------

DatosTarifario::Escritura DatosTarifario::VincularColumnas(const QString& digitos) const {
  return escribir({EscrituraTarifario(db_).ColumnasVinculadas(codigo_, tipo_, digitos)});
}

DatosTarifario::Escritura DatosTarifario::VincularAlMaestro(const QString& digitos) const {
  return escribir(EscrituraTarifario(db_).VincularAlMaestro(codigo_, tipo_, digitos));
}

DatosTarifario::Escritura DatosTarifario::DesvincularDelMaestro() const {
  return escribir(EscrituraTarifario(db_).DesvincularDelMaestro(codigo_, tipo_));
}

DatosTarifario::Escritura DatosTarifario::GrabarConIva(bool conIva) const {
  return escribir({EscrituraTarifario(db_).ConIva(codigo_, tipo_, conIva)});
}

std::optional<bool> DatosTarifario::ConIvaDeFilas() const {
  ado::Recordset rs;
  db_.AbrirRecordset(QStringLiteral("SELECT TOP 1 CONIVA FROM V_TARIFARIO") +
                         CondicionPrimeraFila(db_, valorsql::texto(db_, codigo_), valorsql::texto(db_, tipo_)),
                     rs, {},
                     ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  std::optional<bool> conIva;
  if (rs.State() != ado::adStateClosed && !rs.Eof()) {
    const vb::Variant v = rs(0).Value();
    conIva = !v.isNull() && v.toBool();
  }
  db_.CierraRecordset(rs);
  return conIva;
}

// A sales row keeps its price: its stored margin follows the new cost, as
// the list's window works it out on loading the row. The rows whose cost
// changes are read in one statement with the master's cost and their
// margins under it, and written by key in batches, in one transaction: the
// cost and margin each row stores come from the same read.
DatosTarifario::Escritura DatosTarifario::CostosDelMaestro() const {
  return correr([&] {
    MargenesDeVentas margenes(db_);
    if (tipo_ != QLatin1String("V") || margenes.clase() == 0) {
      if (!db_.EjecutaConsultaSQL(EscrituraTarifario(db_).CostosDelMaestro(codigo_, tipo_)))
        throw db_.ErrorDeEjecucion();
      return;
    }
    margenes.Guardar(margenes.DelMaestro(codigo_));
  });
}

// ---- filling a column down ----------------------------------------------------------------

DatosTarifario::Completado DatosTarifario::Completar(DB_Dll& db, const std::function<bool()>& celdas) {
  trabajo::UnidadDeTrabajo unidad(db);
  const trabajo::Resultado r = unidad.Correr([&](trabajo::UnidadDeTrabajo& u) {
    // The cell refused has been told by its own confirmation.
    if (!celdas()) u.Rechazar(QString());
  });
  return {r.hecho, r.error};
}

// ---- deleting ----------------------------------------------------------------------------

void DatosTarifario::BorrarLista(const QString& tabla, const QString& claveDecimales, const QString& rutina) const {
  const QStringList sentencias = EscrituraTarifario(db_).BorrarLista(tabla, codigo_, tipo_, claveDecimales);
  trabajo::UnidadDeTrabajo unidad(db_);
  const trabajo::Resultado r = unidad.Correr([&](trabajo::UnidadDeTrabajo&) {
    for (const QString& sql : sentencias) {
      // EjecutaConsultaSQL reports nothing: a refused statement is raised, so
      // that the transaction rolls back.
      if (db_.EjecutaConsultaSQL(sql)) continue;
      vb::VbError falla = db_.ErrorDeEjecucion();
      falla.Source = rutina;
      throw falla;
    }
  });
  if (r.error) throw *r.error;
}

void DatosTarifario::ActualizarMaestro(DB_Dll& db, const QList<FilaMaestro>& filas) {
  EscrituraArticulos::GrabarCostosYPrecios(db, filas);
}

DatosTarifario::Escritura DatosTarifario::EliminarFilas(const QList<FilaBaja>& filas, const QString& fechaHora,
                                                        const QString& usuario, vb::ErrorProtocol& e) const {
  const auto importe = [this](const vb::Currency& c) {
    return db_.SQLValue(vb::Variant(c), QStringLiteral("@")).toString();
  };
  QString error;
  trabajo::UnidadDeTrabajo unidad(db_);
  const trabajo::Resultado r = unidad.Correr([&](trabajo::UnidadDeTrabajo& u) {
    QList<const FilaBaja*> existentes;
    if (!filas.isEmpty()) {
      QStringList ids;
      for (const FilaBaja& f : filas) ids << QString::number(f.id);
      e.run([&] {
        // Only the rows still stored are deleted and recorded.
        ado::Recordset rs;
        db_.AbrirRecordset(QStringLiteral("SELECT ID FROM V_TARIFARIO WHERE ID IN (") + ids.join(u',') + u')', rs, {},
                           ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        if (rs.State() == ado::adStateClosed) {
          error = errorDeBaja(db_);
          if (error.isEmpty()) error = QStringLiteral("No se pudieron leer los registros a eliminar.");
          return;
        }
        QSet<qint64> guardadas;
        for (; !rs.Eof(); rs.MoveNext()) guardadas.insert(static_cast<qint64>(rs(0).Value().toDouble()));
        db_.CierraRecordset(rs);
        for (const FilaBaja& f : filas)
          if (guardadas.contains(f.id)) existentes.append(&f);
      });
    }
    if (!existentes.isEmpty() && error.isEmpty()) {
      e.run([&] {
        QList<qint64> ids;
        for (const FilaBaja* f : existentes) ids << f->id;
        long borradas = 0;
        if (!db_.EjecutaConsultaSQL(EscrituraTarifario::BorrarFilas(ids), &borradas)) error = errorDeBaja(db_);
        // A row deleted by someone else between the read and the delete would
        // get a history row it does not own.
        if (error.isEmpty() && borradas != existentes.size())
          error = QStringLiteral("Otro usuario modificó la lista. Vuelva a intentarlo.");
      });
      const QString fecha = valorsql::texto(db_, fechaHora);
      const QString lista = valorsql::texto(db_, codigo_);
      const QString motivo = valorsql::texto(db_, QStringLiteral("BAJA DE LA LISTA"));
      const QString quien = valorsql::texto(db_, usuario);
      for (int desde = 0; desde < existentes.size() && error.isEmpty() && !e.left(); desde += kFilasPorHistoria) {
        e.run([&] {
          QStringList tuplas;
          for (int i = desde; i < std::min<int>(desde + kFilasPorHistoria, existentes.size()); ++i) {
            const FilaBaja& f = *existentes[i];
            QStringList v{fecha,
                          valorsql::texto(db_, f.articulo),
                          valorsql::texto(db_, f.unidad),
                          lista,
                          motivo,
                          valorsql::texto(db_, f.moneda),
                          quien,
                          importe(f.costo)};
            for (const vb::Currency& p : f.precios) v << importe(p);
            tuplas << u'(' + v.join(u',') + u')';
          }
          if (!db_.EjecutaConsultaSQL(
                  QStringLiteral("INSERT INTO V_MV_PRECIOSHIS (FECHAHORA,IDARTICULO,IDUNIDAD,IDLISTA,OBSERVACIONES,"
                                 "MONEDA, USUARIO,COSTO,PRECIO1,PRECIO2,PRECIO3,PRECIO4,PRECIO5,PRECIO6,PRECIO7,"
                                 "PRECIO8) VALUES ") +
                  tuplas.join(u',')))
            error = errorDeBaja(db_);
        });
      }
    }
    // Told already, or left at the error dialog: nothing of it stays.
    if (!error.isEmpty() || e.left()) u.Rechazar(error);
  });
  // The commit failed: told as any other step.
  if (r.error && error.isEmpty() && !e.left()) e.run([&] { throw *r.error; });
  return {r.hecho, error};
}

// ---- other lists and the expert statement ---------------------------------------------

DatosTarifario::Tabla DatosTarifario::OtrasListasVinculadas(const std::array<QString, 8>& nombresClase) const {
  const QString lista = valorsql::texto(db_, codigo_);
  QString clases;
  for (int n = 1; n <= 8; ++n) {
    // A class name as a column alias: a bracket would end it early.
    QString nombre = nombresClase[std::size_t(n - 1)];
    clases += QStringLiteral("VT_TARIFARIO_ARTICULOS1.Precio%1 AS [").arg(n) + nombre.remove(u'[').remove(u']') +
              QStringLiteral("], ");
  }
  const QString sql =
      QStringLiteral("SELECT VT_TARIFARIO_ARTICULOS1.IDLISTA, VT_TARIFARIO_ARTICULOS1.NOMBRE,"
                     "VT_TARIFARIO_ARTICULOS1.TIPOLISTA, VT_TARIFARIO_ARTICULOS1.IdArticulo,"
                     "VT_TARIFARIO_ARTICULOS1.IdArticuloProveedor,VT_TARIFARIO_ARTICULOS1.DescripcionArticulo, "
                     "VT_TARIFARIO_ARTICULOS1.IdUnidad,VT_TARIFARIO_ARTICULOS1.Rubro ,VT_TARIFARIO_ARTICULOS1.COSTO,") +
      clases +
      QStringLiteral("VT_TARIFARIO_ARTICULOS1.IdMoneda,VT_TARIFARIO_ARTICULOS1.PoliticaPrecios FROM "
                     "VT_TARIFARIO_ARTICULOS INNER JOIN (SELECT VT_TARIFARIO_ARTICULOS.*,V_TARIFARIO.ACTUALIZABASE "
                     "FROM VT_TARIFARIO_ARTICULOS INNER JOIN V_TARIFARIO ON VT_TARIFARIO_ARTICULOS.IDARTICULO = "
                     "V_TARIFARIO.IDARTICULO AND VT_TARIFARIO_ARTICULOS.IDLISTA = V_TARIFARIO.IDLISTA AND "
                     "VT_TARIFARIO_ARTICULOS.TIPOLISTA = V_TARIFARIO.TIPOLISTA) AS VT_TARIFARIO_ARTICULOS1 ON "
                     "VT_TARIFARIO_ARTICULOS.IDARTICULO = VT_TARIFARIO_ARTICULOS1.IDARTICULO WHERE "
                     "VT_TARIFARIO_ARTICULOS.IDLISTA = ") +
      lista + QStringLiteral(" AND VT_TARIFARIO_ARTICULOS.TIPOLISTA = ") + valorsql::texto(db_, tipo_) +
      QStringLiteral(" AND VT_TARIFARIO_ARTICULOS1.IDLISTA <> ") + lista +
      QStringLiteral(" AND VT_TARIFARIO_ARTICULOS1.ACTUALIZABASE = 1 ORDER BY VT_TARIFARIO_ARTICULOS1.IDLISTA");

  ado::Recordset rs;
  db_.AbrirRecordset(sql, rs, {}, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
  // A failed query has been reported by the data-access object.
  return leerTabla(db_, rs);
}

DatosTarifario::Tabla DatosTarifario::leerTabla(DB_Dll& db, ado::Recordset& rs) {
  Tabla t;
  if (rs.State() == ado::adStateClosed) return t;
  const ado::Fields campos = rs.Fields();
  const int n = int(campos.Count());
  for (int c = 0; c < n; ++c) t.titulos << campos.Item(c).Name();
  for (; !rs.Eof(); rs.MoveNext()) {
    QStringList fila;
    for (int c = 0; c < n; ++c) fila << utilidades().SinNulo(campos.Item(c).Value()).toString();
    t.filas << fila;
  }
  db.CierraRecordset(rs);
  t.leida = true;
  return t;
}

void DatosTarifario::GuardarInstruccion(const QString& instruccion, vb::ErrorProtocol& e) const {
  ado::Recordset rs;
  e.run([&] {
    db_.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_SCRIPT WHERE IDLISTA = ") + valorsql::texto(db_, codigo_) +
                           QStringLiteral(" AND TIPO = ") + valorsql::texto(db_, tipo_) + QStringLiteral(" AND MARCA = 'LP'"),
                       rs, {}, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
  });
  e.run([&] {
    if (rs.BOF() && rs.Eof()) rs.AddNew();
  });
  e.run([&] {
    rs(QStringLiteral("idLista")).setValue(vb::Variant(codigo_));
    rs(QStringLiteral("Tipo")).setValue(vb::Variant(tipo_));
    rs(QStringLiteral("Marca")).setValue(vb::Variant(QStringLiteral("LP")));
    rs(QStringLiteral("sql")).setValue(vb::Variant(instruccion));
    rs(QStringLiteral("Usuario")).setValue(vb::Variant(QString()));
    rs(QStringLiteral("Password")).setValue(vb::Variant(QString()));
    rs.Update();
  });
  e.run([&] { db_.CierraRecordset(rs); });
}

void DatosTarifario::LeerObjetos(DB_Dll& db, std::vector<GuardaSqlExperto::Objeto>& objetos) {
  ado::Recordset rs = db.gCnn().OpenSchema(ado::adSchemaTables);
  for (; !rs.Eof(); rs.MoveNext())
    objetos.push_back(
        {utilidades().SinNulo(rs(QStringLiteral("TABLE_NAME")).Value()).toString(),
         vb::EqualsNoCase(utilidades().SinNulo(rs(QStringLiteral("TABLE_TYPE")).Value()).toString(), u"VIEW")});
}

DatosTarifario::Ejecucion DatosTarifario::EjecutarInstruccion(DB_Dll& db, const QStringList& sentencias,
                                                              const std::function<void(const QString*)>& alAvanzar) {
  ado::Connection& cn = db.gCnn();
  vb::ErrorProtocol(vb::ErrorProtocol::ignore).run([&] { cn.Execute(QStringLiteral("SET NOCOUNT ON")); });
  Ejecucion r;
  ado::Recordset ultimo;
  trabajo::UnidadDeTrabajo unidad(db);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo& u) {
    for (qsizetype j = 0; j < sentencias.size() && !r.fallo; ++j) {
      if (alAvanzar) alAvanzar(nullptr);
      ultimo = ado::Recordset();
      try {
        if (!sentencias[j].isEmpty()) ultimo = cn.Execute(sentencias[j]);
        r.resultado += u'\n' + QString::number(j) + QStringLiteral(" Ejecutado con exito");
      } catch (const vb::VbError& err) {
        const QString descripcion = cn.Errors().Count() > 0 ? cn.Errors().Item(0).Description : err.Description;
        r.resultado += u'\n' + QString::number(j) + u' ' + descripcion;
        r.fallo = true;
      }
      if (alAvanzar) alAvanzar(&r.resultado);
    }
    // The failed batch's text is already in the lines: the refusal adds none.
    if (r.fallo) u.Rechazar(QString());
  });
  // The transaction could not begin or commit.
  if (hecho.error) {
    r.resultado += u'\n' + hecho.error->Description;
    r.fallo = true;
  }
  // The rows shown afterwards: a read that fails leaves them out.
  if (!r.fallo) vb::ErrorProtocol(vb::ErrorProtocol::ignore).run([&] { r.filas = leerTabla(db, ultimo); });
  return r;
}

// ---- one article of the list ----------------------------------------------------------------

QString DatosTarifario::ColumnasVinculadas(DB_Dll& db, const QString& lista, const QString& tipo,
                                           const QString& articulo) {
  return db
      .DatosTabla(QStringLiteral("V_TARIFARIO"), utilidades().FormatoCodigo(lista, 4), QStringLiteral("ModificaPrecios"),
                  QStringLiteral("IDLISTA"), 8,
                  QStringLiteral(" IDLISTA = ") + valorsql::texto(db, lista) + QStringLiteral(" AND IDARTICULO = ") +
                      valorsql::texto(db, articulo) + QStringLiteral(" AND TIPOLISTA = ") + valorsql::texto(db, tipo),
                  true, false)
      .toString();
}
