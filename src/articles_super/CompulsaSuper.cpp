#include "articles_super/CompulsaSuper.h"

#include "common/Formato.h"
#include "data/Accesos.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"

namespace articulos_super {

namespace {

using accesos::util;
using valorsql::hayFila;
using valorsql::sinNulo;

// A stored date as the panel shows it: the day, and its time when it has one.
QString compulsaFecha(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return QString();
  return vb::dateText(v.toDate());
}

}  // namespace

QString CompulsaSuper::Numero() const { return QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')); }

PanelCompulsaSuper DatosCompulsaSuper::Leer(int id) {
  PanelCompulsaSuper r;
  if (id == 0) return r;
  // The row's survey and offer in one read; each only of the row's article.
  const ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral(
          "SELECT T.IDCOMPULSA AS KT_COMPULSA, C.IDCOMPULSA AS KT_HAY_COMPULSA, C.FECHACARGA, C.USUARIO, "
          "C.COMPETIDOR1, C.COMPETIDOR2, C.COMPETIDOR3, C.COMPULSA1, C.COMPULSA2, C.COMPULSA3, C.OBSERVACIONES, "
          "T.IDINSERT AS KT_INSERT, I.IDINSERT AS KT_HAY_INSERT, I.VIGENCIADESDE, I.VIGENCIAHASTA, I.PRECIOOFERTA "
          "FROM V_TARIFARIO T "
          "LEFT JOIN V_MV_COMPULSA C ON C.IDCOMPULSA = T.IDCOMPULSA AND C.IDARTICULO = T.IDARTICULO "
          "LEFT JOIN V_MV_INSERT I ON I.IDINSERT = T.IDINSERT AND I.IDARTICULO = T.IDARTICULO "
          "WHERE T.ID = ?"),
      {vb::Variant(static_cast<std::int32_t>(id))});
  if (!hayFila(rs)) return r;
  const auto numero = [&](const char* campo) {
    const vb::Variant v = rs(QString::fromLatin1(campo)).Value();
    return v.isNull() ? 0 : static_cast<int>(v.toLong());
  };
  if (numero("KT_COMPULSA") != 0 && numero("KT_HAY_COMPULSA") != 0) {
    CompulsaSuper c;
    c.numero = numero("KT_COMPULSA");
    c.fechaCarga = compulsaFecha(rs(QStringLiteral("FECHACARGA")).Value());
    c.usuario = sinNulo(rs(QStringLiteral("USUARIO")).Value());
    for (int n = 1; n <= 3; ++n) {
      const auto i = static_cast<std::size_t>(n - 1);
      c.competidores[i] = vb::Trim(sinNulo(rs(QStringLiteral("COMPETIDOR%1").arg(n)).Value()));
      if (c.competidores[i].isEmpty()) c.competidores[i] = QStringLiteral("Competidor %1").arg(n);
      const vb::Variant precio = rs(QStringLiteral("COMPULSA%1").arg(n)).Value();
      c.precios[i] = precio.isNull() ? QString() : common::FmtMoneda(precio, vb::Variant(-1), false, 0);
    }
    c.observaciones = sinNulo(rs(QStringLiteral("OBSERVACIONES")).Value());
    r.compulsa = c;
  }
  if (numero("KT_INSERT") != 0 && numero("KT_HAY_INSERT") != 0) {
    OfertaInsertSuper o;
    o.desde = compulsaFecha(rs(QStringLiteral("VIGENCIADESDE")).Value());
    o.hasta = compulsaFecha(rs(QStringLiteral("VIGENCIAHASTA")).Value());
    o.precio = util().ValorMoneda(rs(QStringLiteral("PRECIOOFERTA")).Value());
    r.oferta = o;
  }
  return r;
}

}  // namespace articulos_super
