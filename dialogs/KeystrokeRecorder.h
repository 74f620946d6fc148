#pragma once
// Records the keys the user types in any program as macro text, for the entry editor's Record
// button.
#include <string>

namespace tv {

class KeystrokeRecorder {
public:
    virtual ~KeystrokeRecorder() = default;
    // The recorded keys as cp1252 macro text; empty when the recording was cancelled.
    virtual std::string RecordKeystrokes() = 0;
};

} // namespace tv
