#include "ui/report/loss_report_pdf.h"

#include <QGraphicsScene>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

#include "platform/dates.h"
#include "ui/report/loss_report_chart.h"
#include "ui/widgets/qt_text.h"

namespace {

// Widths of the loss table's columns, in hundredths of the line.
constexpr int kLossColumnShare[] = {6, 16, 8, 9, 11, 9, 7, 5, 3, 14, 5, 7};
// The totals' columns: name, number of losses, quantities per unit.
constexpr int kTotalsColumnShare[] = {55, 10, 35};

enum class Kind { LossHead, Loss, Title, TotalsHead, MotiveTotal, ComponentTotal, Chart };

struct Block {
  Kind kind;
  int index = 0;  // the row of the losses or of the totals
};

QFont Font(double points, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QString Latin(const std::string& cp1252) { return ToQString(cp1252); }

class ReportPainter {
 public:
  ReportPainter(QPagedPaintDevice& device, const LossReportDocument& document)
      : device_(device), doc_(document), painter_(&device) {
    const double mm = device.logicalDpiX() / 25.4;
    margin_ = int(10 * mm);
    width_ = device.width() - 2 * margin_;
    top_ = margin_ + int(22 * mm);      // below the header
    bottom_ = device.height() - margin_ - int(6 * mm);  // above the page number
    body_ = Font(7.5, false);
    bold_ = Font(7.5, true);
    rowHeight_ = QFontMetrics(body_, &device).height() * 6 / 5;
  }

  bool paint() {
    if (!painter_.isActive()) return false;
    paginate();
    for (std::size_t page = 0; page < pages_.size(); ++page) {
      if (page) device_.newPage();
      paintHeader(int(page) + 1);
      int y = top_;
      for (const Block& block : pages_[page]) y += paintBlock(block, y);
    }
    return painter_.end();
  }

 private:
  int height(Kind kind) const {
    switch (kind) {
      case Kind::Title: return rowHeight_ * 2;
      case Kind::Chart: return bottom_ - top_;
      default: return rowHeight_;
    }
  }

  // Blocks into pages; a table that goes on to another page starts it with its header again.
  void paginate() {
    std::vector<Block> blocks;
    blocks.push_back({Kind::LossHead});
    for (std::size_t i = 0; i < doc_.rows.size(); ++i) blocks.push_back({Kind::Loss, int(i)});
    blocks.push_back({Kind::Title, 0});
    blocks.push_back({Kind::TotalsHead});
    for (std::size_t i = 0; i < doc_.totals.byMotive.size(); ++i) blocks.push_back({Kind::MotiveTotal, int(i)});
    blocks.push_back({Kind::Title, 1});
    blocks.push_back({Kind::TotalsHead});
    for (std::size_t i = 0; i < doc_.totals.byComponent.size(); ++i)
      blocks.push_back({Kind::ComponentTotal, int(i)});
    blocks.push_back({Kind::Chart});

    pages_.emplace_back();
    int y = top_;
    Kind head = Kind::LossHead;
    for (const Block& block : blocks) {
      if (block.kind == Kind::LossHead || block.kind == Kind::TotalsHead) head = block.kind;
      // A title keeps its table's header and first row with it.
      const int needed = height(block.kind) + (block.kind == Kind::Title ? 2 * rowHeight_ : 0);
      if (y + needed > bottom_ && !pages_.back().empty()) {
        pages_.emplace_back();
        y = top_;
        if (block.kind == Kind::Loss || block.kind == Kind::MotiveTotal || block.kind == Kind::ComponentTotal) {
          pages_.back().push_back({head});
          y += rowHeight_;
        }
      }
      pages_.back().push_back(block);
      y += height(block.kind);
    }
  }

  void paintHeader(int page) {
    painter_.setPen(Qt::black);
    const QFontMetrics titleMetrics(Font(13, true), &device_);
    painter_.setFont(Font(13, true));
    int y = margin_ + titleMetrics.ascent();
    painter_.drawText(margin_, y, QStringLiteral("Relat\u00F3rio de Perdas"));
    painter_.setFont(Font(9, false));
    const int line = QFontMetrics(Font(9, false), &device_).height();
    y += line + line / 3;
    painter_.drawText(margin_, y,
                      QStringLiteral("CNPJ: ") + Latin(doc_.storeCnpj) + QStringLiteral("     Per\u00EDodo: ") +
                          Latin(DescribePeriod(doc_.filter)) + QStringLiteral("     Perdas: ") +
                          QString::number(doc_.totals.losses));
    y += line;
    painter_.drawText(margin_, y, Latin(DescribeFilter(doc_.filter)));
    y += line / 2;
    painter_.drawLine(margin_, y, margin_ + width_, y);

    painter_.setFont(body_);
    const QString number = QStringLiteral("P\u00E1gina %1 de %2").arg(page).arg(pages_.size());
    const int footer = device_.height() - margin_;
    painter_.drawText(QRect(margin_, footer - rowHeight_, width_, rowHeight_), Qt::AlignRight | Qt::AlignBottom,
                      number);
    painter_.drawText(QRect(margin_, footer - rowHeight_, width_, rowHeight_), Qt::AlignLeft | Qt::AlignBottom,
                      QStringLiteral("Emitido em ") + Latin(FormatDateBr(Today())));
  }

  // The cells of one line in columns of the given shares; numbers aligned right.
  template <std::size_t N>
  void paintCells(int y, const int (&shares)[N], const std::vector<std::string>& cells, bool bold,
                  bool (*isNumber)(int)) {
    painter_.setFont(bold ? bold_ : body_);
    const QFontMetrics metrics(bold ? bold_ : body_, &device_);
    const int pad = rowHeight_ / 4;
    int x = margin_;
    for (std::size_t c = 0; c < N && c < cells.size(); ++c) {
      const int w = width_ * shares[c] / 100;
      const QString text = metrics.elidedText(Latin(cells[c]), Qt::ElideRight, w - 2 * pad);
      const Qt::Alignment align = (isNumber && isNumber(int(c)) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
      painter_.drawText(QRect(x + pad, y, w - 2 * pad, rowHeight_), int(align) | Qt::TextDontClip, text);
      x += w;
    }
  }

  static bool TotalsNumber(int column) { return column == 1; }

  int paintBlock(const Block& block, int y) {
    switch (block.kind) {
      case Kind::LossHead:
        paintCells(y, kLossColumnShare, LossReportHeaders(), true, &IsNumberColumn);
        painter_.drawLine(margin_, y + rowHeight_, margin_ + width_, y + rowHeight_);
        break;
      case Kind::Loss:
        paintCells(y, kLossColumnShare, LossReportCells(doc_.rows[block.index]), false, &IsNumberColumn);
        break;
      case Kind::Title:
        painter_.setFont(Font(10, true));
        painter_.drawText(QRect(margin_, y, width_, height(Kind::Title)), Qt::AlignLeft | Qt::AlignBottom,
                          block.index == 0 ? QStringLiteral("Totais por motivo")
                                           : QStringLiteral("Totais por componente"));
        break;
      case Kind::TotalsHead:
        paintCells(y, kTotalsColumnShare, {"", "Perdas", "Quantidades por unidade"}, true, &TotalsNumber);
        painter_.drawLine(margin_, y + rowHeight_, margin_ + width_, y + rowHeight_);
        break;
      case Kind::MotiveTotal:
      case Kind::ComponentTotal: {
        const LossTotal& total = block.kind == Kind::MotiveTotal ? doc_.totals.byMotive[block.index]
                                                                 : doc_.totals.byComponent[block.index];
        paintCells(y, kTotalsColumnShare, {total.name, std::to_string(total.losses), FormatQuantities(total.quantities)},
                   false, &TotalsNumber);
        break;
      }
      case Kind::Chart:
        paintChart(QRect(margin_, y, width_, height(Kind::Chart)));
        break;
    }
    return height(block.kind);
  }

  void paintChart(const QRect& target) {
    QGraphicsScene scene;
    QChart* chart = MakeLossChart(doc_.totals.monthly);  // the scene owns it
    scene.addItem(chart);
    const QSizeF size(1100, 1100.0 * target.height() / target.width());
    chart->resize(size);
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    scene.render(&painter_, target, scene.sceneRect(), Qt::KeepAspectRatio);
  }

  QPagedPaintDevice& device_;
  const LossReportDocument& doc_;
  QPainter painter_;
  int margin_ = 0, width_ = 0, top_ = 0, bottom_ = 0, rowHeight_ = 0;
  QFont body_, bold_;
  std::vector<std::vector<Block>> pages_;
};

}  // namespace

bool PaintLossReport(QPagedPaintDevice& device, const LossReportDocument& document) {
  return ReportPainter(device, document).paint();
}

bool WriteLossReportPdf(const QString& path, const LossReportDocument& document) {
  QPdfWriter writer(path);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
  writer.setResolution(150);
  writer.setTitle(QStringLiteral("Relat\u00F3rio de Perdas"));
  writer.setCreator(QStringLiteral("KESTRODA - Perdas"));
  return PaintLossReport(writer, document);
}
