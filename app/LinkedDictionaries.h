#pragma once
// The linked dictionaries: after the current dictionary is read, every link in the list is read
// into the same entry list, in list order. Entries of link n carry LinkIndex n, a keyword already
// present wins, a shortcut already taken is dropped, and the writer never saves them.
#include <QPointer>
#include <string>
#include <vector>

#include "app/DictionaryHost.h"
#include "app/FileSteps.h"
#include "engine/Settings.h"
#include "store/core/TDictionaryList.h"
#include "store/ui/TMessageDialog.h"

class QObject;

namespace tv {

// LinkIndex is one byte: links after this one cannot be told apart from the dictionary's own.
inline constexpr size_t kMaxLinkedDictionaries = 255;

class LinkedDictionaries {
public:
    LinkedDictionaries(DictionaryHost& host, FileSteps& steps, QObject* messageOwner = nullptr);
    ~LinkedDictionaries();
    LinkedDictionaries(const LinkedDictionaries&) = delete;
    LinkedDictionaries& operator=(const LinkedDictionaries&) = delete;

    // LoadLinkedDictionaries: reads each link but the current dictionary itself. A link that
    // cannot be read shows DictLinkWarningMsg; Yes removes it from links (the next one then
    // takes its number). Links after the 255th are not read, with one warning.
    void Load(TDictionaryList& dictionary, std::vector<std::string>& links, const std::string& currentPath,
              ProgressWindow& progress);

private:
    DictionaryHost& host_;
    FileSteps& steps_;
    QPointer<TMessageDialog> warningMsg_;   // DictLinkWarningMsg
    QPointer<TMessageDialog> tooManyMsg_;
};

// The Enable Links menu item's check mark and button state, and the button's hint.
struct LinkCommandState {
    bool enabled = false;
    std::string hint;
    bool operator==(const LinkCommandState&) const = default;
};
LinkCommandState LinkCommandStateOf(const Settings& settings);

} // namespace tv
