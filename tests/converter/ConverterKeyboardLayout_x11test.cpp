// The converter on an X display reads key combinations with the display's layout.
#include <gtest/gtest.h>

#include "tests/platform/X11TestSupport.h"
#include "tests/support/TempDir.h"

using namespace tv::test;

TEST(ConverterKeyboardLayout, TvcnvReadsShortcutsWithTheDisplaysLayout) {
    TempDir dir;
    // The minus key: VK_OEM_MINUS (0xBD) on a US keyboard, VK_OEM_2 (0xBF) on a German one.
    writeFile(dir.file("prd.txt"), "{Ctrl -}   |dash\r\n");
    LayoutGuard german("de");
    ASSERT_TRUE(german.ok());
    const ProcessResult converted =
        runProcess(builtProgram("Tvcnv"), {"/FILETYPE=6", dir.file("prd.txt"), dir.file("prd.tpf")});
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    const ProcessResult dump = runProcess(builtProgram("tvprobe"), {"dump", dir.file("prd.tpf")});
    EXPECT_NE(dump.out.find("entry\t{ctrl -}\t\tdash\t40BF\t0001\n"), std::string::npos) << dump.out;
}
