#pragma once
// Benchmark-sized data: many components, lots and losses, generated deterministically
// (the same database and counts give the same rows) in one transaction.
#include "db/connection.h"

struct GenerationCounts {
  long long losses = 0;
  long long components = 0;
  long long lots = 0;
  long long synonyms = 0;
  long long movements = 0;
};

// Adds the rows to the attached suite database. New components come first, then lots of
// any component, then losses of any lot, then synonyms of any component, then stock
// movements of any lot (as the write-down of a loss stores them); keys continue after the
// rows already there. Throws AdminError when lots, losses, synonyms or movements are asked
// for and there is no component.
void GenerateData(Connection& connection, const GenerationCounts& counts);
