#pragma once
// The printing's tests on the demo business (its receipt 0001-00000050 X
// and its kitchen order), on both engines. The PostgreSQL database is shared
// by the run: a test that adds rows takes them out again, and the print
// rows are emptied before each test.
#include "support/BaseDatosPrueba.h"

#include "DefinicionesInstaladas.h"

#include "printing/EstadoImpresion.h"

#include "data/DB_Dll.h"
#include "data/ProveedorConsultaBD.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/ImpresorReportes.h"
#include "platform/corwprint/InfoSistema.h"
#include "support/RegistroImpresor.h"

#include <QDir>
#include <QFile>

// A text as the tests write it (UTF-8); a value.
inline QString t(const char* s) { return QString::fromUtf8(s); }
using V = vb::Variant;

class BasePruebaImpresion : public ktprueba::BaseDatosPrueba {
 protected:
  BasePruebaImpresion()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_impresion"),
                         .nombre = QStringLiteral("impresion"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo,
                         .vaciarEnPg = {QStringLiteral("AUX_MV_CPTE")}}) {}

  void despuesDeAbrir() override {
    EstadoImpresion& e = estadoImpresion();
    e.ClaveEstacion = [] { return QStringLiteral("CAJA1|OPERADOR"); };
    e.CadenaODBC = [] { return QStringLiteral("DSN=demo; UID=demo; PWD=secreta"); };
    e.ImporteEnLetras = [](const QString& importe, const QString& moneda) {
      return QStringLiteral("SON") + moneda.toUpper() + importe;
    };
    ktprueba::pedidosImpresor().OlvidarPedidos();
    // A print hands the values its forms refer to; none is left from another test.
    corwprint::ImpresorReportes::instancia().ValoresDefinicion.clear();
    ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CantidadDecimales'"));
    ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) VALUES "
                            "('DATOS', 'CantidadDecimales', '2', '', 0)"));
  }
  void TearDown() override {
    if (!IsSkipped()) ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CantidadDecimales'"));
    BaseDatosPrueba::TearDown();
  }

  // An empty report file in the program folder.
  static void archivo(const QString& nombre) {
    QFile f(QDir(qEnvironmentVariable("ZKR_HOME")).filePath(nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("rpt");
  }
  // While it lives, reports read their rows through the test's connection.
  struct FilasDeLaBase {
    explicit FilasDeLaBase(DB_Dll& db) {
      corwprint::DialogoConsulta::setProveedorFilas(std::make_shared<ProveedorConsultaBD>(&db));
    }
    ~FilasDeLaBase() { corwprint::DialogoConsulta::setProveedorFilas(nullptr); }
  };
  // The definitions as the build installs them next to the programs.
  static void instalarDefiniciones() { InstalarDefiniciones(); }
  static QString usuarioImpresion() {
    const corwprint::InfoSistema& i = corwprint::InfoSistema::instancia();
    return i.NombreEquipo() + u'|' + i.NombreUsuarioWindows();
  }
};
