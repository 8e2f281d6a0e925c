// The supermarket article's field rules beside the price rules: the article
// code, the sales grid's cells (no database), and the boxes, barcodes,
// components and tasks on the demo business, on SQLite and PostgreSQL.
#include "BaseSuperPrueba.h"

#include "articles_super/PreciosSuper.h"
#include "articles_super/ReglasCamposSuper.h"
#include "PreciosSuperPrueba.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"

#include <QSet>
#include <QStringList>
#include <functional>

namespace {

using articulos::FilaInsumo;
using articulos::FilaTarea;
using articulos_super::AjustesCamposSuper;
using articulos_super::CajasCamposSuper;
using articulos_super::CeldaVentasSuper;
using articulos_super::EstadoCamposSuper;
using articulos_super::ReglasCamposSuper;
using articulos_super::ResultadoCampoSuper;
using articulos_super::SituacionCodigo;
using articulos_super::SituacionInsumos;
using preciossuperprueba::importe;
using preciossuperprueba::t;

const QString kDesdeMayor = QStringLiteral("Fecha Oferta desde mayor a hasta, corrija el campo y vuelva a intentarlo");

// ---- without a database -----------------------------------------------------------------------

TEST(CamposSuper, TheCodeIsRequiredToSaveAndZeroFilledBeforeItIsLookedUp) {
  AjustesCamposSuper relleno;
  relleno.rellenarCodigo = true;
  relleno.anchoCodigo = 8;
  struct Caso {
    const char* valor;
    const char* descripcion;
    bool grabando;
    AjustesCamposSuper ajustes;
    bool valido, salir;
    const char* codigo;
  };
  const Caso casos[] = {
      {"45", "", false, relleno, true, false, "00000045"},
      {" 45 ", "", true, relleno, true, false, "00000045"},       // saving fills it too
      {"123456789", "", false, relleno, true, false, "123456789"},  // longer than the width
      {"AB-1", "", false, relleno, true, false, "AB-1"},           // no number
      {"12.5", "", false, relleno, true, false, "12.5"},           // only digits are filled
      {"45", "", false, {}, true, false, "45"},                    // the fill off
      {"", "LECHE", false, relleno, true, true, ""},               // empty: nothing happens
      {"", "", true, relleno, true, true, ""},                     // saving an empty window
      {"  ", "LECHE", true, relleno, false, false, ""},            // saving an article with no code
  };
  for (const Caso& c : casos) {
    const auto r = articulos_super::PreparaCodigo(QString::fromLatin1(c.valor), QString::fromLatin1(c.descripcion),
                                                  c.grabando, c.ajustes);
    EXPECT_EQ(r.valido, c.valido) << c.valor;
    EXPECT_EQ(r.salir, c.salir) << c.valor;
    EXPECT_EQ(r.codigo, QString::fromLatin1(c.codigo)) << c.valor;
    EXPECT_EQ(r.mensaje, c.valido ? QString() : QStringLiteral(" Debe informar el Codigo!")) << c.valor;
  }
}

CeldaVentasSuper celdaVentas(const char* columna, const char* valor, const char* desde = "", const char* hasta = "") {
  CeldaVentasSuper c;
  c.columna = QString::fromLatin1(columna);
  c.valor = QString::fromLatin1(valor);
  c.fila = {QString::fromLatin1(desde), QString::fromLatin1(hasta)};
  c.nombresClase = {QStringLiteral("LISTA"),  QStringLiteral("Clase 2"), QStringLiteral("Clase 3"),
                    QStringLiteral("OFERTA"), QStringLiteral("Clase 5"), QStringLiteral("Clase 6"),
                    QStringLiteral("Clase 7"), QStringLiteral("Clase 8")};
  c.ahora = vb::Date::fromQDateTime(QDateTime(QDate(2024, 5, 10), QTime(12, 0)));
  return c;
}

// The rules' boxes by data field and by place in Campos() are the same
// boxes, each its own; names are trimmed and compared ignoring case.
TEST(CamposSuper, EveryBoxByItsPlaceIsTheBoxOfItsDataField) {
  const auto recorrer = [](auto& c, const QStringList& campos) {
    QSet<const QString*> vistas;
    for (qsizetype i = 0; i < campos.size(); ++i) {
      QString* caja = c.Caja(i);
      ASSERT_NE(caja, nullptr) << campos.at(i).toStdString();
      EXPECT_EQ(c.Caja(campos.at(i)), caja) << campos.at(i).toStdString();
      EXPECT_EQ(c.Caja(u' ' + campos.at(i).toUpper() + u' '), caja) << campos.at(i).toStdString();
      EXPECT_FALSE(vistas.contains(caja)) << campos.at(i).toStdString();
      vistas.insert(caja);
    }
    EXPECT_EQ(c.Caja(campos.size()), nullptr);
    EXPECT_EQ(c.Caja(qsizetype(-1)), nullptr);
    EXPECT_EQ(c.Caja(QStringLiteral("PRECIO9")), nullptr);
  };
  CajasCamposSuper campos;
  recorrer(campos, CajasCamposSuper::Campos());
  const std::pair<const char*, const QString*> camposPorNombre[] = {
      {"IdArticulo", &campos.idArticulo},          {"CodigoBarraDun", &campos.codigoBarra[1]},
      {"CodigoBarra4", &campos.codigoBarra[5]},    {"CoefEAN1", &campos.coefEan[0]},
      {"CoefEAN4", &campos.coefEan[3]},            {"CuentaContableC", &campos.cuentaContableC},
      {"PuntoMaximo", &campos.puntoMaximo},        {"UD_TTE", &campos.udTte},
      {"CoefCpra", &campos.coef[0]},               {"CoefTTe", &campos.coef[2]}};
  for (const auto& [dato, caja] : camposPorNombre) EXPECT_EQ(campos.Caja(QLatin1String(dato)), caja) << dato;

  articulos_super::CajasPreciosSuper precios;
  recorrer(precios, articulos_super::CajasPreciosSuper::Campos());
  const std::pair<const char*, const QString*> preciosPorNombre[] = {
      {"Costo", &precios.costo},       {"precio1", &precios.precio[0]},  {"precio8", &precios.precio[7]},
      {"Impuestos", &precios.impuestos}, {"Dto1", &precios.dto[0]},      {"Dto9", &precios.dto[8]},
      {"Rec3", &precios.rec[2]},       {"FhDtoHasta", &precios.fhDtoHasta}, {"TasaIVA", &precios.tasaIva},
      {"M3", &precios.m3},             {"IdTarifaFlete", &precios.idTarifaFlete}};
  for (const auto& [dato, caja] : preciosPorNombre) EXPECT_EQ(precios.Caja(QLatin1String(dato)), caja) << dato;
}

TEST(CamposSuper, TheSalesGridCellsByTheirColumn) {
  struct Caso {
    CeldaVentasSuper celda;
    const char* mensaje;  // "" passes
    const char* hastaDespues;
  };
  const Caso casos[] = {
      {celdaVentas("LISTA", "12,5x"), "El valor del campo LISTA es Incorrecto", ""},
      {celdaVentas("lista", "", "", "x"), "", "x"},  // a blank price passes, whatever the row holds
      {celdaVentas("Clase 3", "12"), "", ""},
      {celdaVentas("Oferta_Desde", "", "01/05/2024", "20/05/2024"), "", ""},  // clearing the start clears the end
      {celdaVentas("Oferta_Desde", "10/05/2024", "", "09/05/2024"), kDesdeMayor.toUtf8().constData(), "09/05/2024"},
      {celdaVentas("Oferta_Hasta", "09/05/2024", "10/05/2024"), kDesdeMayor.toUtf8().constData(), ""},
      {celdaVentas("Oferta_Hasta", "10/05/2024", "10/05/2024"), "", ""},  // equal dates
      {celdaVentas("Oferta_Desde", "10/05/2024", "", "10/05/2024"), "", "10/05/2024"},
      {celdaVentas("Oferta_Desde", "10/05/2024"), "", ""},  // no end yet
      {celdaVentas("Oferta_Desde", "pronto"), "El valor del campo Oferta_Desde es Incorrecto", ""},
      {celdaVentas("Oferta_Hasta", "", "10/05/2024"), "Debe informar la Fecha Hasta", ""},
      {celdaVentas("Oferta_Hasta", ""), "", ""},
      {celdaVentas("Oferta_Hasta", "mañana", "10/05/2024"), "El valor del campo Oferta_Hasta es Incorrecto", ""},
      {celdaVentas("Oferta_Hasta", "12/05/2024"), "", ""},  // no start date: the end is taken
      // The other date cell of the row holds no date: refused, naming it.
      {celdaVentas("Oferta_Hasta", "12/05/2024", "ayer"), "El valor del campo Oferta_Desde es Incorrecto", ""},
      {celdaVentas("Oferta_Desde", "10/05/2024", "", "??"), "El valor del campo Oferta_Hasta es Incorrecto", "??"},
      {celdaVentas("MKTEORICO", "-1"), "El valor ingresado para el Mk Teórico debe ser entre 0 y 100.", ""},
      {celdaVentas("MKTEORICO", "100.01"), "El valor ingresado para el Mk Teórico debe ser entre 0 y 100.", ""},
      {celdaVentas("MKTEORICO", "100"), "", ""},
      {celdaVentas("MKTEORICO", ""), "", ""},
      {celdaVentas("MK REAL", "-500"), "", ""},  // no check of its own
      // Out of the amounts' range: refused, never taken unchecked.
      {celdaVentas("MKTEORICO", "99999999999999999999"),
       "No se pudo validar el campo MKTEORICO: Desbordamiento", ""},
  };
  for (const Caso& c : casos) {
    const auto r = articulos_super::ValidaCeldaVentas(c.celda);
    const QString esperado = QString::fromUtf8(c.mensaje);
    EXPECT_EQ(r.valido, esperado.isEmpty()) << c.celda.columna.toStdString() << " " << c.celda.valor.toStdString();
    EXPECT_EQ(r.mensaje, esperado) << c.celda.columna.toStdString() << " " << c.celda.valor.toStdString();
    EXPECT_EQ(r.titulo, QStringLiteral("Aviso al operador..."));
    EXPECT_EQ(r.fila.ofertaHasta, QString::fromLatin1(c.hastaDespues)) << c.celda.columna.toStdString();
    EXPECT_EQ(r.fila.ofertaDesde, c.celda.fila.ofertaDesde);
  }
}

TEST(CamposSuper, TheFlyerWarningOnTheOfferClassOfARunningInsert) {
  const auto aviso = [](CeldaVentasSuper c) {
    const auto r = articulos_super::ValidaCeldaVentas(c);
    EXPECT_TRUE(r.valido) << r.mensaje.toStdString();
    return r.mensaje;
  };
  CeldaVentasSuper c = celdaVentas("OFERTA", "90", "01/05/2024", "11/05/2024");
  c.nombreClaseOferta = QStringLiteral("Oferta");
  c.precioInsert = QStringLiteral("0.00");
  EXPECT_EQ(aviso(c), QString()) << "no flyer price";
  c.precioInsert = t("85.5");
  EXPECT_EQ(aviso(c), QStringLiteral("Atencion, el articulo esta en un Insert"));
  EXPECT_EQ(articulos_super::ValidaCeldaVentas(c).titulo, QStringLiteral("Aviso al Operador!"));
  c.fila.ofertaHasta = QStringLiteral("10/05/2024");  // ended this morning
  EXPECT_EQ(aviso(c), QString());
  c.fila.ofertaHasta.clear();
  EXPECT_EQ(aviso(c), QString()) << "no end date: no insert running";
  c.fila.ofertaHasta = QStringLiteral("20/05/2024");
  c.columna = QStringLiteral("LISTA");
  EXPECT_EQ(aviso(c), QString()) << "another class";
  // The offer class without a configured name never warns, though its
  // column carries the default name.
  c.columna = QStringLiteral("Clase 4");
  c.nombresClase[3] = QStringLiteral("Clase 4");
  c.nombreClaseOferta.clear();
  EXPECT_EQ(aviso(c), QString());
  // An end date that is no date is refused, never read as no flyer.
  c = celdaVentas("OFERTA", "90", "01/05/2024", "el viernes");
  c.nombreClaseOferta = QStringLiteral("OFERTA");
  c.precioInsert = QStringLiteral("1");
  const auto r = articulos_super::ValidaCeldaVentas(c);
  EXPECT_FALSE(r.valido);
  EXPECT_EQ(r.mensaje, QStringLiteral("El valor del campo Oferta_Hasta es Incorrecto"));
}

// ---- on the database --------------------------------------------------------------------------

// An EAN-13 with its check digit.
const QString kBarra = QStringLiteral("4006381333931");

class CamposSuperTest : public superprueba::BaseSuperPrueba {
 protected:
  CamposSuperTest() : BaseSuperPrueba(QStringLiteral("kt_super_campos"), QStringLiteral("super_campos")) {}
  static QString a25(const char* codigo) { return QString::fromLatin1(codigo).rightJustified(25, u' '); }
  void articulo(const QString& insert) {
    ejecutar(insert);
    alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'ZC%'"));
  }
  ResultadoCampoSuper valida(ReglasCamposSuper& reglas, const char* campo, const CajasCamposSuper& c,
                             const EstadoCamposSuper& e = {}) {
    const auto r = reglas.ValidaCampo(QString::fromLatin1(campo), c, e);
    EXPECT_TRUE(r) << campo;
    return r ? *r : ResultadoCampoSuper{};
  }
};

TEST_P(CamposSuperTest, AccountsStockLimitDescriptionAndUnits) {
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA) "
                          "VALUES ('2.1.1.0099', 'PV99', 'PROVEEDOR DE PRUEBA', 'PR')"));
  alTerminar(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO = '2.1.1.0099'"));
  ReglasCamposSuper reglas(db(), {});
  struct Caso {
    const char* campo;
    std::function<void(CajasCamposSuper&)> prepara;
    const char* mensaje;  // "" passes
    std::function<void(CajasCamposSuper&)> despues;  // the boxes after, from those before
    const char* foco;
    EstadoCamposSuper estado;
  };
  const auto escribe = [](const char* campo, const char* texto) {
    return [=](CajasCamposSuper& c) { *c.Caja(QString::fromLatin1(campo)) = QString::fromUtf8(texto); };
  };
  const auto nada = [](CajasCamposSuper&) {};
  EstadoCamposSuper grabando;
  grabando.grabando = true;
  EstadoCamposSuper minimoBloqueado;
  minimoBloqueado.puntoPedidoHabilitado = false;
  const auto unidades = [](const char* base, const char* compra, const char* stock, const char* transporte) {
    return [=](CajasCamposSuper& c) {
      c.idUnidad = QString::fromLatin1(base);
      c.udCpra = QString::fromLatin1(compra);
      c.udStock = QString::fromLatin1(stock);
      c.udTte = QString::fromLatin1(transporte);
      c.coef = {QStringLiteral("6"), QStringLiteral("12"), QStringLiteral("24")};
    };
  };
  const auto coeficientes = [](const char* compra, const char* stock, const char* transporte) {
    return [=](CajasCamposSuper& c) {
      c.coef = {QString::fromLatin1(compra), QString::fromLatin1(stock), QString::fromLatin1(transporte)};
    };
  };
  const Caso casos[] = {
      {"CuentaProveedor", escribe("CuentaProveedor", "2.1.1.0001"), "", nada, "CuentaProveedor", {}},
      // By its optional code: the box shows the account's own.
      {"CuentaProveedor", escribe("CuentaProveedor", " PV99 "), "", escribe("CuentaProveedor", "2.1.1.0099"),
       "CuentaProveedor", {}},
      // A client is no supplier; its code stays in the box.
      {"CuentaProveedor", escribe("CuentaProveedor", "1.1.4.0002"), "El Codigo Ingresado no Corresponde a un Proveedor ",
       nada, "CuentaProveedor", {}},
      {"CuentaProveedor", escribe("CuentaProveedor", "9.9.9"), "El Codigo Ingresado es inexistente!!!", nada,
       "CuentaProveedor", {}},
      {"CuentaProveedor", escribe("CuentaProveedor", "2.1.1.0001' OR '1'='1"), "El Codigo Ingresado es inexistente!!!",
       nada, "CuentaProveedor", {}},
      {"CuentaProveedor", escribe("CuentaProveedor", ""), "", nada, "", {}},
      {"CuentaContable", escribe("CuentaContable", "4.1.1.01"), "", nada, "", {}},
      {"CuentaContableC", escribe("CuentaContableC", "1.1.4"), "El Codigo Ingresado no es imputable", nada,
       "CuentaContableC", {}},
      // Its heading flag never set (Null): an account that takes postings.
      {"CuentaContableC", escribe("CuentaContableC", "EF"), "", escribe("CuentaContableC", "1.1.1.01"), "", {}},
      {"CuentaContable", escribe("CuentaContable", "0.0"), "El Codigo Ingresado es inexistente!!!", nada,
       "CuentaContable", {}},
      {"PuntoMaximo", [](CajasCamposSuper& c) { c.puntoPedido = QStringLiteral("10"); c.puntoMaximo = QStringLiteral("5"); },
       "El Stock Maximo no puede ser inferior al minimo!", nada, "PuntoMaximo", {}},
      {"PuntoMaximo", [](CajasCamposSuper& c) { c.puntoPedido = QStringLiteral("10"); c.puntoMaximo = QStringLiteral("5"); },
       "", nada, "", minimoBloqueado},
      {"PuntoMaximo", [](CajasCamposSuper& c) { c.puntoPedido = QStringLiteral("10"); c.puntoMaximo = QStringLiteral("0"); },
       "", nada, "", {}},
      {"PuntoMaximo", [](CajasCamposSuper& c) { c.puntoPedido = QStringLiteral("10"); c.puntoMaximo = QStringLiteral("10"); },
       "", nada, "", {}},
      {"PuntoMaximo", escribe("PuntoPedido", "10"), "", nada, "", {}},  // an empty maximum
      {"PuntoMaximo", escribe("PuntoMaximo", "99999999999999999999"),
       "No se pudo validar el campo PuntoMaximo: Desbordamiento", nada, "PuntoMaximo", {}},
      {"descripcion", escribe("IdArticulo", "ZC1"), " Debe informar la Descripción! ", nada, "descripcion", grabando},
      {"descripcion", escribe("IdArticulo", "ZC1"), "", nada, "", {}},  // while editing
      {"descripcion", nada, "", nada, "", grabando},                    // no code: nothing to save
      {"IdUnidad", escribe("IdUnidad", " "), "Debe Informar la Unidad!!!", nada, "IdUnidad", {}},
      {"IdUnidad", unidades("1", "1", "1", "1"), "", nada, "IdUnidad", {}},  // the base unit runs no rule
      {"CoefCpra", [&](CajasCamposSuper& c) { unidades("1", "1", "5", "7")(c); c.coef[0] = QStringLiteral("x1"); },
       "Debe ingresar un valor numérico!!!", nada, "CoefCpra", {}},
      {"CoefEAN2", escribe("CoefEAN2", "2a"), "Debe ingresar un valor numérico!!!", nada, "CoefEAN2", {}},
      {"CoefEAN2", escribe("CoefEAN2", ""), "", nada, "", {}},
      {"CoefEAN4", escribe("CoefEAN4", "0.5"), "", nada, "", {}},
      // The unit coefficient rules: equal units carry equal coefficients.
      {"UD_CPRA", unidades("1", "1", "5", "7"), "", coeficientes("1", "12", "24"), "", {}},
      {"UD_STOCK", unidades("1", "5", "5", "7"), "", coeficientes("6", "6", "24"), "", {}},
      {"CoefTTe", unidades("1", "1", "1", "1"), "", coeficientes("1", "1", "1"), "", {}},
      {"UD_TTE", unidades("", "", "5", "5"), "", coeficientes("1", "12", "12"), "", {}},
      {"CoefStk", unidades(" kg", "KG ", "5", "7"), "", coeficientes("1", "12", "24"), "", {}},
      {"CoefStk", unidades("1", "5", "6", "7"), "", coeficientes("6", "12", "24"), "", {}},
  };
  for (const Caso& c : casos) {
    CajasCamposSuper antes;
    c.prepara(antes);
    CajasCamposSuper despues = antes;
    c.despues(despues);
    const ResultadoCampoSuper r = valida(reglas, c.campo, antes, c.estado);
    const QString esperado = QString::fromUtf8(c.mensaje);
    EXPECT_EQ(r.mensaje, esperado) << c.campo << " " << antes.Caja(QString::fromLatin1(c.campo))->toStdString();
    EXPECT_EQ(r.valido, esperado.isEmpty()) << c.campo;
    EXPECT_EQ(r.foco, QString::fromLatin1(c.foco)) << c.campo;
    EXPECT_TRUE(r.cajas == despues) << c.campo << " " << antes.Caja(QString::fromLatin1(c.campo))->toStdString();
  }
  EXPECT_FALSE(reglas.ValidaCampo(QStringLiteral("Costo"), {}, {})) << "the price rules' field";
  EXPECT_FALSE(reglas.ValidaCampo(QStringLiteral("Presentacion"), {}, {}));
  EXPECT_FALSE(reglas.ValidaCampo(QStringLiteral("IdArticulo"), {}, {})) << "the code has its own steps";
}

TEST_P(CamposSuperTest, TheSupplierCodeTheLineAndTheBarcodes) {
  articulo(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CUENTAPROVEEDOR, CODIGOARTPROVEEDOR, "
                          "CODIGOBARRA, CODIGOBARRADUN) VALUES ('ZC1', 'ARTICULO ZC UNO', '2.1.1.0001', 'PRV-1', "
                          "'ZC-PROPIO', '%1')")
               .arg(a25("4006381333931")));
  AjustesCamposSuper estricto;
  estricto.validaCodigoBarra = true;
  ReglasCamposSuper reglas(db(), estricto);

  // The supplier's code: any other article's, a new one's too; the box is emptied.
  CajasCamposSuper p;
  p.cuentaProveedor = QStringLiteral("2.1.1.0001");
  p.codigoArtProveedor = QStringLiteral("PRV-1");
  for (const char* otro : {"ZC2", ""}) {
    p.idArticulo = QString::fromLatin1(otro);
    const auto r = valida(reglas, "CodigoArtProveedor", p);
    EXPECT_EQ(r.mensaje, QStringLiteral("El Codigo Ingresado para ese proveedor ya existe!!!")) << otro;
    EXPECT_EQ(r.cajas.codigoArtProveedor, QString()) << otro;
  }
  p.idArticulo = QStringLiteral("ZC1");
  EXPECT_TRUE(valida(reglas, "CodigoArtProveedor", p).valido) << "its own code";
  p.codigoArtProveedor = QStringLiteral("X' OR '1'='1");
  EXPECT_TRUE(valida(reglas, "CodigoArtProveedor", p).valido) << "a code, never a condition";
  p.codigoArtProveedor = QStringLiteral("PRV-1");
  p.idArticulo = QStringLiteral("ZC2");
  p.cuentaProveedor = QStringLiteral("2.1.1.0002");
  EXPECT_TRUE(valida(reglas, "CodigoArtProveedor", p).valido) << "another supplier's";

  // The line proposes the weighable flag to a new article only.
  CajasCamposSuper l;
  l.idRubro = QStringLiteral("4");
  EstadoCamposSuper alta;
  alta.esAlta = true;
  EXPECT_TRUE(valida(reglas, "IdRubro", l, alta).cajas.pesable);
  EXPECT_FALSE(valida(reglas, "IdRubro", l).cajas.pesable);
  l.idRubro = QStringLiteral("1");
  l.pesable = true;
  EXPECT_FALSE(valida(reglas, "IdRubro", l, alta).cajas.pesable);
  l.idRubro = QStringLiteral("99");
  EXPECT_TRUE(valida(reglas, "IdRubro", l, alta).cajas.pesable) << "no such line: nothing changes";

  // Barcodes.
  struct Caso {
    const char* campo;
    std::function<void(CajasCamposSuper&)> prepara;
    bool grabando;
    const char* mensaje;
  };
  const auto barra = [](int k, const QString& texto) {
    return [=](CajasCamposSuper& c) {
      c.idArticulo = QStringLiteral("ZC2");
      c.codigoBarra[std::size_t(k)] = texto;
    };
  };
  const Caso casos[] = {
      {"CodigoBarra", barra(0, QStringLiteral("400638133393")), false, "El Codigo de barra ingresado no es valido."},
      {"CodigoBarra1", barra(2, QStringLiteral("4006381333932")), false, "El Codigo de barra ingresado no es valido."},
      // Typed in another box of the same article, shown right-aligned there.
      {"CodigoBarra2",
       [&](CajasCamposSuper& c) { barra(3, kBarra)(c); c.codigoBarra[0] = a25("4006381333931"); }, false,
       "No puede haber dos Codigo de barra iguales."},
      // Another article's DUN: taken while editing, refused when saving.
      {"CodigoBarra", barra(0, kBarra), false, ""},
      {"CodigoBarra", barra(0, kBarra), true, "El Codigo de barras se repite en el artículo ZC1 - ARTICULO ZC UNO"},
      // Its own row is no repeat.
      {"CodigoBarraDun", [&](CajasCamposSuper& c) { barra(1, kBarra)(c); c.idArticulo = QStringLiteral("ZC1"); }, true,
       ""},
      // A weighable article's codes are not tested.
      {"CodigoBarra3", [&](CajasCamposSuper& c) { barra(4, QStringLiteral("2000123"))(c); c.pesable = true; }, true,
       ""},
      {"CodigoBarra4", barra(5, QStringLiteral("1' OR '1'='1")), false, "El Codigo de barra ingresado no es valido."},
      {"CodigoBarra4", barra(5, QString()), true, ""},
  };
  for (const Caso& c : casos) {
    CajasCamposSuper antes;
    c.prepara(antes);
    EstadoCamposSuper e;
    e.grabando = c.grabando;
    const auto r = valida(reglas, c.campo, antes, e);
    EXPECT_EQ(r.mensaje, QString::fromUtf8(c.mensaje)) << c.campo << " " << c.grabando;
    EXPECT_EQ(r.valido, r.mensaje.isEmpty());
    EXPECT_TRUE(r.cajas == antes) << c.campo;
  }
  // The other articles' six columns are one read.
  {
    CajasCamposSuper otra;
    barra(0, kBarra)(otra);
    EstadoCamposSuper e;
    e.grabando = true;
    sentencias();
    EXPECT_FALSE(valida(reglas, "CodigoBarra", otra, e).valido);
    EXPECT_EQ(sentencias().filter(QStringLiteral("V_MA_ARTICULOS"), Qt::CaseInsensitive).size(), 1);
  }
  // Without the setting any text passes the check digit.
  ReglasCamposSuper libre(db(), {});
  CajasCamposSuper b;
  b.codigoBarra[2] = QStringLiteral("400638133393");
  EXPECT_TRUE(valida(libre, "CodigoBarra1", b).valido);

  // The main barcode goes to the picture panel, and fetches a picture when none shows.
  b = {};
  b.codigoBarra[0] = QStringLiteral(" 7790001000012");
  b.pesable = true;
  auto r = valida(reglas, "CodigoBarra", b);
  EXPECT_EQ(r.barraImagen, b.codigoBarra[0]);
  EXPECT_TRUE(r.descargarImagen);
  EstadoCamposSuper conImagen;
  conImagen.tieneImagen = true;
  r = valida(reglas, "CodigoBarra", b, conImagen);
  EXPECT_EQ(r.barraImagen, b.codigoBarra[0]);
  EXPECT_FALSE(r.descargarImagen);
  EXPECT_FALSE(valida(reglas, "CodigoBarraDun", b).barraImagen);
}

TEST_P(CamposSuperTest, TheCodeOpensTheStoredArticleOrANewOne) {
  articulo(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('ZC1', 'ARTICULO ZC UNO')"));
  ReglasCamposSuper reglas(db(), {});
  SituacionCodigo s;
  s.solapaPrecios = 1;
  auto r = reglas.AbreCodigo(QStringLiteral("ZC1"), true, QStringLiteral("ARTICULO ZC UNO"), s);
  EXPECT_TRUE(r.valido);
  EXPECT_EQ(r.lblArt, QStringLiteral("ZC1 ARTICULO ZC UNO"));
  EXPECT_TRUE(r.cargar && r.datosPrecios);
  EXPECT_FALSE(r.esAlta || r.inicializaDetalle || r.avisarAlta || r.primeraSolapa || r.altaRapida ||
               r.puntosPorDeposito);

  // The demo's article 393 keeps its stock limits per depot.
  EXPECT_TRUE(reglas.AbreCodigo(a25("393"), true, QStringLiteral("X"), {}).puntosPorDeposito);

  // A new code; announced when the window keeps its values.
  s.limpiar = true;
  r = reglas.AbreCodigo(QStringLiteral("ZC-NUEVO"), false, QString(), s);
  EXPECT_TRUE(r.valido && r.esAlta && r.inicializaDetalle && r.avisarAlta && r.primeraSolapa);
  EXPECT_EQ(r.lblArt, QStringLiteral("ZC-NUEVO"));
  EXPECT_FALSE(r.cargar || r.datosPrecios || r.altaRapida);
  // A long new code is usually a barcode: the quick creation is offered.
  EXPECT_TRUE(reglas.AbreCodigo(QStringLiteral("779000100001"), false, QString(), {}).altaRapida);
  EXPECT_FALSE(reglas.AbreCodigo(QStringLiteral("77900010000"), false, QString(), {}).altaRapida);

  // Saving a new article whose code another user stored meanwhile.
  SituacionCodigo grabando;
  grabando.grabando = true;
  grabando.esAlta = true;
  r = reglas.AbreCodigo(QStringLiteral("ZC1"), true, QStringLiteral("ARTICULO ZC UNO"), grabando);
  EXPECT_FALSE(r.valido);
  EXPECT_TRUE(r.codigoRepetido && r.esAlta);
  EXPECT_EQ(r.mensaje,
            QStringLiteral(" El Codigo informado ya fue utilizado, por favor cambie el mismo y vuelva a grabar!"));
  // Saving a stored one loads nothing.
  grabando.esAlta = false;
  r = reglas.AbreCodigo(QStringLiteral("ZC1"), true, QStringLiteral("ARTICULO ZC UNO"), grabando);
  EXPECT_TRUE(r.valido);
  EXPECT_FALSE(r.cargar || r.esAlta || r.datosPrecios || r.primeraSolapa || r.inicializaDetalle);
}

TEST_P(CamposSuperTest, TheComponentCells) {
  articulo(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO) VALUES "
                          "('ZCP', 'PRODUCTO', '   1', 0), ('ZC1', 'HARINA', '   1', 10), "
                          "('ZC2', 'AZUCAR', '   1', 4)"));
  ReglasCamposSuper reglas(db(), {});
  SituacionInsumos s;
  s.codigoArticulo = QStringLiteral("ZCP");
  const QList<FilaInsumo> filas{{QStringLiteral("ZC1"), QStringLiteral("HARINA"), QStringLiteral("   1"),
                                 QStringLiteral("2"), {}},
                                {QStringLiteral("ZC2"), QStringLiteral("AZUCAR"), QStringLiteral("   1"),
                                 QStringLiteral("1"), {}}};
  const auto insumo = [&](const char* campo, const char* valor, int fila, const SituacionInsumos& si) {
    const auto r = reglas.ValidaInsumo(QString::fromLatin1(campo), QString::fromLatin1(valor), filas, fila, si);
    EXPECT_TRUE(r) << campo;
    return r ? *r : articulos_super::ResultadoFilaSuper{};
  };
  const auto igual = [](const FilaInsumo& a, const FilaInsumo& b) {
    return a.codigo == b.codigo && a.descripcion == b.descripcion && a.unidad == b.unidad && a.cantidad == b.cantidad;
  };

  // Refusals leave the row as it was.
  struct Rechazo {
    const char* campo;
    const char* valor;
    int fila;
    const char* mensaje;
  };
  const Rechazo rechazos[] = {
      {"INSUMO_IDArticulo", "ZC9", 1, "Codigo Inexistente! "},
      {"INSUMO_IDArticulo", "ZCP", 1, "El codigo de Insumo no puede ser el mismo que lo contiene! "},
      {"INSUMO_IDArticulo", "ZC1", 1, "El insumo ya ha sido informado!"},
      {"INSUMO_IDUnidad", "", 0, " Debe informar el Codigo!"},
      {"INSUMO_IDUnidad", "99", 0, "Codigo de Unidad Inexistente! "},
      {"INSUMO_IDUnidad", "2", 0, "No tiene equivalencia informada"},
      {"INSUMO_Cantidad", "", 0, " Debe informar la Cantidad!"},
      {"INSUMO_Cantidad", "dos", 0, " Campo Cantidad: Ingrese un dato numerico!"},
  };
  for (const Rechazo& c : rechazos) {
    const auto r = insumo(c.campo, c.valor, c.fila, s);
    EXPECT_FALSE(r.valido) << c.campo << " " << c.valor;
    EXPECT_EQ(r.mensaje, QString::fromLatin1(c.mensaje)) << c.campo << " " << c.valor;
    EXPECT_TRUE(igual(r.insumo, filas.at(c.fila))) << c.campo << " " << c.valor;
    EXPECT_FALSE(r.importeTexto || r.calculaCosto) << c.campo;
  }
  // The product's own code, shown right-aligned in its box.
  SituacionInsumos alineado = s;
  alineado.codigoArticulo = QStringLiteral("   ZCP");
  EXPECT_FALSE(insumo("INSUMO_IDArticulo", "ZCP", 1, alineado).valido);

  // A code: the component's description, unit and stored cost.
  auto r = insumo("INSUMO_IDArticulo", " ZC2 ", 1, s);
  EXPECT_TRUE(r.valido) << r.mensaje.toStdString();
  EXPECT_EQ(r.insumo.codigo, QStringLiteral("ZC2"));
  EXPECT_EQ(r.insumo.descripcion, QStringLiteral("AZUCAR"));
  EXPECT_EQ(r.insumo.unidad.trimmed(), QStringLiteral("1"));
  EXPECT_EQ(r.importe, importe("4"));
  // Clearing it empties the row.
  r = insumo("INSUMO_IDArticulo", "", 0, s);
  EXPECT_TRUE(r.valido);
  EXPECT_TRUE(igual(r.insumo, {}));
  EXPECT_EQ(r.importeTexto, QString());

  // A quantity prices the row at the component's cost and passes it on.
  r = insumo("INSUMO_Cantidad", "3", 0, s);
  EXPECT_TRUE(r.valido) << r.mensaje.toStdString();
  EXPECT_EQ(r.insumo.cantidad, QStringLiteral("3"));
  EXPECT_EQ(r.importeTexto, t("30.00"));
  EXPECT_TRUE(r.calculaCosto && r.pasarCosto);
  r = insumo("INSUMO_IDUnidad", "1", 1, s);
  EXPECT_EQ(r.importeTexto, t("4.00"));

  // By percentage: shares up to 100 while editing, exactly 100 to save; no amount.
  SituacionInsumos porcentaje = s;
  porcentaje.porPorcentaje = true;
  QList<FilaInsumo> partes = filas;
  partes[0].cantidad = QStringLiteral("60");
  const auto cuota = [&](const char* valor, const SituacionInsumos& si) {
    return *reglas.ValidaInsumo(QStringLiteral("INSUMO_Cantidad"), QString::fromLatin1(valor), partes, 1, si);
  };
  EXPECT_EQ(cuota("50", porcentaje).mensaje, QStringLiteral(" La Suma de los porcentajes es Mayor a 100 %"));
  r = cuota("30", porcentaje);
  EXPECT_TRUE(r.valido);
  EXPECT_EQ(r.insumo.cantidad, QStringLiteral("30"));
  EXPECT_FALSE(r.importeTexto || r.calculaCosto);
  porcentaje.grabando = true;
  EXPECT_EQ(cuota("30", porcentaje).mensaje, QStringLiteral(" La Suma de los porcentajes es Menor a 100 %"));
  EXPECT_TRUE(cuota("40", porcentaje).valido);
  r = cuota("99999999999999999999", porcentaje);
  EXPECT_FALSE(r.valido);
  EXPECT_EQ(r.mensaje, QStringLiteral("No se pudo validar el campo INSUMO_Cantidad: Desbordamiento"));
  EXPECT_EQ(r.insumo.cantidad, QStringLiteral("1"));

  // A component no longer stored: its amount stays, no totals.
  QList<FilaInsumo> viejo{{QStringLiteral("ZC-IDO"), QStringLiteral("YA NO"), QStringLiteral("   1"), {}, {}}};
  r = *reglas.ValidaInsumo(QStringLiteral("INSUMO_Cantidad"), QStringLiteral("2"), viejo, 0, s);
  EXPECT_TRUE(r.valido);
  EXPECT_FALSE(r.importeTexto || r.calculaCosto);
  // A row without a component takes any quantity unchecked.
  QList<FilaInsumo> vacia{{}};
  EXPECT_TRUE(reglas.ValidaInsumo(QStringLiteral("INSUMO_Cantidad"), QStringLiteral("x"), vacia, 0, s)->valido);
  EXPECT_FALSE(reglas.ValidaInsumo(QStringLiteral("INSUMO_Descripcion"), QString(), filas, 0, s));
}

TEST_P(CamposSuperTest, TheTaskCells) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, VALORCOSTO) VALUES ('  77', 'HORNEADO', 100)"));
  alTerminar(QStringLiteral("DELETE FROM V_TA_TAREAS WHERE IDTAREA = '  77'"));
  ReglasCamposSuper reglas(db(), {});
  const QList<FilaTarea> filas{{QStringLiteral("77"), QStringLiteral("HORNEADO"), QStringLiteral("90"),
                                QStringLiteral("0"), {}},
                               {QStringLiteral("88"), QStringLiteral("BORRADA"), QStringLiteral("10"), {}, {}}};
  const auto tarea = [&](const char* campo, const char* valor, int fila, bool grabando = false) {
    const auto r = reglas.ValidaTarea(QString::fromLatin1(campo), QString::fromLatin1(valor), filas, fila, grabando, 2);
    EXPECT_TRUE(r) << campo;
    return r ? *r : articulos_super::ResultadoFilaSuper{};
  };
  struct Rechazo {
    const char* campo;
    const char* valor;
    const char* mensaje;
  };
  const Rechazo rechazos[] = {
      {"TAREA_IDArticulo", "", " Debe informar el Codigo!"},
      {"TAREA_IDArticulo", "99", "Codigo Inexistente! "},
      {"TAREA_SEGUNDOS", "61", "Debe ingresar un valor entre 0 y 60 !!!"},
      {"TAREA_SEGUNDOS", "-1", "Debe ingresar un valor entre 0 y 60 !!!"},
      {"TAREA_SEGUNDOS", "treinta", "Debe ingresar un valor entre 0 y 60 !!!"},
      {"TAREA_MINUTOS", "noventa", " Campo Minutos: Ingrese un dato numerico!"},
      // Out of the amounts' range: refused with a message, nothing written.
      {"TAREA_MINUTOS", "922337203685477", "No se pudo calcular el costo: "},
  };
  for (const Rechazo& c : rechazos) {
    const auto r = tarea(c.campo, c.valor, 0);
    EXPECT_FALSE(r.valido) << c.campo << " " << c.valor;
    EXPECT_TRUE(r.mensaje.startsWith(QString::fromLatin1(c.mensaje)) && !r.mensaje.isEmpty())
        << c.campo << " " << c.valor << ": " << r.mensaje.toStdString();
    EXPECT_EQ(r.tarea.minutos, filas.at(0).minutos) << c.campo << " " << c.valor;
    EXPECT_EQ(r.tarea.segundos, filas.at(0).segundos) << c.campo << " " << c.valor;
    EXPECT_FALSE(r.importeTexto || r.calculaCosto) << c.campo;
  }
  auto r = tarea("TAREA_IDArticulo", "1", 0);
  EXPECT_TRUE(r.valido);
  EXPECT_EQ(r.tarea.tarea, QStringLiteral("1"));
  EXPECT_EQ(r.tarea.descripcion, QStringLiteral("CURADO DE MATE"));
  EXPECT_FALSE(r.importeTexto || r.calculaCosto) << "a code prices nothing";
  EXPECT_EQ(tarea("TAREA_IDArticulo", "1", 0, true).tarea.descripcion, QStringLiteral("HORNEADO")) << "saving";

  // 90 minutes and 30 seconds at 100 an hour: 1.5083 hours.
  r = tarea("TAREA_SEGUNDOS", "30", 0);
  EXPECT_TRUE(r.valido) << r.mensaje.toStdString();
  EXPECT_EQ(r.tarea.segundos, QStringLiteral("30"));
  EXPECT_EQ(r.importeTexto, t("150.83"));
  EXPECT_TRUE(r.calculaCosto);
  EXPECT_FALSE(r.pasarCosto);
  r = tarea("TAREA_SEGUNDOS", "60", 0);
  EXPECT_EQ(r.importeTexto, t("151.67"));
  r = tarea("TAREA_MINUTOS", "30", 0);
  EXPECT_EQ(r.tarea.minutos, QStringLiteral("30"));
  EXPECT_EQ(r.importeTexto, t("50.00"));
  // A task no longer in the catalogue: its cost stays, the totals follow.
  r = tarea("TAREA_MINUTOS", "20", 1);
  EXPECT_TRUE(r.valido);
  EXPECT_EQ(r.tarea.minutos, QStringLiteral("20"));
  EXPECT_FALSE(r.importeTexto);
  EXPECT_TRUE(r.calculaCosto);
}

TEST_P(CamposSuperTest, TheDescriptionsOfTheCodedBoxesReadEachTableOnce) {
  ReglasCamposSuper reglas(db(), {});
  const QList<articulos_super::CajaCodificada> cajas{
      {QStringLiteral("IdRubro"), QStringLiteral("v_ta_rubros"), QStringLiteral(" 1")},
      {QStringLiteral("IdUnidad"), QStringLiteral("V_ta_unidad"), QStringLiteral("1")},
      {QStringLiteral("UD_CPRA"), QStringLiteral("V_ta_unidad"), QStringLiteral("   7")},
      {QStringLiteral("UD_STOCK"), QStringLiteral("V_ta_unidad"), QStringLiteral("  ")},
      {QStringLiteral("UMCB2"), QStringLiteral("V_ta_unidad"), QStringLiteral("99")},
      {QStringLiteral("CuentaProveedor"), QStringLiteral("vt_proveedores"), QStringLiteral("2.1.1.0001")},
      {QStringLiteral("CuentaContable"), QStringLiteral("MA_CUENTAS"), QStringLiteral("9.9' OR '1'='1")},
      {QStringLiteral("IdFamilia"), QStringLiteral("V_TA_FAMILIAS"), QStringLiteral("0102")},
      {QStringLiteral("FhDtoDesde"), QStringLiteral("fecha"), QStringLiteral("01/05/2024")},
      {QStringLiteral("IdTipo"), QString(), QStringLiteral("1")},  // no tag: no look-up
  };
  sentencias();
  const articulos_super::RelacionesSuper r = reglas.VerRelacion(cajas);
  const QStringList leidas = sentencias();
  const auto etiqueta = [&r](const char* dato) {
    const qsizetype i = ReglasCamposSuper::EtiquetasSuper().indexOf(QString::fromLatin1(dato));
    EXPECT_GE(i, 0) << dato;
    return i < 0 ? std::nullopt : r.etiquetas[std::size_t(i)];
  };
  EXPECT_EQ(etiqueta("IdRubro"), QString::fromUtf8("ALMACÉN"));
  EXPECT_EQ(etiqueta("IdUnidad"), QStringLiteral("UNIDAD"));
  EXPECT_EQ(etiqueta("UD_CPRA"), QStringLiteral("DOCENA"));
  EXPECT_EQ(etiqueta("UD_STOCK"), QStringLiteral("..."));
  EXPECT_EQ(etiqueta("UMCB2"), QString());
  EXPECT_EQ(etiqueta("CuentaProveedor"), QString::fromUtf8("DISTRIBUIDORA DEL LITORAL S.A."));
  EXPECT_EQ(etiqueta("CuentaContable"), QString());
  EXPECT_EQ(etiqueta("IdFamilia"), QStringLiteral("ACEITES Y ADEREZOS (MKBase=45)"));
  EXPECT_EQ(r.markUpBaseFamilia, importe("45"));
  EXPECT_FALSE(etiqueta("IdTipo"));
  EXPECT_FALSE(etiqueta("UMCB1"));
  EXPECT_EQ(r.mensajes, QStringList({QStringLiteral("Codigo Inexistente, Tabla MA_CUENTAS"),
                                     QStringLiteral("Codigo Inexistente, Tabla V_ta_unidad")}));
  EXPECT_EQ(leidas.filter(QStringLiteral("V_TA_UNIDAD"), Qt::CaseInsensitive).size(), 1) << "four boxes, one read";

  // An emptied family box: no base mark-up any more.
  const auto sinFamilia = reglas.VerRelacion({{QStringLiteral("IdFamilia"), QStringLiteral("V_TA_FAMILIAS"), {}}});
  EXPECT_EQ(sinFamilia.markUpBaseFamilia, vb::Currency());
  EXPECT_FALSE(sinFamilia.hayError());
  const auto otra = reglas.VerRelacion({{QStringLiteral("IdFamilia"), QStringLiteral("V_TA_FAMILIAS"),
                                         QStringLiteral("ZZ99")}});
  EXPECT_EQ(otra.markUpBaseFamilia, vb::Currency());
  EXPECT_EQ(otra.mensajes, QStringList{QStringLiteral("Codigo Inexistente, Tabla V_TA_FAMILIAS")});
}

INSTANTIATE_TEST_SUITE_P(Motores, CamposSuperTest, KT_MOTORES);

}  // namespace
