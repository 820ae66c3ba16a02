/*
 * Composes one ARGB sheet. On the left is picture 0 with overlays 2 and 3 painted at fixed points.
 * To its right, the other pictures are thumbnails filling columns of three. Below is a grid of
 * icon entries cut from the rendered strip at double size. Each item has a caption. Pictures are
 * fetched from `pictures` by file name with at(), so every file in `art.pictures` must be a key
 * there.
 */
#include "contact_sheet.h"

#include <QFont>
#include <QPainter>

namespace quorvel {
namespace {

constexpr int kMargin = 16;
constexpr int kCaption = 20;
constexpr QSize kThumb(320, 240);
constexpr int kIconCell = 76;
constexpr int kIconsPerRow = 16;
// A 640-pixel title column plus two 320-pixel thumbnail columns, with four 16-pixel margins: 48 +
// 640 + 640 + 16 = 1344.
constexpr int kWidth = kMargin * 3 + 640 + 2 * kThumb.width() + kMargin;

// Where the title window draws its overlays.
const std::map<int, QPoint> kTitleOverlays = {{2, QPoint(400, 10)}, {3, QPoint(520, 90)}};

// Returns the first picture with that number, or nullptr if none has it.
const PictureArt* Find(const ArtSet& art, int number) {
  for (const PictureArt& picture : art.pictures)
    if (picture.number == number) return &picture;
  return nullptr;
}

void Caption(QPainter& painter, QPoint at, const QString& text) {
  painter.setPen(QColor(0x3a, 0x2a, 0x18));
  painter.drawText(QRect(at, QSize(kThumb.width() * 2, kCaption)), Qt::AlignLeft | Qt::AlignVCenter, text);
}

QImage Title(const ArtSet& art, const std::map<std::string, QImage>& pictures) {
  // The picture is copied so the overlays are painted onto the copy; an overlay number missing
  // from the set is skipped.
  QImage title = pictures.at(Find(art, 0)->file).copy();
  QPainter painter(&title);
  for (const auto& [number, at] : kTitleOverlays)
    if (const PictureArt* overlay = Find(art, number)) painter.drawImage(at, pictures.at(overlay->file));
  return title;
}

}  // namespace

QImage ContactSheet(const ArtSet& art, const std::map<std::string, QImage>& pictures, const QImage& strip) {
  const int thumbsPerColumn = 3;
  // Three rows of caption, thumbnail and margin below a top margin: 16 + 276 × 3 = 844.
  const int picturesHeight = kMargin + (kCaption + kThumb.height() + kMargin) * thumbsPerColumn;
  // Rounds up to whole rows: 17 icons give (17 + 15) / 16 = 2 rows.
  const int iconRows = (static_cast<int>(art.icons.size()) + kIconsPerRow - 1) / kIconsPerRow;
  // With 2 icon rows the height is 844 + 20 + 2 × 96 + 16 = 1072.
  QImage sheet(kWidth, picturesHeight + kCaption + iconRows * (kIconCell + kCaption) + kMargin,
               QImage::Format_ARGB32);
  sheet.fill(QColor(0xf4, 0xec, 0xd8));
  QPainter painter(&sheet);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setFont(QFont("DejaVu Sans", 9));

  int slot = 0;  // pictures other than the title fill two columns of thumbnails
  for (const PictureArt& picture : art.pictures) {
    const QString name = QString("%1  %2").arg(picture.number).arg(QString::fromStdString(picture.file));
    if (picture.number == 0) {
      Caption(painter, QPoint(kMargin, kMargin), name + "  (with overlays 2 and 3)");
      painter.drawImage(QPoint(kMargin, kMargin + kCaption), Title(art, pictures));
      continue;
    }
    const QImage& image = pictures.at(picture.file);
    // Slots 0..2 share the column at x = 32 + 640 = 672, slots 3..5 the one at 1008, and each row
    // is 276 pixels lower.
    const QPoint at(kMargin * 2 + 640 + (slot / thumbsPerColumn) * (kThumb.width() + kMargin),
                    kMargin + (slot % thumbsPerColumn) * (kCaption + kThumb.height() + kMargin));
    ++slot;
    Caption(painter, at, name + QString("  %1 × %2").arg(image.width()).arg(image.height()));
    // boundedTo caps the box at 320 × 240, and expandedTo keeps it at least 1 × 1. The image then
    // fits inside with its aspect kept: 800 × 200 becomes 320 × 80, and a 100 × 50 picture stays
    // at its own size.
    const QSize size = image.size().boundedTo(kThumb).expandedTo(QSize(1, 1));
    painter.drawImage(QRect(at + QPoint(0, kCaption), image.size().scaled(size, Qt::KeepAspectRatio)), image);
  }

  const int iconsTop = picturesHeight + kCaption;
  Caption(painter, QPoint(kMargin, picturesHeight), QString("icon strip %1, entries enlarged twice")
                                                        .arg(QString::fromStdString(art.stripFile)));
  for (std::size_t i = 0; i < art.icons.size(); ++i) {
    const IconArt& icon = art.icons[i];
    // Cells sit 80 pixels apart across (76 plus a 4-pixel gap) and 96 down, so sixteen cells span
    // 16 + 1280 pixels within the 1344 width.
    const QPoint cell(kMargin + static_cast<int>(i % kIconsPerRow) * (kIconCell + 4),
                      iconsTop + static_cast<int>(i / kIconsPerRow) * (kIconCell + kCaption));
    painter.fillRect(QRect(cell, QSize(kIconCell, kIconCell)), QColor(0xe6, 0xd7, 0xb4));
    const QSize big = icon.rect.size() * 2;
    // The doubled glyph is centred in its cell: a 32 × 32 entry becomes 64 × 64 at an offset of 6,
    // 6.
    painter.drawImage(QRect(cell + QPoint((kIconCell - big.width()) / 2, (kIconCell - big.height()) / 2), big),
                      strip.copy(icon.rect));
    Caption(painter, cell + QPoint(0, kIconCell), QString::number(icon.entry));
  }
  painter.end();
  return sheet;
}

}  // namespace quorvel
