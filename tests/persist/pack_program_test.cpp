// The quorvel-pack program: its four commands, and on errors a message, exit code 1 and no OUT.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "test_data.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Each test gets a temporary directory named after the process id, and TearDown removes it again.
class PackProgram : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("quorvel-pack-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path File(const std::string& name) const { return dir_ / name; }

  // Runs the program; returns its exit code and keeps what it said on standard error.
  int Run(const std::string& arguments) {
    // Runs through the shell with standard error redirected to a file in the test directory, so
    // the message can be checked after the run.
    const std::string command = std::string(QUORVEL_PACK_PROGRAM) + " " + arguments + " 2>" + File("stderr").string();
    const int status = std::system(command.c_str());
    std::ifstream err(File("stderr"));
    stderr_.assign(std::istreambuf_iterator<char>(err), {});
    // The program's exit code, or -1 when it did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static void Write(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  static Bytes Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
  }

  fs::path dir_;
  std::string stderr_;
};

TEST_F(PackProgram, CommandsRoundTrip) {
  const Bytes input = test::Text(100000, 1);
  Write(File("in"), input);
  // Each compress mode must round-trip through decompress.
  for (const std::string mode : {"--fast", "--good", "--auto"}) {
    ASSERT_EQ(Run("compress " + mode + " " + File("in").string() + " " + File("z").string()), 0) << stderr_;
    ASSERT_EQ(Run("decompress " + File("z").string() + " " + File("out").string()), 0) << stderr_;
    EXPECT_EQ(Read(File("out")), input) << mode;
  }
  ASSERT_EQ(Run("pack " + File("in").string() + " " + File("p").string()), 0) << stderr_;
  EXPECT_EQ(Read(File("p"))[0], 0xE8);  // 1000, little-endian
  ASSERT_EQ(Run("unpack " + File("p").string() + " " + File("out2").string()), 0) << stderr_;
  EXPECT_EQ(Read(File("out2")), input);
  EXPECT_TRUE(stderr_.empty());
}

// Good mode must reproduce the stored vector byte for byte, not just decode back to the input.
TEST_F(PackProgram, EncodesTheVectorsExactly) {
  const fs::path vectors = fs::path(QUORVEL_TEST_DATA) / "vectors";
  ASSERT_EQ(Run("compress --good " + (vectors / "russian_cp1251.bin").string() + " " + File("z").string()), 0);
  EXPECT_EQ(Read(File("z")), test::ReadVector("russian_cp1251.good"));
}

// Each case covers a missing input, a bad stream, a bad pack, a bad mode, too few arguments, a bad
// command and no arguments. Every one must exit with 1, say why on standard error, and leave
// neither OUT nor OUT.partial behind.
TEST_F(PackProgram, ErrorsLeaveNoOutput) {
  Write(File("junk"), {'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'r', 'e', 'a', 'm'});
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {"compress --fast " + File("missing").string() + " " + File("out").string(), "Cannot open"},
      {"decompress " + File("junk").string() + " " + File("out").string(), "no valid header"},
      {"unpack " + File("junk").string() + " " + File("out").string(), "ELzrw1Exception: "},
      {"compress --best " + File("junk").string() + " " + File("out").string(), "unknown mode --best"},
      {"decompress " + File("junk").string(), "usage:"},
      {"shrink " + File("junk").string() + " " + File("out").string(), "unknown command shrink"},
      {"", "usage:"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.arguments), 1) << c.arguments;
    EXPECT_NE(stderr_.find(c.message), std::string::npos) << c.arguments << ": " << stderr_;
    // Checked after every case, so a failed run must not leave OUT or OUT.partial behind.
    EXPECT_FALSE(fs::exists(File("out"))) << c.arguments;
    EXPECT_FALSE(fs::exists(File("out.partial"))) << c.arguments;
  }
}

}  // namespace
}  // namespace quorvel
