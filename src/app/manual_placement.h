#pragma once
// Where the manual window stands: its top, left, height and width, kept in
// c:\kestroda\Tutorial.ini as fixed-column lines (label in columns 1-23, value from 25).
#include <string>
#include <string_view>

#include "platform/suite_paths.h"

struct ManualPlacement {
  int top = 200;
  int left = 300;
  int height = 272;
  int width = 513;
  bool operator==(const ManualPlacement&) const = default;
};

// The suite's path of the placement file (SuiteFolder::map gives the real one).
extern const char* const kManualPlacementFile;

// The placement a file's text gives: each line whose first 23 characters are one of the
// four labels sets that value from character 25 on; other lines are ignored, a label
// given twice takes its last value, an absent one keeps the value of `start`. A value that
// is not a whole number (or does not fit) is ignored too.
ManualPlacement ParseManualPlacement(std::string_view text, ManualPlacement start = {});
// The six lines the file holds, each ending in CR LF.
std::string ManualPlacementText(const ManualPlacement& placement);
// A value as the file holds it: at least three digits with leading zeros ("095", "1024",
// "-008").
std::string PlacementNumber(int value);

// The area of a screen a window may take (without the desktop's panels).
struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
// The placement made to fit the screen, so that the window can always be seen and moved:
// its size at least the smallest that shows its controls and at most the screen's, its top
// edge (the title bar) on the screen, and at least a part of it (100 pixels each way) on
// the screen, so a window dragged partly past an edge stays where it was put.
ManualPlacement FitToScreen(const ManualPlacement& placement, const ScreenArea& screen);

// Reads the file. When there is none it is created with the defaults, which are used.
// A file that cannot be read or created is no error: the defaults are used. A symbolic
// link in the file's place is not followed: the user is told, the defaults are used.
ManualPlacement LoadManualPlacement(const SuiteFolder& suite);
// Rewrites the file; false when it cannot be written (nothing else happens; a link in its
// place is left alone).
bool SaveManualPlacement(const SuiteFolder& suite, const ManualPlacement& placement);
