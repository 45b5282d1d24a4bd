#pragma once
// KESTRODA.INI, the configuration file the whole suite shares: fixed-column lines, a
// 48-character label (words filled with dots, colon in column 48), the value from
// column 50 to 109. Read once at start; never written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include "platform/bounded_text.h"
#include "platform/suite_paths.h"

inline constexpr std::size_t kSuiteSettingCount = 131;
// Every label the reader knows, in the order it checks them.
extern const std::array<const char*, kSuiteSettingCount> kSuiteSettingLabels;
inline constexpr char kServerIpLabel[] = "IP DO SERVIDOR CENTRAL.........................:";
inline constexpr char kScreenColorLabel[] = "COR DE FUNDO DAS TELAS.........................:";

// What the suite's configuration says, read once at start.
class SuiteSettings {
 public:
  // The address of the central database server (empty: this workstation's own engine).
  const std::string& serverAddress() const { return serverAddress_.str(); }
  void setServerAddress(const std::string& address) {
    serverAddress_ = address;
    hasServerLine_ = true;
  }
  // The background colour of the screens, a Windows colour number (0 = black).
  int32_t screenColor() const { return screenColor_; }
  void setScreenColor(int32_t color) { screenColor_ = color; }
  // Whether the file has the server line at all. A line with an empty value means this
  // workstation's own engine; no line means a damaged file.
  bool hasServerLine() const { return hasServerLine_; }
  // Any other known setting by its 48-character label, already cut to its width; empty
  // when the file does not give it.
  std::string value(const std::string& label) const;
  const std::map<std::string, std::string>& others() const { return others_; }
  void setValue(const std::string& label, const std::string& value) { others_[label] = value; }

 private:
  BoundedText<60> serverAddress_;
  bool hasServerLine_ = false;
  int32_t screenColor_ = 0;
  std::map<std::string, std::string> others_;
};

// Reads the settings out of the text of the file: lines end in CR LF, LF or a lone CR.
// Unknown lines are skipped; a label given twice keeps its last value; a colour that is
// not a whole number is skipped and the colour keeps what it had.
SuiteSettings ParseSuiteSettings(std::string_view content);

// Reads the file at `realPath`. Unknown lines are skipped; a label given twice keeps its
// last value; a colour that is not a whole number is skipped and the colour keeps what it
// had. Empty when the file is missing.
std::optional<SuiteSettings> ReadSuiteSettings(const std::string& realPath);

// Reads KESTRODA.INI from the suite folder (the program's folder unless KESTRODA_HOME
// names another). When the file is missing it tells the user
// to run Zelbrina.exe, and when it lacks the server line (an empty, truncated or damaged
// file, which would silently select the local database) it says so; either way it gives
// nothing: the program must end.
std::optional<SuiteSettings> LoadSuiteSettings(const SuiteFolder& suite);
