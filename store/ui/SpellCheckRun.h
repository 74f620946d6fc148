#pragma once
// One spell check of one text, without any window: which word to report next, the run's ignore
// and change lists, the changes with their undo steps, and the count of words checked.
//
// The check waits for the user between reports while the text stays editable, so it keeps every
// place as a mark of the text (see SpellCheckText), and before acting on the reported word it
// confirms that the mark still holds it; when not, it checks again from the mark.
#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/SpellChecker.h"
#include "store/ui/SpellCheckText.h"

namespace tv {

class UserWordList;

struct SpellCheckIssue {
    enum class Kind : uint8_t { NotInDictionary, Repeated };
    Kind kind = Kind::NotInDictionary;
    QString word;             // as it stands in the text
    QStringList suggestions;  // none for a repeated word
};

class SpellCheckRun {
public:
    static constexpr int MaxSuggestions = 50;
    static constexpr int UndoSteps = 20;

    // userWords may be null (no user list). The text, the checker and the list must outlive the run.
    SpellCheckRun(SpellCheckText& text, SpellChecker& checker, UserWordList* userWords,
                  QStringList ignoreList);

    // Walks from the start of the text to the first word to report.
    void start();
    // The word reported now; none when the check has reached the end of the text.
    const std::optional<SpellCheckIssue>& current() const { return current_; }
    bool finished() const { return !current_.has_value(); }
    // Words checked so far: each word passed or settled by the user (a replacement counts as the
    // words it holds once they are checked).
    int wordCount() const { return wordCount_; }
    const QStringList& ignoreList() const { return ignoreList_; }
    bool canUndo() const { return !undo_.empty(); }
    int undoSteps() const { return static_cast<int>(undo_.size()); }
    // Lets the user see the reported word in the text.
    void showCurrent();

    // Each of these acts on the reported word and walks on to the next one.
    void ignore();
    void ignoreAll();
    // The replacement is checked again. Change All also changes every later occurrence of the word
    // that the check reaches in this run. A replacement equal to the word ignores it.
    void change(const QString& replacement);
    void changeAll(const QString& replacement);
    // Puts the word into the dictionary and the user list; returns the error message when the
    // user list could not be saved (the word is accepted all the same).
    std::optional<std::string> add();
    // A repeated word: removes it with the blanks before it.
    void deleteRepeated();
    // Takes back the last of the kept steps and reports that word again.
    void undo();

private:
    using Mark = SpellCheckText::Mark;
    struct Step {
        enum class Kind : uint8_t { Ignore, IgnoreAll, Change, ChangeAll, Delete };
        Kind kind = Kind::Ignore;
        Mark range;                    // the word, the replacement or where a deletion was
        QString original, replacement;
        std::vector<Mark> laterChanges;  // changes that a Change All made further on
        std::optional<QString> lastWord;
        Mark lastWordEnd;
        int wordCount = 0;
    };

    void advance(qsizetype from);
    void report(SpellCheckIssue::Kind kind, qsizetype start, qsizetype end, const QString& word);
    void keepLastWord(const std::optional<QString>& word, qsizetype end);
    void passCurrent();
    bool confirmCurrent();
    bool isIgnored(const QString& word) const;
    QStringList suggestionsFor(const QString& word);
    Step newStep(Step::Kind kind);
    void pushStep(Step step);
    void keepLaterChange(const QString& word, Mark replaced);
    void replaceCurrent(Step::Kind kind, const QString& replacement);

    SpellCheckText& text_;
    SpellChecker& checker_;
    UserWordList* userWords_;
    QStringList ignoreList_;
    QHash<QString, QString> changeAll_;

    std::optional<SpellCheckIssue> current_;
    Mark currentMark_;
    std::optional<QString> lastWord_;   // the word before, for the repeated-word rule
    Mark lastWordEnd_;
    Mark noAutoChangeBefore_;           // a replacement is checked again but not changed again
    std::deque<Step> undo_;
    int wordCount_ = 0;
};

} // namespace tv
