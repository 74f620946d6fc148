#pragma once
// The user's own spelling words: UTF-8 text, one word a line. They come from a writable list and
// from read-only ones beside it (the program folder's list of an installed build); words the user
// adds go to the writable list only, which is rewritten as a whole through the safe-write routine.
#include <QSet>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace tv {

class UserWordList {
public:
    // Reads every list that exists; a missing one holds no words.
    UserWordList(std::string writablePath, const std::vector<std::string>& readOnlyPaths);

    const std::string& path() const { return writablePath_; }
    bool contains(const QString& word) const { return all_.contains(word); }
    // Every word of every list, the read-only ones first, each once.
    const QStringList& words() const { return ordered_; }

    // Keeps the word and rewrites the writable list. When the write fails the word still counts
    // as added here and the error (EFCreateError, EWriteError) passes on.
    void add(const QString& word);

private:
    void remember(const QString& word);
    void save() const;

    std::string writablePath_;
    QStringList writable_;
    QStringList ordered_;
    QSet<QString> all_;
};

// The words of such a list; empty when the file cannot be read.
QStringList ReadWordListFile(const std::string& path);

} // namespace tv
