#pragma once

#include <optional>
#include <string_view>

namespace pelorin {

// The dots per inch the desktop sets for its fonts in the X resources (the RESOURCE_MANAGER
// text of the root window, one "name: value" a line, as xrdb writes it): GNOME, KDE, Xfce and
// XWayland scale by Xft.dpi and leave the X server's own figure at 96. Rounded to a whole
// number; none when the resource is missing or holds no usable figure.
std::optional<int> PppDeXft(std::string_view recursos);

}  // namespace pelorin
