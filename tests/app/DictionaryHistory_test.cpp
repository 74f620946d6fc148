#include "app/DictionaryHistory.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using Strings = std::vector<std::string>;

TEST(DictionaryHistory, CleansNumbersAndFindsItsItems) {
    DictionaryHistory history;
    history.Assign({" /d/A.TPF ", "b.tpf", "", "/d/a.tpf", "/d/C.TPF"});
    history.Clean("/program/");
    EXPECT_EQ(history.Paths(), (Strings{"/d/A.TPF", "/program/b.tpf", "/d/C.TPF"}));
    EXPECT_EQ(history.MenuCaptions(), (Strings{"&1 /d/A.TPF", "&2 /program/b.tpf", "&3 /d/C.TPF"}));
    EXPECT_EQ(history.At(2), "/program/b.tpf");
    EXPECT_EQ(history.At(0), std::nullopt);
    EXPECT_EQ(history.At(4), std::nullopt);

    history.RemoveFirst("/D/C.tpf");
    history.PushFront("/d/new.tpf");
    EXPECT_EQ(history.Paths(), (Strings{"/d/new.tpf", "/d/A.TPF", "/program/b.tpf"}));
}

} // namespace
} // namespace tv
