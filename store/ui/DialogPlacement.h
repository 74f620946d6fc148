#pragma once
// Where a message or input box opens: centred on its owner form and kept on the primary screen,
// at a designed place, or left to the box. A coordinate of -1 leaves the box's own one.
#include "platform/Desktop.h"
#include "platform/DialogPresenter.h"

namespace tv {

struct DialogPlacementInput {
    TMsgDlgPosition position = poParentCenter;
    int positionLeft = -1, positionTop = -1;   // poDesigned
    bool hasOwner = false;
    bool ownerVisible = false;
    bool ownerMinimised = false;
    WindowRect ownerFrame;                     // the owner's outer frame, title bar included
    int boxWidth = 0, boxHeight = 0;
    ScreenSize screen;                         // the primary screen
};

struct DialogPoint {
    int left = -1, top = -1;
    bool operator==(const DialogPoint&) const = default;
};

DialogPoint PlaceDialogBox(const DialogPlacementInput& input);

} // namespace tv
