// How a window is driven in a test: the dialog service is scripted, the
// controls are typed into and clicked with QTest, and the test reads back
// what the window asked and what state it was left in.
#include "platform/ui/ControlArray.h"
#include "platform/interaction/MsgBox.h"
#include "platform/ui/Dialogos.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// A modal search window that hands back the code typed in it.
class FrmBuscar : public QDialog {
 public:
  explicit FrmBuscar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmBuscar"));
    setWindowTitle(QStringLiteral("Buscar artículo"));
    txtBuscar = new QLineEdit(this);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtBuscar);
    layout->addWidget(cmdAceptar);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
      Elegido = txtBuscar->text().trimmed().toUpper();
      accept();
    });
  }
  QLineEdit* txtBuscar;
  QPushButton* cmdAceptar;
  QString Elegido;  // read by the caller after the modal show
};

// A small data window: two text boxes of the txtFields array, a save and a
// search button.
class FrmMuestra : public QWidget {
 public:
  FrmMuestra() {
    setObjectName(QStringLiteral("FrmMuestra"));
    auto* layout = new QVBoxLayout(this);
    const std::pair<int, TextBoxData> fields[] = {
        {0, {QStringLiteral("Codigo"), QStringLiteral("ARTICULOS"), 6}},
        {2, {QStringLiteral("Descripcion"), {}, 40}},
    };
    for (const auto& [index, data] : fields) {
      auto* box = new QLineEdit(this);
      box->setObjectName(QStringLiteral("txtFields"));
      SetTextBoxData(box, data);
      layout->addWidget(txtFields.Add(index, box));
    }
    cmdGuardar = new QPushButton(QStringLiteral("&Guardar"), this);
    cmdBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    lblEstado = new QLabel(this);
    layout->addWidget(cmdGuardar);
    layout->addWidget(cmdBuscar);
    layout->addWidget(lblEstado);
    connect(cmdGuardar, &QPushButton::clicked, this, &FrmMuestra::cmdGuardar_Click);
    connect(cmdBuscar, &QPushButton::clicked, this, &FrmMuestra::cmdBuscar_Click);
  }

  void cmdGuardar_Click() {
    QLineEdit* descripcion = txtFields.ByDataField(QStringLiteral("DESCRIPCION"));
    if (descripcion->text().trimmed().isEmpty()) {
      MsgBox(QStringLiteral("Falta la descripción"), vbExclamation, QStringLiteral("Guardar"));
      return;
    }
    const QString pregunta = QStringLiteral("¿Guarda el artículo %1?").arg(txtFields[0]->text());
    if (MsgBox(pregunta, vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Guardar")) != vbYes) return;
    Nota = InputBox(QStringLiteral("Observación"), QStringLiteral("Guardar"), QStringLiteral("ninguna"));
    lblEstado->setText(QStringLiteral("Guardado"));
  }

  void cmdBuscar_Click() {
    FrmBuscar frm(this);
    ShowModal(&frm, this);
    if (!frm.Elegido.isEmpty()) txtFields[0]->setText(frm.Elegido);
  }

  ControlArray<QLineEdit> txtFields;
  QPushButton* cmdGuardar;
  QPushButton* cmdBuscar;
  QLabel* lblEstado;
  QString Nota;
};

struct SaveCase {
  const char* name;
  const char* descripcion;
  std::vector<int> answers;
  QStringList inputs;
  QStringList prompts;  // what the window must have asked
  bool saved;
  QString nota;
};

class SampleWindow : public ::testing::TestWithParam<SaveCase> {
 protected:
  void SetUp() override { frm.show(); }
  FrmMuestra frm;
};

TEST_P(SampleWindow, SaveAsksAndActsOnTheAnswers) {
  const SaveCase& c = GetParam();
  for (int a : c.answers) Script::answer(a);
  for (const QString& t : c.inputs) Script::answerInput(t);

  QTest::keyClicks(frm.txtFields[0], QStringLiteral("A100-XYZ"));  // MaxLength 6 cuts it
  QTest::keyClicks(frm.txtFields[2], QString::fromUtf8(c.descripcion));
  QTest::mouseClick(frm.cmdGuardar, Qt::LeftButton);

  EXPECT_EQ(frm.txtFields[0]->text(), QStringLiteral("A100-X"));
  EXPECT_EQ(Script::prompts(), c.prompts);
  for (const Asked& a : Script::asked()) EXPECT_EQ(a.title, QStringLiteral("Guardar"));
  EXPECT_EQ(Script::pending(), 0);  // every queued answer was used
  EXPECT_EQ(frm.lblEstado->text() == QStringLiteral("Guardado"), c.saved);
  EXPECT_EQ(frm.Nota, c.nota);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SampleWindow,
    ::testing::Values(
        SaveCase{"NoDescription", "", {}, {}, {"Falta la descripción"}, false, {}},
        // nothing queued: the question's default button, No
        SaveCase{"DefaultIsNo", "Tornillo", {}, {}, {"¿Guarda el artículo A100-X?"}, false, {}},
        SaveCase{"Yes", "Tornillo", {vbYes}, {"urgente"}, {"¿Guarda el artículo A100-X?", "Observación"}, true,
                 "urgente"},
        // an input box left with no text behaves as cancelled
        SaveCase{"YesNoNote", "Tornillo", {vbYes}, {}, {"¿Guarda el artículo A100-X?", "Observación"}, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SampleWindowModal, SearchWindowIsDrivenByItsHandler) {
  FrmMuestra frm;
  frm.show();
  Script::onModal([](QWidget* w) {
    auto* buscar = static_cast<FrmBuscar*>(w);
    QTest::keyClicks(buscar->txtBuscar, QStringLiteral("b200 "));
    QTest::mouseClick(buscar->cmdAceptar, Qt::LeftButton);
  });

  QTest::mouseClick(frm.cmdBuscar, Qt::LeftButton);

  EXPECT_EQ(frm.txtFields[0]->text(), QStringLiteral("B200"));
  ASSERT_EQ(Script::asked().size(), 1u);
  EXPECT_EQ(Script::asked()[0].kind, Asked::Modal);
  EXPECT_EQ(Script::asked()[0].objectName, QStringLiteral("FrmBuscar"));
  EXPECT_EQ(Script::asked()[0].title, QStringLiteral("Buscar artículo"));
}

}  // namespace
