#pragma once
// Brazilian company tax numbers (CNPJ) for generated and demo data.
#include <string>

// The 14 digits: the 12 given digits followed by their two check digits.
std::string CnpjDigits(const std::string& twelveDigits);
// The usual written form 99.999.999/9999-99 of 14 digits.
std::string FormatCnpj(const std::string& digits);
