#include "DatosTarifarioFormulas.h"

#include "CostoDeCompra.h"
#include "DatosTarifarioConsultas.h"
#include "EscrituraTarifario.h"
#include "FormulaPrecio.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "replication/UnidadDeTrabajo.h"

#include <QList>
#include <QStringList>
#include <vector>

namespace {

// The nine formulas in the order they are applied: the column the result
// goes to and the column that keeps the formula.
struct DestinoFormula {
  const char* columna;
  const char* columnaFormula;
};
constexpr DestinoFormula kDestinosFormula[] = {
    {"COSTO", "FCOSTO"},     {"PRECIO1", "FCLASE1"}, {"PRECIO2", "FCLASE2"}, {"PRECIO3", "FCLASE3"},
    {"PRECIO4", "FCLASE4"},  {"PRECIO5", "FCLASE5"}, {"PRECIO6", "FCLASE6"}, {"PRECIO7", "FCLASE7"},
    {"PRECIO8", "FCLASE8"},
};

// Rows read per statement: memory stays flat whatever the list's size.
constexpr int kBloqueFormulas = 2000;
// Rows written per statement.
constexpr int kLoteFormulas = 250;

// Rows that follow a price policy keep their values and formulas.
QString sinPolitica(const QString& tabla) {
  return QStringLiteral("(%1POLITICAPRECIOS IS NULL OR LTRIM(RTRIM(%1POLITICAPRECIOS)) = '')").arg(tabla);
}

// The rows of the load, when it chose some: " AND <key> IN (...)".
QString deLaCarga(const DatosTarifarioFormulas::Aplicacion& a, const QString& tabla) {
  if (a.filasCargadas.isEmpty()) return {};
  return QStringLiteral(" AND %1ID IN (").arg(tabla) + a.filasCargadas + u')';
}

}  // namespace

vb::Currency DatosTarifarioFormulas::TasaOGeneral(const vb::Currency& tasa, std::optional<vb::Currency>& general) {
  if (tasa != vb::Currency()) return tasa;
  // The general VAT rate, read once per run.
  if (!general) general = corwprint::Utilidades::instancia().ValorMoneda(Cfg(QStringLiteral("PIVA")));
  return *general;
}

vb::Currency DatosTarifarioFormulas::DatoDelMaestro(DB_Dll& db, const QString& articulo, const QString& columna) {
  return corwprint::Utilidades::instancia().ValorMoneda(db.DatosTabla(
      QStringLiteral("V_MA_ARTICULOS"), articulo, columna, QStringLiteral("IDARTICULO"), 8, QString(), true, false));
}

QString DatosTarifarioFormulas::FilasDeLaCarga(DB_Dll& db, const QString& objeto, const QString& condicion,
                                              const QString& lista, const QString& tipo) {
  DatosTarifarioConsultas::Filtros soloLista;
  soloLista.lista = lista;
  soloLista.tipo = tipo;
  const bool todaLaLista =
      condicion.simplified().compare(QStringLiteral("WHERE ") + DatosTarifarioConsultas::CondicionFiltros(db, soloLista).simplified(),
                                     Qt::CaseInsensitive) == 0;
  const QString filtros = vb::Trim(condicion).mid(5);  // after "WHERE"
  if (vb::Trim(objeto).isEmpty() || todaLaLista || vb::Trim(filtros).isEmpty()) return {};
  return QStringLiteral("SELECT ID FROM ") + objeto + QStringLiteral(" WHERE (") + filtros + u')';
}

long DatosTarifarioFormulas::FilasAAplicar(DB_Dll& db, const Aplicacion& a) {
  ado::Recordset rs = valorsql::consulta(
      db.gCnn(),
      QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = ? AND TIPOLISTA = ? AND ") +
          sinPolitica(QString()) + deLaCarga(a, QString()),
      {vb::Variant(a.lista), vb::Variant(a.tipo)});
  if (rs.State() == ado::adStateClosed || rs.Eof()) return 0;
  return rs(0).Value().toLong();
}

QString DatosTarifarioFormulas::Pregunta(long filas) {
  return QStringLiteral("Esta a punto de variar toda la lista de Precios, aplicando las formulas cargadas!\r\n"
                        "Filas a actualizar: %1\r\n-Confirma???")
      .arg(filas);
}

QString DatosTarifarioFormulas::TextoResultado(const Resultado& r) {
  QString texto = QStringLiteral("Proceso Finalizado!!!\r\n");
  texto += r.actualizadas > 0 ? QStringLiteral("Fórmulas aplicadas con éxito!!!")
                              : QStringLiteral("No se aplicaron las fórmulas a ninguna fila.");
  texto += QStringLiteral("\r\nFilas actualizadas: %1").arg(r.actualizadas);
  texto += QStringLiteral("\r\nFilas sin cambios por tener Política de Precios: %1").arg(r.conPolitica);
  return texto;
}

DatosTarifarioFormulas::Resultado DatosTarifarioFormulas::Aplicar(
    DB_Dll& db, const Aplicacion& a, const std::function<bool(long procesadas, bool siempre)>& avisar) {
  corwprint::Utilidades& util = corwprint::Utilidades::instancia();
  const std::array<QString, 9>& formulas = a.formulas;
  bool conValores = false;
  bool conArticulo = false;
  for (const QString& f : formulas) {
    if (f.isEmpty()) continue;
    conValores = true;
    for (VariableFormula v : {VariableFormula::Iva, VariableFormula::Kilos, VariableFormula::M3, VariableFormula::Impuestos})
      conArticulo = conArticulo || FormulaPrecio::Nombra(f, v);
  }
  const QString& lista = a.lista;
  const QString& tipo = a.tipo;
  const bool vinculada = a.vinculada;
  const bool costoAlMaestro = a.esCompra && !formulas[0].isEmpty();
  const int claseVenta = a.claseVenta;
  const bool conMargen =
      claseVenta >= 1 && claseVenta <= 8 && (!formulas[0].isEmpty() || !formulas[std::size_t(claseVenta)].isEmpty());
  const vb::Variant& decimales = a.decimales;

  Resultado resultado;
  bool& cancelado = resultado.cancelado;
  long procesadas = 0;
  const auto aviso = [&](bool siempre) { cancelado = avisar(procesadas, siempre) || cancelado; };
  // One unit of work: a cancel refuses it, a failure ends it in error; both
  // leave the list as it was.
  trabajo::UnidadDeTrabajo unidad(db);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo& u) {
    ado::Connection& cn = u.db().gCnn();
    aviso(true);

    // The formulas and the link flag, the same for every row, go with the
    // values where there are any, so that each row is written once.
    QStringList asignacionesFijas;
    QList<vb::Variant> textos;
    for (int i = 0; i < 9; ++i) {
      asignacionesFijas << QLatin1String(kDestinosFormula[i].columnaFormula) + QStringLiteral(" = ?");
      textos << (formulas[i].isEmpty() ? vb::Variant::Null() : vb::Variant(formulas[i]));
    }
    asignacionesFijas << QStringLiteral("ACTUALIZABASE = ") + (vinculada ? u'1' : u'0')
                      << QStringLiteral("DESDETRIGGER = 0");
    if (!conValores) {
      ado::Command fijas;
      fijas.setActiveConnection(cn);
      fijas.setCommandText(
          EscrituraTarifario::FormulasFijas(asignacionesFijas, sinPolitica(QString()) + deLaCarga(a, QString())));
      fijas.Execute(&resultado.actualizadas, textos + QList<vb::Variant>{vb::Variant(lista), vb::Variant(tipo)},
                    ado::adExecuteNoRecords);
    }

    if (conValores) {
      QString columnasLeidas = QStringLiteral("T.ID, T.IDARTICULO, T.COSTO");
      for (int n = 1; n <= 8; ++n) columnasLeidas += QStringLiteral(", T.PRECIO%1").arg(n);
      const bool conMaestro = conArticulo || conMargen;
      if (conMaestro) columnasLeidas += QStringLiteral(", A.TASAIVA, A.KILOS, A.M3, A.IMPUESTOSINTERNOS, A.EXENTO");
      ado::Command lectura;
      lectura.setActiveConnection(cn);
      lectura.setPrepared(true);
      lectura.setCommandText(
          QStringLiteral("SELECT TOP %1 ").arg(kBloqueFormulas) + columnasLeidas + QStringLiteral(" FROM V_TARIFARIO T") +
          (conMaestro ? QStringLiteral(" LEFT JOIN V_MA_ARTICULOS A ON A.IDARTICULO = T.IDARTICULO") : QString()) +
          QStringLiteral(" WHERE T.IDLISTA = ? AND T.TIPOLISTA = ? AND T.ID > ? AND T.ID <= ? AND ") +
          sinPolitica(QStringLiteral("T.")) + deLaCarga(a, QStringLiteral("T.")) +
          QStringLiteral(" ORDER BY T.ID"));

      // The results go a batch of rows a statement, joined to the list by the
      // row key from a VALUES list. A short last batch repeats its last
      // row (the same values twice), so that one statement serves every
      // batch. A first row of typed NULLs, which matches no row, gives the
      // columns their types: the values themselves go as bound, with no
      // conversion per value (on SQLite a decimal cast rounds each one by
      // printing it).
      QList<int> destinos;
      for (int i = 0; i < 9; ++i)
        if (!formulas[i].isEmpty()) destinos << i;
      QString tipos = QStringLiteral("(CAST(NULL AS int)");
      QString fila = QStringLiteral("(?");
      QStringList columnasFuente{QStringLiteral("ID")};
      QStringList asignaciones;
      for (int i : destinos) {
        tipos += QStringLiteral(", CAST(NULL AS decimal(19,4))");
        fila += QStringLiteral(", ?");
        columnasFuente << QStringLiteral("V%1").arg(i);
        asignaciones << QLatin1String(kDestinosFormula[i].columna) + QStringLiteral(" = v.V%1").arg(i);
      }
      if (conMargen) {
        tipos += QStringLiteral(", CAST(NULL AS decimal(19,4))");
        fila += QStringLiteral(", ?");
        columnasFuente << QStringLiteral("VU");
        // No margin worked out (an amount out of range): the stored one stays.
        asignaciones << QStringLiteral("UTILIDAD = COALESCE(v.VU, V_TARIFARIO.UTILIDAD)");
      }
      tipos += u')';
      fila += u')';
      QStringList filas{tipos};
      for (int k = 0; k < kLoteFormulas; ++k) filas << fila;
      ado::Command escritura;
      escritura.setActiveConnection(cn);
      escritura.setPrepared(true);
      // The server writes a batch while the next rows are evaluated.
      escritura.setPipelined(true);
      asignaciones << asignacionesFijas;
      escritura.setCommandText(EscrituraTarifario::FormulasPorLote(asignaciones, filas, columnasFuente));
      struct FilaCalculada {
        std::int32_t id;
        std::array<vb::Currency, 9> valores;
        vb::Variant margen;
      };
      std::vector<FilaCalculada> lote;
      lote.reserve(kLoteFormulas);
      const auto escribir = [&] {
        if (lote.empty()) return;
        while (lote.size() < std::size_t(kLoteFormulas)) lote.push_back(lote.back());
        QList<vb::Variant> valores;
        valores.reserve(textos.size() + (destinos.size() + 1) * kLoteFormulas);
        valores << textos;
        for (const FilaCalculada& r : lote) {
          valores << vb::Variant(r.id);
          for (int i : destinos) valores << vb::Variant(r.valores[std::size_t(i)]);
          if (conMargen) valores << r.margen;
        }
        escritura.Execute(nullptr, valores, ado::adExecuteNoRecords);
        lote.clear();
      };
      std::optional<CostoDeCompra> costo;
      if (costoAlMaestro) costo.emplace(u.db(), a.proveedor, vinculada, a.ajustesVentas ? *a.ajustesVentas : filanueva::ajustesConfigurados());

      // Each formula is read once for the whole list.
      std::array<std::optional<FormulaCompilada>, 9> compiladas;
      for (int i : destinos) compiladas[std::size_t(i)].emplace(formulas[i]);

      // The list's highest row key bounds the reads: the last one ends there
      // instead of passing over the rows of every list stored after it.
      std::int32_t hastaId = 0;
      {
        ado::Recordset mayor = valorsql::consulta(
            cn, QStringLiteral("SELECT MAX(ID) FROM V_TARIFARIO WHERE IDLISTA = ? AND TIPOLISTA = ?") + deLaCarga(a, QString()),
            {vb::Variant(lista), vb::Variant(tipo)});
        if (mayor.State() != ado::adStateClosed && !mayor.Eof() && !mayor(0).Value().isNull())
          hastaId = std::int32_t(mayor(0).Value().toLong());
      }

      std::optional<vb::Currency> general = a.tasaGeneral;
      std::int32_t ultimoId = 0;
      for (bool mas = hastaId > 0; mas && !cancelado;) {
        ado::Recordset rs = lectura.Execute(
            nullptr, {vb::Variant(lista), vb::Variant(tipo), vb::Variant(ultimoId), vb::Variant(hastaId)});
        long leidas = 0;
        for (; rs.State() != ado::adStateClosed && !rs.Eof(); rs.MoveNext()) {
          ++leidas;
          ultimoId = rs(0).Value().toLong();
          ValoresFormula v;
          v.costo = util.ValorMoneda(rs(2).Value());
          for (int n = 0; n < 8; ++n) v.clase[std::size_t(n)] = util.ValorMoneda(rs(3 + n).Value());
          if (conArticulo) {
            v.iva = TasaOGeneral(util.ValorMoneda(rs(11).Value()), general);
            v.kilos = util.ValorMoneda(rs(12).Value());
            v.m3 = util.ValorMoneda(rs(13).Value());
            v.impuestos = util.ValorMoneda(rs(14).Value());
          }
          // Each result, as stored with the decimals of article prices, is
          // what the next formulas of the row see.
          FilaCalculada r{ultimoId, {}, vb::Variant::Null()};
          for (int i : destinos) {
            r.valores[std::size_t(i)] = common::RedondeaMoneda(compiladas[std::size_t(i)]->Evaluar(v), decimales);
            if (i == 0) v.costo = r.valores[0];
            else v.clase[std::size_t(i - 1)] = r.valores[std::size_t(i)];
          }
          if (conMargen) {
            // With the article's own VAT data; without the article, the general rate.
            const vb::Variant exento = rs(15).Value();
            // None worked out (an amount out of range): the stored one stays.
            vb::ErrorProtocol(vb::ErrorProtocol::ignore).run([&] {
              r.margen = vb::Variant(a.margen(v.costo, v.clase[std::size_t(claseVenta - 1)],
                                              !exento.isNull() && exento.toBool(),
                                              util.ValorMoneda(rs(11).Value()).toDouble()));
            });
          }
          lote.push_back(r);
          if (lote.size() == std::size_t(kLoteFormulas)) escribir();
          if (costo)
            costo->Propagar(util.FormatoCodigo(vb::Trim(rs(1).Value().toString()), 25), v.costo);
          ++procesadas;
          aviso(false);
          if (cancelado) break;
        }
        mas = leidas == kBloqueFormulas && ultimoId < hastaId;
      }
      if (!cancelado) escribir();
      if (costo && !cancelado) costo->Terminar();
    }
    if (conValores) resultado.actualizadas = procesadas;
    // The rows a policy keeps from the formulas, told with the outcome:
    // a list whose rows all follow a policy changes nothing.
    ado::Recordset politica = valorsql::consulta(
        cn,
        QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO WHERE IDLISTA = ? AND TIPOLISTA = ? AND NOT ") +
            sinPolitica(QString()) + deLaCarga(a, QString()),
        {vb::Variant(lista), vb::Variant(tipo)});
    if (politica.State() != ado::adStateClosed && !politica.Eof())
      resultado.conPolitica = politica(0).Value().toLong();
    // A cancel pressed since the last look is still honoured.
    if (!cancelado) aviso(true);
    if (cancelado) u.Rechazar(QStringLiteral("Proceso cancelado"));
  });
  if (hecho.error) resultado.error = hecho.error->Description;
  return resultado;
}
