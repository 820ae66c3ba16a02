/*
 * Checks the shipped pictures against the rules the program draws them by. For every language,
 * each numbered picture must load and have the size, placement and transparency its PictureRule
 * asks for. The icon strip must hold every entry as a visible glyph inside its bounds. Each
 * picture rendered in the build directory must nearly match the committed one. ShippedLanguages
 * gives the language test a private copy of the ini, and NearlyEqual tolerates anti-aliasing
 * differences between renderings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <QImage>

#include "core/ini_file.h"
#include "shell/language_file.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
const fs::path kData = QUORVEL_DATA_DIR;

QImage Load(const fs::path& file) { return QImage(QString::fromStdString(file.string())); }

// The shipped language file, copied because choosing a language writes to it.
struct ShippedLanguages : ::testing::Test {
  // The process id in the name keeps test processes that run at once from sharing one copy.
  fs::path copy = fs::temp_directory_path() / ("quorvel-art-" + std::to_string(::getpid()) + ".ini");
  void SetUp() override { fs::copy_file(kData / "quorvel.ini", copy, fs::copy_options::overwrite_existing); }
  void TearDown() override { fs::remove(copy); }
};

struct PictureRule {
  int number;
  QRect placeOnTitle;  // where it must fit on the 640 × 480 title, or empty: any size
  bool fullScreen;     // exactly 640 × 480
  bool overlay;        // drawn with transparency over the title
};

// Pictures 2 and 3 sit at the top-left of their rectangles, and each rectangle reaches the title's
// right and bottom edges.
const PictureRule kPictures[] = {
    {0, {}, true, false},                        // title
    {2, QRect(400, 10, 240, 470), false, true},  // overlay at (400, 10)
    {3, QRect(520, 90, 120, 390), false, true},  // overlay at (520, 90)
    {4, {}, true, false},                        // waiting panel
    {5, {}, true, false},                        // set-up background
    {6, {}, false, false},                       // hand-over screen
};

TEST_F(ShippedLanguages, EveryLanguageShowsEveryPicture) {
  TLanguageFile languages(copy, kData);
  ASSERT_GE(languages.SectionNames().size(), 2u);
  // Each language is chosen in turn before its pictures are looked up.
  for (int i = 0; i < static_cast<int>(languages.SectionNames().size()); ++i) {
    languages.SetLanguage(i);
    for (const PictureRule& rule : kPictures) {
      SCOPED_TRACE(languages.CurrentSection() + " picture " + std::to_string(rule.number));
      const fs::path file = languages.GetPicture(rule.number);
      ASSERT_FALSE(file.empty());
      const QImage image = Load(file);
      ASSERT_FALSE(image.isNull()) << file << " is missing or not a picture";
      if (rule.fullScreen) {
        EXPECT_EQ(image.size(), QSize(640, 480));
      }
      if (!rule.placeOnTitle.isEmpty()) {
        // The picture must fit between the rectangle's corner and the title's edges: at (400, 10)
        // that is up to 240 × 470, and a picture 241 wide would end at x = 640, past the last
        // column, 639.
        EXPECT_TRUE(rule.placeOnTitle.contains(QRect(rule.placeOnTitle.topLeft(), image.size())));
      }
      // Overlays are checked at their two left corners, opaque pictures at two opposite corners.
      if (rule.overlay) {
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "an overlay needs a transparent background";
        EXPECT_EQ(qAlpha(image.pixel(0, image.height() - 1)), 0);
      } else {
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
        EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 255);
      }
    }
  }
}

TEST(IconStrip, EveryEntryLiesInsideTheStripAndShowsAGlyph) {
  TIniFileEx ini(kData / "quorvel.ini");
  ini.Section = "Icons";
  // The strip's file is the Icons key of the Icons section, read as a whole value through field 0.
  const QImage strip = Load(kData / ini.ReadField("Icons", 0));
  ASSERT_FALSE(strip.isNull()) << "the icon strip is missing or not a picture";
  // The program copies the strip into a 640 × 480 image whose bottom-left pixel is the see-through colour.
  EXPECT_TRUE(QRect(0, 0, 640, 480).contains(strip.rect()));
  EXPECT_EQ(qAlpha(strip.pixel(0, strip.height() - 1)), 0);

  const int count = ini.ReadFieldInt("Count", 0);
  EXPECT_GE(count, 31) << "entries 0..30 are taken by the windows";
  // Fields 1 to 4 of each entry are x, y, width and height within the strip.
  for (int entry = 0; entry < count; ++entry) {
    SCOPED_TRACE("icon entry " + std::to_string(entry));
    const std::string key = std::to_string(entry);
    const QRect rect(ini.ReadFieldInt(key, 1), ini.ReadFieldInt(key, 2), ini.ReadFieldInt(key, 3),
                     ini.ReadFieldInt(key, 4));
    ASSERT_FALSE(rect.isEmpty());
    ASSERT_TRUE(strip.rect().contains(rect));
    int visible = 0;
    // Qt's right() and bottom() are inclusive, so the loops cover exactly width × height pixels.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) visible += qAlpha(strip.pixel(x, y)) > 128;
    // More than an eighth of the pixels must be clearly opaque: a 16 × 16 entry needs at least 33.
    EXPECT_GT(visible, rect.width() * rect.height() / 8) << "the glyph is missing or too faint";
  }
}

// How far two renderings may differ: a few pixels of anti-aliasing, never a changed drawing.
bool NearlyEqual(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  // Converting both images to one format lets pictures stored in different formats compare by
  // colour.
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  long long different = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row);
      const QRgb q = y.pixel(col, row);
      const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
      // A pixel counts as changed when any of its channels differs by more than 24.
      different += most > 24;
    }
  // At most one pixel in a thousand may change: 307 of the 307200 in a 640 × 480 picture.
  return different * 1000 <= static_cast<long long>(x.width()) * x.height();
}

TEST(Art, ShippedPicturesMatchTheirSources) {
  const fs::path rendered = fs::path(QUORVEL_BINARY_DIR) / "art";
  int compared = 0;
  for (const auto& item : fs::directory_iterator(rendered)) {
    if (item.path().extension() != ".png") continue;
    const std::string name = item.path().filename().string();
    // The contact sheet is kept under data/art; every other rendered picture sits directly in
    // data.
    const fs::path shipped = name == "contact-sheet.png" ? kData / "art" / name : kData / name;
    SCOPED_TRACE(name);
    EXPECT_TRUE(NearlyEqual(Load(item.path()), Load(shipped)))
        << shipped << " is older than its source: build the target update-art and commit data/";
    ++compared;
  }
  EXPECT_GE(compared, 8);  // six pictures, the strip and the contact sheet
}

}  // namespace
}  // namespace quorvel
