#include "articles_super/BorradorPreciosSuper.h"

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

const char* const kBorradorBase[] = {"UTILIDAD", "COSTO", "PRECIO1", "PRECIO2", "PRECIO3", "PRECIO4", "PRECIO5",
                                     "PRECIO6", "PRECIO7", "PRECIO8", "DTO1", "DTO2", "DTO3", "DTO4", "DTO5",
                                     "REC1", "REC2", "REC3", "POLITICAPRECIOS", "IMPUESTOS", "TASAIVA"};

QString borradorArticulo(const QString& id) { return util().FormatoCodigo(vb::Trim(id), 25); }

std::optional<QDate> borradorDia(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return std::nullopt;
  if (v.type() == vb::VarType::String) {
    const QString t = vb::Trim(v.toString());
    if (t.isEmpty()) return std::nullopt;
    const auto d = vb::parseDate(t);
    if (!d) return std::nullopt;
    return d->toQDateTime().date();
  }
  return v.toDate().toQDateTime().date();
}

// A draft value as the note shows it: an amount plainly, a date as its day.
QString borradorTexto(const vb::Variant& v, bool fecha) {
  if (v.isNull() || v.isEmpty()) return QString();
  if (fecha) {
    const auto d = borradorDia(v);
    return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : sinNulo(v);
  }
  return TextoImporteVenta(util().ValorMoneda(v));
}

}  // namespace

std::optional<BorradorBaseSuper> DatosBorradorSuper::Base(const QString& idArticulo) {
  QStringList columnas;
  for (const char* c : kBorradorBase) columnas << QString::fromLatin1(c);
  const ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT ") + columnas.join(u',') +
          QStringLiteral(" FROM V_TARIFARIO_BORRADOR WHERE IDARTICULO = ? AND TIPOLISTA = 'B' ORDER BY ID"),
      {vb::Variant(borradorArticulo(idArticulo))});
  if (!hayFila(rs)) return std::nullopt;
  BorradorBaseSuper base;
  for (const QString& c : columnas) base.append({c, rs(c).Value()});
  return base;
}

std::vector<BorradorListaSuper> DatosBorradorSuper::Listas(const QString& idArticulo, const ClasesVentaSuper& clases) {
  std::vector<BorradorListaSuper> r;
  const auto n = clases.Numeros();
  if (!n) return r;
  // Every list's draft in one read; the first row of a name is its draft.
  ado::Recordset rs = valorsql::consulta(
      db_.gCnn(),
      QStringLiteral("SELECT NOMBRE, UTILIDAD, PRECIO%1 AS KT_P0, PRECIO%2 AS KT_P1, PRECIO%3 AS KT_P2, "
                     "PRECIO%4 AS KT_P3, FHOFERTADESDE, FHOFERTAHASTA FROM V_TARIFARIO_BORRADOR "
                     "WHERE IDARTICULO = ? AND TIPOLISTA <> 'B' ORDER BY ID")
          .arg((*n)[0])
          .arg((*n)[1])
          .arg((*n)[2])
          .arg((*n)[3]),
      {vb::Variant(borradorArticulo(idArticulo))});
  for (; hayFila(rs); rs.MoveNext()) {
    BorradorListaSuper b;
    b.nombre = vb::Trim(sinNulo(rs(QStringLiteral("NOMBRE")).Value()));
    bool repetido = false;
    for (const BorradorListaSuper& x : r) repetido = repetido || vb::EqualsNoCase(x.nombre, b.nombre);
    if (repetido) continue;
    b.valores[0] = rs(QStringLiteral("UTILIDAD")).Value();
    for (int i = 0; i < 4; ++i) b.valores[static_cast<std::size_t>(i + 1)] = rs(QStringLiteral("KT_P%1").arg(i)).Value();
    b.valores[5] = rs(QStringLiteral("FHOFERTADESDE")).Value();
    b.valores[6] = rs(QStringLiteral("FHOFERTAHASTA")).Value();
    r.push_back(std::move(b));
  }
  return r;
}

std::vector<MarcaCajaSuper> MarcasBorradorCosto(const BorradorBaseSuper& base,
                                                const QList<std::pair<QString, QString>>& cajas, float decimales) {
  std::vector<MarcaCajaSuper> r;
  const vb::Variant dec(decimales);
  for (const auto& [columna, valor] : base) {
    for (const auto& [campo, texto] : cajas) {
      if (!vb::EqualsNoCase(vb::Trim(campo), columna)) continue;
      const vb::Currency enCaja = common::RedondeaMoneda(util().ValorMoneda(vb::Trim(texto)), dec);
      const vb::Currency enBorrador = common::RedondeaMoneda(util().ValorMoneda(valor), dec);
      if (enCaja != enBorrador) r.push_back({campo, common::FmtMoneda(vb::Variant(enBorrador), dec, false, 0)});
      break;
    }
  }
  return r;
}

MarcasGrillaSuper MarcasBorradorGrilla(const std::vector<FilaVentaSuper>& filas,
                                       const std::vector<BorradorListaSuper>& borradores,
                                       const ClasesVentaSuper& clases, bool respetarMkup) {
  MarcasGrillaSuper r;
  const QStringList titulos = TitulosVentas(clases, false);
  for (std::size_t i = 0; i < filas.size(); ++i) {
    const FilaVentaSuper& f = filas[i];
    if (f.nombre.isEmpty()) continue;
    const BorradorListaSuper* b = nullptr;
    for (const BorradorListaSuper& x : borradores)
      if (vb::EqualsNoCase(x.nombre, f.nombre)) {
        b = &x;
        break;
      }
    if (!b) continue;
    QString linea = b->nombre + QStringLiteral(": ");
    for (int k = 1; k <= 7; ++k) {
      const vb::Variant& v = b->valores[static_cast<std::size_t>(k - 1)];
      const bool fecha = k >= 6;
      bool igual;
      if (fecha) {
        const QString celda = k == 6 ? f.ofertaDesde : f.ofertaHasta;
        igual = borradorDia(v) == borradorDia(vb::Variant(celda));
      } else {
        const vb::Currency celda = k == 1 ? f.mkReal.value_or(vb::Currency()) : f.precios[static_cast<std::size_t>(k - 2)];
        igual = util().ValorMoneda(v) == celda;
      }
      if (igual && !respetarMkup) continue;
      r.celdas.push_back({static_cast<int>(i), k + 1});
      linea += u'\t' + vb::Trim(titulos[k + 1]) + QStringLiteral(" = ") + borradorTexto(v, fecha);
    }
    r.lineas << linea;
  }
  return r;
}

QString MensajeClasesVenta(const ClasesVentaSuper& clases) {
  const std::pair<const QString*, const char*> claves[] = {{&clases.venta, "ClasePrecioVenta"},
                                                           {&clases.compulsa, "ClasePrecioCompulsa"},
                                                           {&clases.sugerido, "ClasePrecioSugerido"},
                                                           {&clases.oferta, "ClasePrecioOferta"}};
  QStringList faltan;
  for (const auto& [valor, clave] : claves) {
    bool ok = false;
    const int n = vb::Trim(*valor).toInt(&ok);
    if (!ok || n < 1 || n > 8) faltan << QString::fromLatin1(clave);
  }
  if (faltan.isEmpty()) return QString();
  return QStringLiteral("Falta configurar la clase de precio (1 a 8) de: ") + faltan.join(QStringLiteral(", "));
}

}  // namespace articulos_super
