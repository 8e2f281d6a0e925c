#include "vouchers/ReparacionPedidos.h"

#include "voucher_numbering/Numeracion.h"

#include "voucher_lines/Lineas.h"

#include "data/DB_Dll.h"
#include "data/ValorSql.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Strings.h"

#include "replication/UnidadDeTrabajo.h"

namespace comprobantes {

namespace {

corwprint::Utilidades& util() { return corwprint::Utilidades::instancia(); }

vb::Currency importe(const FilaLeida& f, QStringView c) { return util().ValorMoneda(f[c]); }

}  // namespace

bool RequiereReparacion(const ClaveCarga& clave) {
  return !clave.compras && clave.sucNroLetra.left(4) == u"9999" && vb::EqualsNoCase(vb::Trim(clave.tc), u"NP");
}

ResultadoReparacion ReparaPedidoSucursal9999(DB_Dll& db, const ClaveCarga& clave, const OpcionesReparacion& op) {
  ResultadoReparacion r;
  if (!RequiereReparacion(clave)) return r;
  r.corrida = true;

  trabajo::UnidadDeTrabajo unidad(db);
  const trabajo::Resultado resultado = unidad.Correr([&](trabajo::UnidadDeTrabajo& u) {
    LecturaCarga lectura(db);
    const std::optional<FilaLeida> cabecera = lectura.Cabecera(clave);
    const FilasLeidas lineas = lectura.Insumos(clave);
    if (lineas.empty()) return;

    QStringList codigos;
    for (const FilaLeida& l : lineas) codigos << l.texto(u"IDARTICULO");
    const QHash<QString, FilaLeida> articulos = lectura.Articulos(codigos);

    // The letter depends on the customer alone within one order.
    const QString letra = ast::ObtieneLetraComprobante(db, op.condicionEmpresa,
                                                  cabecera ? valorsql::sinNulo((*cabecera)[u"CONDICIONIVA"]) : QString());

    // What was prepared of each article of the order: one read for all,
    // made when the first line asks for it.
    std::optional<QHash<QString, vb::Variant>> preparado;
    const auto leePreparado = [&]() -> const QHash<QString, vb::Variant>& {
      if (preparado) return *preparado;
      preparado.emplace();
      ado::Recordset rs = valorsql::consulta(
          u.cn(),
          QStringLiteral("SELECT IDARTICULO, CANTIDADPREPARADA FROM MV_PREPARACION_DETALLES "
                         "WHERE TC = ? AND IDCOMPROBANTE = ?"),
          {vb::Variant(util().FormatoCodigo(vb::Trim(clave.tc), 4)), vb::Variant(vb::Trim(clave.sucNroLetra))});
      for (; valorsql::hayFila(rs); rs.MoveNext()) {
        const QString k = lineas::claveIndice(valorsql::sinNulo(rs(0).Value()));
        if (!preparado->contains(k)) preparado->insert(k, rs(1).Value());
      }
      return *preparado;
    };

    for (const FilaLeida& l : lineas) {
      const QString id = valorsql::entero(db, static_cast<std::int64_t>(l[u"ID"].toDouble()));
      const QString k = lineas::claveIndice(l.texto(u"IDARTICULO"));

      const auto art = articulos.constFind(k);
      if (art != articulos.cend()) {
        const vb::Currency delArticulo = importe(*art, u"IMPUESTOS");
        if (delArticulo > vb::Currency() && importe(l, u"IMPUESTOS") == vb::Currency()) {
          u.Ejecutar(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET IMPUESTOS = %1 WHERE ID = %2")
                         .arg(valorsql::importe(db, vb::Variant(delArticulo)), id));
          ++r.impuestos;
        }
      }

      // A Null exemption mark, price or rate leaves the line as it is.
      const bool exentoConocido = !l.esNulo(u"EXENTO");
      if (op.preciosFinales && exentoConocido && !l[u"EXENTO"].toBool() && letra == u"A" && !l.esNulo(u"IMPORTE") &&
          !l.esNulo(u"IMPORTE_S_IVA") && importe(l, u"IMPORTE") == importe(l, u"IMPORTE_S_IVA")) {
        const vb::Currency tasa = importe(l, u"ALICIVA");
        const vb::Currency precio =
            importe(l, u"IMPORTE_S_IVA") * (vb::Currency::fromInt(1) + tasa / vb::Currency::fromInt(100));
        const vb::Currency total = precio * importe(l, u"CANTIDAD");
        u.Ejecutar(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET IMPORTE = %1, TOTAL = %2 WHERE ID = %3")
                       .arg(valorsql::importe(db, vb::Variant(precio)), valorsql::importe(db, vb::Variant(total)), id));
        ++r.precios;
      }

      if (!op.esModificacion && op.facturaNPPreparadas && vb::EqualsNoCase(l.texto(u"TC"), u"NP")) {
        const QHash<QString, vb::Variant>& prep = leePreparado();
        const auto p = prep.constFind(k);
        if (p != prep.cend() && !p->isNull() && !p->isEmpty() &&
            util().ValorMoneda(*p) < importe(l, u"CANTIDADAFACTURAR")) {
          u.Ejecutar(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = %1 WHERE ID = %2")
                         .arg(valorsql::importe(db, *p), id));
          ++r.preparados;
        }
      }
    }
  });
  r.hecho = resultado.hecho;
  if (!r.hecho) {
    r.error = resultado.error ? *resultado.error : vb::VbError(vb::errInvalidProcCall, resultado.mensaje);
    r.impuestos = r.precios = r.preparados = 0;
  }
  return r;
}

}  // namespace comprobantes
