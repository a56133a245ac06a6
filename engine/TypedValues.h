#pragma once
// Sizes and rates typed by the user, read without overflow and with every impossible value
// reported as "none" (0).
#include <string>
#include <string_view>

// The leading decimal integer of text (blanks before it skipped); 0 when there is none or
// when it does not fit an int.
int LeadingBlockSize(std::string_view text);

// The leading decimal integer of text as a typed field reads it: blanks, an optional sign,
// digits; 0 when there is none. A number too long for an int gives INT_MIN or INT_MAX.
int LeadingInteger(std::string_view text);

// The leading decimal number of text, "." or "," as the point; 0 when there is none. A number
// beyond double's range gives +-HUGE_VAL, so that a clamp takes it to its bound.
double LeadingDecimal(std::string_view text);

// A whole number typed whole (blanks around it and a "+" allowed); 0 when the text is anything
// else or does not fit an int.
int TypedWholeNumber(std::string_view text);

// An input range in volts typed whole ("2,5", "2.5" or "+2.5", blanks around it allowed); 0 when the
// text is anything else or no finite range above 0.
float TypedInputRange(std::string_view text);

// A rate in Hz: a number with an optional unit or prefix ("10 kHz", "100k", "2,5 k", "1.5M"),
// blanks around it allowed; 0 when the text is anything else (a word, a negative number, a
// number followed by what is no unit) or no finite rate above 0.
float TypedSamplingRate(std::string_view text);

// A rate as the rate box, its list and the captions write it: engineering notation in the
// language's units (0 English, 1 Russian), two decimals at most ("25 kHz").
std::string RateString(int language, float rate);

// The size track bar's steps that keep the total number of samples when the rate mode
// (1, 2 or 4) changes: negative to the left.
int SizeStepsForModeChange(int previousMode, int mode);
