#pragma once
// What a user sees of a window's layout: captions cut by their controls, where the window sits
// on the screen, and a picture of it to look at.
#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace tv::test {

// The visible buttons, check boxes, radio buttons, labels and tabs of window whose caption does
// not fit (a tab hidden behind the tab bar's arrows counts), each as its class and caption.
std::vector<std::string> CutCaptions(const QWidget& window);

// Empty when the window (its frame included) is centred on the primary screen; else how far off
// it is. The frame is the window manager's and unknown until the window shows, so an offset up
// to half of it (and a pixel of rounding) still counts as centred.
std::string OffCentre(const QWidget& window);

enum class Placed { Anywhere, Centred };

// Everything of the above that is wrong with a shown window, its picture saved under name: the
// cut captions, and for a window that opens centred, how far off it is. Empty when all is well.
std::vector<std::string> LayoutFaults(QWidget& window, const QString& name, Placed placed = Placed::Anywhere);

// When TV_WINDOW_SHOTS names a folder: <folder>/<name>.png, on a real display the screen's
// pixels under the window with the window manager's frame, offscreen the window's own drawing.
void SaveWindowShot(QWidget& window, const QString& name);

} // namespace tv::test
