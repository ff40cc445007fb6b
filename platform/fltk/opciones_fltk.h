#pragma once

namespace pelorin {

// FLTK's global options (Fl::option), read from the system's and the user's FLTK preferences
// as FLTK reads them, but without writing either file back, and on FLTK 1.4 the ones the module
// sets over them. Called before anything of FLTK asks for an option or opens the display.
void LeerOpcionesDeFltk();

}  // namespace pelorin
