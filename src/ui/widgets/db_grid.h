#pragma once
// A grid over a data source (a TDBGrid): the rows of its cached dataset with chosen
// columns (titles and widths), the current row highlighted and kept in step with the
// dataset; arrow and page keys and clicks move the dataset. Enter is left to the window
// (its default button) unless a keyPressed handler takes it. Editable unless read-only:
// a cell typed into is written into the field of that row.
#include <QTableView>
#include <vector>
#include "ui/widgets/data_control.h"
#include "ui/widgets/dataset_table_model.h"

class DataSource;

class DBGrid : public DataControl<DBGrid, QTableView> {
  Q_OBJECT
 public:
  explicit DBGrid(QWidget* parent = nullptr);
  ~DBGrid() override;

  // The data source must outlive the grid, or be unbound first (nullptr).
  void setDataSource(DataSource* source) { model_->setDataSource(source); }
  DataSource* dataSource() const { return model_->dataSource(); }
  // Columns by field name with their titles (CP1252) and widths; empty: every field.
  void setColumns(std::vector<GridColumn> columns) { model_->setColumns(std::move(columns)); }
  void setReadOnly(bool readOnly);
  bool isReadOnly() const { return model_->isReadOnly(); }
  // Whole-row selection (the default) or a cell cursor within the current row.
  void setRowSelect(bool rowSelect);
  // setPopupMenu: the menu a right click opens after contextPopup (DataControl).

  DataSetTableModel* dataModel() const { return model_; }
  // The dataset's current row, -1 when closed or empty.
  int currentRow() const { return model_->currentRow(); }

 signals:
  // Every key press before the grid handles it; set *swallow to drop the key.
  void keyPressed(QKeyEvent* event, bool* swallow);
  // The focus came into the grid (or its cell editor) from another control of the window.
  void focusEntered();
  // The focus went from the grid (and its cell editor) to another control of the window.
  void focusLeft();
  void contextPopup(const QPoint& pos);

 protected:
  // DataControl: the grid follows the window's focus itself (its cell editor is part of it).
  bool enterFocus() override { return false; }
  void leaveFocus(Qt::FocusReason, const std::function<void()>&) override {}

 private:
  void applyWidths();
  void focusChanged(QWidget* old, QWidget* now);

  DataSetTableModel* model_;
  QMetaObject::Connection focusConnection_;
  bool entered_ = false;
};
