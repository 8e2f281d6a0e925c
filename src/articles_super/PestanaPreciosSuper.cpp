#include "articles_super/PestanaPreciosSuper.h"

#include "articles/validation/ConsultasValidacion.h"
#include "common/Formato.h"
#include "lookup/BuscaRegistro.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"

namespace articulos_super {

namespace {

namespace cv = columnas_venta;

bool pestanaEs(const QString& a, const char* b) { return vb::EqualsNoCase(vb::Trim(a), QString::fromLatin1(b)); }

vb::Currency pestanaImporte(const QString& texto) {
  return corwprint::Utilidades::instancia().ValorMoneda(vb::Trim(texto));
}

}  // namespace

PropiedadesColumna PropiedadesVenta(const QString& titulo) {
  PropiedadesColumna p;
  p.dato = titulo;
  if (pestanaEs(titulo, "Oferta_Desde") || pestanaEs(titulo, "Oferta_Hasta")) {
    p.tag = QStringLiteral("Fecha");
    p.largo = 10;
  } else if (pestanaEs(titulo, "PoliticaPrecios")) {
    p.tag = QStringLiteral("V_Ta_PoliticaPrecios");
    p.largo = 4;
  } else {
    p.largo = 0;
  }
  return p;
}

bool CeldaVentaEditable(const FilaVentaSuper& fila, const QString& titulo) {
  if (vb::Trim(titulo).isEmpty()) return false;
  return ColEdit(fila, titulo);
}

bool MascaraFechaVenta(QString& texto, int KeyAscii) {
  if (KeyAscii == 8 || (texto.size() != 2 && texto.size() != 5)) return false;
  texto += u'/';
  return true;
}

QString TextoCeldaVenta(const FilaVentaSuper& f, int columna, bool expandido, int decimalesMarkUp,
                        int decimalesPrecio) {
  // Every amount of a column with the same decimals when they are given.
  const auto importe = [](const vb::Currency& v, int decimales) {
    return decimales < 0 ? TextoImporteVenta(v) : common::FmtMoneda(vb::Variant(v), vb::Variant(decimales));
  };
  if (columna == cv::kNombre) return f.nombre;
  if (columna == cv::kMkTeorico) return importe(f.mkTeorico, decimalesMarkUp);
  if (columna == cv::kMkReal) return f.mkReal ? importe(*f.mkReal, decimalesMarkUp) : QString();
  if (columna >= cv::kVenta && columna <= cv::kOferta)
    return importe(f.precios[size_t(columna - cv::kVenta)], decimalesPrecio);
  if (columna == cv::kOfertaDesde) return f.ofertaDesde;
  if (columna == cv::kOfertaHasta) return f.ofertaHasta;
  if (columna == cv::conIva(expandido)) return f.conIva ? QStringLiteral("SI") : QStringLiteral("NO");
  if (columna == cv::tipo(expandido)) return f.esGrupo ? QStringLiteral("G") : QStringLiteral("L");
  if (columna == cv::clave(expandido)) return f.id ? QString::number(f.id) : QString();
  if (!expandido) {
    switch (columna) {
      case cv::kCantidadOf2:
        return f.cantidadOf2;
      case cv::kPrecio9:
        return f.precio9;
      case cv::kCantidadOf3:
        return f.cantidadOf3;
      case cv::kPrecio10:
        return f.precio10;
      default:
        break;
    }
  }
  return QString();
}

void PonerCeldaVenta(FilaVentaSuper& f, int columna, bool expandido, const QString& texto) {
  const QString t = vb::Trim(texto);
  if (columna == cv::kMkTeorico) {
    f.mkTeorico = pestanaImporte(t);
  } else if (columna == cv::kMkReal) {
    f.mkReal = t.isEmpty() ? std::nullopt : std::optional<vb::Currency>(pestanaImporte(t));
  } else if (columna >= cv::kVenta && columna <= cv::kOferta) {
    f.precios[size_t(columna - cv::kVenta)] = pestanaImporte(t);
  } else if (columna == cv::kOfertaDesde) {
    f.ofertaDesde = t;
  } else if (columna == cv::kOfertaHasta) {
    f.ofertaHasta = t;
  } else if (!expandido && columna == cv::kCantidadOf2) {
    f.cantidadOf2 = t;
  } else if (!expandido && columna == cv::kPrecio9) {
    f.precio9 = t;
  } else if (!expandido && columna == cv::kCantidadOf3) {
    f.cantidadOf3 = t;
  } else if (!expandido && columna == cv::kPrecio10) {
    f.precio10 = t;
  }
}

CajasPoliticaSuper PoliticaHabilitaSuper(const articulos::PoliticaArticulo& p) {
  CajasPoliticaSuper c;
  if (!p.existe) return c;
  // Blanks around a variable make another formula, which locks the box.
  const auto propia = [](const QString& formula, const QString& variable) {
    return formula.isEmpty() || formula.compare(variable, Qt::CaseInsensitive) == 0;
  };
  c.costo = propia(p.formulaCosto, QStringLiteral("<COSTO>"));
  for (int n = 1; n <= 8; ++n)
    c.clases[size_t(n - 1)] =
        p.factores[size_t(n - 1)] <= vb::Currency() && propia(p.formulasClase[size_t(n - 1)], QStringLiteral("<CLASE%1>").arg(n));
  return c;
}

std::optional<std::array<QString, 3>> DescuentosProveedorSuper(const QString& cuenta) {
  QString codigo = vb::Trim(cuenta);
  if (codigo.isEmpty()) return std::nullopt;
  ado::Recordset rs;
  if (!lookup::ExisteCliPro(QStringLiteral("VT_PROVEEDORES"), codigo, &rs, true, 0)) return std::nullopt;
  std::array<QString, 3> d;
  for (int k = 0; k < 3; ++k)
    d[size_t(k)] = corwprint::Utilidades::instancia().SinNulo(rs(QStringLiteral("Dto%1").arg(k + 1)).Value()).toString();
  return d;
}

}  // namespace articulos_super
