// Checking one entered value, of a header box or of the grid's cell editor,
// before anything is stored. The box's data field names the rule; a refusal
// sets HuboError and is told in one message box. The row's rules and the
// header's look-ups are ValidacionFilaTarifario's; this maps the boxes to
// them and shows the outcome.
#include "FrmTarifario.h"
#include "data/widgets/AccesosVentana.h"

#include "pricelists/ColumnasTarifario.h"
#include "pricelists/DatosTarifario.h"
#include "pricelists/FilaTarifario.h"
#include "pricelists/ValidacionFilaTarifario.h"

#include "common/Formato.h"
#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "grid/widgets/CvDbGrid.h"

#include "platform/corwprint/widgets/CamposForm.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/ui/ControlData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <optional>

namespace {

using accesos::util;
using accesos::campos;
using accesos::db;

bool es(const QString& campo, const QString& nombre) { return campo.compare(nombre, Qt::CaseInsensitive) == 0; }
bool es(const QString& campo, const char* nombre) { return es(campo, QLatin1String(nombre)); }

}  // namespace

void FrmTarifario::CampoValida(QLineEdit* Campo) {
  Edicion.huboError = false;
  QString mensaje;
  const QString valor = vb::Trim(Campo->text());
  const QString campo = vb::Trim(ui::DataField(Campo));
  ui::FlexGrid* g = CvDbGrid1->MsFlexGrid;
  vb::ErrorProtocol e(tratarError(QStringLiteral("CAMPO_VALIDA")));
  const auto rechazar = [&](const QString& m) {
    Edicion.huboError = true;
    mensaje = m;
  };

  const auto reglas = [&] {
    // A control character (a NUL pasted in) is nothing a user means, and the
    // server refuses it in any statement.
    if (std::any_of(valor.cbegin(), valor.cend(), [](QChar c) { return c.unicode() < 0x20; })) {
      rechazar(QStringLiteral("El texto ingresado contiene caracteres no válidos."));
      return;
    }
    if (es(campo, "FechaAlta")) {
      if (!valor.isEmpty() && FechaDelFiltro(valor).isEmpty())
        rechazar(QStringLiteral("Debe ingresar un formato de fecha válido."));
      return;
    }
    if (!campo.isEmpty() && QStringLiteral("IdLista , Nombre").contains(campo, Qt::CaseInsensitive) &&
        valor.isEmpty()) {
      rechazar(QStringLiteral("Se debe informar el Campo: ") + campo);
      return;
    }

    if (es(campo, "IdLista")) {
      const QString codigo = util().FormatoCodigo(valor, 4);
      // The load that follows the list's showing takes what that showing
      // found: the list is not looked for again.
      if (Edicion.validandoDatos && Edicion.MuestraLista(codigo)) {
        Edicion.PonerModo(ModoLista::Modificacion);
        e.run([&] { HabilitaFiltros(true); });
        return;
      }
      Edicion.listaMostrada.reset();
      const QString otroTipo = Edicion.tipo == QLatin1String("V") ? QStringLiteral("C") : QStringLiteral("V");
      bool existe = false;
      if (!e.run([&] { existe = ValidacionFilaTarifario::ExisteLista(db(), Edicion.tabla, codigo, Edicion.tipo, &Edicion.filaLista); }))
        return;
      if (!existe) {
        bool deOtroTipo = false;
        if (!e.run([&] { deOtroTipo = ValidacionFilaTarifario::ExisteListaDeTipo(db(), codigo, otroTipo, &Edicion.filaLista); }))
          return;
        if (deOtroTipo) {
          rechazar(Edicion.tipo == QLatin1String("C")
                       ? QStringLiteral("El código ingresado ya existe para ventas. Seleccione otro por favor.")
                       : QStringLiteral("El código ingresado ya existe para compras. Seleccione otro por favor."));
          return;
        }
      }
      Edicion.PonerModo(existe ? ModoLista::Modificacion : ModoLista::Alta);
      if (!e.run([&] { HabilitaFiltros(true); })) return;
      if (Edicion.validandoDatos) return;
      // The list's own settings and the offer setting its load takes, in one statement.
      std::optional<CfgLeidas> ajustes;
      if (!Edicion.EsAlta())
        e.run([&] {
          ajustes.emplace(AjustesLista::ClavesAlMostrar(Edicion.ClaveDecimales(codigo), Edicion.ClaveComentarios(codigo)));
        });
      if (!Edicion.EsAlta()) {
        if (!e.run([&] { AsignarDatos(); })) return;
        // The stored supplier was refused while the list was shown: its own
        // message has been given.
        if (Edicion.huboError) return;
        e.run([&] {
          QLineEdit* rubroHasta = txtFields[campos().IndiceCampo(QStringLiteral("RUBROHASTA"), txtFields)];
          QLineEdit* codigoLista = txtFields[campos().IndiceCampo(QStringLiteral("IDLISTA"), txtFields)];
          // A box validated because the focus left it does not take the focus
          // back: the focus is already on its way to the control chosen.
          if (!(Edicion.tipo == QLatin1String("C") && rubroHasta->isEnabled()) && codigoLista != validandoAlSalir_)
            codigoLista->setFocus();
        });
      }
      e.run([&] {
        QLineEdit* nombre = txtFields[campos().IndiceCampo(QStringLiteral("nombre"), txtFields)];
        if (Edicion.EsAlta()) {
          nombre->setText(ValidacionFilaTarifario::NombreLista(db(), codigo, Edicion.tipo));
          return;
        }
        // The header row as read now, kept for the load to compare the name with.
        EdicionTarifario::ListaMostrada mostrada{codigo, Edicion.tipo, DatosTarifario(db(), codigo, Edicion.tipo).LeerCabecera(), false};
        nombre->setText(mostrada.cabecera ? util().SinNulo(mostrada.cabecera->nombre).toString() : QString());
        mostrada.ofertaPorDescuento = AjustesTarifario::OfertaPorDescuento();
        Edicion.listaMostrada = std::move(mostrada);
      });
      return;
    }

    if (es(campo, "NOMBRE")) {
      if (vb::EqualsNoCase(sesion().gParametroAdicional, u"V") && Edicion.EsAlta()) e.run([&] { DetalleOn(true); });
      return;
    }

    if (es(campo, "CUENTAPROVEEDOR")) {
      if (!vb::EqualsNoCase(sesion().gParametroAdicional, u"C")) return;
      if (valor.isEmpty()) {
        lblProv->clear();
        if (Edicion.EsAlta()) e.run([&] { DetalleOn(true); });
        return;
      }
      bool existe = false;
      if (!e.run([&] { existe = ValidacionFilaTarifario::ExisteProveedor(db(), valor); }))
        return;
      if (!existe) {
        lblProv->clear();
        rechazar(QStringLiteral("El código ingresado no corresponde a ningún proveedor!!!"));
        return;
      }
      e.run([&] {
        lblProv->setText(ValidacionFilaTarifario::NombreProveedor(db(), valor));
      });
      if (Edicion.EsAlta()) e.run([&] { DetalleOn(true); });
      return;
    }

    // The row's fields.
    ValidacionFilaTarifario::Lista lista;
    lista.lista = util().FormatoCodigo(txtFields[0]->text(), 4);
    lista.tipo = Edicion.tipo;
    lista.tabla = Edicion.tabla;
    lista.tomaImportes = ChkImportes->isChecked();
    lista.conIva = ChkConIVa->isChecked();
    lista.clase2ConIva = Edicion.ajustes.precioClase2ConIVA;
    lista.decimalesPrecio = Edicion.ajustes.decimalesPrecio;
    lista.iva = IvaParaLista();
    const int f = g->Row();
    ValidacionFilaTarifario validacion(db(), lista, tratarError(QStringLiteral("CAMPO_VALIDA")));
    const ResultadoValidacion r = validacion.Validar(filaTarifario(f), campo, valor);
    for (const auto& [columna, texto] : r.celdas) CvDbGrid1->setValor(f, columna, r.valores.value(columna), texto);
    if (r.filaNueva) CvDbGrid1->setValor(f, columnas::deClave(Edicion.EsCompra()), vb::Variant(), QString());
    if (r.rechazado) rechazar(r.mensaje);
    if (r.preguntarAlta) {
      const int respuesta = ui::MsgBox(QStringLiteral("El código ingresado no existe en el maestro de artículos.\r\n"
                                                      "¿Desea darlo de Alta?"),
                                       ui::vbYesNo + ui::vbQuestion, QStringLiteral("ATENCIÓN"));
      // Declined: refused without a further message.
      if (respuesta != ui::vbYes) Edicion.huboError = true;
    }
    if (r.avisoExento)
      ui::MsgBox(QStringLiteral("Atención, el Artículo informado es un Articulo EXENTO DE IVA, por tanto, por mas "
                                "que en la lista se incluya que la misma es CON IVA Incluido, el precio que se "
                                "ingrese es el precio FINAL"),
                 ui::vbQuestion + ui::vbOKOnly, QStringLiteral("Aviso al operador!!!"));
  };
  reglas();

  if (Edicion.huboError && !mensaje.isEmpty())
    ui::MsgBox(mensaje, ui::vbCritical + ui::vbOKOnly, QStringLiteral("Aviso al operador..."));
}
