#pragma once
// A cached dataset seen through its data source as a Qt table model: one row per cached
// row, one column per chosen field (or every field). Cells are read only for the rows on
// screen, so a reset costs nothing per row. An edited cell is written through the field
// (the dataset moves to that row and enters Edit state). Bound to the view's selection
// model, the current row follows the dataset and the dataset follows the view.
#include <QAbstractTableModel>
#include <QPointer>
#include <string>
#include <vector>

class CachedDataSet;
class DataSource;
class Field;
class QItemSelectionModel;
struct DataEvent;

struct GridColumn {
  std::string fieldName;
  std::string title;  // CP1252; empty: the field's display label, else its name
  int width = -1;     // pixels; negative: the view's default
};

class DataSetTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit DataSetTableModel(DataSource* source = nullptr, QObject* parent = nullptr);
  ~DataSetTableModel() override;

  // The data source must outlive the model, or be unbound first (nullptr).
  void setDataSource(DataSource* source);
  DataSource* dataSource() const { return source_; }
  CachedDataSet* dataSet() const;

  // The columns shown; empty: every field of the open dataset, in order.
  void setColumns(std::vector<GridColumn> columns);
  const std::vector<GridColumn>& columns() const { return givenColumns_; }
  // Width wished for a column (-1: none given).
  int columnWidth(int column) const;
  // The field a column shows, nullptr while the dataset is closed or lacks it.
  Field* columnField(int column) const;

  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool isReadOnly() const { return readOnly_; }

  // The dataset's current row, -1 when closed or empty.
  int currentRow() const;
  // Moves the dataset to `row` as a click would (the dataset finishes a pending edit
  // first). Errors go to the general error handler. Returns the row the dataset is on
  // afterwards.
  int moveToRow(int row);
  // Keeps `selection` (of a view on this model) on the dataset's current row, and moves
  // the dataset when the view's current row changes.
  void bindSelection(QItemSelectionModel* selection);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  // The dataset's current row changed (or the rows were read again).
  void currentRowChanged(int row);

 private:
  struct Column {
    Field* field = nullptr;
    QString title;
  };
  void onEvent(const DataEvent& event);
  void rebuild();  // inside begin/endResetModel
  void resetAll();
  void fieldChanged(int row, int fieldIndex);
  void syncSelection();

  DataSource* source_ = nullptr;
  int subscription_ = 0;
  std::vector<GridColumn> givenColumns_;
  std::vector<Column> columns_;
  int rows_ = 0;
  bool readOnly_ = false;
  QPointer<QItemSelectionModel> selection_;
  bool syncing_ = false;  // the model itself is moving the selection or the dataset
};
