#pragma once
// The data of a demo suite: a small compounding pharmacy with its raw materials,
// suppliers, stock lots, locations, units, a few registered losses, the demo user and
// the manual pages of the losses screen.
#include <string>
#include "db/connection.h"

inline constexpr char kDemoUser[] = "DEMO";
inline constexpr char kDemoPassword[] = "123";
inline constexpr char kDemoStation[] = "01";

// Fills a fresh suite database (schema of sql/main.sql) in one transaction. `logOnUser`
// (CP1252) also gets a workstation row when it is not empty and is not the demo user.
void FillDemoMainDatabase(Connection& connection, const std::string& logOnUser);
// Fills a fresh manual database (schema of sql/manual.sql) in one transaction.
void FillDemoManualDatabase(Connection& connection);
