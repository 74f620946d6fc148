/*
 * Gives the dialog components their shared request fields and one common show sequence.
 * baseRequest fills in placement, help and owner. present wraps the presenter's call with the
 * cursor, the sound and the OnShow and OnClose events. The owner form, the sound and the presenter
 * come from free functions that return quietly when nothing is found or installed.
 */
#include "store/ui/TDialogComponent.h"

#include <QWidget>

#include "platform/Desktop.h"
#include "platform/InstalledService.h"
#include "store/ui/QtDialogPresenter.h"

namespace tv {

TDialogComponent::TDialogComponent(QObject* owner) : QObject(owner) {}

DialogRequest TDialogComponent::baseRequest() const {
    DialogRequest r;
    r.helpContext = HelpContext;
    r.position = Position;
    r.positionLeft = PositionLeft;
    r.positionTop = PositionTop;
    QWidget* owner = FindOwnerForm(this);
    r.owner = owner;
    // With stAuto the box stays on top only when its owner form does.
    r.stayOnTop = StayOnTop == stAlways || (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    return r;
}

DialogAnswer TDialogComponent::present(const DialogRequest& request) {
    OverrideCursorGuard cursor(Cursor);
    PlayDialogSound(*this);
    if (OnShow) OnShow(this);
    DialogAnswer answer;
    try {
        answer = CurrentDialogPresenter().present(request);
    } catch (...) {
        if (OnClose) OnClose(this);
        throw;
    }
    if (OnClose) OnClose(this);
    return answer;
}

QWidget* FindOwnerForm(const QObject* component) {
    // Starts above the component itself and returns the top-level window of the first widget
    // found.
    for (QObject* p = component ? component->parent() : nullptr; p; p = p->parent()) {
        if (p->isWidgetType()) return static_cast<QWidget*>(p)->window();
    }
    return nullptr;
}

void PlayDialogSound(const TDialogComponent& component) {
    Desktop* desktop = InstalledService<Desktop>::get();
    if (!desktop) return;
    switch (component.MsgBeep) {
    case mbStandard: desktop->beep(0); break;
    case mbCriticalStop: desktop->beep(16); break;
    case mbQuestion: desktop->beep(32); break;
    case mbExclamation: desktop->beep(48); break;
    case mbAsterisk:
    case mbInformation: desktop->beep(64); break;
    case mbNone:
    case mbWaveFile: break;
    }
}

DialogPresenter& CurrentDialogPresenter() {
    if (DialogPresenter* installed = InstalledService<DialogPresenter>::get()) return *installed;
    static QtDialogPresenter qtPresenter;
    return qtPresenter;
}

} // namespace tv
