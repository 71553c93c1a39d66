#pragma once
// The HTML standard's named character references ("amp;", "eacute;", and the
// older names a page may write without ";"), sorted by name.

#include <span>
#include <string_view>

namespace html {

struct NamedReference {
    std::string_view name; // as written after "&", with its ";" when it has one
    char32_t points[2];    // what it stands for: one or two characters (0: none)
};

std::span<const NamedReference> NamedReferences();

} // namespace html
