#include "DialogoConsulta.h"

#include "platform/corwprint/ProveedorFilas.h"
#include "platform/interaction/MsgBox.h"

#include <algorithm>
#include <set>

namespace corwprint {

namespace {

std::shared_ptr<ProveedorFilas>& proveedorFilasActual() {
  static std::shared_ptr<ProveedorFilas> p;
  return p;
}

PresentadorConsulta& presentadorActual() {
  static PresentadorConsulta p;
  return p;
}

QString textoCelda(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

qsizetype columna(const QStringList& columnas, const QString& nombre) {
  for (qsizetype i = 0; i < columnas.size(); ++i) {
    if (columnas[i].compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

}  // namespace

void DialogoConsulta::setProveedorFilas(std::shared_ptr<ProveedorFilas> p) { proveedorFilasActual() = std::move(p); }
std::shared_ptr<ProveedorFilas> DialogoConsulta::proveedorFilas() { return proveedorFilasActual(); }
void DialogoConsulta::setPresentador(PresentadorConsulta p) { presentadorActual() = std::move(p); }

bool DialogoConsulta::MostrarConsulta(const QString& origen, const QStringList* columnas, const QString& texto1,
                                      const QString& texto2, const QString& texto3, const QString& texto4,
                                      int numero, const QString& textoInicial, QObject* propietario) {
  ValorElegido.clear();
  FilaElegida.clear();
  QList<vb::Variant> parametros;
  parametros.swap(ParametrosConsulta);
  const PresentadorConsulta presentador = presentadorActual();
  if (!presentador.elegirFilas) return false;  // nowhere to show the rows: they are not read
  const auto p = proveedorFilasActual();
  if (!p) {
    ui::MsgBox(QStringLiteral("No hay origen de datos para la consulta."), ui::vbExclamation,
               QStringLiteral("Consulta"));
    return false;
  }
  PedidoConsulta pedido{origen, ConnStringConsulta, CampoClave, columnas ? *columnas : QStringList(),
                        {texto1, texto2, texto3, texto4}, numero, textoInicial, parametros};
  const ResultadoConsulta r = p->Consultar(pedido);
  if (!r.error.isEmpty()) {
    ui::MsgBox(r.error, ui::vbExclamation, QStringLiteral("Consulta"));
    return false;
  }

  const QString titulo = texto1.isEmpty() ? QStringLiteral("Consulta") : texto1;
  // The chosen rows in the order they are listed, each once.
  std::set<int> elegidas;
  for (int f : presentador.elegirFilas(r, titulo, textoInicial, SeleccionMultiple, propietario)) {
    if (f >= 0 && f < r.filas.size()) elegidas.insert(f);
  }
  if (elegidas.empty()) return false;

  const qsizetype clave = std::max<qsizetype>(0, columna(r.columnas, CampoClave));
  const auto valor = [&r](int fila, qsizetype c) {
    return c >= 0 && c < r.filas[fila].size() ? r.filas[fila][c] : vb::Variant();
  };
  ValorElegido = textoCelda(valor(*elegidas.begin(), clave));
  if (SeleccionMultiple) {
    for (int f : elegidas) FilaElegida << valor(f, clave);
  } else if (columnas && !columnas->isEmpty()) {
    for (const QString& nombre : *columnas) FilaElegida << valor(*elegidas.begin(), columna(r.columnas, nombre));
  } else {
    FilaElegida = r.filas[*elegidas.begin()];
  }
  return true;
}

QString DialogoConsulta::ElegirDeLista(const QString& titulo, const QStringList& textos, QObject* propietario) {
  const PresentadorConsulta presentador = presentadorActual();
  return presentador.elegirDeLista ? presentador.elegirDeLista(titulo, textos, propietario) : QString();
}

}  // namespace corwprint
