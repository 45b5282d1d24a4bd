/*
 * Lays the loss report out in pages and paints it on any paged device; WriteLossReportPdf paints
 * it to an A4 landscape PDF. ReportPainter first turns the document into a flat list of blocks:
 * the loss table's header and rows, two titled totals tables, then the chart. paginate splits
 * these blocks into pages by height and repeats a table's header on a continued page. paint then
 * draws each page's header, footer and blocks from the top. Each row is one tab-separated line
 * whose cells are cut using precomputed character advances.
 */
#include "ui/report/loss_report_pdf.h"

#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTextOption>

#include <memory>

#include "platform/dates.h"
#include "platform/text.h"
#include "ui/losses/panel_fonts.h"
#include "ui/report/loss_report_chart.h"
#include "ui/widgets/qt_text.h"

namespace {

// Widths of the loss table's columns, in hundredths of the line.
constexpr int kLossColumnShare[] = {6, 16, 8, 9, 11, 9, 7, 5, 3, 14, 5, 7};
// The totals' columns: name, number of losses, quantities per unit.
constexpr int kTotalsColumnShare[] = {55, 10, 35};

// What one block draws; paginate and paintBlock both switch on it, and height gives each kind its
// vertical size.
enum class Kind { LossHead, Loss, Title, TotalsHead, MotiveTotal, ComponentTotal, Chart };

// index picks the row of doc_.rows for Loss, of a totals list for MotiveTotal and ComponentTotal,
// and which of the two headings for Title.
struct Block {
  Kind kind;
  int index = 0;  // the row of the losses or of the totals
};

QString Latin(const std::string& cp1252) { return ToQString(cp1252); }

// The advance of each CP1252 character in a font, so that a cell is cut to its column by
// adding numbers instead of laying the text out (thousands of cells per report).
struct Advances {
  // Each of the 256 CP1252 codes is mapped to Unicode and measured once on the target device, so
  // the advances are in device dots.
  Advances(const QFont& font, QPaintDevice* device) {
    const QFontMetricsF metrics(font, device);
    for (int c = 0; c < 256; ++c) of[c] = metrics.horizontalAdvance(QChar(char16_t(Cp1252ToUnicode(c))));
    ellipsis = metrics.horizontalAdvance(QChar(0x2026));
  }
  // The text, or as much of it as fits `width` followed by an ellipsis; tabs become blanks.
  QString fit(std::string text, qreal width) const {
    // Tabs become blanks because a tab separates the columns in the painted line.
    for (char& c : text)
      if (c == '\t') c = ' ';
    qreal total = 0;
    for (unsigned char c : text) total += of[c];
    if (total <= width) return ToQString(text);
    std::size_t keep = 0;
    // Counting starts from the ellipsis's width, so the kept prefix plus the ellipsis fits. With
    // width 50, an ellipsis of 6 and characters of 10, four characters are kept (46).
    qreal used = ellipsis;
    while (keep < text.size() && used + of[static_cast<unsigned char>(text[keep])] <= width)
      used += of[static_cast<unsigned char>(text[keep++])];
    return ToQString(text.substr(0, keep)) + QChar(0x2026);
  }
  qreal of[256];
  qreal ellipsis = 0;
};

class ReportPainter {
 public:
  ReportPainter(QPagedPaintDevice& device, const LossReportDocument& document)
      : device_(device), doc_(document), painter_(&device) {
    // Device dots per millimetre: at the PDF's 150 dpi about 5.9, so the margin is 59 dots.
    const double mm = device.logicalDpiX() / 25.4;
    margin_ = int(10 * mm);
    width_ = device.width() - 2 * margin_;
    top_ = margin_ + int(22 * mm);      // below the header
    bottom_ = device.height() - margin_ - int(6 * mm);  // above the page number
    body_ = ArialPointFont(7.5, false);
    bold_ = ArialPointFont(7.5, true);
    // Rows are 1.2 text lines high; a quarter of this is the cell padding used by MakeColumns and
    // paintCells.
    rowHeight_ = QFontMetrics(body_, &device).height() * 6 / 5;
    bodyAdvances_ = std::make_unique<Advances>(body_, &device);
    boldAdvances_ = std::make_unique<Advances>(bold_, &device);
    titleFont_ = ArialPointFont(13, true);
    headerFont_ = ArialPointFont(9, false);
    titleAscent_ = QFontMetrics(titleFont_, &device).ascent();
    headerLine_ = QFontMetrics(headerFont_, &device).height();
    headerLines_[0] = QStringLiteral("CNPJ: ") + Latin(doc_.storeCnpj) + QStringLiteral("     Per\u00EDodo: ") +
                      Latin(DescribePeriod(doc_.filter)) + QStringLiteral("     Perdas: ") +
                      QString::number(doc_.totals.losses);
    headerLines_[1] = Latin(DescribeFilter(doc_.filter));
    issued_ = QStringLiteral("Emitido em ") + Latin(FormatDateBr(Today()));
    lossColumns_ = MakeColumns(kLossColumnShare, &IsNumberColumn);
    totalsColumns_ = MakeColumns(kTotalsColumnShare, &TotalsNumber);
  }

  bool paint() {
    // If the painter could not begin on the device, nothing is painted and false is returned.
    if (!painter_.isActive()) return false;
    // Paging is done before anything is drawn, because each footer shows the total page count.
    paginate();
    for (std::size_t page = 0; page < pages_.size(); ++page) {
      if (page) device_.newPage();
      paintHeader(int(page) + 1);
      int y = top_;
      for (const Block& block : pages_[page]) y += paintBlock(block, y);
    }
    // The result of end() is what the report's success depends on.
    return painter_.end();
  }

 private:
  int height(Kind kind) const {
    switch (kind) {
      case Kind::Title: return rowHeight_ * 2;
      // The chart takes the whole body height, so paginate always puts it on a page of its own,
      // the last one.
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

    // The first page exists before the loop so that pages_.back() is always valid.
    pages_.emplace_back();
    int y = top_;
    Kind head = Kind::LossHead;
    for (const Block& block : blocks) {
      // Remembers the last table header passed, so the header that is repeated belongs to the
      // table that is being continued.
      if (block.kind == Kind::LossHead || block.kind == Kind::TotalsHead) head = block.kind;
      // A title keeps its table's header and first row with it.
      const int needed = height(block.kind) + (block.kind == Kind::Title ? 2 * rowHeight_ : 0);
      // A block that does not fit starts a new page, unless the page is still empty, so a block
      // taller than the body is still placed.
      if (y + needed > bottom_ && !pages_.back().empty()) {
        pages_.emplace_back();
        y = top_;
        // Only row blocks get the header again; a header or title that opens a page is placed as
        // it is.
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
    painter_.setFont(titleFont_);
    // drawText takes a baseline, so the title's ascent moves it down to sit within the top margin.
    int y = margin_ + titleAscent_;
    painter_.drawText(margin_, y, QStringLiteral("Relat\u00F3rio de Perdas"));
    painter_.setFont(headerFont_);
    const int line = headerLine_;
    y += line + line / 3;
    painter_.drawText(margin_, y, headerLines_[0]);
    y += line;
    painter_.drawText(margin_, y, headerLines_[1]);
    y += line / 2;
    painter_.drawLine(margin_, y, margin_ + width_, y);

    painter_.setFont(body_);
    // The body font is now set, so the first table row need not set it again.
    fontSet_ = 1;
    const QString number = QStringLiteral("P\u00E1gina %1 de %2").arg(page).arg(pages_.size());
    const int footer = device_.height() - margin_;
    // The same rectangle holds the page number on the right and the date of issue on the left.
    painter_.drawText(QRect(margin_, footer - rowHeight_, width_, rowHeight_), Qt::AlignRight | Qt::AlignBottom,
                      number);
    painter_.drawText(QRect(margin_, footer - rowHeight_, width_, rowHeight_), Qt::AlignLeft | Qt::AlignBottom,
                      issued_);
  }

  // The columns of a table: their widths, and one tab stop per column after the first (at
  // its left, or at its right for numbers), so that a line is laid out once, not per cell.
  struct Columns {
    std::vector<int> widths;
    QTextOption option;
  };
  template <std::size_t N>
  Columns MakeColumns(const int (&shares)[N], bool (*isNumber)(int)) const {
    Columns columns;
    const int pad = rowHeight_ / 4;
    // The text layout scales tab positions from the screen's resolution to the device's,
    // so they are given at the screen's.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Tab positions are scaled by screen dpi over device dpi: at 96 and 150, a tab at 500 device
    // dots is given as 320. With no primary screen, 96 is used.
    const qreal toScreen = (screen ? qRound(screen->logicalDotsPerInchX()) : 96) / qreal(device_.logicalDpiX());
    QList<QTextOption::Tab> tabs;
    int x = 0;
    for (std::size_t c = 0; c < N; ++c) {
      // Integer shares of the line: a width_ of 1636 and a share of 6 give 98 dots.
      const int w = width_ * shares[c] / 100;
      // The first column starts at the rectangle's left, so only later columns need a tab stop;
      // number columns stop at their right edge less the padding.
      if (c)
        tabs.append(isNumber(int(c)) ? QTextOption::Tab((x + w - pad) * toScreen, QTextOption::RightTab)
                                     : QTextOption::Tab((x + pad) * toScreen, QTextOption::LeftTab));
      // The width a cell is cut to, with the padding off both sides.
      columns.widths.push_back(w - 2 * pad);
      x += w;
    }
    columns.option = QTextOption(Qt::AlignLeft | Qt::AlignVCenter);
    columns.option.setWrapMode(QTextOption::NoWrap);
    columns.option.setTabs(tabs);
    return columns;
  }

  void paintCells(int y, const Columns& columns, const std::vector<std::string>& cells, bool bold) {
    const Advances& advances = bold ? *boldAdvances_ : *bodyAdvances_;
    QString line;
    // Stops at whichever is shorter, the columns or the cells, so extra cells are dropped.
    for (std::size_t c = 0; c < columns.widths.size() && c < cells.size(); ++c) {
      if (c) line += QLatin1Char('\t');
      line += advances.fit(cells[c], columns.widths[c]);
    }
    // The font is changed only when the block needs a different one, which saves a setFont on most
    // rows.
    if (fontSet_ != (bold ? 2 : 1)) {
      painter_.setFont(bold ? bold_ : body_);
      fontSet_ = bold ? 2 : 1;
    }
    const int pad = rowHeight_ / 4;
    // The rectangle starts one padding in, matching the padding of the tab stops in the later
    // columns.
    painter_.drawText(QRectF(margin_ + pad, y, width_ - pad, rowHeight_), line, columns.option);
  }

  // Only the loss count is right-aligned; the quantities column is text and stays left-aligned.
  static bool TotalsNumber(int column) { return column == 1; }

  int paintBlock(const Block& block, int y) {
    switch (block.kind) {
      case Kind::LossHead:
        paintCells(y, lossColumns_, LossReportHeaders(), true);
        painter_.drawLine(margin_, y + rowHeight_, margin_ + width_, y + rowHeight_);
        break;
      case Kind::Loss:
        paintCells(y, lossColumns_, LossReportCells(doc_.rows[block.index]), false);
        break;
      case Kind::Title:
        painter_.setFont(ArialPointFont(10, true));
        // The heading font is neither body_ nor bold_, so 0 makes the next table row set its own
        // font.
        fontSet_ = 0;
        // The title is aligned to the bottom of its double height, so it sits just above its table
        // with space above.
        painter_.drawText(QRect(margin_, y, width_, height(Kind::Title)), Qt::AlignLeft | Qt::AlignBottom,
                          block.index == 0 ? QStringLiteral("Totais por motivo")
                                           : QStringLiteral("Totais por componente"));
        break;
      case Kind::TotalsHead:
        paintCells(y, totalsColumns_, {"", "Perdas", "Quantidades por unidade"}, true);
        painter_.drawLine(margin_, y + rowHeight_, margin_ + width_, y + rowHeight_);
        break;
      case Kind::MotiveTotal:
      case Kind::ComponentTotal: {
        const LossTotal& total = block.kind == Kind::MotiveTotal ? doc_.totals.byMotive[block.index]
                                                                 : doc_.totals.byComponent[block.index];
        paintCells(y, totalsColumns_, {total.name, std::to_string(total.losses), FormatQuantities(total.quantities)},
                   false);
        break;
      }
      case Kind::Chart:
        paintChart(QRect(margin_, y, width_, height(Kind::Chart)));
        break;
    }
    // The height returned must match what paginate counted, or the blocks would overrun bottom_.
    return height(block.kind);
  }

  void paintChart(const QRect& target) {
    QGraphicsScene scene;
    // addItem gives the chart to the scene, and the scene deletes it when it is destroyed at the
    // end of this function.
    QChart* chart = MakeLossChart(doc_.totals.monthly);  // the scene owns it
    scene.addItem(chart);
    // The chart is laid out 1100 units wide with the target's proportions, then scaled into the
    // target: a 1636 by 1000 target gives 1100 by 672.
    const QSizeF size(1100, 1100.0 * target.height() / target.width());
    chart->resize(size);
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    scene.render(&painter_, target, scene.sceneRect(), Qt::KeepAspectRatio);
  }

  QPagedPaintDevice& device_;
  const LossReportDocument& doc_;
  QPainter painter_;
  int margin_ = 0, width_ = 0, top_ = 0, bottom_ = 0, rowHeight_ = 0;
  QFont body_, bold_, titleFont_, headerFont_;
  int titleAscent_ = 0, headerLine_ = 0;
  QString headerLines_[2], issued_;
  std::unique_ptr<Advances> bodyAdvances_, boldAdvances_;
  Columns lossColumns_, totalsColumns_;
  int fontSet_ = 0;  // the painter's font: 1 body_, 2 bold_, 0 another
  std::vector<std::vector<Block>> pages_;
};

}  // namespace

// The painter serves a single paint; the result is true only when painting both began and ended.
bool PaintLossReport(QPagedPaintDevice& device, const LossReportDocument& document) {
  return ReportPainter(device, document).paint();
}

bool WriteLossReportPdf(const QString& path, const LossReportDocument& document) {
  QPdfWriter writer(path);
  // Zero page margins, because ReportPainter keeps its own 10 mm margin.
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
  // At 150 dpi an A4 landscape page is about 1754 by 1240 dots, which sets the ReportPainter sizes
  // above.
  writer.setResolution(150);
  writer.setTitle(QStringLiteral("Relat\u00F3rio de Perdas"));
  writer.setCreator(QStringLiteral("KESTRODA - Perdas"));
  return PaintLossReport(writer, document);
}
