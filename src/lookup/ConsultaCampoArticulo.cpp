#include "ConsultaCampoArticulo.h"

#include "SubConsultaLike.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/vb/Strings.h"

namespace lookup {

namespace {

bool esArticulos(const QString& tabla) {
  return vb::EqualsNoCase(tabla, u"V_MA_ARTICULOS") || vb::EqualsNoCase(tabla, u"V_MA_ARTICULOS_Insumos");
}

bool esCuentas(const QString& tabla) { return vb::EqualsNoCase(tabla, u"MA_CUENTAS"); }

}  // namespace

bool EsConsultaArticuloOCuenta(const QString& Tabla) {
  const QString tabla = vb::Trim(Tabla);
  return esArticulos(tabla) || esCuentas(tabla);
}

QString FiltroCuentasDeCampo(const QString& DatoCampo) {
  return vb::EqualsNoCase(DatoCampo, u"CUENTACONTABLE") || vb::EqualsNoCase(DatoCampo, u"CUENTACONTABLEC")
             ? QStringLiteral("  TITULO = 0 ")
             : QStringLiteral("  TIPOVISTA = 'PR' ");
}

void ConsultaArticuloOCuenta(const QString& Tabla, const QString& DatoCampo, const QString& Texto, bool PorCodigo,
                             QString& Resultado) {
  const QString tabla = vb::Trim(Tabla);
  if (esArticulos(tabla)) {
    SubConsultaLike(QStringLiteral("V_MA_Articulos"), Texto, Resultado, 0, PorCodigo);
    corwprint::DialogoConsulta::instancia().CampoClave = QStringLiteral("IdArticulo");
  } else if (esCuentas(tabla)) {
    SubConsultaLike(QStringLiteral("ma_cuentas"), Texto, Resultado, 0, false, FiltroCuentasDeCampo(DatoCampo));
  }
}

}  // namespace lookup
