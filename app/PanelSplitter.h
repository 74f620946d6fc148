#pragma once
// The bar between the main window's two panels: seven pixels across the window, dragged up and
// down with the left button; each move reports the bar's new top.
#include <QFrame>
#include <functional>

namespace tv {

class PanelSplitter : public QFrame {
    Q_OBJECT
public:
    static constexpr int kThickness = 7;

    explicit PanelSplitter(QWidget* parent = nullptr);

    std::function<void(int top)> OnMove;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int topFor(QMouseEvent* event) const;
    bool dragging_ = false;
};

} // namespace tv
