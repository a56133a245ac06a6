/*
 * Switches one C locale category to the first of two locales whose decimal point really is a
 * comma, and puts back the earlier locale when neither qualifies and again on destruction.
 */
#include "tests/support/comma_locale.h"

#include <cstdlib>
#include <cstring>

ScopedCommaLocale::ScopedCommaLocale(int category) : category_(category)
{
    const char* previous = std::setlocale(category, nullptr);
    previous_ = previous ? previous : "C";
    for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8"}) {
        // A locale that loads but still uses '.' is passed over, so Active() means a comma is in
        // effect.
        if (std::setlocale(category, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
            active_ = true;
            return;
        }
    }
    std::setlocale(category, previous_.c_str());
}

ScopedCommaLocale::~ScopedCommaLocale()
{
    std::setlocale(category_, previous_.c_str());
}

bool CommaLocaleRequired()
{
    const char* required = std::getenv("QUORVI_REQUIRE_LOCALES");
    // Set and not "0": "1" requires the locales, while "0", empty or unset lets the tests skip.
    return required && *required && std::strcmp(required, "0") != 0;
}
