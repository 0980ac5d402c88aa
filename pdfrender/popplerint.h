#pragma once
// The integers Poppler's lexer reads as an int (Lexer::getObj): those within
// int, its least value too. Beyond, it reads a 64-bit integer, which no
// operator and no key that asks for an integer takes as one.

#include <limits>

constexpr long long kMinPopplerInt = std::numeric_limits<int>::min();
constexpr long long kMaxPopplerInt = std::numeric_limits<int>::max();

constexpr bool IsPopplerInt(long long aValue) { return aValue >= kMinPopplerInt && aValue <= kMaxPopplerInt; }
