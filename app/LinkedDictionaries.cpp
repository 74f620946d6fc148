/*
 * Reads the linked dictionaries into the current entry list and works out the Enable Links command
 * state. Load first collects the shortcuts the dictionary already holds. It then reads each link
 * through the file steps, sharing one shortcut set, so a shortcut taken by the dictionary or by an
 * earlier link is refused in a later one. The two warning dialogs are built in the constructor and
 * deleted in the destructor.
 */
#include "app/LinkedDictionaries.h"

#include <set>

#include "store/core/PathUtils.h"
#include "store/core/ShortcutList.h"

namespace tv {
namespace {

// The shortcut texts taken so far; a second one is refused.
class ShortcutTextSet : public ShortcutList {
public:
    // insert reports false for a text already present, and that is how a repeated shortcut is
    // refused.
    bool add(const std::string& text) override { return texts_.insert(text).second; }

private:
    std::set<std::string> texts_;
};

} // namespace

LinkedDictionaries::LinkedDictionaries(DictionaryHost& host, FileSteps& steps, QObject* messageOwner)
    : host_(host), steps_(steps) {
    warningMsg_ = new TMessageDialog(messageOwner);
    warningMsg_->Caption = "Tavelkorn Warning";
    warningMsg_->MsgType = mtWarning;
    warningMsg_->MsgBeep = mbExclamation;
    warningMsg_->Buttons = {mbYes, mbIgnore};
    warningMsg_->DefaultButton = mbIgnore;
    warningMsg_->Text = "Unable to open link to dictionary file\\n%s\\n\\nDo you want to remove this link?";

    tooManyMsg_ = new TMessageDialog(messageOwner);
    tooManyMsg_->Caption = "Tavelkorn Warning";
    tooManyMsg_->MsgType = mtWarning;
    tooManyMsg_->MsgBeep = mbExclamation;
    tooManyMsg_->Text = "Only the first 255 linked dictionaries can be loaded.\\nThe links after them were not read.";
}

LinkedDictionaries::~LinkedDictionaries() {
    delete warningMsg_.data();
    delete tooManyMsg_.data();
}

void LinkedDictionaries::Load(TDictionaryList& dictionary, std::vector<std::string>& links,
                              const std::string& currentPath, ProgressWindow& progress) {
    ShortcutTextSet shortcuts;
    // Shortcuts are keyed by their decimal text. A value of 0 means no shortcut and reserves
    // nothing.
    for (int e = 0; e < dictionary.Count(); ++e) {
        const uint16_t shortcut = dictionary.GetItem(e)->GetShortCut();
        if (shortcut != 0) shortcuts.add(std::to_string(shortcut));
    }
    const FileIdentity current = IdentifyFile(currentPath);
    // The count is read at every step: Yes on the warning takes a link out.
    for (size_t i = 1; i <= links.size();) {
        if (i > kMaxLinkedDictionaries) {
            tooManyMsg_->Execute();
            return;
        }
        const std::string path = links[i - 1];
        // A link to the current dictionary is skipped, but it still uses up its number.
        if (IdentifyFile(path) == current) {
            ++i;
            continue;
        }
        progress.setPosition(0);
        progress.SetLabel(QString::fromStdString("Loading " + ExtractFileName(path) + "..."));
        // Runs pending events so the new label and the reset position can be shown before the read
        // starts.
        host_.ProcessEvents();
        try {
            std::unique_ptr<Stream> file = steps_.OpenForReading(path);
            LoadOptions options;
            options.progress = &progress;
            options.linkIndex = static_cast<uint8_t>(i);
            options.shortcuts = &shortcuts;
            dictionary.LoadFromStream(*file, options);
        } catch (const std::exception&) {
            // Only Yes removes the link. Ignore, or any other answer, leaves it in the list and
            // moves on to the next.
            if (warningMsg_->ExecuteFmt({QString::fromStdString(path)}) == mrYes) {
                links.erase(links.begin() + static_cast<std::ptrdiff_t>(i - 1));
                continue;
            }
        }
        ++i;
    }
}

LinkCommandState LinkCommandStateOf(const Settings& settings) {
    // Links count as enabled only when the option is on and the list holds at least one link. With
    // an empty list the hint offers Enable even if the option is set.
    const bool enabled = settings.option(opt::EnableDictionaryLinks) && !settings.linkedDictionaries.empty();
    return {enabled, enabled ? "Disable Dictionary Links" : "Enable Dictionary Links"};
}

} // namespace tv
