#include "ExisteArticulo.h"
#include "data/Accesos.h"

#include "EstadoConsultas.h"
#include "EtiquetaBalanza.h"

#include "config/EstadoConfig.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "data/TratamientoErrores2.h"

#include "platform/ado/AdoConstants.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/Utilidades.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <initializer_list>

namespace lookup {

namespace {

using accesos::util;

bool programaEntre(std::initializer_list<const char16_t*> nombres) {
  for (const char16_t* n : nombres)
    if (vb::EqualsNoCase(vb::App::EXEName(), QStringView(n))) return true;
  return false;
}

// The suite's article-master programs keep "*" and "A" as part of a code.
bool esProgramaMaestro() { return programaEntre({u"ARTICULOS", u"ARTICULOSSUPER"}); }
// The sales programs, which check the article's business unit.
bool esProgramaVentas() {
  return programaEntre({u"VENTAS", u"VENTASMOSTRADOR", u"PUNTODEVENTA", u"FACTURACIONREMITOS"});
}

const QString kSelect = QStringLiteral("SELECT *,IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE ");
const QString kSelect2 = QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE ");

// The statements of the code passes, each the prefix of an indexed equality.
enum Candidato { A, B, C, D, E, F1, F2, F3, F4 };

QString prefijo(Candidato c) {
  switch (c) {
    case A: return kSelect + QStringLiteral("idarticulo =  ");
    case B: return kSelect + QStringLiteral("codigobarra =  ");
    case C: return kSelect2 + QStringLiteral("IDARTICULO = ");
    case D: return kSelect2 + QStringLiteral("codigobarra =  ");
    case E:
      return QStringLiteral(
          "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE "
          "CODIGOBARRADUN = ");
    default: {
      const QString n = QString::number(c - F1 + 1);
      return QStringLiteral("SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB") + n +
             QStringLiteral(",IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA") + n +
             QStringLiteral(" = ");
    }
  }
}

// The barcode column a candidate looks in (empty for the article code).
QString columnaBarra(Candidato c) {
  switch (c) {
    case A:
    case C: return {};
    case B:
    case D: return QStringLiteral("codigobarra");
    case E: return QStringLiteral("CODIGOBARRADUN");
    default: return QStringLiteral("CODIGOBARRA") + QString::number(c - F1 + 1);
  }
}

// "col > ''" beside the equality: a code typed is never blank, so the rows
// are the same, and the look-up is planned on the index of the filled rows
// however many rows leave the column empty.
QString conValor(const QString& columna, const QString& codigo) {
  return columna.isEmpty() || vb::Trim(codigo).isEmpty() ? QString() : QStringLiteral(" AND ") + columna + QStringLiteral(" > ''");
}

class Busqueda {
 public:
  Busqueda(ado::Recordset& rs, bool soloLectura, QString& udBase)
      : rs_(rs), soloLectura_(soloLectura), udBase_(udBase) {}

  // Runs the statement into the working recordset; true when a row came back.
  bool abrir(const QString& sql) {
    DB_Dll& db = sesion().gDB();
    db.AbrirRecordset(sql, rs_, ConexionActiva(), soloLectura_ ? ado::adOpenForwardOnly : ado::adOpenDynamic,
                      soloLectura_ ? ado::adLockReadOnly : ado::adLockOptimistic, -1, true);
    if (!hayFila()) return false;
    udBase_ = util().SinNulo(rs_(QStringLiteral("UdBase")).Value()).toString();
    return true;
  }
  bool hayFila() const { return rs_.State() == ado::adStateOpen && !rs_.BOF() && !rs_.Eof(); }
  QString columna(const char* nombre) const {
    return util().SinNulo(rs_(QString::fromLatin1(nombre)).Value()).toString();
  }

 private:
  ado::Recordset& rs_;
  bool soloLectura_;
  QString& udBase_;
};

using accesos::db;
QString alineado(const QString& codigo) { return valorsql::texto(db(), util().FormatoCodigo(codigo, 25)); }

}  // namespace

bool ExisteArticulo(QString& Codigo, ado::Recordset& Rs, bool SoloLectura, bool* BuscarCodigoPrimero,
                    QString* Descripcion, const QString& CuentaProveedor, QString* UdBase, const QString& IdLista,
                    double* Cantidad, vb::Currency* ImporteEtiqueta, QString* Lote, const QString& TipoCpte,
                    std::int16_t* AvisoUnidadNegocio) {
  if (vb::Trim(Codigo).isEmpty()) return false;

  // The optional arguments a caller left out are worked on in locals.
  bool buscarPrimeroLocal = false;
  QString descripcionLocal, udBaseLocal, loteLocal;
  double cantidadLocal = 0;
  vb::Currency importeLocal;
  std::int16_t avisoLocal = 0;
  bool& buscarPrimero = BuscarCodigoPrimero ? *BuscarCodigoPrimero : buscarPrimeroLocal;
  QString& descripcion = Descripcion ? *Descripcion : descripcionLocal;
  QString& udBase = UdBase ? *UdBase : udBaseLocal;
  double& cantidad = Cantidad ? *Cantidad : cantidadLocal;
  vb::Currency& importe = ImporteEtiqueta ? *ImporteEtiqueta : importeLocal;
  QString& lote = Lote ? *Lote : loteLocal;
  std::int16_t& aviso = AvisoUnidadNegocio ? *AvisoUnidadNegocio : avisoLocal;

  const EstadoConfig& cfg = estadoConfig();
  const QString mascara = estadoConsultas().gTipoEAN;
  EstadoEtiqueta etiqueta;
  bool encontrado = false;
  udBase.clear();
  Busqueda busqueda(Rs, SoloLectura, udBase);

  vb::ErrorProtocol e([](const vb::VbError& err) { return TratamientoErrores2(err, 18, QStringLiteral("ExisteArticulo")); });

  e.run([&] {
    if (Codigo.size() <= 3) buscarPrimero = false;
  });

  // "3*CODE": three of the article.
  e.run([&] {
    const qsizetype asterisco = vb::InStr(Codigo, u"*");
    if (asterisco > 0 && Codigo.size() >= 3 && !esProgramaMaestro()) {
      cantidad = util().ValorMoneda(vb::Left(Codigo, asterisco - 1)).toDouble();
      if (cantidad != 0) {
        Codigo = vb::Trim(vb::Mid(Codigo, asterisco + 1));
        etiqueta.decodificar = false;
      }
    }
  });

  // "12A345": batch 12 of article 345; "A345": article 345 without a batch.
  e.run([&] {
    if (!cfg.gAsignaLoteAutomaticoING && !cfg.gAsignaLoteAutomaticoINGOP) return;
    const qsizetype p = vb::InStr(Codigo, u"A", vb::Compare::Text);
    if (Codigo.size() < 3 || p < 1) return;
    const QString antes = vb::Left(Codigo, p - 1);
    const QString despues = vb::Mid(Codigo, p + 1);
    if (esProgramaMaestro() || !vb::IsNumeric(despues)) return;
    if (vb::IsNumeric(antes)) {
      lote = vb::Trim(antes);
      Codigo = vb::Trim(despues);
    } else if (p == 1) {
      lote.clear();
      Codigo = vb::Trim(despues);
    }
  });

  e.run([&] { etiqueta.signo = 1; });

  bool primeraPasada = false;
  e.run([&] {
    if (!buscarPrimero) return;
    if (busqueda.abrir(prefijo(A) + alineado(Codigo)) ||
        busqueda.abrir(prefijo(B) + alineado(Codigo) + conValor(columnaBarra(B), Codigo))) {
      primeraPasada = encontrado = true;
      etiqueta.decodificar = false;
      Codigo = busqueda.columna("IdArticulo");
    }
  });

  if (!primeraPasada) {
    e.run([&] {
      if (etiqueta.decodificar) DecodificaEtiqueta(Codigo, mascara, etiqueta, cantidad, importe);
    });

    e.run([&] {
      static constexpr Candidato kCodigoPrimero[] = {B, E, F1, F2, F3, F4, C};
      static constexpr Candidato kCodigo[] = {C, D, E, F1, F2, F3, F4};
      const auto& orden = buscarPrimero ? kCodigoPrimero : kCodigo;
      const QString valor = alineado(Codigo);
      for (Candidato c : orden) {
        if (busqueda.abrir(prefijo(c) + valor + conValor(columnaBarra(c), Codigo))) {
          encontrado = true;
          Codigo = busqueda.columna("IdArticulo");
          return;
        }
      }
    });

    // A supplier's own code for the article: through the purchase list, or
    // the article's supplier code (as stored, or as typed when dotted).
    e.run([&] {
      if (encontrado || vb::Trim(CuentaProveedor).isEmpty()) return;
      const QString porProveedor = kSelect2 + QStringLiteral("CodigoArtProveedor = ");
      const QString deCuenta = QStringLiteral(" and CuentaProveedor = ") + valorsql::texto(db(), vb::Trim(CuentaProveedor)) +
                               conValor(QStringLiteral("CodigoArtProveedor"), Codigo);
      bool hallado = false;
      if (!vb::Trim(IdLista).isEmpty()) {
        const QString g = QStringLiteral(
                              "SELECT IDARTICULO,IDARTICULOPROVEEDOR,idunidad as UdBase FROM V_TARIFARIO "
                              "WHERE IDARTICULOPROVEEDOR = ") +
                          alineado(Codigo) + QStringLiteral(" and IDLISTA = ") +
                          valorsql::texto(db(), util().FormatoCodigo(vb::Trim(IdLista), 4)) +
                          QStringLiteral(" AND TIPOLISTA = 'C'");
        if (busqueda.abrir(g)) {
          Codigo = busqueda.columna("IDARTICULO");
          hallado = busqueda.abrir(kSelect2 + QStringLiteral("idarticulo = ") + alineado(Codigo));
        } else {
          hallado = busqueda.abrir(porProveedor + alineado(Codigo) + deCuenta);
        }
      } else {
        hallado = busqueda.abrir(porProveedor + alineado(Codigo) + deCuenta);
      }
      if (!hallado && Codigo.contains(u'.'))
        hallado = busqueda.abrir(porProveedor + valorsql::texto(db(), vb::Trim(Codigo)) + deCuenta);
      if (hallado) {
        encontrado = true;
        Codigo = busqueda.columna("IdArticulo");
      }
    });
  }

  e.run([&] {
    if (busqueda.hayFila()) descripcion = busqueda.columna("Descripcion");
  });

  e.run([&] {
    if (!encontrado || !esProgramaVentas() || !cfg.gRazonSocialPorUnidad) return;
    for (const char16_t* t : {u"FP", u"NCFP", u"NP"})
      if (vb::EqualsNoCase(vb::Trim(TipoCpte), QStringView(t))) return;
    if (vb::EqualsNoCase(vb::Trim(busqueda.columna("idTipo")), vb::Trim(cfg.gUnidadNegocio))) return;
    if (aviso == 0) {
      ui::MsgBox(QStringLiteral("Este articulo pertenece a una unidad de negocio distinta a la seleccionada"),
                 ui::vbOKOnly, ui::AppTitle());
      encontrado = false;
    } else if (aviso == 1) {
      aviso = 2;
    }
  });

  e.run([&] { AjustaCantidadEtiqueta(mascara, etiqueta, udBase, cfg.gUnidadMedidaKG, cantidad); });

  if (e.left()) return false;
  return encontrado;
}

}  // namespace lookup
