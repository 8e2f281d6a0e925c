#pragma once
// The totals window's tests on the demo business (its payment means, banks,
// chequebook, portfolio cheque and card plans), on both engines.
#include "support/BaseDatosPrueba.h"

#include "data/DB_Dll.h"

class BaseDemoTotales : public ktprueba::BaseDatosPrueba {
 protected:
  BaseDemoTotales()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_demototales"),
                         .nombre = QStringLiteral("demototales"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Demo,
                         .vaciarEnPg = {}}) {}
};
