/*
 * Finds "key = " at the start of a CRLF-preceded line, takes the text up to the next ';' or '\r'
 * (or the end) and trims spaces at both ends; a key on the text's first line has no CRLF before it
 * and is reported missing.
 */
#include "tests/support/saved_config.h"

std::string EntryValue(const std::string& text, const std::string& key)
{
    const std::string start = "\r\n" + key + " = ";
    std::size_t at = text.find(start);
    if (at == std::string::npos)
        return "<missing>";
    at += start.size();
    const std::string value = text.substr(at, text.find_first_of(";\r", at) - at);
    const std::size_t first = value.find_first_not_of(' ');
    return first == std::string::npos ? "" : value.substr(first, value.find_last_not_of(' ') + 1 - first);
}
