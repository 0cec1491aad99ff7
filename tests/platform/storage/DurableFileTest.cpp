#include "platform/storage/DurableFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <span>
#include <string>
#include <vector>

#include "tests/platform/storage/TempDirectory.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;

class DurableFileTest : public ::testing::Test {
  protected:
    void TearDown() override {
        eng::DurableFile::RestoreSystemCalls();
        eng::DurableFile::SetWrittenHook(nullptr);
    }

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
    // The write failed, said so once, and left the old file and nothing else.
    void ExpectRefusedAndOldFileKept() const {
        ExpectOneErrorLineAbout(target);
        EXPECT_NE(log.find("the old file is unchanged"), std::string::npos) << log;
        EXPECT_EQ(TempDirectory::Contents(target), oldBytes);
        EXPECT_EQ(dir.Entries(), Names{"gamesave.save"});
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

// A file of the old fixed temporary name may belong to another writer: it is neither used nor
// removed.
TEST_F(DurableFileTest, AFileBesideTheTargetIsNeverTouched) {
    TempDirectory::Put(target, oldBytes);
    const Bytes foreign(5000, 0x11);
    TempDirectory::Put(target + ".tmp", foreign);
    ASSERT_TRUE(Write(target, newBytes)) << log;
    EXPECT_EQ(TempDirectory::Contents(target), newBytes);
    EXPECT_EQ(TempDirectory::Contents(target + ".tmp"), foreign);
    EXPECT_EQ(dir.Entries(), (Names{"gamesave.save", "gamesave.save.tmp"}));
}

// A second save of the same file that runs while the first is between its write and its
// rename: each has its own temporary file, both land whole and nothing is left over.
TEST_F(DurableFileTest, TwoWritersOfOneFileDoNotShareATemporaryFile) {
    static const std::string* path = nullptr;
    static bool nested = false;
    static bool nestedOk = false;
    static const Bytes second(777, 0x22);
    path = &target;
    nested = false;
    eng::DurableFile::calls.sync = [](int fd) {
        struct stat info {};
        if (!nested && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            nested = true;
            nestedOk = eng::DurableFile::Write(*path, second);
        }
        return ::fsync(fd);
    };
    TempDirectory::Put(target, oldBytes);
    ASSERT_TRUE(Write(target, newBytes)) << log;
    EXPECT_TRUE(nestedOk);
    EXPECT_EQ(TempDirectory::Contents(target), newBytes);  // the first writer renamed last
    EXPECT_EQ(dir.Entries(), Names{"gamesave.save"});
}

TEST_F(DurableFileTest, AMissingDirectoryFailsAndCreatesNothing) {
    const std::string missing = dir / "no-such-dir";
    EXPECT_FALSE(Write(missing + "/gamesave.save", newBytes));
    ExpectOneErrorLineAbout(missing + "/gamesave.save");
    EXPECT_TRUE(dir.Entries().empty());
}

// Whatever stands in the target's place that is not a file stays as it is, with no temporary
// file beside it.
TEST_F(DurableFileTest, ATargetThatIsNotARegularFileIsLeftAlone) {
    struct Case {
        const char* what;
        int (*make)(const char* path);
        bool (*isIt)(mode_t mode);
    };
    const Case cases[] = {
        {"directory", [](const char* p) { return ::mkdir(p, 0755); },
         [](mode_t m) { return S_ISDIR(m); }},
        {"FIFO", [](const char* p) { return ::mkfifo(p, 0644); },
         [](mode_t m) { return S_ISFIFO(m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory fresh;
        const std::string path = fresh / "gamesave.save";
        ASSERT_EQ(c.make(path.c_str()), 0);
        EXPECT_FALSE(Write(path, newBytes));
        ExpectOneErrorLineAbout(path);
        EXPECT_EQ(fresh.Entries(), Names{"gamesave.save"});
        struct stat info {};
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(c.isIt(info.st_mode));
    }
}

// An empty name must not turn into a write of, or a removal of, a file in the working
// directory.
TEST_F(DurableFileTest, AnEmptyNameFailsAndTouchesNothing) {
    char previous[PATH_MAX];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    TempDirectory::Put(".tmp", oldBytes);
    const bool ok = Write("", newBytes);
    const Names entries = dir.Entries();
    ASSERT_EQ(::chdir(previous), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(entries, Names{".tmp"});
    EXPECT_EQ(TempDirectory::Contents(dir / ".tmp"), oldBytes);
}

// A file-size limit makes the write fail part-way, the way a full disk does.
// Whole or in pieces (the disk fills up in the second piece).
TEST_F(DurableFileTest, AFullDiskFailsAndKeepsTheOldFile) {
    const Bytes large(64 * 1024, 0x5C), piece(600, 0x11);
    const std::span<const std::uint8_t> pieces[] = {piece, piece};
    for (const bool inPieces : {false, true}) {
        TempDirectory::Put(target, oldBytes);
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = 1000;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);

        ::testing::internal::CaptureStderr();
        const bool ok = inPieces ? eng::DurableFile::WriteParts(target, pieces)
                                 : eng::DurableFile::Write(target, large);
        log = ::testing::internal::GetCapturedStderr();

        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_FALSE(ok) << inPieces;
        ExpectRefusedAndOldFileKept();
    }
}

// Contents in pieces land one after another.
TEST_F(DurableFileTest, PiecesAreWrittenOneAfterAnother) {
    const Bytes first(600, 0x11), second(600, 0x22);
    const std::span<const std::uint8_t> parts[] = {first, {}, second};
    ASSERT_TRUE(eng::DurableFile::WriteParts(target, parts));
    Bytes both = first;
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(TempDirectory::Contents(target), both);
    EXPECT_EQ(dir.Entries(), Names{"gamesave.save"});
}

// The superuser may create files in a read-only directory, so as root the file creation is
// refused the way the system refuses everyone else.
TEST_F(DurableFileTest, AReadOnlyDirectoryFailsAndKeepsTheOldFile) {
    if (::geteuid() == 0) {
        eng::DurableFile::calls.createUnique = [](char* pattern, int flags) {
            std::string folder(pattern);
            folder.erase(folder.rfind('/'));
            struct stat info {};
            if (::stat(folder.c_str(), &info) == 0 && (info.st_mode & 0222) == 0) {
                errno = EACCES;
                return -1;
            }
            return ::mkostemp(pattern, flags);
        };
    }
    TempDirectory::Put(target, oldBytes);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    EXPECT_FALSE(Write(target, newBytes));
    ::chmod(dir.path().c_str(), 0755);
    ExpectRefusedAndOldFileKept();
    EXPECT_NE(log.find(std::strerror(EACCES)), std::string::npos) << log;
}

// The bytes reach the disk before the rename: when the drive cannot flush them, the write
// fails and the old file stays. A failed flush of the directory after the rename keeps the
// new file and says so.
TEST_F(DurableFileTest, FlushesTheFileAndThenItsDirectory) {
    static int fileSyncs = 0;
    static int directorySyncs = 0;
    static bool failFile = false;
    static bool failDirectory = false;
    eng::DurableFile::calls.sync = [](int fd) {
        struct stat info {};
        const bool isDirectory = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
        ++(isDirectory ? directorySyncs : fileSyncs);
        if (isDirectory ? failDirectory : failFile) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    };

    fileSyncs = directorySyncs = 0;
    failFile = true;
    failDirectory = false;
    TempDirectory::Put(target, oldBytes);
    EXPECT_FALSE(Write(target, newBytes));
    ExpectRefusedAndOldFileKept();
    EXPECT_NE(log.find("cannot flush"), std::string::npos) << log;
    EXPECT_EQ(fileSyncs, 1);
    EXPECT_EQ(directorySyncs, 0);

    fileSyncs = directorySyncs = 0;
    failFile = false;
    failDirectory = true;
    EXPECT_TRUE(Write(target, newBytes));
    EXPECT_EQ(TempDirectory::Contents(target), newBytes);
    EXPECT_EQ(dir.Entries(), Names{"gamesave.save"});
    EXPECT_NE(log.find("[warning]"), std::string::npos) << log;
    EXPECT_NE(log.find("flushing its directory failed"), std::string::npos) << log;
    EXPECT_EQ(fileSyncs, 1);
    EXPECT_EQ(directorySyncs, 1);
}

// The written hook (how the browser build copies the data folder to lasting storage) runs once
// for each write that put its file in place, and finds the new contents there; a write that
// failed, early or just before its rename, does not call it.
TEST_F(DurableFileTest, TheWrittenHookRunsAfterEachWriteThatSucceeded) {
    static std::string watched;
    static std::vector<Bytes> seen;
    static bool failFlush = false;
    watched = target;
    seen.clear();
    eng::DurableFile::SetWrittenHook([] { seen.push_back(TempDirectory::Contents(watched)); });
    eng::DurableFile::calls.sync = [](int fd) {
        if (failFlush) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    };
    struct Case {
        const char* what;
        std::string path;
        Bytes bytes;
        bool failsToFlush;
        bool succeeds;
    };
    const Case cases[] = {
        {"first write", target, newBytes, false, true},
        {"missing directory", dir / "missing/gamesave.save", newBytes, false, false},
        {"no file name", "", newBytes, false, false},
        {"failed flush", target, oldBytes, true, false},
        {"second write", target, oldBytes, false, true},
    };
    std::vector<Bytes> expected;
    for (const Case& c : cases) {
        failFlush = c.failsToFlush;
        EXPECT_EQ(Write(c.path, c.bytes), c.succeeds) << c.what << ": " << log;
        if (c.succeeds) expected.push_back(c.bytes);
        EXPECT_EQ(seen, expected) << c.what;
    }
}

// No one, not even the superuser, creates files in /proc.
TEST_F(DurableFileTest, ADirectoryThatTakesNoFilesFailsAndLeavesNothing) {
    const std::string path = "/proc/containment-durable-file-test.save";
    EXPECT_FALSE(Write(path, newBytes));
    ExpectOneErrorLineAbout(path);
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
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

// Each is refused with one line naming it; a FIFO or a device is refused without waiting for
// a writer and is never read as an empty file.
TEST_F(DurableFileTest, ReadRefusesMissingOversizedAndNonRegularFiles) {
    TempDirectory::Put(target, Bytes(101, 0));
    const std::string fifo = dir / "fifo.save";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::string path;
        std::size_t maxBytes;
    };
    const Case cases[] = {
        {dir / "missing.save", 1000}, {target, 100},       {dir.path(), 1000},
        {"/dev/null", 1000},          {"/dev/zero", 1000}, {fifo, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ::testing::internal::CaptureStderr();
        const auto read = eng::DurableFile::Read(c.path, c.maxBytes);
        log = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(read);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find(c.path), std::string::npos) << log;
    }
}

}  // namespace

namespace {

// What a write cut short by a crash leaves goes once it is old enough to be nobody's write
// under way; nothing else in the folder is touched.
TEST(DurableFileLeftoversTest, OnlyOldTemporaryFilesOfTheTargetGo) {
    TempDirectory dir;
    const std::string target = dir / "gamesave.save";
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    for (const char* name : {"gamesave.save", "gamesave.save.tmp-Ab12Cd",
                             "gamesave.save.tmp-Fresh1", "gamesave.save.tmp-", "gamesave.save.tmp",
                             "other.save.tmp-Ab12Cd", "gamesave.save.backup.tmp-Zz9Yy8"})
        TempDirectory::Put(dir / name, bytes);
    const std::time_t old = std::time(nullptr) - 3600;
    for (const char* name : {"gamesave.save.tmp-Ab12Cd", "gamesave.save.tmp-", "gamesave.save.tmp",
                             "other.save.tmp-Ab12Cd", "gamesave.save.backup.tmp-Zz9Yy8"}) {
        const timespec times[2] = {{old, 0}, {old, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir / name).c_str(), times, 0), 0);
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(eng::DurableFile::RemoveLeftovers(target, 60), 1);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("gamesave.save.tmp-Ab12Cd"), std::string::npos) << log;
    EXPECT_EQ(dir.Entries(),
              (Names{"gamesave.save", "gamesave.save.backup.tmp-Zz9Yy8", "gamesave.save.tmp",
                     "gamesave.save.tmp-", "gamesave.save.tmp-Fresh1", "other.save.tmp-Ab12Cd"}));
}

}  // namespace
