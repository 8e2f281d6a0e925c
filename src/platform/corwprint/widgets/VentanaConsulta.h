#pragma once
// The windows of the look-up (platform/corwprint/DialogoConsulta.h), shown
// through ui::ShowModal: the look-up is a QDialog named "DialogoConsulta"
// with the search box "txtBuscar" and the table "grdConsulta" (accepting
// takes the selected rows that are not filtered out); the list of texts is
// "ElegirDeLista" with the list "lstElegir".

namespace corwprint {

// Makes these windows the look-up's presenter; called at the program's start.
void RegistrarVentanasConsulta();

}  // namespace corwprint
