#pragma once
// The code-search pop-up a data window lays over one of its coded text boxes.
// The box's tag names a catalogue; while the user types, the control lists up
// to 100 rows of it whose description or code holds the typed words, on a
// connection of its own opened from the host's connection text, and hands the
// chosen code back through CodigoSeleccionado. For a date box (tag "FECHA")
// it shows a month calendar instead of the list.
//
// Typing never waits on the database per key: a change of the typed text
// starts a short single-shot timer and the search runs once typing pauses;
// Enter, Down and the accept image run a pending search first, so they always
// act on the list of the text as it stands.
//
// Hosts set gConnString, Buscar and CodigoAnt, activate the control with
// ActivarBusquedaCodigo, read codigo (and TextoIngresado) in their handler of
// CodigoSeleccionado and hide the control afterwards. A cancel hands back
// ValorPrevio, the field's value from before the search, so the host's field
// keeps it.
#include <QDate>
#include <QFrame>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "lookup/ConsultasBusqueda.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;

namespace ado {
class Connection;
}
namespace vb {
class VbError;
class Variant;
}  // namespace vb

namespace lookup {

class BusquedaCodigo : public QWidget {
  Q_OBJECT

 public:
  explicit BusquedaCodigo(QWidget* parent = nullptr);
  ~BusquedaCodigo() override;

  // ---- public variables ---------------------------------------------------

  QString Buscar;             // text to search; emptied by each search
  QString TextoIngresado;     // the text as typed, kept by each search
  QString codigo;             // the chosen code, set just before CodigoSeleccionado
  QString CodigoNoConfirmado; // the last text seen in the search box
  QString CodigoAnt;          // the field's text before the search (set by the host)
  // What a cancel hands back: the host box's text as read when the control
  // opened over it.
  QString ValorPrevio;
  QString idLista;            // a price list: the article search is limited to it
  QString Cuenta;             // account of the telephone search and of new entries
  QString Usuario;            // limits clients/suppliers to the user's salesman
  QString TablaEspecial, CampoEspecial, CodigoEspecial, FechaCalendario;  // kept for hosts
  bool DeshabilitarBCArticulos = false;
  bool DeshabilitarBCTodos = false;

  // ---- properties -----------------------------------------------------------

  QString gConnString() const { return connString_; }
  void setGConnString(const QString& texto) { connString_ = texto; }
  QString ConnString() const { return connString_; }
  void setConnString(const QString& texto) { connString_ = texto; }
  QString Tabla() const { return tabla_; }
  void setTabla(const QString& tabla) { tabla_ = tabla; }
  int SelStartInicial() const { return selStartInicial_; }
  void setSelStartInicial(int posicion) { selStartInicial_ = posicion; }

  // The definition in use (for the host and for direct creation).
  QString ColumnaClave() const { return columnaClave_; }
  QString ColumnaDescripcion() const { return columnaDescripcion_; }
  QString FiltroAdicional() const { return filtroAdicional_; }
  // The last choice was a cancel (Esc or the X image).
  bool Cancelado() const { return cancelado_; }
  // Delay between the last key and the search, in milliseconds.
  void setRetardoBusqueda(int ms);
  bool BusquedaPendiente() const;
  // Why the last search failed; empty when it ran.
  QString ErrorBusqueda() const { return errorBusqueda_; }

  // ---- members ----------------------------------------------------------------

  // Whether creation is offered for the current table and user.
  bool AltaDisponible();
  // Sets the control up for a table; false when it has no search for it.
  bool BusquedaDisponible(QString& tabla);
  void CargarCalendario();
  void AbrirConexion();
  // Runs the search on Buscar now and fills the list.
  void Busqueda();
  void ObtieneCodigo(bool DesdeTxt);
  // The error dialog; returns the answer (0 when the error number is 0).
  int TratamientoErrores(const vb::VbError& CodErr, int Botones = -1, const QString& Rutina = {});
  static QString FmtLeerCodigo(const QString& codigo, int Largo = 0);
  static QString FieldVal(const vb::Variant& valor);
  // Date entry key filter: acts only on a box whose tag is "FECHA"; sets
  // KeyAscii to 0 when it wrote the text itself.
  void ClsDatosOk(QLineEdit* Textos, int& KeyAscii);
  int IndCaption(const QString& Caption) const;
  void CargarMesAnio();
  void ArmarAlmanaque(int Mes, int anio);
  void Seleccionar(int DIA, bool Asignar);
  static QString NombreMes(int Nromes);
  static int Nromes(const QString& NombreMes);
  static int CantidadDeDiasDelmes(int Mes, int anio);
  // A setting of TA_CONFIGURACION on the control's connection: " " when the
  // key has no row; ValorAux receives its auxiliary text.
  QString sp_Cfg(const QString& Campo, QString& ValorAux);

  // The control's own connection (opened by AbrirConexion).
  ado::Connection& ConexionBusqueda();
  bool ConexionAbierta() const { return conexionAbierta_; }

  // ---- the visual parts -------------------------------------------------------

  QLineEdit* TxtBusqueda = nullptr;
  QLabel* IMGOK = nullptr;
  QLabel* imgMas = nullptr;
  QLabel* ImgX = nullptr;
  QListWidget* LstBusqueda = nullptr;
  QLabel* LblError = nullptr;  // says why a search failed
  QFrame* Calendar = nullptr;
  QComboBox* CmbMes = nullptr;
  QComboBox* CmbAnio = nullptr;  // object name "CmbAño"
  std::array<QLabel*, 7> LblDesc{};
  std::array<QPushButton*, 42> OptDia{};

  // ---- event handlers -----------------------------------------------------------

  void TxtBusqueda_Change();
  // Key press of the search box (Enter, Esc, date entry); returns true when
  // the key was consumed.
  bool TxtBusqueda_KeyPress(int& KeyAscii);
  void TxtBusqueda_KeyDown(int KeyCode);
  void LstBusqueda_Click();
  void LstBusqueda_DblClick();
  void LstBusqueda_KeyUp(int KeyCode);
  void IMGOK_Click();
  void ImgX_Click();
  void imgMas_Click();
  void CmbMes_Click();
  void CmbAnio_Click();
  void OptDia_Click(int Index);
  void OptDia_DblClick(int Index);
  void OptDia_KeyPress(int Index, int KeyAscii);

 signals:
  void CodigoSeleccionado();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void construirCalendario();
  void aplicarEstilo();
  void distribuir();
  void definirTabla(QString& argumento, bool& resultado, bool& terminar);
  void aplicarCondiciones(const QString& argumento, bool& resultado);
  QString condicionVendedor();
  void cancelar();
  void ejecutarPendiente();
  void mostrarError(const QString& texto);
  void escribirDia(int Index);
  // A date as day/month/four-digit year with "/"; invalid otherwise.
  static QDate leerFecha(const QString& texto);

  QString connString_;
  QString tabla_;
  int selStartInicial_ = 0;
  std::unique_ptr<ado::Connection> conexion_;
  // Kept with the connection: what it learns of the table serves every search.
  std::unique_ptr<ConsultasBusqueda> consultas_;
  bool conexionAbierta_ = false;
  QString columnaDescripcion_;
  QString columnaClave_;
  QString filtroAdicional_;
  bool omitirBusqueda_ = false;
  int largoCodigoAlta_ = 0;
  bool calendarioListo_ = false;
  bool cancelado_ = false;
  bool escapeAtendido_ = false;
  QString errorBusqueda_;
  QTimer* temporizador_ = nullptr;
  QButtonGroup* grupoDias_ = nullptr;
};

// Placing: on a key release in a coded box, shows the control over the box
// and starts the search, or refreshes the open control's list. Modo "0"
// places through the box's containers, "1" by the box's own position.
void ActivarBusquedaCodigo(BusquedaCodigo& control, QLineEdit& caja, int KeyCode, const QString& Modo);

// A setting of TA_CONFIGURACION on the main connection (gDB): " " when the
// key has no row; ValorAux receives its auxiliary text.
QString sp_Cfg(const QString& Campo, QString& ValorAux);

// A setting of TA_CONFIGURACION read on the connection: " " when the key has
// no row; ValorAux receives its auxiliary text. Errors go to the dialog, and
// only its answer "ignore" goes on (any other gives ""). Empty message texts
// fall back to ValorAux, and so do the connection texts when asked.
QString LeerCfg(ado::Connection& cn, const QString& Campo, QString& ValorAux,
                const std::function<int(const vb::VbError&)>& dialogo, bool conTextosConexion);

// The typed text as a LIKE pattern with ESCAPE '!': %, _, [ and ! match
// themselves and every run of blanks matches anything.
QString PatronLike(const QString& texto);

}  // namespace lookup
