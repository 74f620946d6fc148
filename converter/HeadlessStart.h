#pragma once
// A converter started from a script: an unattended run, or a command line it refuses (whose
// message goes to standard error), needs no one at the screen. Without any display the
// offscreen platform is chosen before the application starts, and the toolkit's own notices
// stay off standard error, which carries only the run's message. A start that would open the
// window where there is no display gets the usage text instead.
#include <string>
#include <vector>

namespace tv {

// The parameters make an unattended run or a refused command line.
bool RunsUnattended(const std::vector<std::string>& params);
// DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set: a window has somewhere to go.
bool HasDisplay();
// Qt's debug, info and warning messages go nowhere from now on.
void SilenceToolkitNotices();

} // namespace tv
