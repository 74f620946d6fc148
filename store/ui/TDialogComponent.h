#pragma once
// What the message-box and input-box components share: placement, sound, cursor, stay-on-top,
// line separator, help context and the show/close events. A component is owned by its form (or
// a widget on it) and builds a fresh box for every show.
#include <QObject>
#include <QString>
#include <functional>

#include "platform/DialogPresenter.h"
#include "store/ui/OverrideCursorGuard.h"

class QWidget;

namespace tv {

enum TMsgDlgBeepType : uint8_t {
    mbNone, mbStandard, mbCriticalStop, mbQuestion, mbExclamation, mbAsterisk, mbInformation, mbWaveFile
};

enum TMsgDlgStayOnTop : uint8_t { stAuto, stAlways };

class TDialogComponent : public QObject {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TDialogComponent(QObject* owner);

    QString Caption;
    TCursor Cursor = crDefault;
    TMsgDlgBeepType MsgBeep = mbNone;
    TMsgDlgPosition Position = poParentCenter;
    int PositionLeft = -1;
    int PositionTop = -1;
    int32_t HelpContext = 0;
    QString LineSeparator = QStringLiteral("\\n");
    TMsgDlgStayOnTop StayOnTop = stAuto;
    QString WaveFile;   // kept for the forms; no wave sound is played
    TNotifyEvent OnShow;    // just before the box shows
    TNotifyEvent OnClose;   // just after it closed, also when showing failed

protected:
    // The request's shared part: help context, placement rule, owner and stay-on-top.
    DialogRequest baseRequest() const;
    // Cursor, sound and OnShow; the presenter; then OnClose whatever happened; the cursor
    // comes back on every path. (Beeps end by themselves: no sound is left to stop.)
    DialogAnswer present(const DialogRequest& request);
};

// The first form among the component's owners: the window of the first widget up its parents.
QWidget* FindOwnerForm(const QObject* component);

// The component's sound (through the desktop's beep); nothing for mbNone and mbWaveFile.
void PlayDialogSound(const TDialogComponent& component);

// The presenter that shows the boxes: the installed one, else the Qt presenter.
DialogPresenter& CurrentDialogPresenter();

} // namespace tv
