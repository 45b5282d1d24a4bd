#include "app/manual_placement.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/numbers.h"
#include "platform/suite_paths.h"

const char* const kManualPlacementFile = "c:\\kestroda\\Tutorial.ini";

namespace {

constexpr std::size_t kLabelWidth = 23;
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
  const std::string_view text = line.size() >= kValueColumn ? line.substr(kValueColumn - 1) : std::string_view();
  const auto number = ParseWholeNumber(text);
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
    const std::size_t next = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? end + 2 : end + 1;
    text.remove_prefix(next);
  }
  return start;
}

std::string PlacementNumber(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.3d", value);
  return buffer;
}

std::string ManualPlacementText(const ManualPlacement& placement) {
  const auto line = [](const char* label, int value) { return std::string(label) + " " + PlacementNumber(value) + "\r\n"; };
  return std::string(kTitle) + "\r\n" + kRule + "\r\n" + line(kTopLabel, placement.top) +
         line(kLeftLabel, placement.left) + line(kHeightLabel, placement.height) + line(kWidthLabel, placement.width);
}

ManualPlacement LoadManualPlacement() {
  const std::string path = MapSuitePath(kManualPlacementFile);
  if (!FileExists(path)) {
    SaveManualPlacement({});
    return {};
  }
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file && !file.eof()) return {};
  return ParseManualPlacement(text.str());
}

bool SaveManualPlacement(const ManualPlacement& placement) {
  std::ofstream file(MapSuitePath(kManualPlacementFile), std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file << ManualPlacementText(placement);
  file.close();
  return !file.fail();
}
