/*
 * Checks that a data directory joins its path with names that begin with a slash, writes and reads
 * files there, and counts only files as existing.
 */
#include "platform/storage/DataDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "tests/platform/storage/TempDirectory.h"

namespace {

TEST(DataDirectoryTest, NamesAreAppendedToThePathWithoutADoubledSlash) {
    EXPECT_EQ(eng::DataDirectory("/data/app").PathOf("/gamesave.save"), "/data/app/gamesave.save");
    EXPECT_EQ(eng::DataDirectory("/data/app/").PathOf("/gamesave.save"), "/data/app/gamesave.save");
}

TEST(DataDirectoryTest, WrittenFilesExistAndReadBack) {
    TempDirectory dir;
    const eng::DataDirectory data(dir.path() + "/");
    const std::vector<std::uint8_t> bytes = {9, 8, 7};
    EXPECT_FALSE(data.Exists("/devicesettings.save"));
    ASSERT_TRUE(data.Write("/devicesettings.save", bytes));
    EXPECT_TRUE(data.Exists("/devicesettings.save"));
    // Looks at the file without going through DataDirectory, so a write and a read that agreed on
    // a wrong place would be noticed.
    EXPECT_EQ(TempDirectory::Contents(dir / "devicesettings.save"), bytes);
    const auto read = data.Read("/devicesettings.save", 100);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, bytes);
}

TEST(DataDirectoryTest, ADirectoryOfTheFileNameIsNoFile) {
    TempDirectory dir;
    ASSERT_EQ(::mkdir((dir / "gamesave.save").c_str(), 0755), 0);
    // The path exists, so a check for mere existence would wrongly say yes.
    EXPECT_FALSE(eng::DataDirectory(dir.path()).Exists("/gamesave.save"));
}

}  // namespace
