// The whole program over a fresh suite: a loss posted on the loss panel is written down
// from stock, and while the write-down speaks to the user the panel is busy (navigator and
// the three main buttons off; the red label up until the lot is stored); afterwards
// everything is back on and the label hidden with its first caption.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "shell_fixture.h"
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
  dm.Perdas.insert();
  dm.PerdasLOTE().setText("L1");
  dm.PerdasFORNECEDOR().setText("Quimifarma");
  dm.PerdasCOMPONENTE().setText("Acido Ascorbico");
  dm.PerdasQUANTIDADE().setText("3000");
  dm.PerdasUNIDADE().setText("g");
  dm.PerdasMOTIVO().setText("Avaria");
  dm.PerdasDCB().setText("DCB001");
  dm.PerdasLABORATORIO().setText("Almoxarifado");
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

QTEST_MAIN(WriteDownPanelTest)
#include "test_write_down_panel.moc"
