#pragma once
// The hint box: a small borderless window that stays on top and never takes the focus. Near
// the caret, or below the window of the last key, it shows the keyword the typed word matches
// and that entry's description. The window manager is bypassed, so the box follows a left drag
// itself; a right press brings the main window up. One instance lives for the whole run; its
// place is kept in [HintWindow] of the settings file. Texts are cp1252 bytes.
#include <optional>
#include <string>

#include <QPoint>
#include <QWidget>

#include "engine/HintWindowHost.h"
#include "engine/IHintBox.h"
#include "platform/Desktop.h"

class QLabel;

namespace tv {

class TTv5HintBox : public QWidget, public IHintBox {
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "HintWindow";

    // Reads its place. Host and desktop must outlive the box.
    TTv5HintBox(HintWindowHost& host, Desktop& desktop);
    // Writes its place.
    ~TTv5HintBox() override;

    // IHintBox.
    void SetKeywordText(const std::string& text) override;
    std::string KeywordText() const override { return keyword_; }
    void SetDescriptionText(const std::string& text) override;
    std::string DescriptionText() const override { return description_; }
    void SetDictionaryText(const std::string& text) override;
    void SetColor(uint32_t color) override;
    void Hide() override { hide(); }
    bool IsVisible() const override { return isVisible(); }
    void ShowHint(WindowId window, uint16_t replaceOptions, std::optional<CaretPos> caret) override;

    QLabel* KeywordTxt;
    QLabel* Desc1Txt;
    QLabel* Desc2Txt;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    QSize fitLabels();

    HintWindowHost& host_;
    Desktop& desktop_;
    std::string keyword_;
    std::string description_;
    std::optional<QPoint> dragOffset_;   // from the box's corner to the mouse, while dragged
};

} // namespace tv
