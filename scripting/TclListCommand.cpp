// tv_list: the entries of the current dictionary by index, in keyword order (linked entries
// included).
#include <memory>

#include "platform/VirtualKeys.h"
#include "scripting/TTclInterface.h"
#include "store/core/Cp1252.h"
#include "store/core/KeyNames.h"
#include "store/core/TDictionaryItem.h"
#include "store/core/TDictionaryList.h"
#include "store/core/TextUtils.h"

namespace tv {

namespace {

// Tcl strings are UTF-8 while the dictionary holds CP1252 bytes; every value entering or leaving
// the dictionary passes through one of these two.
std::string fromTcl(const std::string& utf8) { return cp1252::fromUtf8(utf8); }
std::string toTcl(const std::string& bytes) { return cp1252::toUtf8(bytes); }

// The index argument at position, or the reply that refuses it.
struct IndexArg {
    // When refusal is set, index stays -1 and the caller must return the refusal instead of using
    // it.
    int index = -1;
    std::optional<Reply> refusal;
};

IndexArg indexArg(const TclArgs& args, size_t position, const TDictionaryList& dictionary) {
    // A missing argument becomes empty text, which fails parsing and gives the "bad index" reply.
    const std::string text = position < args.size() ? args[position] : std::string();
    const std::optional<int32_t> value = ParseTclInt32(text);
    if (!value) return {-1, Fail("bad index \"" + text + "\": must be a non-negative integer")};
    // With Count() at 3, "2" passes and "3" is refused as out of range.
    if (*value < 0 || *value >= dictionary.Count()) return {-1, Fail("invalid index \"" + text + "\": out of range")};
    return {*value, std::nullopt};
}

Reply readOnly(const TDictionaryList& dictionary, int index, const char* word = "Keyword") {
    // The keyword is converted back to UTF-8 so the message reads correctly in Tcl.
    return Fail(std::string(word) + " \"" + toTcl(dictionary.GetKeyword(index)) + "\" is read-only");
}

Reply shortcutInUse() { return Fail("cannot add entry: shortcut is already in use"); }

// A key name that gives no key is refused; so is a modifier alone ("Shift" reads as the Shift
// key itself), which no entry could be typed with.
std::optional<TShortCut> shortcutArg(const std::string& text) {
    // The key name is converted to CP1252 before lookup, like every other argument coming from
    // Tcl.
    const TShortCut shortcut = KeyNameToShortcut(fromTcl(text));
    if (!vk::shortcutHasKey(shortcut)) return std::nullopt;
    return shortcut;
}

Reply notAShortcut(const std::string& text) { return Fail("\"" + text + "\" is not a valid shortcut code"); }

Reply addOrUpdate(const TclArgs& args, TclEntryHost& host, bool update) {
    // args[1] is "add" or "update", so four to six words allow up to two optional trailing values.
    if (args.size() < 4 || args.size() > 6) {
        return WrongArgs("tv_list " + args[1] + " keyword textToType ?description? ?shortcut?");
    }
    if (!host.CanAddEntries()) return Fail("cannot add entry: dictionary is read-only");
    TDictionaryList& dictionary = host.Dictionary();
    const std::string keyword = fromTcl(args[2]);
    TShortCut shortcut = 0;
    if (args.size() > 5) {
        const std::optional<TShortCut> key = shortcutArg(args[5]);
        if (!key) return notAShortcut(args[5]);
        shortcut = *key;
    }
    // Only an update looks for an existing entry; an add always creates a new one, even for a
    // keyword already present, and KeywordInUse then decides.
    const int existing = update ? dictionary.IndexOfKeyword(keyword) : -1;
    if (existing >= 0) {
        // Replacing counts as removing the old entry, so it needs removal rights, not just modify
        // rights.
        if (!host.CanRemoveEntry(existing)) return readOnly(dictionary, existing);
        if (shortcut != 0 && host.ShortcutInUse(keyword, shortcut)) return shortcutInUse();
    }
    // An update replaces the entry it found: the old one is never lost to a refusal.
    if (host.KeywordInUse(existing, keyword)) return Fail("cannot add entry: keyword \"" + args[2] + "\" already exists");
    if (shortcut != 0 && host.ShortcutInUse(keyword, shortcut)) return shortcutInUse();

    auto item = std::make_unique<TDictionaryItem>();
    item->SetKeyword(keyword);
    // Tcl line ends are bare LF; the stored text uses CR LF pairs.
    item->SetText(LFToCRLF(fromTcl(args[3])));
    item->SetDescription(args.size() > 4 ? fromTcl(args[4]) : std::string());
    item->SetShortCut(shortcut);
    int index = existing;
    // Replacing an entry that had a shortcut with one that has none still counts as a change:
    // ShortcutsChanged is called if either side had one.
    bool shortcutsChanged = shortcut != 0;
    if (existing >= 0) {
        // ReplaceAt takes the new item and hands back the one it displaced.
        const std::unique_ptr<TDictionaryItem> old = dictionary.ReplaceAt(existing, item);
        if (old && old->GetShortCut() != 0) shortcutsChanged = true;
    } else {
        index = dictionary.Add(item);
        if (index < 0) return Fail("-1");
    }
    host.SetModified();
    if (shortcutsChanged) host.ShortcutsChanged();
    // The reply is the index of the new or replaced entry.
    return Ok(std::to_string(index));
}

} // namespace

Reply ListCmd(const TclArgs& args, TTclInterface& tcl) {
    if (args.size() < 2) return WrongArgs("tv_list option ?arg ...?");
    TclEntryHost& host = tcl.Entries();
    TDictionaryList& dictionary = host.Dictionary();
    const std::string& option = args[1];
    if (option == "add" || option == "update") return addOrUpdate(args, host, option == "update");
    if (option == "length") {
        if (args.size() > 2) return NoArguments("tv_list length");
        return Ok(std::to_string(dictionary.Count()));
    }
    // These three share one shape: with an index alone they read, and with a fourth word they
    // write and then return the stored value.
    if (option == "text" || option == "shortcut" || option == "desc") {
        const char* usage = option == "text"       ? "tv_list text index ?textToType?"
                            : option == "shortcut" ? "tv_list shortcut index ?shortcut?"
                                                   : "tv_list desc index ?description?";
        if (args.size() > 4) return WrongArgs(usage);
        const IndexArg at = indexArg(args, 2, dictionary);
        if (at.refusal) return *at.refusal;
        // indexArg has already checked the range, so GetItem is dereferenced without a null test.
        TDictionaryItem& item = *dictionary.GetItem(at.index);
        const bool change = args.size() == 4;
        if (option == "text") {
            if (change) {
                if (!host.CanModifyEntry(at.index)) return readOnly(dictionary, at.index);
                item.SetText(LFToCRLF(fromTcl(args[3])));
                host.SetModified();
            }
            return Ok(toTcl(item.GetText()));
        }
        if (option == "shortcut") {
            if (change) {
                if (!host.CanModifyEntry(at.index)) return readOnly(dictionary, at.index, "keyword");
                const std::optional<TShortCut> key = shortcutArg(args[3]);
                if (!key) return notAShortcut(args[3]);
                // The item's own keyword is passed, so the host can leave this entry out of the
                // clash check.
                if (host.ShortcutInUse(item.GetKeyword(), *key)) return shortcutInUse();
                item.SetShortCut(*key);
                host.SetModified();
                host.ShortcutsChanged();
            }
            // The stored code is turned back into a key name, so the reply need not match the
            // spelling given.
            return Ok(toTcl(ShortcutToKeyName(item.GetShortCut())));
        }
        if (change) {
            if (!host.CanModifyEntry(at.index)) return readOnly(dictionary, at.index);
            item.SetDescription(fromTcl(args[3]));
            host.SetModified();
        }
        return Ok(toTcl(item.GetDescription()));
    }
    if (option == "keyword" || option == "readonly" || option == "path" || option == "remove") {
        if (args.size() != 3) return WrongArgs("tv_list " + option + " index");
        const IndexArg at = indexArg(args, 2, dictionary);
        if (at.refusal) return *at.refusal;
        if (option == "keyword") return Ok(toTcl(dictionary.GetKeyword(at.index)));
        // readonly is the inverse of CanModifyEntry.
        if (option == "readonly") return Ok(host.CanModifyEntry(at.index) ? "0" : "1");
        if (option == "path") return Ok(host.EntrySourceFile(at.index));
        // The reply to a remove is the new entry count.
        if (!host.CanRemoveEntry(at.index)) return readOnly(dictionary, at.index);
        const std::unique_ptr<TDictionaryItem> removed = dictionary.RemoveAt(at.index);
        host.SetModified();
        // Only removing an entry that had a shortcut tells the host its shortcuts changed.
        if (removed->GetShortCut() != 0) host.ShortcutsChanged();
        return Ok(std::to_string(dictionary.Count()));
    }
    if (option == "search") {
        if (args.size() != 3) return WrongArgs("tv_list search keyword");
        // A keyword that is not found is not refused: the reply is whatever IndexOfKeyword
        // returns.
        return Ok(std::to_string(dictionary.IndexOfKeyword(fromTcl(args[2]))));
    }
    return Fail("bad option \"" + option +
                "\": must be add, desc, keyword, length, path, readonly, remove, search, shortcut or text");
}

} // namespace tv
