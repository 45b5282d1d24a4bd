#include "ui/losses/main_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/activation.h"
#include "domain/session.h"
#include "app/shutdown.h"
#include "app/suite_settings.h"
#include "app/station_binding.h"
#include "store/data_module.h"
#include "data/loss_rules.h"
#include "platform/error_handler.h"
#include "platform/messages.h"
#include "ui/losses/entry_panel.h"
#include "ui/losses/login_panel.h"
#include "ui/losses/screen_color.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

namespace {

constexpr char kCaption[] = " VEK SISTEMAS  -  Cadastro de Perdas de Produtos e Componentes";

bool CanTakeFocus(const QWidget* widget) {
  return widget && widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}

}  // namespace

MainWindow::MainWindow(DataModule& dm, Session& session, const SuiteSettings& settings, QWidget* parent)
    : QWidget(parent), dm_(dm), session_(session), settings_(settings) {
  setObjectName("FormPerdas");
  lossPanel = new LossEntryPanel(dm, this);
  lossScreen = std::make_unique<LossScreen>(*lossPanel, dm);
  lossPanel->hide();
  loginPanel = new LoginPanel(dm, session, *this, this);
  connect(lossPanel, &LossEntryPanel::exitConfirmed, this, [this] { LeaveProgram(); });
  connect(lossPanel, &LossEntryPanel::helpRequested, this, [this] { OpenManual(); });
  FormCreate();
}

MainWindow::~MainWindow() = default;

void MainWindow::FormCreate() {
  resize(806, 600);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  setWindowTitle(ToQString(kCaption));
  // Until the activation paints it in the configured colour.
  setAutoFillBackground(true);
  QPalette own = palette();
  own.setColor(QPalette::Window, own.color(QPalette::ToolTipBase));
  setPalette(own);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The activation runs once, right after the first showing: later showings (a restore,
  // the end of a modal window) find the screen as the user left it.
  if (activationQueued_) return;
  activationQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    if (!isVisible()) return;
    try {
      FormActivate();
    } catch (...) {
      // The window would stay blank with the close box as its only way out: the error is
      // shown and the program ends.
      try {
        HandleCurrentException();
      } catch (...) {
      }
      close();
    }
  });
}

void MainWindow::FormActivate() {
  lossPanel->SetLocations(ReadLocations(dm_));
  emit activating();

  lossPanel->setGeometry(0, 0, 624, 443);  // the panel then stretches over the window again
  PaintScreenColor();

  lossPanel->show();
  OpenEntryDataSets(dm_);
  if (CanTakeFocus(lossPanel->tableButton)) lossPanel->tableButton->setFocus();
  lossPanel->hide();

  DisableMainButtons();

  session_.userName = GetWindowsUserName();
  SetLoginNameText(session_.userName);

  loginPanel->setGeometry(152, 109, 331, 130);
  loginPanel->show();
  loginPanel->raise();
  loginPanel->passwordEdit->setEnabled(true);
  loginPanel->passwordEdit->show();
  loginPanel->nameEdit->setFocus();

  cancelButton_ = loginPanel->cancelButton;
  EnableMainButtons();
}

void MainWindow::PaintScreenColor() {
  lossPanel->SetScreenColor(settings_.screenColor());
  QPalette own = palette();
  own.setColor(QPalette::Window, ScreenColor(settings_.screenColor()));
  setPalette(own);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The steps run once per close: a window already closed has nothing left to tidy.
  if (closed_) {
    event->accept();
    return;
  }
  const std::string failure = FormCloseSteps(dm_);
  // The program ends all the same: a window that cannot be closed helps nobody.
  if (!failure.empty())
    ShowMessage("As perdas sem lote, fornecedor ou componente n\343o puderam ser apagadas ao sair.\r" + failure);
  closed_ = true;
  event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Esc that no control took presses the cancel button, as in a dialog.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && cancelButton_ &&
      cancelButton_->isVisible() && cancelButton_->isEnabled()) {
    event->accept();
    cancelButton_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void MainWindow::DisableMainButtons() { lossPanel->DisableMainButtons(); }

void MainWindow::EnableMainButtons() { lossPanel->EnableMainButtons(); }

std::string MainWindow::LoginNameText() { return FromQString(loginPanel->nameEdit->text()); }

void MainWindow::SetLoginNameText(const std::string& text) { loginPanel->nameEdit->setText(ToQString(text)); }

std::string MainWindow::PasswordText() { return FromQString(loginPanel->passwordEdit->text()); }

void MainWindow::FocusLoginName() { loginPanel->nameEdit->setFocus(); }

void MainWindow::SetCaption(const std::string& caption) { setWindowTitle(ToQString(caption)); }

void MainWindow::EnterLossPanel() {
  EnableMainButtons();
  loginPanel->hide();
  loginPanel->nameEdit->clear();
  loginPanel->passwordEdit->clear();
  cancelButton_ = lossPanel->exitButton;
  lossPanel->show();
  lossPanel->exitButton->setFocus();
}

void MainWindow::CloseMainWindow() { close(); }

void MainWindow::LeaveProgram() {
  if (cancelButton_ == lossPanel->exitButton) cancelButton_ = nullptr;
  lossPanel->hide();
  close();
}

void MainWindow::OpenManual() {
  emit manualRequested(lossPanel->manualSubject());
}
