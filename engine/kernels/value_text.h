#pragma once
// Numbers as the measurement texts show them.
#include <string>

// Fixed picture "####0.<decimals zeros>": at least one integer digit, no grouping,
// halves rounded away from zero, a leading minus only when the rounded value is not 0.
// decimals is kept within 0..15.
std::string FormatFixed(double value, int decimals, char decimalSeparator = '.');

// General form: up to 15 significant digits, no trailing zeros, exponent form
// ("1.5E-5", "2E20") below 1e-4 and from 1e15 on.
std::string FormatGeneral(double value, char decimalSeparator = '.');
