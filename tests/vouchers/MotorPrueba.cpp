#include "MotorPrueba.h"

namespace motorprueba {

PruebaMotor::PruebaMotor()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_motor"),
                       .nombre = QStringLiteral("motor"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                       .vaciarEnPg = {QStringLiteral("TA_CONFIGURACION")}}) {}

void PruebaMotor::despuesDeAbrir() {
  // The voucher types' table belongs to the schema of the voucher tables; the
  // layout reads only its code and system.
  QString error;
  ASSERT_TRUE(directo(QStringLiteral("CREATE TABLE IF NOT EXISTS V_TA_CPTE (CODIGO VARCHAR(4), SISTEMA VARCHAR(20))"), &error))
      << error.toStdString();
  ejecutar(QStringLiteral("DELETE FROM V_TA_CPTE WHERE CODIGO IN ('FC', 'NP', 'RM', 'DVPE', 'OT', 'OP', 'FCC', 'AJS')"));
  ejecutar(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, SISTEMA) VALUES ('FC', 'Ventas'), ('NP', 'VENTAS'), "
                          "('RM', 'Ventas'), ('DVPE', 'Ventas'), ('OT', 'Ventas'), ('OP', 'Ventas'), "
                          "('FCC', 'Compras'), ('AJS', ' STOCK ')"));
}

void PruebaMotor::configurar(const QString& clave, const QString& valor) {
  ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
  ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '%2')")
               .arg(clave, valor));
}

}  // namespace motorprueba
