#include "printing/DatosRecibo.h"

#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Unidad.h"
#include "data/ValorSql.h"

#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"

#include <QSet>

namespace recibos {

namespace {

using V = vb::Variant;

constexpr qsizetype kValoresPorParte = 500;

QString codigo4(const QString& c) { return corwprint::Utilidades::instancia().FormatoCodigo(vb::Trim(c), 4); }
QString texto(const ado::Recordset& rs, const char* nombre) {
  return valorsql::sinNulo(rs(QString::fromLatin1(nombre)).Value());
}
V valor(const ado::Recordset& rs, const char* nombre) { return rs(QString::fromLatin1(nombre)).Value(); }
// By place, for the reads of one row per application or entry line: a
// receipt has hundreds of them, and a name is looked up among the columns.
V valor(const ado::Recordset& rs, int columna) { return rs(columna).Value(); }
QString texto(const ado::Recordset& rs, int columna) { return valorsql::sinNulo(rs(columna).Value()); }

// Runs `sql` (with "%1" where the marks go) once per part of the values;
// `antes` are bound ahead of them. Like every read of a receipt print, kept
// prepared by the connection for the next print.
template <class F>
void porPartes(ado::Connection& cn, const QString& sql, const QList<V>& antes, QStringList claves, F&& fila) {
  claves.removeDuplicates();
  for (qsizetype desde = 0; desde < claves.size(); desde += kValoresPorParte) {
    const QStringList parte = claves.mid(desde, kValoresPorParte);
    QList<V> valores = antes;
    for (const QString& c : parte) valores << V(c);
    ado::Recordset rs =
        valorsql::consultaPreparada(cn, sql.arg(QStringLiteral("?, ").repeated(parte.size()).chopped(2)), valores);
    for (; valorsql::hayFila(rs); rs.MoveNext()) fila(rs);
  }
}

// The key by which an origin voucher is matched: type, branch + number +
// letter, all trimmed and in upper case.
QString claveOrigen(const QString& tc, const QString& id) { return vb::UCase(vb::Trim(tc)) + u'|' + vb::UCase(vb::Trim(id)); }

struct Encontrado {
  QString cuenta;
  V fecha, importe, fechaSubdiario;
};

// The first row of a key whose account matches (any account when none is asked).
const Encontrado* primero(const QHash<QString, QList<Encontrado>>& m, const QString& clave, const QString& cuenta) {
  const auto it = m.constFind(clave);
  if (it == m.cend()) return nullptr;
  for (const Encontrado& e : *it)
    if (cuenta.isEmpty() || vb::EqualsNoCase(vb::Trim(e.cuenta), cuenta)) return &e;
  return nullptr;
}

}  // namespace

Lecturas DatosRecibo::Leer(const Entrada& e) {
  ado::Connection& cn = db_.gCnn();
  Lecturas d;
  const QString tipo = codigo4(e.Tc);
  const QString id = e.Sucursal + e.Numero + e.Letra;
  const QString cuenta = vb::Trim(e.Cuenta);

  {
    ado::Recordset rs = valorsql::consultaPreparada(
        cn,
        QStringLiteral("SELECT CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, SUM(IMPORTE) AS IMPORTE, SUCURSAL_ORIGEN, "
                       "NUMERO_ORIGEN, LETRA_ORIGEN FROM MV_APLICACION WHERE TC_PRINT = ? AND IDCOMPROBANTE_PRINT = ? "
                       "GROUP BY CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                       "LETRA_ORIGEN ORDER BY TCO_ORIGEN, IDCOMPROBANTE_ORIGEN"),
        {V(tipo), V(id)});
    for (; valorsql::hayFila(rs); rs.MoveNext())
      d.aplicaciones << Aplicacion{valor(rs, 0), valor(rs, 1), valor(rs, 4), valor(rs, 5), valor(rs, 6), valor(rs, 3)};
  }
  const QList<V> claveAsiento{V(tipo), V(e.Sucursal), V(e.Numero), V(e.Letra)};
  const QString dondeAsiento = QStringLiteral("TC = ? AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ?");
  {
    // The entry's own order, so that the same receipt always prints alike.
    ado::Recordset rs = valorsql::consultaPreparada(
        cn,
        QStringLiteral("SELECT CUENTA, DETALLE, [DEBE-HABER] AS DH, IMPORTE, MONEDA, COTIZACION, CHPROPIO, "
                       "NROCOMPROBANTEBANCARIO, TJ_OBSERVACIONES, IDBANCO, VENCIMIENTO, TJ_NROCUPON, TJ_NROSOCIO, "
                       "TJ_CUOTAS FROM MV_ASIENTOS WHERE ") +
            dondeAsiento + QStringLiteral(" ORDER BY ID"),
        claveAsiento);
    for (; valorsql::hayFila(rs); rs.MoveNext())
      d.lineas << LineaAsiento{valor(rs, 0), valor(rs, 1),  valor(rs, 2),  valor(rs, 3),  valor(rs, 4),
                               valor(rs, 5), valor(rs, 6),  valor(rs, 7),  valor(rs, 8),  valor(rs, 9),
                               valor(rs, 10), valor(rs, 11), valor(rs, 12), valor(rs, 13)};
  }
  if (d.aplicaciones.isEmpty() && d.lineas.isEmpty()) return d;

  if (!d.lineas.isEmpty()) {
    ado::Recordset rs = valorsql::consultaPreparada(
        cn,
        QStringLiteral("SELECT CODIGO, DESCRIPCION, MEDIODEPAGO, TIPOVISTA FROM MA_CUENTAS WHERE CODIGO IN "
                       "(SELECT CUENTA FROM MV_ASIENTOS WHERE ") +
            dondeAsiento + u')',
        claveAsiento);
    for (; valorsql::hayFila(rs); rs.MoveNext()) {
      const CuentaMedio c{vb::Trim(texto(rs, "CODIGO")), vb::Trim(texto(rs, "DESCRIPCION")),
                          vb::Trim(texto(rs, "MEDIODEPAGO")), vb::Trim(texto(rs, "TIPOVISTA"))};
      d.cuentas.insert(ClaveCodigo(c.Codigo), c);
    }
    ado::Recordset bancos = valorsql::consultaPreparada(
        cn,
        QStringLiteral("SELECT IDBANCO, DESCRIPCION FROM V_TA_BANCOS WHERE LTRIM(RTRIM(IDBANCO)) IN "
                       "(SELECT LTRIM(RTRIM(IDBANCO)) FROM MV_ASIENTOS WHERE ") +
            dondeAsiento + u')',
        claveAsiento);
    for (; valorsql::hayFila(bancos); bancos.MoveNext()) {
      const QString k = ClaveCodigo(texto(bancos, "IDBANCO"));
      if (!d.bancos.contains(k)) d.bancos.insert(k, texto(bancos, "DESCRIPCION"));
    }
    // "Other" withholdings: the setting of each RO account of the receipt.
    for (const CuentaMedio& c : d.cuentas)
      if (vb::EqualsNoCase(c.MedioDePago, u"RO"))
        d.retencionOtra.insert(vb::UCase(c.Codigo), Cfg(QStringLiteral("CTA_RET_OTRA_") + c.Codigo));
  }

  // The origin vouchers: their date and amount, then their balance.
  if (!d.aplicaciones.isEmpty()) {
    const bool conducen = ConducenAplicaciones(d.aplicaciones.size(), d.lineas.size());
    QStringList ids, tipos;
    for (const Aplicacion& a : d.aplicaciones) {
      ids << valorsql::sinNulo(a.SucursalOrigen) + valorsql::sinNulo(a.NumeroOrigen) + valorsql::sinNulo(a.LetraOrigen);
      tipos << vb::Trim(valorsql::sinNulo(a.TcoOrigen));
    }
    QSet<QString> compras;
    if (conducen)
      porPartes(cn, QStringLiteral("SELECT CODIGO, SISTEMA FROM V_TA_CPTE WHERE CODIGO IN (%1)"), {}, tipos,
                [&](ado::Recordset& rs) {
                  if (vb::EqualsNoCase(vb::Trim(texto(rs, "SISTEMA")), u"COMPRAS"))
                    compras.insert(vb::UCase(vb::Trim(texto(rs, "CODIGO"))));
                });
    auto leerCabeceras = [&](const QString& tabla) {
      QHash<QString, QList<Encontrado>> m;
      porPartes(cn,
                QStringLiteral("SELECT TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE FROM ") + tabla +
                    QStringLiteral(" WHERE IDCOMPROBANTE IN (%1) ORDER BY ID"),
                {}, ids, [&](ado::Recordset& rs) {
                  m[claveOrigen(texto(rs, 0), texto(rs, 1))]
                      << Encontrado{texto(rs, 2), valor(rs, 3), valor(rs, 4), V::Null()};
                });
      return m;
    };
    const QHash<QString, QList<Encontrado>> ventas = leerCabeceras(QStringLiteral("V_MV_CPTE"));
    QHash<QString, QList<Encontrado>> comprasCab;
    if (!compras.isEmpty()) comprasCab = leerCabeceras(QStringLiteral("C_MV_CPTE"));

    d.origenes.resize(d.aplicaciones.size());
    QStringList faltan;
    for (qsizetype i = 0; i < d.aplicaciones.size(); ++i) {
      const QString k = claveOrigen(tipos[i], ids[i]);
      const bool deCompras = conducen && compras.contains(vb::UCase(tipos[i]));
      if (const Encontrado* f = primero(deCompras ? comprasCab : ventas, k, cuenta)) {
        d.origenes[i].hallado = true;
        d.origenes[i].Fecha = f->fecha;
        d.origenes[i].Importe = f->importe;
      } else {
        faltan << ids[i];
      }
    }
    if (!faltan.isEmpty()) {
      // Not on a header: the entry lines of the origin voucher tell its date and amount.
      QHash<QString, QList<Encontrado>> asientos;
      porPartes(cn,
                QStringLiteral("SELECT TC, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, IMPORTE, CABIMPORTE, "
                               "FECHASUBDIARIO FROM MV_ASIENTOS WHERE NUMERO IN (%1) ORDER BY ID"),
                {}, [&] {
                  QStringList numeros;
                  for (const QString& f : faltan) numeros << vb::Mid(f, 5, 8);
                  return numeros;
                }(),
                [&](ado::Recordset& rs) {
                  asientos[claveOrigen(texto(rs, 0), texto(rs, 1) + texto(rs, 2) + texto(rs, 3))]
                      << Encontrado{texto(rs, 4), valor(rs, 5), conducen ? valor(rs, 6) : valor(rs, 7), valor(rs, 8)};
                });
      for (qsizetype i = 0; i < d.aplicaciones.size(); ++i) {
        if (d.origenes[i].hallado) continue;
        if (const Encontrado* f = primero(asientos, claveOrigen(tipos[i], ids[i]), cuenta)) {
          d.origenes[i].hallado = true;
          const bool subdiario = !conducen && !f->fechaSubdiario.isNull() && !f->fechaSubdiario.isEmpty();
          d.origenes[i].Fecha = subdiario ? f->fechaSubdiario : f->fecha;
          d.origenes[i].Importe = f->importe;
        }
      }
    }
    QHash<QString, QList<std::pair<QString, V>>> saldos;
    porPartes(cn,
              QStringLiteral("SELECT TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, CUENTA, SALDO FROM "
                             "VE_SALDOAPLICACION WHERE NUMERO_ORIGEN IN (%1)"),
              {}, [&] {
                QStringList numeros;
                for (const Aplicacion& a : d.aplicaciones) numeros << valorsql::sinNulo(a.NumeroOrigen);
                return numeros;
              }(),
              [&](ado::Recordset& rs) {
                saldos[claveOrigen(texto(rs, 0), texto(rs, 1) + texto(rs, 2) + texto(rs, 3))]
                    << std::pair{texto(rs, 4), valor(rs, 5)};
              });
    for (qsizetype i = 0; i < d.aplicaciones.size(); ++i) {
      const auto it = saldos.constFind(claveOrigen(tipos[i], ids[i]));
      if (it == saldos.cend()) continue;
      for (const auto& [c, s] : *it)
        if (cuenta.isEmpty() || vb::EqualsNoCase(vb::Trim(c), cuenta)) {
          d.origenes[i].Saldo = s;
          break;
        }
    }
  }

  {
    // Other documents whose applications print with this voucher.
    const bool recibo = e.Tc.startsWith(QStringLiteral("CB"), Qt::CaseInsensitive);
    const QString familia = recibo ? QStringLiteral(" AND (TC = 'NC' OR TC = 'CB' OR TC = 'CBCT' OR TC = 'CBFP')")
                                   : QStringLiteral(" AND (TC = 'NCC' OR TC = 'NCCP' OR TC = 'ND' OR TC = 'FC' OR "
                                                    "TC = 'PG' OR TC = 'OPG' OR TC = 'CJA' OR TC = 'CC' OR TC = 'RC')");
    QList<V> valores{V(tipo), V(id)};
    QString sql = QStringLiteral("SELECT TC, IDCOMPROBANTE, IMPORTE FROM MV_APLICACION WHERE TC_PRINT = ? AND "
                                 "IDCOMPROBANTE_PRINT = ?") +
                  familia;
    if (!cuenta.isEmpty()) {
      sql += QStringLiteral(" AND CUENTA = ?");
      valores << V(cuenta);
    }
    sql += QStringLiteral(" AND NOT (TC = ? AND IDCOMPROBANTE = ?) ORDER BY IDCOMPROBANTE_PRINT, ID");
    valores << V(e.Tc) << V(id);
    ado::Recordset rs = valorsql::consultaPreparada(cn, sql, valores);
    for (; valorsql::hayFila(rs); rs.MoveNext())
      d.otros << OtroDocumento{valor(rs, "TC"), valor(rs, "IDCOMPROBANTE"), valor(rs, "IMPORTE")};
  }
  {
    ado::Recordset rs = valorsql::consultaPreparada(
        cn,
        QStringLiteral("SELECT RETGAN_IMPORTE, RETIVA_IMPORTE, RETIBR_IMPORTE, IMPDESCUENTO1, RETSUSS_IMPORTE FROM "
                       "V_MV_CPTE WHERE TC = ? AND IDCOMPROBANTE = ?"),
        {V(tipo), V(id)});
    if (valorsql::hayFila(rs)) {
      auto m = [&](const char* n) { return corwprint::Utilidades::instancia().ValorMoneda(texto(rs, n)); };
      d.cabecera = Cabecera{m("RETGAN_IMPORTE"), m("RETIVA_IMPORTE"), m("RETIBR_IMPORTE"), m("RETSUSS_IMPORTE"),
                            m("IMPDESCUENTO1")};
    }
  }
  return d;
}

void DatosRecibo::Reemplazar(const Entrada& e, const QList<Fila>& filas) {
  const QString id = e.Sucursal + e.Numero + e.Letra;
  QString columnas = QStringLiteral("TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO");
  for (int n = 1; n <= kColumnas; ++n) columnas += QStringLiteral(", COLUMNA") + QString::number(n);
  const QString insert = QStringLiteral("INSERT INTO AUX_MV_CPTE (") + columnas + QStringLiteral(") VALUES (") +
                         QStringLiteral("?, ").repeated(5 + kColumnas).chopped(2) + u')';
  trabajo::Unidad unidad(db_);
  const trabajo::Resultado r = unidad.Correr([&](trabajo::Unidad& u) {
    valorsql::ejecutar(u.cn(), QStringLiteral("DELETE FROM AUX_MV_CPTE WHERE USUARIO = ?"), {V(e.Clave)});
    ado::Command cmd;
    cmd.setActiveConnection(u.cn());
    cmd.setCommandText(insert);
    cmd.setPrepared(true);
    for (const Fila& f : filas) {
      QList<V> valores{V(e.Tc), V(e.Clave), V(f.Tipo), V(id), V(0)};
      for (const std::optional<QString>& c : f.Columna) valores << (c ? V(*c) : V::Null());
      long afectados = 0;
      cmd.Execute(&afectados, valores, ado::adExecuteNoRecords);
    }
  });
  if (r.error) throw *r.error;
}

}  // namespace recibos
