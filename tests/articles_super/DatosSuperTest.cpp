// The supermarket article window's loading on its own, on both engines: one
// article and everything that hangs off it in a fixed number of statements,
// nothing of an article read before, the price right that fails closed, the
// free code, the enabled sizes and colours, and codes that carry an apostrophe.
#include "support/BaseDatosPrueba.h"

#include "articles_super/DatosArticuloSuper.h"
#include "articles_super/OpcionesSuper.h"
#include "articles_super/ReglasArticuloSuper.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/ExisteArticulo.h"

#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"

namespace {

using articulos_super::DatosArticuloSuper;
using articulos_super::RegistroArticuloSuper;

QString codigoSuper(int numero) { return QString::number(numero).rightJustified(25, u' '); }
QString literalSuper(const QString& s) { return u'\'' + QString(s).replace(u'\'', QLatin1String("''")) + u'\''; }
vb::Currency importeSuper(const QString& texto) { return corwprint::Utilidades::instancia().ValorMoneda(texto); }

class DatosSuper : public ktprueba::BaseDatosPrueba {
 protected:
  DatosSuper()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_super_datos"),
                         .nombre = QStringLiteral("superdatos"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo}) {}

  void TearDown() override {
    for (const QString& sql : restaurar_) ejecutar(sql);
    BaseDatosPrueba::TearDown();
  }

  DatosArticuloSuper datos() { return DatosArticuloSuper(sesion().gDB()); }

  // An article and every row that may hang off it, removed after the test.
  void olvidar(const QString& codigo) {
    for (const char* t : {"V_MA_ARTICULOS", "V_MA_ARTCATREL", "V_MA_INSUMOS", "V_MA_INSUMOSTAREAS", "S_TA_EQUIV",
                          "V_TA_DEPOSITO_MM"})
      restaurar_ << QStringLiteral("DELETE FROM %1 WHERE IDARTICULO = %2").arg(QLatin1String(t), literalSuper(codigo));
  }
  void articulo(const QString& codigo, const QString& columnas = {}, const QString& valores = {}) {
    olvidar(codigo);
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, UD_CPRA, UD_STOCK, UD_TTE, "
                            "UMCB1, UMCB2, COSTO%1) VALUES (%2, 'PRODUCTO DE PRUEBA', '   1', '   7', '   5', '   9', "
                            "'   7', '  11', 123.45%3)")
                 .arg(columnas, literalSuper(codigo), valores));
  }
  // Every kind of row that hangs off an article, `componentes` of them with
  // an article row and one without.
  void detalle(const QString& codigo, int componentes) {
    const QString c = literalSuper(codigo);
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTCATREL (IDARTICULO, IDCATEGORIA) VALUES (%1, '   1')").arg(c));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTCATREL (IDARTICULO, IDCATEGORIA) VALUES (%1, '  99')").arg(c));
    for (int i = 1; i <= componentes; ++i)
      ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                              "VALUES (%1, %2, '   1', %3, 0)")
                   .arg(c, literalSuper(codigoSuper(i)))
                   .arg(i));
    ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD, CLASEPR) "
                            "VALUES (%1, 'NO-EXISTE', '   1', 2, 0)")
                 .arg(c));
    ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA, DESCRIPCION, MINUTOS, SEGUNDOS) "
                            "VALUES (%1, '   1', 'CURADO DE MATE', 90, 30)")
                 .arg(c));
    ejecutar(QStringLiteral("INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IDTAREA, DESCRIPCION, MINUTOS, SEGUNDOS) "
                            "VALUES (%1, '  88', 'SIN CATALOGO', 5, 0)")
                 .arg(c));
    ejecutar(QStringLiteral("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO) VALUES (%1, '   1', 5, 10)")
                 .arg(c));
    ejecutar(QStringLiteral("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO) VALUES (%1, '   2', 7, 20)")
                 .arg(c));
    // Purchase unit stored forward, stock unit only the other way round,
    // transport unit not at all; the first barcode unit stored, the second not.
    ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) "
                            "VALUES (%1, '   7', '   1', 12, 0)")
                 .arg(c));
    ejecutar(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) "
                            "VALUES (%1, '   1', '   5', 4, 0)")
                 .arg(c));
  }
  QStringList lecturas() {
    QStringList out;
    for (const QString& s : sentencias())
      if (s.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive)) out << s;
    return out;
  }

  QStringList restaurar_;
};

// The record, each kind of related row and the coefficients, read in six
// statements whatever the number of rows: one per table, none per row.
TEST_P(DatosSuper, ElArticuloYSusFilasSeLeenEnSeisSentencias) {
  const QString codigo = QStringLiteral("SUP-1");
  articulo(codigo, QStringLiteral(", USATALLE, TALLEDEFAULT, SEXODEFAULT, PERECEDERO, NO_CONTROLA_STOCK, LARGO, "
                                  "INSUMOSPORPORCENTAJE, ACTUALIZACOSTO, PROCEDENCIA, MONEDA"),
           QStringLiteral(", 1, 'M', 'j', 1, 1, 30, 0, 1, 'PRODUCCION', '   2'"));
  detalle(codigo, 12);
  sentencias();

  const std::optional<RegistroArticuloSuper> r = datos().LeerArticulo(codigo);
  EXPECT_EQ(lecturas().size(), 6) << lecturas().join(u'\n').toStdString();
  ASSERT_TRUE(r);

  EXPECT_EQ(vb::Trim(r->codigo), codigo);
  EXPECT_EQ(r->descripcion, QStringLiteral("PRODUCTO DE PRUEBA"));
  EXPECT_EQ(r->costo, importeSuper(QStringLiteral("123.45")));
  EXPECT_EQ(importeSuper(r->Texto(QStringLiteral("costo"))), r->costo) << "the generic bind reads back the amount";
  EXPECT_EQ(r->moneda, 2);
  EXPECT_TRUE(r->usaTalle);
  EXPECT_EQ(r->talleDefault, QStringLiteral("M"));
  EXPECT_FALSE(r->colorDefault) << "Null is no colour";
  EXPECT_EQ(articulos_super::PosicionSexoSuper(r->sexoDefault.value_or(QString())), 3);
  EXPECT_TRUE(r->banderas[4]) << "Perecedero";
  EXPECT_TRUE(r->banderas[11]) << "NO_CONTROLA_STOCK";
  EXPECT_FALSE(r->banderas[0]) << "Suspendido";
  EXPECT_EQ(r->insumosPorPorcentaje, false);
  EXPECT_TRUE(r->actualizaCosto);
  EXPECT_EQ(importeSuper(r->diasCaducidad), vb::Currency::fromInt(30));
  EXPECT_EQ(r->unidadesBarra[0], QStringLiteral("   7"));
  EXPECT_EQ(r->procedencia, QStringLiteral("PRODUCCION"));

  ASSERT_EQ(r->categorias.size(), 2);
  EXPECT_EQ(articulos_super::TextoCategorias(r->categorias), QStringLiteral("REGALERÍA, , "))
      << "a code missing from the catalogue leaves its place empty";
  EXPECT_EQ(articulos_super::ListaCategorias(r->categorias),
            (QStringList{QString(), QStringLiteral("   1"), QStringLiteral("  99"), QString()}));

  // Every component row, the one without an article too: a save rewrites
  // the components from what was loaded.
  ASSERT_EQ(r->componentes.size(), 13);
  int sinArticulo = 0;
  for (const articulos_super::ComponenteSuper& c : r->componentes) {
    if (vb::Trim(c.fila.codigo) == u"NO-EXISTE") {
      ++sinArticulo;
      EXPECT_TRUE(c.fila.descripcion.isEmpty());
      EXPECT_FALSE(c.costo);
      continue;
    }
    EXPECT_FALSE(c.fila.descripcion.isEmpty());
    ASSERT_TRUE(c.costo);
    EXPECT_EQ(*c.costo, importeSuper(valor(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                                          literalSuper(c.fila.codigo))));
    EXPECT_EQ(importeSuper(c.fila.cantidad), vb::Currency::fromInt(int(vb::Val(c.fila.codigo))));
  }
  EXPECT_EQ(sinArticulo, 1);

  ASSERT_EQ(r->tareas.size(), 2);
  for (const articulos::FilaTarea& t : r->tareas) {
    if (vb::Trim(t.tarea) == u"1") {
      EXPECT_EQ(t.valorHora, vb::Currency::fromInt(1200));
      EXPECT_EQ(vb::Trim(t.minutos), QStringLiteral("90"));
    } else {
      EXPECT_FALSE(t.valorHora) << "a task not in the catalogue has no hourly cost";
    }
  }

  EXPECT_EQ(r->limites.filas, 2);
  const articulos_super::PuntosDeStock puntos = articulos_super::PuntosMostrados(*r);
  EXPECT_EQ(importeSuper(puntos.pedido), vb::Currency::fromInt(12));
  EXPECT_EQ(importeSuper(puntos.maximo), vb::Currency::fromInt(30));
  EXPECT_EQ(importeSuper(r->Texto(QStringLiteral("PuntoPedido"))), vb::Currency()) << "the article row stays its own";

  EXPECT_EQ(importeSuper(r->coeficientes.compra), vb::Currency::fromInt(12));
  EXPECT_EQ(importeSuper(r->coeficientes.stock), *vb::Currency::parse(u"0.25")) << "reverse 4 shows 0.25";
  EXPECT_EQ(r->coeficientes.transporte, QStringLiteral("1"));
  EXPECT_EQ(importeSuper(r->coeficientes.ean[0]), vb::Currency::fromInt(12));
  EXPECT_EQ(r->coeficientes.ean[1], QString()) << "a barcode unit without a row stays empty";

  // Copying the same product's components from its typed code.
  sentencias();
  EXPECT_EQ(datos().ComponentesParaCopiar(QStringLiteral("  SUP-1 ")).size(), 13);
  EXPECT_EQ(lecturas().size(), 1);
}

// A record is made whole for its article: one read after a richer one keeps
// nothing of it (no categories to save again, no summed limits, no units).
TEST_P(DatosSuper, NadaDelArticuloAnteriorQuedaEnElRegistro) {
  articulo(QStringLiteral("SUP-1"));
  detalle(QStringLiteral("SUP-1"), 3);
  articulo(QStringLiteral("SUP-2"), QStringLiteral(", PUNTOPEDIDO, PUNTOMAXIMO"), QStringLiteral(", 4, 8"));
  ASSERT_TRUE(datos().LeerArticulo(QStringLiteral("SUP-1")));
  const std::optional<RegistroArticuloSuper> r = datos().LeerArticulo(QStringLiteral("SUP-2"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->categorias.isEmpty());
  EXPECT_EQ(articulos_super::ListaCategorias(r->categorias), (QStringList{QString(), QString()}));
  EXPECT_EQ(articulos_super::TextoCategorias(r->categorias), QString());
  EXPECT_TRUE(r->componentes.isEmpty());
  EXPECT_TRUE(r->tareas.isEmpty());
  EXPECT_EQ(r->limites.filas, 0);
  const articulos_super::PuntosDeStock puntos = articulos_super::PuntosMostrados(*r);
  EXPECT_EQ(importeSuper(puntos.pedido), vb::Currency::fromInt(4)) << "without depot rows the article's own";
  EXPECT_EQ(importeSuper(puntos.maximo), vb::Currency::fromInt(8));
  EXPECT_EQ(r->coeficientes.compra, QStringLiteral("1"));
  EXPECT_EQ(r->coeficientes.stock, QStringLiteral("1"));
  EXPECT_EQ(r->coeficientes.ean[0], QString());
  EXPECT_FALSE(datos().LeerArticulo(QStringLiteral("SUP-3"))) << "no such article";
}

// The demo's two articles with every kind of row agree with themselves: the
// summed depot limits are the article's own, the box barcode's coefficient is
// the one stored, a roll is a quarter of a pack, and the shop's attribute
// reads as written.
TEST_P(DatosSuper, LosArticulosDeLaDemoSeMuestranComoSeGuardaron) {
  // Names as the engine keeps them (PostgreSQL folds them to lower case).
  const QStringList columnas = datos().ColumnasPersonalizadas();
  ASSERT_EQ(columnas.size(), 1);
  EXPECT_TRUE(vb::EqualsNoCase(columnas[0], u"P_PAIS_ORIGEN"));
  const QList<articulos_super::AtributoPersonalizado> vacios = datos().AtributosSinValores();
  ASSERT_EQ(vacios.size(), 1);
  EXPECT_TRUE(vb::EqualsNoCase(vacios[0].nombre, u"PAIS_ORIGEN"));
  EXPECT_TRUE(vacios[0].valor.isEmpty());
  const std::optional<RegistroArticuloSuper> mate = datos().LeerArticulo(codigoSuper(393));
  ASSERT_TRUE(mate);
  EXPECT_EQ(articulos_super::TextoCategorias(mate->categorias), QStringLiteral("REGALERÍA, ARTESANAL, "));
  EXPECT_EQ(mate->componentes.size(), 4);
  EXPECT_EQ(mate->tareas.size(), 2);
  const articulos_super::PuntosDeStock puntos = articulos_super::PuntosMostrados(*mate);
  EXPECT_EQ(importeSuper(puntos.pedido), importeSuper(mate->Texto(QStringLiteral("PUNTOPEDIDO"))));
  EXPECT_EQ(importeSuper(puntos.maximo), importeSuper(mate->Texto(QStringLiteral("PUNTOMAXIMO"))));
  EXPECT_EQ(importeSuper(mate->coeficientes.compra), vb::Currency::fromInt(12));
  EXPECT_EQ(importeSuper(mate->coeficientes.transporte), vb::Currency::fromInt(24));
  EXPECT_EQ(importeSuper(mate->coeficientes.ean[0]), importeSuper(mate->Texto(QStringLiteral("COEFEAN1"))));
  ASSERT_EQ(mate->atributos.size(), 1);
  EXPECT_TRUE(vb::EqualsNoCase(mate->atributos[0].nombre, u"PAIS_ORIGEN"));
  EXPECT_EQ(mate->atributos[0].valor, QStringLiteral("ARGENTINA"));
  EXPECT_EQ(mate->personalizados.size(), 1);

  // An equivalence stored the other way round (four rolls to a pack) reads as its inverse.
  const QString papel235 = QStringLiteral("WHERE IDARTICULO = %1 AND ").arg(literalSuper(codigoSuper(235)));
  restaurar_ << QStringLiteral("UPDATE S_TA_EQUIV SET IDUNIDAD = '   9', IDUNIDAD_EQUIV = '   1', COEFICIENTE = 0.25 ") +
                    papel235 + QStringLiteral("IDUNIDAD = '   1' AND IDUNIDAD_EQUIV = '   9'");
  ejecutar(QStringLiteral("UPDATE S_TA_EQUIV SET IDUNIDAD = '   1', IDUNIDAD_EQUIV = '   9', COEFICIENTE = 4 ") + papel235 +
           QStringLiteral("IDUNIDAD = '   9' AND IDUNIDAD_EQUIV = '   1'"));
  const std::optional<RegistroArticuloSuper> papel = datos().LeerArticulo(codigoSuper(235));
  ASSERT_TRUE(papel);
  EXPECT_EQ(importeSuper(papel->coeficientes.stock), *vb::Currency::parse(u"0.25"));
  const std::optional<RegistroArticuloSuper> otro = datos().LeerArticulo(codigoSuper(1));
  ASSERT_TRUE(otro);
  ASSERT_EQ(otro->atributos.size(), 1);
  EXPECT_EQ(otro->atributos[0].valor, QString());
}

// An article found by the look-up (here by its box's barcode) is taken from
// the row the look-up left, with the same rows as a read by its code.
TEST_P(DatosSuper, DesdeLaFilaDeLaBusqueda) {
  QString buscado = QStringLiteral("17791888003930");
  ado::Recordset rs;
  ASSERT_TRUE(lookup::ExisteArticulo(buscado, rs));
  sentencias();
  const RegistroArticuloSuper r = datos().DesdeFila(rs);
  EXPECT_EQ(lecturas().size(), 5) << "the row is not read again";
  EXPECT_EQ(r.codigo, codigoSuper(393));
  EXPECT_EQ(r.idUnidad, QStringLiteral("   1")) << "the article's unit, not the barcode's";
  const std::optional<RegistroArticuloSuper> porCodigo = datos().LeerArticulo(codigoSuper(393));
  ASSERT_TRUE(porCodigo);
  EXPECT_EQ(r.componentes.size(), porCodigo->componentes.size());
  EXPECT_EQ(r.coeficientes.ean, porCodigo->coeficientes.ean);
  EXPECT_EQ(r.limites.minimo, porCodigo->limites.minimo);
  EXPECT_TRUE(datos().DesdeFila(ado::Recordset()).codigo.isEmpty());
}

// The demo's settings read as the window reads them: nothing to write back.
TEST_P(DatosSuper, LasOpcionesDeLaDemo) {
  sentencias();
  const articulos_super::OpcionesSuper o = articulos_super::OpcionesSuper::Leer();
  for (const QString& s : sentencias()) EXPECT_FALSE(s.trimmed().startsWith(u"UPDATE") || s.trimmed().startsWith(u"INSERT")) << s.toStdString();
  EXPECT_EQ(o.rutaImagenes, QStringLiteral("Imagenes"));
  EXPECT_EQ(o.nombresClase[2], QStringLiteral("Distribuidor"));
  EXPECT_EQ(o.nombreClaseVenta, QStringLiteral("Minorista"));
  EXPECT_EQ(o.claseListaProv, QStringLiteral("1")) << "blank at load";
  EXPECT_EQ(o.decimales, 2.0f);
  EXPECT_EQ(o.pIva, QStringLiteral("21"));
  const articulos_super::OpcionesInicializa i = articulos_super::OpcionesInicializa::Leer();
  EXPECT_TRUE(i.usaTareas);
  EXPECT_EQ(i.claseListaProv, QString());
}

// The article list's statement lists every article, its code in column 1.
TEST_P(DatosSuper, LaPlanillaDeArticulos) {
  ado::Recordset rs;
  sesion().gDB().AbrirRecordset(DatosArticuloSuper::ConsultaPlanillaArticulos(), rs);
  ASSERT_NE(rs.State(), 0);
  long filas = 0;
  for (; !rs.Eof(); rs.MoveNext()) ++filas;
  EXPECT_EQ(QString::number(filas), valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")));
  EXPECT_TRUE(vb::EqualsNoCase(rs.Fields().Item(0).Name(), u"ARTICULO"));
}

// The right to modify prices is granted only by a row that grants it.
TEST_P(DatosSuper, ElDerechoDePreciosFallaCerrado) {
  ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, V_MODIFICAPRECIO) VALUES ('SINMARCA', 'kt700zm', NULL)"));
  restaurar_ << QStringLiteral("DELETE FROM TA_USUARIOS WHERE NOMBRE = 'SINMARCA'");
  const struct {
    const char* usuario;
    bool existe, derecho;
  } casos[] = {{" ADMIN ", true, true}, {"CAJERO", true, false}, {"SINMARCA", true, false}, {"NADIE", false, false},
               {"O'NEIL", false, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.usuario);
    const articulos::UsuarioArticulos u = datos().Usuario(QString::fromUtf8(c.usuario));
    EXPECT_EQ(u.existe, c.existe);
    EXPECT_EQ(u.modificaPrecio, c.derecho);
  }
}

// The first free code: one statement over the numbered codes in numeric
// order, whatever their zero fill, and never a code some article has.
TEST_P(DatosSuper, ElCodigoLibreEsUnoSoloYLibre) {
  for (const char* c : {"010001", "10002", "010003", "10005", "0020000"}) {
    const QString codigo = QString::fromLatin1(c).rightJustified(25, u' ');
    olvidar(codigo);
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES (%1, 'NUMERADO')")
                 .arg(literalSuper(codigo)));
  }
  sentencias();
  EXPECT_EQ(datos().PrimerCodigoLibre(10000), 10004);
  EXPECT_EQ(lecturas().size(), 1);
  EXPECT_EQ(datos().PrimerCodigoLibre(10005), 20001) << "past the last gap: after the highest";
  EXPECT_EQ(datos().PrimerCodigoLibre(20000), std::nullopt) << "nothing numbered above the bound";
  const std::optional<std::int64_t> libre = datos().PrimerCodigoLibre(1);
  ASSERT_TRUE(libre);
  EXPECT_GT(*libre, 2) << "never 1, never right after the bound";
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                  literalSuper(codigoSuper(int(*libre)))),
            QStringLiteral("0"));
  EXPECT_NE(valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
                  literalSuper(codigoSuper(int(*libre) - 1))),
            QStringLiteral("0"));
  EXPECT_EQ(articulos_super::RellenaCodigo(10004, true, 6), QStringLiteral("010004"));
}

// Codes reach SQL bound: an apostrophe in a code reads its own rows.
TEST_P(DatosSuper, UnApostrofeEnElCodigoLeeSusFilas) {
  const QString codigo = QStringLiteral("O'HIGGINS 1");
  articulo(codigo);
  detalle(codigo, 2);
  const std::optional<RegistroArticuloSuper> r = datos().LeerArticulo(codigo);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->codigo, codigo);
  EXPECT_EQ(r->categorias.size(), 2);
  EXPECT_EQ(r->tareas.size(), 2);
  EXPECT_EQ(r->limites.filas, 2);
  EXPECT_EQ(importeSuper(r->coeficientes.compra), vb::Currency::fromInt(12));
  EXPECT_EQ(r->componentes.size(), 3);
  EXPECT_EQ(datos().ComponentesParaCopiar(codigo).size(), 3);
  EXPECT_EQ(datos().Categorias(QStringLiteral("X' OR '1'='1")).size(), 0);
}

// The enabled sizes and colours: the items as written, a final "," adds none,
// no row is no list.
TEST_P(DatosSuper, TallesYColoresHabilitados) {
  EXPECT_EQ(datos().TallesHabilitados(),
            (QStringList{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("XL"),
                         QStringLiteral("XXL")}));
  ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'S,M, L,XL,' WHERE CLAVE = 'TALLESHABILITADOS'"));
  EXPECT_EQ(datos().TallesHabilitados(),
            (QStringList{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral(" L"), QStringLiteral("XL")}));
  ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '' WHERE CLAVE = 'TALLESHABILITADOS'"));
  EXPECT_EQ(datos().TallesHabilitados(), QStringList());
  ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'COLORESHABILITADOS'"));
  EXPECT_EQ(datos().ColoresHabilitados(), std::nullopt);
  restaurar_ << QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'S,M,L,XL,XXL' WHERE CLAVE = 'TALLESHABILITADOS'")
             << QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES "
                               "('DATOS', 'COLORESHABILITADOS', 'BLANCO,NEGRO,AZUL,ROJO,VERDE', '', 0)");
}

INSTANTIATE_TEST_SUITE_P(Motores, DatosSuper, KT_MOTORES);

}  // namespace
