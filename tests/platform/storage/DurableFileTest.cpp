#include "platform/storage/DurableFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/platform/storage/TempDirectory.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;

class DurableFileTest : public ::testing::Test {
  protected:
    // Writes with the log captured; the log is kept in `log`.
    bool Write(const std::string& path, const Bytes& bytes) {
        ::testing::internal::CaptureStderr();
        const bool ok = eng::DurableFile::Write(path, bytes);
        log = ::testing::internal::GetCapturedStderr();
        return ok;
    }
    // A failed write logs one error line that names the file.
    void ExpectOneErrorLineAbout(const std::string& path) const {
        EXPECT_NE(log.find("[error]"), std::string::npos) << log;
        EXPECT_NE(log.find(path), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }

    TempDirectory dir;
    const std::string target = dir / "gamesave.save";
    const Bytes oldBytes = Bytes(300, 0xAA);
    const Bytes newBytes = {0, 1, 2, 3, 255};
    std::string log;
};

TEST_F(DurableFileTest, CreatesTheFileWithTheBytesAndNothingBesideIt) {
    ASSERT_TRUE(Write(target, newBytes)) << log;
    EXPECT_EQ(TempDirectory::Contents(target), newBytes);
    EXPECT_EQ(dir.Entries(), Names{"gamesave.save"});
    EXPECT_TRUE(log.empty()) << log;
}

TEST_F(DurableFileTest, ReplacesALongerFileWhole) {
    TempDirectory::Put(target, oldBytes);
    ASSERT_TRUE(Write(target, newBytes)) << log;
    EXPECT_EQ(TempDirectory::Contents(target), newBytes);
    EXPECT_EQ(dir.Entries(), Names{"gamesave.save"});
}

TEST_F(DurableFileTest, ATemporaryFileLeftByACrashIsReplacedAndGone) {
    TempDirectory::Put(target, oldBytes);
    TempDirectory::Put(target + ".tmp", Bytes(5000, 0x11));
    ASSERT_TRUE(Write(target, newBytes)) << log;
    EXPECT_EQ(TempDirectory::Contents(target), newBytes);
    EXPECT_EQ(dir.Entries(), Names{"gamesave.save"});
}

TEST_F(DurableFileTest, AMissingDirectoryFailsAndCreatesNothing) {
    const std::string missing = dir / "no-such-dir";
    EXPECT_FALSE(Write(missing + "/gamesave.save", newBytes));
    ExpectOneErrorLineAbout(missing + "/gamesave.save");
    EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(DurableFileTest, ATargetThatIsADirectoryFailsAndLeavesNoTemporaryFile) {
    ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
    EXPECT_FALSE(Write(target, newBytes));
    ExpectOneErrorLineAbout(target);
    EXPECT_EQ(dir.Entries(), Names{"gamesave.save"});
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

// A file-size limit makes the write fail part-way, the way a full disk does.
TEST_F(DurableFileTest, AFullDiskFailsAndKeepsTheOldFile) {
    TempDirectory::Put(target, oldBytes);
    const Bytes large(64 * 1024, 0x5C);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);

    const bool ok = Write(target, large);

    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(ok);
    ExpectOneErrorLineAbout(target);
    EXPECT_EQ(TempDirectory::Contents(target), oldBytes);
    EXPECT_EQ(dir.Entries(), Names{"gamesave.save"});
}

TEST_F(DurableFileTest, AReadOnlyDirectoryFailsAndKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only directories";
    TempDirectory::Put(target, oldBytes);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    EXPECT_FALSE(Write(target, newBytes));
    ExpectOneErrorLineAbout(target);
    EXPECT_EQ(TempDirectory::Contents(target), oldBytes);
    EXPECT_EQ(dir.Entries(), Names{"gamesave.save"});
}

// No one, not even the superuser, creates files in /proc.
TEST_F(DurableFileTest, ADirectoryThatTakesNoFilesFailsAndLeavesNothing) {
    const std::string path = "/proc/containment-durable-file-test.save";
    EXPECT_FALSE(Write(path, newBytes));
    ExpectOneErrorLineAbout(path);
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
    EXPECT_NE(::access((path + ".tmp").c_str(), F_OK), 0);
}

TEST_F(DurableFileTest, ReadGivesTheWholeFile) {
    const Bytes big(10000, 0x42);  // more than one read
    for (const Bytes& bytes : {Bytes{}, newBytes, big}) {
        TempDirectory::Put(target, bytes);
        const auto read = eng::DurableFile::Read(target, 10000);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, bytes);
    }
}

TEST_F(DurableFileTest, ReadRefusesMissingOversizedAndNonRegularFiles) {
    TempDirectory::Put(target, Bytes(101, 0));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(eng::DurableFile::Read(dir / "missing.save", 1000));
    EXPECT_FALSE(eng::DurableFile::Read(target, 100));
    EXPECT_FALSE(eng::DurableFile::Read(dir.path(), 1000));
    log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
    EXPECT_NE(log.find("missing.save"), std::string::npos) << log;
}

}  // namespace
