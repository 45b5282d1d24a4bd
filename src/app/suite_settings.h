#pragma once
// KESTRODA.INI, the configuration file the whole suite shares: fixed-column lines, a
// 48-character label (words filled with dots, colon in column 48), the value from
// column 50 to 109. Read once at start; never written.
#include <array>
#include <cstddef>
#include <string>
#include "app/app_state.h"

inline constexpr std::size_t kSuiteSettingCount = 131;
// Every label the reader knows, in the order it checks them.
extern const std::array<const char*, kSuiteSettingCount> kSuiteSettingLabels;
inline constexpr char kServerIpLabel[] = "IP DO SERVIDOR CENTRAL.........................:";
inline constexpr char kScreenColorLabel[] = "COR DE FUNDO DAS TELAS.........................:";

enum class SuiteSettingsOutcome { Ok, FileMissing };

// Reads the file at `realPath` into `state`: ServerIp, ScreenColor and the other known
// settings (state.Settings, by label). Unknown lines are skipped; a label given twice
// keeps its last value; a colour that is not a whole number is skipped and the colour
// keeps what it had.
SuiteSettingsOutcome ReadSuiteSettings(const std::string& realPath, AppStateData& state);

// Reads KESTRODA.INI from the program's folder into AppState. When the file is missing
// it tells the user to run Zelbrina.exe and returns false: the program must end.
bool LoadSuiteSettings();
