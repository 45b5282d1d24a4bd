#pragma once
// The schema scripts the tool carries in itself (made from sql/main.sql and sql/manual.sql
// when the tool is built), so it needs no source tree to create a suite.
#include <string_view>

std::string_view MainSchemaScript();    // the suite database
std::string_view ManualSchemaScript();  // the manual database
