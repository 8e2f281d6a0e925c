#pragma once
// The settings layer's globals: the settings store's table and cache, the
// start-up copy of the most used settings and the colours and toolbar look
// the windows take, named as the system names them, reached through
// estadoConfig() (a fresh one after vb::resetState(); data/Sesion.h says how
// the layers share their state).
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

struct EstadoConfig {
  // Name of the configuration table the settings routines use; blank means
  // "TA_CONFIGURACION".
  QString gTablaConfiguracion;
  // Read-through cache of settings, "TABLE|GROUP|KEY" -> (Valor, ValorAux);
  // absent until first use. Only the suite's sales programs use it.
  std::optional<QHash<QString, std::pair<QString, QString>>> gCfgCache;
  bool gCfgCachePrecargada = false;
  // Keys read ahead by the live CfgLeidas objects, upper-cased -> (Valor,
  // ValorAux) as read; group "DATOS" only.
  QHash<QString, std::pair<QString, QString>> gCfgLeidas;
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

  // The look of the windows: flat toolbars (from the INI file of the
  // workstation) and the colours of the focused field.
  vb::Variant gFlatToolbars;
  std::int32_t gColorLetra = 0;
  std::int32_t gColorFondo = 0;
};

EstadoConfig& estadoConfig();
