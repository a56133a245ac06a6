#pragma once
// The C library's locale switched to one whose decimal point is a comma (ru_RU.UTF-8, else
// de_DE.UTF-8) for the object's lifetime. ./test makes both locales (scripts/setup.sh) and sets
// QUORVI_REQUIRE_LOCALES, so that there a test needing one fails instead of skipping.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

class ScopedCommaLocale {
public:
    explicit ScopedCommaLocale(int category = LC_ALL);
    ~ScopedCommaLocale();
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

    // True when a locale with a decimal comma is in use.
    bool Active() const { return active_; }

private:
    int category_;
    std::string previous_;
    bool active_ = false;
};

// True when missing locales are to fail the tests rather than skip them.
bool CommaLocaleRequired();

// Ends the test at once, skipped (or failed under ./test), when the locale is not in use.
#define SKIP_WITHOUT_COMMA_LOCALE(locale)                                                                              \
    do {                                                                                                               \
        if (!(locale).Active()) {                                                                                      \
            if (CommaLocaleRequired())                                                                                 \
                FAIL() << "no locale with a decimal comma: run scripts/setup.sh (./test)";                             \
            GTEST_SKIP() << "no locale with a decimal comma is installed (./test makes one)";                          \
        }                                                                                                              \
    } while (false)
