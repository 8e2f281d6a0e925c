// A supplier's discounts and surcharges on a purchase price, in sequence.
#include "TotalesPrueba.h"

#include "sales/clsTotales.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/Currency.h"

#include <functional>

namespace totalesprueba {
namespace {

using DescuentosProveedor = PruebaTotales;

// The dated discounts' window, from the article master row.
QString ventana(const QString& desde, const QString& hasta) {
  return QStringLiteral("UPDATE V_MA_ARTICULOS SET FHDTODESDE = %1, FHDTOHASTA = %2 WHERE IDARTICULO = 'ART'")
      .arg(desde, hasta);
}
QString lista2(const char* asignaciones) {
  return QStringLiteral("UPDATE V_TARIFARIO SET ") + QLatin1String(asignaciones) +
         QStringLiteral(" WHERE IDLISTA = '   2'");
}

TEST_P(DescuentosProveedor, TablaDeDescuentosYRecargos) {
  const QString ayer = fechaRelativa(-1);
  const QString hoy = fechaRelativa(0);
  const QString manana = fechaRelativa(1);
  const QString nulo = QStringLiteral("NULL");
  struct Caso {
    const char* nombre;
    const char* lista;       // purchase list 2 or the master ("")
    QStringList sql;
    const char* linea;       // the line's discounts 1 to 3, or nullptr: no grid
    std::function<void(clsTotales&)> ajustar;
    double importe, precioLista, precioConIva;
  };
  const auto sinAjuste = [](clsTotales&) {};
  const Caso casos[] = {
      {"descuentos de la linea", "2", {}, "10|10|0", sinAjuste, 81, 100, 98.01},
      {"ventana abierta", "2", {ventana(ayer, manana), lista2("DTO4 = 10")}, "10|10|0", sinAjuste, 72.9, 100, 88.209},
      {"ventana al reves", "2", {ventana(manana, ayer), lista2("DTO4 = 10")}, "10|10|0", sinAjuste, 81, 100, 98.01},
      {"solo desde", "2", {ventana(ayer, nulo), lista2("DTO4 = 10")}, "10|10|0", sinAjuste, 81, 100, 98.01},
      {"ventana vacia: siempre", "2", {ventana(nulo, nulo), lista2("DTO4 = 10")}, "10|10|0", sinAjuste, 72.9, 100,
       88.209},
      {"hasta hoy a medianoche", "2", {ventana(ayer, hoy), lista2("DTO4 = 10")}, "10|10|0", sinAjuste, 81, 100, 98.01},
      {"dto7 con la ventana cerrada", "2", {ventana(ayer, nulo), lista2("DTO4 = 10, DTO7 = 5")}, "10|10|0", sinAjuste,
       76.95, 100, 93.1095},
      {"sin calcular descuentos", "2", {ventana(ayer, nulo), lista2("DTO4 = 10, DTO7 = 5")}, "10|10|0",
       [](clsTotales& t) { t.setNoCalculaDescuentos(true); }, 81, 100, 98.01},
      {"recargo", "2", {lista2("DTO4 = 10, REC1 = 10")}, "10|10|0", sinAjuste, 80.19, 100, 97.0299},
      {"recargo nulo", "2", {lista2("DTO4 = 10, REC1 = NULL")}, "10|10|0", sinAjuste, 72.9, 100, 88.209},
      {"todos, sin linea", "2",
       {lista2("DTO4 = 10, DTO5 = 20, DTO6 = 0, DTO7 = 5, DTO8 = NULL, DTO9 = 10, REC1 = 10, REC2 = 5")}, nullptr,
       sinAjuste, 71.1018, 100, 86.0332},
      {"importe bruto", "2", {lista2("DTO4 = 10, REC1 = 10")}, "10|10|0",
       [](clsTotales& t) { t.ajustar().CompraImporteListaBruto = true; }, 100, 100, 0},
      {"del maestro", "",
       {QStringLiteral("UPDATE V_MA_ARTICULOS SET DTO4 = 10 WHERE IDARTICULO = 'ART'")}, nullptr, sinAjuste, 90, 100,
       108.9},
      {"lista con IVA", "2", {lista2("CONIVA = 1, PRECIO1 = 121")}, "10|0|0", sinAjuste, 90, 100, 121},
      {"precio 0", "2", {lista2("PRECIO1 = 0, DTO4 = 10")}, "10|0|0", sinAjuste, 0, 3, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    reponerFixture();
    for (const QString& sql : c.sql) ejecutar(sql);
    ui::Script::clear();
    clsTotales t;
    c.ajustar(t);
    GrillaPrueba g;
    ArgumentosImporteLista a;
    a.TipoLista = QStringLiteral("C");
    a.FechaCPte = QStringLiteral("15/06/2024");
    a.TasaIVA = 21;
    a.esproveedores = true;
    a.Precio_Lista = m(3);
    if (c.linea) {
      const QStringList d = QString::fromLatin1(c.linea).split(u'|');
      for (int i = 0; i < 3; ++i) g.escribir(50 + i, d[i]);
      a.MsFlexGrid = &g;
    }
    std::int16_t clase = 1;
    QString articulo = QStringLiteral("ART");
    EXPECT_EQ(t.ImporteLista(QString::fromLatin1(c.lista), clase, articulo, a), m(c.importe));
    EXPECT_EQ(a.Precio_Lista, m(c.precioLista));
    EXPECT_EQ(a.PrecioConIVA, m(c.precioConIva));
    EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'\n').toStdString();
  }
}

// The line always shows the row's own percentages, also those a closed
// window or the caller's flag kept out of the price; never with the
// price before discounts.
TEST_P(DescuentosProveedor, LaLineaMuestraLosPorcentajesDeLaFila) {
  ejecutar(ventana(fechaRelativa(-1), QStringLiteral("NULL")));
  ejecutar(lista2("DTO4 = 10, DTO6 = 2.5, DTO7 = 5, DTO9 = 1, REC1 = NULL, REC3 = 4"));
  for (const bool bruto : {false, true}) {
    SCOPED_TRACE(bruto);
    clsTotales t;
    t.setNoCalculaDescuentos(true);
    t.ajustar().CompraImporteListaBruto = bruto;
    GrillaPrueba g;
    ArgumentosImporteLista a;
    a.TipoLista = QStringLiteral("C");
    a.FechaCPte = QStringLiteral("15/06/2024");
    a.esproveedores = true;
    a.MsFlexGrid = &g;
    std::int16_t clase = 1;
    QString articulo = QStringLiteral("ART");
    EXPECT_EQ(t.ImporteLista(QStringLiteral("2"), clase, articulo, a), bruto ? m(100) : m(104));
    const char* const esperadas[] = {"10", "0", "2.5", "5", "0", "1", "0", "0", "4"};
    for (int i = 0; i < 9; ++i) {
      if (bruto) {
        EXPECT_FALSE(g.escrita(53 + i)) << 53 + i;
      } else {
        EXPECT_EQ(g.celda(53 + i), QString::fromLatin1(esperadas[i])) << 53 + i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, DescuentosProveedor, KT_MOTORES);

}  // namespace
}  // namespace totalesprueba
