// The page text: the editor shows the current page's text and writes every change into the
// page at once. Its hint tells the length of the text as it is stored; beyond the limit
// the workstation beeps and the yellow warning says that the excess is not stored.
#include <QFrame>
#include <QPlainTextEdit>

#include "store/data_module.h"
#include "db/data_source.h"
#include "platform/system.h"
#include "ui/manual/manual_window.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

void ManualWindow::BindPageText() {
  pageSubscription_ = dm_.manualPages.source().subscribe([this](const DataEvent& event) { ShowPageText(event); });
  connect(pageEdit, &QPlainTextEdit::textChanged, this, [this] { RunHandler([this] { PageTextChanged(); }); });
}

void ManualWindow::ShowPageText(const DataEvent& event) {
  if (writingPage_ || event.kind == DataChange::UpdateRecord) return;
  const std::string stored = pages_.Text();
  pageEdit->setReadOnly(!pages_.HasPage());
  if (StoredPageText(FromQString(pageEdit->toPlainText())).substr(0, kPageTextLimit) == stored) return;
  showingPage_ = true;
  pageEdit->setPlainText(ToQString(EditorPageText(stored)));
  showingPage_ = false;
  PageTextChanged();
}

void ManualWindow::PageTextChanged() {
  const std::string text = StoredPageText(FromQString(pageEdit->toPlainText()));
  pageEdit->setToolTip(QString::number(text.size()));
  if (text.size() > kPageTextLimit) {
    Beep();
    warningPanel->show();
  } else {
    warningPanel->hide();
  }
  if (showingPage_) return;
  writingPage_ = true;
  try {
    pages_.SetText(text);
  } catch (...) {
    writingPage_ = false;
    throw;
  }
  writingPage_ = false;
}
