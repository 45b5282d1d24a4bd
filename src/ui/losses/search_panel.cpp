/*
 * Builds the search panel and forwards its user actions as signals to the loss search logic, which
 * drives the panel back through the LossSearchView methods. buildColumn creates each column's
 * order button, search edit and grid and wires their signals. All three grids share dm's loss
 * source, so they share one current record. ShowSearchPanel and HideSearchPanel open and close the
 * panel through PickerFrame and disable or re-enable the loss panel's main buttons. PostToScreen
 * defers work to the event loop.
 */
#include "ui/losses/search_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "store/data_module.h"
#include "data/loss_search.h"
#include "ui/losses/entry_panel.h"
#include "ui/losses/panel_fonts.h"
#include "ui/losses/screen_color.h"
#include "ui/widgets/db_grid.h"
#include "ui/widgets/plain_edit.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

namespace {

// This is the panel's place inside the loss panel. ShowSearchPanel opens the panel there, and the
// constructor lays out against its size.
const QRect kSearchPanelPlace(9, 77, 758, 403);

// Unlike PickerFrame's helpers, these buttons use 13 px text in a caller-given enabled colour and
// never become the default button.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry,
                        const QColor& color) {
  auto* button = new QPushButton(ToQString(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(ArialFont(13, true));
  SetEnabledTextColor(button, color);
  button->setAutoDefault(false);
  button->setAccessibleName(button->text());
  button->setGeometry(geometry);
  return button;
}

}  // namespace

LossSearchPanel::LossSearchPanel(LossEntryPanel& panel, DataModule& dm)
    : PickerFrame(panel, "PainelPesquisaPerdas", "Panel55", "Pesquisa de Perdas"), panel_(panel) {
  grid->hide();  // the panel has a grid per column instead
  resize(kSearchPanelPlace.size());
  // The title bar is inset 4 px on each side: 758 - 8 = 750 px wide.
  titleBar->setGeometry(4, 4, kSearchPanelPlace.width() - 8, 22);

  // Columns are laid side by side: the date column runs from 8 to 158, the component column from
  // 164 to 494 and the supplier column from 500 to 750, leaving an 8 px margin inside the 758 px
  // panel.
  buildColumn(8, 150, "Data", "DATA", LossOrder::Date, orderByDateButton, dateEdit, dateGrid, "BotOrdData", "PesqData",
              "GradeData");
  buildColumn(164, 330, "Produtos / Componentes", "COMPONENTE", LossOrder::Component, orderByComponentButton,
              componentEdit, componentGrid, "BotProdcomp", "EditComponente", "GradeComp");
  buildColumn(500, 250, "Fornecedores", "FORNECEDOR", LossOrder::Supplier, orderBySupplierButton, supplierEdit,
              supplierGrid, "BotFornec", "EditFornecedor", "GradeForn");
  for (DBGrid* grid : {dateGrid, componentGrid, supplierGrid}) grid->setDataSource(&dm.losses.source());
  exitButton = MakeButton(this, "BotSairPesquisa", "Sair", QRect(650, 366, 100, 30), kScreenRed);
  // The filter below handles Enter on "Sair" itself.
  exitButton->installEventFilter(this);
  cancelButton = exitButton;  // no default button: Enter is "Sair"'s own
  // Beside "Sair", outside the tab order, so that nothing of the panel moves; F9 presses it.
  reportButton = MakeButton(this, "BotRelatorio", "Relat\xF3rio", QRect(544, 366, 100, 30), kScreenNavy);
  reportButton->setFocusPolicy(Qt::NoFocus);
  reportButton->setAccessibleDescription(QStringLiteral("F9"));
  auto* toReport = new QShortcut(QKeySequence(Qt::Key_F9), this);
  toReport->setObjectName(QStringLiteral("AtalhoRelatorioPesquisa"));
  // With this context, F9 fires only while the focus is inside the panel.
  toReport->setContext(Qt::WidgetWithChildrenShortcut);
  connect(toReport, &QShortcut::activated, reportButton, &QPushButton::click);

  QWidget* order[] = {dateGrid,          componentGrid,          supplierGrid,          dateEdit,  componentEdit,
                      supplierEdit,      orderByDateButton,      orderByComponentButton, orderBySupplierButton,
                      exitButton};
  // Each control is linked to the one after it: the grids, then the edits, then the order buttons,
  // then "Sair". PickerFrame's focusNextPrevChild wraps from "Sair" back into the panel.
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  connect(reportButton, &QPushButton::clicked, this, &LossSearchPanel::reportRequested);

  // Enter in an edit asks for its search (and goes no further).
  auto onEnter = [this](PlainEdit* edit, LossOrder column) {
    connect(edit, &PlainEdit::keyPressed, this, [this, column](QKeyEvent* event, bool* swallow) {
      // Keys other than Enter pass on to the edit unchanged.
      if (!IsEnterKey(event)) return;
      *swallow = true;
      emit searchRequested(column);
    });
  };
  onEnter(dateEdit, LossOrder::Date);
  onEnter(componentEdit, LossOrder::Component);
  onEnter(supplierEdit, LossOrder::Supplier);
}

LossSearchPanel::~LossSearchPanel() {
  // The three grids are detached from the shared loss source before the panel's children are
  // deleted.
  for (DBGrid* grid : {dateGrid, componentGrid, supplierGrid}) grid->setDataSource(nullptr);
}

void LossSearchPanel::buildColumn(int left, int width, const char* title, const char* field, LossOrder order,
                                  QPushButton*& button, PlainEdit*& edit, DBGrid*& grid, const char* buttonName,
                                  const char* editName, const char* gridName) {
  // Rows are stacked at y = 32 for the button, 62 for the edit and 88 for the grid. The grid is
  // 272 px tall, so it ends at 360, just above the bottom buttons at 366.
  button = MakeButton(this, buttonName, title, QRect(left, 32, width, 26), kScreenNavy);
  edit = new PlainEdit(this);
  edit->setObjectName(QString::fromLatin1(editName));
  edit->setFont(ArialFont(13, false));
  edit->setAccessibleName(button->text());
  edit->setGeometry(left, 62, width, 22);
  grid = new DBGrid(this);
  grid->setObjectName(QString::fromLatin1(gridName));
  grid->setAccessibleName(button->text());
  grid->setFont(ArialFont(13, false));
  grid->setReadOnly(true);
  grid->setGeometry(left, 88, width, 272);
  // The single column is 40 px narrower than the grid (150 - 40 = 110 for the date column), and
  // its title is the button caption with a leading space.
  grid->setColumns({{field, std::string(" ") + title, width - 40}});

  DBGrid* target = grid;
  connect(button, &QPushButton::clicked, this, [this, order, target] {
    emit orderRequested(order);
    // The focus moves to this column's grid only after the order request has been handled by
    // whatever is connected to the signal.
    target->setFocus(Qt::OtherFocusReason);
  });
  // Entering a search edit reports its column, for example so the search logic can prepare for
  // that column.
  connect(edit, &PlainEdit::focusEntered, this, [this, order] { emit editEntered(order); });
  // Enter in a grid goes to "Sair", so that a second Enter leaves the search.
  connect(grid, &DBGrid::keyPressed, this, [this](QKeyEvent* event, bool* swallow) {
    if (!IsEnterKey(event)) return;
    *swallow = true;
    exitButton->setFocus(Qt::OtherFocusReason);
  });
}

bool LossSearchPanel::eventFilter(QObject* watched, QEvent* event) {
  // Enter on "Sair" presses it.
  if (watched == exitButton && event->type() == QEvent::KeyPress &&
      IsEnterKey(static_cast<QKeyEvent*>(event)) && exitButton->isEnabled()) {
    exitButton->click();
    return true;
  }
  // All other events go on to the base class's filter.
  return PickerFrame::eventFilter(watched, event);
}

std::string LossSearchPanel::DateSearchText() { return FromQString(dateEdit->text()); }

std::string LossSearchPanel::ComponentSearchText() { return FromQString(componentEdit->text()); }

void LossSearchPanel::SetComponentSearchText(const std::string& text) { componentEdit->setText(ToQString(text)); }

std::string LossSearchPanel::SupplierSearchText() { return FromQString(supplierEdit->text()); }

void LossSearchPanel::Focus(SearchControl control) {
  QWidget* target = nullptr;
  switch (control) {
    case SearchControl::DateEdit: target = dateEdit; break;
    case SearchControl::ComponentEdit: target = componentEdit; break;
    case SearchControl::SupplierEdit: target = supplierEdit; break;
    case SearchControl::DateGrid: target = dateGrid; break;
    case SearchControl::ComponentGrid: target = componentGrid; break;
    case SearchControl::SupplierGrid: target = supplierGrid; break;
  }
  // A target that is hidden or disabled keeps the focus where it is.
  if (target && target->isVisible() && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
}

void LossSearchPanel::ShowSearchPanel() {
  // No control of the panel is given the focus: the panel takes it before "Pesquisa" goes
  // off, so that the focus does not pass to a field under the panel (running its handlers)
  // and Tab goes on to the panel's first control.
  openAt(kSearchPanelPlace, nullptr);
  // The loss panel's main buttons stay disabled while the search is open.
  DisableMainButtons();
}

void LossSearchPanel::HideSearchPanel() {
  EnableMainButtons();
  // The keyboard goes back to "Pesquisa", where the search was opened.
  const QWidget* focused = QApplication::focusWidget();
  // The focus is moved only when it is inside the panel, and it is moved before closePanel hides
  // it. A hidden widget that holds the focus makes Qt pass the focus on by itself.
  if (focused == this || isAncestorOf(focused)) panel_.searchButton->setFocus(Qt::OtherFocusReason);
  closePanel();
}

void LossSearchPanel::PostToScreen(std::function<void()> work) {
  // The queued call runs the work through RunHandler only after the current event has been
  // handled. Because this panel is the context object, Qt drops the call if the panel is deleted
  // first.
  QMetaObject::invokeMethod(this, [work = std::move(work)] { RunHandler(work); }, Qt::QueuedConnection);
}
