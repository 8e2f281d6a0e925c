#include "SubConsultaLike.h"

#include "ModConsultas.h"
#include "TextoSql.h"

#include "config/Cfg.h"
#include "config/EstadoConfig.h"
#include "data/TratamientoErrores2.h"

#include "platform/corwprint/DialogoConsulta.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/ErrorProtocol.h"
#include "platform/vb/Math.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QList>

namespace lookup {

namespace {

using Parametros = QList<vb::Variant>;

const QString kArticulos = QStringLiteral("V_MA_ARTICULOS");
const QString kAviso = QStringLiteral("Aviso al Operador");
const QString kLike = QStringLiteral(" LIKE ?") + kEscapeLike;

bool es(QStringView nombre, QStringView otro) { return vb::EqualsNoCase(nombre, otro); }

// " AND cond" / " WHERE cond" when there is a condition, else the condition as it stands.
QString cola(const char* union_, const QString& cond) {
  return vb::Trim(cond).isEmpty() ? cond : QLatin1String(union_) + cond;
}

// The row limit: TopConsArt rounded, 1000 when it is no positive number.
long limiteFilas() {
  const double n = vb::Round(vb::Val(vb::Trim(Cfg(QStringLiteral("TopConsArt")))));
  return n >= 1 && n <= 2147483647.0 ? static_cast<long>(n) : 1000;
}

void avisoSinCampos(const QString& entidad) {
  ui::MsgBox(QStringLiteral("No hay seleccionados campos personalizados para la consulta de ") + entidad,
             ui::vbCritical | ui::vbOKOnly, kAviso);
}

// The fixed filter of the entity's definition joined to the caller's
// condition; false when the file exists but holds no record of the entity.
bool filtroDefinicion(const QString& entidad, QString& cond) {
  bool hallado = false;
  const bool archivo =
      RecorreConsultas(corwprint::DialogoConsulta::instancia().ArchivoConsultas, [&](const RegConsulta& r) {
        if (!vb::EqualsNoCase(r.TablaLimpia(), vb::Trim(entidad))) return false;
        const QString filtro = r.FiltroLimpio();
        if (cond.isEmpty())
          cond = filtro;
        else if (!filtro.isEmpty())
          cond = filtro + QStringLiteral(" and ") + cond;
        hallado = true;
        return true;
      });
  return !archivo || hallado;
}

}  // namespace

void SubConsultaLike(const QString& Tabla, const QString& Texto, QString& Resultado, int, bool PorCodigo,
                     const QString& Filtro, QString* Resultado2, QString* Resultado3, QString* Resultado4) {
  corwprint::DialogoConsulta& dc = corwprint::DialogoConsulta::instancia();
  const EstadoConfig& cfg = estadoConfig();
  vb::ErrorProtocol e([](const vb::VbError& err) { return TratamientoErrores2(err, 18, QStringLiteral("SubConsultaLike")); });

  const QString llamada = vb::Trim(Tabla);
  QString entidad, cond, texto = Texto, lista, columna, sql;
  bool conImagen = false;
  long n = 1000;
  Parametros valores;

  // Opens the look-up window over the query; `propias`: with the window's own columns.
  const auto mostrar = [&](bool propias) {
    dc.ParametrosConsulta = valores;
    dc.MostrarConsulta(sql, propias ? &dc.ColumnasConsulta : nullptr, {}, {}, {}, {}, 0, {});
  };
  const auto elegido = [&] { Resultado = vb::Trim(dc.ValorElegido); };
  const auto definicion = [&](const QString& tabla) {
    LeeCamposConsulta(tabla, lista, columna);
    if (vb::Trim(lista) != u'*') ExigeListaColumnas(lista);
  };
  // "column LIKE ?" bound to the text between "%" (or followed by "%").
  const auto like = [&](const QString& col, const QString& patron) {
    ExigeListaColumnas(vb::Trim(col));
    valores << vb::Variant(patron);
    return col + kLike;
  };
  const auto contiene = [&] { return QStringLiteral("%") + EscapaLike(vb::Trim(texto)) + u'%'; };

  for (bool reintento = false;; reintento = true) {
    e.run([&] {
      conImagen = es(vb::Trim(Cfg(QStringLiteral("ConsultaArticuloConImagen"))), u"SI");
      n = limiteFilas();
    });
    e.run([&] {
      ExigeNombreTabla(llamada);
      cond = Filtro;
      entidad = es(llamada, u"STK_MA_ARTICULOS") ? kArticulos : llamada;
    });
    e.run([&] {
      if (es(texto, cfg.gTituloClientes) || es(texto, cfg.gTituloProveedores))
        texto.clear();
    });
    bool conDefinicion = true;
    e.run([&] { conDefinicion = filtroDefinicion(entidad, cond); });
    if (e.left()) return;
    if (conDefinicion || reintento) break;
    e.run([&] { CreaConsultasTropa(entidad); });
  }

  const QString top = QStringLiteral("SELECT top ") + QString::number(n) + u' ';
  const bool conTexto = !texto.isEmpty();

  if (es(entidad, u"V_MA_ARTICULOS")) {
    QString join;
    bool usaLike = false;
    if (cfg.gExigeClaveConsultaLike && vb::Trim(texto).isEmpty()) {
      ui::MsgBox(QStringLiteral("Atencion, por la gran cantidad de Articulos existentes al consultar se debe "
                                "ingresar al menos parte de la clave..."),
                 ui::vbQuestion | ui::vbOKOnly, kAviso);
      return;
    }
    e.run([&] { dc.CampoClave = QStringLiteral("IDARTICULO"); });
    const bool conLista = cond.contains(QStringLiteral("idlista"), Qt::CaseInsensitive);
    e.run([&] {
      if (conLista)
        join = QStringLiteral(" LEFT OUTER JOIN V_Tarifario ON ") + llamada +
               QStringLiteral(".IdArticulo = V_Tarifario.IdArticulo ");
    });
    e.run([&] {
      if (conTexto && PorCodigo) cond = QStringLiteral("SUSPENDIDO = 0");
    });
    e.run([&] { definicion(llamada); });
    e.run([&] {
      if (conImagen)
        lista += lista.contains(QStringLiteral("STK_MA_ARTICULOS"), Qt::CaseInsensitive)
                     ? QStringLiteral(",STK_MA_ARTICULOS.RutaImagen ")
                     : QStringLiteral(",RutaImagen ");
    });
    e.run([&] {
      if (!cond.contains(QStringLiteral("idlista"), Qt::CaseInsensitive)) return;
      lista.replace(QStringLiteral("STK_MA_ARTICULOS.PRECIO"), QStringLiteral("V_TARIFARIO.PRECIO"), Qt::CaseInsensitive);
      lista.replace(QStringLiteral("V_MA_ARTICULOS.PRECIO"), QStringLiteral("V_TARIFARIO.PRECIO"), Qt::CaseInsensitive);
      lista = vb::Trim(lista);
    });
    e.run([&] {
      usaLike = conTexto && es(vb::Trim(Cfg(QStringLiteral("UsaConsultaLIKE"))), u"SI");
      if (conTexto && PorCodigo) columna = QStringLiteral("IdArticulo");
    });
    e.run([&] {
      valores.clear();
      const QString desde = top + lista + QStringLiteral(" FROM ") + llamada;
      if (usaLike) {
        // The words must appear in the order typed.
        const QString palabras = PorCodigo ? vb::Trim(EscapaLike(texto))
                                           : vb::Trim(EscapaLike(texto).replace(u' ', u'%'));
        sql = desde + QStringLiteral(" with(nolock)  ") + join + QStringLiteral(" WHERE ") +
              like(columna, u'%' + palabras + u'%') + u' ' + cola(" AND ", cond);
      } else if (conTexto) {
        sql = desde + QStringLiteral("  with(nolock) ") + join + QStringLiteral(" WHERE ") +
              like(columna, EscapaLike(vb::Trim(texto)) + u'%') + u' ' + cola(" AND ", cond);
      } else {
        sql = desde + QStringLiteral("  with(nolock) ") + join + cola(" where ", cond);
      }
    });
    if (e.run([&] { mostrar(true); })) e.run(elegido);
    return;
  }

  if (es(entidad, u"MA_DESTINATARIOS")) {
    e.run([&] { dc.CampoClave = QStringLiteral("ID"); });
    e.run([&] {
      valores.clear();
      // Each part blank-filled to its width in the key itself: PostgreSQL
      // drops a fixed-width text's trailing blanks when it joins texts, and a
      // part stored short would shift the ones after it.
      const QString desde = QStringLiteral(
          "SELECT  Nombre, Domicilio, LEFT(Cliente + SPACE(4), 4) + LEFT(Codigo + SPACE(16), 16) + "
          "LEFT(Sucursal + SPACE(6), 6) AS Id From ma_destinatarios ");
      sql = conTexto ? desde + QStringLiteral("WHERE ") + like(QStringLiteral("Nombre"), contiene()) + u' ' +
                           cola(" AND ", cond)
                     : desde + cola(" WHERE ", cond);
    });
    if (!e.run([&] { mostrar(true); })) return;
    e.run([&] {
      // Cut at the parts' widths before trimming: a right-aligned client
      // code's leading blanks belong to the first part.
      const QString clave = dc.ValorElegido;
      if (vb::Trim(clave).isEmpty()) {
        Resultado.clear();
        return;
      }
      if (Resultado4) *Resultado4 = vb::Trim(vb::Mid(clave, 1, 4));
      Resultado = vb::Trim(vb::Mid(clave, 5, 16));
      if (Resultado2) *Resultado2 = vb::Trim(vb::Mid(clave, 21, 6));
      if (Resultado3) Resultado3->clear();
    });
    return;
  }

  // The other entities: key column, definition, adjustments, then the query.
  struct Entidad {
    const char16_t* nombre;
    const char* clave;
    const char* palabra;  // the word of the missing-definition warning
  };
  static constexpr Entidad kEntidades[] = {
      {u"VT_CLIENTES", "CODIGO", "Clientes"},          {u"VT_CLIENTESvs", "CODIGO", "Clientes"},
      {u"VT_PROVEEDORES", "CODIGO", "Proveedores"},    {u"MA_CONTACTOS", "idContacto", "Contactos"},
      {u"MA_CUENTAS", "CODIGO", "Cuentas"},            {u"VT_MAPINFO_CALLES", "STREET", nullptr},
      {u"MAPINFO_LOCALIDADES", "LOCALIDAD", nullptr},  {u"V_MA_EMAIL", "EVENTO", nullptr},
      {u"V_MV_TROPA", "DTE", "Tropas"},                {u"V_TA_TECNICOS", "IDTECNICO", "Tecnicos"},
  };
  const Entidad* ent = nullptr;
  for (const Entidad& x : kEntidades)
    if (es(entidad, x.nombre)) ent = &x;
  const bool clientes = es(entidad, u"VT_CLIENTES") || es(entidad, u"VT_CLIENTESvs");
  const bool proveedores = ent && es(entidad, u"VT_PROVEEDORES");
  const bool tropa = ent && es(entidad, u"V_MV_TROPA");
  const QString palabra = ent ? QString::fromLatin1(ent->palabra ? ent->palabra : "") : entidad;

  e.run([&] { dc.CampoClave = ent ? QString::fromLatin1(ent->clave) : QString(); });
  e.run([&] {
    if (!tropa) return;
    for (const char* c : {"DTE", "id"})
      if (!dc.ColumnasConsulta.contains(QLatin1String(c), Qt::CaseInsensitive)) dc.ColumnasConsulta << QLatin1String(c);
  });
  e.run([&] { definicion(clientes ? QStringLiteral("VT_CLIENTES") : entidad); });
  e.run([&] {
    if (clientes) {
      cond = vb::Trim(cond).isEmpty() ? QStringLiteral("Dada_De_Baja = 0") : cond + QStringLiteral(" and Dada_De_Baja = 0");
    } else if (proveedores) {
      if (vb::Trim(cond).isEmpty()) cond = QStringLiteral("Dada_De_Baja = 0");
    } else if (es(entidad, u"VT_MAPINFO_CALLES")) {
      if (columna.isEmpty()) columna = QStringLiteral(" STREET ");
      if (lista.isEmpty() || vb::Trim(lista) == u'*') lista = QStringLiteral(" STREET ");
    } else if (es(entidad, u"MAPINFO_LOCALIDADES")) {
      if (columna.isEmpty()) columna = QStringLiteral(" LOCALIDAD ");
      if (lista.isEmpty() || vb::Trim(lista) == u'*') lista = QStringLiteral(" LOCALIDAD,PARTIDO,Cod_postal");
    } else if (es(entidad, u"V_MA_EMAIL")) {
      if (vb::Trim(lista) == u'*') lista = QStringLiteral("Evento");
      if (columna.isEmpty()) columna = QStringLiteral("Evento");
    } else if (tropa) {
      columna = QStringLiteral("DTe");
    }
  });
  if (e.left()) return;
  if (vb::Trim(lista) == u'*') {
    avisoSinCampos(palabra);
    if (clientes) {
      sql = top + lista + QStringLiteral(" FROM VT_CLIENTES  with(nolock) ");
      valores.clear();
      e.run([&] { mostrar(false); });
    }
    return;
  }

  e.run([&] {
    valores.clear();
    QString desde;
    if (clientes) {
      if (conTexto) {
        const QString a = like(columna, contiene());
        const QString b = like(QStringLiteral("NUMERO_DOCUMENTO"), contiene());
        sql = top + lista + QStringLiteral(" FROM ") + entidad + QStringLiteral(" with(nolock)  WHERE (") + a +
              QStringLiteral(" OR ") + b + QStringLiteral(") ") + cola(" AND ", cond);
      } else {
        sql = top + lista + QStringLiteral(" FROM ") + entidad + QStringLiteral(" with(nolock)  ") + cola(" WHERE ", cond);
      }
      return;
    }
    if (proveedores || es(entidad, u"MA_CONTACTOS") || es(entidad, u"V_MA_EMAIL"))
      desde = top + lista + QStringLiteral(" FROM ") + entidad.toUpper() + QStringLiteral("  with(nolock) ");
    else if (tropa)
      desde = top + lista + (conTexto ? QStringLiteral(", id") : QStringLiteral(",id")) + QStringLiteral(" FROM ") +
              entidad + QStringLiteral("  with(nolock) ");
    else if (ent)
      desde = top + lista + QStringLiteral(" FROM ") + entidad + QStringLiteral("  with(nolock) ");
    else
      desde = top + lista + QStringLiteral(" FROM ") + entidad + QStringLiteral(" with(nolock)  ");
    sql = conTexto ? desde + QStringLiteral(" WHERE ") + like(columna, contiene()) + cola(" AND ", cond)
                   : desde + cola(" WHERE ", cond);
  });
  if (!e.run([&] { mostrar(tropa); })) return;
  e.run(elegido);
  e.run([&] {
    if (tropa && Resultado2) *Resultado2 = vb::Trim(dc.FilaElegida.value(1).toString());
  });
}

}  // namespace lookup
