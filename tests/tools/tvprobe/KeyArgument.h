#pragma once
// A key given on the command line: one character (the key and Shift state that type it on the
// US layout) or a key name; tv::Exception "Unknown key: " otherwise.
#include <string>

#include "store/core/KeyNames.h"

namespace tvprobe {

tv::TShortCut parseKeyArgument(const std::string& key);

} // namespace tvprobe
