// Row replication: the current rows of the main database on every target.
#include "Replicacion.h"

#include "Destinos.h"

#include "common/Auditoria.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/interaction/BusyScope.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace replicacion {

namespace {

struct Celda {
  vb::Variant valor;
  QByteArray bytes;
  bool binario = false;
};

// The rows of a selection, with the columns by upper-cased name.
struct Filas {
  QStringList columnas;
  QHash<QString, int> posicion;
  QList<QList<Celda>> filas;

  int indice(const QString& columna) const { return posicion.value(columna.toUpper(), -1); }
};

bool esBinario(int tipo) { return tipo == ado::adBinary || tipo == ado::adVarBinary || tipo == ado::adLongVarBinary; }

Filas leer(ado::Connection& cn, const QString& sql) {
  Filas f;
  ado::Recordset rs = cn.Execute(sql);
  if (rs.State() == ado::adStateClosed) return f;
  const ado::Fields campos = rs.Fields();
  QList<bool> binarios;
  for (long i = 0; i < campos.Count(); ++i) {
    const ado::Field c = campos.Item(i);
    f.posicion.insert(c.Name().toUpper(), int(i));
    f.columnas << c.Name();
    binarios << esBinario(c.Type());
  }
  for (; !rs.Eof(); rs.MoveNext()) {
    QList<Celda> fila;
    fila.reserve(binarios.size());
    for (int i = 0; i < binarios.size(); ++i) {
      const ado::Field c = campos.Item(i);
      Celda celda;
      celda.valor = c.Value();
      celda.binario = binarios.at(i);
      if (celda.binario && !celda.valor.isNull()) celda.bytes = c.bytes();
      fila << celda;
    }
    f.filas << fila;
  }
  return f;
}

QString textoComparable(const Celda& c) {
  if (c.valor.isNull() || c.valor.isEmpty()) return {};
  return vb::RTrim(c.valor.toString()).toCaseFolded();
}

// Values compare as the original server's collation does: texts without
// regard to case and trailing blanks, NULL as an empty text; numbers by value,
// pictures by their bytes.
bool iguales(const Celda& a, const Celda& b) {
  if (a.binario || b.binario) return a.valor.isNull() == b.valor.isNull() && a.bytes == b.bytes;
  // The same text: equal however it is compared (most columns of a row that is sent again).
  if (a.valor.type() == vb::VarType::String && b.valor.type() == vb::VarType::String &&
      a.valor.toString() == b.valor.toString())
    return true;
  constexpr bool kBooleanos = true;  // True and False compare by their values, -1 and 0
  if (a.valor.isNumber(kBooleanos) && b.valor.isNumber(kBooleanos)) {
    const double x = a.valor.toDouble();
    const double y = b.valor.toDouble();
    return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x));
  }
  if (a.valor.type() == vb::VarType::Date && b.valor.type() == vb::VarType::Date)
    return a.valor.toDate() == b.valor.toDate();
  return textoComparable(a) == textoComparable(b);
}

QVariant paraEnlazar(const Celda& c) {
  if (c.valor.isNull() || c.valor.isEmpty()) return QVariant();
  if (c.binario) return QVariant(c.bytes);
  return c.valor.toQVariant();
}

QString nombreSql(const QString& columna) {
  static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return simple.match(columna).hasMatch() ? columna : u'[' + columna + u']';
}

// The target's columns in its order, less the excluded ones, that the main
// database's rows also have.
QStringList columnasComunes(const QStringList& destino, const Filas& origen,
                            std::initializer_list<QStringView> excluir) {
  QStringList r;
  for (const QString& c : destino) {
    bool fuera = origen.indice(c) < 0;
    for (const QStringView x : excluir) fuera = fuera || vb::EqualsNoCase(c, x);
    if (!fuera) r << c;
  }
  return r;
}

bool mismasColumnas(const QStringList& a, const QStringList& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (!vb::EqualsNoCase(a.at(i), b.at(i))) return false;
  return true;
}

// The columns that pair a main row with a target row: the table's keys, and
// for the price drafts, which have none, the list, its type and the article.
QStringList clavesDeEmparejado(const QString& tabla) {
  if (vb::EqualsNoCase(tabla, u"V_TARIFARIO_BORRADOR"))
    return {QStringLiteral("IDLISTA"), QStringLiteral("TIPOLISTA"), QStringLiteral("IDARTICULO")};
  return ClavesTabla(tabla);
}

QString clave(const QList<Celda>& fila, const QList<int>& posiciones) {
  QString r;
  for (int p : posiciones) r += textoComparable(fila.at(p)) + QChar(0x1F);
  return r;
}

// The statements that bring a target's rows into line, worked out first and
// run together.
struct Envio {
  struct Paso {
    QString sql;
    QVariantList valores;
    bool insertando = false;
  };
  QList<Paso> pasos;

  void ejecutar(const QString& sql, const QVariantList& valores, bool insertando) {
    pasos.append({sql, valores, insertando});
  }
  void correr(ado::Connection& cn, Falla& falla) const {
    for (const Paso& p : pasos) {
      falla.sentencia = p.sql;
      falla.alInsertar = p.insertando;
      ado::Command cmd;
      cmd.setActiveConnection(cn);
      cmd.setCommandText(p.sql);
      cmd.ExecuteRaw(nullptr, p.valores, ado::adExecuteNoRecords);
    }
  }
};

}  // namespace

struct FilasDeOrigen::Leidas {
  QHash<QString, Filas> porSeleccion;  // by the statement that read them
};

namespace {
// The statement that reads a change's rows, on either side.
QString seleccion(const Cambio& c) { return QStringLiteral("SELECT * FROM ") + c.tabla + c.condicion; }
}  // namespace

FilasDeOrigen::FilasDeOrigen() : leidas_(std::make_unique<Leidas>()) {}
FilasDeOrigen::~FilasDeOrigen() = default;

void FilasDeOrigen::leerPara(const Cambio& c) {
  if (c.tipo != u'F' || (c.operacion != 1 && c.operacion != 2) || c.condicion.trimmed().isEmpty()) return;
  const QString sql = seleccion(c);
  if (leidas_->porSeleccion.contains(sql)) return;
  try {
    leidas_->porSeleccion.insert(sql, leer(sesion().gDB().gCnn(), sql));
  } catch (const vb::VbError&) {
    // Read again when it is sent: there its error is the target's refusal.
  }
}

QStringList ColumnasDestino::de(DB_Dll& destino, const QString& tabla) {
  const QString clave = tabla.toUpper();
  if (const auto it = porTabla_.constFind(clave); it != porTabla_.constEnd()) return *it;
  QString tipos;
  const QString lista = VerificaCampos(tabla, destino, QString(), QString(), QString(), QString(), false, tipos,
                                       QString());
  if (lista.isEmpty()) return {};
  return *porTabla_.insert(clave, lista.split(u','));
}

void ColumnasDestino::olvidar() { porTabla_.clear(); }

bool EnviaFilas(DB_Dll& destino, ColumnasDestino& columnasDestino, FilasDeOrigen& filasDeOrigen, const Destino& d,
                const Cambio& c, Falla& falla) {
  ado::Connection& cn = destino.gCnn();
  const QString& tabla = c.tabla;
  Envio envio;
  if (c.condicion.trimmed().isEmpty()) return true;  // never sent: nothing selects the rows
  if (c.operacion == 3) {
    if (!d.permite(2)) return true;
    envio.ejecutar(QStringLiteral("DELETE FROM ") + tabla + c.condicion, {}, false);
    return EnTransaccion(cn, falla, [&] { envio.correr(cn, falla); });
  }
  if (c.operacion != 1 && c.operacion != 2) return true;
  bool hayTabla = true;
  // The target's rows are read, and what differs worked out, before any
  // transaction: a change that finds the target already in line opens none.
  const bool leido = Capturando(cn, falla, [&] {
    falla.sentencia.clear();
    // The main database is read on the window's thread, its connection's own,
    // once for every target of the call.
    const QString sql = seleccion(c);
    QHash<QString, Filas>& leidas = filasDeOrigen.leidas().porSeleccion;
    if (!leidas.contains(sql)) ui::runOnUi([&] { leidas.insert(sql, leer(sesion().gDB().gCnn(), sql)); });
    const Filas& origen = leidas[sql];
    QStringList columnas = columnasDestino.de(destino, tabla);
    if (columnas.isEmpty()) {
      hayTabla = false;
      return;
    }
    const Filas actuales = leer(cn, sql);
    // The target's rows name its columns as they are now: a list kept from
    // before that differs is read again.
    if (!mismasColumnas(columnas, actuales.columnas)) {
      columnasDestino.olvidar();
      columnas = columnasDestino.de(destino, tabla);
    }
    const QStringList paraInsertar =
        columnasComunes(columnas, origen, {u"ID", u"TRANSMISION", u"RECEPCION", u"OBSERVACIONES"});
    QStringList paraActualizar = columnasComunes(columnas, origen, {u"ID", u"OBSERVACIONES", u"DescripcionAdicional"});

    QList<int> enOrigen;
    QList<int> enDestino;
    for (const QString& k : clavesDeEmparejado(tabla)) {
      const QString columna = SinMarcaAdmin(k);
      const int o = origen.indice(columna);
      const int t = actuales.indice(columna);
      if (o < 0 || t < 0) {
        enOrigen.clear();
        enDestino.clear();
        break;
      }
      enOrigen << o;
      enDestino << t;
      paraActualizar.removeIf([&](const QString& x) { return vb::EqualsNoCase(x, columna); });
    }

    // Written when a row is inserted: most sendings only update.
    QString insercion;
    auto textoInsercion = [&] {
      if (!insercion.isEmpty()) return;
      QStringList nombres;
      for (const QString& col : paraInsertar) nombres << nombreSql(col);
      insercion = QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + nombres.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES (") +
                  QStringList(nombres.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    };
    QList<int> insertadas;  // paraInsertar's positions in the main rows
    for (const QString& col : paraInsertar) insertadas << origen.indice(col);
    auto insertar = [&](const QList<Celda>& fila) {
      QVariantList valores;
      for (const int p : std::as_const(insertadas)) valores << paraEnlazar(fila.at(p));
      textoInsercion();
      envio.ejecutar(insercion, valores, true);
    };

    if (!enOrigen.isEmpty()) {
      // paraActualizar's positions in the main rows and in the target's.
      QList<std::pair<int, int>> comparadas;
      for (const QString& col : std::as_const(paraActualizar))
        comparadas.append({origen.indice(col), actuales.indice(col)});
      QHash<QString, int> existentes;
      for (int i = 0; i < actuales.filas.size(); ++i) existentes.insert(clave(actuales.filas.at(i), enDestino), i);
      for (const QList<Celda>& fila : origen.filas) {
        const int j = existentes.value(clave(fila, enOrigen), -1);
        if (j < 0) {
          if (d.permite(0)) insertar(fila);
          continue;
        }
        if (!d.permite(1)) continue;
        const QList<Celda>& actual = actuales.filas.at(j);
        QStringList asignaciones;
        QVariantList valores;
        for (qsizetype i = 0; i < paraActualizar.size(); ++i) {
          const Celda& nuevo = fila.at(comparadas.at(i).first);
          if (iguales(nuevo, actual.at(comparadas.at(i).second))) continue;
          asignaciones << nombreSql(paraActualizar.at(i)) + QStringLiteral(" = ?");
          valores << paraEnlazar(nuevo);
        }
        if (asignaciones.isEmpty()) continue;
        QStringList donde;
        for (int p : std::as_const(enOrigen)) {
          donde << nombreSql(origen.columnas.at(p)) + QStringLiteral(" = ?");
          valores << paraEnlazar(fila.at(p));
        }
        envio.ejecutar(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") +
                           asignaciones.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                           donde.join(QStringLiteral(" AND ")),
                       valores, false);
      }
    } else if (actuales.filas.isEmpty()) {
      if (d.permite(0))
        for (const QList<Celda>& fila : origen.filas) insertar(fila);
    } else if (d.permite(1)) {
      // Nothing pairs the rows: the target's selection is replaced when it
      // differs from the main database's.
      auto firma = [&](const Filas& f) {
        QStringList r;
        for (const QList<Celda>& fila : f.filas) {
          QString s;
          for (const QString& col : paraInsertar) {
            const Celda& celda = fila.at(f.indice(col));
            s += (celda.binario ? QString::fromLatin1(celda.bytes.toHex()) : textoComparable(celda)) + QChar(0x1F);
          }
          r << s;
        }
        r.sort();
        return r;
      };
      if (firma(origen) != firma(actuales)) {
        envio.ejecutar(QStringLiteral("DELETE FROM ") + tabla + c.condicion, {}, false);
        if (d.permite(0))
          for (const QList<Celda>& fila : origen.filas) insertar(fila);
      }
    }
  });
  if (!hayTabla) {
    falla.descripcion = QStringLiteral("La tabla ") + tabla + QStringLiteral(" no existe en la base de datos");
    return false;
  }
  if (!leido) return false;
  if (envio.pasos.isEmpty()) return true;
  return EnTransaccion(cn, falla, [&] { envio.correr(cn, falla); });
}

}  // namespace replicacion

using replicacion::Cambio;
using replicacion::Corrida;
using replicacion::Destino;

QString CondicionReplicacion(const QString& Tabla, std::int32_t Operacion, const QStringList& Valores,
                             const QString& Condicion) {
  const QString tabla = replicacion::SinMarcaAdmin(Tabla);
  QStringList claves = ClavesTabla(Tabla);
  // The article windows delete an article's list rows naming only the article.
  const bool soloPrimero = !Valores.value(0).isEmpty() && [&] {
    for (int i = 1; i < 6; ++i)
      if (!Valores.value(i).isEmpty()) return false;
    return true;
  }();
  if (Operacion == 3 && soloPrimero &&
      (vb::EqualsNoCase(tabla, u"V_TARIFARIO") || vb::EqualsNoCase(tabla, u"V_TARIFARIO_BORRADOR")))
    claves = {QStringLiteral("IDARTICULO")};

  QString condicion;
  if (!vb::Trim(Condicion).isEmpty()) {
    if (Condicion.contains(QLatin1String("WHERE "), Qt::CaseInsensitive))
      condicion = Condicion.startsWith(u' ') ? Condicion : u' ' + Condicion;
    else
      condicion = QStringLiteral(" WHERE ") + Condicion;
  }
  for (int i = 0; i < 6; ++i) {
    const QString valor = Valores.value(i);
    const QString columna = claves.value(i);
    // A value without a key column to compare it with selects nothing.
    if (valor.isEmpty() || columna.isEmpty()) continue;
    condicion += (condicion.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + columna +
                 QStringLiteral(" = ") + valor;
  }
  return condicion;
}

void ActualizaGEmpresas(const QString& Tabla, std::int32_t Operacion, const QString& Valor1, const QString& Valor2,
                        const QString& Valor3, const QString& Valor4, const QString& Valor5, const QString& Valor6,
                        const QString& Condicion, const QString&, bool) {
  if (Operacion != 1 && Operacion != 2 && Operacion != 3) return;
  const QString tabla = replicacion::SinMarcaAdmin(Tabla);
  Cambio c;
  c.tipo = u'F';
  c.tabla = tabla;
  c.operacion = Operacion;
  c.condicion = CondicionReplicacion(tabla, Operacion, {Valor1, Valor2, Valor3, Valor4, Valor5, Valor6}, Condicion);
  if (c.condicion.isEmpty()) {
    // Without a selection the whole table would be copied over or deleted.
    common::GrabaAuxErr(QString(), vb::App::EXEName(), 0,
                        QStringLiteral("Replicación de ") + tabla + QStringLiteral(" sin condición: no se envía"));
    return;
  }

  if (Corrida::pedidoFueraDeLaVentana()) return;
  Corrida corrida;
  const QList<Destino> puntos = corrida.puntosDeVenta();
  QList<replicacion::Nota> notas;
  for (const Destino& d : puntos)
    if (d.recibe(tabla, true)) notas.append({d.codigo, c});
  if (corrida.grupoIncluye(tabla)) notas.append({replicacion::kDestinoGrupo, c});
  corrida.anotar(notas);
  // Inside the caller's transaction nothing leaves before its commit.
  if (Corrida::enTransaccion()) return;
  corrida.entregarTodo(QString(), tabla);
}

void ActualizaGEmpresas(QString& Tabla, std::int32_t& Operacion, QString& Valor1, QString& Valor2, QString& Valor3,
                        QString& Valor4, QString& Valor5, QString& Valor6, QString& Condicion, QString& Texto,
                        bool& Marca) {
  ActualizaGEmpresas(static_cast<const QString&>(Tabla), static_cast<std::int32_t>(Operacion),
                     static_cast<const QString&>(Valor1), static_cast<const QString&>(Valor2),
                     static_cast<const QString&>(Valor3), static_cast<const QString&>(Valor4),
                     static_cast<const QString&>(Valor5), static_cast<const QString&>(Valor6),
                     static_cast<const QString&>(Condicion), static_cast<const QString&>(Texto),
                     static_cast<bool>(Marca));
}
