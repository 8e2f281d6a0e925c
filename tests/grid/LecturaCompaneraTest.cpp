// The companion read of a grid page without the control: the side data of
// a page's keys, read through the page's row keys or by the keys' values,
// sent beside a page read on the first connection, or read right behind a
// page read on the second one with the host's work done there.
#include "GridPrueba.h"

#include "data/DB_Dll.h"
#include "grid/ConsultaPaginada.h"
#include "grid/LecturaCompanera.h"
#include "platform/ado/AsideConnection.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"

#include <atomic>

namespace gridprueba {
namespace {

// Rows as a grid shows them: column 0 the ordinal, 1 the article, 2 the row key.
class Tabla final : public LecturaCompanera::Filas {
 public:
  std::vector<QStringList> celdas;
  int filas() const override { return int(celdas.size()); }
  int columnas() const override { return 3; }
  QString texto(int fila, int columna) const override { return celdas[size_t(fila)][columna]; }
};

const QString kListaPrueba = QStringLiteral("  88");

class Companera : public PruebaGrid {
 protected:
  LecturaCompanera::Definicion definicion() const {
    LecturaCompanera::Definicion d;
    d.tabla = QStringLiteral("v_ma_articulos");
    d.clave = QStringLiteral("idarticulo");
    d.columnas = QStringList{QStringLiteral("exento"), QStringLiteral("TasaIVA")};
    d.tablaPagina = QStringLiteral("V_TARIFARIO");
    d.clavePagina = QStringLiteral("ID");
    d.colClave = 1;
    d.colClavePagina = 2;
    return d;
  }

  // A list of its own: articles with VAT data, one exempt, one without its
  // rate, one missing from the master, a row without article, and a row of
  // another list between its rows; the grid's rows of it in ID order, the
  // first code shown in other case and with trailing blanks. On PostgreSQL
  // (one database for the process) the rows go at the end.
  Tabla lista() {
    borrar();
    const struct {
      const char* articulo;  // null: no row in the master
      int exento;
      const char* tasa;
    } articulos[] = {{"LC-UNO", 0, "21"}, {"LC-DOS", 1, "10.5"}, {"LC-TRES", 0, "NULL"}};
    for (const auto& a : articulos)
      ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, EXENTO, TASAIVA) VALUES ('%1', 'x', %2, %3)")
                   .arg(QLatin1String(a.articulo))
                   .arg(a.exento)
                   .arg(QLatin1String(a.tasa)));
    for (const char* a : {"LC-UNO", "LC-DOS", "LC-TRES", "LC-SIN-MAESTRO", ""}) {
      ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO) VALUES ('%1', 'V', '%2')")
                   .arg(kListaPrueba, QLatin1String(a)));
      if (QLatin1String(a) == QLatin1String("LC-DOS"))
        ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO) VALUES ('  89', 'V', 'LC-OTRA')"));
    }
    Tabla t;
    const QString desde = QStringLiteral(" FROM V_TARIFARIO WHERE IDLISTA = '%1' ORDER BY ID").arg(kListaPrueba);
    const QStringList codigos = columna(QStringLiteral("SELECT IDARTICULO") + desde);
    const QStringList ids = columna(QStringLiteral("SELECT ID") + desde);
    for (qsizetype i = 0; i < ids.size(); ++i) t.celdas.push_back({QString(), codigos[i] == u"NULL" ? QString() : codigos[i], ids[i]});
    if (!t.celdas.empty()) t.celdas[0][1] = QStringLiteral("lc-uno  ");
    return t;
  }

  void borrar() {
    ejecutar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA IN ('%1', '  89')").arg(kListaPrueba));
    ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'LC-%'"));
  }

  void TearDown() override {
    if (esPg() && !IsSkipped()) borrar();  // nothing to clear where the engine is not here
    PruebaGrid::TearDown();
  }

  // The values as "key=exento/tasa" (or "key=-" for none, "key=null" for nulls), sorted.
  static QStringList resumen(const LecturaCompanera::Valores& v) {
    QStringList r;
    for (auto it = v.porClave.cbegin(); it != v.porClave.cend(); ++it) {
      QString t = it.key() + u'=';
      if (it->empty()) t += u'-';
      else if (it->size() != 2) t += QStringLiteral("columnas:") + QString::number(it->size());
      else if ((*it)[1].isNull()) t += QStringLiteral("null");
      else t += QString::number(int((*it)[0].toBool())) + u'/' + QString::number((*it)[1].toDouble());
      r << t;
    }
    r.sort();
    return r;
  }
};

const QStringList kEsperados{QStringLiteral("LC-DOS=1/10.5"), QStringLiteral("LC-SIN-MAESTRO=null"),
                             QStringLiteral("LC-TRES=null"), QStringLiteral("LC-UNO=0/21")};

// The same values per key through the rows' keys (one range of the list
// joined to the master) and by the codes; rows without article have no key,
// a code in other case and with trailing blanks shares its article's.
TEST_P(Companera, LosValoresPorClaveSonLosMismosPorRangoYPorCodigos) {
  Tabla t = lista();
  ASSERT_EQ(t.celdas.size(), 5u);
  const QString conRango = QStringLiteral("between");
  for (bool porRango : {true, false}) {
    SCOPED_TRACE(porRango ? "por rango" : "por codigos");
    Tabla filas = t;
    // A row key that is no number: the keys cannot be found through them.
    if (!porRango) filas.celdas[0][2] = QStringLiteral("x");
    LecturaCompanera lectura(definicion());
    sentencias();
    const LecturaCompanera::Valores v = lectura.leer(db(), filas);
    const QStringList log = sentencias();
    ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
    EXPECT_EQ(log[0].contains(conRango), porRango) << log[0].toStdString();
    EXPECT_EQ(log[0].contains(QStringLiteral("lateral")), porRango && esPg()) << log[0].toStdString();
    QStringList esperados = kEsperados;
    if (!porRango) esperados[1] = QStringLiteral("LC-SIN-MAESTRO=-");  // not in the master: no row at all
    EXPECT_EQ(resumen(v), esperados);
    ASSERT_EQ(v.clavesFila.size(), 5u);
    EXPECT_EQ(v.clavesFila[0], QStringLiteral("LC-UNO"));
    EXPECT_EQ(v.clavesFila[1], QStringLiteral("LC-DOS"));
    EXPECT_TRUE(v.clavesFila[4].isEmpty());
  }
  // No article on the page: nothing is read.
  Tabla vacia;
  vacia.celdas.push_back({QString(), QStringLiteral("   "), QStringLiteral("1")});
  LecturaCompanera lectura(definicion());
  sentencias();
  EXPECT_TRUE(lectura.leer(db(), vacia).porClave.isEmpty());
  EXPECT_TRUE(sentencias().isEmpty());
}

// A page read on the first connection has its side data sent to the second
// where the engine reads there meanwhile (PostgreSQL), the host's work done
// there on the page's rows and on the values; taken by leer when the grid's
// rows give the same statement, else read again on the first.
TEST_P(Companera, LaLecturaEnviadaSeTomaSiLaGrillaPideLaMisma) {
  const Tabla t = lista();
  const QString pagina = QStringLiteral("SELECT IDARTICULO, ID FROM V_TARIFARIO WHERE IDLISTA = '%1' ORDER BY ID").arg(kListaPrueba);
  const QString principal = db().gCnn().Name();
  for (bool igual : {true, false}) {
    SCOPED_TRACE(igual ? "la misma" : "otra");
    struct Visto {
      std::atomic<int> junto{0}, alLeer{0};
      bool simultaneo = true;
      QStringList textos;
    };
    auto visto = std::make_shared<Visto>();
    LecturaCompanera::Anexos anexos;
    anexos.junto = [visto](const LecturaCompanera::Filas& f, const std::vector<QString>&, bool simultaneo) {
      ++visto->junto;
      visto->simultaneo = simultaneo;
      for (int i = 0; i < f.filas(); ++i) visto->textos << f.texto(i, 1);
    };
    anexos.alLeer = [visto](const LecturaCompanera::Valores&) { ++visto->alLeer; };
    LecturaCompanera lectura(definicion(), anexos);
    ado::Recordset rs;
    db().AbrirRecordset(pagina, rs, {}, 0, 1, -1, true);
    ado::StatementLog::clear();
    lectura.enviar(db(), rs);
    EXPECT_FALSE(rs.Eof()) << "the page is left at its first row";
    db().CierraRecordset(rs);
    // The values of the page read, the anexos run on them once.
    const std::shared_ptr<const LecturaCompanera::Valores> tras = lectura.valoresTrasPagina();
    if (esPg()) {
      ASSERT_TRUE(tras);
      EXPECT_EQ(resumen(*tras), kEsperados);
      EXPECT_EQ(visto->alLeer, 1);
      EXPECT_FALSE(visto->simultaneo);
      ASSERT_EQ(visto->textos.size(), 5);
      EXPECT_EQ(visto->textos[1], t.celdas[1][1]);
    } else {
      EXPECT_FALSE(tras);
    }
    EXPECT_EQ(visto->junto, esPg() ? 1 : 0);
    Tabla filas = t;
    // Without the first row the rows' keys span less: another statement.
    if (!igual) filas.celdas.erase(filas.celdas.begin());
    const LecturaCompanera::Valores v = lectura.leer(db(), filas);
    QStringList enPrincipal, aparte;
    for (const ado::StatementLog::Entry& e : ado::StatementLog::entries())
      (e.connection == principal ? enPrincipal : aparte) << e.text;
    EXPECT_EQ(aparte.size(), esPg() ? 1 : 0) << aparte.join(u'\n').toStdString();
    EXPECT_EQ(enPrincipal.size(), esPg() && igual ? 0 : 1) << enPrincipal.join(u'\n').toStdString();
    EXPECT_EQ(resumen(v), igual ? kEsperados : kEsperados.mid(0, 3));
  }
}

// Behind a page read on the second connection: the host's work runs there
// on the page's rows and keys, beside the side read on PostgreSQL, and on
// the values once read; the values are those read on the first connection.
TEST_P(Companera, TrasLaPaginaLosAnexosCorrenAllaConLosMismosValores) {
  const Tabla t = lista();
  const QString pagina = QStringLiteral("SELECT IDARTICULO, ID FROM V_TARIFARIO WHERE IDLISTA = '%1' ORDER BY ID").arg(kListaPrueba);
  struct Visto {
    std::atomic<int> junto{0}, alLeer{0};
    bool simultaneo = false;
    std::vector<QString> claves;
    QStringList textos;
    QStringList valores;
  };
  auto visto = std::make_shared<Visto>();
  LecturaCompanera::Anexos anexos;
  anexos.junto = [visto](const LecturaCompanera::Filas& f, const std::vector<QString>& claves, bool simultaneo) {
    ++visto->junto;
    visto->simultaneo = simultaneo;
    visto->claves = claves;
    for (int i = 0; i < f.filas(); ++i) visto->textos << f.texto(i, 1);
  };
  anexos.alLeer = [visto](const LecturaCompanera::Valores& v) {
    ++visto->alLeer;
    visto->valores = resumen(v);
  };
  LecturaCompanera lectura(definicion(), anexos);
  LecturaCompanera::TrasPagina tras = lectura.trasPagina(db());
  ado::StatementLog::clear();
  const ConsultaPaginada::PaginaAparte aparte =
      ConsultaPaginada::leerPaginaAparte(db(), pagina, std::move(tras.texto), std::move(tras.alLeer), std::move(tras.junto));
  ASSERT_TRUE(aparte.lectura);
  ASSERT_TRUE(aparte.lectura->wait());
  lectura.tomarTrasPagina(aparte.lectura->followUp(), tras.valores);
  const std::shared_ptr<const LecturaCompanera::Valores> v = lectura.valoresTrasPagina();
  ASSERT_TRUE(v);
  EXPECT_EQ(visto->junto, 1);
  EXPECT_EQ(visto->alLeer, 1);
  EXPECT_EQ(visto->simultaneo, esPg());
  EXPECT_EQ(visto->valores, kEsperados);
  EXPECT_EQ(resumen(*v), kEsperados);
  EXPECT_EQ(v->clavesFila, visto->claves);
  ASSERT_EQ(visto->textos.size(), 5);
  EXPECT_EQ(visto->textos[1], t.celdas[1][1]);
  const QList<ado::StatementLog::Entry> log = ado::StatementLog::entries();
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[1].text.contains(QStringLiteral("between"))) << log[1].text.toStdString();
  EXPECT_NE(log[1].connection, db().gCnn().Name());

  // The grid showing the same rows (a code in other case is the same
  // article) takes that read: nothing more is read.
  sentencias();
  EXPECT_EQ(resumen(lectura.leer(db(), t)), kEsperados);
  EXPECT_TRUE(sentencias().isEmpty());
}

// One key read alone: its values, none for a key the master lacks.
TEST_P(Companera, UnaClaveSola) {
  lista();
  const LecturaCompanera lectura(definicion());
  const auto dos = lectura.leerClave(db(), QStringLiteral("LC-DOS"));
  ASSERT_TRUE(dos);
  ASSERT_EQ(dos->size(), 2u);
  EXPECT_TRUE((*dos)[0].toBool());
  EXPECT_EQ((*dos)[1].toDouble(), 10.5);
  const auto ninguna = lectura.leerClave(db(), QStringLiteral("LC-'NINGUNA"));
  ASSERT_TRUE(ninguna);
  EXPECT_TRUE(ninguna->empty());
}

// Rows whose cells show other than the page's values (a code shown
// without its blanks): the keys are the values the page read.
class FilasLeidas final : public LecturaCompanera::Filas {
 public:
  std::vector<std::vector<vb::Variant>> valores;
  int filas() const override { return int(valores.size()); }
  int columnas() const override { return 3; }
  QString texto(int fila, int columna) const override { return valor(fila, columna).toString().trimmed(); }
  vb::Variant valor(int fila, int columna) const override {
    return columna == 0 ? vb::Variant() : valores[size_t(fila)][size_t(columna - 1)];
  }
};

// A right-aligned numeric code (blanks before its digits, as stored) finds
// its article, through the rows' keys and by its value alike.
TEST_P(Companera, UnCodigoAlineadoEncuentraSuArticulo) {
  borrar();
  const QString codigo = QStringLiteral("LC9123").rightJustified(25, u' ');
  ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, EXENTO, TASAIVA) VALUES ('%1', 'x', 1, 27)").arg(codigo));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO) VALUES ('%1', 'V', '%2')").arg(kListaPrueba, codigo));
  FilasLeidas filas;
  ado::Recordset rs;
  db().AbrirRecordset(QStringLiteral("SELECT IDARTICULO, ID FROM V_TARIFARIO WHERE IDLISTA = '%1'").arg(kListaPrueba), rs, {}, 0,
                      1, -1, true);
  for (; !rs.Eof(); rs.MoveNext()) filas.valores.push_back({rs(0).Value(), rs(1).Value()});
  db().CierraRecordset(rs);
  ASSERT_EQ(filas.valores.size(), 1u);
  ASSERT_NE(filas.texto(0, 1), codigo);
  for (bool porRango : {true, false}) {
    SCOPED_TRACE(porRango ? "por rango" : "por codigos");
    if (!porRango) filas.valores[0][1] = vb::Variant(QStringLiteral("x"));
    LecturaCompanera lectura(definicion());
    sentencias();
    const LecturaCompanera::Valores v = lectura.leer(db(), filas);
    const QStringList log = sentencias();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].contains(QStringLiteral("between")), porRango) << log[0].toStdString();
    EXPECT_EQ(resumen(v), QStringList{codigo + QStringLiteral("=1/27")});
    EXPECT_EQ(v.clavesFila, std::vector<QString>{codigo});
  }
  ejecutar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo));
}

// Read with the page's own statement, through the cut that picks the page's
// keys out of the list (here, or on the second connection while the page is
// read here, the host's work then done on another thread): taken when it
// holds every key of the rows shown, else the rows' keys are read again.
TEST_P(Companera, LaLecturaConLaPaginaSirveSiTieneCadaClaveDeLaPagina) {
  lista();
  ConsultaPaginada q;
  q.setSql(QStringLiteral("SELECT IDARTICULO FROM VT_TARIFARIO_ARTICULOS WHERE IDLISTA = '%1' ").arg(kListaPrueba));
  q.setPageSize(2);
  q.nuevaCarga();
  q.sondear(db());
  q.contar(db());
  q.fijarPaginas(q.paginas());
  ASSERT_EQ(q.UltimaPagina(), 3);
  const QString principal = db().gCnn().Name();
  // A statement that does not cut its rows by their keys gives none.
  EXPECT_TRUE(LecturaCompanera(definicion())
                  .sentenciaConPagina(db(), QStringLiteral("SELECT IDARTICULO, ID FROM V_TARIFARIO WHERE IDLISTA = ')' "
                                                           "ORDER BY ID LIMIT 2 OFFSET 2"))
                  .isEmpty());
  for (bool aparte : {false, true}) {
    for (int p = 1; p <= 3; ++p) {
      for (bool cambiada : {false, true}) {
        SCOPED_TRACE(QStringLiteral("%1 página %2%3")
                         .arg(aparte ? "allá" : "aquí")
                         .arg(p)
                         .arg(cambiada ? " cambiada" : "")
                         .toStdString());
        struct Visto {
          std::atomic<int> junto{0}, alLeer{0};
        };
        auto visto = std::make_shared<Visto>();
        LecturaCompanera::Anexos anexos;
        anexos.junto = [visto](const LecturaCompanera::Filas&, const std::vector<QString>&, bool) { ++visto->junto; };
        anexos.alLeer = [visto](const LecturaCompanera::Valores&) { ++visto->alLeer; };
        LecturaCompanera lectura(definicion(), anexos);
        const QString sentencia = q.sentenciaPagina(p, ConsultaPaginada::dialectoDe(db()));
        ASSERT_FALSE(lectura.sentenciaConPagina(db(), sentencia).isEmpty()) << sentencia.toStdString();
        ado::StatementLog::clear();
        std::shared_ptr<LecturaCompanera::ConPagina> con =
            aparte ? lectura.enviarConPagina(db(), sentencia) : lectura.leerConPagina(db(), sentencia);
        ASSERT_TRUE(con);
        ado::Recordset rs;
        q.abrirPagina(db(), sentencia, rs);
        FilasLeidas filas;
        for (; !rs.Eof(); rs.MoveNext()) filas.valores.push_back({rs(0).Value(), rs(1).Value()});
        ASSERT_FALSE(filas.valores.empty());
        // Another station put another article on the first row meanwhile.
        if (cambiada) filas.valores[0][0] = vb::Variant(p == 1 ? QStringLiteral("LC-TRES") : QStringLiteral("LC-UNO"));
        lectura.tomarConPagina(con);
        rs.MoveFirst();
        lectura.enviar(db(), rs);
        db().CierraRecordset(rs);
        // The host's work done on another thread with the page's rows as read.
        const std::shared_ptr<const LecturaCompanera::Valores> tras = lectura.valoresTrasPagina();
        ASSERT_TRUE(tras);
        EXPECT_EQ(visto->junto, 1);
        EXPECT_EQ(visto->alLeer, 1);
        // The values of the rows shown, read by one more statement only when the page changed.
        const LecturaCompanera::Valores v = lectura.leer(db(), filas);
        LecturaCompanera sola(definicion());
        const QStringList esperados = resumen(sola.leer(db(), filas));
        QStringList enPrincipal, alla;
        for (const ado::StatementLog::Entry& e : ado::StatementLog::entries())
          if (!e.text.contains(QStringLiteral("LIMIT 2 OFFSET"), Qt::CaseInsensitive) || e.text.contains(QStringLiteral(" T ")))
            (e.connection == principal ? enPrincipal : alla) << e.text;
        // The read with the page, and the reference read last (none for a page without articles).
        const int referencia = esperados.isEmpty() ? 0 : 1;
        EXPECT_EQ(alla.size(), aparte ? 1 : 0) << alla.join(u'\n').toStdString();
        EXPECT_EQ(enPrincipal.size(), (aparte ? 0 : 1) + (cambiada ? 1 : 0) * referencia + referencia)
            << enPrincipal.join(u'\n').toStdString();
        EXPECT_EQ(resumen(v), esperados);
        if (p < 3) {
          EXPECT_EQ(esperados.size(), 2);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Motores, Companera, KT_MOTORES);

}  // namespace
}  // namespace gridprueba
