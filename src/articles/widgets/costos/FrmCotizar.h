#pragma once
// "Cotizar": prices an article made of bags from the bags' dimensions and
// the articles that go into it, and stores the result as the quotation of
// that article. A thin view: the quotation is read, checked, priced and
// stored by Cotizaciones; the window maps its boxes to the typed quotation
// and shows the figures.
#include "articles/costos/Cotizaciones.h"
#include "platform/ui/ControlArray.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <memory>

namespace commandbar {
class UtilCor;
}
class clsTotales;

class FrmCotizar : public QWidget {
  Q_OBJECT

 public:
  explicit FrmCotizar(QWidget* parent = nullptr);
  ~FrmCotizar() override;

  QString pMonedaOriginal;  // currency of the prices; blank counts as "1"

  ui::ControlArray<QLineEdit> txtFields;
  ui::ControlArray<QLabel> lblDesc;
  // The result labels by name (lblMetros, lblKilos, lblValMat, ...).
  QHash<QString, QLabel*> etiquetas;
  commandbar::UtilCor* UtilCor1 = nullptr;

  // Opens on the quotation of the article (or starts one for it).
  void Form_Load(const QString& codigoArticulo);
  bool CampoValida(QLineEdit* caja);
  void Totaliza_Cotizar(const QString& texto = {});
  bool DatosValidos();
  void Inicializa();
  void DetalleOn(bool activo);
  void InicializaDetalle();
  void VerRelacion();
  void UtilCor1_click(const QString& clave);
  // The look-up of the field that last had the focus, by its tag.
  void ConsultarCampo();

  QLineEdit* CampoActual = nullptr;
  QString FechaElegida;  // the date last chosen in the date picker

  bool EsNuevo = false, EsBaja = false, EsModificacion = false, Grabando = false, HuboError = false;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  bool ActualizarDatos();
  articulos::CotizacionBolsas deCajas() const;
  void aCajas(const articulos::CotizacionBolsas& c);
  QLineEdit* caja(const char* dato) const;
  void etiqueta(const char* nombre, const vb::Currency& valor);
  void Form_Unload();

  std::unique_ptr<clsTotales> totales_;
};
