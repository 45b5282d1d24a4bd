#include "ui/losses/picker_frame.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/losses/main_window.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

namespace {

const QColor kNavy(0x00, 0x00, 0x80);

QFont PanelFont(int pixels, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

PickerFrame::PickerFrame(QWidget* parent, const char* objectName, const char* titleObjectName, const char* title)
    : QFrame(parent) {
  setObjectName(QString::fromLatin1(objectName));
  setAccessibleName(ToQString(title));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);
  titleBar = new QLabel(ToQString(title), this);
  titleBar->setObjectName(QString::fromLatin1(titleObjectName));
  titleBar->setFont(PanelFont(13, true));
  titleBar->setAlignment(Qt::AlignCenter);
  titleBar->setAutoFillBackground(true);
  QPalette bar = titleBar->palette();
  bar.setColor(QPalette::Window, kNavy);
  bar.setColor(QPalette::WindowText, Qt::white);
  titleBar->setPalette(bar);
  hide();
}

QPushButton* PickerFrame::makeButton(const char* objectName, const char* caption, const QRect& geometry) {
  auto* button = new QPushButton(ToQString(caption), this);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setFont(PanelFont(12, true));
  button->setAutoDefault(false);
  button->setAccessibleName(button->text());
  button->setGeometry(geometry);
  return button;
}

QLabel* PickerFrame::makeLabel(const char* objectName, const char* text, const QRect& geometry) {
  auto* label = new QLabel(ToQString(text), this);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setFont(PanelFont(12, true));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kNavy);
  label->setPalette(palette);
  label->setGeometry(geometry);
  return label;
}

void PickerFrame::setButtons(QPushButton* defaultButton, QPushButton* cancelButton) {
  default_ = defaultButton;
  cancel_ = cancelButton;
}

void PickerFrame::openAt(const QRect& geometry, QWidget* focus) {
  setGeometry(geometry);
  show();
  raise();
  if (!open_) {
    open_ = true;
    if (auto* main = qobject_cast<MainWindow*>(window())) {
      windowCancel_ = main->cancelButton();
      main->setCancelButton(cancel_);
    }
  }
  if (focus) focus->setFocus(Qt::OtherFocusReason);
}

void PickerFrame::closePanel() {
  if (open_) {
    open_ = false;
    if (auto* main = qobject_cast<MainWindow*>(window()); main && main->cancelButton() == cancel_)
      main->setCancelButton(windowCancel_);
  }
  hide();
}

bool PickerFrame::pressButtonFor(const QKeyEvent* event) {
  if (event->modifiers() & ~Qt::KeypadModifier) return false;
  QPushButton* button = IsEnterKey(event) ? default_ : event->key() == Qt::Key_Escape ? cancel_ : nullptr;
  if (!button || !button->isVisible() || !button->isEnabled()) return false;
  button->click();
  return true;
}

void PickerFrame::keyPressEvent(QKeyEvent* event) {
  if (pressButtonFor(event)) {
    event->accept();
    return;
  }
  QFrame::keyPressEvent(event);
}
