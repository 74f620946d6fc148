#include "store/ui/DialogPlacement.h"

namespace tv {
namespace {

// Centred on the owner, then pushed back onto the screen: the left/top edge wins when the box
// is larger than the screen.
int centred(int ownerStart, int ownerSize, int boxSize, int screenSize) {
    int start = ownerStart + ownerSize / 2 - boxSize / 2;
    if (start < 0) start = 0;
    if (start > screenSize - boxSize) start = screenSize - boxSize;
    return start;
}

} // namespace

DialogPoint PlaceDialogBox(const DialogPlacementInput& in) {
    switch (in.position) {
    case poParentCenter:
        if (in.hasOwner && in.ownerVisible && !in.ownerMinimised) {
            return {centred(in.ownerFrame.left, in.ownerFrame.width(), in.boxWidth, in.screen.width),
                    centred(in.ownerFrame.top, in.ownerFrame.height(), in.boxHeight, in.screen.height)};
        }
        return {};
    case poDesigned:
        return {in.positionLeft, in.positionTop};
    case poScreenCenter:
        return {};
    }
    return {};
}

} // namespace tv
