#include "platform/Help.h"

#include "platform/DesktopHelp.h"
#include "platform/InstalledService.h"

namespace tv {

Help& CurrentHelp() {
    if (Help* installed = InstalledService<Help>::get()) return *installed;
    static DesktopHelp desktopHelp;
    return desktopHelp;
}

} // namespace tv
