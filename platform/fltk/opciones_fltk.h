#pragma once

namespace pelorin {

// FLTK's global options (Fl::option), read from the system's and the user's FLTK preferences
// as FLTK reads them, but without writing either file back. Called before anything of FLTK
// asks for an option.
void LeerOpcionesDeFltk();

}  // namespace pelorin
