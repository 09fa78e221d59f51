#pragma once

#include "cli/request.h"

#include <QString>

#include <algorithm>
#include <iterator>
#include <optional>

namespace quillon::cli {

// A flag of a group (sheets, access, frames, parameters) and what it does to the request.
struct RequestFlag {
    const char* name; // without the leading --
    bool takesValue;
    // Sets the flag on the request from its value; a usage error's message when the value
    // is wrong.
    std::optional<QString> (*set)(Request& request, const QString& value);
};

// The flag of that group the word names ("--answers"), or nullptr.
template <typename Flags>
const RequestFlag* findFlag(const Flags& flags, const QString& word)
{
    const auto found = std::find_if(std::begin(flags), std::end(flags), [&word](const RequestFlag& f) {
        return word.startsWith(QLatin1String("--")) && QStringView(word).mid(2) == QLatin1String(f.name);
    });
    return found == std::end(flags) ? nullptr : &*found;
}

} // namespace quillon::cli
