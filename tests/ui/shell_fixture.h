#pragma once
// The main window over a fresh suite: KESTRODA.INI, the embedded database with a few
// users and workstations, the data module connected, messages recorded.
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "app/connect_data_module.h"
#include "app/password_encoding.h"
#include "app/suite_settings.h"
#include "store/data_module.h"
#include "data/loss_rules.h"
#include "db/connection.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "support/fixtures.h"
#include "ui/losses/entry_panel.h"
#include "ui/losses/login_panel.h"
#include "ui/losses/main_window.h"
#include "ui/program.h"

// A KESTRODA.INI line: the label, one separator, the value from column 50.
inline std::string IniLine(const std::string& label, const std::string& value) {
  return label + " " + value + "\r\n";
}

// A message as the core holds it (CP1252), from a UTF-8 literal.
inline std::string Cp(const char* utf8) { return Utf8ToCp1252(utf8); }

inline QStringList Shown(const RecordingSink& sink) {
  QStringList texts;
  for (const std::string& text : sink.shown) texts << QString::fromStdString(Cp1252ToUtf8(text));
  return texts;
}

class ShellFixture {
 public:
  // The server line with an empty value: the embedded engine on the suite's own database.
  explicit ShellFixture(const std::string& iniText = IniLine(kServerIpLabel, "") + IniLine(kScreenColorLabel, "255")) {
    suite.write("KESTRODA.INI", iniText);
    params = suite.createMainDatabase();
    // Users: name, password, ACESSO (its second character, lowered by 3, is the name's
    // first letter when the user may use this module).
    AddUser("MARIA", "abc123", "AP");
    AddUser("JOSE", "senha", "AA");
    AddUser("D'AVILA", "x1", "AG");
    AddUser("SEMEST", "1", "AV");
    AddUser("SEMDB", "1", "AV");
    // A key that is the beginning of the encoding of a longer name (USUARIO holds 30 letters).
    Exec("insert into USUARIOS (USUARIO, SENHA, ACESSO) values ('" + EncodePassword("NOMECOMDEZESSEIS").substr(0, 30) +
         "', '" + EncodePassword("1") + "', 'AQ')");
    Exec("insert into ESTACOES (ESTACAO, DATBASNAM, USUARIO, CNPJ) values ('123', 'LOJA1', 'Maria', '12345678000199')");
    Exec("insert into ESTACOES (ESTACAO, DATBASNAM, USUARIO, CNPJ) values ('07', 'LOJA2', 'd''avila', '99887766000155')");
    Exec("insert into ESTACOES (ESTACAO, DATBASNAM, USUARIO, CNPJ) values ('09', null, 'SEMDB', '11111111000111')");
  }

  ~ShellFixture() = default;

  void AddUser(const std::string& name, const std::string& password, const std::string& access) {
    Exec("insert into USUARIOS (USUARIO, SENHA, ACESSO) values ('" + EncodePassword(name) + "', '" +
         EncodePassword(UpperAscii(password)) + "', '" + access + "')");
  }

  void Exec(const std::string& sql) const { ExecSql(params, sql); }
  std::vector<QStringList> Rows(const std::string& sql) const { return QueryRows(params, sql); }

  // The suite's Pormundel.exe: a script that writes its first argument to pormundel-arg.txt.
  void WriteTool() const {
    suite.write("Pormundel.exe", "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + suite.file("pormundel-arg.txt") + "' 2>&1\n");
    chmod(suite.file("Pormundel.exe").c_str(), 0755);
  }

  // Reads the settings, builds the program's objects and connects as the program does,
  // shows the window and waits for the login panel.
  bool Start() {
    std::optional<SuiteSettings> settings = LoadSuiteSettings(suite.folder());
    if (!settings) return false;
    program = std::make_unique<Program>(suite.folder(), std::move(*settings));
    form = &program->window();
    if (!ConnectDataModule(program->dataModule(), program->settings())) return false;
    form->show();
    if (!QTest::qWaitForWindowActive(form)) return false;
    return QTest::qWaitFor([this] { return form->loginPanel->isVisible(); });
  }

  // Types name and password into the login panel, Enter after each: the keyboard way.
  void Login(const QString& name, const QString& password) const {
    LoginPanel& login = *form->loginPanel;
    login.nameEdit->setFocus();
    login.nameEdit->clear();
    QTest::keyClicks(login.nameEdit, name);
    QTest::keyClick(login.nameEdit, Qt::Key_Return);
    login.passwordEdit->clear();
    QTest::keyClicks(login.passwordEdit, password);
    QTest::keyClick(login.passwordEdit, Qt::Key_Return);
  }

  TempSuite suite;
  ConnectParams params;
  ScopedRecorder messages;
  std::unique_ptr<Program> program;
  MainWindow* form = nullptr;
};
