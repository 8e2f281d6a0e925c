#include "DatosPrueba.h"

#include "data/DB_Dll.h"
#include "data/TerminarPrograma.h"
#include "data/widgets/DialogosDatos.h"

namespace datosprueba {

namespace {

// Dropped before every test on PostgreSQL (views go with their tables).
const char* const kTablas = "ta_usuarios, v_ma_articulos, ma_cuentas, v_ta_cajas, prueba";

const char* const kEsquema[] = {
    "CREATE TABLE TA_USUARIOS (NOMBRE varchar(50) NOT NULL, SISTEMA varchar(20) NOT NULL, PASSWORD varchar(128) NULL, "
    "ADMINISTRADOR varchar(5) NULL, PRIMARY KEY (NOMBRE, SISTEMA))",
    "CREATE TABLE V_MA_ARTICULOS (IDARTICULO varchar(25) NOT NULL PRIMARY KEY, DESCRIPCION varchar(100) NULL, "
    "COSTO money NULL, FHALTA datetime NULL)",
    "CREATE TABLE MA_CUENTAS (CODIGO varchar(10) NOT NULL PRIMARY KEY, RAZON_SOCIAL varchar(60) NULL)",
    "CREATE VIEW SS_MA_CUENTAS AS SELECT CODIGO, RAZON_SOCIAL FROM MA_CUENTAS WHERE CODIGO <> 'RESERV'",
    "CREATE TABLE V_TA_CAJAS (IDCAJA varchar(4) NOT NULL PRIMARY KEY, DESCRIPCION varchar(40) NULL)",
    "CREATE VIEW SS_V_TA_CAJAS AS SELECT IDCAJA, DESCRIPCION FROM V_TA_CAJAS WHERE IDCAJA <> '9'",
    "CREATE TABLE PRUEBA (ID int NOT NULL PRIMARY KEY, NOMBRE varchar(40) NULL, IMPORTE money NULL)",
    "INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, PASSWORD, ADMINISTRADOR) VALUES ('ADMIN','kt700zm','x','1 '), "
    "('JEFE','kt700zm','w','1.0'), ('CAJERO','kt700zm','y','-1'), ('LETRA','kt700zm','v','a'), "
    "('O''BRIEN','kt700zm','z',NULL)",
    "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, FHALTA) VALUES ('   9','Tornillo',10.5,'01/02/2024'), "
    "('  12','Tuerca',NULL,NULL), ('0AB','Arandela',1,NULL), ('D''ARC','Clavo',2,NULL)",
    "INSERT INTO MA_CUENTAS (CODIGO, RAZON_SOCIAL) VALUES ('C1','Pérez SA'), ('RESERV','Reservada')",
    "INSERT INTO V_TA_CAJAS (IDCAJA, DESCRIPCION) VALUES ('1','Caja 1'), ('9','Caja oculta')",
};

const QString kPrefijo = QStringLiteral("kt_data");

// The data layer's windows, as the program installs them at its start.
[[maybe_unused]] const bool kDialogosDatos = [] {
  RegistrarDialogosDatos();
  return true;
}();

}  // namespace

QString nombreBasePg() { return ktprueba::nombreBasePg(kPrefijo); }

bool adminPg(const QString& sql, QString* error, bool enMantenimiento) {
  return ktprueba::sqlPg(enMantenimiento ? QStringLiteral("postgres") : nombreBasePg(), sql, error);
}

PruebaBase::PruebaBase()
    : BaseDatosPrueba({.prefijoPg = kPrefijo,
                       .nombre = QStringLiteral("prueba"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Vacia}) {}

void PruebaBase::antesDeAbrir() {
  setTerminarPrograma([this] { ++terminado; });
  if (esPg()) {
    QString error;
    ASSERT_TRUE(adminPg(QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE").arg(QLatin1String(kTablas)), &error))
        << error.toStdString();
  }
}

void PruebaBase::despuesDeAbrir() {
  for (const char* sql : kEsquema) ejecutar(QString::fromUtf8(sql));
}

void PruebaBase::TearDown() {
  DB_Dll::setDialogoAcceso({});
  BaseDatosPrueba::TearDown();
  setTerminarPrograma({});
}

}  // namespace datosprueba
