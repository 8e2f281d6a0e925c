#include "articles/costos/Cotizaciones.h"

#include "articles/costos/CostosPorInsumos.h"
#include "articles/costos/Lectura.h"
#include "common/Auditoria.h"
#include "common/Formato.h"
#include "data/Accesos.h"
#include "replication/Replicacion.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/ado/Connection.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

namespace articulos {

const std::array<const char*, kInsumosCotizacion> kCamposInsumo = {
    "COT_MATERIAL", "COT_CODIMPRESION", "COT_EXTRUSION", "COT_OTROS1", "COT_OTROS2",
    "COT_OTROS3",   "COT_OTROS4",       "COT_OTROS5",    "COT_OTROS6", "COT_OTROS7"};

namespace {

// The stored price of each input, by input ("" where none is kept).
const std::array<const char*, kInsumosCotizacion> kCostosInsumo = {
    "", "", "COT_COSTOEXTRUSION", "COT_COSTOOTROS1", "COT_COSTOOTROS2",
    "COT_COSTOOTROS3", "COT_COSTOOTROS4", "COT_COSTOOTROS5", "COT_COSTOOTROS6", "COT_COSTOOTROS7"};

vb::Currency importeDe(const ado::Recordset& rs, const char* col) {
  return accesos::util().ValorMoneda(rs(QLatin1String(col)).Value());
}

}  // namespace

std::optional<CotizacionBolsas> Cotizaciones::Lee(const QString& codigo) const {
  ado::Recordset rs = lectura::leer(db_, QStringLiteral("SELECT * FROM V_MV_COTIZAR WHERE IDARTICULO = ") +
                                             valorsql::texto(db_, CodigoGuardado(codigo)));
  if (rs.Eof()) return std::nullopt;
  const auto t = [&](const char* col) { return lectura::columna(rs, col); };
  CotizacionBolsas c;
  c.idArticulo = t("IDARTICULO");
  c.observaciones = t("COT_OBSERVACIONES");
  c.fecha = t("COT_FECHA");
  c.lista = vb::Trim(t("COT_LISTA"));
  c.color = t("COT_COLOR");
  for (int i = 0; i < kInsumosCotizacion; ++i) {
    c.codigos[i] = vb::Trim(t(kCamposInsumo[i]));
    if (*kCostosInsumo[i]) c.costosInsumo[i] = importeDe(rs, kCostosInsumo[i]);
  }
  c.bolsas = importeDe(rs, "COT_BOLSAS");
  c.ancho = importeDe(rs, "COT_ANCHO");
  c.largo = importeDe(rs, "COT_LARGO");
  c.micrones = importeDe(rs, "COT_MICRONES");
  c.pesoEsp = importeDe(rs, "COT_PESOESP");
  c.colorPor = importeDe(rs, "COT_COLORPOR");
  c.colorValorKg = importeDe(rs, "COT_COLORVALORKG");
  const vb::Variant caras = rs(QStringLiteral("COT_CARAS")).Value();
  c.caras = caras.isNull() ? QString() : QString::number(caras.toInteger());
  c.cantidades = {importeDe(rs, "COT_CANT5"), importeDe(rs, "COT_CANT6"), importeDe(rs, "COT_CANT7")};
  c.porRecargo = importeDe(rs, "COT_PORRECARGO");
  c.porUtilidad = importeDe(rs, "COT_PORUTILIDAD");
  c.porRecargoVs = importeDe(rs, "COT_PORRECARGOVS");
  c.costoMat = importeDe(rs, "COT_COSTOMAT");
  c.costoMaterial = importeDe(rs, "COT_COSTOMATERIAL");
  c.totalCaras = importeDe(rs, "COT_TOTALCARAS");
  c.costoImp = importeDe(rs, "COT_COSTOIMP");
  c.costoImpresion = importeDe(rs, "COT_COSTOIMPRESION");
  return c;
}

void Cotizaciones::Graba(const CotizacionBolsas& c) const {
  const auto txt = [this](const QString& v) { return valorsql::texto(db_, v); };
  const auto imp = [this](const vb::Currency& v) { return valorsql::importe(db_, vb::Variant(v)); };
  const QString codigo = CodigoGuardado(c.idArticulo);
  QStringList columnas{"IDARTICULO", "COT_OBSERVACIONES", "COT_FECHA", "COT_LISTA", "COT_COLOR"};
  // A blank code names nothing: it is stored as no code, as a quotation
  // read and stored again must keep it.
  const auto codigoDe = [&](const QString& v, const QString& guardado) {
    return vb::Trim(v).isEmpty() ? QStringLiteral("NULL") : txt(guardado);
  };
  QStringList valores{txt(codigo), txt(c.observaciones), txt(vb::Trim(c.fecha)),
                      codigoDe(c.lista, accesos::util().FormatoCodigo(vb::Trim(c.lista), 4)), txt(vb::Trim(c.color))};
  for (int i = 0; i < kInsumosCotizacion; ++i) {
    columnas << QLatin1String(kCamposInsumo[i]);
    valores << codigoDe(c.codigos[i], CodigoGuardado(c.codigos[i]));
    if (*kCostosInsumo[i]) {
      columnas << QLatin1String(kCostosInsumo[i]);
      valores << imp(c.costosInsumo[i]);
    }
  }
  const std::pair<const char*, const vb::Currency*> importes[] = {
      {"COT_BOLSAS", &c.bolsas},           {"COT_ANCHO", &c.ancho},
      {"COT_LARGO", &c.largo},             {"COT_MICRONES", &c.micrones},
      {"COT_PESOESP", &c.pesoEsp},         {"COT_COLORPOR", &c.colorPor},
      {"COT_COLORVALORKG", &c.colorValorKg}, {"COT_CANT5", &c.cantidades[0]},
      {"COT_CANT6", &c.cantidades[1]},     {"COT_CANT7", &c.cantidades[2]},
      {"COT_PORRECARGO", &c.porRecargo},   {"COT_PORUTILIDAD", &c.porUtilidad},
      {"COT_PORRECARGOVS", &c.porRecargoVs}, {"COT_COSTOMAT", &c.costoMat},
      {"COT_COSTOMATERIAL", &c.costoMaterial}, {"COT_TOTALCARAS", &c.totalCaras},
      {"COT_COSTOIMP", &c.costoImp},       {"COT_COSTOIMPRESION", &c.costoImpresion}};
  for (const auto& [col, v] : importes) {
    columnas << QLatin1String(col);
    valores << imp(*v);
  }
  columnas << QStringLiteral("COT_CARAS");
  valores << (vb::Trim(c.caras).isEmpty() ? QStringLiteral("NULL")
                                          : valorsql::entero(db_, static_cast<std::int64_t>(vb::Val(c.caras))));

  QStringList guion;
  const auto ejecutar = [&](const QString& sql, long* cambiadas = nullptr) {
    guion << sql;
    if (!db_.EjecutaConsultaSQL(sql, cambiadas)) throw db_.ErrorDeEjecucion();
  };
  const QString color = vb::Trim(c.color);
  trabajo::UnidadDeTrabajo unidad(db_);
  const trabajo::Resultado hecho = unidad.Correr([&](trabajo::UnidadDeTrabajo&) {
    ejecutar(QStringLiteral("DELETE FROM V_MV_COTIZAR WHERE IDARTICULO = ") + txt(codigo));
    ejecutar(QStringLiteral("INSERT INTO V_MV_COTIZAR (") + columnas.join(u',') + QStringLiteral(") VALUES (") +
             valores.join(u',') + u')');
    // A quotation without a colour names none in the colour table.
    if (!color.isEmpty()) {
      long cambiadas = 0;
      ejecutar(QStringLiteral("UPDATE V_TA_COLORES SET PORCENTAJE = ") + imp(c.colorPor) + QStringLiteral(", VALOR = ") +
                   imp(c.colorValorKg) + QStringLiteral(" WHERE COLOR = ") + txt(color),
               &cambiadas);
      if (cambiadas == 0)
        ejecutar(QStringLiteral("INSERT INTO V_TA_COLORES (COLOR, PORCENTAJE, VALOR) VALUES (") + txt(color) + u',' +
                 imp(c.colorPor) + u',' + imp(c.colorValorKg) + u')');
      ActualizaGEmpresas(QStringLiteral("V_TA_COLORES"), 1, {}, {}, {}, {}, {}, {},
                         QStringLiteral(" COLOR = ") + txt(color));
    }
  });
  if (const std::optional<vb::VbError>& e = hecho.error) {
    // Rolled back by now: the script the database refused is kept, as the
    // script it would have run, and the error goes to the caller's treatment.
    QString script = QStringLiteral("BEGIN TRANSACTION\r");
    for (const QString& s : guion) script += s + QStringLiteral("\r\r");
    common::GrabaAuxErr(script + u'\r',
                        vb::UCase(vb::App::EXEName()) + QStringLiteral(" - ACTUALIZARDATOS (ERROR:") + e->Description + u')',
                        0, QString());
    throw *e;
  }
}

void Cotizaciones::Borra(const QString& codigo) const {
  if (!db_.EjecutaConsultaSQL(QStringLiteral("DELETE FROM V_MV_COTIZAR WHERE IDARTICULO = ") +
                              valorsql::texto(db_, CodigoGuardado(codigo))))
    throw db_.ErrorDeEjecucion();
}

QString Cotizaciones::DescripcionArticulo(const QString& codigo) const {
  ado::Recordset rs = lectura::leer(db_, QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                                             valorsql::texto(db_, CodigoGuardado(codigo)));
  return rs.Eof() ? QString() : vb::Trim(lectura::columna(rs, "DESCRIPCION"));
}

bool Cotizaciones::ExisteArticulo(const QString& codigo) const {
  ado::Recordset rs = lectura::leer(db_, QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                                             valorsql::texto(db_, CodigoGuardado(codigo)));
  return !rs.Eof();
}

std::optional<QString> Cotizaciones::Rechazo(const QString& campo, const QString& texto) {
  const QString t = vb::Trim(texto);
  const double n = vb::Val(t);
  if (vb::EqualsNoCase(campo, u"IDArticulo") && t.isEmpty()) return QStringLiteral(" Debe informar el Codigo!");
  if ((vb::EqualsNoCase(campo, u"Cot_porRecargo") || vb::EqualsNoCase(campo, u"Cot_porRecargovs")) &&
      (n < 0 || n > 100))
    return QStringLiteral("El porcentaje de recargo debe estar entre 0 y 100");
  if (vb::EqualsNoCase(campo, u"Cot_porUtilidad") && n < 0)
    return QStringLiteral("El porcentaje de utilidad debe ser mayor o igual a 0");
  if (vb::EqualsNoCase(campo, u"Cot_Caras") && !t.isEmpty() && n != 1 && n != 2)
    return QStringLiteral("El valor de las caras debe ser entre 1 y 2");
  return std::nullopt;
}

QString Cotizaciones::ConsultaListasDeVenta() {
  return QStringLiteral("SELECT DISTINCT IDLISTA, NOMBRE FROM V_TARIFARIO WHERE TIPOLISTA = 'V'");
}

QString Cotizaciones::ConsultaColores() { return QStringLiteral("SELECT COLOR, PORCENTAJE, VALOR FROM V_TA_COLORES"); }

QString Cotizaciones::ConsultaArticulosDeLista() {
  return QStringLiteral("SELECT V_TARIFARIO.IDARTICULO, V_MA_ARTICULOS.DESCRIPCION AS DESCRIPCION FROM V_TARIFARIO "
                        "INNER JOIN V_MA_ARTICULOS ON V_TARIFARIO.IDARTICULO = V_MA_ARTICULOS.IDARTICULO WHERE "
                        "V_TARIFARIO.IDLISTA = ?");
}

ResultadoCotizacion Cotizaciones::Calcula(CotizacionBolsas& c, clsTotales& totales, const QString& moneda) {
  EntradaCotizacion e;
  e.pesoFactor = vb::Currency::fromDouble((c.ancho * c.largo * c.micrones * c.pesoEsp).toDouble() / 10000);
  e.metros = common::RedondeaMoneda(vb::Currency::fromDouble(c.largo.toDouble() * c.bolsas.toDouble() / 100), -1);
  e.codigos = c.codigos;
  e.colorPor = c.colorPor.toDouble();
  const vb::Currency valorKg = c.colorValorKg;
  e.colorValorKg = [valorKg] { return valorKg.toDouble(); };
  e.caras = vb::Val(c.caras);
  e.cantidades = c.cantidades;
  e.porRecargo = c.porRecargo.toDouble();
  e.porUtilidad = c.porUtilidad;
  const ResultadoCotizacion r = Cotiza(e, PrecioDeLista(totales, vb::Trim(c.lista), c.fecha, moneda));
  c.costoMat = r.precios[kMaterial];
  c.costoMaterial = r.totalMaterial;
  c.totalCaras = r.segundaCara;
  c.costoImp = r.unitImpresion;
  c.costoImpresion = r.totalImpresion;
  for (int i = kExtrusion; i < kInsumosCotizacion; ++i) c.costosInsumo[i] = r.precios[i];
  c.costosInsumo[kOtros3] = r.unitOtros3;
  c.costosInsumo[kOtros4] = r.unitOtros4;
  return r;
}

}  // namespace articulos
