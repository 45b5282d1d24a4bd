#pragma once
// A read-only table of the report (the losses, the totals): headers and a function that
// gives each cell's text (CP1252) on demand, so that a year of losses is shown without
// making a text per cell first. Number columns align right.
#include <QAbstractTableModel>

#include <functional>
#include <string>
#include <vector>

class ReportTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using CellText = std::function<std::string(int row, int column)>;
  using IsNumber = std::function<bool(int column)>;

  ReportTableModel(std::vector<std::string> headers, IsNumber isNumber, QObject* parent = nullptr);

  // Replaces the rows: `rows` of them, each cell given by `cell`.
  void reset(int rows, CellText cell);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<std::string> headers_;
  IsNumber isNumber_;
  int rows_ = 0;
  CellText cell_;
};
