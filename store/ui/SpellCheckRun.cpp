/*
 * Walks the text word by word and reports the first word that is not in the dictionary or that
 * repeats the word before it, then carries out the user's answer. advance() is the single scan: it
 * applies Change All replacements as it goes, counts accepted words and remembers the last word,
 * with a mark at its end, for the repeat test. Each answer first checks through confirmCurrent()
 * that the text still holds the reported word. It then records an undo Step with marks and the
 * state before it, and advances.
 */
#include "store/ui/SpellCheckRun.h"

#include "store/core/Cp1252.h"
#include "store/core/Exceptions.h"
#include "store/ui/SpellCheckWords.h"
#include "store/ui/UserWordList.h"

namespace tv {

namespace {

// These are the blanks that deleteRepeated removes before a repeat: space, tab and no-break space,
// but no line ends.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar::Nbsp; }

// The memo's text goes back into cp1252 bytes: a suggestion that cannot would be mangled.
bool fitsCp1252(const QString& word) {
    for (QChar c : word) {
        // A negative result from fromUnicode means the character has no cp1252 byte.
        if (cp1252::fromUnicode(c.unicode()) < 0) return false;
    }
    return true;
}

// Where the word that reaches up to position begins: text typed over a reported word pushes its
// mark behind the typing.
qsizetype wordStartAt(const QString& text, qsizetype position) {
    auto inWord = [&text](qsizetype i) {
        const QChar c = text[i];
        return c.isLetterOrNumber() || c.isMark() || c == u'\'' || c == u'\u2019';
    };
    while (position > 0 && position <= text.size() && inWord(position - 1)) --position;
    return position;
}

} // namespace

SpellCheckRun::SpellCheckRun(SpellCheckText& text, SpellChecker& checker, UserWordList* userWords,
                             QStringList ignoreList)
    : text_(text), checker_(checker), userWords_(userWords), ignoreList_(std::move(ignoreList)) {}

void SpellCheckRun::start() {
    // Forgets the last word, so the first word of the text is never taken for a repeat; the word
    // count, the ignore list and the Change All list are kept.
    lastWord_.reset();
    lastWordEnd_ = {};
    advance(0);
}

void SpellCheckRun::showCurrent() {
    if (current_) text_.show(currentMark_);
}

void SpellCheckRun::advance(qsizetype from) {
    current_.reset();
    currentMark_ = {};
    QString text = text_.text();
    // The scan works on local copies of the last word and its end. It writes them back through
    // keepLastWord only where it stops or replaces, so no mark is made for every accepted word.
    std::optional<QString> last = lastWord_;
    qsizetype lastEnd = lastWord_ ? lastWordEnd_.start() : -1;
    qsizetype pos = from;
    while (const std::optional<SpellCheckWord> word = NextSpellCheckWord(text, pos)) {
        // A repeat is the same word ignoring case, with OnlyBlanks true for the gap since the last
        // word's end.
        if (last && word->word.compare(*last, Qt::CaseInsensitive) == 0 && OnlyBlanks(text, lastEnd, word->start)) {
            keepLastWord(last, lastEnd);
            report(SpellCheckIssue::Kind::Repeated, word->start, word->end, word->word);
            return;
        }
        const auto change = changeAll_.constFind(word->word);
        // Words that start before the end of the latest replacement are not auto-changed, so text
        // just written by a change is never rewritten by Change All.
        const bool guarded = noAutoChangeBefore_.valid() && word->start < noAutoChangeBefore_.start();
        if (change != changeAll_.cend() && !guarded) {
            keepLastWord(last, lastEnd);
            Mark replaced = text_.mark(word->start, word->end);
            replaced.replace(*change);
            noAutoChangeBefore_ = text_.mark(replaced.end());
            keepLaterChange(word->word, std::move(replaced));
            // The text is read again and lastEnd is refreshed from its mark, because the
            // replacement shifted every position after it.
            text = text_.text();
            lastEnd = lastWord_ ? lastWordEnd_.start() : -1;
            continue;   // pos stays: the replacement is checked again
        }
        // An accepted word raises the count and becomes the last word for the next repeat test.
        if (isIgnored(word->word) || checker_.spell(DictionaryForm(word->word))) {
            ++wordCount_;
            last = word->word;
            lastEnd = word->end;
            pos = word->end;
            continue;
        }
        keepLastWord(last, lastEnd);
        report(SpellCheckIssue::Kind::NotInDictionary, word->start, word->end, word->word);
        return;
    }
    keepLastWord(last, lastEnd);
}

void SpellCheckRun::report(SpellCheckIssue::Kind kind, qsizetype start, qsizetype end, const QString& word) {
    currentMark_ = text_.mark(start, end);
    SpellCheckIssue issue{kind, word, {}};
    // Only a word missing from the dictionary gets suggestions; a repeat's list stays empty.
    if (kind == SpellCheckIssue::Kind::NotInDictionary) issue.suggestions = suggestionsFor(word);
    current_ = std::move(issue);
}

void SpellCheckRun::keepLastWord(const std::optional<QString>& word, qsizetype end) {
    // No new mark is made when the same word already ends at the same place.
    if (word == lastWord_ && (!word || lastWordEnd_.start() == end)) return;
    lastWord_ = word;
    lastWordEnd_ = word ? text_.mark(end) : Mark{};
}

bool SpellCheckRun::isIgnored(const QString& word) const {
    // The match is case-insensitive on the dictionary form, so an ignored word also covers its
    // other capitalisations.
    return ignoreList_.contains(DictionaryForm(word), Qt::CaseInsensitive);
}

QStringList SpellCheckRun::suggestionsFor(const QString& word) {
    QStringList kept;
    for (const QString& suggestion : checker_.suggest(DictionaryForm(word))) {
        // At most MaxSuggestions are kept, after dropping duplicates and words with no cp1252
        // form.
        if (kept.size() >= MaxSuggestions) break;
        if (userWords_ && userWords_->contains(suggestion)) continue;   // the main dictionary's only
        if (!fitsCp1252(suggestion) || kept.contains(suggestion)) continue;
        kept << suggestion;
    }
    return kept;
}

bool SpellCheckRun::confirmCurrent() {
    if (!current_) return false;
    // The reported range must still hold the word, and a repeat must still follow its last word
    // across blanks only. Otherwise the answer is dropped and the scan restarts at the start of
    // whatever word now reaches that place.
    bool holds = currentMark_.text() == current_->word;
    if (holds && current_->kind == SpellCheckIssue::Kind::Repeated) {
        holds = lastWord_ && OnlyBlanks(text_.text(), lastWordEnd_.start(), currentMark_.start());
    }
    if (!holds) advance(wordStartAt(text_.text(), currentMark_.start()));
    return holds;
}

void SpellCheckRun::passCurrent() {
    ++wordCount_;
    const qsizetype end = currentMark_.end();
    // The answered word becomes the last word, so the word after it can be tested as a repeat of
    // it.
    keepLastWord(current_->word, end);
    advance(end);
}

SpellCheckRun::Step SpellCheckRun::newStep(Step::Kind kind) {
    Step step;
    step.kind = kind;
    step.original = current_->word;
    step.lastWord = lastWord_;
    // A fresh mark, so the step keeps the last word's end even after lastWordEnd_ is replaced.
    if (lastWord_) step.lastWordEnd = text_.mark(lastWordEnd_.start());
    step.wordCount = wordCount_;
    return step;
}

void SpellCheckRun::pushStep(Step step) {
    // Only the latest UndoSteps steps are kept; older ones drop off the front.
    undo_.push_back(std::move(step));
    while (undo_.size() > static_cast<size_t>(UndoSteps)) undo_.pop_front();
}

void SpellCheckRun::keepLaterChange(const QString& word, Mark replaced) {
    // Only the newest Change All step for this word collects the mark, so undoing that step
    // reverts every auto-change it caused.
    for (auto step = undo_.rbegin(); step != undo_.rend(); ++step) {
        if (step->kind == Step::Kind::ChangeAll && step->original == word) {
            step->laterChanges.push_back(std::move(replaced));
            return;
        }
    }
}

void SpellCheckRun::ignore() {
    if (!confirmCurrent()) return;
    Step step = newStep(Step::Kind::Ignore);
    step.range = text_.mark(currentMark_.start(), currentMark_.end());
    pushStep(std::move(step));
    if (current_->kind == SpellCheckIssue::Kind::Repeated) {
        // Accepted as a repeat; it is still checked as a word.
        lastWord_.reset();
        lastWordEnd_ = {};
        // The scan restarts at the second word itself, now with no last word, so that word is
        // still checked for spelling.
        advance(currentMark_.start());
        return;
    }
    passCurrent();
}

void SpellCheckRun::ignoreAll() {
    if (!confirmCurrent()) return;
    if (current_->kind == SpellCheckIssue::Kind::Repeated) {
        // A repeat has nothing to ignore everywhere, so it is handled as a single ignore.
        ignore();
        return;
    }
    Step step = newStep(Step::Kind::IgnoreAll);
    step.range = text_.mark(currentMark_.start(), currentMark_.end());
    pushStep(std::move(step));
    ignoreList_ << DictionaryForm(current_->word);
    passCurrent();
}

void SpellCheckRun::replaceCurrent(Step::Kind kind, const QString& replacement) {
    Step step = newStep(kind);
    step.replacement = replacement;
    const qsizetype start = currentMark_.start();
    // Replacing through the mark keeps the mark over the new text. The mark at its end stops
    // Change All from rewriting the replacement.
    currentMark_.replace(replacement);
    noAutoChangeBefore_ = text_.mark(currentMark_.end());
    step.range = std::move(currentMark_);
    pushStep(std::move(step));
    // The scan restarts at the replacement, which is checked like any other word.
    advance(start);
}

void SpellCheckRun::change(const QString& replacement) {
    if (!confirmCurrent()) return;
    // A replacement equal to the word changes nothing, so it counts as Ignore; changeAll does the
    // same with Ignore All.
    if (replacement == current_->word) {
        ignore();
        return;
    }
    replaceCurrent(Step::Kind::Change, replacement);
}

void SpellCheckRun::changeAll(const QString& replacement) {
    if (!confirmCurrent()) return;
    if (replacement == current_->word) {
        ignoreAll();
        return;
    }
    // Registered before the replacement, so the scan that follows changes the word's later copies.
    changeAll_.insert(current_->word, replacement);
    replaceCurrent(Step::Kind::ChangeAll, replacement);
}

std::optional<std::string> SpellCheckRun::add() {
    if (!confirmCurrent()) return std::nullopt;
    const QString word = DictionaryForm(current_->word);
    // The checker learns the word even when saving it to the user list fails; the error text is
    // returned for the dialog to show.
    checker_.addWord(word);
    std::optional<std::string> error;
    if (userWords_) {
        try {
            userWords_->add(word);
        } catch (const Exception& e) {
            error = e.what();
        }
    }
    passCurrent();
    return error;
}

void SpellCheckRun::deleteRepeated() {
    if (!confirmCurrent() || current_->kind != SpellCheckIssue::Kind::Repeated) return;
    const QString text = text_.text();
    // The blanks before the repeat are deleted with it. For example, in "the  the end" the range
    // runs from 3 to 8, which leaves "the end".
    qsizetype start = currentMark_.start();
    while (start > 0 && isBlank(text[start - 1])) --start;
    Step step = newStep(Step::Kind::Delete);
    step.range = text_.mark(start, currentMark_.end());
    // The deleted text is kept as the original so that undo can put it back.
    step.original = step.range.text();
    step.range.replace(QString());
    const qsizetype pos = step.range.start();
    pushStep(std::move(step));
    ++wordCount_;
    advance(pos);
}

void SpellCheckRun::undo() {
    if (undo_.empty()) return;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // A range the user has edited since is left as the user made it.
    auto revert = [&step](Mark& range) {
        if (range.text() == step.replacement) range.replace(step.original);
    };
    switch (step.kind) {
    case Step::Kind::Ignore:
        break;
    case Step::Kind::IgnoreAll: {
        // Removes the newest matching entry, which is the one this step added.
        const qsizetype at = ignoreList_.lastIndexOf(DictionaryForm(step.original));
        if (at >= 0) ignoreList_.removeAt(at);
        break;
    }
    case Step::Kind::ChangeAll:
        changeAll_.remove(step.original);
        // Later auto-changes are reverted newest first, and then the step's own range.
        for (auto later = step.laterChanges.rbegin(); later != step.laterChanges.rend(); ++later) revert(*later);
        revert(step.range);
        break;
    case Step::Kind::Change:
        revert(step.range);
        break;
    case Step::Kind::Delete:
        step.range.replace(step.original);
        break;
    }
    lastWord_ = step.lastWord;
    lastWordEnd_ = std::move(step.lastWordEnd);
    wordCount_ = step.wordCount;
    // After an undo, auto-changes are allowed anywhere in the text again.
    noAutoChangeBefore_ = {};
    // The scan resumes at the restored range, so the word there is reported again.
    advance(step.range.start());
}

} // namespace tv
