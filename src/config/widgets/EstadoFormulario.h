#pragma once
// Saved window state and templates in TA_CONFIG_FORM: per user, the values
// of a window's data controls, the columns of its lists and grids and its
// position and size; under a name, the same control values shared by all
// users as a template chosen in the window's combo box CboPlantilla.
//
// The window is reached only through Qt: its object name is the window's
// name, controls are told apart by controles::TipoControl, their data field
// and array index are the properties "DataField" and "Index". The paged grid
// (type CvDbGrid) is read and set through its properties PageSize and
// CamposSel and its inner ui::FlexGrid named "MSFlexGrid1". A window's
// border style is its property "BorderStyle" (1, 3 and 4 are fixed); without
// it a window of fixed size counts as fixed.
#include "config/DatosEstadoFormulario.h"

#include <QList>
#include <QString>

class QWidget;

// Replaces the saved rows of the window (OtrosParametros appended to its name
// forms the window key; a key holding "@" is shared by all users), or only
// those of the control named OnlyObjectName. The delete and the inserts (at
// most 500 rows each) run in one transaction: a failure keeps the old state
// and gives false.
bool GuardaUltimosValoresDB(QWidget* Form, const QString& OtrosParametros = {}, const QString& OnlyObjectName = {},
                            bool GuardaListas = false);

// Replaces the rows saved under the key and user (only those named Nombre,
// when given) by the given ones, in one transaction; false keeps the old rows.
bool ReemplazaEstadoGuardado(const QString& Clave, const QString& Usuario, const QString& Nombre,
                             const QList<FilaEstado>& Filas);
// Gives the controls (only the one named OnlyObjectName, when given) their
// saved values and, for the user's own state, the window its position and
// size, kept on the screen. Never reports a failure.
void RecuperaUltimosValoresDB(QWidget* Form, const QString& OtrosParametros = {}, const QString& OnlyObjectName = {});

// Templates of the family `Clave`, named by the text of CboPlantilla, which
// should be editable so a new name can be typed. Saving and deleting give
// false when the table was left as it was.
bool GuardaPlantilla(const QString& Clave, QWidget* Form);
void RecuperaPlantilla(const QString& Clave, QWidget* Form);
bool EliminaPlantilla(const QString& Clave, QWidget* Form);
// Fills CboPlantilla with the family's template names ("General" when there
// is none) and shows "General". Filling it raises no selection signal.
void CargaPlantillas(const QString& Clave, QWidget* Form);
