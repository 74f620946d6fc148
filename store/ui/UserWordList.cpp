/*
 * Loads the user's word lists and appends to the writable one. Each file is read whole as UTF-8,
 * and every list feeds all_ and ordered_ through remember, which keeps the first copy of each
 * word; only writable_ is written back.
 */
#include "store/ui/UserWordList.h"

#include <fstream>
#include <iterator>

#include "store/core/SafeWrite.h"

namespace tv {

QStringList ReadWordListFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // A leading byte order mark would otherwise stick to the first word.
    if (text.startsWith(QChar::ByteOrderMark)) text.remove(0, 1);
    QStringList words;
    for (const QString& line : text.split(u'\n')) {
        // Trimming also drops the \r of the \r\n line ends that save writes; blank lines are
        // skipped.
        const QString word = line.trimmed();
        if (!word.isEmpty()) words << word;
    }
    return words;
}

UserWordList::UserWordList(std::string writablePath, const std::vector<std::string>& readOnlyPaths)
    : writablePath_(std::move(writablePath)) {
    for (const std::string& path : readOnlyPaths) {
        // A read-only path equal to the writable one is skipped, so its words come in once, as
        // writable.
        if (path == writablePath_) continue;
        for (const QString& word : ReadWordListFile(path)) remember(word);
    }
    for (const QString& word : ReadWordListFile(writablePath_)) {
        if (!writable_.contains(word)) writable_ << word;
        remember(word);
    }
}

void UserWordList::remember(const QString& word) {
    if (all_.contains(word)) return;
    all_.insert(word);
    ordered_ << word;
}

void UserWordList::add(const QString& word) {
    // A word found only in a read-only list is still added to the writable one.
    if (word.isEmpty() || writable_.contains(word)) return;
    writable_ << word;
    remember(word);
    save();
}

void UserWordList::save() const {
    QByteArray bytes;
    for (const QString& word : writable_) bytes += word.toUtf8() + "\r\n";
    writeFileSafely(writablePath_, [&bytes](Stream& out) {
        out.writeBuffer(bytes.constData(), static_cast<size_t>(bytes.size()));
    });
}

} // namespace tv
