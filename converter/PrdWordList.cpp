/*
 * Splits PRD+ lines into a short form and a text part, then groups them into entries with one line
 * of lookahead. pending_ holds the next line that starts an entry, so the constructor primes it,
 * and each ReadPrdEntry consumes it and reads ahead to the following one.
 */
#include "converter/PrdWordList.h"

#include "store/core/TDictionaryItem.h"

namespace tv {
namespace {

constexpr size_t kShortFormColumns = 11;
constexpr size_t kTextColumn = 12;   // 0-based

} // namespace

PrdLine SplitPrdLine(std::string_view line) {
    PrdLine split;
    split.shortForm = TDictionaryItem::Trim(line.substr(0, kShortFormColumns));
    // Lines of 12 characters or fewer have no text part.
    if (line.size() > kTextColumn) split.textPart = line.substr(kTextColumn);
    return split;
}

PrdWordListReader::PrdWordListReader(TextSource source) : source_(std::move(source)) {
    while (!source_.AtEnd()) {
        PrdLine line = SplitPrdLine(source_.ReadCrLine());
        if (!line.shortForm.empty()) {
            pending_ = std::move(line);
            break;
        }
    }
}

std::optional<PrdEntry> PrdWordListReader::ReadPrdEntry() {
    if (!pending_) return std::nullopt;
    PrdEntry entry{std::move(pending_->shortForm), {std::move(pending_->textPart)}};
    pending_.reset();
    while (!source_.AtEnd()) {
        PrdLine line = SplitPrdLine(source_.ReadCrLine());
        if (!line.shortForm.empty()) {
            pending_ = std::move(line);
            break;
        }
        if (!line.textPart.empty()) entry.textLines.push_back(std::move(line.textPart));
    }
    return entry;
}

} // namespace tv
