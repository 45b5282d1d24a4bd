/*
 * Reads, writes and fits to the screen the manual window's placement, which is stored as six
 * fixed-column text lines. Loading reads the whole file and passes it to ParseManualPlacement,
 * where ReadLine matches each line's label to one field through ValueFor. Saving writes
 * ManualPlacementText, built from the same labels and columns, so what is written parses back.
 * FitToScreen works on any placement.
 */
#include "app/manual_placement.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/suite_file.h"
#include "platform/suite_paths.h"

const char* const kManualPlacementFile = "c:\\kestroda\\Tutorial.ini";

namespace {

constexpr std::size_t kLabelWidth = 23;
// Column 25 leaves column 24 as the separator, the space ManualPlacementText writes after each
// label.
constexpr std::size_t kValueColumn = 25;  // 1-based

const char* const kTitle = "POSICAO E FORMATO DO TUTORIAL";
const char* const kRule = "=============================";
const char* const kTopLabel = "MARGEM SUPERIOR.......:";
const char* const kLeftLabel = "MARGEM ESQUERDA.......:";
const char* const kHeightLabel = "ALTURA................:";
const char* const kWidthLabel = "LARGURA...............:";

int* ValueFor(std::string_view label, ManualPlacement& placement) {
  if (label == kTopLabel) return &placement.top;
  if (label == kLeftLabel) return &placement.left;
  if (label == kHeightLabel) return &placement.height;
  if (label == kWidthLabel) return &placement.width;
  return nullptr;
}

void ReadLine(std::string_view line, ManualPlacement& placement) {
  if (line.size() < kLabelWidth) return;
  int* value = ValueFor(line.substr(0, kLabelWidth), placement);
  if (!value) return;
  // A label line of only 23 or 24 characters passes an empty text to ParseWholeNumber.
  const std::string_view text = line.size() >= kValueColumn ? line.substr(kValueColumn - 1) : std::string_view();
  const auto number = ParseWholeNumber(text);
  // The range check keeps a parsed number that does not fit in int from being stored.
  if (number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max())
    *value = static_cast<int>(*number);
}

}  // namespace

ManualPlacement ParseManualPlacement(std::string_view text, ManualPlacement start) {
  // Lines end in CR LF, LF or CR alone.
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    ReadLine(text.substr(0, end), start);
    if (end == std::string_view::npos) break;
    // CR followed by LF counts as one line end, so "a\r\nb" gives two lines with no empty one
    // between.
    const std::size_t next = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? end + 2 : end + 1;
    text.remove_prefix(next);
  }
  return start;
}

std::string PlacementNumber(int value) {
  char buffer[16];
  // %.3d pads to three digits with the sign outside: 95 gives 095, -8 gives -008.
  std::snprintf(buffer, sizeof buffer, "%.3d", value);
  return buffer;
}

std::string ManualPlacementText(const ManualPlacement& placement) {
  const auto line = [](const char* label, int value) { return std::string(label) + " " + PlacementNumber(value) + "\r\n"; };
  return std::string(kTitle) + "\r\n" + kRule + "\r\n" + line(kTopLabel, placement.top) +
         line(kLeftLabel, placement.left) + line(kHeightLabel, placement.height) + line(kWidthLabel, placement.width);
}

ManualPlacement FitToScreen(const ManualPlacement& placement, const ScreenArea& screen) {
  constexpr int kMinWidth = 200, kMinHeight = 160;  // the subject, some text and the buttons
  constexpr int kOnScreen = 100;
  ManualPlacement fitted;
  // The upper bound is never below the minimum, so a screen narrower than 200 still gives a width
  // of 200.
  fitted.width = std::clamp(placement.width, kMinWidth, std::max(kMinWidth, screen.width));
  fitted.height = std::clamp(placement.height, kMinHeight, std::max(kMinHeight, screen.height));
  // In 64 bits: a screen far from the origin and a wide window may pass the range of int.
  const long long right = static_cast<long long>(screen.left) + screen.width;
  const long long bottom = static_cast<long long>(screen.top) + screen.height;
  // All but 100 pixels of the window may pass the left edge: with a screen left of 0 and a width
  // of 513, leftMost is -413.
  const long long leftMost = static_cast<long long>(screen.left) - fitted.width + kOnScreen;
  fitted.left = static_cast<int>(std::clamp<long long>(placement.left, leftMost, std::max(leftMost, right - kOnScreen)));
  // The top stays between the screen's top and 100 pixels above its bottom.
  fitted.top = static_cast<int>(
      std::clamp<long long>(placement.top, screen.top, std::max<long long>(screen.top, bottom - kOnScreen)));
  return fitted;
}

ManualPlacement LoadManualPlacement(const SuiteFolder& suite) {
  const std::string path = suite.map(kManualPlacementFile);
  std::FILE* file = OpenSuiteFile(path, SuiteFileUse::Read);
  if (!file) {
    // errno is saved at once, before later calls can change it.
    const int why = errno;
    // Only a missing file is created; its defaults are returned without being read back.
    if (why == ENOENT) SaveManualPlacement(suite, {});
    if (why == ELOOP) ShowMessage(SuiteFileLinkMessage(path));
    return {};
  }
  std::string text;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, read);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return failed ? ManualPlacement{} : ParseManualPlacement(text);
}

bool SaveManualPlacement(const SuiteFolder& suite, const ManualPlacement& placement) {
  std::FILE* file = OpenSuiteFile(suite.map(kManualPlacementFile), SuiteFileUse::Rewrite);
  if (!file) return false;
  const std::string text = ManualPlacementText(placement);
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // The file is closed even after a short write; success needs both a full write and a clean
  // close.
  return std::fclose(file) == 0 && written;
}
