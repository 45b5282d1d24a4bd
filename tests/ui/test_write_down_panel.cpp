// The whole program over a fresh suite: a loss posted on the loss panel is written down
// from stock, and while the write-down speaks to the user the panel is busy (navigator and
// the three main buttons off; the red label up until the lot is stored); afterwards
// everything is back on and the label hidden with its first caption.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "shell_fixture.h"
#include "data/loss_search.h"
#include "platform/suite_paths.h"
#include "stock/stock_write_down.h"
#include "ui/widgets/db_navigator.h"

namespace {

// Records, with each message, the state of the panel at that moment.
class PanelStateSink : public MessageSink {
 public:
  explicit PanelStateSink(LossEntryPanel& panel) : panel_(panel) {}
  QStringList seen;
  void Show(const std::string& text) override {
    seen << QString("%1 navigator:%2 buttons:%3 label:%4")
                .arg(QString::fromStdString(Cp1252ToUtf8(text)).left(20))
                .arg(panel_.navigator->isEnabled() ? "on" : "off")
                .arg(panel_.exitButton->isEnabled() && panel_.tableButton->isEnabled() &&
                             panel_.searchButton->isEnabled()
                         ? "on"
                         : "off")
                .arg(panel_.writeDownLabel->isVisible() ? panel_.writeDownLabel->text() : "hidden");
  }
  bool Confirm(const std::string&) override { return true; }

 private:
  LossEntryPanel& panel_;
};

}  // namespace

class WriteDownPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void postedLossIsWrittenDownWithThePanelBusy();
  void listIsReadAgainApartAfterAPost();
};

void WriteDownPanelTest::postedLossIsWrittenDownWithThePanelBusy() {
  ShellFixture shell;
  shell.Exec("insert into COMPONEN (CODIGO, COMPONENTE, UNID, DCB) values ('C001', 'Acido Ascorbico', 'g', 'DCB001')");
  shell.Exec("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOPREVISTO, SALDOCORRENTE, UNIDADE, "
             "LABORATORIO) values ('Acido Ascorbico', 'L1', 'Quimifarma', 'C001', 3, 2, 'KG', 'Almoxarifado')");
  QVERIFY(shell.Start());
  shell.Login("MARIA", "abc123");
  LossEntryPanel& panel = *shell.form->lossPanel;
  QVERIFY(panel.isVisible());

  PanelStateSink sink(panel);
  SetMessageSink(&sink);
  DataModule& dm = shell.program->dataModule();
  dm.losses.list().insert();
  dm.losses.list().fieldByName("LOTE").setText("L1");
  dm.losses.list().fieldByName("FORNECEDOR").setText("Quimifarma");
  dm.losses.list().fieldByName("COMPONENTE").setText("Acido Ascorbico");
  dm.losses.list().fieldByName("QUANTIDADE").setText("3000");
  dm.losses.list().fieldByName("UNIDADE").setText("g");
  dm.losses.list().fieldByName("MOTIVO").setText("Avaria");
  dm.losses.list().fieldByName("DCB").setText("DCB001");
  dm.losses.list().fieldByName("LABORATORIO").setText("Almoxarifado");
  panel.navigator->click(DBNavigator::Post);
  SetMessageSink(&shell.messages);

  QCOMPARE(sink.seen, QStringList({"AVISO: A perda n\u00e3o p navigator:off buttons:off label:Baixando o estoque",
                                   "Baixa no estoque rea navigator:off buttons:off label:hidden"}));
  QVERIFY(panel.navigator->isEnabled());
  QVERIFY(panel.exitButton->isEnabled() && panel.tableButton->isEnabled() && panel.searchButton->isEnabled());
  QVERIFY(panel.writeDownLabel->isHidden());
  QCOMPARE(panel.writeDownLabel->text(), QString("Verificando estoque"));
  QCOMPARE(shell.Rows("select SALDOCORRENTE, SALDOPREVISTO from ESTLOTE")[0], QStringList({"0", "0"}));
  // Cut down to the 2 KG there were, in the loss's own unit.
  QCOMPARE(shell.Rows("select QUANTIDADE, UNIDADE from PERDAS")[0], QStringList({"2000", "g"}));
  QCOMPARE(shell.Rows("select ESTACAO, CODPERDA, USADOESTPREV from MOVEST")[0], QStringList({"12", "1", "1"}));
  QVERIFY(FileExists(shell.suite.file("BaixandoPerda.txt")));
}

void WriteDownPanelTest::listIsReadAgainApartAfterAPost() {
  // A post reads back only the posted loss; the list, with a loss another station stored
  // meanwhile, comes in apart, and lands without moving off the posted loss and without the
  // completeness checks of a scroll (the other station's loss is incomplete, and the
  // component looked up last is a controlled one).
  ShellFixture shell;
  shell.Exec("insert into COMPONEN (CODIGO, COMPONENTE, UNID, DCB) values ('C001', 'Acido Ascorbico', 'g', 'DCB001')");
  shell.Exec("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOPREVISTO, SALDOCORRENTE, UNIDADE, "
             "LABORATORIO) values ('Acido Ascorbico', 'L1', 'Quimifarma', 'C001', 10, 10, 'G', 'Almoxarifado')");
  QVERIFY(shell.Start());
  shell.Login("MARIA", "abc123");
  DataModule& dm = shell.program->dataModule();
  QCOMPARE(dm.losses.list().recordCount(), 0);
  shell.Exec("insert into PERDAS (ESTACAO, CODIGO, DATA, COMPONENTE) values ('07', 40, '2020-01-01', 'Aaa Incompleta')");

  LossEntryPanel& panel = *shell.form->lossPanel;
  dm.losses.list().insert();
  dm.losses.list().fieldByName("LOTE").setText("L1");
  dm.losses.list().fieldByName("FORNECEDOR").setText("Quimifarma");
  dm.losses.list().fieldByName("COMPONENTE").setText("Acido Ascorbico");
  dm.losses.list().fieldByName("QUANTIDADE").setText("2");
  dm.losses.list().fieldByName("UNIDADE").setText("g");
  dm.losses.list().fieldByName("MOTIVO").setText("Avaria");
  dm.losses.list().fieldByName("DCB").setText("DCB001");
  dm.losses.list().fieldByName("LABORATORIO").setText("Almoxarifado");
  shell.program->workstation().component.controlled = true;
  shell.messages.shown.clear();
  panel.navigator->click(DBNavigator::Post);

  // At once: the posted loss as stored (its station, its number), the list not yet re-read.
  QCOMPARE(dm.losses.list().recordCount(), 1);
  QCOMPARE(dm.losses.list().fieldByName("ESTACAO").asText(), std::string("12"));
  QCOMPARE(dm.losses.list().fieldByName("CODIGO").asInteger(), int64_t(41));
  QVERIFY(shell.program->workstation().lossSearch.readPending());
  // Apart: the other station's loss comes in; the cursor stays on the posted one.
  QVERIFY(QTest::qWaitFor([&] { return !shell.program->workstation().lossSearch.readPending(); }));
  QCOMPARE(dm.losses.list().recordCount(), 2);
  QCOMPARE(dm.losses.list().fieldByName("CODIGO").asInteger(), int64_t(41));
  QCOMPARE(dm.losses.list().recNo(), 2);
  QCOMPARE(Shown(shell.messages), QStringList({"Baixa no estoque realizada com sucesso!"}));
}

QTEST_MAIN(WriteDownPanelTest)
#include "test_write_down_panel.moc"
