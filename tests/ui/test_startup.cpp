// Start-up, the first activation and the close of the main window.
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>


#include "app/station_binding.h"
#include "db/db_error.h"
#include "platform/suite_paths.h"
#include "shell_fixture.h"
#include "ui/program.h"
#include "ui/widgets/db_combo_box.h"

namespace {

// Returns true as soon as any top-level widget is visible. The tests that end during start-up call
// it last, to check that stopping early never put a window on screen.
bool AnyWindowShown() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) return true;
  return false;
}

// A stand-in for the suite's tool: writes its argument next to itself and ends.
void AddLosses(const ShellFixture& shell) {
  // Four losses of which only code 1 has a lot, a supplier and a component and belongs to station
  // '01'. Codes 2 and 3 each lack the lot or the supplier, and code 4 is on station '02' and lacks
  // the component. After a normal close only code 1 is expected to remain.
  shell.Exec("insert into PERDAS (ESTACAO, CODIGO, LOTE, FORNECEDOR, COMPONENTE) values ('01', 1, 'L1', 'F1', 'C1')");
  shell.Exec("insert into PERDAS (ESTACAO, CODIGO, LOTE, FORNECEDOR, COMPONENTE) values ('01', 2, null, 'F1', 'C1')");
  shell.Exec("insert into PERDAS (ESTACAO, CODIGO, LOTE, FORNECEDOR, COMPONENTE) values ('01', 3, 'L1', null, 'C1')");
  shell.Exec("insert into PERDAS (ESTACAO, CODIGO, LOTE, FORNECEDOR, COMPONENTE) values ('02', 4, 'L1', 'F1', null)");
}

// Reads the codes as text in station-then-code order, so a comparison is stable: with all four
// rows present it gives {"1", "2", "3", "4"}.
QStringList LossCodes(const ShellFixture& shell) {
  QStringList codes;
  for (const QStringList& row : shell.Rows("select CODIGO from PERDAS order by ESTACAO, CODIGO")) codes << row[0];
  return codes;
}

}  // namespace

// QtTest runs each private slot in the order declared here, and feeds a slot ending in _data row
// by row to the slot of the same name without the suffix.
class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void missingIniEndsProgram();
  void iniWithoutServerLineEndsProgram();
  void failedConnectionEndsProgram();
  void activationShowsLogin_data();
  void activationShowsLogin();
  void activationRunsOnce();
  void databaseWithoutForcedWritesIsToldOnce();
  void escBeforeLoginEndsProgram();
  void closeTidiesDatabase_data();
  void closeTidiesDatabase();
  void refusedDeleteStillEndsProgram();
  void failedActivationEndsProgram();
};

void StartupTest::missingIniEndsProgram() {
  TempSuite suite;
  ScopedRecorder messages;
  // An ending start-up still returns 0. The single message names the missing file and the program
  // that creates it.
  QCOMPARE(RunProgram(), 0);
  QCOMPARE(Shown(messages),
           QStringList{"Arquivo KESTRODA.INI não encontrado. Execute o programa Zelbrina.exe para criá-lo."});
  QVERIFY(!AnyWindowShown());
}

void StartupTest::iniWithoutServerLineEndsProgram() {
  // A truncated file: the colour is there, the server line is not. The suite's own database
  // is there too, and must not be used in place of the server's.
  TempSuite suite;
  // The main database is in place, so only the missing server line can be what stops the program.
  suite.createMainDatabase();
  suite.write("KESTRODA.INI", IniLine(kScreenColorLabel, "255"));
  ScopedRecorder messages;
  QCOMPARE(RunProgram(), 0);
  QCOMPARE(Shown(messages), QStringList{"KESTRODA.INI inválido: falta a linha IP DO SERVIDOR CENTRAL."});
  QVERIFY(!AnyWindowShown());
}

void StartupTest::failedConnectionEndsProgram() {
  TempSuite suite;
  ScopedRecorder messages;
  // Nothing listens on port 1: the attach fails at once.
  suite.write("KESTRODA.INI", IniLine(kServerIpLabel, "  127.0.0.1/1  "));
  // Connects once by hand to the same unreachable target to capture the engine's own error text.
  // The expected message embeds this text after "Erro: ", and the empty check makes sure the
  // connect really threw.
  std::string reason;
  try {
    Connection probe;
    ConnectParams params;
    params.database = "127.0.0.1/1:C:\\kestroda\\dados\\kestroda.bd";
    params.password = "tamberlot";
    probe.connect(params);
  } catch (const DbError& error) {
    reason = error.what();
  }
  QVERIFY(!reason.empty());

  QCOMPARE(RunProgram(), 0);
  // Must match byte for byte. The pieces with accented letters pass through Cp, and the separators
  // differ on purpose: "\r\n", then "\r\r\n", then a lone "\r" between the class and the error.
  const std::string expected =
      Cp("Não foi possível fazer a conexão com o servidor.") + "\r\n" + "Certique que o " + "\"" + "Ip: " +
      "127.0.0.1/1" + "\"" + Cp(" informado  no arquivo de configuração KESTRODA.INI está correto.") + "\r\r\n" +
      "Classe: " + "DbError" + "\r" + "Erro: " + reason;
  QCOMPARE(messages.shown, std::vector<std::string>{expected});
  QCOMPARE(messages.errors, std::vector<std::string>{expected});  // an error box
  QVERIFY(!AnyWindowShown());
}

void StartupTest::activationShowsLogin_data() {
  // TABLAB rows are inserted in the first column's order. The second column is the order expected
  // in the box, so {"LAB B", "LAB A"} comes back as {"LAB A", "LAB B"}.
  QTest::addColumn<QStringList>("laboratories");  // TABLAB rows, in the order inserted
  QTest::addColumn<QStringList>("locations");     // the location list after activation
  QTest::addColumn<QString>("color");             // COR DE FUNDO DAS TELAS
  QTest::addColumn<QColor>("background");
  // "255" gives pure red and "16777215" gives white, so the setting puts red in the lowest byte.
  // The third row expects the palette's tool-tip base colour instead of a literal colour.
  QTest::newRow("two locations, red") << QStringList{"LAB B", "LAB A"} << QStringList{"LAB A", "LAB B"} << "255"
                                      << QColor(255, 0, 0);
  QTest::newRow("no locations, white") << QStringList{} << QStringList{} << "16777215" << QColor(255, 255, 255);
  QTest::newRow("system colour of tool tips") << QStringList{"X"} << QStringList{"X"} << "-2147483624"
                                              << QApplication::palette().color(QPalette::ToolTipBase);
}

void StartupTest::activationShowsLogin() {
  QFETCH(QStringList, laboratories);
  QFETCH(QStringList, locations);
  QFETCH(QString, color);
  QFETCH(QColor, background);
  ShellFixture shell(IniLine(kServerIpLabel, "") + IniLine(kScreenColorLabel, color.toStdString()));
  for (const QString& laboratory : laboratories)
    shell.Exec("insert into TABLAB (LABORATORIO) values ('" + laboratory.toStdString() + "')");
  QVERIFY(shell.Start());
  MainWindow& form = *shell.form;
  LossEntryPanel& panel = *form.lossPanel;
  LoginPanel& login = *form.loginPanel;

  QCOMPARE(form.size(), QSize(806, 600));
  QCOMPARE(form.windowTitle(), QString(" VEK SISTEMAS  -  Cadastro de Perdas de Produtos e Componentes"));
  QCOMPARE(form.palette().color(QPalette::Window), background);

  // The box keeps its items although the locations dataset is closed afterwards, so the list is
  // copied into the box during activation.
  QStringList items;
  for (int i = 0; i < panel.locationBox->count(); ++i) items << panel.locationBox->itemText(i);
  QCOMPARE(items, locations);
  DataModule& dm = shell.program->dataModule();
  QVERIFY(!dm.locations.list().active());

  // The loss panel stays hidden until login, but the components, units and loss datasets are
  // already open.
  QVERIFY(!panel.isVisible());
  QVERIFY(dm.components.record().active() && dm.units.list().active() && dm.losses.list().active());

  QCOMPARE(login.geometry(), QRect(152, 109, 331, 130));
  QVERIFY(login.isVisible() && login.passwordEdit->isVisible() && login.passwordEdit->isEnabled());
  // The name is prefilled with the Windows user name, converted from Cp1252 to UTF-8 for the
  // comparison.
  QCOMPARE(login.nameEdit->text(), QString::fromStdString(Cp1252ToUtf8(GetWindowsUserName())));
  QCOMPARE(QApplication::focusWidget(), login.nameEdit);
  // While login is up, the window's cancel button is the login's. After login it becomes the loss
  // panel's exit button, as activationRunsOnce checks.
  QCOMPARE(form.cancelButton(), login.cancelButton);
  QVERIFY(panel.exitButton->isEnabled());
  QVERIFY(shell.messages.shown.empty());
}

// A copied or restored database may have lost its forced writes: the user is warned once at
// start, and the program goes on.
void StartupTest::databaseWithoutForcedWritesIsToldOnce() {
  ShellFixture shell;
  // A copy of the fixture's parameters with forced writes off. The inner scope closes this
  // connection before Start, so the program sees the database as changed.
  ConnectParams off = shell.params;
  off.forcedWrites = false;
  {
    Connection attach;  // the attach itself switches them off
    attach.connect(off);
  }
  QVERIFY(shell.Start());
  shell.Login("MARIA", "abc123");
  QVERIFY(shell.form->lossPanel->isVisible());
  // Only the one warning is shown, and the loss panel still opens after login.
  QCOMPARE(Shown(shell.messages), QStringList{"O banco de dados está sem gravação forçada (forced writes): uma queda de "
                                              "energia pode perder perdas gravadas."});
}

void StartupTest::activationRunsOnce() {
  ShellFixture shell;
  QVERIFY(shell.Start());
  MainWindow& form = *shell.form;
  shell.Login("MARIA", "abc123");
  QVERIFY(form.lossPanel->isVisible());

  // A modal box, and the window hidden and shown again: neither activates it anew.
  QMessageBox box(QMessageBox::Information, "KESTRODA", "Aviso", QMessageBox::Ok, &form);
  // Accepts the box as soon as the event loop runs, so exec returns without user input.
  QTimer::singleShot(0, &box, &QMessageBox::accept);
  box.exec();
  form.hide();
  form.show();
  // Waits for the window to be active again and drains pending events, so any activation handler
  // has already run before the checks.
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QCoreApplication::processEvents();

  QVERIFY(form.lossPanel->isVisible());
  QVERIFY(!form.loginPanel->isVisible());
  QCOMPARE(form.loginPanel->nameEdit->text(), QString("MARIA"));
  QCOMPARE(form.cancelButton(), form.lossPanel->exitButton);
  QVERIFY(shell.messages.shown.empty());
}

void StartupTest::escBeforeLoginEndsProgram() {
  ShellFixture shell;
  // The in-use marker is written before start, and Esc in the name edit must remove it even though
  // no login took place.
  shell.suite.write("Em_Uso.txt", "S");
  QVERIFY(shell.Start());
  QTest::keyClick(shell.form->loginPanel->nameEdit, Qt::Key_Escape);
  QVERIFY(!shell.form->isVisible());
  QVERIFY(!FileExists(shell.suite.file("Em_Uso.txt")));
}

void StartupTest::closeTidiesDatabase_data() {
  QTest::addColumn<bool>("toolPresent");
  QTest::newRow("Pormundel.exe present") << true;
  QTest::newRow("Pormundel.exe absent") << false;
}

void StartupTest::closeTidiesDatabase() {
  QFETCH(bool, toolPresent);
  ShellFixture shell;
  AddLosses(shell);
  shell.suite.write("Em_Uso.txt", "S");
  // Writes the tool into the suite only for the first row, so the close path is tried both with
  // the tool and without it.
  if (toolPresent) shell.WriteTool();
  QVERIFY(shell.Start());

  // close() returns true, meaning the window accepted the close; the clean-up and the marker
  // removal happen during that close.
  QVERIFY(shell.form->close());
  QVERIFY(!shell.form->isVisible());
  QCOMPARE(LossCodes(shell), QStringList{"1"});
  QVERIFY(!FileExists(shell.suite.file("Em_Uso.txt")));
  DataModule& dm = shell.program->dataModule();
  QVERIFY(!dm.losses.list().active() && !dm.components.record().active() && !dm.units.list().active());
  const std::string argumentFile = shell.suite.file("pormundel-arg.txt");
  // The tool writes its argument file on its own time, so the present case polls with QTRY. When
  // the tool is absent, no argument file and no message may appear.
  if (toolPresent)
    QTRY_VERIFY(FileExists(argumentFile) && shell.suite.read("pormundel-arg.txt") == "PERDAS\n");
  else
    QVERIFY(!FileExists(argumentFile));
  QVERIFY(shell.messages.shown.empty());
}

void StartupTest::refusedDeleteStillEndsProgram() {
  // The clean-up cannot run (a trigger refuses it, as a lost server would): the user is
  // told, and the window closes all the same, handing over to Pormundel.exe.
  ShellFixture shell;
  // Any delete from PERDAS now raises E_TRAVA, so the close's clean-up of incomplete losses fails.
  shell.Exec("create exception E_TRAVA 'Perdas travadas'");
  shell.Exec("create trigger T_TRAVA for PERDAS before delete as begin exception E_TRAVA; end");
  AddLosses(shell);
  shell.suite.write("Em_Uso.txt", "S");
  shell.WriteTool();
  QVERIFY(shell.Start());
  MainWindow& form = *shell.form;

  QVERIFY(form.close());
  QVERIFY(!form.isVisible());
  // Exactly one message: it starts with the close's own text and carries the exception's text. All
  // four rows survive, yet the marker is still removed and the tool still started.
  QCOMPARE(shell.messages.shown.size(), std::size_t(1));
  QVERIFY(QString::fromLatin1(shell.messages.shown[0].c_str()).startsWith("As perdas sem lote"));
  QVERIFY2(shell.messages.shown[0].find("Perdas travadas") != std::string::npos, shell.messages.shown[0].c_str());
  QCOMPARE(LossCodes(shell).size(), 4);
  QVERIFY(!FileExists(shell.suite.file("Em_Uso.txt")));
  QTRY_VERIFY(FileExists(shell.suite.file("pormundel-arg.txt")));
}

void StartupTest::failedActivationEndsProgram() {
  // The loss list cannot be read: the error is shown and the window closes, instead of
  // staying blank with the close box as its only way out.
  ShellFixture shell;
  // With PERDAS gone, reading the loss list fails during activation.
  shell.Exec("drop table PERDAS");
  shell.suite.write("Em_Uso.txt", "S");
  shell.WriteTool();
  // Builds the program step by step and only shows the window. Activation then runs on its own
  // event, and the failure has to close the window without any login.
  std::optional<SuiteSettings> settings = LoadSuiteSettings(shell.suite.folder());
  QVERIFY(settings);
  shell.program = std::make_unique<Program>(shell.suite.folder(), std::move(*settings));
  QVERIFY(ConnectDataModule(shell.program->dataModule(), shell.program->settings()));
  MainWindow& form = shell.program->window();
  form.show();
  // Both the message and the close arrive through the event loop, hence the polling checks.
  QTRY_VERIFY(!shell.messages.shown.empty());
  QTRY_VERIFY(!form.isVisible());
  QCOMPARE(shell.messages.shown.size(), std::size_t(2));  // the failed read, then the failed clean-up
  QVERIFY2(shell.messages.shown[0].find("PERDAS") != std::string::npos, shell.messages.shown[0].c_str());
  QVERIFY(!form.loginPanel->isVisible());
  QVERIFY(!FileExists(shell.suite.file("Em_Uso.txt")));
}

// Generates main(), which creates the application and runs every slot of StartupTest.
QTEST_MAIN(StartupTest)
#include "test_startup.moc"
