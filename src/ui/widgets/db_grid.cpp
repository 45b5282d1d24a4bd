#include "ui/widgets/db_grid.h"

#include <QApplication>
#include <QHeaderView>

#include "ui/widgets/widget_support.h"

DBGrid::DBGrid(QWidget* parent) : DataControl(parent), model_(new DataSetTableModel(nullptr, this)) {
  setModel(model_);
  model_->bindSelection(selectionModel());
  setSelectionMode(QAbstractItemView::SingleSelection);
  setRowSelect(true);
  setReadOnly(false);
  setTabKeyNavigation(false);  // Tab leaves the grid, as in the rest of the window
  setWordWrap(false);
  // Fixed row heights: nothing is measured per row, whatever the number of rows.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->hide();
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);
  connect(model_, &QAbstractItemModel::modelReset, this, &DBGrid::applyWidths);
  connect(model_, &DataSetTableModel::currentRowChanged, this, [this](int row) {
    if (row >= 0) scrollTo(model_->index(row, qMax(0, currentIndex().column())));
  });
  focusConnection_ = connect(qApp, &QApplication::focusChanged, this, &DBGrid::focusChanged);
}

// The focus leaves a grid that is being destroyed only in the widget's own destructor, when
// the grid's part of the object is gone: no focus change may reach it then.
DBGrid::~DBGrid() { disconnect(focusConnection_); }

void DBGrid::setReadOnly(bool readOnly) {
  model_->setReadOnly(readOnly);
  setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                           : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
}

void DBGrid::setRowSelect(bool rowSelect) {
  setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void DBGrid::applyWidths() {
  for (int c = 0; c < model_->columnCount(); ++c) {
    const int width = model_->columnWidth(c);
    if (width >= 0) horizontalHeader()->resizeSection(c, width);
  }
}

void DBGrid::focusChanged(QWidget* old, QWidget* now) {
  // A box or menu over the window, or another window, takes the focus for a moment only.
  if (!now || now->window() != window()) return;
  const bool inside = now == this || isAncestorOf(now);
  if (inside && !entered_) {
    entered_ = true;
    reportFocusEntered();
  } else if (!inside && entered_) {
    entered_ = false;
    reportFocusLeft();
  }
}
