#pragma once
// "Planilla de Datos": the rows of any query in a paged grid that fills the
// window, read-only, sorted, searched and exported as the grid does. The
// caller sets sql and PrimaryKey, then shows the window (show() or
// ui::ShowModal); the first showing loads the grid. Closing the window
// unloads it: the next showing loads the grid afresh with the same fields.
// The caller owns the window.
#include "platform/vb/VbError.h"

#include <QString>
#include <QWidget>
#include <optional>

class CvDbGrid;

class frmPlanillaDatos : public QWidget {
  Q_OBJECT

 public:
  explicit frmPlanillaDatos(QWidget* parent = nullptr);
  ~frmPlanillaDatos() override;

  // The query whose rows the window shows; line breaks are allowed.
  QString sql;
  // The key column of those rows.
  QString PrimaryKey;

  CvDbGrid* CvDbGridUDB1;

  // Both pass over every failure of their own; the load keeps the first
  // failure to read the query, unshown, in FallaDeCarga.
  void Form_Load();
  void Form_Resize();

  // The query on one line, as the grid reads it: line breaks become blanks and
  // runs of blanks shrink (one pass each for runs of two, three and four);
  // quoted values and bracketed names are left as they are.
  static QString SqlEnUnaLinea(const QString& texto);

  // What kept the last load from reading the query; none when it was read.
  const std::optional<vb::VbError>& FallaDeCarga() const { return falla_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool cargada_ = false;
  std::optional<vb::VbError> falla_;
};

// Installs this window as the data sheet of corwprint::VisorPlanilla (the
// programs at their start, tests that open it): each call reads the query
// (or every row of the table or view it names) and opens a window of its
// own over the active one, which goes when it is closed; a query that cannot
// be read is told once and opens nothing.
void RegistrarPlanillaDatos();
