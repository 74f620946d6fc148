#pragma once
// What the entry subcommands share: the scene built from the dictionary options (fake views, a
// memory clipboard port, no display), the message boxes printed and answered, and the lines they
// print.
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/DialogPresenter.h"
#include "platform/InstalledService.h"
#include "tests/app/EntryViewFakes.h"
#include "tests/tools/tvprobe/Probe.h"

namespace tvprobe {

// Prints every box as "box CAPTION TEXT" and answers it from the queue, then with its default
// button (or with afterAnswers when set).
class PrintingPresenter : public tv::DialogPresenter {
public:
    explicit PrintingPresenter(std::ostream& out) : out_(out), installed_(*this) {}
    std::deque<tv::TModalResult> answers;
    std::optional<tv::TModalResult> afterAnswers;
    // The last box's text, as shown.
    std::string lastText;
    bool print = true;
    tv::DialogAnswer present(const tv::DialogRequest& request) override;

private:
    std::ostream& out_;
    tv::InstalledService<tv::DialogPresenter> installed_;
};

// The scene of tests/app with the dictionary of the options: the grid at row 1, top 1, the
// highlight off, the keyword box empty and focused. Entries go in with TDictionaryList::Add in
// the order given; a refused one is a UsageError.
std::unique_ptr<tv::test::EntryScene> makeEntryScene(const DictOptions& options, tv::test::Trace trace = {});

// A shortcut named as parsekey reads it (built-in US layout); UsageError for none.
uint16_t parseKeyName(const std::string& text);

// "row=R top=T hl=0|1 focus=box|grid|memo box=TEXT memo=TEXT cmds=LIST", split by TABs.
std::string entryState(tv::test::EntryScene& scene);

// --row R and --select TOP BOTTOM: the grid rebuilt on row R (RefreshGrid(R - 1)), then the rows
// TOP to BOTTOM selected with a click and a Shift+click.
struct GridStart {
    int row = 1;
    int selectTop = 0;
    int selectBottom = 0;
};
size_t gridStartOption(GridStart& start, const Args& args, size_t at);
void applyGridStart(tv::test::EntryScene& scene, const GridStart& start);

// Every entry of the list as "entry KEYWORD DESC TEXT HHHH FFFF LINK".
void printEntries(std::ostream& out, const tv::TDictionaryList& list);

// --answer yes|no|ok|cancel at args[at]: the answer queued, 2 taken; 0 for another option.
size_t answerOption(std::deque<tv::TModalResult>& answers, const Args& args, size_t at);

// One line of fields split by TAB.
template <class... Fields>
void printFields(std::ostream& out, const std::string& first, const Fields&... rest) {
    out << first;
    ((out << '\t' << rest), ...);
    out << '\n';
}

} // namespace tvprobe
