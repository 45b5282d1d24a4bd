#pragma once
// The KESTRODA.INI of a demo suite.
#include <string>

// CP1252 text with CRLF line ends: a heading, then one fixed-column line per setting
// (label of 48 characters, a blank, the value from column 50). The central server's
// address is empty, so the program opens its database with the embedded engine.
std::string DemoSuiteIni();
