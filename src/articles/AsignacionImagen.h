#pragma once
// One picture given to several articles: each article's copy filed under its
// own code with its thumbnails, then every row's picture columns written in
// one transaction and copied to the other databases after the commit.
#include <QString>
#include <QStringList>

class DB_Dll;
class QObject;

namespace articulos {

class AsignacionImagenArticulos {
 public:
  explicit AsignacionImagenArticulos(DB_Dll& db);

  struct Resultado {
    QStringList asignados;  // codes (trimmed) whose rows took the picture
    QStringList errores;    // what went wrong, for the user
    bool grabado = false;   // the rows were written (none to write counts)
  };

  // `actual`: the article shown, whose picture `ruta` is as stored (found in
  // place, only its thumbnails redrawn); `otros`: the codes picked, which
  // take a copy of the picture made absolute. Blank codes and codes of no
  // article are passed over.
  Resultado Asignar(const QString& ruta, const QString& carpeta, const QString& actual, const QStringList& otros);

  // The articles offered for the choice.
  static QString ConsultaArticulos();

 private:
  DB_Dll& db_;
};

// The article window's "Copiar a otros articulos": the picture to the shown
// article and to the articles the user picks, told to the user.
void AsignarImagenArticulos(const QString& ruta, const QString& carpeta, const QString& codigo,
                            QObject* propietario = nullptr);

}  // namespace articulos
