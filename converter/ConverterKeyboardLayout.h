#pragma once
// The converter reads key combinations (PRD+ short forms) with the keyboard layout that the
// main program uses on the same display: the X display's own under X11, else the built-in US
// table.
namespace tv {

// Once the application is up: on an X display, makes its layout the current one.
void UseDisplayKeyboardLayout();

} // namespace tv
