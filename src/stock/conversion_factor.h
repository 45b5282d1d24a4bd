#pragma once
// The factor between the unit a lot's balance is kept in and the unit a loss was counted
// in: a quantity in the loss's unit multiplied by it is the same quantity in the lot's
// unit. Only neighbouring units of mass (KG, G, MG, MCG), volume (L, ML, MCL) and count
// (MIL, UN) are converted, by 1000; any other pair, an empty or an unknown unit gives 1.
// Units compare without regard to case. No density is used here.
#include <string_view>

double ConversionFactor(std::string_view lotUnit, std::string_view lossUnit);
