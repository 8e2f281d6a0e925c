// Every article of the supermarket's demo opened in the supermarket article
// window shows the cost it has and, saved at once with nothing typed, is
// stored exactly as it was: its row, its rows in every price list and the
// rows hanging off it. The demo's settings, policies
// and prices must agree with what the window computes from them, and the
// save must write back what it loaded. And what one changed description
// saved with F2 costs.
#include "VentanaSuperPrueba.h"
#include "support/CambiosDeFilas.h"
#include "support/ConteoTrabajo.h"

#include "articles/ArchivosImagen.h"
#include "articles/widgets/EstadoArticulos.h"
#include "articles_super/widgets/FrmMA_ArticulosSuper.h"
#include "articles_super/widgets/GrillaVentasSuper.h"
#include "articles_super/widgets/PanelImagenSuper.h"
#include "config/Cfg.h"
#include "data/Sesion.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Fields.h"
#include "platform/ado/Recordset.h"
#include "platform/corwprint/ArchivoIni.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <memory>

namespace {

using ktprueba::Filas;

// The tables a save writes or must leave alone.
const char* const kTablasSinCambios[] = {"V_MA_ARTICULOS", "V_TARIFARIO",        "V_MA_ARTCATREL",
                                         "S_TA_EQUIV",     "V_MA_INSUMOS",       "V_MA_INSUMOSTAREAS",
                                         "V_TARIFARIO_BORRADOR"};

// The flag the save hands to the database's triggers changes with every save
// by design; the row numbers are the engine's.
bool seCompara(const QString& columna) {
  const QString c = columna.toUpper();
  return c != QLatin1String("DESDETRIGGER") && c != QLatin1String("ID");
}

class GrabarSinCambiosSuper : public superprueba::VentanaSuperPrueba {
 protected:
  GrabarSinCambiosSuper()
      : VentanaSuperPrueba(QStringLiteral("kt_super_sincambios"), QStringLiteral("super_sincambios"),
                           ktprueba::OpcionesBase::Contenido::DemoSuper) {}

  FrmMA_ArticulosSuper& ventana() { return abrirVentana(false); }

  // Every column of every row of the article, a row known by its table and
  // the row's own key columns (a list row by its list).
  Filas filasDe(const QString& codigo) {
    Filas filas;
    for (const char* t : kTablasSinCambios) {
      const QString tabla = QLatin1String(t);
      ado::Recordset rs = conexion().Execute(
          QStringLiteral("SELECT * FROM %1 WHERE IDARTICULO = '%2'").arg(tabla, QString(codigo).replace(QStringLiteral("'"), QStringLiteral("''"))));
      if (rs.State() == ado::adStateClosed) continue;
      for (int n = 0; !rs.Eof(); rs.MoveNext(), ++n) {
        const ado::Fields campos = rs.Fields();
        QStringList clave;
        for (long i = 0; i < campos.Count(); ++i) {
          const QString nombre = campos.Item(i).Name().toUpper();
          if (nombre == u"TIPOLISTA" || nombre == u"IDLISTA" || nombre == u"IDCATEGORIA" || nombre == u"IDUNIDAD" ||
              nombre == u"IDARTICULOINSUMO" || nombre == u"IDTAREA")
            clave << campos.Item(i).Value().toString();
        }
        const QString fila = clave.isEmpty() ? QString::number(n) : clave.join(u'/');
        for (long i = 0; i < campos.Count(); ++i) {
          const ado::Field f = campos.Item(i);
          if (!seCompara(f.Name())) continue;
          const vb::Variant v = f.Value();
          filas.insert(tabla + u'|' + fila + u'|' + f.Name().toUpper(), v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
      }
    }
    return filas;
  }

};

// 393, the assembled mate with a picture named by its code, and S01, the
// supermarket's own article, among them.
TEST_P(GrabarSinCambiosSuper, CadaArticuloDeLaDemoQuedaComoEstaba) {
  const QStringList codigos = columna(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS ORDER BY ID"));
  ASSERT_GT(codigos.size(), 100);
  ASSERT_TRUE(codigos.contains(QStringLiteral("S01")));
  FrmMA_ArticulosSuper& v = ventana();
  QStringList cambios;
  int articulosCambiados = 0;
  for (const QString& codigo : codigos) {
    // A size and colour variant is kept through its parent.
    if (codigo.split(u'|').size() == 4) continue;
    const std::string nombre = codigo.trimmed().toStdString();
    const Filas antes = filasDe(codigo);
    ui::Script::clear();
    ASSERT_TRUE(v.CargarCodigo(codigo.trimmed())) << nombre;
    ASSERT_TRUE(v.Edicion.EsModificacion()) << nombre;
    const QStringList alCargar = ui::Script::prompts();
    EXPECT_TRUE(alCargar.isEmpty()) << nombre << " opens with: " << alCargar.join(u'|').toStdString();
    // The load builds the cost up from the supplier's list price: the demo's
    // list price, discounts and taxes give back the stored cost, to the cent
    // (the save of unchanged prices writes the stored ones whatever it shows).
    const QString costo = v.txtFields.ByDataField(QStringLiteral("Costo"))->text();
    const QString guardado = valor(QStringLiteral("SELECT COSTO FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                                       .arg(QString(codigo).replace(u'\'', QStringLiteral("''"))));
    EXPECT_DOUBLE_EQ(vb::Val(costo), vb::Val(guardado)) << nombre << " shows the cost " << costo.toStdString();
    // Each list shows the sales price it stores (on the rounding step the
    // load rounds to), and the wholesale list the margin it stores.
    for (const articulos_super::FilaVentaSuper& f : v.Ventas->Filas()) {
      if (f.esGrupo || f.id == 0 || !f.mkReal) continue;
      const QString donde = QStringLiteral(" FROM V_TARIFARIO WHERE ID = %1").arg(f.id);
      EXPECT_DOUBLE_EQ(f.venta().toDouble(), vb::Val(valor(QStringLiteral("SELECT PRECIO4") + donde)))
          << nombre << " in " << f.nombre.toStdString();
      if (vb::Trim(valor(QStringLiteral("SELECT IDLISTA") + donde)) == u"2") {
        EXPECT_DOUBLE_EQ(f.mkReal->toDouble(), vb::Val(valor(QStringLiteral("SELECT UTILIDAD") + donde)))
            << nombre << " in " << f.nombre.toStdString();
      }
    }
    ui::Script::clear();
    v.UtilCor1_click(QStringLiteral("GRABAR"));
    const QStringList preguntas = ui::Script::prompts();
    ASSERT_TRUE(v.pAceptar) << nombre << ": " << preguntas.join(u'|').toStdString();
    // Nothing changed, so nothing is asked.
    EXPECT_TRUE(preguntas.isEmpty()) << nombre << ": " << preguntas.join(u'|').toStdString();
    const QStringList delArticulo = ktprueba::CambiosDeFilas(codigo.trimmed(), antes, filasDe(codigo));
    cambios << delArticulo;
    if (!delArticulo.isEmpty()) ++articulosCambiados;
  }
  EXPECT_EQ(articulosCambiados, 0) << cambios.mid(0, 60).join(u'\n').toStdString();
}

// The wholesale list's prices stand on the demo's rounding step, as the
// retail list's do: none moves when a window rounds it.
TEST_P(GrabarSinCambiosSuper, LosPreciosDeLasListasDeVentaEstanEnElPaso) {
  EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE GRUPO = 'DATOS' AND "
                                 "CLAVE = 'REDONDEODECIMALESARTICULOS'")),
            QStringLiteral("0.5"));
  for (const char* lista : {"   1", "   2"}) {
    ado::Recordset rs = conexion().Execute(
        QStringLiteral("SELECT IDARTICULO, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8 FROM V_TARIFARIO "
                       "WHERE TIPOLISTA = 'V' AND IDLISTA = '%1'")
            .arg(QLatin1String(lista)));
    int filas = 0;
    QStringList fuera;
    for (; !rs.Eof(); rs.MoveNext(), ++filas)
      for (int c = 1; c <= 5; ++c) {
        const vb::Currency p = vb::Currency::fromDouble(rs(c).Value().toDouble());
        if (p.raw() % 5000 != 0)
          fuera << vb::Trim(rs(0).Value().toString()) + QStringLiteral(" PRECIO%1 ").arg(c + 3) + p.toString();
      }
    EXPECT_GT(filas, 300) << lista;
    EXPECT_TRUE(fuera.isEmpty()) << lista << ": " << fuera.size() << " " << fuera.mid(0, 10).join(u'|').toStdString();
  }
}

TEST_P(GrabarSinCambiosSuper, UnaDescripcionGrabadaConF2) {
  const QString clave = QStringLiteral(" WHERE IDARTICULO = '%1'").arg(QStringLiteral("4").rightJustified(25, u' '));
  const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS") + clave;
  const QString descripcion = valor(QStringLiteral("SELECT DESCRIPCION") + donde);
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = '%1'").arg(descripcion) + clave);
  ui::Script::clear();
  const ktprueba::Conteo c = ktprueba::DescripcionGrabadaConF2(ventana(), QStringLiteral("4"));

  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(valor(QStringLiteral("SELECT DESCRIPCION") + donde), descripcion + QStringLiteral(" XL"));
  EXPECT_EQ(c.transacciones, 1) << c.resumen();
  EXPECT_EQ(c.confirmadas, 1) << c.resumen();
  EXPECT_LE(c.conTexto(QStringLiteral("FROM V_TA_POLITICAPRECIOS WHERE")), 1) << c.resumen();
  EXPECT_EQ(c.sentencias.size(), 38) << c.resumen();
  // Nothing in a save waits for the user: no event runs, inside the
  // transaction least of all.
  EXPECT_EQ(c.vueltasDeEventos, 0) << c.resumen();
  EXPECT_EQ(c.vueltasEnTransaccion, 0) << c.resumen();
}

// A picture stored by its file's name (as the article program files it) is
// found in the picture folder when the supermarket window saves the article
// unchanged, wherever the program was started from: nothing to tell the
// user, the picture and its thumbnails stay, the row names the filed file.
TEST_P(GrabarSinCambiosSuper, UnaImagenGuardadaPorSuNombreSeEncuentraAlGrabar) {
  const QString programa = QDir(qEnvironmentVariable("ZKR_HOME")).absolutePath();
  ASSERT_NE(QDir::cleanPath(QDir::currentPath()), QDir::cleanPath(programa));
  ASSERT_FALSE(QFile::exists(QStringLiteral("393.jpg")));
  QString carpeta = Cfg(QStringLiteral("RutaImagenes"));
  QTemporaryDir tmp;
  QImage foto(30, 36, QImage::Format_RGB32);
  foto.fill(Qt::darkGreen);
  ASSERT_TRUE(foto.save(tmp.filePath(QStringLiteral("foto.jpg")), "JPEG"));
  const articulos::ImagenArchivada archivada =
      articulos::ArchivarImagen(carpeta, tmp.filePath(QStringLiteral("foto.jpg")), QStringLiteral("393"), 0, true);
  ASSERT_TRUE(archivada.hecho) << archivada.mensaje.toStdString();
  const QString enCarpeta = QDir(programa).filePath(QStringLiteral("Imagenes/393.jpg"));
  const QString miniatura = QDir(programa).filePath(QStringLiteral("Imagenes/thumbs4/393.bmp"));
  const auto huella = [](const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
  };
  const QByteArray antes = huella(enCarpeta);
  ASSERT_FALSE(antes.isEmpty());

  const QString clave = QStringLiteral(" WHERE IDARTICULO = '%1'").arg(QStringLiteral("393").rightJustified(25, u' '));
  alTerminar(QStringLiteral("UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = NULL") + clave);
  ejecutar(QStringLiteral("UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = '393.jpg'") + clave);

  FrmMA_ArticulosSuper& v = ventana();
  ASSERT_TRUE(v.CargarCodigo(QStringLiteral("393")));
  ASSERT_TRUE(v.PanelImagen->TieneImagen());
  ui::Script::clear();
  v.UtilCor1_click(QStringLiteral("GRABAR"));
  EXPECT_TRUE(v.pAceptar);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(huella(enCarpeta), antes);
  EXPECT_TRUE(QFile::exists(miniatura));
  const QString guardada = valor(QStringLiteral("SELECT RUTAIMAGEN FROM V_MA_ARTICULOS") + clave);
  EXPECT_EQ(QDir::cleanPath(articulos::RutaEnDisco(articulos::OrigenImagen(guardada, carpeta))), QDir::cleanPath(enCarpeta)) << guardada.toStdString();
  QDir(QDir(programa).filePath(QStringLiteral("Imagenes"))).removeRecursively();
}

INSTANTIATE_TEST_SUITE_P(Motores, GrabarSinCambiosSuper, KT_MOTORES);

}  // namespace
