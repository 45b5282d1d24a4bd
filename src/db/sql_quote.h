#pragma once
// The one quoting function for values that rules put into SQL text: the value between
// single quotes, every single quote inside doubled, so no value can break or change a
// statement.
#include <string>
#include <string_view>

std::string SqlQuote(std::string_view value);
