#pragma once
// "Articulos": the quick creation of an article from its barcode, or the
// update of the article that carries it. The article master windows open it
// modally ("CARGA RAPIDA", or a long code they do not know) and read
// pAceptar and CodArtNuevo afterwards. Its statements are DatosArtAlta's,
// its arithmetic RecalculaPrecio's, its services ServicioProductos'.
#include "articles/quick/DatosArtAlta.h"
#include "articles/quick/ServicioProductos.h"
#include "platform/ui/ControlArray.h"

#include <QDialog>
#include <QString>
#include <QUrl>
#include <QVector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace commandbar {
class UtilCor;
}

class FrmArtAlta : public QDialog {
  Q_OBJECT

 public:
  explicit FrmArtAlta(QWidget* parent = nullptr);
  ~FrmArtAlta() override;

  // ---- Public fields
  bool DesdeConsulta = false;
  bool pAceptar = false;     // an article was saved since the window was shown
  QString CodArtNuevo;       // the code of the article saved last, trimmed
  QString pIdLista;
  QString URL_SERVICE, API_KEY;
  QString pEAN, pDescription, pDescriptionBrand, pDescriptionUnitOfMeasurement, pImageLinkToDownload, pImageName;
  QString Description, ImageLinkToDownload, ImageName, DescriptionBrand, DescriptionUnitOfMeasurement, ErrMessage;

  // ---- Controls
  commandbar::UtilCor* UtilCor1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label3 = nullptr;
  QFrame* Frame1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label9 = nullptr;
  ui::ControlArray<QLineEdit> txtFields;
  ui::ControlArray<QLineEdit> TxtDesc;
  ui::ControlArray<QLabel> lblDesc;
  ui::ControlArray<QCheckBox> ChkFields;
  QLabel* LblProceso = nullptr;
  QLabel* LblLista = nullptr;
  QLabel* lblPreciosIva = nullptr;
  QPushButton* CmdAlta = nullptr;
  QPushButton* CmdCancelar = nullptr;
  QPushButton* CmdConsultar = nullptr;
  QPushButton* CmdMaestro = nullptr;
  QLabel* Label5 = nullptr;
  QTreeWidget* ListView1 = nullptr;
  ui::ControlArray<QLabel> Label4;
  QLabel* lblMensaje = nullptr;
  QLabel* PicLogo = nullptr;
  QLabel* imglogo = nullptr;
  QPushButton* CmdPegar = nullptr;
  QPushButton* CmdBuscar1 = nullptr;
  QPushButton* CmdGoogle = nullptr;
  QPushButton* CmdQuitar1 = nullptr;
  QCheckBox* ChkBaseMaestra = nullptr;
  QCheckBox* ChkBuscarImagen = nullptr;
  QCheckBox* ChkOrdenDP = nullptr;
  QCheckBox* ChkControlPrecios = nullptr;
  QCheckBox* ChkLimpiar = nullptr;

  // ---- Events and operations
  void Form_Load();
  void Form_Activate();
  void Form_KeyDown(int KeyCode, int Shift);
  void Form_Unload();
  void cargarbotones();
  void UtilCor1_click(const QString& BTag);
  void Opcion_Click(QCheckBox* opcion);
  void CmdAlta_Click();
  void cmdCancelar_Click();
  void CmdMaestro_Click();
  // F5: the look-up of the focused field; a chosen code is validated as Enter does.
  void ConsultarCampo();
  void Inicializa();
  void AsignarDatos(const articulos::RegistroArtAlta& r);
  void AsignarFoto(const QString& ruta);
  void CampoValida(QLineEdit* campo);
  void VerRelacion();
  void EnfocaProveedor();
  // Validates `codigo` (the barcode field) as Enter does.
  void PonerCodigo(const QString& codigo);
  QString ObtenerDescMaestra(const QString& codigo, bool& pError, QString& mensaje);
  QString ObtenerDescMaestra2025(const QString& codigo, bool llenarlist);
  void ListView1_DblClick();
  void CmdBuscar1_Click();
  void CmdPegar_Click();
  void CmdGoogle_Click();
  // The web search's page for a description.
  static QUrl UrlBusquedaWeb(const QString& descripcion);
  void CmdQuitar1_Click();
  void DescargarImagen();
  void Escalar_Imagen();

  // What the last validation found wrong; false: it passed.
  bool ErrorValidacion = false;
  bool EsNuevo = true;
  bool ArticuloExistente = false;
  // The offers as shown, for the list's colours.
  QVector<articulos::PrecioReferencia> PreciosReferencia;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void construir();
  QLineEdit* campo(const QString& dato) const;
  QLineEdit* nombreDe(const QString& dato) const;
  QLabel* etiquetaDe(const QString& dato) const;
  articulos::RegistroArtAlta registro() const;
  articulos::AjustesArtAlta ajustes() const;
  void recalcula(const QString& dato, bool desdeUtilidad);
  void falla(const QString& texto);
  void estado(const QString& texto, long color);
  QString archivoTemporal(const QString& nombre) const;
  QString carpetaTemporal() const;
  void CampoKeyDown(QLineEdit* campo, int KeyCode);

  articulos::DatosArtAlta datos_;
  bool Grabando = false;
  int CampoActual = 8;
  QString mensajeFalla_;
  vb::Currency UltimoCosto, UltimoPrecio;
  bool EsRetail = false;
  bool PreciosConIva = false;
  vb::Currency TasaIvaGeneral;
  QString CarpetaImagenes;
  int LargoCodigoBalanza = 5;
  float decimales_ = 2;
  QLineEdit* validarAlSalir_ = nullptr;
  // A field's validation is under way: it waits for the services and moves
  // the focus, and no second one starts meanwhile.
  bool validando_ = false;
};

namespace articulos {

// "CARGA RAPIDA" of an article master window: the window stays open for
// several articles; the code of the last one saved (for the master to
// load), or empty when none was.
QString CargaRapida(QWidget* maestro);
// A long code the master does not know: the quick creation starts with it
// as barcode and closes after its save; the saved article's code, or empty.
QString AltaRapidaDeCodigo(const QString& codigo);

}  // namespace articulos
