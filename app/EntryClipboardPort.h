#pragma once
// The entry clipboard as the entry commands see it: Cut copies the selection before it removes
// anything, and Paste is offered only while the clipboard holds entries.
namespace tv {

class EntryClipboardPort {
public:
    virtual ~EntryClipboardPort() = default;
    // The grid's selected entries to the clipboard; true when the block got there.
    virtual bool Copy1Click() = 0;
    virtual bool HoldsEntries() = 0;
};

} // namespace tv
