// The article's field rules without a window, on the demo business: each
// rule's value, refusal with its message and focus, and what follows from a
// look-up found or not found.
#include "BaseArticulos.h"

#include "articles/AjustesArticulos.h"
#include "articles/validation/CostosDetalle.h"
#include "articles/validation/PreciosArticulo.h"
#include "articles/validation/ReglasArticulo.h"
#include "data/Sesion.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/App.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/VbError.h"
#include "sales/clsTotales.h"

#include <QHash>
#include <QStringList>

namespace articulosprueba {
namespace {

using articulos::ReglasArticulo;
using articulos::Resultado;
using Foco = Resultado::Foco;

// What a case expects: accepted (empty message) or refused, and the shown value.
struct Esperado {
  QString mensaje;
  std::optional<QString> valor = std::nullopt;
};

void compara(const Resultado& r, const Esperado& e, const std::string& donde) {
  EXPECT_EQ(r.valido, e.mensaje.isEmpty()) << donde;
  EXPECT_EQ(r.mensaje, e.mensaje) << donde;
  // A refusal takes the focus back to the box.
  if (!r.valido) {
    EXPECT_EQ(r.foco, Foco::Campo) << donde;
  }
  EXPECT_EQ(r.valor, e.valor) << donde;
}

class Reglas : public PruebaArticulos {
 protected:
  ReglasArticulo reglas() { return ReglasArticulo(sesion().gDB()); }
};

TEST_P(Reglas, AccountsShowTheStoredCodeAndRefuseMissingOrWrongKinds) {
  ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET CODIGOOPCIONAL = 'DL' WHERE CODIGO = '2.1.1.0001'"));
  alTerminar(QStringLiteral("UPDATE MA_CUENTAS SET CODIGOOPCIONAL = NULL WHERE CODIGO = '2.1.1.0001'"));
  const QString inexistente = QStringLiteral("El Codigo Ingresado es inexistente!!!");
  const QString noProveedor = QStringLiteral("El Codigo Ingresado no Corresponde a un Proveedor ");
  const QString noImputable = QStringLiteral("El Codigo Ingresado no es imputable");
  enum Regla { Proveedor, Contable, NuevaLista };
  struct Caso {
    Regla regla;
    const char* tecleado;
    Esperado esperado;
  };
  const Caso casos[] = {
      {Proveedor, "2.1.1.0001", {{}, QStringLiteral("2.1.1.0001")}},
      {Proveedor, "DL", {{}, QStringLiteral("2.1.1.0001")}},
      {Proveedor, "1.1.4.0002", {{}, QStringLiteral("1.1.4.0002")}},  // a client passes as supplier
      {Proveedor, "EF", {noProveedor, QStringLiteral("1.1.1.01")}},  // wrong kind: the stored code shown
      {Proveedor, "9.9.9", {inexistente}},
      {Proveedor, "", {}},
      {Contable, "4.1.1.01", {{}, QStringLiteral("4.1.1.01")}},
      {Contable, "2.1.1.0001", {{}, QStringLiteral("2.1.1.0001")}},
      {Contable, "2.1.1", {noImputable}},  // a heading keeps what was typed
      {Contable, "X'1", {inexistente}},
      {NuevaLista, "DL", {{}, QStringLiteral("2.1.1.0001")}},
      {NuevaLista, "1.1.2.01", {noProveedor, QStringLiteral("1.1.2.01")}},
      {NuevaLista, "NADA", {inexistente}},
  };
  ReglasArticulo r = reglas();
  for (const Caso& c : casos) {
    const QString t = QString::fromLatin1(c.tecleado);
    const Resultado res = c.regla == Proveedor ? r.CuentaProveedor(t)
                          : c.regla == Contable ? r.CuentaContable(t)
                                                : r.NLCCuentaProveedor(t);
    const std::string donde = std::to_string(c.regla) + " " + c.tecleado;
    compara(res, c.esperado, donde);
    // An accepted supplier keeps the focus on its box.
    if (c.regla == Proveedor && res.valido && !t.isEmpty()) {
      EXPECT_EQ(res.foco, Foco::Volver) << donde;
    }
  }
  EXPECT_EQ(r.NLCCuentaProveedor(QStringLiteral("2.1.1.0003")).descripcion, QStringLiteral("BEBIDAS DEL SUR S.R.L."));
  EXPECT_EQ(r.NLCCuentaProveedor(QStringLiteral("1.1.1.01")).descripcion, QStringLiteral("..."));
  EXPECT_EQ(r.NLCCuentaProveedor(QStringLiteral("NADA")).descripcion, QStringLiteral("..."));
}

TEST_P(Reglas, ASupplierCodeOfAnotherArticleIsRefusedAndCleared) {
  const QString donde10 = QStringLiteral(" WHERE IDARTICULO = '%1'").arg(codigoDemo(10));
  const QString proveedor = valor(QStringLiteral("SELECT CUENTAPROVEEDOR FROM V_MA_ARTICULOS") + donde10).trimmed();
  const QString antes = valor(QStringLiteral("SELECT CODIGOARTPROVEEDOR FROM V_MA_ARTICULOS") + donde10);
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOARTPROVEEDOR = %1")
                 .arg(antes == u"NULL" ? antes : u'\'' + QString(antes).replace(u'\'', QStringLiteral("''")) + u'\'') +
             donde10);
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOARTPROVEEDOR = 'O''X-7'") + donde10);
  ReglasArticulo r = reglas();
  const Resultado tomado = r.CodigoArtProveedor(QStringLiteral("O'X-7"), proveedor, QStringLiteral("393"));
  compara(tomado, {QStringLiteral("El Codigo Ingresado para ese proveedor ya existe!!!"), QString()}, "taken");
  compara(r.CodigoArtProveedor(QStringLiteral("O'X-7"), proveedor, QStringLiteral("10")), {}, "its own");
  compara(r.CodigoArtProveedor(QStringLiteral("O'X-7"), QStringLiteral("OTRO"), QStringLiteral("393")), {},
          "another supplier");
  compara(r.CodigoArtProveedor(QString(), proveedor, QStringLiteral("393")), {}, "empty");
}

TEST_P(Reglas, CategoryFamilyPolicyVatAndDescription) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, IDPOLITICA) VALUES ('ZZ', 'SIN POLITICA', NULL)"));
  alTerminar(QStringLiteral("DELETE FROM V_TA_FAMILIAS WHERE IDFAMILIA = 'ZZ'"));
  ReglasArticulo r = reglas();

  // The category's weighable flag, for a new article only; none for no category.
  using Marcas = QList<std::pair<QString, bool>>;
  EXPECT_EQ(r.Rubro(QStringLiteral("4"), true).marcas, (Marcas{{QStringLiteral("Pesable"), true}}));
  EXPECT_EQ(r.Rubro(QStringLiteral("2"), true).marcas, (Marcas{{QStringLiteral("Pesable"), false}}));
  EXPECT_TRUE(r.Rubro(QStringLiteral("99"), true).marcas.isEmpty());
  EXPECT_TRUE(r.Rubro(QStringLiteral("4'"), true).marcas.isEmpty());
  EXPECT_TRUE(r.Rubro(QStringLiteral("4"), false).marcas.isEmpty());

  // The family's policy goes to the policy box, which is validated next.
  const QString politica = valor(QStringLiteral("SELECT IDPOLITICA FROM V_TA_FAMILIAS WHERE IDFAMILIA = '0602'"));
  const Resultado familia = r.Familia(QStringLiteral("0602"), false);
  using Cajas = QList<std::pair<QString, QString>>;
  EXPECT_EQ(familia.cajas, (Cajas{{QStringLiteral("PoliticaPrecios"), politica}}));
  EXPECT_EQ(familia.validarDespues, QStringLiteral("PoliticaPrecios"));
  for (const char* sinCambio : {"ZZ", "NOHAY", ""}) {
    const Resultado f = r.Familia(QString::fromLatin1(sinCambio), false);
    EXPECT_TRUE(f.valido && f.cajas.isEmpty() && f.validarDespues.isEmpty()) << sinCambio;
  }
  EXPECT_TRUE(r.Familia(QStringLiteral("0602"), true).cajas.isEmpty()) << "left to the save";

  const QString existente = valor(QStringLiteral("SELECT MIN(CODIGO) FROM V_TA_POLITICAPRECIOS")).trimmed();
  compara(r.PoliticaPrecios(existente), {}, "policy");
  compara(r.PoliticaPrecios(QString()), {}, "no policy");
  compara(r.PoliticaPrecios(QStringLiteral("9999")), {QStringLiteral("La Politica informada no existe")}, "9999");

  const QString rango = QStringLiteral("Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100");
  const QString noHabilitada = QStringLiteral("Alicuota de IVA no habilitada en configuración");
  const std::pair<const char*, QString> tasas[] = {{"101", rango}, {"100.5", rango}, {"-1", rango},
                                                   {"15", noHabilitada}, {"21", {}}, {"0", {}}, {"", {}}};
  for (const auto& [tasa, mensaje] : tasas) compara(ReglasArticulo::TasaIva(QString::fromLatin1(tasa)), {mensaje}, tasa);

  compara(ReglasArticulo::Descripcion(QString()), {QStringLiteral(" Debe informar la Descripción! ")}, "blank");
  compara(ReglasArticulo::Descripcion(QStringLiteral("TORNILLO 3/8")), {}, "described");
}

TEST_P(Reglas, TheArticleCodeRefusesBlanksWhileSavingAndVariantCodes) {
  const Resultado vacio = ReglasArticulo::IdArticulo(QString(), false);
  EXPECT_TRUE(vacio.valido && vacio.salir);
  compara(ReglasArticulo::IdArticulo(QString(), true), {QStringLiteral(" Debe informar el Codigo!")}, "saving");
  compara(ReglasArticulo::IdArticulo(QStringLiteral("A1|M|40|ROJO"), false),
          {QStringLiteral(" CODIGO A1|M|40|ROJO NO MODIFICABLE, SOLO PUEDE MODIFICAR EL CODIGO PRINCIPAL A1")},
          "variant");
  const Resultado codigo = ReglasArticulo::IdArticulo(QStringLiteral("393"), false);
  EXPECT_TRUE(codigo.valido && !codigo.salir);
}

TEST_P(Reglas, BarcodesCheckDigitOwnBoxesAndOtherArticlesWhileSaving) {
  const QString noValido = QStringLiteral("El Código de barra ingresado no es válido.");
  const QString dos = QStringLiteral("No puede haber dos código de barra iguales.");
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRA2 = '%1' WHERE IDARTICULO = '%2'")
               .arg(QStringLiteral("7790001001023").rightJustified(25, u' '), codigoDemo(10)));
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET CODIGOBARRA2 = NULL WHERE IDARTICULO = '%1'").arg(codigoDemo(10)));
  const QString desc10 =
      valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(10)));

  ReglasArticulo r = reglas();
  QStringList preguntas;
  bool respuesta = false;
  const ReglasArticulo::Pregunta preguntar = [&](const QString& texto, const QString& titulo) {
    preguntas << titulo + u':' + texto;
    return respuesta;
  };
  ReglasArticulo::Barras b;
  b.articulo = QStringLiteral("393");
  // A stored code of digits is right-aligned in its box.
  b.otras = {{QStringLiteral("CodigoBarra"), QStringLiteral("7790001001030").rightJustified(25, u' ')},
             {QStringLiteral("CodigoBarra1"), QString()}};
  struct Caso {
    const char* nombre;
    QString campo;
    const char* codigo;
    bool estricto, responde, grabando;
    QString mensaje;
    int preguntas;
  };
  const Caso casos[] = {
      {"valid", "CodigoBarra1", "7790001001047", false, false, false, {}, 0},
      {"wrong digit, asked, no", "CodigoBarra1", "779000100102", false, false, false,
       QStringLiteral("Modifique el código de barra y vuelva a intentarlo."), 1},
      {"wrong digit, asked, yes", "CodigoBarra1", "779000100102", false, true, false, {}, 1},
      {"wrong digit, strict", "CodigoBarra1", "779000100102", true, true, false, noValido, 0},
      {"another box of its own", "CodigoBarra1", "7790001001030", false, false, false, dos, 0},
      {"its own box", "CodigoBarra", "7790001001030", false, false, false, {}, 0},
      {"another article, not saving", "CodigoBarra1", "7790001001023", false, false, false, {}, 0},
      {"another article, saving", "CodigoBarra1", "7790001001023", false, false, true,
       QStringLiteral("El código de barras se repite en el artículo 10 - ") + desc10, 0},
      {"free, saving", "CodigoBarra1", "7790001001047", false, false, true, {}, 0},
  };
  for (const Caso& c : casos) {
    preguntas.clear();
    respuesta = c.responde;
    b.estricto = c.estricto;
    b.grabando = c.grabando;
    compara(r.CodigoBarra(c.campo, QString::fromLatin1(c.codigo), b, preguntar), {c.mensaje}, c.nombre);
    EXPECT_EQ(preguntas.size(), c.preguntas) << c.nombre;
    if (c.preguntas) {
      EXPECT_EQ(preguntas.first(), QStringLiteral("ATENCIÓN:") + noValido + QStringLiteral("\r\n¿Desea continuar igualmente?"));
    }
  }
  // Labels sold by weight: no check at all.
  b.pesable = true;
  b.grabando = true;
  compara(r.CodigoBarra(QStringLiteral("CodigoBarra1"), QStringLiteral("7790001001030"), b, preguntar), {}, "weighed");
}

TEST_P(Reglas, UnitsAndTheirCoefficients) {
  compara(ReglasArticulo::IdUnidad(QString()), {QStringLiteral("Debe Informar la Unidad!!!")}, "no unit");
  compara(ReglasArticulo::IdUnidad(QStringLiteral("UN")), {}, "unit");
  const QString noNumerico = QStringLiteral("Debe ingresar un valor numérico!!!");
  compara(ReglasArticulo::Coeficiente(QStringLiteral("12,5X")), {noNumerico}, "text");
  compara(ReglasArticulo::Coeficiente(QStringLiteral("12")), {}, "number");
  compara(ReglasArticulo::Coeficiente(QString()), {}, "empty");

  using C = std::array<QString, 3>;
  const C tipeados{QStringLiteral("6"), QStringLiteral("12"), QStringLiteral("24")};
  struct Caso {
    const char *base, *compra, *stock, *tte;
    C esperado;
  };
  const Caso casos[] = {
      {"UN", "CJ", "BU", "PA", tipeados},
      {"UN", "un", "BU", "PA", {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("24")}},
      {"UN", "CJ", "CJ", "PA", {QStringLiteral("6"), QStringLiteral("6"), QStringLiteral("24")}},
      {"UN", "CJ", "BU", "BU", {QStringLiteral("6"), QStringLiteral("12"), QStringLiteral("12")}},
      {"UN", "UN", "UN", "UN", {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}},
      // Transport equal to purchase and to stock: the stock's coefficient, written last.
      {"UN", "CJ", "CJ ", "CJ", {QStringLiteral("6"), QStringLiteral("6"), QStringLiteral("6")}},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ReglasArticulo::CoeficientesUnidades(QString::fromLatin1(c.base), QString::fromLatin1(c.compra),
                                                   QString::fromLatin1(c.stock), QString::fromLatin1(c.tte), tipeados),
              c.esperado)
        << c.compra << " " << c.stock << " " << c.tte;
}

TEST_P(Reglas, ComponentAndTaskCells) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, VALORCOSTO) VALUES ('  98', 'ARMADO', 10)"));
  alTerminar(QStringLiteral("DELETE FROM V_TA_TAREAS WHERE IDTAREA = '  98'"));
  const QString falta = QStringLiteral(" Debe informar el Codigo!");
  const QString inexistente = QStringLiteral("Codigo Inexistente! ");
  ReglasArticulo r = reglas();

  compara(ReglasArticulo::InsumoDescripcion(QStringLiteral("tapa"), {QStringLiteral(" TAPA ")}),
          {QStringLiteral("El insumo (la descripcion) ya ha sido informado!")}, "repeated description");
  compara(ReglasArticulo::InsumoDescripcion(QStringLiteral("tapa"), {QStringLiteral("FONDO")}), {}, "description");

  const QString desc10 =
      valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(10)));
  const QString unidad10 =
      valor(QStringLiteral("SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(10))).trimmed();
  const Resultado insumo = r.InsumoArticulo(QStringLiteral("10"), QStringLiteral("393"), {QStringLiteral("11")});
  compara(insumo, {{}, QStringLiteral("10")}, "component");
  using Cajas = QList<std::pair<QString, QString>>;
  EXPECT_EQ(insumo.cajas, (Cajas{{QStringLiteral("INSUMO_Descripcion"), desc10},
                                 {QStringLiteral("INSUMO_IDUnidad"), unidad10}}));
  const Resultado libre = r.InsumoArticulo(QStringLiteral("*"), QStringLiteral("393"), {QStringLiteral("*")});
  compara(libre, {{}, QStringLiteral("*")}, "free text");
  EXPECT_TRUE(libre.cajas.isEmpty());
  compara(r.InsumoArticulo(QString(), QStringLiteral("393"), {}), {falta}, "empty");
  compara(r.InsumoArticulo(QStringLiteral("NOHAY'"), QStringLiteral("393"), {}), {inexistente}, "missing");
  compara(r.InsumoArticulo(QStringLiteral("393"), QStringLiteral("393"), {}),
          {QStringLiteral("El codigo de Insumo no puede ser el mismo que lo contiene! ")}, "itself");
  compara(r.InsumoArticulo(QStringLiteral("10"), QStringLiteral("393"), {QStringLiteral(" 10")}),
          {QStringLiteral("El insumo ya ha sido informado!")}, "twice");

  compara(r.InsumoUnidad(QStringLiteral("1")), {{}, QStringLiteral("1")}, "unit");
  compara(r.InsumoUnidad(QStringLiteral("ZZ'")), {QStringLiteral("Codigo de Unidad Inexistente! ")}, "no unit");
  compara(r.InsumoUnidad(QString()), {falta}, "blank unit");

  const QString clase = QStringLiteral("La Clase de precio informada es incorrecta\r\nDebe ser un número entre 0 y 8");
  for (const char* mala : {"9", "-1", "X", ""}) compara(ReglasArticulo::InsumoClase(QString::fromLatin1(mala)), {clase}, mala);
  compara(ReglasArticulo::InsumoClase(QStringLiteral("8")), {{}, QStringLiteral("8")}, "class 8");

  const QStringList otras{QStringLiteral("30"), QStringLiteral("50")};
  struct Cantidad {
    const char *valor, *codigo;
    bool porcentaje, grabando;
    Esperado esperado;
  };
  const Cantidad cantidades[] = {
      {"2", "10", false, false, {{}, QStringLiteral("2")}},
      {"", "10", false, false, {QStringLiteral(" Debe informar la Cantidad!")}},
      {"x", "10", false, false, {QStringLiteral(" Campo Cantidad: Ingrese un dato numerico!")}},
      {"", "", false, false, {}},  // a row without a component is not checked
      {"20", "10", true, true, {}},
      {"21", "10", true, false, {QStringLiteral(" La Suma de los porcentajes es Mayor a 100 %")}},
      {"10", "10", true, false, {}},
      {"10", "10", true, true, {QStringLiteral(" La Suma de los porcentajes es Menor a 100 %")}},
  };
  for (const Cantidad& c : cantidades)
    compara(ReglasArticulo::InsumoCantidad(QString::fromLatin1(c.valor), QString::fromLatin1(c.codigo), c.porcentaje,
                                           otras, c.grabando),
            c.esperado, std::string(c.valor) + "/" + c.codigo);

  const Resultado tarea = r.TareaArticulo(QStringLiteral("98"), false);
  EXPECT_EQ(tarea.cajas, (Cajas{{QStringLiteral("TAREA_Descripcion"), QStringLiteral("ARMADO")}}));
  EXPECT_TRUE(r.TareaArticulo(QStringLiteral("98"), true).cajas.isEmpty());
  compara(r.TareaArticulo(QStringLiteral("97'"), false), {inexistente}, "no task");
  compara(r.TareaArticulo(QString(), false), {falta}, "blank task");
  const QString segundos = QStringLiteral("Debe ingresar un valor entre 0 y 60 !!!");
  for (const char* malo : {"61", "-1", "x"}) compara(ReglasArticulo::TareaSegundos(QString::fromLatin1(malo)), {segundos}, malo);
  compara(ReglasArticulo::TareaSegundos(QStringLiteral("60")), {{}, QStringLiteral("60")}, "60");
  compara(ReglasArticulo::TareaSegundos(QString()), {{}, QString()}, "empty seconds");
}

TEST_P(Reglas, DiscountsAndTheChecksBeforeASave) {
  compara(ReglasArticulo::Descuento(QString()), {}, "empty");
  compara(ReglasArticulo::Descuento(QStringLiteral("10")), {{}, QStringLiteral("10")}, "10");
  compara(ReglasArticulo::Descuento(QStringLiteral("1O")), {QStringLiteral("Debe ingresar un valor numérico.")}, "1O");

  struct Caso {
    const char *cantidad, *clase, *cantidad1, *clase1;
    QString mensaje;
  };
  const Caso casos[] = {
      {"0", "0", "0", "0", {}},
      {"10", "2", "20", "3", {}},
      {"10", "2", "10", "3", QStringLiteral(" La cantidad condicional 1  debe ser mayor a la anterior")},
      {"10", "2", "20", "0", QStringLiteral(" La cantidad condicional 1  debe tener una clase de precios asociada")},
      {"10", "0", "0", "0", QStringLiteral(" La cantidad condicional   debe tener una clase de precios asociada")},
  };
  for (const Caso& c : casos)
    compara(ReglasArticulo::CondicionesMayor(QString::fromLatin1(c.cantidad), QString::fromLatin1(c.clase),
                                             QString::fromLatin1(c.cantidad1), QString::fromLatin1(c.clase1)),
            {c.mensaje}, std::string(c.cantidad) + "/" + c.cantidad1);

  compara(ReglasArticulo::SumaPorcentajesInsumos({QStringLiteral("40"), QStringLiteral("60")}), {}, "100");
  compara(ReglasArticulo::SumaPorcentajesInsumos({QStringLiteral("40"), QStringLiteral("61")}),
          {QStringLiteral(" La Suma de los porcentajes de Insumos es Mayor a 100 %")}, "101");
  compara(ReglasArticulo::SumaPorcentajesInsumos({QStringLiteral("40")}),
          {QStringLiteral(" La Suma de los porcentajes de Insumos es Menor a 100 %")}, "40");
}

// Each table is read once for every code its boxes hold.
TEST_P(Reglas, DescriptionsOfCodedBoxesReadEachTableOnce) {
  EXPECT_EQ(ReglasArticulo::ColumnaClave(QStringLiteral("ud_stock")), QStringLiteral("IDUNIDAD"));
  EXPECT_EQ(ReglasArticulo::ColumnaClave(QStringLiteral("CuentaProveedor")), QStringLiteral("CODIGO"));
  EXPECT_EQ(ReglasArticulo::ColumnaClave(QStringLiteral("IdRubro")), QStringLiteral("IdRubro"));
  const QString rubro4 = valor(QStringLiteral("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = '   4'"));
  const QString rubro2 = valor(QStringLiteral("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = '   2'"));
  const QString cuenta = valor(QStringLiteral("SELECT DESCRIPCION FROM MA_CUENTAS WHERE CODIGO = '2.1.1.0003'"));
  using R = ReglasArticulo::Relacion;
  const QList<R> relaciones{
      {QStringLiteral("V_TA_RUBROS"), QStringLiteral("IdRubro"), QStringLiteral("Descripcion"), QStringLiteral("4")},
      {QStringLiteral("MA_CUENTAS"), QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"), QStringLiteral("2.1.1.0003")},
      {QStringLiteral("V_TA_RUBROS"), QStringLiteral("IdRubro"), QStringLiteral("Descripcion"), QStringLiteral("2")},
      {QStringLiteral("V_TA_RUBROS"), QStringLiteral("IdRubro"), QStringLiteral("Descripcion"), QStringLiteral("99'")},
      {QStringLiteral("V_TA_RUBROS"), QStringLiteral("IdRubro"), QStringLiteral("Descripcion"), QString()},
  };
  sentencias();
  EXPECT_EQ(reglas().Descripciones(relaciones), (QStringList{rubro4, cuenta, rubro2, QString(), QStringLiteral("...")}));
  EXPECT_EQ(sentencias().size(), 2);
}

// A component row is priced at its class through the unit's equivalence; a
// task row at its hourly cost. Article 393 holds 12 of unit 7 and 24 of unit 5.
TEST_P(Reglas, ComponentAndTaskRowsArePricedFromWhatWasRead) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, VALORCOSTO) VALUES ('  98', 'ARMADO', 60)"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, VALORCOSTO) VALUES ('  97', 'SIN COSTO', NULL)"));
  alTerminar(QStringLiteral("DELETE FROM V_TA_TAREAS WHERE IDTAREA IN ('  98', '  97')"));
  const vb::Currency costo393 = vb::Currency::fromDouble(
      valor(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigoDemo(393))).toDouble());
  ASSERT_GT(costo393, vb::Currency());
  // The price of a class is the article master's own (no offer class) in its program.
  const QString programa = vb::App::EXEName();
  vb::App::setEXEName(QStringLiteral("articulos"));
  struct Restaura {
    QString p;
    ~Restaura() { vb::App::setEXEName(p); }
  } restaura{programa};
  articulos::CostosDetalle lectura(sesion().gDB());
  lectura.LeerArticulos({QStringLiteral("393"), QStringLiteral("NOHAY")});
  clsTotales totales;
  struct Caso {
    const char *codigo, *unidad, *clase, *cantidad;
    QString mensaje;
    std::optional<vb::Currency> costo;
  };
  const Caso casos[] = {
      {"393", "1", "0", "1", {}, costo393},
      {" 393", "7", "0", "2", {}, costo393 * vb::Currency::fromInt(24)},
      {"393", "5", "", "2", {}, costo393 * vb::Currency::fromInt(48)},
      {"393", "6", "0", "2", QStringLiteral("No tiene equivalencia informada"), std::nullopt},
      {"NOHAY", "1", "0", "2", {}, std::nullopt},  // no longer there: nothing at all
  };
  for (const Caso& c : casos) {
    const articulos::CostoFila f =
        articulos::CostoInsumo(lectura, totales, QString::fromLatin1(c.codigo), QString::fromLatin1(c.unidad),
                               QString::fromLatin1(c.clase), QString::fromLatin1(c.cantidad), QStringLiteral("1"));
    compara(f.resultado, {c.mensaje}, std::string(c.codigo) + "/" + c.unidad);
    EXPECT_EQ(f.costo, c.costo) << c.codigo << "/" << c.unidad;
  }
  EXPECT_TRUE(articulos::CostoInsumo(lectura, totales, QStringLiteral("NOHAY"), {}, {}, {}, QStringLiteral("1"))
                  .resultado.salir);

  lectura.LeerTareas({QStringLiteral("98"), QStringLiteral("97")});
  struct Tarea {
    const char *codigo, *minutos, *segundos;
    QString mensaje;
    std::optional<vb::Currency> costo;
  };
  const Tarea tareas[] = {
      {"98", "30", "", {}, vb::Currency::fromInt(30)},
      {"98", "1", "30", {}, vb::Currency::fromDouble(1.5)},
      {"98", "x", "", QStringLiteral(" Campo Minutos: Ingrese un dato numerico!"), std::nullopt},
      {"98", "1", "x", QStringLiteral("Debe ingresar un valor entre 0 y 60 !!!"), std::nullopt},
      {"97", "1", "", QStringLiteral("La tarea 97 no tiene informado su costo por hora!"), std::nullopt},
      {"96", "1", "", {}, std::nullopt},  // not in the catalogue: no cost
  };
  for (const Tarea& t : tareas) {
    const articulos::CostoFila f = articulos::CostoTareaFila(lectura, QString::fromLatin1(t.codigo),
                                                              QString::fromLatin1(t.minutos), QString::fromLatin1(t.segundos));
    compara(f.resultado, {t.mensaje}, std::string(t.codigo) + "/" + t.minutos + "/" + t.segundos);
    EXPECT_EQ(f.costo, t.costo) << t.codigo << "/" << t.minutos << "/" << t.segundos;
  }
}

// A policy read with blanks around its code decides which price boxes are
// left to the user.
TEST_P(Reglas, APolicyLeavesTheCostAndItsOwnClassesToTheUser) {
  ejecutar(QStringLiteral("INSERT INTO V_TA_POLITICAPRECIOS (CODIGO, DESCRIPCION, CLASE1, CLASE2, FCOSTO, FCLASE1, "
                          "FCLASE2, FCLASE3, FCLASE4) VALUES ('  ZP', 'PRUEBA', 0, 30, ' <costo> ', '<CLASE1>', "
                          "'<CLASE2>', '<COSTO>*2', '')"));
  alTerminar(QStringLiteral("DELETE FROM V_TA_POLITICAPRECIOS WHERE CODIGO = '  ZP'"));
  articulos::ConsultasValidacion consultas(sesion().gDB());
  const articulos::PoliticaArticulo p = consultas.Politica(QStringLiteral(" ZP"));
  ASSERT_TRUE(p.existe);
  EXPECT_EQ(p.factores[1], vb::Currency::fromInt(30));
  EXPECT_EQ(p.formulasClase[2], QStringLiteral("<COSTO>*2"));
  const articulos::CajasPolitica cajas = articulos::HabilitadasPorPolitica(p);
  EXPECT_EQ(cajas.costo, true);
  // Class 2 has a factor, class 3 a formula, class 4 no token; the others
  // (5 to 8 by the table's defaults) are their own.
  EXPECT_EQ(cajas.clases, (std::array<bool, 8>{true, false, false, false, true, true, true, true}));

  const articulos::PoliticaArticulo ninguna = consultas.Politica(QStringLiteral("NO'HAY"));
  EXPECT_FALSE(ninguna.existe);
  const articulos::CajasPolitica libres = articulos::HabilitadasPorPolitica(ninguna);
  EXPECT_FALSE(libres.costo.has_value()) << "without a policy the cost box is left as it is";
  EXPECT_EQ(libres.clases, (std::array<bool, 8>{true, true, true, true, true, true, true, true}));
}

TEST(TecleoArticulo, PriceBoxesTakeTheirCharactersAndExclusiveFlags) {
  EXPECT_TRUE(ReglasArticulo::EsPrecioFiltrado(QStringLiteral("precio1")));
  EXPECT_TRUE(ReglasArticulo::EsPrecioFiltrado(QStringLiteral("PRECIO7")));
  EXPECT_FALSE(ReglasArticulo::EsPrecioFiltrado(QStringLiteral("PRECIO8")));
  EXPECT_FALSE(ReglasArticulo::EsPrecioFiltrado(QStringLiteral("PRECIO10")));
  struct Caso {
    const char* texto;
    int tecla, queda;
  };
  const Caso casos[] = {
      {"12", '.', ','}, {"12", ',', ','}, {"12,5", '.', 0}, {"12", '7', '7'}, {"", '-', '-'},
      {"12", '%', '%'}, {"12", 8, 8},     {"12", 'a', 0},   {"12", ' ', 0},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ReglasArticulo::TeclaPrecio(QString::fromLatin1(c.texto), c.tecla, QStringLiteral(",")), c.queda)
        << c.texto << " " << char(c.tecla);

  EXPECT_EQ(ReglasArticulo::MarcasExcluidas(QStringLiteral("usalote")),
            (QStringList{QStringLiteral("Perecedero"), QStringLiteral("UsaTalle")}));
  EXPECT_EQ(ReglasArticulo::MarcasExcluidas(QStringLiteral("Perecedero")),
            (QStringList{QStringLiteral("UsaLote"), QStringLiteral("UsaTalle")}));
  EXPECT_TRUE(ReglasArticulo::MarcasExcluidas(QStringLiteral("PideMedidas")).isEmpty());
}

vb::Currency m(const char* texto) { return vb::Currency::fromDouble(QString::fromLatin1(texto).toDouble()); }

// The price boxes as a table; a field without a box raises, as in a window.
class Cajas : public articulos::CajasPrecios {
 public:
  explicit Cajas(QHash<QString, QString> t) : t_(std::move(t)) {}
  QString Texto(const QString& dato) const override {
    const auto it = t_.constFind(dato.toUpper());
    if (it == t_.constEnd()) vb::Raise(vb::errSubscriptOutOfRange);
    return *it;
  }
  void Escribe(const QString& dato, const QString& texto) override {
    if (!t_.contains(dato.toUpper())) vb::Raise(vb::errSubscriptOutOfRange);
    t_[dato.toUpper()] = texto;
  }
  bool Existe(const QString& dato) const override { return t_.contains(dato.toUpper()); }
  vb::Currency importe(const char* dato) const {
    return corwprint::Utilidades::instancia().ValorMoneda(Texto(QString::fromLatin1(dato)));
  }

 private:
  QHash<QString, QString> t_;
};

// Every price box, empty, with these values.
Cajas cajasCon(std::initializer_list<std::pair<const char*, const char*>> valores) {
  QHash<QString, QString> t;
  for (const char* d : {"COSTO", "IMPUESTOS", "TASAIVA", "POLITICAPRECIOS", "KILOS", "M3", "UTILIDAD"})
    t.insert(QLatin1String(d), {});
  for (int k = 1; k <= 8; ++k) {
    t.insert(QStringLiteral("PRECIO%1").arg(k), {});
    t.insert(QStringLiteral("UTL_P%1").arg(k), {});
  }
  for (int i = 1; i <= 5; ++i) t.insert(QStringLiteral("DTO%1").arg(i), {});
  for (int i = 1; i <= 3; ++i) t.insert(QStringLiteral("REC%1").arg(i), {});
  for (const auto& [dato, valor] : valores) t[QString::fromLatin1(dato)] = QString::fromLatin1(valor);
  return Cajas(t);
}

// The supplier's list price less its discounts gives the cost; a policy's
// factors give the prices (with VAT on the price less the taxes) and the
// markups; a policy of formulas is handed back.
TEST_P(Reglas, PricesAreRecomputedFromTheListPriceAndThePolicy) {
  articulos::ConsultasValidacion q(sesion().gDB());
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  articulos::AjustesPrecios a;
  a.decimales = 2;
  int generales = 0;
  a.ivaGeneral = [&generales] {
    ++generales;
    return vb::Currency::fromInt(21);
  };

  // 100 less 10% and 10% is 81: 19 off; the taxes are added to the cost.
  a.claseListaProveedor = 3;
  Cajas lista = cajasCon({{"PRECIO3", "100"}, {"DTO1", "10"}, {"DTO2", "10"}, {"IMPUESTOS", "5"}, {"COSTO", "1"}});
  articulos::Recalculo r = articulos::RecalculaPrecios(lista, a, 0, q, e);
  EXPECT_FALSE(r.formulas);
  EXPECT_EQ(r.descuentos, vb::Currency::fromInt(19));
  EXPECT_EQ(lista.importe("Costo"), vb::Currency::fromInt(86));
  // After three formula passes the cost is left alone.
  Cajas pasadas = cajasCon({{"PRECIO3", "100"}, {"REC1", "10"}, {"COSTO", "1"}});
  r = articulos::RecalculaPrecios(pasadas, a, 3, q, e);
  EXPECT_EQ(r.descuentos, vb::Currency::fromInt(-10));
  EXPECT_EQ(pasadas.importe("Costo"), vb::Currency::fromInt(1));

  // Policy 1000 marks classes 1 to 8 up by 45/30/20/38/55/50/15/5, all but
  // the supplier's list class; prices with VAT at the general rate. Three
  // passes ran: the cost stays.
  a.preciosConIva = true;
  Cajas politica = cajasCon({{"POLITICAPRECIOS", " 1000"}, {"COSTO", "100"}, {"PRECIO3", "77"}});
  generales = 0;
  r = articulos::RecalculaPrecios(politica, a, 3, q, e);
  EXPECT_FALSE(r.formulas);
  EXPECT_EQ(politica.importe("Precio1"), vb::Currency::fromDouble(175.45));  // 145 × 1.21
  EXPECT_EQ(politica.importe("Precio3"), vb::Currency::fromInt(77)) << "the list price is not marked up";
  EXPECT_EQ(politica.importe("Precio8"), vb::Currency::fromDouble(127.05));  // 105 × 1.21
  EXPECT_EQ(politica.importe("Utl_P1"), vb::Currency::fromInt(45));
  EXPECT_EQ(politica.importe("Utl_P3"), vb::Currency::fromInt(20));
  EXPECT_EQ(generales, 1) << "the general rate is read when the article has none";
  // Exempt: no VAT, whatever the article's rate.
  a.exento = true;
  Cajas exenta = cajasCon({{"POLITICAPRECIOS", "1000"}, {"COSTO", "100"}, {"TASAIVA", "10.5"}});
  articulos::RecalculaPrecios(exenta, a, 3, q, e);
  EXPECT_EQ(exenta.importe("Precio1"), vb::Currency::fromInt(145));
  a.exento = false;

  // A policy without factors is left to its formulas while fewer than three passes ran.
  ejecutar(QStringLiteral("INSERT INTO V_TA_POLITICAPRECIOS (CODIGO, DESCRIPCION, FCOSTO) VALUES ('  ZF', 'FORMULAS', "
                          "'<COSTO>*2')"));
  alTerminar(QStringLiteral("DELETE FROM V_TA_POLITICAPRECIOS WHERE CODIGO = '  ZF'"));
  Cajas formulas = cajasCon({{"POLITICAPRECIOS", "ZF"}, {"COSTO", "100"}, {"PRECIO3", "100"}, {"DTO1", "10"}});
  r = articulos::RecalculaPrecios(formulas, a, 2, q, e);
  EXPECT_TRUE(r.formulas);
  EXPECT_EQ(r.politica, QStringLiteral("ZF"));
  EXPECT_EQ(r.descuentos, vb::Currency::fromInt(10));
  EXPECT_FALSE(articulos::RecalculaPrecios(formulas, a, 3, q, e).formulas);
  EXPECT_EQ(articulos::EvaluaFormulaCajas(QStringLiteral("<COSTO>*2"), formulas, a), vb::Currency::fromInt(180));

  // Three passes of the formulas: the cost formula reads the cost before the
  // discounts (10), which come off once per pass: 90, 190, 390, 790.
  Cajas pasos = cajasCon({{"COSTO", "90"}, {"PRECIO1", "1"}});
  const articulos::PoliticaArticulo zf = q.Politica(QStringLiteral("ZF"));
  int hechas = 1;
  articulos::PasadasFormulas(pasos, a, zf, vb::Currency::fromInt(10), e, hechas);
  EXPECT_EQ(hechas, 4);
  EXPECT_EQ(pasos.importe("Costo"), vb::Currency::fromInt(790));
  EXPECT_EQ(pasos.importe("Precio1"), vb::Currency::fromInt(1)) << "<CLASE1> keeps the class";
  EXPECT_EQ(articulos::EvaluaFormulaCajas(QStringLiteral("<COSTO>*2"), formulas, a, vb::Currency::fromInt(7)),
            vb::Currency::fromInt(14));
}

// The sales class and the margin follow each other: cost 100 and margin 30
// give 130 (with VAT 21: 157.30), a sales price changed to 150 gives 50.
TEST(PreciosArticulo, TheSalesClassAndTheMarginFollowEachOther) {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  articulos::AjustesPrecios a;
  a.decimales = 2;
  a.ivaGeneral = [] { return vb::Currency::fromInt(21); };
  struct Caso {
    const char* nombre;
    QString claseVenta, campo;
    const char *politica, *precio, *alEntrar;
    bool conIva;
    const char *precioQueda, *utilidadQueda;
  };
  const Caso casos[] = {
      {"cost", "3", "Costo", "", "1", "", false, "130", "30"},
      {"VAT rate", " 3", "TASAIVA", "", "1", "", true, "157.3", "30"},
      {"cost with a policy", "3", "COSTO", "1000", "1", "", false, "1", "30"},
      {"sales price changed", "3", "precio3", "", "150", "130", false, "150", "50"},
      {"sales price as entered", "3", "PRECIO3", "", "150", "150", false, "150", "30"},
      {"another class", "3", "PRECIO2", "", "1", "", false, "1", "30"},
      {"no sales class", " ", "COSTO", "", "1", "", false, "1", "30"},
  };
  for (const Caso& c : casos) {
    Cajas cajas = cajasCon({{"COSTO", "100"}, {"UTILIDAD", "30"}, {"POLITICAPRECIOS", c.politica}, {"PRECIO3", c.precio}});
    a.preciosConIva = c.conIva;
    articulos::AjustaClaseVenta(cajas, a, c.claseVenta, c.campo, QString::fromLatin1(c.alEntrar), e);
    EXPECT_EQ(cajas.importe("PRECIO3"), m(c.precioQueda)) << c.nombre;
    EXPECT_EQ(cajas.importe("UTILIDAD"), m(c.utilidadQueda)) << c.nombre;
  }
  EXPECT_FALSE(e.left());
}

// The list class keeps its text; a class without a box is reported and the
// others go on.
TEST_P(Reglas, RoundingSkipsTheListClassAndReportsWhatFails) {
  Cajas cajas = cajasCon({{"PRECIO3", "77.123"}, {"PRECIO8", "10"}});
  QHash<QString, QString> sinCinco;
  for (int k = 1; k <= 8; ++k)
    if (k != 5) sinCinco.insert(QStringLiteral("PRECIO%1").arg(k), cajas.Texto(QStringLiteral("PRECIO%1").arg(k)));
  Cajas faltante(sinCinco);
  const QStringList fallidas = articulos::RedondeaPrecios(faltante, 3, 2);
  ASSERT_EQ(fallidas.size(), 1);
  EXPECT_TRUE(fallidas.first().startsWith(QStringLiteral("Clase 5: "))) << fallidas.first().toStdString();
  EXPECT_EQ(faltante.Texto(QStringLiteral("PRECIO3")), QStringLiteral("77.123"));
  EXPECT_EQ(faltante.importe("PRECIO8"), vb::Currency::fromInt(10));
  // Written with the price decimals, as the label beside it shows the price.
  EXPECT_EQ(faltante.Texto(QStringLiteral("PRECIO8")), QStringLiteral("10.00"));
}

TEST(PreciosArticulo, MarkupsMarginsAndPricesNetOfVat) {
  struct Caso {
    const char *base, *utilidad, *final;
    bool calUtilidad, conIva;
    double tasa;
    const char* esperado;
  };
  const Caso casos[] = {
      {"100", "30", "0", false, false, 21, "130"},
      {"100", "30", "0", false, true, 21, "157.3"},
      {"0", "30", "55", false, true, 21, "55"},    // no cost: the price stays
      {"100", "0", "55", false, true, 21, "100"},  // no markup: the cost
      {"100", "0", "130", true, false, 21, "30"},
      {"100", "0", "121", true, true, 21, "0"},
      {"0", "0", "55", true, false, 0, "100"},
      {"0", "0", "0", true, false, 0, "0"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(articulos::PorcentajeUtilidad(m(c.base), m(c.utilidad), m(c.final), c.calUtilidad, c.conIva, c.tasa, 2),
              m(c.esperado))
        << c.base << " " << c.utilidad << " " << c.final << " " << c.calUtilidad << c.conIva;

  // VAT on the price less the internal taxes: 10 + 111 / 1.21 = 101.7355.
  EXPECT_EQ(articulos::PrecioSinIva(m("121"), m("10"), m("21")), m("101.7355"));
  EXPECT_EQ(articulos::PorcentajeDe(m("80"), m("25")), m("20"));

  EXPECT_EQ(articulos::OtraClaseConIva(m("100"), m("21"), false), m("121"));
  EXPECT_EQ(articulos::OtraClaseConIva(m("121"), m("21"), true), m("100"));
  EXPECT_FALSE(articulos::OtraClaseConIva(m("0"), m("21"), false).has_value());
  EXPECT_FALSE(articulos::OtraClaseConIva(m("100"), m("0"), true).has_value());
}

// "25%" over a cost of 80 is 100; a misplaced "%" empties the box without
// reading the cost.
TEST(PreciosArticulo, APriceTypedAsAPercentageOverTheCost) {
  int lecturas = 0;
  const auto costo = [&lecturas](const char* c) {
    return [&lecturas, c] {
      ++lecturas;
      return m(c);
    };
  };
  struct Caso {
    const char *valor, *costo;
    QString texto;
    int lecturas;
  };
  const Caso casos[] = {
      {"25%", "80", QStringLiteral("100"), 1},
      {"%25", "80", QString(), 0},
      {"25%%", "80", QString(), 0},
      {"0%", "80", QString(), 1},
      {"25%", "0", QString(), 1},
  };
  for (const Caso& c : casos) {
    lecturas = 0;
    const articulos::Resultado r = articulos::PrecioSobreCosto(QString::fromLatin1(c.valor), costo(c.costo));
    EXPECT_TRUE(r.valido) << c.valor;
    ASSERT_TRUE(r.valor.has_value()) << c.valor;
    EXPECT_EQ(m(r.valor->toLatin1().constData()), m(c.texto.isEmpty() ? "0" : c.texto.toLatin1().constData())) << c.valor;
    EXPECT_EQ(r.valor->isEmpty(), c.texto.isEmpty()) << c.valor;
    EXPECT_EQ(lecturas, c.lecturas) << c.valor;
  }
}

// A code no article has opens a new one: outside a save a number is padded to
// the configured width, the new article announced when asked, and a long code
// offered to the quick creation; a code found, or any code while saving, is
// taken as it is.
TEST(ReglasArticulo, AnOpenedCodeIsPaddedAnnouncedAndOfferedToTheQuickCreation) {
  struct Caso {
    const char *nombre, *codigo;
    bool existe, grabando;
    ReglasArticulo::AjustesCodigo ajustes;
    const char* queda;
    bool rellenado, avisar, rapida;
  };
  const Caso casos[] = {
      {"found", "123", true, false, {true, 6, true, true}, "123", false, false, false},
      {"number padded", "123", false, false, {true, 6, false, false}, "000123", true, false, false},
      {"no width", "123", false, false, {true, 0, false, false}, "123", false, false, false},
      {"padding off", "123", false, false, {false, 6, false, false}, "123", false, false, false},
      {"not a number", "AB1", false, false, {true, 6, false, false}, "AB1", false, false, false},
      {"announced", "AB1", false, false, {false, 0, true, false}, "AB1", false, true, false},
      {"long code", "7790001234567", false, false, {false, 0, false, true}, "7790001234567", false, false, true},
      {"twelve characters", "779000123456", false, false, {false, 0, false, true}, "779000123456", false, false, false},
      {"no service", "7790001234567", false, false, {false, 0, false, false}, "7790001234567", false, false, false},
      {"padded long", "1234567", false, false, {true, 13, false, true}, "0000001234567", true, false, true},
      {"saving", "123", false, true, {true, 6, true, true}, "123", false, false, false},
  };
  for (const Caso& c : casos) {
    const QString codigo = QString::fromLatin1(c.codigo);
    const auto r = ReglasArticulo::AbreCodigo(codigo, codigo, c.existe, c.grabando, c.ajustes);
    EXPECT_EQ(r.nuevo, !c.existe) << c.nombre;
    EXPECT_EQ(r.codigo, QString::fromLatin1(c.queda)) << c.nombre;
    EXPECT_EQ(r.rellenado, c.rellenado) << c.nombre;
    EXPECT_EQ(r.avisarAlta, c.avisar) << c.nombre;
    EXPECT_EQ(r.altaRapida, c.rapida) << c.nombre;
  }
}

// A new cost beyond the tolerance either way is confirmed with the
// question's own text; a No refuses it without a message.
TEST(ReglasArticulo, ACostBeyondTheToleranceIsConfirmedFirst) {
  struct Caso {
    const char *actual, *nuevo, *tolerancia;
    bool pregunta, si;
  };
  const Caso casos[] = {
      {"100", "111", "10", true, false},  {"100", "111", "10", true, true},   {"100", "110", "10", false, false},
      {"100", "89", "10", true, false},   {"100", "90", "10", false, false},  {"100", "500", "0", false, false},
      {"100", "500", "", false, false},   {"0", "5", "10", true, false},      {"100", "100", "10", false, false},
  };
  for (const Caso& c : casos) {
    QStringList preguntas;
    const auto preguntar = [&](const QString& texto, const QString& titulo) {
      preguntas << titulo + u'|' + texto;
      return c.si;
    };
    const Resultado r = ReglasArticulo::Costo(m(c.actual), QString::fromLatin1(c.nuevo),
                                              QString::fromLatin1(c.tolerancia), preguntar);
    const std::string donde = std::string(c.actual) + " -> " + c.nuevo + " at " + c.tolerancia;
    ASSERT_EQ(preguntas.size(), c.pregunta ? 1 : 0) << donde;
    EXPECT_EQ(r.valido, !c.pregunta || c.si) << donde;
    EXPECT_TRUE(r.mensaje.isEmpty()) << donde;
    if (!r.valido) {
      EXPECT_EQ(r.foco, Foco::Campo) << donde;
    }
    if (c.pregunta) {
      EXPECT_EQ(preguntas.first(), QStringLiteral("Aviso|El costo a actualizar difiere mas de %1% del costo "
                                                   "anterior.\r\nDesea confirmar la modificacion?\r\nCosto Actual "
                                                   ": %2\r\nCosto Informado : %3")
                                       .arg(QLatin1String(c.tolerancia), QLatin1String(c.actual),
                                            QLatin1String(c.nuevo)))
          << donde;
    }
  }
}

// Cigarettes: the supplier's list class takes the cigarette class's price
// less the taxes; settings that cannot work give a notice and change nothing.
TEST(PreciosArticulo, CigarettesTakeTheListPriceFromTheirClassLessTaxes) {
  struct Caso {
    const char* nombre;
    int cigarrillo, proveedor;
    const char *precio, *impuestos;
    bool aviso;
    const char* lista;  // the list class's new text; null: untouched
  };
  const Caso casos[] = {
      {"price less taxes", 5, 3, "1200", "150.5", false, "1049.5"},
      {"no taxes", 5, 3, "1200", "", false, "1200"},
      {"no price", 5, 3, "", "150", false, nullptr},
      {"no list class", 5, 0, "1200", "150", true, nullptr},
      {"no such class", 9, 3, "1200", "150", true, nullptr},
  };
  for (const Caso& c : casos) {
    Cajas cajas = cajasCon({{"PRECIO5", c.precio}, {"IMPUESTOS", c.impuestos}});
    const Resultado r = articulos::PrecioCigarrillo(cajas, c.cigarrillo, c.proveedor);
    EXPECT_TRUE(r.valido) << c.nombre;
    EXPECT_EQ(r.mensaje.isEmpty(), !c.aviso) << c.nombre;
    if (c.aviso) {
      EXPECT_EQ(r.mensaje, QStringLiteral(" La regla del precio de cigarrillos necesita una clase de precio de lista "
                                          "del proveedor y una clase de cigarrillos de 1 a 8: revise la configuración."));
    }
    if (!c.lista) {
      EXPECT_TRUE(r.cajas.isEmpty()) << c.nombre;
      continue;
    }
    ASSERT_EQ(r.cajas.size(), 1) << c.nombre;
    EXPECT_EQ(r.cajas.first().first, QStringLiteral("Precio%1").arg(c.proveedor)) << c.nombre;
    EXPECT_EQ(m(r.cajas.first().second.toLatin1().constData()), m(c.lista)) << c.nombre;
  }
}

// The markup box sets the sales class's price from the cost only where
// nothing else does: a sales class with a box, no policy, prices not kept as
// percentages; a class's markup and its price follow each other.
TEST(PreciosArticulo, MarkupsGiveThePricesWhereNothingElseSetsThem) {
  articulos::AjustesPrecios a;
  a.decimales = 2;
  a.ivaGeneral = [] { return vb::Currency::fromInt(21); };
  struct Caso {
    const char* nombre;
    QString claseVenta;
    const char* politica;
    bool respeta, conIva;
    const char* precio;  // null: no price
  };
  const Caso casos[] = {
      {"sales class", "3", "", false, false, "130"},  {"with VAT", " 3 ", "", false, true, "157.3"},
      {"policy", "3", "1000", false, false, nullptr}, {"percentages", "3", "", true, false, nullptr},
      {"no class", "", "", false, false, nullptr},    {"class without a box", "9", "", false, false, nullptr},
  };
  for (const Caso& c : casos) {
    const Cajas cajas = cajasCon({{"COSTO", "100"}, {"UTILIDAD", "30"}, {"POLITICAPRECIOS", c.politica}});
    a.preciosConIva = c.conIva;
    const Resultado r = articulos::PrecioPorUtilidad(cajas, a, c.claseVenta, c.respeta);
    EXPECT_TRUE(r.valido && !r.valor) << c.nombre;
    if (!c.precio) {
      EXPECT_TRUE(r.cajas.isEmpty()) << c.nombre;
      continue;
    }
    ASSERT_EQ(r.cajas.size(), 1) << c.nombre;
    EXPECT_EQ(r.cajas.first().first, QStringLiteral("PRECIO3")) << c.nombre;
    EXPECT_EQ(m(r.cajas.first().second.toLatin1().constData()), m(c.precio)) << c.nombre;
  }

  a.preciosConIva = false;
  const Cajas cajas = cajasCon({{"COSTO", "100"}, {"PRECIO4", "150"}, {"IMPUESTOS", "10"}});
  EXPECT_EQ(articulos::ClaseDelCampo(QStringLiteral("Utl_P4"), 5), 4);
  EXPECT_EQ(articulos::ClaseDelCampo(QStringLiteral("Precio9"), 6), 0);
  EXPECT_EQ(articulos::PrecioDeUtilidad(cajas, a, QStringLiteral("Utl_P4"), m("25")), m("125"));
  EXPECT_FALSE(articulos::PrecioDeUtilidad(cajas, a, QStringLiteral("Utl_P4"), m("0")).has_value());
  EXPECT_FALSE(articulos::PrecioDeUtilidad(cajas, a, QStringLiteral("Utl_P9"), m("25")).has_value());
  EXPECT_EQ(articulos::UtilidadDePrecio(cajas, a, QStringLiteral("Precio4"), m("150")), m("50"));
  const Cajas conPolitica = cajasCon({{"COSTO", "100"}, {"POLITICAPRECIOS", "1000"}});
  EXPECT_FALSE(articulos::UtilidadDePrecio(conPolitica, a, QStringLiteral("Precio4"), m("150")).has_value());
  // Net of VAT only where prices carry it: 10 + 140 / 1.21.
  EXPECT_EQ(articulos::PrecioSinIvaClase(cajas, a, 4), m("150"));
  a.preciosConIva = true;
  EXPECT_EQ(articulos::PrecioSinIvaClase(cajas, a, 4), m("125.7025"));
}

// The price tab: the policy's boxes, the cost closed while it comes from the
// supplier's list class (with the tip), the net-of-VAT labels of that class
// and of the cigarette class hidden; the margin box where it decides.
TEST(PreciosArticulo, ThePriceTabFollowsThePolicyTheListClassAndCigarettes) {
  articulos::PoliticaArticulo p;
  p.existe = true;
  p.formulaCosto = QStringLiteral("<COSTO>");
  for (int k = 1; k <= 8; ++k) p.formulasClase[k - 1] = QStringLiteral("<CLASE%1>").arg(k);
  p.factores[1] = vb::Currency::fromInt(10);

  articulos::PestanaPrecios t = articulos::HabilitaPestanaPrecios(p, QStringLiteral(" 3"), 3, 5);
  EXPECT_EQ(t.politica.costo, std::optional<bool>(true));
  EXPECT_FALSE(t.politica.clases[1]);
  EXPECT_TRUE(t.politica.clases[2]);
  EXPECT_FALSE(t.costo);
  EXPECT_EQ(t.aviso, QStringLiteral("El costo sale del precio de la clase 3 con sus descuentos y recargos."));
  for (int k = 1; k <= 8; ++k)
    EXPECT_EQ(t.sinIva[k - 1], k == 3 || k == 5 ? std::optional<bool>(false) : std::nullopt) << k;

  t = articulos::HabilitaPestanaPrecios(articulos::PoliticaArticulo{}, QString(), 0, 0);
  EXPECT_FALSE(t.politica.costo.has_value());
  EXPECT_TRUE(t.costo);
  EXPECT_TRUE(t.aviso.isEmpty());
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(t.sinIva[k - 1], std::optional<bool>(true)) << k;
  t = articulos::HabilitaPestanaPrecios(articulos::PoliticaArticulo{}, QString(), 0, 9);
  EXPECT_EQ(t.sinIva[7], std::optional<bool>(true)) << "a cigarette class out of range hides nothing";

  EXPECT_TRUE(articulos::MargenVisible(QStringLiteral("3"), QStringLiteral(" "), false));
  EXPECT_FALSE(articulos::MargenVisible(QStringLiteral(" "), QString(), false));
  EXPECT_FALSE(articulos::MargenVisible(QStringLiteral("3"), QStringLiteral("1000"), false));
  EXPECT_FALSE(articulos::MargenVisible(QStringLiteral("3"), QString(), true));
}

// The save compares the shown prices and the policy with the stored row: as
// amounts (a null column reads 0), the policy's code trimmed and in any case.
TEST(PreciosArticulo, ShownPricesAreComparedWithTheStoredRow) {
  const QHash<QString, vb::Variant> fila{{QStringLiteral("Costo"), vb::Variant(QStringLiteral("100.5"))},
                                         {QStringLiteral("precio1"), vb::Variant(QStringLiteral("130"))},
                                         {QStringLiteral("Dto1"), vb::Variant()},
                                         {QStringLiteral("PoliticaPrecios"), vb::Variant(QStringLiteral("  ab"))}};
  const auto guardado = [&fila](const QString& columna) { return fila.value(columna); };
  struct Caso {
    const char* nombre;
    QList<std::pair<QString, QString>> cajas;
    std::optional<QString> politica;
    bool cambiado;
  };
  const Caso casos[] = {
      {"same", {{"Costo", "100.50"}, {"precio1", "130"}, {"Dto1", ""}}, QStringLiteral("AB"), false},
      {"price", {{"Costo", "100.5"}, {"precio1", "131"}}, QStringLiteral("AB"), true},
      {"null as 0", {{"Dto1", "0.001"}}, std::nullopt, true},
      {"policy", {{"Costo", "100.5"}}, QStringLiteral("CD"), true},
      {"no policy box", {{"Costo", "100.5"}}, std::nullopt, false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(articulos::PreciosCambiados(c.cajas, c.politica, guardado), c.cambiado) << c.nombre;
}

// The settings both windows share, read through one reader: blank keys take
// each window's own reading, set ones read alike in both.
TEST(AjustesComunes, BlankKeysTakeEachWindowsReadingSetOnesReadAlike) {
  QHash<QString, QString> valores;
  QStringList escritas;
  const articulos::LectorOpcion leer = [&](const QString& clave) { return valores.value(clave.toUpper(), QStringLiteral(" ")); };
  const articulos::EscritorOpcion escribir = [&](const QString& clave, const QString&) {
    escritas << clave;
    valores.insert(clave.toUpper(), QStringLiteral(" Escrita\\ "));  // what the table holds once written
  };
  struct Caso {
    const char* ventana;
    articulos::AjustesComunes::Lectura como;
    bool clase2;
    QString ruta;
  };
  for (const Caso& c : {Caso{"articles", {}, false, QStringLiteral("Escrita\\")},
                        Caso{"supermarket", {.clase2SiPorDefecto = true, .releerRutaImagenes = false}, true,
                             QStringLiteral("Imagenes\\ImagenesWeb\\")}}) {
    SCOPED_TRACE(c.ventana);
    valores.clear();
    escritas.clear();
    articulos::AjustesComunes a;
    a.LeerComunes(c.como, leer, escribir);
    EXPECT_EQ(a.clase2ConIva, c.clase2);
    EXPECT_EQ(escritas, QStringList{QStringLiteral("RutaImagenes")});
    EXPECT_EQ(a.rutaImagenes, c.ruta);
    EXPECT_EQ(a.digitosBalanza, 5);

    valores = {{QStringLiteral("CLASE2CONIVA"), QStringLiteral(" no ")},
               {QStringLiteral("RUTAIMAGENES"), QStringLiteral(" Fotos ")},
               {QStringLiteral("TIPOEAN"), QStringLiteral(" 2ccccPPPP ")},
               {QStringLiteral("NOMODPRECIOSDESDEMAESTRO"), QStringLiteral(" si ")},
               {QStringLiteral("ART_ANCHOCODIGO"), QStringLiteral(" 8 ")},
               {QStringLiteral("ART_CUENTACONTABLE"), QStringLiteral(" 4.1 ")},
               {QStringLiteral("CANTIDADDECIMALESARTICULOS"), QStringLiteral("3")}};
    escritas.clear();
    a.LeerComunes(c.como, leer, escribir);
    EXPECT_TRUE(escritas.isEmpty());
    EXPECT_FALSE(a.clase2ConIva);
    EXPECT_EQ(a.rutaImagenes, QStringLiteral("Fotos"));
    EXPECT_EQ(a.tipoEan, QStringLiteral("2ccccPPPP"));
    EXPECT_EQ(a.digitosBalanza, 4);
    EXPECT_TRUE(a.noModPreciosDesdeMaestro);
    EXPECT_EQ(a.anchoCodigo, 8);
    EXPECT_EQ(a.cuentaVentas, QStringLiteral(" 4.1 ")) << "accounts are taken untrimmed";
    EXPECT_EQ(a.decimales, 3.0f);
  }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, Reglas, KT_MOTORES);

}  // namespace articulosprueba
