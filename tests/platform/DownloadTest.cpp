/*
 * Exercises downloads from start to completion, using local files and addresses that must fail. A
 * request finishes on its own and can be awaited, but its callbacks go through the main-thread
 * dispatcher and run only when that queue is drained. Failed requests must carry an error text and
 * no bytes.
 */
#include "platform/core/Download.h"
#include "platform/core/Files.h"
#include "platform/core/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("download-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
    // The dispatcher is one instance for the whole process, so callbacks left by an earlier test
    // would otherwise run inside this one.
    plat::MainThreadDispatcher::Instance().Clear();
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw for file system errors, so a failed cleanup
    // cannot abort the test run.
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    EXPECT_TRUE(plat::WriteFileAtomic(path, bytes).Ok());
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(DownloadTest, FileAddressDeliversBytesAndRunsCallbackOnMainThread) {
  // The explicit length of 6 keeps the bytes after the embedded zero; without it the string would
  // end at "gl". Together with 0xff this shows that content is handled as binary.
  const std::string bytes("gl\0mp\xff", 6);
  // The space and the plus sign are used unescaped in the address, so the path must be tried
  // exactly as given.
  const std::string path = Write("a b+c.bin", bytes);
  auto request = plat::StartDownload("file://" + path);
  EXPECT_EQ(request->Url(), "file://" + path);

  int calls = 0;
  request->OnDone([&] { ++calls; });
  request->Wait();
  EXPECT_TRUE(request->Succeeded());
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Bytes(), bytes);

  // Nothing runs until the main thread drains its queue.
  EXPECT_EQ(calls, 0);
  plat::MainThreadDispatcher::Instance().RunPending();
  EXPECT_EQ(calls, 1);

  // Attached after completion, the callback still goes through the main-thread queue.
  request->OnDone([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  plat::MainThreadDispatcher::Instance().RunPending();
  EXPECT_EQ(calls, 2);
}

TEST_F(DownloadTest, PercentEscapedFileAddressIsDecodedWhenTheRawPathIsMissing) {
  const std::string path = Write("with space.txt", "x");
  // No file has "%20" in its name, so the raw path is missing and the decoded one, with a real
  // space, is read.
  auto request = plat::StartDownload("file://" + dir_.string() + "/with%20space.txt");
  request->Wait();
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Bytes(), "x");
}

TEST_F(DownloadTest, FailuresCarryAnErrorAndNoBytes) {
  const std::string big = Write("big.bin", std::string(2048, 'z'));
  struct Case {
    std::string url;
    std::size_t limit;
    std::string errorPart;
    bool doneAtOnce;
  };
  const std::vector<Case> cases = {
      {"file://" + (dir_ / "missing.bin").string(), 1024, "missing.bin", false},
      {"file://" + big, 1024, "too large", false},
      {"ftp://example.com/x", 1024, "refused", true},
      {"gopher://example.com/x", 1024, "refused", true},
      {"no scheme at all", 1024, "refused", true},
      {"file://relative/path", 1024, "unsupported", false},
      // Nothing listens on port 1 of the loopback address: the web path must fail cleanly.
      {"http://127.0.0.1:1/x", 1024, "download failed", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    plat::DownloadOptions options;
    options.maxBytes = c.limit;
    options.timeoutMillis = 5000;
    auto request = plat::StartDownload(c.url, options);
    // A refused scheme must be finished as soon as StartDownload returns. For the other cases
    // nothing is asserted here, since whether they are done before Wait depends on timing.
    if (c.doneAtOnce) {
      EXPECT_TRUE(request->IsDone());
    }
    request->Wait();
    EXPECT_FALSE(request->Succeeded());
    EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
    EXPECT_TRUE(request->Bytes().empty());
  }
}

// The limit is inclusive: 1024 bytes pass with a limit of 1024, while the 2048-byte file in the
// failure cases does not.
TEST_F(DownloadTest, FileAtExactlyTheLimitIsAccepted) {
  const std::string path = Write("edge.bin", std::string(1024, 'e'));
  plat::DownloadOptions options;
  options.maxBytes = 1024;
  auto request = plat::StartDownload("file://" + path, options);
  request->Wait();
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Bytes().size(), 1024u);
}

}  // namespace
