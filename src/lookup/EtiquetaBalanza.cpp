#include "EtiquetaBalanza.h"

#include "platform/corwprint/Utilidades.h"
#include "platform/vb/Strings.h"

namespace lookup {

namespace {

// What the digits after the code are.
enum class Campo { Ninguno, Peso, Cantidad, Importe, ImporteSinSigno };

// One mask. Positions count from the label's offset o: the code is
// `largoCodigo` characters at o + desdeCodigo, the digits `largoDatos` at
// o + desdeDatos. `largo1213` masks read and rewrite only a code of 12 or 13
// characters and then take their digits at the positions of datos12/datos13
// (absolute when `absolutos`).
struct Mascara {
  const char16_t* texto;
  int desdeCodigo;
  int largoCodigo;
  Campo campo;
  int desdeDatos;
  int largoDatos;
  bool largo1213 = false;
  bool absolutos = false;
  int desde12 = 0, largo12 = 0, desde13 = 0, largo13 = 0;
};

const Mascara kMascaras[] = {
    {u"2CCCCCTTTTTT0", 0, 5, Campo::Importe, 0, 0, true, true, 6, 6, 7, 6},
    {u"0CCCCCPPPPPP", 0, 5, Campo::Peso, 5, 6},
    {u"0CCCCCTTTTT", 1, 5, Campo::Importe, 6, 5, true, false, 6, 5, 6, 5},
    {u"CCCCCTTTTTT", 0, 5, Campo::Importe, 0, 0, true, false, 5, 6, 6, 5},
    // A zero between code and amount, weight or count.
    {u"CCCC0TTTTTT", 0, 4, Campo::Importe, 5, 6},
    {u"CCCCCCTTTTT", 0, 6, Campo::ImporteSinSigno, 6, 5},
    {u"CCCCC0PPPPP", 0, 5, Campo::Peso, 6, 5},
    {u"CCCCC0QQQQQ", 0, 5, Campo::Cantidad, 6, 5},
    {u"CCCCCCPPPPP", 0, 6, Campo::Peso, 6, 5},
    {u"CCCCCTTTTT", 1, 5, Campo::ImporteSinSigno, 6, 5},
    {u"CCCCTTTTT", 2, 4, Campo::ImporteSinSigno, 6, 5},
    {u"CCCCCCQQQQQ", 0, 6, Campo::Cantidad, 6, 5},
    {u"00CCCCPPPPP", 2, 4, Campo::Peso, 6, 5},
    {u"00CCCCQQQQQ", 2, 4, Campo::Cantidad, 6, 5},
    {u"0CCCCCPPPPP", 1, 5, Campo::Peso, 6, 5},
    {u"0CCCCCQQQQQ", 1, 5, Campo::Cantidad, 6, 5},
    {u"7CCCPPPPPP", 1, 3, Campo::Peso, 6, 5},
    {u"CCCCCPPPPPP", 1, 5, Campo::Peso, 6, 5},
};

const Mascara* buscar(const QString& mascara) {
  for (const Mascara& m : kMascaras)
    if (vb::EqualsNoCase(mascara, QStringView(m.texto))) return &m;
  return nullptr;
}

bool soloDigitos(QStringView t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return false;
  return true;
}

vb::Currency numero(const QString& digitos) { return corwprint::Utilidades::instancia().ValorMoneda(digitos); }

// Whether the text is a label. A label is made of digits only (a leading "-"
// marks a return), so an alphanumeric code of the same length is looked up
// as it stands.
bool esEtiqueta(const QString& Codigo) {
  const QString t = vb::Trim(Codigo);
  const qsizetype n = Codigo.size();
  if (n == 13 && Codigo.startsWith(u'2') && soloDigitos(Codigo)) return true;
  if (n == 14 && Codigo.startsWith(u"-2") && soloDigitos(QStringView(Codigo).mid(1))) return true;
  if (t.size() == 12 && soloDigitos(t)) return true;
  if (t.size() == 13) {
    if (Codigo.startsWith(u"-0") && soloDigitos(QStringView(t).mid(1))) return true;
    if ((Codigo.startsWith(u'0') || Codigo.startsWith(u'7')) && soloDigitos(t)) return true;
  }
  return false;
}

}  // namespace

void DecodificaEtiqueta(QString& Codigo, const QString& mascara, EstadoEtiqueta& e, double& Cantidad,
                        vb::Currency& ImporteEtiqueta) {
  if (!e.decodificar) return;
  // A long code of the country prefix 77 is an ordinary barcode.
  if (Codigo.size() > 12 && Codigo.startsWith(u"77")) e.decodificar = false;
  for (const char16_t* c : {u".", u"/", u"$", u"*"})
    if (Codigo.contains(QStringView(c))) e.decodificar = false;
  if (Codigo.indexOf(u'-', 1) > 0) e.decodificar = false;
  if (e.decodificar && !esEtiqueta(Codigo)) e.decodificar = false;
  if (!e.decodificar) return;

  e.desplazamiento = 2;
  e.signo = 1;
  if (vb::Trim(Codigo).size() == 13 && Codigo.startsWith(u'-')) {
    Codigo.remove(0, 1);
    e.desplazamiento = 1;
    e.signo = -1;
  }
  if (vb::Trim(Codigo).size() == 13 && Codigo.startsWith(u'0')) {
    e.desplazamiento = 2;
    e.signo = 1;
  }
  if (vb::Trim(Codigo).size() == 14 && Codigo.startsWith(u'-')) {
    Codigo.remove(0, 1);
    e.desplazamiento = 2;
    e.signo = -1;
  }
  if (Codigo.size() == 12) e.desplazamiento = 1;

  if (mascara.isEmpty()) return;
  const Mascara* m = buscar(mascara);
  if (!m) return;

  const int o = e.desplazamiento;
  const int s = e.signo;
  const bool importe = m->campo == Campo::Importe || m->campo == Campo::ImporteSinSigno;
  if (importe) Cantidad = s;
  if (m->largo1213 && Codigo.size() != 12 && Codigo.size() != 13) return;

  int desde = o + m->desdeDatos;
  int largo = m->largoDatos;
  if (m->largo1213) {
    const bool doce = Codigo.size() == 12;
    desde = (m->absolutos ? 0 : o) + (doce ? m->desde12 : m->desde13);
    largo = doce ? m->largo12 : m->largo13;
  }
  // Every field is read before the code is rewritten.
  const vb::Currency valor = numero(vb::Mid(Codigo, desde, largo));
  const QString codigo = vb::Mid(Codigo, o + m->desdeCodigo, m->largoCodigo);
  switch (m->campo) {
    case Campo::Peso:
      Cantidad = (valor / vb::Currency::fromInt(1000)).toDouble() * s;
      break;
    case Campo::Cantidad:
      Cantidad = valor.toDouble() * s;
      break;
    case Campo::Importe:
      ImporteEtiqueta = valor * s;
      break;
    case Campo::ImporteSinSigno:
      ImporteEtiqueta = valor;
      break;
    case Campo::Ninguno:
      break;
  }
  Codigo = codigo;
}

void AjustaCantidadEtiqueta(const QString& mascara, const EstadoEtiqueta& e, const QString& UdBase,
                            const QString& unidadKG, double& Cantidad) {
  if (!e.decodificar) return;
  if (vb::EqualsNoCase(vb::Trim(UdBase), vb::Trim(unidadKG))) return;
  if (vb::EqualsNoCase(mascara, u"0CCCCCPPPPPP") || vb::EqualsNoCase(mascara, u"0CCCCCPPPPP")) {
    // Back to grams, without the binary fraction the division left.
    Cantidad = vb::Currency::fromDouble(Cantidad * 1000).toDouble();
  } else if (vb::EqualsNoCase(mascara, u"0CCCCCQQQQQ")) {
    Cantidad = e.signo;
  }
}

}  // namespace lookup
