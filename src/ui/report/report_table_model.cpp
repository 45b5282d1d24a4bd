/*
 * Serves the report tables from a cell function instead of stored data. reset sets the row count
 * and the function that gives the text of a row and column, and data asks that function for each
 * cell. Columns the isNumber predicate picks are right-aligned. The headers are fixed when the
 * model is built.
 */
#include "ui/report/report_table_model.h"

#include "ui/widgets/qt_text.h"

ReportTableModel::ReportTableModel(std::vector<std::string> headers, IsNumber isNumber, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)), isNumber_(std::move(isNumber)) {}

void ReportTableModel::reset(int rows, CellText cell) {
  beginResetModel();
  rows_ = rows;
  cell_ = std::move(cell);
  endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ReportTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(headers_.size());
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const {
  // Before the first reset there is no cell function, so every cell is empty.
  if (!index.isValid() || index.row() >= rows_ || !cell_) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return ToQString(cell_(index.row(), index.column()));
  if (role == Qt::TextAlignmentRole && isNumber_ && isNumber_(index.column()))
    return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers, other roles and sections beyond the headers fall back to the base class.
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= int(headers_.size()))
    return QAbstractTableModel::headerData(section, orientation, role);
  return ToQString(headers_[section]);
}
