#pragma once
// Small services built on settings: the configured VAT rates, the price-class
// names, the withholding-agent tests and the company data of a business unit.
// None traps errors: a failing read reaches the caller.
#include <QString>
#include <QStringList>

// True when the rate equals one of PIVA, PIVAREC, PIVADIF, PIVADIF1, PIVADIF2.
bool EsAlicuotaIVAConfigurada(float Alicuota);

// True when the eight names NOM_PCLASE1..8 (defaults "Clase 1".."Clase 8")
// are distinct and free of ' " * [ ] ( ); otherwise shows
// "ERROR EN CONFIGURACION!" and gives false.
bool ValidaNombresClasesPrecio();
// The same for the eight settings as already read, in order.
bool ValidaNombresClasesPrecio(const QStringList& valores);

// Withholding and perception agent: the company (AGENTEDERETENCION "SI" with
// no per-unit rows) or the user's business unit (AGENTE_RETPERC_UN_<unit>).
bool EsAgenteRetPerc();
// Income-tax withholding agent; a unit's own row makes it an agent even when
// the company is not.
bool EsAgenteRetGan();

// The company data printed for a business unit, from v_ta_unidadNegocio and
// the per-unit settings, each empty output falling back to the company-wide
// setting. Sets gCondIvaUnidadNegocio, then gCondIvaEmpresa from it (a
// condition that is no number raises error 13 after the first is set).
void DatosEmpresaUnidadNegocio(const QString& UnidadNegocio, QString& RazonSocial, QString& Cuit,
                               QString& InicioActividades, QString& IngresosBrutos, QString& CondicionIva,
                               QString& PuntoDeVenta, QString& Domicilio);
