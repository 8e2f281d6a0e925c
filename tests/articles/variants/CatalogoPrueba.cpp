#include "CatalogoPrueba.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>
#include <sqlite3.h>

#include "platform/ado/SqliteFunctions.h"

namespace articulosprueba {

void PruebaCatalogo::despuesDeAbrir() {
  PruebaArticulos::despuesDeAbrir();
  // Whatever the test adds goes afterwards.
  const QString mayor = valor(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM TA_CONFIGURACION"));
  alTerminar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE ID > ") + mayor);
}

ConexionNativa PruebaCatalogo::conexionNativa() {
  ConexionNativa c;
  c.pg = esPg();
  c.archivo = archivoSqlite();
  c.host = ktprueba::itemPg(QStringLiteral("host"));
  c.puerto = ktprueba::itemPg(QStringLiteral("port"));
  c.usuario = ktprueba::itemPg(QStringLiteral("user"));
  c.base = base();
  return c;
}

void PruebaCatalogo::ocultarCatalogo() {
  const QString clases = QStringLiteral(" WHERE SUBSTRING(CLAVE,1,10) IN ('TALLE_ART_','COLOR_ART_')");
  ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET CLAVE = 'OCULTO_' + CLAVE") + clases);
  alTerminar(QStringLiteral("UPDATE TA_CONFIGURACION SET CLAVE = SUBSTRING(CLAVE,8,200) WHERE SUBSTRING(CLAVE,1,7) = "
                            "'OCULTO_'"));
}

void PruebaCatalogo::fila(const QString& clave, const QString& nombre, const QString& codigo, const QString& valorAux) {
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION) VALUES ('DATOS', "
                          "'%1', '%2', %3, %4)")
               .arg(clave, nombre, valorAux.isEmpty() ? QStringLiteral("NULL") : u'\'' + valorAux + u'\'',
                    codigo.isEmpty() ? QStringLiteral("NULL") : u'\'' + codigo + u'\''));
}

void PruebaCatalogo::talle(const QString& nombre, const QString& codigo, bool numerico) {
  fila(QStringLiteral("TALLE_ART_") + nombre.trimmed(), nombre,
       numerico && !codigo.isEmpty() ? codigo.rightJustified(25, u' ') : codigo, {});
}

void PruebaCatalogo::color(const QString& nombre, const QString& codigo, const QString& valorAux) {
  fila(QStringLiteral("COLOR_ART_") + nombre.trimmed(), nombre, codigo.rightJustified(25, u' '), valorAux);
}

int PruebaCatalogo::contarCatalogo() {
  return valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE SUBSTRING(CLAVE,1,10) IN "
                              "('TALLE_ART_','COLOR_ART_')"))
      .toInt();
}

void PruebaCatalogo::articulo(const QString& codigo, const char* talle, const char* color, const QString& procedencia) {
  const auto texto = [](const char* t) { return t ? u'\'' + QString::fromUtf8(t) + u'\'' : QStringLiteral("NULL"); };
  alTerminar(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(codigo));
  ejecutar(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, TALLEDEFAULT, COLORDEFAULT, PROCEDENCIA, "
                          "IDUNIDAD) VALUES ('%1', 'PRUEBA %1', %2, %3, %4, '   1')")
               .arg(codigo, texto(talle), texto(color),
                    procedencia.isEmpty() ? QStringLiteral("NULL") : u'\'' + procedencia + u'\''));
}

void PruebaCatalogo::stock(const QString& codigo, const QString& deposito, const QString& cantidad) {
  alTerminar(QStringLiteral("DELETE FROM V_MV_STOCK WHERE IDARTICULO = '%1'").arg(codigo));
  ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDARTICULO, IDDEPOSITO, CANTIDAD) VALUES ('AJ', '%1', '%2', %3)")
               .arg(codigo, deposito, cantidad));
}

// ---- The other station ----

void EstacionEnCurso::tomaCodigo(const QString& clave, qint64 codigo) {
  const QStringList pasos{
      conexion_.pg ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"),
      QStringLiteral("UPDATE TA_CONFIGURACION SET GRUPO = GRUPO WHERE ID = (SELECT MIN(ID) FROM TA_CONFIGURACION)"),
      QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, DESCRIPCION) VALUES ('DATOS', '%1', '%1', '%2')")
          .arg(clave, QString::number(codigo).rightJustified(25, u' '))};
  hilo_ = std::thread([this, pasos] {
    // The other station is still saving when this one asks for its code.
    const auto esperar = [this] {
      tomado_ = true;
      while (!liberar_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      comprometio_ = true;
    };
    if (!conexion_.pg) {
      sqlite3* db = nullptr;
      const auto correr = [&](const QString& sql) {
        char* msg = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK && error_.isEmpty())
          error_ = sql + QStringLiteral(": ") + QString::fromUtf8(msg);
        sqlite3_free(msg);
      };
      if (sqlite3_open(conexion_.archivo.toUtf8().constData(), &db) == SQLITE_OK &&
          ado::SqliteFunctions::install(db, &error_)) {
        sqlite3_busy_timeout(db, 10000);
        for (const QString& p : pasos) correr(p);
      } else if (error_.isEmpty()) {
        error_ = QStringLiteral("no se abrio ") + conexion_.archivo;
      }
      esperar();
      correr(QStringLiteral("COMMIT"));
      sqlite3_close(db);
      return;
    }
    const QString nombre = QStringLiteral("otra_estacion");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
      db.setHostName(conexion_.host);
      db.setPort(conexion_.puerto.toInt());
      db.setUserName(conexion_.usuario);
      db.setDatabaseName(conexion_.base);
      const auto correr = [&](const QString& sql) {
        QSqlQuery q(db);
        if (!q.exec(sql) && error_.isEmpty()) error_ = sql + QStringLiteral(": ") + q.lastError().text();
      };
      if (db.open())
        for (const QString& p : pasos) correr(p);
      else
        error_ = db.lastError().text();
      esperar();
      correr(QStringLiteral("COMMIT"));
      db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
  });
  while (!tomado_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

EstacionEnCurso::~EstacionEnCurso() {
  liberar_ = true;
  if (hilo_.joinable()) hilo_.join();
}

}  // namespace articulosprueba
