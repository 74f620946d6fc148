#pragma once
// Where a window opens: the arithmetic behind LoadFormPlacement and CenterForm, apart from any
// widget so that every rule can be checked on its own.
#include <optional>

namespace tv {

struct FormRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const FormRect&) const = default;
};

// The keys of a placement section as read; none for a missing or unreadable value.
struct SavedPlacement {
    std::optional<int> top, left, height, width;
};

struct ScreenExtent {
    int width = 0, height = 0;
};

// The window centred on the screen, never above or left of it.
FormRect CenterFormRect(ScreenExtent screen, int width, int height);

// The window centred at its designed size, then moved to the saved place and (when sizeable)
// given the saved size taken as positive; then pulled back so that at least percent of its
// height and width (100 at most) start on the screen and it never starts above or left of it.
// A window larger than the screen that still starts off it goes to 100.
FormRect PlaceForm(ScreenExtent screen, int designedWidth, int designedHeight,
                   const SavedPlacement& saved, bool sizeable, int percent);

} // namespace tv
