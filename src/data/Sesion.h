#pragma once
// The program's global state: the values every window and module reads,
// named as the system names them, in one object reached through sesion().
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DB_Dll;

// One pair of the SQL statement builder: a column and its value written as a
// finished SQL literal.
struct CampoSQL {
  QString Campo;
  QString Valor;
};

// The pair list: nullopt while unallocated.
using ListaCamposSQL = std::optional<std::vector<CampoSQL>>;

// One running total of the voucher engine's control totals.
struct ClaveTotal {
  QString ClaveGrupo;
  QString TotalGrupo;
};

struct Sesion {
  Sesion();
  ~Sesion();
  Sesion(const Sesion&) = delete;
  Sesion& operator=(const Sesion&) = delete;

  // The main data-access object, created on first use.
  DB_Dll& gDB();
  // Releases it (as setting it to nothing): the next use gives a fresh,
  // unconnected object.
  void liberarGDB();
  // The company-group and statistics databases, created on first use.
  DB_Dll& gDBGrupo();
  DB_Dll& gDBEstadisticas();

  // The application user and password, checked against TA_USUARIOS.
  QString gUsuarioLogeado;
  QString gPasswordUsuario;
  // The launch text carried the configured database login password: the
  // program that started this one has already checked the user, and the
  // password stands as the marker "* *". Typing a password clears it.
  bool gSesionPrevia = false;
  // Upper-case computer name, "|", upper-case Windows user name (50 at most).
  QString gClaveEstacion;
  QString gParametroAdicional;
  QString gMenu;
  QString gCaja;
  // "DSN=..." text handed to the report engine.
  QString gCadenaODBC;
  // Command time-out of the main connection, in seconds.
  std::int16_t gTimeOut = 45;
  vb::Variant gFlatToolbars;
  std::int32_t gColorLetra = 0;
  std::int32_t gColorFondo = 0;
  float gRedondeoDecimales = 0;
  float gDecimalesArticulos = 0;
  bool gEsAdministrador = false;
  // ID of this run's Control_Acceso row; 0 until it is written.
  std::int32_t gIdAcceso = 0;
  // Setting SS_CONFIDENCIALIDAD is "SI": the accounting entries go through
  // their restricted synonym too.
  bool gConfidencialidad = false;

  // ---- settings store and start-up snapshot (src/config) ----
  // Name of the configuration table the settings routines use; blank means
  // "TA_CONFIGURACION".
  QString gTablaConfiguracion;
  // Read-through cache of settings, "TABLE|GROUP|KEY" -> (Valor, ValorAux);
  // absent until first use. Only the suite's sales programs use it.
  std::optional<QHash<QString, std::pair<QString, QString>>> gCfgCache;
  bool gCfgCachePrecargada = false;
  // The most used settings, copied once at start-up by CfgMasUsadas.
  bool gMostrarStockEnConsultas = false;
  QString gTituloClientes;
  QString gTituloProveedores;
  QString gArchivoDocTareas;
  bool gExigeClaveConsultaLike = false;
  bool gUsaConsultaLike = false;
  QString gCantidadDecimales;
  bool gUsaMultiplesMonedas = false;
  bool gUsaFacturaProforma = false;
  bool gUsaCCosto = false;
  bool gUsaStockUdKg = false;
  QString gUnidadNegocio;
  QString gClasesPrecioUsuario;
  QString gUnidadMedidaM3;
  QString gUnidadMedidaBL;
  QString gUnidadMedidaKG;
  std::int16_t gPeriodo = 0;
  bool gRazonSocialPorUnidad = false;
  bool gValidaCodigoBarra = false;
  bool gModuloOrdenDeTrabajo = false;
  bool gVModificaCPrecio = false;
  bool gCModificaCPrecio = false;
  bool gMaderera = false;
  QString gMadTiras;
  QString gMadP2;
  QString gMadML;
  QString gMadM2;
  QString gMadHojas;
  QString gMadMLP2;
  QString gMadM2P2;
  QString gMadMLM2;
  QString gCuentaCtroDist;
  vb::Currency gMaxDto;
  vb::Currency gMaxDtoProforma;
  bool gPideClaveStockNeg = false;
  bool gPideClaveMarkUpBase = false;
  bool gPideClaveLimiteCredito = false;
  bool gBloqueoActivo = false;
  bool gUtilizarFechaDia = false;
  bool gAsignaLoteAutomaticoING = false;
  bool gAsignaLoteAutomaticoINGOP = false;
  std::int16_t gCondIvaEmpresa = 0;
  QString gCondIvaUnidadNegocio;
  QString gTopDefault;

  // The statement builder's shared pair list; nullopt while it is unallocated
  // (at start and after ArmaValuesSQL erased it).
  ListaCamposSQL gCamposSQL;
  // Group keys and running totals, searched by IndiceEnArreglo.
  std::vector<ClaveTotal> gListaTextos;

 private:
  std::unique_ptr<DB_Dll> gDB_;
  std::unique_ptr<DB_Dll> gDBGrupo_;
  std::unique_ptr<DB_Dll> gDBEstadisticas_;
};

Sesion& sesion();
// A fresh session in place of the current one (tests start each case with one).
void reiniciarSesion();
