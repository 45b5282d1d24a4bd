// The login panel and the workstation binding, on the real window over a fresh database.
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include "platform/dates.h"
#include "platform/suite_paths.h"
#include "shell_fixture.h"

namespace {

// Gives the expected first message when no station matches the user; it is compared verbatim with
// what is shown, so every quote, "\r" and space counts, and the user appears quoted twice.
QString NotFound(const QString& user) {
  const QString q = "\"" + user + "\"";
  return "Não foi possível selecionar uma área de trabalho para o usuário " + q + ". \r\r" +
         "Causas prováveis: \r\r" + "  1) Na tabela \"Estacoes.db\" não foi incluída uma estação para o usuário " +
         q + "." + "\r" +
         "     Obs: Criar também a área de trabalho física (pasta C:\\Kestroda\\InterfacXX) para este usuário." +
         "\r" + "  --> Favor contactar o suporte técnico da VEK SISTEMAS <--";
}

// Gives the second message after NotFound for a user without a station, and the only message for a
// station that has no work area.
QString NoWorkArea(const QString& user) { return "Não foi identificada uma área de trabalho para o usuáro " + user; }

}  // namespace

class LoginTest : public QObject {
  Q_OBJECT

 private slots:
  void login_data();
  void login();
  void retryWithEnterKeepsPassword();
  void passwordShowsHashes();
  void exitKeysAfterLogin_data();
  void exitKeysAfterLogin();
};

void LoginTest::login_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("password");
  QTest::addColumn<bool>("clickOk");       // the OK button instead of Enter in the password
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("station");    // ESTACOES row bound and marked; empty: none
  QTest::addColumn<bool>("windowOpen");

  // Refusals show the name upper-cased, for example "nomecomdezesseis" appears as
  // "NOMECOMDEZESSEIS".
  const QString unauthorized = "Usuário %1 não autorizado";
  QTest::newRow("empty name") << "" << "abc123" << true << QStringList{"Não foi informado o Nome do Usuário."} << ""
                              << true;
  QTest::newRow("unknown name") << "FULANO" << "abc123" << false << QStringList{unauthorized.arg("FULANO")} << ""
                                << true;
  QTest::newRow("wrong password") << "MARIA" << "abc124" << true
                                  << QStringList{"Senha incorreta. Tente novamente."} << "" << true;
  // The first six characters match "abc123", yet the extra seventh one is enough for a refusal.
  QTest::newRow("seven-character password") << "MARIA" << "abc1234" << false
                                            << QStringList{"Senha incorreta. Tente novamente."} << "" << true;
  QTest::newRow("access refused after a correct password")
      << "JOSE" << "SENHA" << false << QStringList{unauthorized.arg("JOSE")} << "" << true;
  QTest::newRow("name whose key is longer than the column")
      << "nomecomdezesseis" << "1" << false << QStringList{unauthorized.arg("NOMECOMDEZESSEIS")} << "" << true;
  // "ABC123" passes for "abc123". Station "123" is the ESTACOES key that gets marked, while the
  // title and the session carry only its first two characters, "12".
  QTest::newRow("lower-case name and password") << "maria" << "ABC123" << false << QStringList{} << "123" << true;
  QTest::newRow("name with an apostrophe") << "d'avila" << "x1" << true << QStringList{} << "07" << true;
  // Both messages appear and the window closes, with no station row marked.
  QTest::newRow("no workstation") << "semest" << "1" << false
                                  << QStringList{NotFound("SEMEST"), NoWorkArea("SEMEST")} << "" << false;
  // Station "09" is still marked in use although the window closes.
  QTest::newRow("workstation without work area") << "semdb" << "1" << false << QStringList{NoWorkArea("SEMDB")}
                                                 << "09" << false;
}

void LoginTest::login() {
  QFETCH(QString, name);
  QFETCH(QString, password);
  QFETCH(bool, clickOk);
  QFETCH(QStringList, messages);
  QFETCH(QString, station);
  QFETCH(bool, windowOpen);

  ShellFixture shell;
  QVERIFY(shell.Start());
  MainWindow& form = *shell.form;
  LoginPanel& login = *form.loginPanel;
  // Key clicks let the name field upper-case what is typed; the password is set directly, and OK
  // is clicked instead of pressing Enter.
  if (clickOk) {
    login.nameEdit->setFocus();
    login.nameEdit->clear();
    QTest::keyClicks(login.nameEdit, name);
    login.passwordEdit->setText(password);
    QTest::mouseClick(login.okButton, Qt::LeftButton);
  } else {
    shell.Login(name, password);
  }

  QCOMPARE(Shown(shell.messages), messages);
  QCOMPARE(form.isVisible(), windowOpen);
  // A login counts only when the window stayed open and no message was shown.
  const bool loggedIn = windowOpen && messages.isEmpty();
  if (windowOpen) {
    QCOMPARE(form.lossPanel->isVisible(), loggedIn);
    QCOMPARE(login.isVisible(), !loggedIn);
  }

  const QString mark = QString("Ultima atividade: ") + QString::fromStdString(FormatDateBr(Today())) + " ";
  // The bound station must have EMUSO "S" and ATCAIXA stamped with today's date plus a hh:mm:ss
  // time; every other row must keep EMUSO null, which is read back as "<null>".
  for (const QStringList& row : shell.Rows("select ESTACAO, EMUSO, ATCAIXA from ESTACOES order by ESTACAO")) {
    if (row[0] == station) {
      QCOMPARE(row[1], QString("S"));
      QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(mark) + R"(\d\d:\d\d:\d\d$)").match(row[2]).hasMatch(),
               qPrintable(row[2]));
    } else {
      QCOMPARE(row[1], QString("<null>"));
    }
  }

  if (loggedIn) {
    const QString user = name.toUpper();
    // For "maria" at "123" this reads Usuário: "MARIA" and Estação: 12.
    QCOMPARE(form.windowTitle(), "  CAD. DE PERDAS  -  Usuário: \"" + user + "\"   Estação: " + station.left(2));
    QCOMPARE(QString::fromStdString(shell.program->workstation().session.station.str()), station.left(2));
    QCOMPARE(QString::fromStdString(shell.program->workstation().session.userName.str()), user);
    QCOMPARE(login.nameEdit->text(), user);  // written back by the workstation binding
    QVERIFY(login.passwordEdit->text().isEmpty());
    // After login the cancel key maps to the loss panel's exit button, which also holds the focus.
    QCOMPARE(form.cancelButton(), form.lossPanel->exitButton);
    QCOMPARE(QApplication::focusWidget(), form.lossPanel->exitButton);
  } else if (windowOpen) {
    // A failed attempt keeps the login title and the typed password, returns focus to the name
    // field and leaves the users list closed.
    QCOMPARE(form.windowTitle(), QString(" VEK SISTEMAS  -  Cadastro de Perdas de Produtos e Componentes"));
    QCOMPARE(login.passwordEdit->text(), password);
    QCOMPARE(QApplication::focusWidget(), login.nameEdit);
    QCOMPARE(form.cancelButton(), login.cancelButton);
    QVERIFY(!shell.program->dataModule().users.list().active());
  }
}

void LoginTest::retryWithEnterKeepsPassword() {
  ShellFixture shell;
  QVERIFY(shell.Start());
  LoginPanel& login = *shell.form->loginPanel;
  shell.Login("marix", "abc123");
  QCOMPARE(Shown(shell.messages), QStringList{"Usuário MARIX não autorizado"});

  // The name is corrected; the password is still there and Enter in it logs in.
  login.nameEdit->clear();
  // The name field upper-cases as it is typed, which the check after the focus change confirms.
  QTest::keyClicks(login.nameEdit, "maria");
  login.passwordEdit->setFocus();
  QCOMPARE(login.nameEdit->text(), QString("MARIA"));
  QCOMPARE(login.passwordEdit->text(), QString("abc123"));
  // The keypad Enter logs in just like Return; the message count staying at one shows that no new
  // message came.
  QTest::keyClick(login.passwordEdit, Qt::Key_Enter);
  QCOMPARE(shell.messages.shown.size(), std::size_t(1));
  QVERIFY(shell.form->lossPanel->isVisible());
  QVERIFY(!login.isVisible());
}

void LoginTest::passwordShowsHashes() {
  ShellFixture shell;
  QVERIFY(shell.Start());
  LoginPanel& login = *shell.form->loginPanel;
  QTest::keyClicks(login.passwordEdit, "segredo");
  QCOMPARE(login.passwordEdit->text(), QString("segredo"));
  // Seven typed characters show as seven '#', while text() keeps the real password.
  QCOMPARE(login.passwordEdit->displayText(), QString("#######"));
  QCOMPARE(login.nameLabel->buddy(), login.nameEdit);
  QCOMPARE(login.passwordLabel->buddy(), login.passwordEdit);
}

void LoginTest::exitKeysAfterLogin_data() {
  // The key and modifiers are stored as ints and cast back in exitKeysAfterLogin.
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
  QTest::newRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier);
}

// After login Esc and Alt+S press "Sair": a loss panel with nothing incomplete closes the
// window, which tidies up as any close does.
void LoginTest::exitKeysAfterLogin() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  ShellFixture shell;
  // Em_Uso.txt is written before the start so that its removal on close can be checked.
  shell.suite.write("Em_Uso.txt", "S");
  QVERIFY(shell.Start());
  shell.Login("MARIA", "abc123");
  QVERIFY(shell.form->lossPanel->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QTRY_VERIFY(!shell.form->isVisible());  // a mnemonic clicks its button a moment later
  // The close also hides the loss panel and clears the cancel button, and it shows no message.
  QVERIFY(!shell.form->lossPanel->isVisibleTo(shell.form));
  QVERIFY(!shell.form->cancelButton());
  QVERIFY(!FileExists(shell.suite.file("Em_Uso.txt")));
  QVERIFY(shell.messages.shown.empty());
}

QTEST_MAIN(LoginTest)
#include "test_login.moc"
