#pragma once
// A converter started from a script: an unattended run, or a command line it refuses (whose
// message goes to standard error), needs no one at the screen. Without any display the
// offscreen platform is chosen before the application starts, and the toolkit's own notices
// stay off standard error, which carries only the run's message.
#include <string>
#include <vector>

namespace tv {

// The parameters make an unattended run or a refused command line.
bool RunsUnattended(const std::vector<std::string>& params);
// RunsUnattended, and DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are all unset.
bool NeedsOffscreenPlatform(const std::vector<std::string>& params);
// Qt's debug, info and warning messages go nowhere from now on.
void SilenceToolkitNotices();

} // namespace tv
