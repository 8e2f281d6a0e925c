// The checks of a value typed into a price-list row, without a window: each
// field's rule, and the cells an article code or a price class fills in.
#include "TarifarioPrueba.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "platform/vb/VbError.h"
#include "pricelists/ColumnasTarifario.h"
#include "pricelists/ValidacionFilaTarifario.h"

namespace tarifarioprueba {
namespace {

// KT-VALIDA (VAT 10.5 %, supplier's code V-1 on purchase list "  95") and
// KT-PRESTADO, on loan.
class ValidacionFila : public PruebaTarifario {
 protected:
  void despuesDeAbrir() override {
    PruebaTarifario::despuesDeAbrir();
    alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA = '  95'"));
    alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'KT-%'"));
    ejecutar(
        QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, PRECIO1, PRECIO2, UTILIDAD, "
                       "EXENTO, TASAIVA, ENCOMODATO, MONEDA) VALUES ('KT-VALIDA', 'VALIDA', 50, 100, 120, 100, 0, "
                       "10.5, 0, '1'), ('KT-PRESTADO', 'PRESTADO', 10, 20, 0, 0, 1, 0, 1, '1')"));
    ejecutar(QStringLiteral(
        "INSERT INTO V_TARIFARIO (IDARTICULO, TIPOLISTA, IDARTICULOPROVEEDOR, IDLISTA, NOMBRE) "
        "VALUES ('KT-VALIDA', 'C', 'V-1', '  95', 'VALIDA'), ('KT-OTRO', 'C', 'O-1', '  95', 'VALIDA')"));
  }

  static ValidacionFilaTarifario::Lista lista(const char* tipo) {
    ValidacionFilaTarifario::Lista l;
    l.lista = QStringLiteral("  95");
    l.tipo = QLatin1String(tipo);
    l.tabla = QStringLiteral("V_TARIFARIO");
    l.decimalesPrecio = vb::Currency::fromInt(2);
    return l;
  }
  static int sinErrores(const vb::VbError& e) {
    ADD_FAILURE() << e.Description.toStdString();
    return 3;
  }
  static FilaTarifario valida() {
    FilaTarifario f;
    f.articulo = QStringLiteral("KT-VALIDA");
    return f;
  }
};

// Refused or accepted, with the exact message.
TEST_P(ValidacionFila, CadaCampoConSuRegla) {
  const QString num = QStringLiteral("Se requiere un valor numerico, Campo: ");
  const struct {
    const char* campo;
    const char* valor;
    QString mensaje;  // empty: accepted
  } casos[] = {
      {"Costo", "abc", num + QStringLiteral("Costo")},
      {"Precio8", "12,5", {}},
      {"Utilidad", "", num + QStringLiteral("Utilidad")},
      {"Moneda", "6", QStringLiteral("Se requiere un valor numerico (1 a 5), Campo: Moneda")},
      {"Moneda", "1", {}},
      {"FhOfertaDesde", "31/02/2024", QStringLiteral("Debe ingresar un formato de fecha válido.")},
      {"FhOfertaHasta", "", {}},
      {"RUBRO", "999", QStringLiteral("Código incorrecto!!!")},
      {"IDUNIDAD", "1", {}},
      {"POLITICAPRECIOS", "", {}},
      {"IDARTICULOPRO", "O-1", QStringLiteral("Este código no pertenece a este artículo!!!")},
      {"IDARTICULOPRO", "V-1", {}},
      {"Descripcion", "cualquiera", {}},
  };
  ValidacionFilaTarifario v(db(), lista("C"), sinErrores);
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.campo << " " << c.valor);
    const ResultadoValidacion r = v.Validar(valida(), QLatin1String(c.campo), QString::fromUtf8(c.valor));
    EXPECT_EQ(r.rechazado, !c.mensaje.isEmpty());
    EXPECT_EQ(r.mensaje, c.mensaje);
    EXPECT_TRUE(r.celdas.isEmpty());
  }
  EXPECT_TRUE(escrituras().isEmpty());
}

// A known article fills the row from the master (its amounts only when the
// list takes them) and makes it a new row; one the master lacks is asked
// about; one on loan is refused on a sales list only.
TEST_P(ValidacionFila, ElCodigoDeArticulo) {
  const auto celda = [](const ResultadoValidacion& r, int columna) {
    QString texto = QStringLiteral("(ninguna)");
    for (const auto& [c, t] : r.celdas)
      if (c == columna) texto = t;
    return texto;
  };
  ValidacionFilaTarifario::Lista l = lista("C");
  ResultadoValidacion r = ValidacionFilaTarifario(db(), l, sinErrores)
                              .Validar({}, QStringLiteral("IdArticulo"), QStringLiteral("KT-VALIDA"));
  EXPECT_FALSE(r.rechazado);
  EXPECT_TRUE(r.filaNueva);
  EXPECT_EQ(celda(r, columnas::kDescripcion), QStringLiteral("VALIDA"));
  EXPECT_EQ(celda(r, columnas::kCosto).toDouble(), 50);
  EXPECT_EQ(celda(r, columnas::kPrecio1), QStringLiteral("(ninguna)"));

  // A list with VAT taking the master's prices without VAT: 100 * 1.105.
  l.tomaImportes = true;
  l.conIva = true;
  l.iva.destinoConIva = true;
  l.iva.decimales = vb::Currency::fromInt(2);
  r = ValidacionFilaTarifario(db(), l, sinErrores)
          .Validar({}, QStringLiteral("IdArticulo"), QStringLiteral("KT-VALIDA"));
  EXPECT_EQ(celda(r, columnas::kPrecio1).toDouble(), 110.5);
  EXPECT_EQ(celda(r, columnas::kUtilidad).toDouble(), 100);
  EXPECT_FALSE(r.avisoExento);

  r = ValidacionFilaTarifario(db(), l, sinErrores)
          .Validar({}, QStringLiteral("IdArticulo"), QStringLiteral("KT-NO-ESTA"));
  EXPECT_TRUE(r.preguntarAlta);
  EXPECT_FALSE(r.rechazado);
  EXPECT_TRUE(r.celdas.isEmpty());

  r = ValidacionFilaTarifario(db(), l, sinErrores)
          .Validar({}, QStringLiteral("IdArticulo"), QStringLiteral("KT-PRESTADO"));
  EXPECT_FALSE(r.rechazado) << "a purchase list takes it";
  EXPECT_TRUE(r.avisoExento);
  r = ValidacionFilaTarifario(db(), lista("V"), sinErrores)
          .Validar({}, QStringLiteral("IdArticulo"), QStringLiteral("KT-PRESTADO"));
  EXPECT_TRUE(r.rechazado);
  EXPECT_EQ(r.mensaje, QStringLiteral("El código ingresado está en comodato."));
  EXPECT_TRUE(r.celdas.isEmpty());
}

// With class 2 including VAT, either class gives the other at the article's
// rate, or the general one when it has none.
TEST_P(ValidacionFila, LaOtraClaseConIva) {
  ValidacionFilaTarifario::Lista l = lista("C");
  l.clase2ConIva = true;
  ValidacionFilaTarifario v(db(), l, sinErrores);
  const QString general = Cfg(QStringLiteral("PIVA"));
  const struct {
    const char* articulo;
    const char* campo;
    const char* valor;
    int columna;
    double esperado;
  } casos[] = {
      {"KT-VALIDA", "Precio1", "100", columnas::kPrecio2, 110.5},
      {"KT-VALIDA", "Precio2", "221", columnas::kPrecio1, 200},
      {"KT-PRESTADO", "Precio1", "100", columnas::kPrecio2, 100 * (1 + general.toDouble() / 100)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.articulo << " " << c.campo);
    FilaTarifario f;
    f.articulo = QLatin1String(c.articulo);
    const ResultadoValidacion r = v.Validar(f, QLatin1String(c.campo), QLatin1String(c.valor));
    ASSERT_EQ(r.celdas.size(), 1);
    EXPECT_EQ(r.celdas[0].first, c.columna);
    EXPECT_DOUBLE_EQ(r.celdas[0].second.toDouble(), c.esperado);
  }
  EXPECT_TRUE(v.Validar(valida(), QStringLiteral("Precio3"), QStringLiteral("100")).celdas.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, ValidacionFila, KT_MOTORES);

}  // namespace
}  // namespace tarifarioprueba
