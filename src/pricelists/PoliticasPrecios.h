#pragma once
// Price policies and the rounding of article prices: services the article
// windows call. A policy is a code for a set of eight mark-ups, one per price
// class (V_TA_POLITICAPRECIOS); the rounding raises a price to the configured
// step and then rounds it to the configured decimals (the start-up's
// gRedondeoDecimales and gDecimalesArticulos, in EstadoTarifario).
#include "platform/vb/Currency.h"

#include <QString>
#include <array>

class DB_Dll;

// The factors of price classes 1 to 8: the mark-up percentage over cost of each.
using FactoresPolitica = std::array<vb::Currency, 8>;

// The code of the policy whose eight factors are exactly these, or else of a
// new policy created with them under the next free code. Two stations that
// create a policy at the same moment never get the same code. The empty text
// when none could be created: the user has been told why.
QString ObtenerPoliticaPrecios(const FactoresPolitica& factores);
QString ObtenerPoliticaPrecios(DB_Dll& db, const FactoresPolitica& factores);

// The steps of the creation.
// The code of an existing policy with exactly these factors; "" when none.
QString BuscarPoliticaPrecios(DB_Dll& db, const FactoresPolitica& factores);
// The next free code: 1000 ... 9999, A001 ... Z999, a001 ... z999, or the
// next code of a series of codes that begin with a blank when there is one;
// "" when every code is taken.
QString CodigoNuevoPolitica(DB_Dll& db);
// Inserts the policy under the code. When another station has taken the code
// in between, its policy is used if it has these factors, else the next free
// code is chosen and the insert tried again. Returns the code the policy has;
// "" when it could not be written (the user has been told why).
QString CrearPoliticaPrecios(DB_Dll& db, const FactoresPolitica& factores, QString codigo);
// The factors joined by "/" with "." decimals ("35.5/30/25/20/0/0/0/0"),
// cut to 50 characters.
QString DescripcionPolitica(const FactoresPolitica& factores);

// Reads the rounding step (RedondeoDecimalesArticulos) and the decimals
// (CantidadDecimalesArticulos) of article prices into the start-up's
// globals; a missing or non-numeric setting reads 0: no rounding.
void CargarRedondeoPrecios();

// The price raised to the next multiple of the step gRedondeoDecimales and
// then rounded to gDecimalesArticulos decimals (halves to even); unchanged,
// decimals included, when the step is 0 or less.
vb::Currency RedondearPrecio(const vb::Currency& precio);
