// keyword-box DICT [--visible V] STEP...: RefreshGrid(-1), then the state at the start and after
// each step. Steps: type:TEXT, key:NAME (in the keyword box), click:ROW, gridkey:NAME (in the
// focused grid), gridchar:C, refresh:INDEX. A box prints "box CAPTION TEXT" and takes its default
// button.
#include <ostream>

#include "platform/VirtualKeys.h"
#include "tests/tools/tvprobe/EntryProbe.h"

namespace tvprobe {
namespace {

// A key the grid handles itself when the entries behaviour leaves it: the arrows and Home and
// End move the current row (Shift extends the selection), as the table view does.
void gridNavigates(tv::test::FakeEntryGrid& grid, uint16_t key) {
    const int last = grid.rows - 1;
    int row = grid.current;
    switch (key & 0xFF) {
    case tv::vk::Up: row -= 1; break;
    case tv::vk::Down: row += 1; break;
    case tv::vk::Home: row = 1; break;
    case tv::vk::End: row = last; break;
    default: return;
    }
    row = std::clamp(row, 1, last);
    if (key & tv::vk::ShiftBit) {
        grid.shiftClick(row);
    } else {
        grid.click(row);
    }
}

void runStep(tv::test::EntryScene& scene, const std::string& step) {
    const size_t colon = step.find(':');
    if (colon == std::string::npos) throw UsageError("bad step " + step);
    const std::string kind = step.substr(0, colon);
    const std::string value = step.substr(colon + 1);
    if (kind == "type") {
        scene.box.SetFocus();
        scene.box.SetText(parseText(value));
    } else if (kind == "key") {
        scene.entries->KeywordEditKeyDown(parseKeyName(value));
    } else if (kind == "click") {
        scene.grid.click(parseInteger(value));
    } else if (kind == "gridkey") {
        scene.grid.takeFocus();
        const uint16_t key = parseKeyName(value);
        if (!scene.entries->GridKeyDown(key)) gridNavigates(scene.grid, key);
    } else if (kind == "gridchar") {
        const std::string character = parseText(value);
        if (character.size() != 1) throw UsageError("one character expected: " + value);
        scene.grid.takeFocus();
        scene.entries->GridKeyPress(character.front());
    } else if (kind == "refresh") {
        scene.entries->RefreshGrid(parseInteger(value));
    } else {
        throw UsageError("unknown step " + kind);
    }
}

int keywordBoxCommand(const Args& args, std::ostream& out) {
    int visible = 10;
    const DictOptions options = parseDictOptions(args, [&visible](const Args& a, size_t at) -> size_t {
        if (a[at] != "--visible") return 0;
        needArguments(a, at, 1);
        visible = parseInteger(a[at + 1]);
        if (visible < 1) throw UsageError("--visible needs at least 1");
        return 2;
    });
    auto scene = makeEntryScene(options);
    scene->grid.visible = visible;
    PrintingPresenter boxes(out);
    scene->entries->RefreshGrid(-1);
    printFields(out, "start", entryState(*scene));
    for (const std::string& step : options.positional) {
        runStep(*scene, step);
        printFields(out, escapedText(step), entryState(*scene));
    }
    return 0;
}

TVPROBE_COMMAND("keyword-box", "DICT [--visible V] STEP...", keywordBoxCommand);

} // namespace
} // namespace tvprobe
