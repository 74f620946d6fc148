#pragma once
// The find dialog, Text to Type box and buttons as Find in entries sees them, over the views of
// an EntryScene. The memo's selection starts again at 0 whenever its text changes. Posted
// commands are queued and run by runPosted(). Used by the unit tests and the probe.
#include <deque>
#include <functional>
#include <string>

#include "app/FindInEntries.h"
#include "store/core/TextSearch.h"
#include "tests/app/EntryViewFakes.h"

namespace tv::test {

class FakeFindView : public FindInEntriesView {
public:
    explicit FakeFindView(EntryScene& scene) : scene_(scene) {
        for (std::function<void()>* focused : {&scene.box.onFocus, &scene.grid.onFocus}) {
            *focused = [this, before = *focused] {
                memoFocus = false;
                if (before) before();
            };
        }
    }

    std::string findText;
    unsigned options = FindDown;
    bool dialogShown = false;
    bool notFoundMsgCleared = false;
    bool memoFocus = false;
    bool typeIt = true;
    std::string hide = "Hide";
    std::function<void()> onProcessEvents;   // the walk's pending-events point
    std::deque<std::function<void()>> posted;

    std::string FindText() const override { return findText; }
    unsigned FindOptions() const override { return options; }
    void ClearNotFoundMsg() override { notFoundMsgCleared = true; }
    void ExecuteFindDialog() override {
        dialogShown = true;
        scene_.trace("finddialog");
    }
    void PostCloseFindDialog() override {
        posted.push_back([this] { dialogShown = false; });
    }
    void PostFind() override { posted.push_back([this] { if (find) find->Find1Click(); }); }
    void PostSearchAgain() override { posted.push_back([this] { if (find) find->FindNext1Click(); }); }
    bool FindInMemo(const std::string& text, unsigned searchOptions) override {
        sync();
        const std::string& memo = scene_.memo.text;
        if (text.empty() || memo.empty()) return false;
        const auto hit = FindTextInBuffer(memo, selStart, selLength, text, searchOptions);
        if (!hit) return false;
        selStart = *hit;
        selLength = text.size();
        return true;
    }
    void SetMemoText(const std::string& text) override { scene_.memo.SetText(text); }
    void SetMemoSelectionToStart() override {
        sync();
        selStart = selLength = 0;
    }
    void FocusMemo() override {
        memoFocus = true;
        scene_.grid.focus = scene_.box.focus = false;
    }
    void FocusGrid() override {
        memoFocus = false;
        scene_.grid.takeFocus();
    }
    bool TypeItEnabled() const override { return typeIt; }
    void SetTypeItEnabled(bool enabled) override { typeIt = enabled; }
    std::string HideCaption() const override { return hide; }
    void SetHideCaption(const std::string& caption) override { hide = caption; }
    void ProcessEvents() override {
        if (onProcessEvents) onProcessEvents();
    }

    // Runs the queued calls, also those they queue.
    void runPosted() {
        while (!posted.empty()) {
            auto call = std::move(posted.front());
            posted.pop_front();
            call();
        }
    }
    // The memo's selection, once the memo's current text is taken into account.
    size_t selectionStart() {
        sync();
        return selStart;
    }
    size_t selectionLength() {
        sync();
        return selLength;
    }
    std::string focus() const {
        if (memoFocus) return "memo";
        return scene_.grid.focus ? "grid" : "box";
    }

    FindInEntries* find = nullptr;

private:
    void sync() {
        if (scene_.memo.text == seen_) return;
        seen_ = scene_.memo.text;
        selStart = selLength = 0;
    }

    EntryScene& scene_;
    std::string seen_;
    size_t selStart = 0;
    size_t selLength = 0;
};

} // namespace tv::test
