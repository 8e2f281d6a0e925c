#pragma once
// The common look of the program's windows and the information panels of a
// window's status bar.
//
// Style settings come from kt700zm.ini, each key in a section of its own
// named <WINDOWS USER>_<DATABASE><key>: Font ("Segoe UI"), FontSize ("9")
// and Styles ("4", the palette number).
class QWidget;
class QString;

// Applies the light style to the whole window: the configured font on the
// ordinary controls (symbol fonts and fonts above 12 points keep theirs), the
// palette of the style number by control type, accept and cancel colours on
// buttons, and the colour theme of the window's command bars (controls of
// type UtilCor or UtilCorBar, reached through their "Theme" property and
// their ApplyColorStyle(int) method). A style of 0 or more replaces the
// configured one; windows pass (this, true, -1). Every failure is passed over.
//
// What a control reads as "white": a colour its own palette sets to
// #FFFFFF; a control without a palette of its own has the system colours.
// Command buttons count as cancel with the dynamic property "Cancel" set, as
// accept when they are the default button.
void AplicarEstiloFormulario(QWidget* Formulario, bool Plano = true, long Estilo = -1);

// Gives the window the program icon ("corvane.ico" of the current folder
// when it has none) and hands gFlatToolbars to the "StyleBar" property of its
// bars UtilCor1, TBarRep1 and Util0011 where they exist and have one.
void AsignaIconoFormulario(QWidget* Formulario);

// Puts the message into the panel MENSAJE of the status bar and, the first
// time for that bar (panel SERVER still empty), sizes its panels and fills
// SERVER, USUARIO, BASEDEDATOS, CAJA (creating the cash box row when it is
// missing) and VERSION. The panels are the bar's QLabel children in order,
// named by their keys; CrearPanelesBarraEstado makes the usual seven.
void ActualizaBarraEstado(QWidget* Barra, const QString& Mensaje);

// Adds to the bar the seven panels of the host windows: VERSION, SERVER,
// BASEDEDATOS, USUARIO, CAJA, a sixth one named PANEL6, MENSAJE.
void CrearPanelesBarraEstado(QWidget* Barra);
