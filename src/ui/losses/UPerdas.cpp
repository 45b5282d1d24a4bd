#include "ui/losses/UPerdas.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/activation.h"
#include "app/app_state.h"
#include "app/shutdown.h"
#include "app/suite_settings.h"
#include "app/workstation.h"
#include "data/UDM.h"
#include "platform/error_handler.h"
#include "ui/losses/entry_panel.h"
#include "ui/losses/login_panel.h"
#include "ui/losses/screen_color.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

TFormPerdas* FormPerdas = nullptr;

namespace {

constexpr char kCaption[] = " VEK SISTEMAS  -  Cadastro de Perdas de Produtos e Componentes";

bool CanTakeFocus(const QWidget* widget) {
  return widget && widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}

}  // namespace

TFormPerdas::TFormPerdas(QWidget* parent) : QWidget(parent) {
  setObjectName("FormPerdas");
  PainelPerdas = new LossEntryPanel(this);
  PainelPerdas->hide();
  PainelLogin = new LoginPanel(*this, this);
  connect(PainelPerdas, &LossEntryPanel::exitConfirmed, this, [this] { LeaveProgram(); });
  connect(PainelPerdas, &LossEntryPanel::helpRequested, this, [this] { OpenManual(); });
  FormCreate();
}

TFormPerdas::~TFormPerdas() {
  if (FormPerdas == this) FormPerdas = nullptr;
}

void TFormPerdas::FormCreate() {
  resize(806, 600);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  setWindowTitle(ToQString(kCaption));
  // Until the activation paints it in the configured colour.
  setAutoFillBackground(true);
  QPalette own = palette();
  own.setColor(QPalette::Window, own.color(QPalette::ToolTipBase));
  setPalette(own);

  StoreCreationColumnLists();
  RunHandler([this] { settingsLoaded_ = LoadSuiteSettings(); });
}

void TFormPerdas::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The activation runs once, right after the first showing: later showings (a restore,
  // the end of a modal window) find the screen as the user left it.
  if (activationQueued_) return;
  activationQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    if (isVisible()) RunHandler([this] { FormActivate(); });
  });
}

// An error stops the activation at its step; the general handler shows it.
void TFormPerdas::FormActivate() {
  StoreActivationColumnLists();
  PainelPerdas->SetLocations(ReadLocations());
  AppState.RecordDiscarded = false;

  PainelPerdas->setGeometry(0, 0, 624, 443);  // the panel then stretches over the window again
  PaintScreenColor();

  PainelPerdas->show();
  OpenEntryDataSets();
  if (CanTakeFocus(PainelPerdas->BotTabPerdas)) PainelPerdas->BotTabPerdas->setFocus();
  PainelPerdas->hide();

  DisableMainButtons();

  AppState.UserName = GetWindowsUserName();
  SetLoginNameText(AppState.UserName);

  PainelLogin->setGeometry(152, 109, 331, 130);
  PainelLogin->show();
  PainelLogin->raise();
  PainelLogin->EditSenhaU->setEnabled(true);
  PainelLogin->EditSenhaU->show();
  PainelLogin->EditNome->setFocus();

  cancelButton_ = PainelLogin->BotCancSenha;
  EnableMainButtons();
}

void TFormPerdas::PaintScreenColor() {
  PainelPerdas->SetScreenColor(AppState.ScreenColor);
  QPalette own = palette();
  own.setColor(QPalette::Window, ScreenColor(AppState.ScreenColor));
  setPalette(own);
}

void TFormPerdas::closeEvent(QCloseEvent* event) {
  // The steps run once per close: a window already closed has nothing left to tidy.
  if (!DM || closed_) {
    event->accept();
    return;
  }
  try {
    FormCloseSteps(*DM);
    closed_ = true;
    event->accept();
  } catch (...) {
    // The window stays, with the datasets closed; closing again repeats the steps.
    HandleCurrentException();
    event->ignore();
  }
}

void TFormPerdas::keyPressEvent(QKeyEvent* event) {
  // Esc that no control took presses the cancel button, as in a dialog.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && cancelButton_ &&
      cancelButton_->isVisible() && cancelButton_->isEnabled()) {
    event->accept();
    cancelButton_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TFormPerdas::DisableMainButtons() { PainelPerdas->DisableMainButtons(); }

void TFormPerdas::EnableMainButtons() { PainelPerdas->EnableMainButtons(); }

std::string TFormPerdas::LoginNameText() { return FromQString(PainelLogin->EditNome->text()); }

void TFormPerdas::SetLoginNameText(const std::string& text) { PainelLogin->EditNome->setText(ToQString(text)); }

std::string TFormPerdas::PasswordText() { return FromQString(PainelLogin->EditSenhaU->text()); }

void TFormPerdas::FocusLoginName() { PainelLogin->EditNome->setFocus(); }

void TFormPerdas::SetCaption(const std::string& caption) { setWindowTitle(ToQString(caption)); }

void TFormPerdas::EnterLossPanel() {
  EnableMainButtons();
  PainelLogin->hide();
  PainelLogin->EditNome->clear();
  PainelLogin->EditSenhaU->clear();
  cancelButton_ = PainelPerdas->BotSairPerdas;
  PainelPerdas->show();
  PainelPerdas->BotSairPerdas->setFocus();
}

void TFormPerdas::CloseMainWindow() { close(); }

void TFormPerdas::LeaveProgram() {
  if (cancelButton_ == PainelPerdas->BotSairPerdas) cancelButton_ = nullptr;
  PainelPerdas->hide();
  close();
}

void TFormPerdas::OpenManual() {
  // The manual window is not part of this program yet: "Ajuda" opens nothing for now.
}
