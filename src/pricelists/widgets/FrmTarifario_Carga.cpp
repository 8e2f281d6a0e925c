// Showing a list's header and loading the list's rows into the grid; the
// statements are the list's gateway's (DatosTarifario, DatosTarifarioConsultas).
#include "FrmTarifario.h"
#include "data/widgets/AccesosVentana.h"

#include "pricelists/DatosTarifario.h"
#include "pricelists/DatosTarifarioConsultas.h"

#include "common/Formato.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <optional>
#include <utility>

namespace {

using accesos::util;
using accesos::campos;
using accesos::db;

// Header boxes that showing a list leaves alone: the filters, the expert
// statement and fields this window does not have.
bool noSeMuestra(const QString& campo) {
  static const char* const kCampos[] = {"FechaAlta",      "CodigoDesde",    "CodigoHasta",  "Descripcion",
                                        "RubroDesde",     "RubroHasta",     "TipoDesde",    "TipoHasta",
                                        "ProveedorDesde", "ProveedorHasta", "FamiliaDesde", "FamiliaHasta",
                                        "RUTAARCHIVO",    "PASSWORD",       "SQL"};
  for (const char* c : kCampos)
    if (campo.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
  return false;
}

const char* const kFormulas[] = {"FCOSTO",  "FCLASE1", "FCLASE2", "FCLASE3", "FCLASE4",
                                 "FCLASE5", "FCLASE6", "FCLASE7", "FCLASE8"};

}  // namespace

// ---- showing a list ------------------------------------------------------------

void FrmTarifario::AbrirRecordset(const QString& lTablaActiva) {
  vb::ErrorProtocol e(tratarError(QStringLiteral("Abrir Recordser")));
  e.run([&] { Edicion.filaLista = DatosTarifario::PrimeraFila(db(), lTablaActiva); });
}

void FrmTarifario::AsignarDatos() {
  vb::ErrorProtocol e(tratarError(QStringLiteral("Asignar Datos")));
  const DatosTarifario datos(db(), util().FormatoCodigo(txtFields[0]->text(), 4), Edicion.tipo);

  e.run([&] {
    Edicion.PonerModo(ModoLista::Modificacion);
    InicializaGrids();
  });
  for (QLineEdit* box : txtFields) {
    const QString campo = ui::DataField(box);
    if (noSeMuestra(campo)) continue;
    if (!e.run([&] { box->setText(vb::Trim(util().SinNulo(Edicion.filaLista.Valor(campo)).toString())); })) return;
    if (vb::EqualsNoCase(campo, u"CUENTAPROVEEDOR") && !e.run([&] { CampoValida(box); })) return;
  }

  DatosTarifario::Formulas formulas;
  e.run([&] { formulas = datos.LeerFormulas(); });
  e.run([&] {
    const bool mostrar = Mostrar;
    Mostrar = false;
    if (!formulas.hay) {
      for (QCheckBox* c : chkAct) c->setChecked(false);
    } else {
      for (std::size_t i = 0; i < formulas.formulas.size(); ++i)
        txtFields[campos().IndiceCampo(QLatin1String(kFormulas[i]), txtFields)]->setText(formulas.formulas[i]);
      for (QCheckBox* c : chkAct) c->setChecked(formulas.modificaPrecios.contains(QString::number(chkAct.IndexOf(c))));
    }
    Mostrar = mostrar;
  });
  // The list's own settings: its decimals and its comment.
  AjustesLista propios;
  e.run([&] {
    propios = AjustesLista::Leer(claveDecimales(), claveComentarios());
    TxtDecimales->setText(QString::number(propios.decimales));
  });
  e.run([&] {
    // A Null flag reads as unticked.
    const vb::Variant conIva = Edicion.filaLista.Valor(QStringLiteral("ConIva"));
    ChkConIVa->setChecked(!conIva.isNull() && conIva.toBool());
  });
  e.run([&] {
    Cargando = true;
    ChkActualizaBase->setChecked(false);
    Cargando = false;
  });
  // The VAT flag of the list's rows is only shown here: showing a list
  // writes nothing to it.
  e.run([&] {
    const vb::Variant base = Edicion.filaLista.Valor(QStringLiteral("ActualizaBase"));
    if (base.isNull()) return;
    Cargando = true;
    ChkActualizaBase->setChecked(base.toBool());
    Cargando = false;
  });
  e.run([&] {
    txtComentarios->setPlainText(propios.comentarios);
    Edicion.comentariosCargados = txtComentarios->toPlainText();
  });

  std::optional<QString> instruccion;
  e.run([&] { instruccion = datos.LeerInstruccion(); });
  e.run([&] {
    if (instruccion) txtFields[campos().IndiceCampo(QStringLiteral("SQL"), txtFields)]->setText(*instruccion);
  });
  e.run([&] { SSTab1->setTabEnabled(1, true); });
}

// ---- loading the rows ------------------------------------------------------------

namespace {

// The load filters as the boxes hold them.
DatosTarifarioConsultas::Filtros filtrosDe(const ui::ControlArray<QLineEdit>& txtFields, const QString& tipo,
                                           bool soloOfertas) {
  const auto texto = [&](const char* campo) {
    return txtFields[campos().IndiceCampo(QLatin1String(campo), txtFields)]->text();
  };
  DatosTarifarioConsultas::Filtros f;
  f.lista = texto("IdLista");
  f.tipo = tipo;
  f.codigoDesde = texto("CodigoDesde");
  f.codigoHasta = texto("CodigoHasta");
  f.descripcion = texto("Descripcion");
  f.rubroDesde = texto("RubroDesde");
  f.rubroHasta = texto("RubroHasta");
  f.tipoDesde = texto("TipoDesde");
  f.tipoHasta = texto("TipoHasta");
  f.proveedorDesde = texto("ProveedorDesde");
  f.proveedorHasta = texto("ProveedorHasta");
  f.familiaDesde = texto("FamiliaDesde");
  f.familiaHasta = texto("FamiliaHasta");
  f.fechaAlta = texto("FechaAlta");
  f.soloOfertas = soloOfertas;
  return f;
}

}  // namespace

QString FrmTarifario::CondicionFiltros() const {
  return DatosTarifarioConsultas::CondicionFiltros(db(), filtrosDe(txtFields, Edicion.tipo, chkSoloOfertas->isChecked()));
}

QString FrmTarifario::FechaDelFiltro(const QString& texto) { return DatosTarifarioConsultas::FechaDelFiltro(texto); }

QString FrmTarifario::ConsultaLista(std::optional<bool> ofertaPorDescuento) const {
  std::array<QString, 8> clases;
  for (int n = 1; n <= 8; ++n) clases[std::size_t(n - 1)] = Edicion.ajustes.nombreClase[n];
  // Only a sales list shows the offer columns.
  const bool porDescuento =
      !Edicion.EsCompra() && (ofertaPorDescuento ? *ofertaPorDescuento
                                       : AjustesTarifario::OfertaPorDescuento());
  return DatosTarifarioConsultas::ConsultaLista(db(), clases, Edicion.EsCompra(), porDescuento,
                                                filtrosDe(txtFields, Edicion.tipo, chkSoloOfertas->isChecked()));
}

void FrmTarifario::cmdFiltrar_Click() {
  vb::ErrorProtocol e([](const vb::VbError& err) { return err.Number == vb::errInvalidProcCall ? vb::ErrorProtocol::kIgnore : util().TratarError(err, 18, {}); });

  Edicion.validandoDatos = true;
  bool valido = false;
  e.run([&] { valido = DatosValidos(); });
  Edicion.validandoDatos = false;
  if (!valido || e.left()) return;

  if (Edicion.EsAlta()) {
    e.run([&] {
      if (vb::EqualsNoCase(Edicion.tipo, u"V")) {
        ChkImportes->setChecked(true);
        if (ui::MsgBox(QStringLiteral("¿Los Precios Ingresados son Con IVA Incluido?"),
                       ui::vbYesNo + ui::vbInformation, QStringLiteral("Aviso al Operador")) == ui::vbYes)
          ChkConIVa->setChecked(true);
      } else {
        ChkImportes->setChecked(false);
      }
    });
  }

  // The header row: added when missing, and given the name now shown. One
  // statement either way, none when the row already holds exactly the code,
  // type and name shown.
  const DatosTarifario datos(
      db(), util().FormatoCodigo(vb::Trim(txtFields[campos().IndiceCampo(QStringLiteral("IdLista"), txtFields)]->text()), 4),
      vb::Trim(Edicion.tipo));
  const QString nombre = vb::Trim(txtFields[campos().IndiceCampo(QStringLiteral("Nombre"), txtFields)]->text());
  // What showing this list read is taken once, by this load.
  const auto mostrada = Edicion.TomarListaMostrada(datos.codigo(), vb::Trim(Edicion.tipo));
  e.run([&] { datos.GrabarCabecera(nombre, mostrada ? mostrada->cabecera : std::nullopt); });
  if (e.left()) return;

  e.run([&] { DetalleOn(true); });
  e.run([&] {
    CvDbGrid1->pConnString = db().gCnn().ConnectionString();
    ivaDePagina();
    CvDbGrid1->setCamposSel(QString());
    CvDbGrid1->setPageSize(2000);
    CvDbGrid1->pColorIntercalado = false;
    CvDbGrid1->setColumnas(false);
    CvDbGrid1->setAnchoColFijo(true);
    CvDbGrid1->setSql(ConsultaLista(mostrada ? std::optional<bool>(mostrada->ofertaPorDescuento) : std::nullopt));
  });
  e.run([&] { CvDbGrid1->LoadCvDBGrid(); });
}
