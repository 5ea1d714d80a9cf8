// File sizes as the loaders see them: a file's size comes from the system in
// 64 bits, so a file of 4 GiB or more is never taken for a small one, and a
// file too large for what reads it is refused from its size alone, before a
// byte of it is read. The files are sparse: they take no room on the disk.
#include "files/file_calls.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/whole_file.h"

namespace zarnova {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t GIB = std::uint64_t{1} << 30;

class FileSizes : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("zarnova-sizes-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  // A sparse file of that many bytes, the last of them written.
  std::string sparseFile(const std::string& name, std::uint64_t size) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary).put('Z');
    fs::resize_file(path, size);
    return path.string();
  }
  fs::path folder_;
};

TEST_F(FileSizes, SizesAreWholeOnEitherSideOfFourGibibytes) {
  struct Case {
    const char* name;
    std::uint64_t size;
  };
  const Case cases[] = {
      {"empty", 0},
      {"small", 241},
      {"just under 2 GiB", 2 * GIB - 1},
      {"just under 4 GiB", 4 * GIB - 1},
      // Seen as 241 bytes where sizes are 32 bits wide.
      {"4 GiB and 241 bytes", 4 * GIB + 241},
      // Seen as a negative size where they are 32 bits and signed.
      {"10 GB", 10'000'000'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = sparseFile("file", c.size);
    FileFacts named;
    ASSERT_TRUE(factsOfName(path, named));
    EXPECT_TRUE(named.regular);
    EXPECT_EQ(named.size, c.size);
    const int fd = openWithoutWaiting(path);
    ASSERT_GE(fd, 0);
    FileFacts opened;
    EXPECT_TRUE(factsOfOpenFile(fd, opened));
    ::close(fd);
    EXPECT_EQ(opened.size, c.size);
  }
}

TEST_F(FileSizes, AFileTooLargeIsRefusedFromItsSizeBeforeItIsRead) {
  constexpr std::size_t LIMIT = 64 << 20;
  for (const std::uint64_t size : {4 * GIB + 241, std::uint64_t{10'000'000'000}}) {
    SCOPED_TRACE(size);
    const std::string path = sparseFile("demo.zdm", size);
    std::uint64_t toldSize = 0;
    std::vector<unsigned char> bytes{1, 2, 3};
    const std::string why = readWholeFile(
        path, LIMIT,
        [&](std::uint64_t seen) {
          toldSize = seen;
          return seen > LIMIT ? "larger than any demo (" + std::to_string(seen) + " bytes)"
                              : std::string();
        },
        bytes);
    EXPECT_EQ(toldSize, size);
    EXPECT_EQ(why, "larger than any demo (" + std::to_string(size) + " bytes)");
    EXPECT_TRUE(bytes.empty());
    // Without a caller's words, the reader's own.
    EXPECT_EQ(readWholeFile(path, LIMIT, nullptr, bytes),
              "it holds " + std::to_string(size) + " bytes, more than " + std::to_string(LIMIT));
  }
}

TEST_F(FileSizes, WhatIsNotARegularFileIsNamed) {
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* kind;
  };
  const Case cases[] = {{folder_.string(), "a folder"},
                        {fifo.string(), "a FIFO (named pipe)"},
                        {"/dev/null", "a character device"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    FileFacts facts;
    ASSERT_TRUE(factsOfName(c.path, facts));
    EXPECT_FALSE(facts.regular);
    EXPECT_EQ(facts.kind, c.kind);
  }
  FileFacts none;
  EXPECT_FALSE(factsOfName((folder_ / "nothing").string(), none));
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace zarnova
