#include "ListaProveedor.h"
#include "data/Accesos.h"

#include "data/ValorSql.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "pricelists/EscrituraTarifario.h"
#include "pricelists/FilaNuevaLista.h"
#include "replication/Replicacion.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QList>
#include <QStringList>

namespace lookup {

namespace {

constexpr int kAnchoLista = 4;
constexpr int kAnchoArticulo = 25;
// Candidates "LC00" to "LC99" when the account's own code is taken.
constexpr int kCandidatosLC = 100;

using accesos::util;
using accesos::cn;

using valorsql::hayFila;
using valorsql::sinNulo;
ado::Recordset consulta(const QString& sql, const QList<vb::Variant>& valores) {
  return valorsql::consulta(cn(), sql, valores);
}

bool existeListaCompra(const QString& lista) {
  return hayFila(consulta(QStringLiteral("SELECT IDLISTA FROM V_TARIFARIOCAB WHERE TipoLista = 'C' AND IdLista = ?"),
                          {vb::Variant(lista)}));
}

// The code of a new purchase list: the account's last four characters (digits
// padded with zeros), else the first free "LC" code from one that the clock
// picks; "" when every one is taken.
QString codigoListaNueva(const QString& cuenta) {
  QString candidato = cuenta.right(kAnchoLista);
  if (vb::IsNumeric(candidato) && !candidato.contains(u'.') && !candidato.contains(u'-'))
    candidato = candidato.trimmed().rightJustified(kAnchoLista, u'0');
  if (!candidato.isEmpty() && !existeListaCompra(candidato)) return candidato;
  const vb::Date ahora = vb::Now();
  const int desde = (vb::Minute(ahora) + vb::Second(ahora)) % kCandidatosLC;
  for (int i = 0; i < kCandidatosLC; ++i) {
    const QString lc = QStringLiteral("LC%1").arg((desde + i) % kCandidatosLC, 2, 10, QLatin1Char('0'));
    if (!existeListaCompra(lc)) return lc;
  }
  return {};
}

}  // namespace

bool AgregaArticuloListaProveedor(QString& articulo, const QString& costo, QString& cuentaProveedor,
                                  QString& articuloProveedor, const QString& moneda, QString& mensaje,
                                  bool soloConLista) {
  // The supplier's own purchase list and name.
  QString lista;
  QString nombre;
  {
    // Kept prepared: every article save asks it.
    const ado::Recordset rs = valorsql::consultaPreparada(
        cn(), QStringLiteral("SELECT idLista, razon_social FROM VT_PROVEEDORES WHERE LTRIM(RTRIM(Codigo)) = ?"),
        {vb::Variant(vb::Trim(cuentaProveedor))});
    if (hayFila(rs)) {
      lista = vb::Trim(sinNulo(rs(QStringLiteral("idLista")).Value()));
      nombre = vb::Trim(sinNulo(rs(QStringLiteral("razon_social")).Value()));
    }
  }
  if (soloConLista && lista.isEmpty()) return false;
  if (lista.isEmpty()) {
    // A list the supplier already has rows in (the first by code: the
    // account's index gives it without reading the rows).
    const ado::Recordset rs = consulta(
        QStringLiteral("SELECT TOP 1 idLista FROM V_TARIFARIO WHERE cuentaproveedor = ? AND TipoLista = 'C' "
                       "ORDER BY idLista"),
        {vb::Variant(cuentaProveedor)});
    if (hayFila(rs)) lista = sinNulo(rs(QStringLiteral("idLista")).Value());
  }

  lista = util().FormatoCodigo(vb::Trim(lista), kAnchoLista);
  articulo = util().FormatoCodigo(vb::Trim(articulo), kAnchoArticulo);
  articuloProveedor = util().FormatoCodigo(vb::Trim(articuloProveedor), kAnchoArticulo);
  cuentaProveedor = vb::Trim(cuentaProveedor);
  const QString idMoneda = vb::Trim(moneda);

  const bool listaNueva = vb::Trim(lista).isEmpty();
  try {
    // A row is named after its list: an existing list by its header, the
    // supplier's name when it has none (a new list takes that name too).
    if (!listaNueva) {
      const ado::Recordset rs = consulta(
          QStringLiteral("SELECT NOMBRE FROM V_TARIFARIOCAB WHERE IDLISTA = ? AND TIPOLISTA = 'C'"), {vb::Variant(lista)});
      const QString deLaLista = hayFila(rs) ? vb::Trim(sinNulo(rs(QStringLiteral("NOMBRE")).Value())) : QString();
      if (!deLaLista.isEmpty()) nombre = deLaLista;
    }
    // A list code another station took since it was chosen: the next one.
    for (int intento = 0; intento < kCandidatosLC; ++intento) {
      if (listaNueva) {
        lista = util().FormatoCodigo(codigoListaNueva(cuentaProveedor), kAnchoLista);
        if (vb::Trim(lista).isEmpty()) {
          mensaje = QStringLiteral("No quedan códigos libres para una nueva lista de compras.");
          return false;
        }
      }
      // Already there: nothing is written, and a save this runs in goes on.
      if (hayFila(consulta(QStringLiteral("SELECT TOP 1 IDARTICULO FROM V_TARIFARIO WHERE IDLISTA = ? AND "
                                          "TipoLista = 'C' AND CUENTAPROVEEDOR = ? AND IDARTICULO = ?"),
                           {vb::Variant(lista), vb::Variant(cuentaProveedor), vb::Variant(articulo)}))) {
        mensaje = QStringLiteral("El articulo ya existe en la lista ") + vb::Trim(lista) +
                  QStringLiteral(" del proveedor ") + cuentaProveedor;
        return false;
      }
      bool codigoTomado = false;
      // Inside a save's unit it joins it; alone it is a unit of its own.
      trabajo::UnidadDeTrabajo unidad(accesos::db());
      const trabajo::Resultado r = unidad.Correr([&](trabajo::UnidadDeTrabajo&) {
        if (listaNueva) {
          try {
            consulta(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA,NOMBRE,TIPOLISTA) VALUES (?,?,'C')"),
                     {vb::Variant(lista), vb::Variant(nombre)});
          } catch (const vb::VbError& e) {
            codigoTomado = e.NativeError == ado::native::kDuplicateKey;
            throw;
          }
        }
        // The row carries a cost only; it takes the VAT flag the list's rows
        // share, so that the list keeps one (a new list: without VAT).
        const bool conIva =
            !listaNueva && filanueva::listaConIva(accesos::db(), lista, QStringLiteral("C")).value_or(false);
        consulta(EscrituraTarifario::AgregarFilaDeCompra(),
                 {vb::Variant(lista), vb::Variant(nombre), vb::Variant(articulo), vb::Variant(conIva ? 1 : 0),
                  vb::Variant(util().ValorMoneda(costo)),
                  // The list rows keep the currency as its number.
                  idMoneda.isEmpty() ? vb::Variant::Null()
                                     : vb::Variant(static_cast<std::int32_t>(vb::Val(idMoneda))),
                  vb::Variant(cuentaProveedor), vb::Variant(articuloProveedor)});
        // The new list and row go to the point-of-sale and company-group
        // databases: noted with them, sent once they are committed.
        const QString cuentaSql = valorsql::texto(accesos::db(), cuentaProveedor);
        if (listaNueva)
          ActualizaGEmpresas(QStringLiteral("V_TARIFARIOCAB"), 1, valorsql::texto(accesos::db(), lista),
                             QStringLiteral("'C'"));
        ActualizaGEmpresas(QStringLiteral("V_TARIFARIO"), 1, valorsql::texto(accesos::db(), lista),
                           QStringLiteral("'C'"), valorsql::texto(accesos::db(), articulo), {}, {}, {},
                           QStringLiteral("CUENTAPROVEEDOR = ") + cuentaSql);
      });
      if (r) {
        mensaje = QStringLiteral("OK");
        return true;
      }
      // Undone whole (no save of the caller's holds the failed statement):
      // the next code may go.
      if (codigoTomado && cn().TransactionLevel() == 0) continue;
      mensaje = r.error ? r.error->Description : r.mensaje;
      return false;
    }
    mensaje = QStringLiteral("No quedan códigos libres para una nueva lista de compras.");
  } catch (const vb::VbError& e) {
    mensaje = e.Description;
  }
  return false;
}

}  // namespace lookup
