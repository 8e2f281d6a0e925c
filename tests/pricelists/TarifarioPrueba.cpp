#include "TarifarioPrueba.h"

#include "common/widgets/Dll_Display.h"
#include "common/widgets/Lbf_CtrlDisplay.h"
#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "pricelists/EstadoTarifario.h"
#include "pricelists/widgets/FrmTarifario.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/TransactionScope.h"
#include "platform/vb/OpenTransactions.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QTimer>
#include <chrono>
#include <future>
#include <thread>

namespace tarifarioprueba {

void abrirLista(FrmTarifario& v, const QString& codigo, const QString& tipo) {
  v.txtFields[0]->setText(codigo.trimmed());
  v.Edicion.filaLista = DatosTarifario::PrimeraFilaDeLista(sesion().gDB(), codigo, tipo);
  v.AsignarDatos();
}

ListaEdicion listaDeCompra(const QString& lista, const QString& nombre, const QString& proveedor, float tasaGeneral) {
  ListaEdicion l;
  l.lista = lista;
  l.tipo = QStringLiteral("C");
  l.proveedor = proveedor;
  l.claseVenta = 1;
  l.margen = {vb::Currency::fromInt(2), tasaGeneral};
  l.cabecera.lista = l.lista;
  l.cabecera.tipo = l.tipo;
  l.cabecera.nombre = nombre;
  l.cabecera.proveedor = l.proveedor;
  return l;
}

PruebaTarifario::PruebaTarifario()
    : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_tarifario"),
                       .nombre = QStringLiteral("tarifario"),
                       .contenido = ktprueba::OpcionesBase::Contenido::Demo,
                       .vaciarEnPg = {QStringLiteral("TA_CONFIG_FORM")}}) {}

void PruebaTarifario::despuesDeAbrir() {
  reiniciarEstadoTarifario();
  Sesion& s = sesion();
  s.gUsuarioLogeado = QStringLiteral("ADMIN");
  estadoConfig().gCantidadDecimales = QStringLiteral("2");
  EstadoTarifario& e = estadoTarifario();
  e.FinalizaAplicacion = [this] { ++finalizadas; };
  e.EsAdministrador = [](const QString& usuario) { return usuario == QLatin1String("ADMIN"); };
}

void PruebaTarifario::TearDown() {
  ventana_.reset();
  for (const QString& sql : restaurar_) ejecutar(sql);
  restaurar_.clear();
  reiniciarEstadoTarifario();
  BaseDatosPrueba::TearDown();
}

FrmTarifario& PruebaTarifario::ventana(const QString& parametro) {
  ventana_.reset();
  sesion().gParametroAdicional = parametro;
  ventana_ = std::make_unique<FrmTarifario>();
  return *ventana_;
}

QStringList PruebaTarifario::escrituras() {
  QStringList salida;
  for (const QString& s : sentencias()) {
    const QString t = s.trimmed().toUpper();
    if (t.startsWith(QLatin1String("INSERT")) || t.startsWith(QLatin1String("UPDATE")) ||
        t.startsWith(QLatin1String("DELETE")))
      salida << s;
  }
  return salida;
}

std::string PruebaTarifario::otraEstacionMientras(const QStringList& sentencias,
                                                  const std::function<void()>& mientras) {
  const QString cadena = conexion().ConnectionString();
  const QString login = base();
  std::promise<void> reservada;
  std::future<void> listo = reservada.get_future();
  std::string falla;
  std::thread otra([&] {
    // Told once, also when the commit fails.
    bool avisada = false;
    const auto avisar = [&] {
      if (!avisada) reservada.set_value();
      avisada = true;
    };
    try {
      ado::Connection cn;
      cn.Open(cadena, login, login);
      ado::TransactionScope tx(cn);
      for (const QString& sql : sentencias) cn.Execute(sql);
      avisar();
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      tx.commit();
    } catch (const vb::VbError& e) {
      falla = e.Description.toStdString();
      avisar();
    }
  });
  listo.wait();
  mientras();
  otra.join();
  return falla;
}

PruebaTarifario::VistoDuranteElAviso PruebaTarifario::mirarDuranteElAviso(const std::function<void()>& trabajo,
                                                                          const std::function<QString()>& leer) {
  VistoDuranteElAviso visto;
  QTimer reloj;
  reloj.setInterval(0);
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    const common::Lbf_CtrlDisplay* aviso = common::gDisplay().VentanaActual();
    if (!aviso || !aviso->isVisible()) return;
    ++visto.vueltas;
    if (vb::OpenTransactions::onThisThread() || sesion().gDB().gCnn().TransactionLevel() > 0) ++visto.conTransaccion;
    if (visto.vueltas == 1) visto.leido = leer();
  });
  reloj.start();
  trabajo();
  return visto;
}

}  // namespace tarifarioprueba
