#include "articles_super/PreciosVentaSuper.h"

#include "articles/validation/PreciosArticulo.h"
#include "common/Formato.h"
#include "data/DB_Dll.h"
#include "data/ValorSql.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/VbError.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "pricelists/FormulaPrecio.h"
#include "pricelists/PoliticasPrecios.h"

namespace articulos_super {

namespace {

int ventaIndice(const QStringList& titulos, const QString& titulo) {
  const QString buscado = vb::Trim(titulo);
  for (int i = 0; i < titulos.size(); ++i)
    if (vb::Trim(titulos[i]).compare(buscado, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// A price as the grid shows it with `decimales` and reads it back.
vb::Currency ventaRedondea(vb::Currency v, float decimales) {
  return common::RedondeaMoneda(v, vb::Variant(decimales));
}

QString ventaFecha(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return QString();
  return v.toDate().date().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

std::optional<std::array<int, 4>> ClasesVentaSuper::Numeros() const {
  std::array<int, 4> n{};
  const std::array<const QString*, 4> textos{&venta, &compulsa, &sugerido, &oferta};
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    n[i] = vb::Trim(*textos[i]).toInt(&ok);
    // The class names a column of the statement: only 1 to 8 may reach it.
    if (!ok || n[i] < 1 || n[i] > 8) return std::nullopt;
  }
  return n;
}

QStringList TitulosVentas(const ClasesVentaSuper& clases, bool expandido) {
  const auto n = clases.Numeros();
  const auto nombre = [&](int i) { return n ? clases.nombres[(*n)[i] - 1] : QString(); };
  QStringList t{QStringLiteral("LISTA O GRUPO"), QStringLiteral("MKTEORICO"), QStringLiteral("MK REAL"),
                clases.nombreVenta, nombre(1), nombre(2), nombre(3),
                QStringLiteral("Oferta_Desde"), QStringLiteral("Oferta_Hasta")};
  if (!expandido) {
    if (clases.ofertaPorDescuento)
      t << QStringLiteral("Cant. 1") << QStringLiteral("% Desc. 1") << QStringLiteral("Cant. 2")
        << QStringLiteral("% Desc. 2");
    else
      t << QStringLiteral("CantidadOf2") << QStringLiteral("Precio9") << QStringLiteral("CantidadOf3")
        << QStringLiteral("Precio10");
  }
  t << QStringLiteral("ConIVA") << QString() << QStringLiteral("ID");
  return t;
}

int IndiceGrid6(const QStringList& titulos, const QString& titulo) {
  const int i = ventaIndice(titulos, titulo);
  return i < 0 ? static_cast<int>(titulos.size()) : i;
}

int ColGrid(const QStringList& titulos, const QString& titulo) { return ventaIndice(titulos, titulo); }

bool ColEdit(const FilaVentaSuper& fila, const QString& titulo) {
  if (fila.nombre.isEmpty()) return false;
  const QString t = vb::Trim(titulo);
  for (const char* fija : {"LISTA O GRUPO", "ID", "POLITICAPRECIOS", "ConIva"})
    if (t.compare(QLatin1String(fija), Qt::CaseInsensitive) == 0) return false;
  return true;
}

ListasVentaSuper DatosPreciosVentaSuper::CargarListasDeVentas(const QString& idArticulo,
                                                              const ClasesVentaSuper& clases, const QString& grupo) {
  ListasVentaSuper r;
  r.expandido = !vb::Trim(grupo).isEmpty();
  const auto n = clases.Numeros();
  if (!n) return r;
  r.configuradas = true;

  // Lists and groups in one statement: the lists first (by code, then name,
  // when grouped), then the lists of a group, by name, of which only the
  // first of each run gives a row.
  QString precios;
  for (int i = 0; i < 4; ++i) precios += QStringLiteral("a.PRECIO%1 AS KT_P%2, ").arg((*n)[i]).arg(i);
  const QString columnas = QStringLiteral(
                               "a.MKTEORICO, a.UTILIDAD, ") +
                           precios +
                           QStringLiteral("a.FHOFERTADESDE, a.FHOFERTAHASTA, %1 a.CONIVA, a.ID, a.NOMBRE AS KT_NOMBRE ")
                               .arg(r.expandido ? QStringLiteral("NULL AS CANTIDADOF2, NULL AS PRECIO9, NULL AS "
                                                                 "CANTIDADOF3, NULL AS PRECIO10,")
                                                : QStringLiteral("b.CANTIDADOF2, b.PRECIO9, b.CANTIDADOF3, b.PRECIO10,"));
  const QString desde =
      r.expandido ? QStringLiteral("FROM VT_TARIFARIO2 a ")
                  : QStringLiteral("FROM VT_TARIFARIO2 a LEFT JOIN VT_TARIFARIO_ARTICULOS b ON a.IDARTICULO = "
                                   "b.IDARTICULO AND a.IDLISTA = b.IDLISTA AND a.TIPOLISTA = b.TIPOLISTA ");
  const QString comun = QStringLiteral("WHERE a.IDARTICULO = ? AND a.TIPOLISTA = 'V' AND a.ACTUALIZABASE <> 1 AND ");
  const QString sinGrupo = QStringLiteral("(a.GRUPO IS NULL OR a.GRUPO = ''%1)")
                               .arg(r.expandido ? QStringLiteral(" OR a.GRUPO = ?") : QString());
  const QString conGrupo = QStringLiteral("(a.GRUPO IS NOT NULL AND a.GRUPO <> ''%1)")
                               .arg(r.expandido ? QStringLiteral(" AND a.GRUPO <> ?") : QString());
  const QString sql =
      QStringLiteral("SELECT 0 AS KT_ORDEN, a.IDLISTA AS KT_LISTA, a.NOMBRE AS KT_FILA, ") + columnas + desde +
      comun + sinGrupo + QStringLiteral(" UNION ALL SELECT 1 AS KT_ORDEN, '' AS KT_LISTA, a.GRUPO AS KT_FILA, ") +
      columnas + desde + comun + conGrupo + QStringLiteral(" ORDER BY 1, 2, ") +
      // The expanded layout keeps no order of its own: the name keeps it stable.
      QStringLiteral("KT_NOMBRE");

  const QString codigo = corwprint::Utilidades::instancia().FormatoCodigo(idArticulo, 25);
  QList<vb::Variant> valores{vb::Variant(codigo)};
  if (r.expandido) valores << vb::Variant(grupo);
  valores << vb::Variant(codigo);
  if (r.expandido) valores << vb::Variant(grupo);

  auto& u = corwprint::Utilidades::instancia();
  ado::Recordset rs = valorsql::consulta(db_.gCnn(), sql, valores);
  QString anterior;
  bool hayAnterior = false;
  for (; valorsql::hayFila(rs); rs.MoveNext()) {
    FilaVentaSuper f;
    f.esGrupo = rs("KT_ORDEN").Value().toLong() == 1;
    f.nombre = vb::Trim(valorsql::sinNulo(rs("KT_FILA").Value()));
    if (f.esGrupo) {
      const QString g = valorsql::sinNulo(rs("KT_FILA").Value());
      if (hayAnterior && g.compare(anterior, Qt::CaseInsensitive) == 0) continue;
      anterior = g;
      hayAnterior = true;
    }
    f.mkTeorico = u.ValorMoneda(rs("MKTEORICO").Value());
    const vb::Variant mk = rs("UTILIDAD").Value();
    if (!mk.isNull()) f.mkReal = u.ValorMoneda(mk);
    for (int i = 0; i < 4; ++i) f.precios[i] = u.ValorMoneda(rs(QStringLiteral("KT_P%1").arg(i)).Value());
    f.ofertaDesde = ventaFecha(rs("FHOFERTADESDE").Value());
    f.ofertaHasta = ventaFecha(rs("FHOFERTAHASTA").Value());
    f.cantidadOf2 = vb::Trim(valorsql::sinNulo(rs("CANTIDADOF2").Value()));
    f.precio9 = vb::Trim(valorsql::sinNulo(rs("PRECIO9").Value()));
    f.cantidadOf3 = vb::Trim(valorsql::sinNulo(rs("CANTIDADOF3").Value()));
    f.precio10 = vb::Trim(valorsql::sinNulo(rs("PRECIO10").Value()));
    const vb::Variant iva = rs("CONIVA").Value();
    f.conIva = !iva.isNull() && iva.toBool();
    f.id = rs("ID").Value().toLong();
    r.filas.push_back(std::move(f));
  }
  return r;
}

vb::Currency CalPorcUtilidad(const AjustesVentaSuper& a, const ArticuloVentaSuper& art, vb::Currency base,
                             vb::Currency utilidad, vb::Currency final, bool calUtilidad, bool ventaConIva) {
  const vb::Currency cero;
  const bool conIva = ventaConIva && !art.exento;
  const vb::Currency tasa = art.tasaIva == cero ? vb::Currency::fromDouble(a.pIva) : art.tasaIva;
  if (!calUtilidad) {
    // No mark-up is the cost itself, VAT list or not; and no cost makes no
    // price of a mark-up (the article core gives the final price there).
    if (utilidad == cero) return base;
    if (base == cero) return cero;
  } else if (utilidad != cero && a.respetarMkup) {
    // The mark-up is kept: its price, in amount arithmetic.
    const vb::Currency sinIva = base + articulos::PorcentajeDe(base, utilidad);
    return conIva ? sinIva + articulos::PorcentajeDe(sinIva, tasa) : sinIva;
  }
  return articulos::PorcentajeUtilidad(base, utilidad, final, calUtilidad, conIva, tasa.toDouble(),
                                       a.decimalesArticulos);
}

void CalculaUtilidadGrid(std::vector<FilaVentaSuper>& filas, const AjustesVentaSuper& a,
                         const ArticuloVentaSuper& art, const EstadoGrillaVentas& estado) {
  if (estado.grabando) return;
  const vb::Currency c = art.costo;
  if (c == vb::Currency()) return;
  const float decMarkup = a.decimalesMarkup == 0 ? a.decimalesArticulos : a.decimalesMarkup;
  const vb::Currency cero;
  for (FilaVentaSuper& f : filas) {
    if (!f.mkReal) continue;
    const vb::Currency k = *f.mkReal;
    const vb::Currency v = f.venta();
    const auto markUpDeVenta = [&](float dec) {
      f.mkReal = ventaRedondea(CalPorcUtilidad(a, art, c, cero, v, true, f.conIva), dec);
    };
    if (estado.columnaMkReal) {
      const vb::Currency p = CalPorcUtilidad(a, art, c, k, v, false, f.conIva);
      if (estado.editandoMkReal) f.venta() = ventaRedondea(p, a.decimalesArticulos);
    } else if (a.respetarMkup && estado.respetarVenta) {
      markUpDeVenta(decMarkup);
    } else if (a.respetarMkup && k != cero) {
      f.venta() = ventaRedondea(CalPorcUtilidad(a, art, c, k, v, true, f.conIva), a.decimalesArticulos);
    } else if (a.respetarMkup) {
      f.venta() = ventaRedondea(c, a.decimalesArticulos);
    } else {
      f.mkReal = ventaRedondea(CalPorcUtilidad(a, art, c, k, v, true, f.conIva), a.decimalesArticulos);
    }
  }
  RedondearColumnaVenta(filas);
}

void RedondearColumnaVenta(std::vector<FilaVentaSuper>& filas) {
  for (FilaVentaSuper& f : filas) {
    if (!f.mkReal) continue;
    try {
      f.venta() = RedondearPrecio(f.venta());
    } catch (const vb::VbError&) {
      // A price the rule cannot round keeps its value; the others go on.
    }
  }
}

QString TextoImporteVenta(vb::Currency v) { return FormulaPrecio::TextoNumero(v); }

}  // namespace articulos_super
