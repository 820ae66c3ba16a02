/*
 * Checks IniFile and TIniFileEx against files written byte for byte. It covers lookup rules,
 * integer and bool parsing, both text encodings, writes that leave all other bytes as they were,
 * and comma-separated fields. The fixture gives each test its own temporary directory. Write and
 * Read use binary streams, so line endings and encoded bytes pass unchanged.
 */
#include "core/ini_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace quorvel {
namespace {

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so no two tests share a file; TearDown deletes the whole
    // directory.
    dir_ = std::filesystem::temp_directory_path() /
           ("ini_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path Write(const std::string& bytes) {
    const auto path = dir_ / "test.ini";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path dir_;
};

TEST_F(IniFileTest, FindsSectionsAndKeysInAnyCaseFirstOccurrenceWins) {
  const IniFile ini(Write(
      "; comment=ignored\r\n"
      "[Main]\r\n"
      "  Name = First  \r\n"
      "name=Second\r\n"
      "Quoted=\"  padded \"\r\n"
      "NoEquals\r\n"
      "[main]\r\n"
      "Other=in the second section of that name\r\n"
      "[Empty]\r\n"));
  // Sections and keys match in any case, surrounding spaces are trimmed, and the first of the two
  // Name keys wins.
  EXPECT_EQ(ini.ReadString("MAIN", "NAME", "-"), "First");
  // The quotes are removed and the spaces inside them are kept.
  EXPECT_EQ(ini.ReadString("main", "quoted", "-"), "  padded ");
  // Only the first [main] section is searched, so Other in the second one is not found.
  EXPECT_EQ(ini.ReadString("Main", "Other", "-"), "-");
  EXPECT_EQ(ini.ReadString("Main", "NoEquals", "-"), "-");
  EXPECT_EQ(ini.ReadString("Missing", "Name", "default"), "default");
  EXPECT_TRUE(ini.SectionExists("EMPTY"));
  EXPECT_FALSE(ini.SectionExists("Missing"));
}

TEST_F(IniFileTest, ReadsIntegersAsThePlatformDoes) {
  // Hex may be written with $ or 0x, and $FFFFFFFF wraps to -1 as a 32-bit value. Decimal beyond
  // the 32-bit range, trailing text, fractions and empty values give the default 99.
  const struct {
    const char* value;
    std::int32_t expected;
  } cases[] = {
      {"12", 12},          {"-3", -3},        {"+7", 7},           {"$1F", 31},
      {"0x10", 16},        {"$FFFFFFFF", -1}, {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},       {"2147483648", 99}, {"abc", 99},
      {"12abc", 99},       {"1.5", 99},       {"", 99},            {"-", 99},
  };
  for (const auto& c : cases) {
    IniFile ini(Write(std::string("[S]\nKey=") + c.value + "\n"));
    EXPECT_EQ(ini.ReadInteger("S", "Key", 99), c.expected) << c.value;
  }
  const IniFile ini(Write("[S]\nOn=1\nOff=0\nTwo=2\nJunk=yes\n"));
  // Any nonzero integer reads as true.
  EXPECT_TRUE(ini.ReadBool("S", "On", false));
  EXPECT_FALSE(ini.ReadBool("S", "Off", true));
  EXPECT_TRUE(ini.ReadBool("S", "Two", false));
  EXPECT_TRUE(ini.ReadBool("S", "Junk", true));
  EXPECT_FALSE(ini.ReadBool("S", "Missing", false));
}

TEST_F(IniFileTest, ReadsBothEncodings) {
  const IniFile cp1251(Write("[\xD0\xF3\xF1]\n\xC8\xEC\xFF=\xCF\xF0\xE8\xE2\xE5\xF2\n"));  // [Рус] Имя=Привет
  EXPECT_FALSE(cp1251.IsUtf8());
  // Without a byte order mark the file is read as CP1251, values come back as UTF-8, and Cyrillic
  // names match in any case.
  EXPECT_EQ(cp1251.ReadString("рус", "ИМЯ", "-"), "Привет");
  const IniFile utf8(Write("\xEF\xBB\xBF[Рус]\nИмя=Привет\n"));
  EXPECT_TRUE(utf8.IsUtf8());
  EXPECT_EQ(utf8.ReadString("РУС", "имя", "-"), "Привет");
}

TEST_F(IniFileTest, WritingAKeyKeepsEveryOtherByte) {
  const std::string before =
      "; top\r\n[A]\r\nKeep = 1 ; not a comment\r\n  Key =old value\r\n\r\n[B]\r\nX=\xC0\r\n";
  const auto path = Write(before);
  IniFile ini(path);
  // The file has no byte order mark, so the new value is stored in CP1251. Only the bytes after
  // Key = change; the leading spaces and the spaces around = stay.
  ini.WriteString("a", "KEY", "новое");
  ini.Flush();
  EXPECT_EQ(Read(path), "; top\r\n[A]\r\nKeep = 1 ; not a comment\r\n  Key =\xED\xEE\xE2\xEE\xE5\r\n\r\n[B]\r\nX=\xC0\r\n");

  // A new key goes after the section's last key, before its blank line. A new section is appended
  // after a blank line, using the file's CRLF endings.
  ini.WriteInteger("A", "Added", 5);
  ini.WriteBool("C", "Flag", true);
  ini.Flush();
  EXPECT_EQ(Read(path),
            "; top\r\n[A]\r\nKeep = 1 ; not a comment\r\n  Key =\xED\xEE\xE2\xEE\xE5\r\nAdded=5\r\n\r\n"
            "[B]\r\nX=\xC0\r\n\r\n[C]\r\nFlag=1\r\n");
  const IniFile again(path);
  EXPECT_EQ(again.ReadString("A", "Key", "-"), "новое");
  EXPECT_EQ(again.ReadInteger("A", "Added", 0), 5);
  EXPECT_TRUE(again.ReadBool("C", "Flag", false));
  // A value with a line break throws instead of being written.
  EXPECT_THROW(ini.WriteString("A", "Key", "two\nlines"), IniError);
}

TEST_F(IniFileTest, KeepsTheByteOrderMarkAndCreatesAMissingFile) {
  const auto path = Write("\xEF\xBB\xBF[A]\nK=v\n");
  IniFile ini(path);
  // A file with a byte order mark keeps it and its LF endings, and gets the value in UTF-8.
  ini.WriteString("A", "K", "ё");
  ini.Flush();
  EXPECT_EQ(Read(path), "\xEF\xBB\xBF[A]\nK=ё\n");

  const auto fresh = dir_ / "fresh.ini";
  // A missing file reads as empty and is created on Flush.
  IniFile created(fresh);
  EXPECT_EQ(created.ReadInteger("A", "K", 4), 4);
  created.WriteString("A", "K", "v");
  created.Flush();
  EXPECT_EQ(IniFile(fresh).ReadString("A", "K", "-"), "v");
}

TEST_F(IniFileTest, FieldsAreSplitAtCommas) {
  const struct {
    const char* text;
    int n;
    const char* expected;
  } cases[] = {
      {"10, 20 ,16,16", 1, "10"}, {"10, 20 ,16,16", 2, "20"}, {"10, 20 ,16,16", 4, "16"},
      {"10, 20 ,16,16", 6, "16"}, {"10,20", 0, ""},           {"", 1, ""},
      {"a,,b", 2, ""},
  };
  // Fields count from 1 and are trimmed. A number past the last field gives the last one, 0 gives
  // an empty string, and an empty field stays empty.
  for (const auto& c : cases) EXPECT_EQ(TIniFileEx::GetField(c.text, c.n), c.expected) << c.text << " " << c.n;

  TIniFileEx ini(Write("[Icons]\n0=10, 20, 16, 16\n1=1,x,3,4\n"));
  ini.Section = "Icons";
  // Through ReadField, field 0 is the whole value.
  EXPECT_EQ(ini.ReadField("0", 0), "10, 20, 16, 16");
  EXPECT_EQ(ini.ReadFieldInt("0", 2), 20);
  // ReadFieldInt throws both on a field that is not a number and on a missing key.
  EXPECT_THROW(ini.ReadFieldInt("1", 2), IniError);
  EXPECT_THROW(ini.ReadFieldInt("missing", 1), IniError);
}

}  // namespace
}  // namespace quorvel
