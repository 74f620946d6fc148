#pragma once
// Windows that keep their place save it when they go and restore it when they are created, in
// a section of the settings file: Top, Left, Height, Width and, while maximised, Maximized.
// Positions are the widget's pos() (frame included) and sizes its size(), so a saved window
// comes back where it was, run after run.
#include <string_view>

class QWidget;

namespace tv {

class IniFile;

// Normal: the four values, Maximized deleted. Maximised: Maximized=1, the four deleted.
// Minimised: all five deleted (the next start centres the window). A failed write is dropped:
// this runs while windows are destroyed.
void SaveFormPlacement(IniFile& ini, std::string_view section, const QWidget& form);

// Centres the form, moves it to the saved place and, when it is sizeable (its minimum and
// maximum sizes differ), gives it the saved size; keeps at least percent of it on the primary
// screen (see PlaceForm); maximises a sizeable form saved maximised.
void LoadFormPlacement(IniFile& ini, std::string_view section, QWidget& form, int percent);

// Centres the form on the primary screen, never above or left of it, at the size it shows with
// (a form not yet shown and never sized takes its layout's size first).
void CenterForm(QWidget& form);

} // namespace tv
