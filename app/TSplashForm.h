#pragma once
// The window shown while the program starts: no buttons, the product's name and version, and a
// caption that gains " ." every half second for three seconds. Events are processed while it
// waits, and the time comes from the program's Clock (a fake one lets it end at once).
#include <QWidget>

namespace tv {

class Clock;

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    static constexpr uint32_t kShowMs = 3000;
    static constexpr uint32_t kStepMs = 500;

    explicit TSplashForm(QWidget* parent = nullptr);

    // Shows the splash, waits and closes it; returns the last caption.
    static QString Run(Clock& clock);
};

} // namespace tv
