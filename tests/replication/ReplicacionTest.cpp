// Replication to target databases: what arrives where, what a target that
// cannot be reached or refuses a change gets later, and what the user is told.
#include "BaseReplicacion.h"

#include "replication/Replicacion.h"

#include "common/widgets/Dll_Display.h"
#include "common/widgets/Lbf_CtrlDisplay.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/StatementLog.h"
#include "platform/ado/TransactionScope.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Variant.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

namespace basereplicacion {
namespace {

class Replicacion : public PruebaReplicacion {
 protected:
  // The messages shown since the last call.
  QStringList mensajes() {
    QStringList r;
    for (const ui::Asked& a : ui::Script::asked()) r << a.title + QStringLiteral(": ") + a.prompt;
    ui::Script::clear();
    return r;
  }

  QStringList articulosEn(const QString& n) {
    return columnaEn(n, QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS ORDER BY IDARTICULO"));
  }

  void insertarArticulo(const QString& codigo, const QString& descripcion) {
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO1) VALUES ('") + codigo +
             QStringLiteral("', '") + descripcion + QStringLiteral("', 10)"));
  }

  static QString scriptDeAlta(const QString& codigo) {
    return QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO1) "
                          "VALUES ('") +
           codigo + QStringLiteral("', 'Articulo ") + codigo + QStringLiteral("', 10)\r");
  }

  QByteArray imagenEn(const QString& n, const QString& codigo) {
    DB_Dll& d = n.isEmpty() ? db() : *abrirParaLeer(n);
    ado::Recordset rs =
        d.gCnn().Execute(QStringLiteral("SELECT IMAGEN FROM V_MA_ARTICULOS WHERE IDARTICULO = '") + codigo + u'\'');
    return rs.Eof() ? QByteArray("sin fila") : rs(0).bytes();
  }

  // The whole articles table as text, row by row.
  QStringList filasArticulos(DB_Dll& d) {
    QStringList r;
    ado::Recordset rs = d.gCnn().Execute(
        QStringLiteral("SELECT IDARTICULO, DESCRIPCION, PRECIO1, PRESENTACION FROM V_MA_ARTICULOS ORDER BY IDARTICULO"));
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList celdas;
      for (int i = 0; i < 4; ++i) {
        const vb::Variant v = rs(i).Value();
        celdas << (v.isNull() ? QStringLiteral("NULL") : v.toString());
      }
      r << celdas.join(u'|');
    }
    return r;
  }

  DB_Dll* abrirParaLeer(const QString& n) {
    auto& d = lectores_[n];
    if (!d) {
      d = std::make_unique<DB_Dll>();
      d->gServidor = servidor();
      d->gDBName = d->gUsuario = d->gUserPassWord = nombreDestino(n);
      d->OpenServerADODB(false, 3, QString(), false, false);
    }
    return d.get();
  }

  void TearDown() override {
    lectores_.clear();
    PruebaReplicacion::TearDown();
  }

  std::map<QString, std::unique_ptr<DB_Dll>> lectores_;
};

TEST_P(Replicacion, CadaSentenciaVaDondeSeAceptaSuFamilia) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"), QStringLiteral("OL_EXCEPTOARTICULOS = 1"));
  registrar(QStringLiteral("T2"), QStringLiteral("tpv2"));
  registrar(QStringLiteral("T3"), QStringLiteral("tpv3"), QStringLiteral("BAJA = 1"));
  const QString script = QStringLiteral(
      "BEGIN TRANSACTION \r\r\r"
      "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('A1', 'Tornillo')\r"
      "INSERT INTO @Admin_V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1) VALUES ('1', 'V', 'A1', 10)\r");

  ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), script);

  // The first point of sale refuses articles: it gets the price only; the next one gets both.
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), QStringList{});
  EXPECT_EQ(columnaEn(QStringLiteral("tpv1"), QStringLiteral("SELECT IDARTICULO FROM V_TARIFARIO")),
            QStringList{QStringLiteral("A1")});
  EXPECT_EQ(articulosEn(QStringLiteral("tpv2")), QStringList{QStringLiteral("A1")});
  EXPECT_EQ(columnaEn(QStringLiteral("tpv2"), QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO")),
            QStringList{QStringLiteral("10")});
  // A withdrawn point of sale gets nothing and is not contacted.
  EXPECT_EQ(articulosEn(QStringLiteral("tpv3")), QStringList{});
  EXPECT_EQ(columna(QStringLiteral("SELECT CODIGO FROM V_TA_TPV WHERE CONECTADO = 1 ORDER BY CODIGO")),
            (QStringList{QStringLiteral("T1"), QStringLiteral("T2")}));
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_TPV WHERE CONECTADO IS NULL")), QStringLiteral("1"));
  EXPECT_EQ(mensajes(), QStringList{});
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
}

TEST_P(Replicacion, SentenciaRechazadaSeDeshaceYSeEnviaDespuesEnOrden) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  registrar(QStringLiteral("T2"), QStringLiteral("tpv2"));
  ejecutarEn(QStringLiteral("tpv2"), QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO) VALUES ('A1')"));
  const QString script = QStringLiteral(
      "BEGIN TRANSACTION \r\r\r"
      "INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1) VALUES ('1', 'V', 'A1', 10)\r"
      "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('A1', 'Tornillo')\r");

  ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), script);

  EXPECT_EQ(valorEn(QStringLiteral("tpv1"), QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO")), QStringLiteral("1"));
  // The refused target rolled back the whole script.
  EXPECT_EQ(valorEn(QStringLiteral("tpv2"), QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO")), QStringLiteral("0"));
  const QStringList avisos = mensajes();
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos.at(0).startsWith(QStringLiteral("Atención: "))) << avisos.at(0).toStdString();
  EXPECT_TRUE(avisos.at(0).contains(QStringLiteral("No se pudo actualizar la base de datos ") + nombreDestino("tpv2")));
  EXPECT_EQ(contar(QStringLiteral("AUX_ERR")), 1);
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 1);

  // The target is mended; the next save sends the kept script first, then its own.
  ejecutarEn(QStringLiteral("tpv2"), QStringLiteral("DELETE FROM V_MA_ARTICULOS"));
  ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), scriptDeAlta(QStringLiteral("A2")));
  EXPECT_EQ(columnaEn(QStringLiteral("tpv2"), QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS ORDER BY ID")),
            (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
  EXPECT_EQ(valorEn(QStringLiteral("tpv2"), QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO")), QStringLiteral("1"));
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
  EXPECT_EQ(mensajes(), QStringList{});
}

TEST_P(Replicacion, FilasLleganTalComoEstanYSeActualizanYBorran) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  registrar(QStringLiteral("T2"), QStringLiteral("tpv2"));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRESENTACION, PRECIO1, SUSPENDIDO) "
                          "VALUES ('A1', 'Llave 1/2'' acero', 'null', 12.3456, 1)"));
  QByteArray imagen("\x89PNG\r\n\x1a\n", 8);
  imagen.append('\0').append(QByteArray(300, '\xff')).append("'fin'");
  {
    ado::Command cmd;
    cmd.setActiveConnection(conexion());
    cmd.setCommandText(QStringLiteral("UPDATE V_MA_ARTICULOS SET IMAGEN = ? WHERE IDARTICULO = 'A1'"));
    cmd.ExecuteRaw(nullptr, {QVariant(imagen)});
  }
  ASSERT_EQ(imagenEn({}, QStringLiteral("A1")), imagen);

  ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, QStringLiteral("'A1'"));

  for (const QString& n : {QStringLiteral("tpv1"), QStringLiteral("tpv2")}) {
    EXPECT_EQ(valorEn(n, QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS")), QStringLiteral("Llave 1/2' acero"));
    EXPECT_EQ(valorEn(n, QStringLiteral("SELECT PRESENTACION FROM V_MA_ARTICULOS")), QStringLiteral("null"));
    EXPECT_EQ(valorEn(n, QStringLiteral("SELECT PRECIO1 * 10000 FROM V_MA_ARTICULOS")), QStringLiteral("123456"));
    EXPECT_EQ(valorEn(n, QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE SUSPENDIDO = 1")),
              QStringLiteral("1"));
    EXPECT_EQ(imagenEn(n, QStringLiteral("A1")), imagen) << n.toStdString();
  }

  // A change of letter case alone is no change; the price is.
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'LLAVE 1/2'' ACERO', PRECIO1 = 15 "
                          "WHERE IDARTICULO = 'A1'"));
  ejecutarEn(QStringLiteral("tpv2"), QStringLiteral("UPDATE V_MA_ARTICULOS SET IMAGEN = NULL"));
  ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 2, QStringLiteral("'A1'"));
  EXPECT_EQ(valorEn(QStringLiteral("tpv1"), QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS")),
            QStringLiteral("Llave 1/2' acero"));
  EXPECT_EQ(valorEn(QStringLiteral("tpv1"), QStringLiteral("SELECT PRECIO1 FROM V_MA_ARTICULOS")), QStringLiteral("15"));
  EXPECT_EQ(imagenEn(QStringLiteral("tpv2"), QStringLiteral("A1")), imagen);
  EXPECT_EQ(valorEn(QStringLiteral("tpv1"), QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")), QStringLiteral("1"));

  // Every selected list row is copied; deleting the article deletes its list rows.
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1) VALUES ('1', 'V', 'A1', 1)"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1) VALUES ('2', 'V', 'A1', 2)"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1) VALUES ('2', 'V', 'B9', 3)"));
  ActualizaGEmpresas(QStringLiteral("V_TARIFARIO"), 1, QString(), QString(), QString(), QString(), QString(), QString(),
                     QStringLiteral(" IDARTICULO = 'A1'"));
  EXPECT_EQ(columnaEn(QStringLiteral("tpv2"), QStringLiteral("SELECT PRECIO1 FROM V_TARIFARIO ORDER BY IDLISTA")),
            (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
  ejecutarEn(QStringLiteral("tpv2"),
             QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1) VALUES ('2', 'V', 'B9', 3)"));
  ActualizaGEmpresas(QStringLiteral("V_TARIFARIO"), 3, QStringLiteral("'A1'"));
  ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 3, QStringLiteral("'A1'"));
  EXPECT_EQ(columnaEn(QStringLiteral("tpv2"), QStringLiteral("SELECT IDARTICULO FROM V_TARIFARIO")),
            QStringList{QStringLiteral("B9")});
  EXPECT_EQ(articulosEn(QStringLiteral("tpv2")), QStringList{});
  EXPECT_EQ(mensajes(), QStringList{});
}

TEST_P(Replicacion, FamiliaYConfiguracionPorDestinoEnFilas) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"),
            QStringLiteral("OL_EXCEPTOARTICULOS = 1, OL_EXCEPTOTABLAS = 1, OL_EXCEPTOPRECIOS = 1"));
  registrar(QStringLiteral("T2"), QStringLiteral("tpv2"));
  insertarArticulo(QStringLiteral("A1"), QStringLiteral("Tuerca"));
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'DECIMALES', '2')"));

  ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 2, QStringLiteral("'A1'"));
  ActualizaGEmpresas(QStringLiteral("TA_CONFIGURACION"), 1, QStringLiteral("'DECIMALES'"));
  // Refusals of every other family, and an empty selection, send nothing.
  ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1);

  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), QStringList{});
  EXPECT_EQ(articulosEn(QStringLiteral("tpv2")), QStringList{QStringLiteral("A1")});
  for (const QString& n : {QStringLiteral("tpv1"), QStringLiteral("tpv2")})
    EXPECT_EQ(valorEn(n, QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'DECIMALES'")),
              QStringLiteral("2"))
        << n.toStdString();
  EXPECT_EQ(mensajes(), QStringList{});
}

// A target's column lists outlive a call; a column added to the table on
// both sides in between still travels. (Each step selects a row of its own:
// the data layer's prepared reads do not follow a table that another
// connection changed.)
TEST_P(Replicacion, FilasSiguenALaTablaDelDestinoCuandoCambiaEntreLlamadas) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  const auto alta = [&](const QString& clave, const QString& columnas, const QString& valores) {
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR") + columnas +
             QStringLiteral(") VALUES ('DATOS', '") + clave + QStringLiteral("', '2'") + valores + u')');
    ActualizaGEmpresas(QStringLiteral("TA_CONFIGURACION"), 1, u'\'' + clave + u'\'');
  };
  const auto en = [&](const QString& columna, const QString& clave) {
    return valorEn(QStringLiteral("tpv1"), QStringLiteral("SELECT ") + columna +
                                               QStringLiteral(" FROM TA_CONFIGURACION WHERE CLAVE = '") + clave + u'\'');
  };
  alta(QStringLiteral("DECIMALES"), {}, {});
  ASSERT_EQ(en(QStringLiteral("VALOR"), QStringLiteral("DECIMALES")), QStringLiteral("2"));

  const QString agregar = QStringLiteral("ALTER TABLE TA_CONFIGURACION ADD NOTA varchar(20) Null");
  ejecutar(agregar);
  ejecutarEn(QStringLiteral("tpv1"), agregar);
  alta(QStringLiteral("MONEDA"), QStringLiteral(", NOTA"), QStringLiteral(", 'nueva'"));
  EXPECT_EQ(en(QStringLiteral("NOTA"), QStringLiteral("MONEDA")), QStringLiteral("nueva"));
  EXPECT_EQ(mensajes(), QStringList{});
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
}

TEST_P(Replicacion, DestinoInalcanzableRecibeAlVolver) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  registrar(QStringLiteral("T2"), QStringLiteral("tpv2"));
  detener(QStringLiteral("tpv2"));
  insertarArticulo(QStringLiteral("A1"), QStringLiteral("Tuerca"));
  insertarArticulo(QStringLiteral("A2"), QStringLiteral("Arandela"));

  ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, QStringLiteral("'A1'"));
  EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Aviso al operador: No se pudo conectar al Punto de ventas "
                                                   "Sucursal tpv2\r\nLos cambios quedan pendientes y se enviarán "
                                                   "cuando la base de datos responda.")});
  ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), scriptDeAlta(QStringLiteral("A3")));
  EXPECT_EQ(mensajes().size(), 1);
  EXPECT_EQ(columna(QStringLiteral("SELECT CODIGO FROM V_TA_TPV WHERE CONECTADO = 0")), QStringList{QStringLiteral("T2")});
  EXPECT_EQ(columna(QStringLiteral("SELECT CODIGO FROM V_TA_TPV WHERE CONECTADO = 1")), QStringList{QStringLiteral("T1")});
  EXPECT_NE(valor(QStringLiteral("SELECT ULTIMA_DETECCION FROM V_TA_TPV WHERE CODIGO = 'T2'")), QStringLiteral("NULL"));
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 2);

  // Back again: the kept changes go first, with the rows as they are now.
  reanudar(QStringLiteral("tpv2"));
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'Tuerca M6' WHERE IDARTICULO = 'A1'"));
  ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, QStringLiteral("'A2'"));
  EXPECT_EQ(mensajes(), QStringList{});
  EXPECT_EQ(articulosEn(QStringLiteral("tpv2")),
            (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}));
  EXPECT_EQ(valorEn(QStringLiteral("tpv2"), QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE "
                                                            "IDARTICULO = 'A1'")),
            QStringLiteral("Tuerca M6"));
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_TPV WHERE CONECTADO = 1")), QStringLiteral("2"));
}

TEST_P(Replicacion, CadaPuntoDeVentaAbreConElUsuarioDeSuFila) {
  if (!esPg()) GTEST_SKIP() << "un archivo SQLite no tiene usuario";
  // Each point of sale admits only its own login; the program's login (the
  // environment's) exists nowhere, so a target opened with it fails.
  const QString sufijo = QString::number(QCoreApplication::applicationPid());
  const QString usuario1 = QStringLiteral("kt_pv1_") + sufijo, usuario2 = QStringLiteral("kt_pv2_") + sufijo;
  for (const auto& [usuario, n] : {std::pair{usuario1, QStringLiteral("tpv1")}, std::pair{usuario2, QStringLiteral("tpv2")}}) {
    const QString base = nombreDestino(n);
    QString error;
    ASSERT_TRUE(ktprueba::sqlPg(QStringLiteral("postgres"),
                                QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '") +
                                    usuario + QStringLiteral("') THEN CREATE ROLE ") + usuario +
                                    QStringLiteral(" LOGIN PASSWORD 'clave'; END IF; END $$"),
                                &error))
        << error.toStdString();
    for (const QString& sql : {QStringLiteral("REVOKE CONNECT ON DATABASE ") + base + QStringLiteral(" FROM PUBLIC"),
                               QStringLiteral("GRANT CONNECT ON DATABASE ") + base + QStringLiteral(" TO ") + usuario})
      ASSERT_TRUE(ktprueba::sqlPg(QStringLiteral("postgres"), sql, &error)) << error.toStdString();
    for (const QString& sql : {QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO ") + usuario,
                               QStringLiteral("GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO ") + usuario})
      ASSERT_TRUE(ktprueba::sqlPg(base, sql, &error)) << error.toStdString();
  }
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"),
            QStringLiteral("USUARIO = '") + usuario1 + QStringLiteral("', PASSWORD = 'clave'"));
  registrar(QStringLiteral("T2"), QStringLiteral("tpv2"),
            QStringLiteral("USUARIO = '") + usuario2 + QStringLiteral("', PASSWORD = 'clave'"));
  insertarArticulo(QStringLiteral("A1"), QStringLiteral("Tuerca"));
  const QByteArray usuarioPrograma = qgetenv("KT_DB_USER"), clavePrograma = qgetenv("KT_DB_PASSWORD");
  qputenv("KT_DB_USER", "kt_programa_sin_cuenta");
  qputenv("KT_DB_PASSWORD", "otra");

  ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), scriptDeAlta(QStringLiteral("A2")));
  ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, QStringLiteral("'A1'"));

  qputenv("KT_DB_USER", usuarioPrograma);
  if (clavePrograma.isEmpty())
    qunsetenv("KT_DB_PASSWORD");
  else
    qputenv("KT_DB_PASSWORD", clavePrograma);
  for (const QString& sql : {QStringLiteral("GRANT CONNECT ON DATABASE ") + nombreDestino(QStringLiteral("tpv1")) +
                                 QStringLiteral(" TO PUBLIC"),
                             QStringLiteral("GRANT CONNECT ON DATABASE ") + nombreDestino(QStringLiteral("tpv2")) +
                                 QStringLiteral(" TO PUBLIC")})
    ASSERT_TRUE(ktprueba::sqlPg(QStringLiteral("postgres"), sql));
  EXPECT_EQ(mensajes(), QStringList{});
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
  for (const QString& n : {QStringLiteral("tpv1"), QStringLiteral("tpv2")})
    EXPECT_EQ(articulosEn(n), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")})) << n.toStdString();
  // The sessions the replication keeps open: each under its own row's login.
  EXPECT_EQ(columna(QStringLiteral("SELECT DISTINCT CAST(usename AS varchar(63)) FROM pg_stat_activity WHERE "
                                   "CAST(datname AS varchar(63)) = '") +
                    nombreDestino(QStringLiteral("tpv1")) + QStringLiteral("' AND CAST(usename AS varchar(63)) LIKE 'kt_pv%'")),
            QStringList{usuario1});
  EXPECT_EQ(columna(QStringLiteral("SELECT DISTINCT CAST(usename AS varchar(63)) FROM pg_stat_activity WHERE "
                                   "CAST(datname AS varchar(63)) = '") +
                    nombreDestino(QStringLiteral("tpv2")) + QStringLiteral("' AND CAST(usename AS varchar(63)) LIKE 'kt_pv%'")),
            QStringList{usuario2});
}

// Holds target `n`'s articles table for writing, from a connection of its
// own, until it is released: a write there waits meanwhile.
class Retencion {
 public:
  Retencion(bool pg, const QString& base, const QString& archivo) {
    db_ = QSqlDatabase::addDatabase(pg ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), kNombre);
    if (pg) {
      const QString puerto = ktprueba::itemPg(QStringLiteral("port"));
      const QString host = ktprueba::itemPg(QStringLiteral("host"));
      db_.setHostName(host.isEmpty() ? QStringLiteral("127.0.0.1") : host);
      if (!puerto.isEmpty()) db_.setPort(puerto.toInt());
      db_.setUserName(ktprueba::itemPg(QStringLiteral("user")));
      db_.setPassword(ktprueba::itemPg(QStringLiteral("password")));
      db_.setDatabaseName(base);
    } else {
      db_.setDatabaseName(archivo);
    }
    QSqlQuery q(db_);
    ok_ = db_.open() && (pg ? q.exec(QStringLiteral("BEGIN")) &&
                                  q.exec(QStringLiteral("LOCK TABLE v_ma_articulos IN EXCLUSIVE MODE"))
                            : q.exec(QStringLiteral("BEGIN IMMEDIATE")));
    if (!ok_) error_ = q.lastError().text() + db_.lastError().text();
  }
  ~Retencion() { soltar(); }
  void soltar() {
    if (!db_.isValid()) return;
    QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(kNombre);
  }
  bool ok() const { return ok_; }
  std::string error() const { return error_.toStdString(); }

 private:
  static constexpr const char* kNombre = "retencion_destino";
  QSqlDatabase db_;
  bool ok_ = false;
  QString error_;
};

TEST_P(Replicacion, UnCambioConfirmadoNoSePierdeSiElProgramaCaeAntesDeEnviarlo) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  // The point of sale is busy: the sending of the save waits there.
  Retencion retencion(esPg(), nombreDestino(QStringLiteral("tpv1")),
                      QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("tpv1.db")));
  ASSERT_TRUE(retencion.ok()) << retencion.error();

  QProcess hijo;
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  hijo.setProcessEnvironment(entorno);
  hijo.start(QStringLiteral(KT_GUARDA_Y_REPLICA), {servidor(), base(), QStringLiteral("A9")});
  QByteArray salida;
  while (!salida.contains("confirmado") && hijo.waitForReadyRead(60000)) salida += hijo.readAllStandardOutput();
  ASSERT_TRUE(salida.contains("confirmado")) << hijo.readAllStandardError().toStdString();
  // Committed, and on its way to the point of sale: stopped dead there.
  QThread::msleep(300);
  hijo.kill();
  ASSERT_TRUE(hijo.waitForFinished(30000));
  EXPECT_EQ(hijo.exitStatus(), QProcess::CrashExit);
  retencion.soltar();

  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A9'")),
            QStringLiteral("Articulo A9"));
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), QStringList{});
  EXPECT_EQ(columna(QStringLiteral("SELECT DESTINO FROM AUX_REPLICACION_PENDIENTE")), QStringList{QStringLiteral("T1")});
  cerrarDestinos();

  // The next run sends it, and takes it out of the outbox.
  EnviaReplicacionPendiente();
  EXPECT_EQ(mensajes(), QStringList{});
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), QStringList{QStringLiteral("A9")});
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
}

// The notice of the sending is kept hidden for the next one once it closes:
// the program still ends cleanly (a window left over after the application
// crashed its exit now and then, so it runs a few times).
TEST_P(Replicacion, UnProgramaQueEnvioConAvisoTerminaLimpio) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QStringList enviados;
  for (int i = 1; i <= 3; ++i) {
    QProcess hijo;
    hijo.setProcessEnvironment(entorno);
    const QString codigo = QStringLiteral("S%1").arg(i);
    hijo.start(QStringLiteral(KT_GUARDA_Y_REPLICA), {servidor(), base(), codigo});
    ASSERT_TRUE(hijo.waitForFinished(60000));
    EXPECT_EQ(hijo.exitStatus(), QProcess::NormalExit) << hijo.readAllStandardError().toStdString();
    EXPECT_EQ(hijo.exitCode(), 0);
    enviados << codigo;
  }
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), enviados);
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
}

TEST_P(Replicacion, ElEnvioEsperaAlDestinoEnSuHiloYLaVentanaSigueAtendiendo) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  registrar(QStringLiteral("T2"), QStringLiteral("tpv2"));
  // The first point of sale is busy: its write waits there until a timer of
  // the window's thread lets it go, which it can only do while the sending
  // runs elsewhere.
  Retencion retencion(esPg(), nombreDestino(QStringLiteral("tpv1")),
                      QDir(qEnvironmentVariable("ZKR_HOME")).filePath(QStringLiteral("tpv1.db")));
  ASSERT_TRUE(retencion.ok()) << retencion.error();
  int disparos = 0;
  QString titulo, linea1, linea2;
  QTimer t;
  QObject::connect(&t, &QTimer::timeout, [&] {
    if (++disparos < 5 || !titulo.isEmpty()) return;
    const common::Lbf_CtrlDisplay* aviso = common::gDisplay().VentanaActual();
    // The notice waits for a sending that lasts; a loaded machine may need
    // more ticks before it shows.
    if (!aviso && disparos < 500) return;
    if (aviso) {
      titulo = aviso->windowTitle();
      linea1 = aviso->LblCtrol[0]->text();
      linea2 = aviso->LblCtrol[1]->text();
    }
    retencion.soltar();
  });
  t.start(20);
  ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), scriptDeAlta(QStringLiteral("A7")));
  t.stop();
  EXPECT_GE(disparos, 5);
  // The notice named the point of sale being sent to meanwhile.
  EXPECT_EQ(titulo, QStringLiteral("Actualizando Puntos de Venta"));
  EXPECT_EQ(linea1, QStringLiteral("Servidor remoto:") + servidor());
  EXPECT_EQ(linea2, QStringLiteral("Base:") + nombreDestino(QStringLiteral("tpv1")));
  EXPECT_EQ(common::gDisplay().VentanaActual(), nullptr);
  EXPECT_EQ(mensajes(), QStringList{});
  for (const QString& n : {QStringLiteral("tpv1"), QStringLiteral("tpv2")})
    EXPECT_EQ(articulosEn(n), QStringList{QStringLiteral("A7")}) << n.toStdString();
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
}

TEST_P(Replicacion, DentroDeUnaTransaccionSoloSeAnotaYSeDeshaceConElla) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  {
    ado::TransactionScope tx(db().gCnn());
    insertarArticulo(QStringLiteral("A1"), QStringLiteral("Tuerca"));
    ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), scriptDeAlta(QStringLiteral("A1")));
    ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, QStringLiteral("'A1'"));
    // Nothing leaves before the commit.
    EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 2);
    EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), QStringList{});
  }
  // Undone with the change it came with.
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
  EnviaReplicacionPendiente();
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), QStringList{});

  {
    ado::TransactionScope tx(db().gCnn());
    insertarArticulo(QStringLiteral("A2"), QStringLiteral("Arandela"));
    ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, QStringLiteral("'A2'"));
    tx.commit();
  }
  EnviaReplicacionPendiente();
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), QStringList{QStringLiteral("A2")});
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
  EXPECT_EQ(mensajes(), QStringList{});
}

// A save notes several changes for each target (its script, then rows of
// it); they reach each target in one transaction, the rows read after the
// script's statements, and leave its outbox in one statement.
TEST_P(Replicacion, CambiosDeUnGuardadoLleganJuntosYSalenDelBuzonDeUnaVez) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  registrar(QStringLiteral("T2"), QStringLiteral("tpv2"));
  {
    ado::TransactionScope tx(db().gCnn());
    insertarArticulo(QStringLiteral("A4"), QStringLiteral("Tornillo largo"));
    ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), scriptDeAlta(QStringLiteral("A4")));
    ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 2, QStringLiteral("'A4'"));
    ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), scriptDeAlta(QStringLiteral("A5")));
    tx.commit();
  }
  ado::StatementLog::enable();
  ado::StatementLog::clear();
  EnviaReplicacionPendiente();
  const QStringList enviadas = ado::StatementLog::texts();
  ado::StatementLog::disable();

  EXPECT_EQ(mensajes(), QStringList{});
  for (const QString& n : {QStringLiteral("tpv1"), QStringLiteral("tpv2")}) {
    EXPECT_EQ(articulosEn(n), (QStringList{QStringLiteral("A4"), QStringLiteral("A5")})) << n.toStdString();
    EXPECT_EQ(valorEn(n, QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A4'")),
              QStringLiteral("Tornillo largo"));
  }
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
  EXPECT_EQ(enviadas.filter(QStringLiteral("DELETE FROM AUX_REPLICACION_PENDIENTE")).size(), 2)
      << enviadas.join(u'\n').toStdString();
}

// Changes waiting together where the target refuses one: the ones before it
// arrive once, it stays with its reason, the ones after it wait; mended, the
// rest follow in order.
TEST_P(Replicacion, EnEsperaUnRechazadoDejaPasarLosAnterioresYDetieneLosSiguientes) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  ejecutarEn(QStringLiteral("tpv1"),
             QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('A2', 'estorbo')"));
  {
    ado::TransactionScope tx(db().gCnn());
    for (const char* codigo : {"A1", "A2", "A3"})
      ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), scriptDeAlta(QLatin1String(codigo)));
    tx.commit();
  }
  EnviaReplicacionPendiente();
  const QStringList avisos = mensajes();
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos.at(0).startsWith(QStringLiteral("Atención: "))) << avisos.at(0).toStdString();
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 2);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM AUX_REPLICACION_PENDIENTE WHERE ERROR IS NOT NULL")),
            QStringLiteral("1"));
  EXPECT_EQ(contar(QStringLiteral("AUX_ERR")), 1);

  ejecutarEn(QStringLiteral("tpv1"), QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A2'"));
  EnviaReplicacionPendiente();
  EXPECT_EQ(mensajes(), QStringList{});
  EXPECT_EQ(columnaEn(QStringLiteral("tpv1"), QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS ORDER BY ID")),
            (QStringList{QStringLiteral("Articulo A1"), QStringLiteral("Articulo A2"), QStringLiteral("Articulo A3")}));
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
  EXPECT_EQ(contar(QStringLiteral("AUX_ERR")), 1);
}

// The points of sale and the group's settings are read once for all the
// calls of one transaction; the next transaction reads them anew (a point of
// sale registered meanwhile takes its changes), and a sending with nothing
// waiting does not ask which points of sale there are.
TEST_P(Replicacion, PuntosDeVentaYAjustesDelGrupoUnaVezPorTransaccion) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  configurarGrupo(QStringLiteral("grupo"), QString(), QStringLiteral("111"));
  ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALORAUX = 'V_MA_ARTICULOS|' WHERE CLAVE = 'GRP_Tablas'"));
  auto guardar = [&](const QString& codigo) {
    ado::TransactionScope tx(db().gCnn());
    insertarArticulo(codigo, QStringLiteral("Tuerca ") + codigo);
    ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"),
                           scriptDeAlta(codigo) + QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, "
                                                                 "IDARTICULO) VALUES ('1', 'V', '") +
                               codigo + QStringLiteral("')\r"));
    ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 2, u'\'' + codigo + u'\'');
    ActualizaGEmpresas(QStringLiteral("V_TARIFARIO"), 2, QStringLiteral("'1'"), QStringLiteral("'V'"),
                       u'\'' + codigo + u'\'');
    tx.commit();
  };
  ado::StatementLog::enable();
  ado::StatementLog::clear();
  guardar(QStringLiteral("A1"));
  QStringList leidas = ado::StatementLog::texts();
  EXPECT_EQ(leidas.filter(QStringLiteral("FROM V_TA_TPV")).size(), 1) << leidas.join(u'\n').toStdString();
  EXPECT_EQ(leidas.filter(QStringLiteral("GRP_Deshabilitado")).size(), 1) << leidas.join(u'\n').toStdString();
  EXPECT_EQ(leidas.filter(QStringLiteral("GRP_Tablas")).size(), 1) << leidas.join(u'\n').toStdString();
  EnviaReplicacionPendiente();

  registrar(QStringLiteral("T2"), QStringLiteral("tpv2"));
  guardar(QStringLiteral("A2"));
  EnviaReplicacionPendiente();
  ado::StatementLog::clear();
  EnviaReplicacionPendiente();
  leidas = ado::StatementLog::texts();
  ado::StatementLog::disable();
  EXPECT_EQ(leidas.filter(QStringLiteral("SELECT * FROM V_TA_TPV")).size(), 0) << leidas.join(u'\n').toStdString();

  EXPECT_EQ(mensajes(), QStringList{});
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
  EXPECT_EQ(articulosEn(QStringLiteral("tpv2")), QStringList{QStringLiteral("A2")});
  EXPECT_EQ(columnaEn(QStringLiteral("tpv2"), QStringLiteral("SELECT IDARTICULO FROM V_TARIFARIO")),
            QStringList{QStringLiteral("A2")});
  EXPECT_EQ(articulosEn(QStringLiteral("grupo")), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
}

// What waits for a point of sale withdrawn since stays in its outbox, and
// the point of sale is not contacted; the others take theirs.
TEST_P(Replicacion, UnPuntoDeVentaDadoDeBajaGuardaLoQueLeEspera) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  registrar(QStringLiteral("T2"), QStringLiteral("tpv2"));
  {
    ado::TransactionScope tx(db().gCnn());
    insertarArticulo(QStringLiteral("A1"), QStringLiteral("Tuerca"));
    ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), scriptDeAlta(QStringLiteral("A1")));
    tx.commit();
  }
  ejecutar(QStringLiteral("UPDATE V_TA_TPV SET BAJA = 1 WHERE CODIGO = 'T2'"));
  EnviaReplicacionPendiente();
  EXPECT_EQ(mensajes(), QStringList{});
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")), QStringList{QStringLiteral("A1")});
  EXPECT_EQ(articulosEn(QStringLiteral("tpv2")), QStringList{});
  EXPECT_EQ(columna(QStringLiteral("SELECT DESTINO FROM AUX_REPLICACION_PENDIENTE")), QStringList{QStringLiteral("T2")});
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_TPV WHERE CONECTADO IS NULL")), QStringLiteral("1"));
}

TEST_P(Replicacion, GrupoRecibeLasTablasDeSusAjustesConSusOperaciones) {
  configurarGrupo(QStringLiteral("grupo"), QStringLiteral("V_MA_ARTICULOS|"), QStringLiteral("101"));
  insertarArticulo(QStringLiteral("A1"), QStringLiteral("Nueva"));
  insertarArticulo(QStringLiteral("A2"), QStringLiteral("Arandela"));
  ejecutarEn(QStringLiteral("grupo"),
             QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('A1', 'Vieja')"));

  ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 1, QStringLiteral("'A1'"));
  ActualizaGEmpresas(QStringLiteral("@ADMIN_v_ma_articulos"), 1, QStringLiteral("'A2'"));
  EXPECT_EQ(columnaEn(QStringLiteral("grupo"), QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS ORDER BY "
                                                               "IDARTICULO")),
            (QStringList{QStringLiteral("Vieja"), QStringLiteral("Arandela")}));
  ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 3, QStringLiteral("'A1'"));
  EXPECT_EQ(articulosEn(QStringLiteral("grupo")), QStringList{QStringLiteral("A2")});

  // Statements go by the same list; the switch is for rows only.
  ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"),
                         scriptDeAlta(QStringLiteral("A5")) +
                             QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO) VALUES ('1', "
                                            "'V', 'A5')\r"));
  EXPECT_EQ(articulosEn(QStringLiteral("grupo")), (QStringList{QStringLiteral("A2"), QStringLiteral("A5")}));
  EXPECT_EQ(valorEn(QStringLiteral("grupo"), QStringLiteral("SELECT COUNT(*) FROM V_TARIFARIO")), QStringLiteral("0"));
  EXPECT_EQ(mensajes(), QStringList{});
}

TEST_P(Replicacion, GrupoIncluyeTablaSegunAjustes) {
  struct Caso {
    const char* tablas;
    const char* checks;
    const char* parametro;
    const char* tabla;
    bool incluye;
  };
  const Caso casos[] = {
      {"V_MA_ARTICULOS|V_TARIFARIO|", "", "", "V_MA_ARTICULOS", true},
      {"V_MA_ARTICULOS|V_TARIFARIO|", "", "", "@ADMIN_v_ma_articulos", true},
      {"V_MA_ARTICULOS|V_TARIFARIO|", "", "", "V_TARIFARIO", true},
      {"V_MA_ARTICULOS|V_TARIFARIO|", "", "", "V_TARIFARIOCAB", false},
      {"V_MA_ARTICULOS|V_TARIFARIO|", "", "", "V_MV_CPTE", true},
      {"", "", "", "ma_contactos_cuentas", true},
      {"", "", "", "V_MV_STATUS", false},
      {"|MA_CUENTAS|", "011", "1", "MA_CUENTAS", false},
      {"|MA_CUENTAS|", "011", "", "MA_CUENTAS", true},
      {"|MA_CUENTAS|", "110", "", "MA_CUENTAS", false},
  };
  configurarGrupo(QStringLiteral("grupo"), QString(), QStringLiteral("111"));
  for (const Caso& c : casos) {
    ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALORAUX = '") + QLatin1String(c.tablas) +
             QStringLiteral("' WHERE CLAVE = 'GRP_Tablas'"));
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'GRP_CHECKS'"));
    if (*c.checks)
      ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'GRP_CHECKS', '") +
               QLatin1String(c.checks) + QStringLiteral("')"));
    sesion().gParametroAdicional = QLatin1String(c.parametro);
    EXPECT_EQ(GrupoIncluyeTabla(QLatin1String(c.tabla)), c.incluye) << c.tablas << " " << c.checks << " " << c.tabla;
  }
  ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = 'GRP_Deshabilitado'"));
  EXPECT_FALSE(GrupoIncluyeTabla(QStringLiteral("MA_CUENTAS")));
}

// What one call sends once the targets are open: a target that refuses the
// same change again is not asked whether it still answers (its refusal was
// the answer), and the entry's reason, already stored, is not written again;
// the refusal is still logged and told each time. The statements of each call
// are printed by connection.
TEST_P(Replicacion, UnRechazoRepetidoNoRepiteLoQueLaLlamadaYaSabe) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  registrar(QStringLiteral("T2"), QStringLiteral("tpv2"));
  registrar(QStringLiteral("T3"), QStringLiteral("tpv3"));
  ejecutarEn(QStringLiteral("tpv3"),
             QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('C0002', 'estorbo')"));
  cerrarDestinos();
  const QString principal = db().gCnn().Name();
  int n = 0;
  // One call: its statements, and how many went to the main database.
  const auto llamada = [&](int avisos) {
    const QString codigo = QStringLiteral("C%1").arg(++n, 4, 10, QLatin1Char('0'));
    insertarArticulo(codigo, QStringLiteral("Articulo"));
    ado::StatementLog::enable();
    ado::StatementLog::clear();
    ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), scriptDeAlta(codigo));
    ado::StatementLog::disable();
    const QList<ado::StatementLog::Entry> log = ado::StatementLog::entries();
    EXPECT_EQ(mensajes().size(), avisos) << codigo.toStdString();
    QStringList textos;
    int enPrincipal = 0;
    for (const auto& e : log) {
      textos << e.text;
      enPrincipal += e.connection == principal;
    }
    std::cout << codigo.toStdString() << ": " << log.size() << " statements, " << enPrincipal << " on the main database"
              << std::endl;
    return textos;
  };
  const auto veces = [](const QStringList& textos, const QString& parte) {
    return int(std::count_if(textos.cbegin(), textos.cend(),
                             [&](const QString& t) { return t.contains(parte, Qt::CaseInsensitive); }));
  };
  llamada(0);
  // The first refusal: logged, told, and its reason stored with the entry.
  QStringList primera = llamada(1);
  EXPECT_EQ(veces(primera, QStringLiteral("SET ERROR")), 1);
  EXPECT_EQ(contar(QStringLiteral("AUX_ERR")), 1);
  const QString motivo = valor(QStringLiteral("SELECT ERROR FROM AUX_REPLICACION_PENDIENTE"));
  EXPECT_FALSE(motivo.isEmpty());
  for (int i = 0; i < 2; ++i) {
    const QStringList otra = llamada(1);
    EXPECT_EQ(veces(otra, QStringLiteral("SET ERROR")), 0) << otra.join(u'\n').toStdString();
    EXPECT_EQ(std::count(otra.cbegin(), otra.cend(), QStringLiteral("SELECT 1")), 0) << otra.join(u'\n').toStdString();
    EXPECT_EQ(contar(QStringLiteral("AUX_ERR")), 2 + i);
  }
  EXPECT_EQ(valor(QStringLiteral("SELECT ERROR FROM AUX_REPLICACION_PENDIENTE WHERE ID = (SELECT MIN(ID) FROM "
                                 "AUX_REPLICACION_PENDIENTE)")),
            motivo);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM AUX_REPLICACION_PENDIENTE WHERE ERROR IS NULL")),
            QStringLiteral("2"));
  // A target stopped: still told and noted at each call.
  detener(QStringLiteral("tpv2"));
  llamada(1);
  llamada(1);
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")).size(), n);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_TPV WHERE CODIGO = 'T2' AND CONECTADO = 0")),
            QStringLiteral("1"));
}

// Saves while one target stops half way, or refuses one of them: one more
// call brings each target to exactly the main database's rows, with nothing
// sent twice (a second insert of an article would be refused by its unique code).
TEST_P(Replicacion, MilFilasConUnDestinoCaidoORechazando) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  registrar(QStringLiteral("T2"), QStringLiteral("tpv2"));
  registrar(QStringLiteral("T3"), QStringLiteral("tpv3"));
  // tpv3 refuses the 300th article until it is mended.
  ejecutarEn(QStringLiteral("tpv3"),
             QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('R0300', 'estorbo')"));
  cerrarDestinos();
  int avisos = 0;
  for (int i = 1; i <= 1000; ++i) {
    if (i == 501) detener(QStringLiteral("tpv2"));
    const QString codigo = QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0'));
    ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO1) VALUES ('") + codigo +
             QStringLiteral("', 'Articulo ") + codigo + QStringLiteral("', 10)"));
    ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), scriptDeAlta(codigo));
    avisos += int(mensajes().size());
  }
  // Each call from the refusal on told the user once.
  EXPECT_EQ(avisos, 701);
  reanudar(QStringLiteral("tpv2"));
  ejecutarEn(QStringLiteral("tpv3"), QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'R0300'"));
  cerrarDestinos();
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET PRECIO1 = 11 WHERE IDARTICULO = 'R0001'"));
  ActualizaGEmpresas(QStringLiteral("V_MA_ARTICULOS"), 2, QStringLiteral("'R0001'"));
  EXPECT_EQ(mensajes(), QStringList{});

  const QStringList principal = filasArticulos(db());
  ASSERT_EQ(principal.size(), 1000);
  for (const QString& n : {QStringLiteral("tpv1"), QStringLiteral("tpv2"), QStringLiteral("tpv3")})
    EXPECT_EQ(filasArticulos(*abrirParaLeer(n)), principal) << n.toStdString();
  EXPECT_EQ(contar(QStringLiteral("AUX_REPLICACION_PENDIENTE")), 0);
  // The refusal was logged by each call that tried it, and nothing else failed.
  EXPECT_EQ(contar(QStringLiteral("AUX_ERR")), 701);
}

// A point of sale that is down with a long outbox waiting for it: each later
// call still reaches the one that answers, with one notice, and its change
// waits behind the others. (How long such a call takes is the replication
// bench's.)
TEST_P(Replicacion, UnBuzonLargoNoDetieneALosDemas) {
  registrar(QStringLiteral("T1"), QStringLiteral("tpv1"));
  registrar(QStringLiteral("T2"), QStringLiteral("tpv2"));
  cerrarDestinos();
  int n = 0;
  const auto llamadas = [&](int veces, int avisos) {
    for (int i = 0; i < veces; ++i) {
      const QString codigo = QStringLiteral("B%1").arg(++n, 4, 10, QLatin1Char('0'));
      insertarArticulo(codigo, QStringLiteral("Articulo"));
      ActualizaPuntosDeVenta(QStringLiteral("V_MA_ARTICULOS"), scriptDeAlta(codigo));
      EXPECT_EQ(mensajes().size(), avisos);
    }
  };
  llamadas(2, 0);
  detener(QStringLiteral("tpv2"));
  QStringList filas;
  for (int i = 0; i < 100; ++i)
    filas << QStringLiteral("('T2', 'S', 'V_MA_ARTICULOS', 0, 'UPDATE V_MA_ARTICULOS SET PRECIO1 = 1 WHERE 1 = 0')");
  for (int i = 0; i < 30; ++i)
    ejecutar(QStringLiteral("INSERT INTO AUX_REPLICACION_PENDIENTE (DESTINO, TIPO, TABLA, OPERACION, SENTENCIA) VALUES ") +
             filas.join(QStringLiteral(", ")));
  llamadas(3, 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM AUX_REPLICACION_PENDIENTE WHERE DESTINO = 'T2'")),
            QString::number(3000 + 3));
  EXPECT_EQ(articulosEn(QStringLiteral("tpv1")).size(), n);
}

INSTANTIATE_TEST_SUITE_P(Motores, Replicacion, KT_MOTORES);

}  // namespace
}  // namespace basereplicacion
