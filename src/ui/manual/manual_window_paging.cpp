// Paging through the subject's pages, adding a page at the end and deleting the current
// one. The page buttons are set after opening, adding and deleting only: enabled when the
// subject has two pages or more.
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/manual/manual_window.h"
#include "ui/widgets/widget_support.h"

void ManualWindow::SetPageButtons() {
  const bool enabled = pages_.PagingEnabled();
  nextButton->setEnabled(enabled);
  previousButton->setEnabled(enabled);
}

void ManualWindow::NextPage() {
  RunHandler([this] { pages_.Next(); });
}

void ManualWindow::PreviousPage() {
  RunHandler([this] { pages_.Previous(); });
}

void ManualWindow::AddPage() {
  RunHandler([this] {
    pages_.AddPage();
    pageEdit->setFocus();
    SetPageButtons();
  });
}

void ManualWindow::DeletePage() {
  RunHandler([this] {
    pages_.DeletePage();  // without asking
    SetPageButtons();
  });
}
