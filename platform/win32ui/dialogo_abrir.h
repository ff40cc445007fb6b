#pragma once

// The open-file dialog of the Win32 build: comdlg32's GetOpenFileNameW with the logic's folder,
// title, filter and filter index, all in UTF-8.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "seam/vista.h"

namespace pelorin::win32ui {

// The filter "description|pattern|description|pattern..." as OPENFILENAME takes it: every part
// ended by a NUL and the whole by one more.
std::string FiltroWin32(std::string_view filtro);

// The chosen path; nothing when the user cancelled or the dialog failed.
std::optional<std::string> ElegirArchivoWin32(HWND dueno, const PeticionDeDialogo& peticion);

}  // namespace pelorin::win32ui
