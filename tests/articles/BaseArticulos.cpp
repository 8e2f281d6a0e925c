#include "BaseArticulos.h"

#include "articles/widgets/EstadoArticulos.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"

#include "platform/ado/Connection.h"
#include "platform/vb/VbError.h"

#include "platform/vb/App.h"

#include <QDir>
#include <QFile>

namespace articulosprueba {

QString codigoDemo(int numero) { return QString::number(numero).rightJustified(25, u' '); }

PruebaArticulos::PruebaArticulos()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_articulos"),
                       .nombre = QStringLiteral("articulos"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Demo,
                       .vaciarEnPg = {QStringLiteral("TA_CONFIG_FORM")}}) {}

void PruebaArticulos::despuesDeAbrir() {
  sesion().gUsuarioLogeado = QStringLiteral("ADMIN");
  EstadoArticulos& e = estadoArticulos();
  e.ClaveEstacion = [] { return QStringLiteral("EQUIPO|USUARIO"); };
  e.FinalizaAplicacion = [this] { ++finalizadas; };
  vb::App::setCommand(QString());
}

void PruebaArticulos::TearDown() {
  ventana_.reset();
  quitarEscriturasRechazadas();
  if (tpv_ && tpv_->gOpenFlag) {
    try {
      tpv_->gCnn().Close();
    } catch (const vb::VbError&) {
      // Closing at the end: nothing to keep.
    }
  }
  tpv_.reset();
  for (const QString& sql : restaurar_) ejecutar(sql);
  restaurar_.clear();
  vb::App::setCommand(std::nullopt);
  BaseDatosPrueba::TearDown();
}

frmMA_Articulos& PruebaArticulos::ventana(const QString& usuario) {
  ventana_.reset();
  sesion().gUsuarioLogeado = usuario;
  ventana_ = std::make_unique<frmMA_Articulos>();
  ventana_->Cargar();
  return *ventana_;
}

void PruebaArticulos::listasPorIva(const QString& otro) {
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIO WHERE IDLISTA IN ('  81', '  82', '  83')"));
  alTerminar(QStringLiteral("DELETE FROM V_TARIFARIOCAB WHERE IDLISTA IN ('  81', '  82', '  83')"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIOCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('  81', 'V', 'CON IVA'), "
                          "('  82', 'V', 'SIN IVA'), ('  83', 'V', 'VACIA'), ('  81', 'C', 'COMPRA')"));
  ejecutar(QStringLiteral("INSERT INTO V_TARIFARIO (IDLISTA, TIPOLISTA, IDARTICULO, CONIVA) VALUES "
                          "('  81', 'V', '%1', 1), ('  82', 'V', '%1', 0), ('  81', 'C', '%1', 0)")
               .arg(otro));
}

void PruebaArticulos::configurar(const QString& clave, const QString& valor) {
  const QString donde = QStringLiteral(" FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave);
  const QStringList antes = columna(QStringLiteral("SELECT VALOR") + donde);
  // Put back afterwards: the old row (when there was one) after the new one goes.
  if (!antes.isEmpty())
    alTerminar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) "
                              "VALUES ('DATOS', '%1', '%2', '', 0)")
                   .arg(clave, antes.first()));
  alTerminar(QStringLiteral("DELETE") + donde);
  ejecutar(QStringLiteral("DELETE") + donde);
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) "
                          "VALUES ('DATOS', '%1', '%2', '', 0)")
               .arg(clave, valor));
}

void PruebaArticulos::prepararPuntoDeVenta(const QString& destino, std::initializer_list<const char*> vaciar) {
  if (!esPg()) {
    const QString archivo = QDir(qEnvironmentVariable("ZKR_HOME")).filePath(destino + QStringLiteral(".db"));
    QFile::remove(archivo);
    ASSERT_TRUE(QFile::copy(archivoSqlite(), archivo));
    return;
  }
  QString error;
  ASSERT_TRUE(ktprueba::basePgExtra(destino, &error)) << error.toStdString();
  for (const char* t : vaciar)
    ASSERT_TRUE(ktprueba::sqlPg(destino, QStringLiteral("DELETE FROM ") + QLatin1String(t), &error))
        << error.toStdString();
}

void PruebaArticulos::registrarPuntoDeVenta(const QString& codigo, const QString& destino) {
  const auto literal = [](QString s) { return u'\'' + s.replace(u'\'', QLatin1String("''")) + u'\''; };
  ejecutar(QStringLiteral("INSERT INTO V_TA_TPV (CODIGO, SERVER, DBNAME, USUARIO, PASSWORD, DESCRIPCION, INTERNET, "
                          "BAJA, CONECTADO) VALUES (") +
           literal(codigo) + u',' + literal(servidor()) + u',' + literal(destino) +
           QStringLiteral(", '', '', 'Sucursal', 0, 0, NULL)"));
  alTerminar(QStringLiteral("DELETE FROM V_TA_TPV WHERE CODIGO = ") + literal(codigo));
}

DB_Dll& PruebaArticulos::puntoDeVenta(const QString& destino) {
  if (!tpv_) {
    tpv_ = std::make_unique<DB_Dll>();
    tpv_->gServidor = servidor();
    tpv_->gDBName = tpv_->gUsuario = tpv_->gUserPassWord = destino;
    tpv_->OpenServerADODB(false, 3, QString(), false, false);
  }
  return *tpv_;
}

void PruebaArticulos::rechazarEscrituras(const QString& operacion, const QString& tabla, const QString& codigo) {
  const QString nombre = QStringLiteral("kt_rechazo_%1").arg(rechazos_.size());
  // A deletion has only the old row.
  const QString fila = operacion == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
  if (esPg()) {
    ASSERT_TRUE(directo(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                       "'rechazado por la prueba'; END $$ LANGUAGE plpgsql")
                            .arg(nombre)));
    ASSERT_TRUE(directo(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%5.idarticulo = '%4') "
                                       "EXECUTE FUNCTION %1()")
                            .arg(nombre, operacion, tabla.toLower(), codigo, fila)));
    rechazos_ << QStringLiteral("DROP TRIGGER %1 ON %2").arg(nombre, tabla.toLower())
              << QStringLiteral("DROP FUNCTION %1()").arg(nombre);
  } else {
    ASSERT_TRUE(directo(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %5.IDARTICULO = '%4' BEGIN SELECT "
                                       "RAISE(ABORT, 'rechazado por la prueba'); END")
                            .arg(nombre, operacion, tabla, codigo, fila)));
    rechazos_ << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(nombre);
  }
}

void PruebaArticulos::quitarEscriturasRechazadas() {
  for (const QString& sql : rechazos_) directo(sql);
  rechazos_.clear();
}

}  // namespace articulosprueba
