// Voucher and entry numbering on small books made per test: the letter, the
// book a new voucher is numbered from, the numbers stored vouchers and
// entries already use, taking a number in the save (two stations, a key
// met at the same moment), recording a used number, entry numbers past the
// cost-centre lines, subdiaries, code levels and the printing of an entry.
#include "support/BaseDatosPrueba.h"
#include "articles/quick/DatosArtAlta.h"
#include "data/Unidad.h"
#include "vouchers/lotes/DatosLotes.h"
#include "voucher_numbering/Numeracion.h"
#include "voucher_numbering/NumeracionTotales.h"

#include "config/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Sesion.h"
#include "platform/ado/Connection.h"
#include "replication/UnidadDeTrabajo.h"

#include "platform/corwprint/ImpresorReportes.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Variant.h"
#include "support/RegistroImpresor.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <functional>
#include <iostream>

namespace {

class NumeracionTest : public ktprueba::BaseDatosPrueba {
 protected:
  NumeracionTest()
      : BaseDatosPrueba({.prefijoPg = QStringLiteral("kt_numeracion"),
                         .nombre = QStringLiteral("numeracion"),
                         .contenido = ktprueba::OpcionesBase::Contenido::Esquema,
                         .vaciarEnPg = {QStringLiteral("V_TA_CPTE"), QStringLiteral("TA_COMPROBANTES"),
                                        QStringLiteral("V_MV_CTROL_CPTE"), QStringLiteral("MV_ASIENTOS"),
                                        QStringLiteral("MV_ASIENTOSCCOSTO"), QStringLiteral("MV_ASIENTOS_CTROL"),
                                        QStringLiteral("MA_SUBDIARIOS"), QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"),
                                        QStringLiteral("MV_VIAJES"), QStringLiteral("V_MV_STOCK"),
                                        QStringLiteral("V_MV_CPTE"), QStringLiteral("C_MV_CPTE"),
                                        QStringLiteral("TA_USUARIOS"), QStringLiteral("TA_CONFIGURACION"),
                                        QStringLiteral("MA_CUENTASADIC"), QStringLiteral("STK_LOTES_AUTOMATICOS"),
                                        QStringLiteral("V_MA_ARTICULOS")}}) {}

  // A book of `tc` for one letter: branch, next number, range and expiry.
  void libro(const QString& tc, int talonario, const QString& letras, const QString& letra, int sucursal,
             const QString& ultimo, const QString& desde = QStringLiteral("1"),
             const QString& hasta = QStringLiteral("99999999"), const QString& vence = QStringLiteral("NULL"),
             const QString& extra = {}, const QString& extraValores = {}) {
    ejecutar(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, %1_SUC_DEFAULT, %1_ULTIMO_NRO, "
                            "%1_NRO_DESDE, %1_NRO_HASTA, VENCE%1%2) VALUES ('%3', %4, %5, %6, %7, %8, %9, %10%11)")
                 .arg(letra, extra, tc, QString::number(talonario),
                      letras.isNull() ? QStringLiteral("NULL") : u'\'' + letras + u'\'', QString::number(sucursal),
                      ultimo, desde, hasta)
                 .arg(vence, extraValores));
  }

  struct Propuesta {
    QString sucursal, numero, letra;
    bool modifica = false;
  };
  Propuesta proponer(QString tc, QString sucursal = {}, QString letra = {}, const QString& unidad = {},
                     DB_Dll* base = nullptr) {
    Propuesta p{sucursal, {}, letra};
    ast::Obtener_Nro_Comprobante(base ? *base : db(), tc, p.sucursal, p.numero, p.letra, p.modifica, true, unidad);
    return p;
  }
  QString tomar(DB_Dll& base, const QString& tc, const Propuesta& p) {
    QString numero;
    const trabajo::Resultado r = ast::ConNumeroTomado(base, [&](trabajo::UnidadDeTrabajo&) {
      numero = ast::TomarNroComprobante(base, tc, p.sucursal, p.numero, p.letra);
    });
    EXPECT_TRUE(r.hecho) << (r.error ? r.error->Description.toStdString() : r.mensaje.toStdString());
    return numero;
  }
};

TEST_P(NumeracionTest, LetterFollowsTheConditionsAndTheDate) {
  const QDateTime antes(QDate(2021, 6, 30), QTime(23, 59));
  const QDateTime desde(QDate(2021, 7, 1), QTime(0, 0));
  struct Caso {
    const char* empresa;
    const char* cliente;
    QDateTime cuando;
    const char* letra;
  } casos[] = {
      {"1", "1", antes, "A"}, {"1", "5", antes, "B"}, {"1", "5", desde, "A"}, {"1", "7", desde, "B"},
      {"1", "4", desde, "B"}, {"6", "1", desde, "C"}, {"", "1", desde, "C"},  {" 1", "05", desde, "A"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ast::ObtieneLetraComprobante(QString::fromLatin1(c.empresa), QString::fromLatin1(c.cliente),
                                           vb::Date::fromQDateTime(c.cuando)),
              QString::fromLatin1(c.letra))
        << c.empresa << "/" << c.cliente;
}

TEST_P(NumeracionTest, BookChoiceAdaptsLetterAndSkipsFullAndExpiredBooks) {
  // No book: the placeholder values, no message.
  Propuesta p = proponer(QStringLiteral("FC"));
  EXPECT_EQ(p.sucursal + p.numero + p.letra, QStringLiteral("11X"));
  EXPECT_TRUE(ui::Script::prompts().isEmpty());

  // Letter X on a book of A and B becomes A; OT keeps X and reads its X columns.
  libro(QStringLiteral("FC"), 1, QStringLiteral("AB"), QStringLiteral("A"), 2, QStringLiteral("0"));
  p = proponer(QStringLiteral("FC"), {}, QStringLiteral("X"));
  EXPECT_EQ(p.sucursal + p.numero + p.letra, QStringLiteral("000200000001A"));
  libro(QStringLiteral("OT"), 1, QStringLiteral("AB"), QStringLiteral("X"), 1, QStringLiteral("7"));
  p = proponer(QStringLiteral("OT"), {}, QStringLiteral("X"));
  EXPECT_EQ(p.sucursal + p.numero + p.letra, QStringLiteral("000100000007X"));

  // A full book is passed over; with none left the user is told and nothing is proposed.
  libro(QStringLiteral("NC"), 1, QStringLiteral("A"), QStringLiteral("A"), 1, QStringLiteral("50"),
        QStringLiteral("1"), QStringLiteral("50"));
  libro(QStringLiteral("NC"), 2, QStringLiteral("A"), QStringLiteral("A"), 1, QStringLiteral("51"),
        QStringLiteral("51"), QStringLiteral("100"));
  p = proponer(QStringLiteral("NC"), {}, QStringLiteral("A"));
  EXPECT_EQ(p.numero, QStringLiteral("00000051"));
  EXPECT_EQ(ast::estadoAst().gTalonarioActual, 2);
  ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 100 WHERE CODIGO = 'NC' AND TALONARIO = 2"));
  p = proponer(QStringLiteral("NC"), {}, QStringLiteral("A"));
  EXPECT_TRUE(p.numero.isEmpty());
  ASSERT_EQ(ui::Script::prompts().size(), 1);
  EXPECT_TRUE(ui::Script::prompts().first().startsWith(QStringLiteral("Todos los talonarios del comprobante NC")));
}

TEST_P(NumeracionTest, ExpiryComparesDatesNotTexts) {
  // As texts "05/03/2024" sorts after "01/12/2024" and the book would be passed over.
  libro(QStringLiteral("RM"), 1, QStringLiteral("R"), QStringLiteral("R"), 1, QStringLiteral("5"),
        QStringLiteral("1"), QStringLiteral("99"), QStringLiteral("'01/12/2024'"));
  libro(QStringLiteral("RM"), 2, QStringLiteral("R"), QStringLiteral("R"), 1, QStringLiteral("80"),
        QStringLiteral("1"), QStringLiteral("99"));
  const auto elegido = [&](const QString& fecha) {
    QString suc, num, letra = QStringLiteral("R"), hasta;
    bool modifica = false;
    ast::Obtener_Nro_Comprobante_Contable(db(), QStringLiteral("RM"), suc, num, letra, modifica, fecha, {}, hasta);
    return num;
  };
  EXPECT_EQ(elegido(QStringLiteral("05/03/2024")), QStringLiteral("00000005"));
  EXPECT_EQ(elegido(QStringLiteral("01/12/2024")), QStringLiteral("00000005")) << "good through its last day";
  EXPECT_EQ(elegido(QStringLiteral("02/12/2024")), QStringLiteral("00000080"));
  EXPECT_EQ(elegido(QString()), QStringLiteral("00000005"));
}

TEST_P(NumeracionTest, BusinessUnitBooksComeFirstThenThoseOfAnyUnit) {
  libro(QStringLiteral("PR"), 1, QStringLiteral("X"), QStringLiteral("X"), 1, QStringLiteral("10"));
  libro(QStringLiteral("PR"), 2, QStringLiteral("X"), QStringLiteral("X"), 3, QStringLiteral("20"), QStringLiteral("1"),
        QStringLiteral("99999999"), QStringLiteral("NULL"), QStringLiteral(", UNEGOCIO"), QStringLiteral(", '   2'"));
  EXPECT_EQ(proponer(QStringLiteral("PR"), {}, {}, QStringLiteral("2")).numero, QStringLiteral("00000020"));
  EXPECT_EQ(proponer(QStringLiteral("PR"), {}, {}, QStringLiteral("9")).numero, QStringLiteral("00000010"));
  EXPECT_EQ(proponer(QStringLiteral("PR")).numero, QStringLiteral("00000010"));
}

TEST_P(NumeracionTest, ProposalMovesPastStoredVouchersAndEntries) {
  libro(QStringLiteral("VJ"), 1, QStringLiteral("X"), QStringLiteral("X"), 1, QStringLiteral("7"));
  EXPECT_EQ(proponer(QStringLiteral("VJ")).numero, QStringLiteral("00000007")) << "free: the book's number";
  ejecutar(QStringLiteral("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '000100000007X'), "
                          "('VJ', '000100000041X'), ('VJ', '000100000090B'), ('VJ', '000200000095X')"));
  EXPECT_EQ(proponer(QStringLiteral("VJ")).numero, QStringLiteral("00000042"));

  // A stock type looks at the stock movements; "TRP" is not one of them.
  libro(QStringLiteral("TR"), 1, QStringLiteral("X"), QStringLiteral("X"), 1, QStringLiteral("3"));
  ejecutar(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDARTICULO) VALUES ('TR', '000100000003X', 'A'), "
                          "('TR', '000100000012X', 'A')"));
  EXPECT_EQ(proponer(QStringLiteral("TR")).numero, QStringLiteral("00000013"));

  // A number with an entry: past the highest entry of the type, branch and letter.
  libro(QStringLiteral("FC"), 1, QStringLiteral("A"), QStringLiteral("A"), 1, QStringLiteral("4"));
  EXPECT_EQ(proponer(QStringLiteral("FC")).numero, QStringLiteral("00000004"));
  ejecutar(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, MES_OPERATIVO, [NUMERO ASIENTO]) "
                          "VALUES ('FC', '0001', '00000004', 'A', 12, 7), ('FC', '0001', '00000009', 'A', 12, 8)"));
  EXPECT_EQ(proponer(QStringLiteral("FC")).numero, QStringLiteral("00000010"));
  QString asiento;
  EXPECT_TRUE(ast::ObtieneNroAsientoComprobante(db(), QStringLiteral("FC"), QStringLiteral("0001"),
                                                QStringLiteral("00000004"), QStringLiteral("A"), asiento));
  EXPECT_EQ(asiento, QStringLiteral("12 - 000007"));
  EXPECT_FALSE(ast::ObtieneNroAsientoComprobante(db(), QStringLiteral("OC"), QStringLiteral("0001"),
                                                 QStringLiteral("00000004"), QStringLiteral("A"), asiento));

  // CBFP: past the sales vouchers too, when they go further.
  libro(QStringLiteral("CBFP"), 1, QStringLiteral("A"), QStringLiteral("A"), 1, QStringLiteral("5"));
  ejecutar(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA) VALUES ('CBFP', '0001', '00000005', 'A'), "
                          "('CBFP', '0001', '00000010', 'A')"));
  ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE) VALUES ('CBFP', '000100000015A')"));
  EXPECT_EQ(proponer(QStringLiteral("CBFP")).numero, QStringLiteral("00000016"));
  ejecutar(QStringLiteral("UPDATE V_MV_CPTE SET IDCOMPROBANTE = '000100000011A' WHERE TC = 'CBFP'"));
  EXPECT_EQ(proponer(QStringLiteral("CBFP")).numero, QStringLiteral("00000011"));

  // Purchase orders: past the stored ones, a 99999999 left out.
  libro(QStringLiteral("OC"), 1, QStringLiteral("X"), QStringLiteral("X"), 1, QStringLiteral("2"));
  ejecutar(QStringLiteral("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, SUCURSAL, NUMERO, LETRA) VALUES "
                          "('OC', '000100000002X', 'P1', '0001', '00000002', 'X'), "
                          "('OC', '000100000030X', 'P1', '0001', '00000030', 'X'), "
                          "('OC', '000199999999X', 'P1', '0001', '99999999', 'X')"));
  EXPECT_EQ(proponer(QStringLiteral("OC")).numero, QStringLiteral("00000031"));
}

TEST_P(NumeracionTest, ProposingNeverDeletesAControlRow) {
  libro(QStringLiteral("CMV"), 1, QStringLiteral("X"), QStringLiteral("X"), 1, QStringLiteral("8"));
  ejecutar(QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('CMV', '0001', '00000008', 'X')"));
  const Propuesta p = proponer(QStringLiteral("CMV"));
  EXPECT_EQ(p.numero, QStringLiteral("00000008"));
  EXPECT_EQ(contar(QStringLiteral("V_MV_CTROL_CPTE")), 1);
  // The number another save holds is skipped when this one is taken.
  EXPECT_EQ(tomar(db(), QStringLiteral("CMV"), p), QStringLiteral("00000009"));
}

TEST_P(NumeracionTest, TwoStationsAskingTheNextInvoiceGetDifferentNumbers) {
  libro(QStringLiteral("FC"), 1, QStringLiteral("A"), QStringLiteral("A"), 1, QStringLiteral("88"));
  DB_Dll otra;
  conectar(otra);
  const Propuesta uno = proponer(QStringLiteral("FC"), {}, QStringLiteral("A"));
  const Propuesta dos = proponer(QStringLiteral("FC"), {}, QStringLiteral("A"), {}, &otra);
  EXPECT_EQ(uno.numero, dos.numero) << "a proposal reserves nothing";
  const QString primero = tomar(db(), QStringLiteral("FC"), uno);
  const QString segundo = tomar(otra, QStringLiteral("FC"), dos);
  EXPECT_EQ(primero, QStringLiteral("00000088"));
  EXPECT_EQ(segundo, QStringLiteral("00000089"));
  EXPECT_EQ(valor(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'")), QStringLiteral("90"));
  EXPECT_EQ(proponer(QStringLiteral("FC"), {}, QStringLiteral("A")).numero, QStringLiteral("00000090"));
}

TEST_P(NumeracionTest, SaveMeetingTheKeyIsRunAgain) {
  ejecutar(QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('FC', '0001', '00000001', 'A')"));
  int vueltas = 0;
  const trabajo::Resultado r = ast::ConNumeroTomado(db(), [&](trabajo::UnidadDeTrabajo& u) {
    // The first run meets the number another station holds, as a race would.
    if (++vueltas == 1)
      u.Ejecutar(QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('FC', '0001', "
                                "'00000001', 'A')"));
    u.Ejecutar(QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('FC', '0001', "
                              "'00000002', 'A')"));
  });
  EXPECT_TRUE(r.hecho);
  EXPECT_EQ(vueltas, 2);
  EXPECT_EQ(contar(QStringLiteral("V_MV_CTROL_CPTE")), 2);
  // Any other failure is not run again.
  vueltas = 0;
  const trabajo::Resultado otro = ast::ConNumeroTomado(db(), [&](trabajo::UnidadDeTrabajo& u) {
    ++vueltas;
    u.Ejecutar(QStringLiteral("INSERT INTO TABLA_QUE_NO_EXISTE (X) VALUES (1)"));
  });
  EXPECT_FALSE(otro.hecho);
  EXPECT_EQ(vueltas, 1);
}

TEST_P(NumeracionTest, AFailedSaveLeavesNoGapInTheNumbers) {
  libro(QStringLiteral("FC"), 1, QStringLiteral("A"), QStringLiteral("A"), 1, QStringLiteral("7"));
  const trabajo::Resultado fallida = ast::ConNumeroTomado(db(), [&](trabajo::UnidadDeTrabajo& u) {
    EXPECT_EQ(ast::TomarNroComprobante(db(), QStringLiteral("FC"), QStringLiteral("1"), QStringLiteral("7"),
                                       QStringLiteral("A")),
              QStringLiteral("00000007"));
    EXPECT_EQ(ast::TomarNroAsiento(db(), vb::Variant(3), vb::Variant(2026)), 1);
    u.Ejecutar(QStringLiteral("INSERT INTO TABLA_QUE_NO_EXISTE (X) VALUES (1)"));
  });
  EXPECT_FALSE(fallida.hecho);
  const Propuesta p = proponer(QStringLiteral("FC"), {}, QStringLiteral("A"));
  EXPECT_EQ(p.numero, QStringLiteral("00000007"));
  EXPECT_EQ(tomar(db(), QStringLiteral("FC"), p), QStringLiteral("00000007"));
  long asiento = 0;
  EXPECT_TRUE(ast::ConNumeroTomado(db(), [&](trabajo::UnidadDeTrabajo&) {
                asiento = ast::TomarNroAsiento(db(), vb::Variant(3), vb::Variant(2026));
              }).hecho);
  EXPECT_EQ(asiento, 1);
}

TEST_P(NumeracionTest, ANumberTakenInsideARunningSaveJoinsItAndAKeyMetRunsTheWholeSaveAgain) {
  ejecutar(QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('PE', '0001', '00000001', 'X')"));
  int exteriores = 0, interiores = 0;
  QString numero;
  const trabajo::Resultado r = ast::ConNumeroTomado(db(), [&](trabajo::UnidadDeTrabajo& u) {
    ++exteriores;
    u.Ejecutar(QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('FC', '0001', "
                              "'00000005', 'A')"));
    // A routine of the save taking a number of its own (a discharge voucher's).
    const trabajo::Resultado dentro = ast::ConNumeroTomado(db(), [&](trabajo::UnidadDeTrabajo& v) {
      ++interiores;
      // The first time it meets a number another station holds, as a race would.
      if (exteriores == 1)
        v.Ejecutar(QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('PE', '0001', "
                                  "'00000001', 'X')"));
      numero = ast::TomarNroComprobante(db(), QStringLiteral("PE"), QStringLiteral("0001"), QStringLiteral("1"),
                                        QStringLiteral("X"));
    });
    EXPECT_TRUE(dentro.hecho);
  });
  EXPECT_TRUE(r.hecho) << (r.error ? r.error->Description.toStdString() : r.mensaje.toStdString());
  EXPECT_EQ(exteriores, 2) << "the save that met the key ran again whole";
  EXPECT_EQ(interiores, 2);
  EXPECT_EQ(numero, QStringLiteral("00000002"));
  EXPECT_EQ(contar(QStringLiteral("V_MV_CTROL_CPTE")), 3);
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

TEST_P(NumeracionTest, StationsMeetingOnEveryTryAreToldOnceInSpanish) {
  int vueltas = 0;
  const trabajo::Resultado r = ast::ConNumeroTomado(db(), [&](trabajo::UnidadDeTrabajo& u) {
    ++vueltas;
    u.Ejecutar(QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('FC', '0001', "
                              "'00000001', 'A')"));
    u.Ejecutar(QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('FC', '0001', "
                              "'00000001', 'A')"));
  });
  EXPECT_FALSE(r.hecho);
  EXPECT_EQ(vueltas, 5);
  ASSERT_TRUE(r.error.has_value());
  EXPECT_EQ(r.error->Description, QStringLiteral("No se pudo grabar: otras estaciones tomaron los mismos números al "
                                                 "mismo tiempo. Vuelva a intentarlo."));
  EXPECT_EQ(contar(QStringLiteral("V_MV_CTROL_CPTE")), 0);
  EXPECT_TRUE(ui::Script::prompts().isEmpty());
}

TEST_P(NumeracionTest, AStationStoppedHoldingTheSeriesIsToldInSecondsAndEndedByTheServer) {
  libro(QStringLiteral("FC"), 1, QStringLiteral("A"), QStringLiteral("A"), 1, QStringLiteral("1"));
  if (!esPg()) {
    // One writer at a time on the file: the others wait out the busy
    // time-out (the command time-out, here 1 s) once, and are told.
    DB_Dll parada;
    conectar(parada);
    parada.gCnn().BeginTrans();
    ast::TomarNroComprobante(parada, QStringLiteral("FC"), QStringLiteral("1"), QStringLiteral("1"),
                             QStringLiteral("A"));
    db().gCnn().setCommandTimeout(1);
    QElapsedTimer reloj;
    reloj.start();
    int intentos = 0;
    const trabajo::Resultado negada = ast::ConNumeroTomado(db(), [&](trabajo::UnidadDeTrabajo&) {
      ++intentos;
      ast::TomarNroComprobante(db(), QStringLiteral("FC"), QStringLiteral("1"), QStringLiteral("1"),
                               QStringLiteral("A"));
    });
    std::cout << "[ espera ] SQLite: negado tras " << reloj.elapsed() << " ms, " << intentos << " intento(s)\n";
    EXPECT_FALSE(negada.hecho);
    EXPECT_LE(intentos, 1) << "the file's lock is waited for at the start of the save, once";
    EXPECT_LT(reloj.elapsed(), 2500) << "not once per try";
    ASSERT_TRUE(negada.error.has_value());
    EXPECT_EQ(negada.error->Description, QStringLiteral("Otra estación tiene ocupada la base de datos con una "
                                                        "grabación; intente nuevamente en unos segundos."));
    parada.gCnn().RollbackTrans();
    EXPECT_EQ(tomar(db(), QStringLiteral("FC"), proponer(QStringLiteral("FC"), {}, QStringLiteral("A"))),
              QStringLiteral("00000001"));
    return;
  }
  // The stopped station: it took voucher number 1, automatic lot number 1
  // and the numbered articles' turn, and then sent nothing more, its
  // transaction left open.
  DB_Dll parada;
  conectar(parada);
  parada.gCnn().BeginTrans();
  EXPECT_EQ(ast::TomarNroComprobante(parada, QStringLiteral("FC"), QStringLiteral("1"), QStringLiteral("1"),
                                     QStringLiteral("A")),
            QStringLiteral("00000001"));
  EXPECT_EQ(lotes::DatosLotes(parada).TomarLoteAutomatico(), 1);
  trabajo::TomarTurno(parada.gCnn(), QStringLiteral("ARTICULO NUMERADO"));

  // The three numbered saves of another station, each giving whether it was
  // done and what it was told.
  const Propuesta p = proponer(QStringLiteral("FC"), {}, QStringLiteral("A"));
  QString numero, lote;
  QTemporaryDir carpeta;
  const auto motivo = [](const trabajo::Resultado& r) { return r.error ? r.error->Description : r.mensaje; };
  const struct {
    const char* serie;
    std::function<std::pair<bool, QString>()> grabar;
    QString aviso;
  } turnos[] = {
      {"comprobante",
       [&] {
         const trabajo::Resultado r = ast::ConNumeroTomado(db(), [&](trabajo::UnidadDeTrabajo&) {
           numero = ast::TomarNroComprobante(db(), QStringLiteral("FC"), p.sucursal, p.numero, p.letra);
         });
         return std::pair{r.hecho, motivo(r)};
       },
       QStringLiteral("Otra estación está numerando comprobantes de esta serie; intente nuevamente en unos "
                      "segundos.")},
      {"lote",
       [&] {
         trabajo::UnidadDeTrabajo u(db());
         const trabajo::Resultado r = u.Correr(
             [&](trabajo::UnidadDeTrabajo&) { lote = QString::number(lotes::DatosLotes(db()).TomarLoteAutomatico()); });
         return std::pair{r.hecho, motivo(r)};
       },
       QStringLiteral("Otra estación está numerando lotes automáticos; intente nuevamente en unos segundos.")},
      {"artículo",
       [&] {
         articulos::AjustesArtAlta a;
         a.usuario = QStringLiteral("ADMIN");
         a.carpetaImagenes = carpeta.path();
         articulos::RegistroArtAlta r;
         r.descripcion = QStringLiteral("ARTICULO NUMERADO EN ESPERA");
         r.costo = vb::Currency::fromInt(100);
         r.precio = vb::Currency::fromInt(130);
         r.tasaIva = vb::Currency::fromInt(21);
         const articulos::ResultadoAlta hecho = articulos::DatosArtAlta(db()).Grabar(r, a);
         return std::pair{hecho.hecho, hecho.mensaje};
       },
       QStringLiteral("Otra estación está numerando códigos de artículo; intente nuevamente en unos segundos.")},
  };
  QElapsedTimer reloj;
  for (const auto& t : turnos) {
    reloj.restart();
    const auto [hecho, mensaje] = t.grabar();
    const qint64 espera = reloj.elapsed();
    std::cout << "[ espera ] " << t.serie << ": negado tras " << espera << " ms\n";
    EXPECT_FALSE(hecho) << t.serie;
    EXPECT_EQ(mensaje, t.aviso) << t.serie;
    EXPECT_LT(espera, 10000) << t.serie << ": told within seconds, not after the command time-out";
  }
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
  EXPECT_EQ(contar(QStringLiteral("V_MV_CTROL_CPTE")), 0);
  EXPECT_EQ(contar(QStringLiteral("STK_LOTES_AUTOMATICOS")), 0);
  EXPECT_EQ(contar(QStringLiteral("V_MA_ARTICULOS")), 0);

  // The server ends the stopped station's session once its transaction has
  // sat idle for its time-out (here 1 s): the turns and numbers are let go,
  // and the waiting station's saves take voucher 1 and lot 1, no gap.
  parada.gCnn().setIdleTransactionTimeout(1);
  for (const auto& t : turnos) {
    reloj.restart();
    const auto [hecho, mensaje] = t.grabar();
    std::cout << "[ espera ] " << t.serie << ": grabado tras " << reloj.elapsed() << " ms\n";
    EXPECT_TRUE(hecho) << t.serie << ": " << mensaje.toStdString();
    EXPECT_LT(reloj.elapsed(), 10000) << t.serie;
  }
  EXPECT_EQ(numero, QStringLiteral("00000001"));
  EXPECT_EQ(lote, QStringLiteral("1"));
  EXPECT_EQ(valor(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'")), QStringLiteral("2"));
  EXPECT_EQ(columna(QStringLiteral("SELECT NUMERO FROM V_MV_CTROL_CPTE")), QStringList{QStringLiteral("00000001")});
  EXPECT_EQ(contar(QStringLiteral("V_MA_ARTICULOS")), 1);

  // The stopped station, woken, is told its save is gone; it wrote nothing.
  QString despierta;
  try {
    ast::TomarNroComprobante(parada, QStringLiteral("FC"), QStringLiteral("1"), QStringLiteral("2"),
                             QStringLiteral("A"));
    parada.gCnn().CommitTrans();
  } catch (const vb::VbError& e) {
    despierta = e.Description;
  }
  std::cout << "[ despierta ] " << despierta.toStdString() << "\n";
  EXPECT_TRUE(despierta.contains(QStringLiteral("no se grabó nada"))) << despierta.toStdString();
  EXPECT_EQ(columna(QStringLiteral("SELECT NUMERO FROM V_MV_CTROL_CPTE")), QStringList{QStringLiteral("00000001")});
  EXPECT_TRUE(ui::Script::prompts().isEmpty()) << ui::Script::prompts().join(u'|').toStdString();
}

TEST_P(NumeracionTest, LetterAndNumberAgainstTheBooks) {
  libro(QStringLiteral("FC"), 1, QStringLiteral("A"), QStringLiteral("A"), 1, QStringLiteral("16"), QStringLiteral("10"),
        QStringLiteral("20"), QStringLiteral("'15/03/2024'"));
  struct Caso {
    const char* letra;
    const char* numero;
    const char* fecha;
    bool valido;
    const char* mensajeEmpieza;
  } casos[] = {
      {"a", "12", "", true, nullptr},
      {"Z", "12", "", false, " La letra Informada no es Valida, la misma debe ser A,B,C,E,R,X,M"},
      {"AB", "12", "", false, " La letra Informada"},
      {"A", "12", "15/03/2024", true, nullptr},
      {"A", "12", "16/03/2024", false, "El rango de numeracion del comprobante FC Control nro: 1 se encuenta vencida"},
      {"A", "0", "", false, nullptr},
  };
  for (const Caso& c : casos) {
    ast::estadoAst().gTalonarioActual = 1;
    QString letra = QString::fromLatin1(c.letra);
    QString mensaje;
    EXPECT_EQ(ast::ValidaLetraTalonario(db(), QStringLiteral("FC"), QStringLiteral("0001"),
                                        QString::fromLatin1(c.numero), letra, mensaje, QString::fromLatin1(c.fecha)),
              c.valido)
        << c.letra << " " << c.numero << " " << c.fecha;
    if (c.numero == std::string("0")) {
      // The range lies beyond 0: no book found by the number, the last one stands.
      EXPECT_EQ(mensaje, QStringLiteral("\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo"));
    } else if (c.valido) {
      EXPECT_TRUE(mensaje.isEmpty()) << c.letra << " " << c.fecha << ": " << mensaje.toStdString();
    } else {
      EXPECT_TRUE(mensaje.startsWith(QString::fromLatin1(c.mensajeEmpieza))) << c.letra << " " << c.fecha << ": " << mensaje.toStdString();
    }
  }
}

TEST_P(NumeracionTest, RecordingNeverSetsABookBackAndReportsABranchWithoutBook) {
  libro(QStringLiteral("CMV"), 1, QStringLiteral("A"), QStringLiteral("A"), 1, QStringLiteral("16"), QStringLiteral("1"),
        QStringLiteral("99999999"), QStringLiteral("NULL"), QStringLiteral(", SISTEMA"), QStringLiteral(", 'Contable'"));
  GrabaCfg(QStringLiteral("NUM_CMVX"), QStringLiteral("CMV"));
  QString letra = QStringLiteral("A");
  const auto registrar = [&](const QString& tc, const QString& sucursal, const QString& proximo) {
    ast::Registro r;
    trabajo::UnidadDeTrabajo u(db());
    const trabajo::Resultado hecho = u.Correr([&](trabajo::UnidadDeTrabajo&) {
      r = ast::ActualizaUltimoNroComprobante(db(), tc, QStringLiteral("STOCK"), sucursal, proximo, letra);
    });
    EXPECT_TRUE(hecho.hecho);
    return r;
  };
  // A late number: the book stays, the control row of number 15 is added.
  EXPECT_TRUE(registrar(QStringLiteral("CMVX"), QStringLiteral("0001"), QStringLiteral(" 16")).registrado);
  EXPECT_EQ(valor(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CMV'")), QStringLiteral("16"));
  EXPECT_EQ(columna(QStringLiteral("SELECT TC + SUCURSAL + NUMERO + LETRA FROM V_MV_CTROL_CPTE")),
            QStringList{QStringLiteral("CMV000100000015A")});
  EXPECT_TRUE(registrar(QStringLiteral("CMV"), QStringLiteral("0001"), QStringLiteral("30")).registrado);
  EXPECT_EQ(valor(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CMV'")), QStringLiteral("30"));
  EXPECT_TRUE(registrar(QStringLiteral("CMV"), QStringLiteral("0001"), QStringLiteral("20")).registrado);
  EXPECT_EQ(valor(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CMV'")), QStringLiteral("30"));

  const ast::Registro otraSucursal = registrar(QStringLiteral("CMV"), QStringLiteral("0002"), QStringLiteral("40"));
  EXPECT_FALSE(otraSucursal.registrado);
  EXPECT_FALSE(otraSucursal.mensaje.isEmpty());
  EXPECT_EQ(valor(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CMV'")), QStringLiteral("30"));

  // The fallback book of the kinds never goes back either.
  ast::estadoAst().gTalonarioActual = 1;
  ejecutar(QStringLiteral("INSERT INTO TA_COMPROBANTES (CODIGO, SISTEMA, TALONARIO, X_SUC_DEFAULT, X_ULTIMO_NRO) "
                          "VALUES ('AJ', 'STOCK', 1, 1, 50)"));
  letra = QStringLiteral("X");
  EXPECT_TRUE(registrar(QStringLiteral("AJ"), QStringLiteral("0001"), QStringLiteral("20")).registrado);
  EXPECT_EQ(valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM TA_COMPROBANTES WHERE CODIGO = 'AJ'")), QStringLiteral("50"));
  EXPECT_TRUE(registrar(QStringLiteral("AJ"), QStringLiteral("0001"), QStringLiteral("51")).registrado);
  EXPECT_EQ(valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM TA_COMPROBANTES WHERE CODIGO = 'AJ'")), QStringLiteral("51"));

  // A type nobody configured.
  ui::Script::clear();
  const ast::Registro ninguno = registrar(QStringLiteral("ZZ"), QStringLiteral("0001"), QStringLiteral("2"));
  EXPECT_FALSE(ninguno.registrado);
  EXPECT_EQ(ui::Script::prompts(),
            QStringList{QStringLiteral("Error en grabacion del Comprobante, no se ha encontrado el comprobante configurado")});
}

TEST_P(NumeracionTest, EntryNumbersPassTheCostCentreLines) {
  const auto asientos = [&](const char* tabla, std::initializer_list<int> numeros, const char* tipo = "01") {
    for (int n : numeros)
      ejecutar(QStringLiteral("INSERT INTO %1 (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO]) VALUES (3, 2024, '%2', %3)")
                   .arg(QLatin1String(tabla), QString::fromUtf8(tipo))
                   .arg(n));
  };
  EXPECT_EQ(ast::ValidaTCRegistraciones(db(), vb::Variant(3), vb::Variant(QStringLiteral("2024 ejercicio")),
                                        vb::Variant(QStringLiteral("01"))),
            1);
  asientos("MV_ASIENTOS", {55, 57});
  asientos("MV_ASIENTOSCCOSTO", {90});
  EXPECT_EQ(ast::ValidaTCRegistraciones(db(), vb::Variant(3), vb::Variant(2024), vb::Variant(QStringLiteral("01"))), 58);
  asientos("MV_ASIENTOSCCOSTO", {58, 59, 60});
  ejecutar(QStringLiteral("DELETE FROM MV_ASIENTOSCCOSTO WHERE [NUMERO ASIENTO] = 90"));
  EXPECT_EQ(ast::ValidaTCRegistraciones(db(), vb::Variant(3), vb::Variant(2024), vb::Variant(QStringLiteral("01"))), 61);
  // Without register type: the blank ones and the reserved code count together, others not.
  asientos("MV_ASIENTOS", {10}, "");
  asientos("MV_ASIENTOS", {12}, "\xC3\xBFRS");
  EXPECT_EQ(ast::ValidaTCRegistraciones(db(), vb::Variant(3), vb::Variant(2024)), 13);

  // Two saves in turn take different numbers.
  long primero = 0, segundo = 0;
  ASSERT_TRUE(ast::ConNumeroTomado(db(), [&](trabajo::UnidadDeTrabajo&) {
                primero = ast::TomarNroAsiento(db(), vb::Variant(3), vb::Variant(2024), vb::Variant(QStringLiteral("01")));
              }).hecho);
  ASSERT_TRUE(ast::ConNumeroTomado(db(), [&](trabajo::UnidadDeTrabajo&) {
                segundo = ast::TomarNroAsiento(db(), vb::Variant(3), vb::Variant(2024), vb::Variant(QStringLiteral("01")));
              }).hecho);
  EXPECT_EQ(primero, 61);
  EXPECT_EQ(segundo, 62);
}

TEST_P(NumeracionTest, SubdiaryOfAVoucherType) {
  ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('01', 'VENTAS')"));
  ejecutar(QStringLiteral("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('FC', '01'), ('   7', '01'), "
                          "('NC', '09'), ('ND', NULL)"));
  EXPECT_EQ(ast::ObtieneTipoRegCont(db(), QStringLiteral("FC")), QStringLiteral("01"));
  EXPECT_EQ(ast::ObtieneTipoRegCont(db(), QStringLiteral("7")), QStringLiteral("01")) << "digits right-aligned";
  EXPECT_EQ(ast::ObtieneTipoRegCont(db(), QStringLiteral("NC")), QStringLiteral("    ")) << "subdiary missing";
  EXPECT_EQ(ast::ObtieneTipoRegCont(db(), QStringLiteral("ND")), QStringLiteral("    ")) << "no subdiary";
  EXPECT_EQ(ast::ObtieneTipoRegCont(db(), QStringLiteral("F'C")), QStringLiteral("    "));
}

TEST_P(NumeracionTest, CodeLevelsAndFamilyParents) {
  const char* familia[] = {"2", "2", "3", "0", "", "x"};
  const char* plan[] = {"1", "1", "2.5", "2", "3.5", "4"};
  const char* clavesF[] = {"FLIA_NIVEL1", "FLIA_NIVEL2", "FLIA_NIVEL3", "FLIA_NIVEL4", "FLIA_NIVEL5", "FLIA_NIVEL6"};
  const char* clavesP[] = {"Digitos_Capitulo", "Digitos_SubCapitulo", "Digitos_Rubro",
                           "Digitos_SubRubro", "Digitos_Cuenta",      "Digitos_SubCuenta"};
  EXPECT_TRUE(ast::ObtieneFamiliaPadre(QStringLiteral("0102")).isEmpty()) << "nothing loaded yet";
  for (int i = 0; i < 6; ++i) {
    GrabaCfg(QString::fromLatin1(clavesF[i]), QString::fromLatin1(familia[i]));
    GrabaCfg(QString::fromLatin1(clavesP[i]), QString::fromLatin1(plan[i]));
  }
  ast::CargaDigitosFamilia();
  ast::CargaDigitosAcumFamilia();
  ast::CargaDigitosPlanCuentas();
  ast::CargaDigitosAcumPlanCuentas();
  const auto& e = ast::estadoAst();
  EXPECT_EQ(e.DigitosFamilia, (ast::Digitos{2, 2, 3, 0, 0, 0, 7}));
  EXPECT_EQ(e.DigitosFamiliaAcum, (ast::Digitos{2, 4, 7, 7, 7, 7, 7}));
  EXPECT_EQ(e.DigitosPlan, (ast::Digitos{1, 1, 2, 2, 4, 4, 14}));
  EXPECT_EQ(e.DigitosPlanAcum, (ast::Digitos{1, 2, 4, 6, 10, 14, 14}));
  EXPECT_EQ(ast::ObtieneFamiliaPadre(QStringLiteral("0102003")), QStringLiteral("0102"));
  EXPECT_EQ(ast::ObtieneFamiliaPadre(QStringLiteral("0102")), QStringLiteral("01"));
  EXPECT_EQ(ast::ObtieneFamiliaPadre(QStringLiteral("01")), QString());
  EXPECT_EQ(ast::ObtieneFamiliaPadre(QStringLiteral("01020")), QString());
}

TEST_P(NumeracionTest, EntryPrintingHandsReportSelectionAndCompany) {
  GrabaCfg(QStringLiteral("NOMBRE"), QStringLiteral("Ferretería O'Brien"));
  auto& impresor = corwprint::ImpresorReportes::instancia();
  ast::ImprimeAsiento(db(), QStringLiteral(" FC "), QStringLiteral("0001"), QStringLiteral("00000004"), QStringLiteral("A"),
                      QStringLiteral("3"), QStringLiteral(" 15 "), vb::Variant(0), false, true, false,
                      QStringLiteral("DSN=kt"));
  EXPECT_EQ(ktprueba::pedidosImpresor().UltimoPedido().reporte, QStringLiteral("Asientos"));
  EXPECT_EQ(ktprueba::pedidosImpresor().UltimoPedido().seleccion,
            QStringLiteral("{MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = "
                           "'00000004' AND {MV_ASIENTOS.LETRA} = 'A'"));
  EXPECT_EQ(ktprueba::pedidosImpresor().UltimoPedido().destino, corwprint::ImpresorReportes::DestinoPantalla);
  EXPECT_EQ(ktprueba::pedidosImpresor().UltimoPedido().opcionales.value(0).toString(), QStringLiteral("EMPRESA = 'Ferretería O''Brien'"));
  EXPECT_EQ(ktprueba::pedidosImpresor().UltimoPedido().opcionales.value(1).toString(), QStringLiteral("ENQUEMONEDA = '1'"));
  EXPECT_EQ(ktprueba::pedidosImpresor().UltimoPedido().conexion, QStringLiteral("DSN=kt"));
  EXPECT_EQ(impresor.AjusteReporte, 10);
  EXPECT_TRUE(impresor.OpcionReporte);

  // A key with a quote stays inside its text; month and entry number only as numbers.
  ast::ImprimeAsiento(db(), QStringLiteral("F'C"), QStringLiteral("0001"), QStringLiteral("00000004"), QStringLiteral("A"),
                      QStringLiteral("3 OR 1=1"), QStringLiteral(" 15 "), vb::Variant(2024), true, false, true, {});
  EXPECT_EQ(ktprueba::pedidosImpresor().UltimoPedido().reporte, QStringLiteral("AsientoCCosto"));
  EXPECT_EQ(ktprueba::pedidosImpresor().UltimoPedido().subreportes.value(0), QStringLiteral("AsientoSueldosCC"));
  EXPECT_EQ(ktprueba::pedidosImpresor().UltimoPedido().destino, corwprint::ImpresorReportes::DestinoImpresora);
  EXPECT_EQ(ktprueba::pedidosImpresor().UltimoPedido().seleccion,
            QStringLiteral("{MV_ASIENTOS.PERIODO} = '2024' AND {MV_ASIENTOS.TC} = 'F''C' AND {MV_ASIENTOS.SUCURSAL} = "
                           "'0001' AND {MV_ASIENTOS.NUMERO} = '00000004' AND {MV_ASIENTOS.LETRA} = 'A' AND "
                           "{MV_ASIENTOS.MES_OPERATIVO} = 3 AND {MV_ASIENTOS.NUMERO ASIENTO} = 15"));
  ast::ImprimeAsiento(db(), QStringLiteral("FC"), {}, {}, {}, {}, {}, vb::Variant(0), false, true, true, {});
  EXPECT_EQ(ktprueba::pedidosImpresor().UltimoPedido().reporte, QStringLiteral("Asientos_80mm"));
}

TEST_P(NumeracionTest, TotalsWindowNumberingSettings) {
  GrabaCfg(QStringLiteral("EQU_FC"), QStringLiteral(" FCV "));
  GrabaCfg(QStringLiteral("NUM_TK"), QStringLiteral(" FC "));
  EXPECT_EQ(ast::totales::ObtieneEQCpteCont(QStringLiteral(" fc ")), QStringLiteral("FCV"));
  EXPECT_EQ(ast::totales::ObtieneEQCpteCont(QStringLiteral("FP")), QString());
  EXPECT_EQ(ast::totales::ObtieneEQCpteCont(QStringLiteral("NC")), QString()) << "a missing key is empty, not a blank";
  EXPECT_EQ(ast::totales::NumerarEnBaseA(QStringLiteral("TK ")), QStringLiteral("FC"));
  EXPECT_EQ(ast::totales::NumerarEnBaseA(QStringLiteral("ND ")), QStringLiteral("ND ")) << "unchanged, blank kept";
  EXPECT_EQ(ast::totales::ObtieneTipoRegCont(), QStringLiteral(" "));
  QStringList fila{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  ast::totales::BlanqueaFila(fila, 1);
  EXPECT_EQ(fila, (QStringList{QStringLiteral("a"), QString(), QString()}));
  ast::totales::BlanqueaFila(fila, 9);
  EXPECT_EQ(fila[0], QStringLiteral("a"));
}

TEST_P(NumeracionTest, ReceiptNumberFollowsTheConditionsAndIsTakenInTheSave) {
  // One book of the three letters, each at its own branch.
  libro(QStringLiteral("CB"), 1, QStringLiteral("ABC"), QStringLiteral("A"), 2, QStringLiteral("123"),
        QStringLiteral("1"), QStringLiteral("99999999"), QStringLiteral("NULL"),
        QStringLiteral(", B_SUC_DEFAULT, B_ULTIMO_NRO, B_NRO_HASTA, C_SUC_DEFAULT, C_ULTIMO_NRO, C_NRO_HASTA"),
        QStringLiteral(", 3, 7, 99999999, 4, 1, 99999999"));
  ejecutar(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, IVA) VALUES ('C5', '5'), ('C4', '4')"));
  GrabaCfg(QStringLiteral("CONDIVAEMPRESA"), QStringLiteral("1"));
  struct Caso {
    const char *cuenta, *sucursal, *numero, *letra;
  };
  // A customer of condition 5 takes A today (B before July 2021, see the letter rules).
  for (const Caso& c : {Caso{" C5 ", "0002", "00000123", "A"}, Caso{"C4", "0003", "00000007", "B"},
                        Caso{"O'Brien", "0003", "00000007", "B"}}) {
    SCOPED_TRACE(c.cuenta);
    const ast::totales::NumeroAsignado n = ast::totales::AsignarNumeroComprobante(db(), QString::fromLatin1(c.cuenta));
    EXPECT_TRUE(n.hecho);
    EXPECT_EQ(n.sucursal + n.numero + n.letra,
              QString::fromLatin1(c.sucursal) + QString::fromLatin1(c.numero) + QString::fromLatin1(c.letra));
  }
  GrabaCfg(QStringLiteral("CONDIVAEMPRESA"), QStringLiteral("6"));
  EXPECT_EQ(ast::totales::AsignarNumeroComprobante(db(), QStringLiteral("C5")).letra, QStringLiteral("C"));
  GrabaCfg(QStringLiteral("CONDIVAEMPRESA"), QStringLiteral("1"));

  // Two stations are proposed the same receipt; the save gives each its own.
  DB_Dll otra;
  conectar(otra);
  const auto uno = ast::totales::AsignarNumeroComprobante(db(), QStringLiteral("C5"));
  const auto dos = ast::totales::AsignarNumeroComprobante(otra, QStringLiteral("C5"));
  EXPECT_EQ(uno.numero, dos.numero);
  EXPECT_EQ(contar(QStringLiteral("V_MV_CTROL_CPTE")), 0) << "proposing takes nothing";
  QStringList tomados;
  for (auto [base, propuesto] : {std::pair<DB_Dll*, ast::totales::NumeroAsignado>{&db(), uno}, {&otra, dos}}) {
    const trabajo::Resultado r = ast::ConNumeroTomado(*base, [&](trabajo::UnidadDeTrabajo&) {
      tomados << ast::totales::TomarNumeroAsignado(*base, propuesto).numero;
    });
    EXPECT_TRUE(r.hecho);
  }
  EXPECT_EQ(tomados, (QStringList{QStringLiteral("00000123"), QStringLiteral("00000124")}));
}

INSTANTIATE_TEST_SUITE_P(Motores, NumeracionTest, KT_MOTORES);

}  // namespace
