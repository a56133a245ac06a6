#pragma once

#include <string>

// The value of an entry of a saved configuration text: what stands between "key = " and the
// comment, trimmed; "<missing>" when the key is not there.
std::string EntryValue(const std::string& text, const std::string& key);
