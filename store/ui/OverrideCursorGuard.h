#pragma once
// The screen cursor while a box is shown: set for the guard's lifetime and restored on every
// path out, exceptions included.
namespace tv {

// Cursor numbers of the forms' properties. crDefault leaves the cursor as it is.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crHourGlass = -11;

class OverrideCursorGuard {
public:
    explicit OverrideCursorGuard(TCursor cursor);
    ~OverrideCursorGuard();
    OverrideCursorGuard(const OverrideCursorGuard&) = delete;
    OverrideCursorGuard& operator=(const OverrideCursorGuard&) = delete;

private:
    bool overridden_ = false;
};

} // namespace tv
