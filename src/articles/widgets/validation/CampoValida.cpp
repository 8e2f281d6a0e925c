// The validation frame of the article window: every confirmed box goes
// through CampoValida, which runs the case of the box's data field, shows a
// refusal and refreshes the descriptions of coded boxes.
#include "articles/costos/RutinasArticulos.h"
#include "articles/widgets/frmMA_Articulos.h"
#include "data/Accesos.h"
#include "articles/widgets/quick/FrmArtAlta.h"

#include "articles/widgets/validation/CasoValidacion.h"
#include "articles/CargaArticulo.h"
#include "articles/widgets/TextoEnCaja.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "articles/widgets/validation/BusquedaEnCaja.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "articles/widgets/validation/BusquedaEnCaja.h"
#include "lookup/ExisteArticulo.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/BusyScope.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Currency.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTreeWidget>

namespace {

using accesos::util;
using accesos::db;

const QString kAviso = QStringLiteral("Aviso al operador...");

// Counts a running validation for the length of a scope.
class EnCurso {
 public:
  explicit EnCurso(int& n) : n_(n) { ++n_; }
  ~EnCurso() { --n_; }
  EnCurso(const EnCurso&) = delete;
  EnCurso& operator=(const EnCurso&) = delete;

 private:
  int& n_;
};

// Marks a flag for the length of a scope.
class Bandera {
 public:
  explicit Bandera(bool& b) : b_(b), antes_(b) { b_ = true; }
  ~Bandera() { b_ = antes_; }
  Bandera(const Bandera&) = delete;
  Bandera& operator=(const Bandera&) = delete;

 private:
  bool& b_;
  bool antes_;
};

using Caso = void (frmMA_Articulos::*)(CasoValidacion&);

// Whether `campo` is `base` followed by a number from `desde` to `hasta`.
bool numerado(const QString& campo, QStringView base, int desde, int hasta) {
  if (campo.size() <= base.size() || !vb::EqualsNoCase(QStringView(campo).left(base.size()), base)) return false;
  bool ok = false;
  const int n = QStringView(campo).mid(base.size()).toInt(&ok);
  return ok && n >= desde && n <= hasta;
}

bool es(const QString& campo, std::initializer_list<QStringView> nombres) {
  for (QStringView n : nombres)
    if (vb::EqualsNoCase(campo, n)) return true;
  return false;
}

// The cases in the order they are tried; the first that matches runs.
Caso casoDe(const QString& c) {
  if (es(c, {u"IDArticulo"})) return &frmMA_Articulos::casoIdArticulo;
  if (es(c, {u"CuentaProveedor"})) return &frmMA_Articulos::casoCuentaProveedor;
  if (es(c, {u"CuentaContable", u"CuentaContableC"})) return &frmMA_Articulos::casoCuentaContable;
  if (es(c, {u"Costo"})) return &frmMA_Articulos::casoCosto;
  if (numerado(c, u"PRECIO", 1, 8) || es(c, {u"IMPUESTOS"})) return &frmMA_Articulos::casoPrecio;
  if (numerado(c, u"UTL_P", 1, 8)) return &frmMA_Articulos::casoUtilidadClase;
  if (es(c, {u"TasaIVA"})) return &frmMA_Articulos::casoTasaIva;
  if (es(c, {u"descripcion"})) return &frmMA_Articulos::casoDescripcion;
  if (es(c, {u"INSUMO_Descripcion"})) return &frmMA_Articulos::casoInsumoDescripcion;
  if (es(c, {u"INSUMO_IDArticulo"})) return &frmMA_Articulos::casoInsumoArticulo;
  if (es(c, {u"INSUMO_IDUnidad"})) return &frmMA_Articulos::casoInsumoUnidad;
  if (es(c, {u"INSUMO_ClasePr"})) return &frmMA_Articulos::casoInsumoClase;
  if (es(c, {u"INSUMO_Cantidad"})) return &frmMA_Articulos::casoInsumoCantidad;
  if (es(c, {u"IdUnidad"})) return &frmMA_Articulos::casoIdUnidad;
  if (es(c, {u"PoliticaPrecios"})) return &frmMA_Articulos::casoPoliticaPrecios;
  if (es(c, {u"TAREA_IDArticulo"})) return &frmMA_Articulos::casoTareaArticulo;
  if (es(c, {u"TAREA_MINUTOS"})) return &frmMA_Articulos::casoTareaMinutos;
  if (es(c, {u"TAREA_SEGUNDOS"})) return &frmMA_Articulos::casoTareaSegundos;
  if (es(c, {u"IDFAMILIA"})) return &frmMA_Articulos::casoFamilia;
  if (es(c, {u"UTILIDAD"})) return &frmMA_Articulos::casoUtilidad;
  if (es(c, {u"UD_CPRA", u"UD_STOCK", u"UD_TTE"})) return &frmMA_Articulos::casoUnidadMedida;
  if (es(c, {u"CoefCpra", u"CoefStk", u"CoefTTe"})) return &frmMA_Articulos::casoCoeficiente;
  if (numerado(c, u"CoefEAN", 1, 4)) return &frmMA_Articulos::casoCoefEAN;
  if (es(c, {u"CodigoBarra", u"CodigoBarraDun"}) || numerado(c, u"CodigoBarra", 1, 4))
    return &frmMA_Articulos::casoCodigoBarra;
  if (numerado(c, u"DTO", 1, 5) || numerado(c, u"REC", 1, 3)) return &frmMA_Articulos::casoDescuento;
  if (es(c, {u"CodigoArtProveedor"})) return &frmMA_Articulos::casoCodigoArtProveedor;
  if (es(c, {u"IdRubro"})) return &frmMA_Articulos::casoRubro;
  if (es(c, {u"NLCCuentaProveedor"})) return &frmMA_Articulos::casoNLCCuentaProveedor;
  return nullptr;
}

}  // namespace

bool frmMA_Articulos::CampoValida(QLineEdit* Texto) {
  if (!Texto) return false;
  EnCurso enCurso(ValidacionesEnCurso);
  Edicion.campoInvalido = false;
  CasoValidacion v;
  v.Texto = Texto;
  v.Valor = vb::Trim(Texto->text());
  v.Campo = ui::DataField(Texto);
  // A run-time error of a case asks the user: retry the case, go on with the
  // tail, or give the value up.
  vb::ErrorProtocol e([](const vb::VbError& err) { return util().TratarError(err); });
  const Caso caso = casoDe(v.Campo);
  if (caso) e.run([&] { (this->*caso)(v); });
  if (v.Salir && !e.left()) return !Edicion.campoInvalido;
  if (!Edicion.campoInvalido && !e.left()) {
    if (!vb::Trim(ui::Tag(Texto)).isEmpty() && !Edicion.grabando) e.run([&] { VerRelacion(); });
    if (!Edicion.campoInvalido && !e.left()) return true;
  }
  if (e.left()) {
    Edicion.campoInvalido = true;
    return false;
  }
  // Message exit.
  if (!v.Mensaje.isEmpty()) {
    ui::MsgBox(v.Mensaje, ui::vbInformation, kAviso);
    if (v.Foco == articulos::Resultado::Foco::Campo) Texto->setFocus();
  }
  return false;
}

bool AplicaResultado(frmMA_Articulos& w, CasoValidacion& v, const articulos::Resultado& r) {
  if (r.valor && v.Texto) articulos::MostrarTexto(v.Texto, *r.valor);
  for (const auto& [dato, texto] : r.cajas)
    if (QLineEdit* c = w.txtFields.ByDataField(dato)) articulos::MostrarTexto(c, texto);
  for (const auto& [dato, marcada] : r.marcas)
    if (QCheckBox* c = w.ChkFields.ByDataField(dato)) c->setChecked(marcada);
  v.Salir = v.Salir || r.salir;
  if (!r.valido) {
    v.Mensaje = r.mensaje;
    v.Foco = r.foco;
    w.Edicion.campoInvalido = true;
    return false;
  }
  if (r.foco == articulos::Resultado::Foco::Volver && v.Texto) w.VolverFoco(v.Texto);
  if (!r.validarDespues.isEmpty())
    if (QLineEdit* c = w.txtFields.ByDataField(r.validarDespues)) return w.CampoValida(c);
  return true;
}

// ---- the article code ----------------------------------------------------------------

void frmMA_Articulos::casoIdArticulo(CasoValidacion& v) {
  Edicion.costoDesdeFormula = false;
  QString codigo = v.Valor;
  if (!AplicaResultado(*this, v, articulos::ReglasArticulo::IdArticulo(codigo, Edicion.grabando)) || v.Salir) return;

  // Loading an article holds the window: its commands and keys wait.
  const ui::BusyScope ocupado(this);
  Bandera marcando(marcando_);
  if (Edicion.EsAlta() && Edicion.grabando) {
    // Another station may have taken the code since the article was started.
    QString buscado = codigo;
    if (articulos::DatosArticulo(accesos::db()).BuscarArticulo(buscado).articulo) {
      v.Mensaje = CodigoTomado();
      Edicion.campoInvalido = true;
      return;
    }
  }

  QLineEdit* cajaCodigo = txtFields[0];
  articulos::DatosArticulo::ArticuloBuscado buscado = articulos::DatosArticulo(accesos::db()).BuscarArticulo(codigo);
  const bool existe = buscado.articulo.has_value();
  Edicion.guardado = std::move(buscado.articulo);
  Edicion.columnas = std::move(buscado.columnas);
  // A missing service setting (read as a blank) leaves the quick creation off.
  const articulos::ReglasArticulo::AperturaCodigo apertura = articulos::ReglasArticulo::AbreCodigo(
      codigo, vb::Trim(cajaCodigo->text()), existe, Edicion.grabando,
      {Edicion.ajustes.rellenarCodigo, Edicion.ajustes.anchoCodigo, !existe && ChkLimpiar->isChecked(), !vb::Trim(Edicion.ajustes.wsArticulos).isEmpty()});
  codigo = apertura.codigo;
  if (!apertura.nuevo) {
    Edicion.PonerModo(articulos::ModoEdicion::Modificacion);
    if (!Edicion.grabando) AsignarDatos();
  } else {
    if (!Edicion.grabando) {
      if (apertura.rellenado) cajaCodigo->setText(codigo);
      if (apertura.avisarAlta)
        ui::MsgBox(QStringLiteral("Se dará de alta un nuevo articulo"), ui::vbOKOnly + ui::vbQuestion,
                   QStringLiteral("Altas"));
      InicializaDetalle();
    }
    Edicion.PonerModo(articulos::ModoEdicion::Alta);
    // A barcode the article web service knows brings its description; with
    // none, a description kept from the last article stays.
    if (!Edicion.grabando)
      if (QLineEdit* c = campoPorDato(QStringLiteral("Descripcion"))) {
        const QString servicio = articulos::ObtieneDescripcionWSArticulos(codigo);
        if (!servicio.isEmpty()) articulos::MostrarTexto(c, servicio);
      }
  }
  DetalleOn(true);

  // Stock points kept per depot are not edited here.
  if (articulos::ConsultasValidacion(db()).StockPorDeposito(vb::Trim(cajaCodigo->text())))
    for (const char* dato : {"PuntoPedido", "PuntoMaximo"})
      if (QLineEdit* c = campoPorDato(QLatin1String(dato))) c->setEnabled(false);
  if (!Edicion.grabando) {
    for (QTreeWidget* lvw : {LvwCompras, LvwVentas}) {
      InicializaListas(lvw);
      CargaListasDelArticulo(lvw);
    }
  }
  PoliticaEnabled();
  RecalcularPrecios();

  if (apertura.altaRapida && Edicion.EsAlta() && AltaRapida) {
    const QString nuevo = AltaRapida(codigo);
    if (!nuevo.isEmpty()) {
      QLineEdit* c = campoPorDato(QStringLiteral("Idarticulo"));
      c->setText(nuevo);
      txtFields[1]->setFocus();
      CampoValida(c);
    }
  }
  if (!Edicion.grabando) Edicion.editado = false;
}

// ---- descriptions of the coded boxes ----------------------------------------------------

void frmMA_Articulos::VerRelacion() {
  struct Etiqueta {
    QLabel* etiqueta;
    QString tagCaja;
  };
  QList<Etiqueta> etiquetas;
  QList<articulos::ReglasArticulo::Relacion> relaciones;
  for (QLabel* etiqueta : lblDesc) {
    const QString datoEtiqueta = vb::Trim(ui::DataField(etiqueta));
    for (QLineEdit* box : txtFields) {
      const QString dato = vb::Trim(ui::DataField(box));
      const QString tag = vb::Trim(ui::Tag(box));
      if (dato.isEmpty() || tag.isEmpty() || vb::EqualsNoCase(tag, u"FECHA")) continue;
      if (!vb::EqualsNoCase(datoEtiqueta, dato)) continue;
      const bool proveedor = vb::EqualsNoCase(tag, u"VT_PROVEEDORES");
      relaciones.append({proveedor ? QStringLiteral("MA_CUENTAS") : tag,
                         articulos::ReglasArticulo::ColumnaClave(datoEtiqueta),
                         proveedor ? QStringLiteral("DESCRIPCION") : vb::Trim(ui::Tag(etiqueta)), vb::Trim(box->text())});
      etiquetas.append({etiqueta, ui::Tag(box)});
    }
  }
  const QStringList descripciones = articulos::ReglasArticulo(db()).Descripciones(relaciones);
  for (int i = 0; i < relaciones.size(); ++i) {
    const QString& descripcion = descripciones[i];
    QLabel* etiqueta = etiquetas[i].etiqueta;
    etiqueta->setText(descripcion);
    if (relaciones[i].codigo.isEmpty()) continue;
    etiqueta->setToolTip(descripcion);
    if (vb::EqualsNoCase(Edicion.ajustes.validaFamilia, u"NO") && !vb::EqualsNoCase(relaciones[i].clave, u"IDFAMILIA") &&
        descripcion.isEmpty()) {
      Edicion.campoInvalido = true;
      ui::MsgBox(QStringLiteral("Codigo Inexistente, Tabla ") + etiquetas[i].tagCaja, ui::vbInformation, kAviso);
      if (txtFields.Exists(mIndiceCampo)) {
        QLineEdit* foco = txtFields[mIndiceCampo];
        foco->setSelection(0, static_cast<int>(vb::Trim(foco->text()).size()));
      }
    }
  }
}

// ---- the check before a save --------------------------------------------------------------

bool frmMA_Articulos::DatosValidos() {
  politicasLeidas_ = std::make_shared<articulos::PoliticasLeidas>();
  const auto olvidar = qScopeGuard([this] { politicasLeidas_.reset(); });
  Edicion.campoInvalido = false;
  for (QLineEdit* box : txtFields) {
    CampoValida(box);
    if (Edicion.campoInvalido) break;
  }
  // The checks of the whole article are the session's.
  articulos::CierreArticulo c;
  c.camposValidos = !Edicion.campoInvalido;
  c.cantidadMayor = TxtCondicionMayor->text();
  c.claseMayor = TxtCondicionClase->text();
  c.cantidadMayor1 = TxtCondicionMayor1->text();
  c.claseMayor1 = TxtCondicionClase1->text();
  c.insumosPorPorcentaje = ChkInsumosPorPorcentaje->isChecked() && MSFlexGrid2->Rows() > 1;
  if (c.insumosPorPorcentaje) c.porcentajesInsumos = filasDe(MSFlexGrid2)->Columna(articulos::ColumnasInsumos::Cantidad);
  const articulos::ResultadoEdicion r = Edicion.Validar(c);
  if (!r.mensaje.isEmpty()) {
    Edicion.campoInvalido = true;
    ui::MsgBox(r.mensaje, ui::vbInformation, kAviso);
  }
  return r.hecho;
}

// ---- the look-up command -------------------------------------------------------------------

void frmMA_Articulos::ConsultarCampo() {
  vb::ErrorProtocol e(tratarError(QStringLiteral("ConsultarCampo")));
  e.run([&] { BusquedaCodigo1->setVisible(false); });
  QLineEdit* control = TextoActivo;
  if (!control) return;
  const QString tag = vb::Trim(ui::Tag(control));
  if (tag.isEmpty()) return;
  corwprint::DialogoConsulta& d = corwprint::DialogoConsulta::instancia();
  QString resultado;
  if (vb::EqualsNoCase(tag, u"CLASES_PRECIOS")) {
    e.run([&] {
      d.CampoClave.clear();
      QStringList clases{QStringLiteral("Costo")};
      for (int n = 1; n <= 8; ++n) clases << QStringLiteral("Precio%1").arg(n);
      const QString elegida = d.ElegirDeLista(QStringLiteral("Clases de Precios"), clases, this);
      if (!elegida.isEmpty()) resultado = vb::EqualsNoCase(elegida, u"Costo") ? QStringLiteral("0") : elegida.right(1);
    });
  } else if (vb::EqualsNoCase(tag, u"V_TA_FAMILIAS")) {
    bool elegida = false;
    e.run([&] {
      d.CampoClave = QStringLiteral("IDFAMILIA");
      d.MostrarConsulta(articulos::ConsultasValidacion::ConsultaFamilias(), nullptr, {}, {}, {}, {}, 0, {}, this);
      resultado = d.ValorElegido;
      elegida = !vb::Trim(resultado).isEmpty();
      if (elegida) txtFields[mIndiceCampo]->setText(resultado);
    });
    if (!elegida) return;
  } else if (vb::EqualsNoCase(tag, u"V_TA_CATEGORIAarticulo")) {
    e.run([&] {
      const QLineEdit* categorias = campoPorDato(QStringLiteral("idcategoria"));
      const auto elegidas = articulos::ElegirCategorias(db(), categorias ? categorias->text() : QString(), this);
      if (!elegidas) return;
      txtFields[mIndiceCampo]->setText(elegidas->texto);
      Edicion.categorias = elegidas->claves;
    });
    // Chosen or not, the box is confirmed.
    int k = corwprint::CamposForm::kEnter;
    e.run([&] { txtFields_KeyDown(mIndiceCampo, k, 0); });
    return;
  } else {
    e.run([&] { resultado = ConsultaGeneral(tag, control, Edicion.ajustes.consultaPorCodigo); });
  }
  if (e.left() || vb::Trim(resultado).isEmpty()) return;

  control->setText(vb::Trim(resultado));
  int k = corwprint::CamposForm::kEnter;
  const int indice = txtFields.IndexOf(control);
  if (indice >= 0) {
    e.run([&] { txtFields_KeyDown(indice, k, 0); });
  } else if (control == TxtEdit2 || control == txtEdit3) {
    e.run([&] {
      control->setVisible(true);
      control->setFocus();
      if (control == TxtEdit2)
        TxtEdit2_KeyDown(k, 0);
      else
        txtEdit3_KeyDown(k, 0);
    });
  }
}
