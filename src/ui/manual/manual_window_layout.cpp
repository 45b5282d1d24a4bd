// The manual window's controls: the subject on top, the page text below it, the page
// buttons at the bottom and the length warning over the subject; their sizes follow the
// window's.
#include <QAction>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

#include "app/manual_layout.h"
#include "store/data_module.h"
#include "ui/losses/screen_color.h"
#include "ui/manual/manual_window.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/qt_text.h"

namespace {

// Height of both page buttons; FormResize keeps each button's height and changes only its place
// and width.
constexpr int kButtonHeight = 25;

// Sets the Text role, which edits draw with, and the WindowText role, which labels and frames draw
// with. The change is made on a copy of the widget's own palette, so the other roles stay as they
// were.
void PaintText(QWidget* widget, const QColor& color) {
  QPalette own = widget->palette();
  own.setColor(QPalette::Text, color);
  own.setColor(QPalette::WindowText, color);
  widget->setPalette(own);
}

// A page button: an arrow, no caption; named for assistive technology by what it does.
QPushButton* PageButton(QWidget* window, const char* objectName, const char* name, QStyle::StandardPixmap arrow,
                        int left) {
  auto* button = new QPushButton(window);
  button->setObjectName(objectName);
  button->setAccessibleName(ToQString(name));
  button->setIcon(window->style()->standardIcon(arrow));
  // With autoDefault off, a focused button does not become the dialog's default, so Enter does not
  // press it.
  button->setAutoDefault(false);
  // Top 212 and width 245 hold only until the first resize, when FormResize sets the top and width
  // from the layout.
  button->setGeometry(left, 212, 245, kButtonHeight);
  return button;
}

}  // namespace

void ManualWindow::BuildControls() {
  // The background is the light edge colour of buttons.
  setAutoFillBackground(true);
  // Only the Window role of the copied palette changes, so the rest of the window keeps the
  // style's colours.
  QPalette own = palette();
  own.setColor(QPalette::Window, own.color(QPalette::Light));
  setPalette(own);

  subjectEdit = new DBEdit(this);
  subjectEdit->setObjectName("DBEdit1");
  subjectEdit->setAccessibleName(QStringLiteral("Assunto"));
  // Read-only: the text comes from the ASSUNTO field of the manual pages source and is not edited
  // here.
  subjectEdit->setReadOnly(true);
  subjectEdit->setAlignment(Qt::AlignCenter);
  subjectEdit->setFont(QFont(QStringLiteral("Arial Rounded MT Bold"), 12, QFont::Bold));
  PaintText(subjectEdit, kScreenNavy);
  subjectEdit->setGeometry(6, 6, 489, 51);
  subjectEdit->setDataSource(&dm_.manualPages.source());
  subjectEdit->setFieldName("ASSUNTO");

  pageEdit = new QPlainTextEdit(this);
  pageEdit->setObjectName("DBRichEdit1");
  pageEdit->setAccessibleName(ToQString("Texto da p\341gina"));
  pageEdit->setFont(QFont(QStringLiteral("Arial"), 10));
  PaintText(pageEdit, kScreenNavy);
  pageEdit->setFrameShape(QFrame::NoFrame);
  pageEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pageEdit->setGeometry(6, 64, 489, 142);

  pageMenu = new QMenu(this);
  pageMenu->setObjectName("PopupMenu1");
  addPageAction = pageMenu->addAction(ToQString("Incluir nova p\341gina"));
  addPageAction->setObjectName("Incluirnovapgina1");
  deletePageAction = pageMenu->addAction(ToQString("Excluir p\341gina corrente"));
  deletePageAction->setObjectName("Excluirpginacorrente1");
  // The custom policy replaces the editor's own context menu with the page menu. The position
  // arrives in viewport coordinates, hence the viewport's mapToGlobal.
  pageEdit->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(pageEdit, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { pageMenu->popup(pageEdit->viewport()->mapToGlobal(pos)); });
  connect(addPageAction, &QAction::triggered, this, [this] { AddPage(); });
  connect(deletePageAction, &QAction::triggered, this, [this] { DeletePage(); });

  // The previous button at x 2 and the next button at 248 are each 245 wide, so they meet at 247.
  previousButton = PageButton(this, "BitBtn2", "P\341gina anterior", QStyle::SP_ArrowLeft, 2);
  connect(previousButton, &QPushButton::clicked, this, [this] { PreviousPage(); });
  nextButton = PageButton(this, "BitBtn1", "Pr\363xima p\341gina", QStyle::SP_ArrowRight, 248);
  connect(nextButton, &QPushButton::clicked, this, [this] { NextPage(); });

  // Built last and raised so that it is drawn above the subject edit and the top of the page text,
  // which it covers when shown.
  BuildWarningPanel();
  setTabOrder(subjectEdit, pageEdit);
  setTabOrder(pageEdit, previousButton);
  setTabOrder(previousButton, nextButton);
}

void ManualWindow::BuildWarningPanel() {
  warningPanel = new QFrame(this);
  warningPanel->setObjectName("Aviso");
  warningPanel->setAccessibleName(QStringLiteral("Aviso"));
  warningPanel->setFrameShape(QFrame::Panel);
  warningPanel->setFrameShadow(QFrame::Raised);
  warningPanel->setAutoFillBackground(true);
  QPalette yellow = warningPanel->palette();
  yellow.setColor(QPalette::Window, Qt::yellow);
  yellow.setColor(QPalette::WindowText, Qt::black);
  warningPanel->setPalette(yellow);
  // At 5,4 it lies over the subject edit and the upper left of the page text.
  warningPanel->setGeometry(5, 4, 242, 173);

  const char* const lines[] = {
      "PROBLEMA:",
      "Foi ultrapassado o limite de",
      "1000 caracteres por p\341gina.",
      "O texto excedente n\343o ser\341",
      "gravado no tutorial.",
      "SOLU\307AO:",
      "Crie uma nova p\341gina e ",
      "cole nela o texto excedente.",
  };
  int top = 8;
  for (const char* line : lines) {
    auto* label = new QLabel(ToQString(line), warningPanel);
    // The pointers are compared with the array's entries, so the first and sixth lines, the two
    // headings, are picked by their place.
    if (line == lines[0] || line == lines[5]) {
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
    }
    label->setGeometry(8, top, 226, 18);
    top += 20;
  }
  // Hidden until PageTextChanged finds the stored text over the limit.
  warningPanel->hide();
  warningPanel->raise();
}

void ManualWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // FormResize runs after the base handler, when the new size is already in effect.
  FormResize();
}

void ManualWindow::FormResize() {
  // LayOutManual is given the outer size, frame and title included, the same measure that
  // placement() stores.
  const QRect outer = frameGeometry();
  const ManualLayout layout = LayOutManual(outer.width(), outer.height());
  pageEdit->resize(layout.textWidth, layout.textHeight);
  subjectEdit->resize(layout.subjectWidth, subjectEdit->height());
  // The previous button keeps its left and height; only its top and width follow the layout.
  previousButton->setGeometry(previousButton->x(), layout.buttonsTop, layout.previousWidth, previousButton->height());
  nextButton->setGeometry(layout.nextLeft, layout.buttonsTop, layout.nextWidth, nextButton->height());
}
