/*
 * Holds the one process-wide TextSource that ProgramText calls; until a source is set, every
 * lookup returns no text.
 */
#include "Classes/texttable.h"

#include <utility>

namespace {
TextSource& CurrentSource()
{
    static TextSource source;
    return source;
}
}  // namespace

void SetTextSource(TextSource source)
{
    CurrentSource() = std::move(source);
}

std::optional<std::string> ProgramText(int number)
{
    const TextSource& source = CurrentSource();
    if (!source)
        return std::nullopt;
    return source(number);
}
