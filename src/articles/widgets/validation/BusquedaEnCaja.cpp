#include "articles/widgets/validation/BusquedaEnCaja.h"

#include "articles/validation/ConsultasValidacion.h"

#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "platform/corwprint/DialogoConsulta.h"
#include "lookup/widgets/BusquedaCodigo.h"
#include "platform/corwprint/DialogoConsulta.h"

#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <memory>

namespace articulos {

void BuscarAlSoltarTecla(lookup::BusquedaCodigo& busqueda, QLineEdit& caja, int KeyCode) {
  busqueda.setGConnString(sesion().gDB().gConnString);
  busqueda.Buscar = caja.text();
  lookup::ActivarBusquedaCodigo(busqueda, caja, KeyCode, QStringLiteral("0"));
}

void ColocarCodigoElegido(lookup::BusquedaCodigo& busqueda, QLineEdit* caja, const std::function<void()>& confirmar) {
  if (!caja) return;
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  e.run([&] {
    caja->setText(vb::Trim(busqueda.codigo));
    caja->setFocus();
  });
  e.run(confirmar);
  e.run([&] { busqueda.setVisible(false); });
}

void CerrarBusqueda(lookup::BusquedaCodigo& busqueda, QLineEdit* caja) {
  vb::ErrorProtocol e(vb::ErrorProtocol::ignore);
  e.run([&] { busqueda.setVisible(false); });
  if (caja) e.run([&] { caja->setFocus(); });
}

void AlDejarBusqueda(QWidget& ventana, lookup::BusquedaCodigo& busqueda,
                     std::function<void(QWidget* desde, QWidget* ahora)> alDejar) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return;
  // Qt reports the move after the new control got the focus: the control
  // the pop-up was entered from is kept apart.
  auto desde = std::make_shared<QPointer<QWidget>>();
  QWidget* ventanaW = &ventana;
  lookup::BusquedaCodigo* popup = &busqueda;
  QObject::connect(app, &QApplication::focusChanged, &ventana,
                   [ventanaW, popup, desde, alDejar = std::move(alDejar)](QWidget* antes, QWidget* ahora) {
                     const auto enBusqueda = [popup](QWidget* w) {
                       return w && (w == popup || popup->isAncestorOf(w));
                     };
                     if (enBusqueda(ahora) && !enBusqueda(antes)) *desde = antes;
                     if (enBusqueda(antes) && ahora && !enBusqueda(ahora) && ventanaW->isAncestorOf(ahora))
                       alDejar(desde->data(), ahora);
                   });
}

std::optional<CategoriasElegidas> ElegirCategorias(DB_Dll& db, const QString& actuales, QWidget* parent) {
  corwprint::DialogoConsulta& d = corwprint::DialogoConsulta::instancia();
  d.CampoClave = QStringLiteral("IDCATEGORIA");
  d.SeleccionMultiple = true;
  d.MostrarConsulta(QStringLiteral("V_TA_CATEGORIAarticulo"), nullptr, {}, {}, {}, {}, 0, actuales, parent);
  d.SeleccionMultiple = false;
  const QList<vb::Variant> elegidas = d.FilaElegida;
  if (elegidas.isEmpty()) return std::nullopt;
  CategoriasElegidas r{QStringList{QString()}, {}};
  ConsultasValidacion consultas(db);
  for (const vb::Variant& k : elegidas) {
    const QString codigo = k.toString();
    r.texto += consultas.DescripcionCategoria(codigo) + QStringLiteral(", ");
    r.claves << codigo;
  }
  return r;
}

}  // namespace articulos
