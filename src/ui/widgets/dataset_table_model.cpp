/*
 * Shows the rows of the cached dataset behind a data source as a Qt table model, kept up to date
 * by the source's events. rebuild turns the given columns, or every field, into a list of field
 * pointers and titles, and reads only the record count; cells are read in data on demand. Single
 * inserted or removed rows are passed to the view as such; anything that does not match the known
 * count resets the model. The syncing_ flag marks moves the model makes itself, so the selection
 * handler and syncSelection do not answer one another in a loop.
 */
#include "ui/widgets/dataset_table_model.h"

#include <QItemSelectionModel>
#include <exception>

#include "db/cached_dataset.h"
#include "db/data_source.h"
#include "db/field.h"
#include "platform/error_handler.h"
#include "ui/widgets/qt_text.h"

DataSetTableModel::DataSetTableModel(DataSource* source, QObject* parent) : QAbstractTableModel(parent) {
  // Binding subscribes to the source's events and resets the model, even when the source is
  // nullptr.
  setDataSource(source);
}

DataSetTableModel::~DataSetTableModel() {
  // Unsubscribing keeps the source from calling onEvent on a destroyed model.
  if (source_) source_->unsubscribe(subscription_);
}

void DataSetTableModel::setDataSource(DataSource* source) {
  // The same source keeps its subscription and causes no reset.
  if (source == source_) return;
  if (source_) source_->unsubscribe(subscription_);
  source_ = source;
  // A subscription of 0 stands for no source.
  subscription_ = source_ ? source_->subscribe([this](const DataEvent& event) { onEvent(event); }) : 0;
  resetAll();
}

CachedDataSet* DataSetTableModel::dataSet() const { return source_ ? source_->dataSet() : nullptr; }

void DataSetTableModel::setColumns(std::vector<GridColumn> columns) {
  givenColumns_ = std::move(columns);
  resetAll();
}

int DataSetTableModel::columnWidth(int column) const {
  // Columns made from every field carry no width, so they give -1 too.
  if (givenColumns_.empty() || column < 0 || column >= int(givenColumns_.size())) return -1;
  return givenColumns_[std::size_t(column)].width;
}

Field* DataSetTableModel::columnField(int column) const {
  if (column < 0 || column >= int(columns_.size())) return nullptr;
  return columns_[std::size_t(column)].field;
}

// Field pointers are looked up again on each reset, because a closed or reopened dataset may hold
// other fields; with the dataset closed there are no rows, and only the given columns, with no
// fields.
void DataSetTableModel::rebuild() {
  columns_.clear();
  rows_ = 0;
  CachedDataSet* data = dataSet();
  const bool open = data && data->active();
  // Title order: the given title, then the field's display label, then the field's name, then the
  // name the column asked for.
  auto titleOf = [](const Field* field, const std::string& given, const std::string& name) {
    if (!given.empty()) return ToQString(given);
    if (field && !field->displayLabel.empty()) return ToQString(field->displayLabel);
    return ToQString(field ? field->fieldName() : name);
  };
  if (givenColumns_.empty()) {
    if (open)
      for (int i = 0; i < data->fieldCount(); ++i) {
        Field* field = &data->field(i);
        columns_.push_back({field, titleOf(field, {}, {})});
      }
  } else {
    for (const GridColumn& given : givenColumns_) {
      Field* field = open ? data->findField(given.fieldName) : nullptr;
      // A field with a negative index is treated as not in the dataset. Example: a column asking
      // for a field the dataset lacks keeps its place, is titled by its given title or name, and
      // shows empty cells.
      if (field && field->index() < 0) field = nullptr;
      columns_.push_back({field, titleOf(field, given.title, given.fieldName)});
    }
  }
  if (open) rows_ = data->recordCount();
}

void DataSetTableModel::resetAll() {
  beginResetModel();
  rebuild();
  endResetModel();
  // The selection and the currentRowChanged listeners are brought to the dataset's row after every
  // reset.
  syncSelection();
  emit currentRowChanged(currentRow());
}

int DataSetTableModel::currentRow() const {
  CachedDataSet* data = dataSet();
  if (!data || !data->active() || data->isEmpty()) return -1;
  // recNo counts from 1: a dataset on its first record gives row 0.
  return data->recNo() - 1;
}

int DataSetTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataSetTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DataSetTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Field* field = columnField(index.column());
  CachedDataSet* data = dataSet();
  // The row is checked against the dataset's own count, not rows_.
  if (!field || !data || !data->active() || index.row() >= data->recordCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      try {
        const Value& value = data->valueAt(index.row(), field->index());
        // Display shows the field's display text; the editor gets its plain text. Any exception
        // from reading or converting the value leaves the cell empty.
        return ToQString(role == Qt::DisplayRole ? field->displayTextOf(value) : field->textOf(value));
      } catch (const std::exception&) {
        return {};
      }
    case Qt::TextAlignmentRole:
      // Integer, scaled and double fields align right; every other type aligns left.
      switch (field->type()) {
        case FieldType::Integer:
        case FieldType::Scaled:
        case FieldType::Double:
          return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        default:
          return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
      }
    default:
      return {};
  }
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Row headers are left to the base class.
  if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
  if (section < 0 || section >= int(columns_.size())) return {};
  if (role == Qt::DisplayRole) return columns_[std::size_t(section)].title;
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
  return {};
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags result = QAbstractTableModel::flags(index);
  const Field* field = columnField(index.column());
  // A read-only model, a column without a field and a blob column are not editable.
  if (!readOnly_ && field && field->type() != FieldType::Blob) result |= Qt::ItemIsEditable;
  return result;
}

bool DataSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || readOnly_) return false;
  Field* field = columnField(index.column());
  CachedDataSet* data = dataSet();
  if (!field || !data || !data->active()) return false;
  try {
    // The edit belongs to the clicked row: when the dataset stays on another row (a pending edit
    // was refused, for example), nothing is written.
    if (moveToRow(index.row()) != index.row()) return false;
    data->edit();
    field->setText(FromQString(value.toString()));
    return true;
  } catch (const std::exception& error) {
    HandleError(error);
    return false;
  }
}

int DataSetTableModel::moveToRow(int row) {
  CachedDataSet* data = dataSet();
  if (!data || !data->active()) return -1;
  const bool wasSyncing = syncing_;
  // The flag is set while the dataset moves, so the selection changes its events cause are not
  // taken as clicks; the old value is put back so that nested moves stay marked.
  syncing_ = true;
  try {
    // The dataset finishes a pending edit first, and keeps the row asked for right when
    // that drops a new record above it.
    if (row != currentRow()) data->moveTo(row);
  } catch (const std::exception& error) {
    HandleError(error);
  }
  syncing_ = wasSyncing;
  // The selection is put on the row the dataset actually ended on, which may differ from the row
  // asked for.
  syncSelection();
  return currentRow();
}

void DataSetTableModel::bindSelection(QItemSelectionModel* selection) {
  // Every connection from the old selection model to this model is dropped. selection_ is a
  // QPointer, so a destroyed selection model reads as nullptr.
  if (selection_) disconnect(selection_, nullptr, this, nullptr);
  selection_ = selection;
  if (!selection_) return;
  connect(selection_, &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            // Changes the model made itself, and a cleared current index, do not move the dataset.
            if (syncing_ || !current.isValid()) return;
            if (moveToRow(current.row()) != current.row())
              // The move was refused: the view finishes its click after this, so the
              // selection is put back on the dataset's row once the click is over.
              QMetaObject::invokeMethod(this, [this] { syncSelection(); }, Qt::QueuedConnection);
          });
  syncSelection();
}

void DataSetTableModel::syncSelection() {
  // While the model is moving things itself, the selection is left alone; the caller syncs it once
  // the flag is cleared.
  if (!selection_ || syncing_) return;
  const int row = currentRow();
  const QModelIndex now = selection_->currentIndex();
  // With no current row, or no rows or columns to select, the selection is cleared.
  if (row < 0 || row >= rows_ || columns_.empty()) {
    if (now.isValid()) {
      syncing_ = true;
      selection_->clear();
      syncing_ = false;
    }
    return;
  }
  // The selection is already on the row, so no signal is raised.
  if (now.isValid() && now.row() == row && selection_->isRowSelected(row, QModelIndex())) return;
  syncing_ = true;
  // The view's cursor keeps its column; column 0 is used when the view has no current index.
  const QModelIndex target = index(row, now.isValid() ? now.column() : 0);
  selection_->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  syncing_ = false;
}

void DataSetTableModel::fieldChanged(int row, int fieldIndex) {
  for (std::size_t c = 0; c < columns_.size(); ++c)
    if (columns_[c].field && columns_[c].field->index() == fieldIndex)
      emit dataChanged(index(row, int(c)), index(row, int(c)));
}

void DataSetTableModel::onEvent(const DataEvent& event) {
  CachedDataSet* data = dataSet();
  // The count after the change is read once and compared with rows_, the count before it.
  const int count = data && data->active() ? data->recordCount() : 0;
  switch (event.kind) {
    case DataChange::Opened:
    case DataChange::Closed:
    case DataChange::LayoutChanged:
      resetAll();
      return;
    case DataChange::RowInserted:
      // Only one row added at a known place is passed on as an insert. Example: with rows_ 10, a
      // count of 11 and row 10, the row is appended; a count of 12, or row 11, resets the model.
      if (count != rows_ + 1 || event.row < 0 || event.row > rows_) {
        resetAll();
        return;
      }
      {
        // The view moves its selection while rows come and go: that is not the user
        // choosing a row, so the dataset must not follow it.
        const bool wasSyncing = syncing_;
        syncing_ = true;
        beginInsertRows(QModelIndex(), event.row, event.row);
        rows_ = count;
        endInsertRows();
        syncing_ = wasSyncing;
      }
      break;
    case DataChange::RowRemoved:
      // A removal is passed on only when the count drops by exactly one and the row existed (0 to
      // rows_ - 1).
      if (count != rows_ - 1 || event.row < 0 || event.row >= rows_) {
        resetAll();
        return;
      }
      {
        const bool wasSyncing = syncing_;
        syncing_ = true;
        beginRemoveRows(QModelIndex(), event.row, event.row);
        rows_ = count;
        endRemoveRows();
        syncing_ = wasSyncing;
      }
      break;
    case DataChange::RecordChanged:
      // Every cell of that row is reported changed.
      if (event.row >= 0 && event.row < rows_ && !columns_.empty())
        emit dataChanged(index(event.row, 0), index(event.row, int(columns_.size()) - 1));
      break;
    case DataChange::FieldChanged:
      if (event.row >= 0 && event.row < rows_) fieldChanged(event.row, event.field);
      break;
    case DataChange::Moved:
      // The selection follows after the switch.
      emit currentRowChanged(currentRow());
      break;
    case DataChange::StateChanged: {
      // A change of dataset state repaints the current row only.
      const int row = currentRow();
      if (row >= 0 && row < rows_ && !columns_.empty())
        emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
      break;
    }
    case DataChange::UpdateRecord:
      // UpdateRecord changes neither rows nor selection, so it returns before the selection is
      // synced.
      return;
  }
  // Every event that does not return early ends with the selection moved to the dataset's row.
  syncSelection();
}
