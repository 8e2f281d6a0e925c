#include "EditorCelda.h"

#include "platform/vb/Strings.h"

namespace comprobantes {

namespace {

struct Fila {
  int columna;
  const char* campo;
  const char* tag;
  int largo;
};

const Fila kTareas[] = {{0, "IdTarea", "v_ta_tareas", 4},
                        {1, "Descripcion", "", 0},
                        {2, "HorasEstimadas", "", 0},
                        {3, "ValorHora", "", 0},
                        {4, "Total", "", 0}};

// Column 122 lies beyond the grid's 120 columns; a host may still ask for it.
const Fila kArticulos[] = {{0, "IdArticulo", "v_ma_articulos", 35},
                           {1, "Descripcion", "", 50},
                           {2, "IdListaPrecioArticulo", "V_TARIFARIO", 4},
                           {3, "Espesor", "", 0},
                           {4, "Ancho", "", 0},
                           {5, "IdUnidad", "V_TA_UNIDAD", 4},
                           {6, "IdDepositoArt", "V_TA_DEPOSITO", 4},
                           {7, "ImporteLista", "", 0},
                           {8, "Cantidad", "", 0},
                           {10, "Largo", "", 0},
                           {11, "IdUnidadEquiv", "V_TA_UNIDAD", 4},
                           {12, "CantidadEquiv", "", 0},
                           {13, "ProcDtoArticuloRenglon", "", 0},
                           {14, "PorcDtoArticulo", "", 0},
                           {15, "Ud_Pr", "V_TA_UNIDAD", 4},
                           {16, "Importe_Ud", "", 0},
                           {17, "ArtImporte", "", 0},
                           {18, "Total", "", 0},
                           {21, "TotalFinal", "", 0},
                           {36, "TasaIVA", "", 0},
                           {43, "Impuestos", "", 0},
                           {96, "ITC", "", 0},
                           {122, "porcentaje_cantidad", "", 0}};

const Fila kOtrosConceptos[] = {{0, "OCDescripcion", "MA_CUENTAS/SOLOIMPUTABLES", 200},
                                {1, "OCImporteSinIva", "", 0},
                                {2, "OCImporte", "", 0}};

template <std::size_t N>
PropiedadesColumna buscar(const Fila (&tabla)[N], int columna) {
  for (const Fila& f : tabla)
    if (f.columna == columna)
      return {QString::fromLatin1(f.campo), QString::fromLatin1(f.tag), f.largo};
  return {};
}

}  // namespace

PropiedadesColumna PropiedadesEditor(const QString& nombreEditor, int columna) {
  const QString nombre = vb::Trim(nombreEditor);
  const auto es = [&](const char16_t* n) { return vb::EqualsNoCase(nombre, QStringView(n)); };
  if (es(u"TxtEdit")) return buscar(kTareas, columna);
  if (es(u"TxtEdit2") || es(u"TXTAUX1") || es(u"TXTAUX2") || es(u"TXTAUX3")) return buscar(kArticulos, columna);
  if (es(u"TxtEdit3")) return buscar(kOtrosConceptos, columna);
  return {};
}

}  // namespace comprobantes
