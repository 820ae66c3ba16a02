/*
 * Rasterizes SVG sources with Qt Svg: a picture at its own default size, or every icon glyph into
 * one strip sized by the union of their rectangles. Both paint onto a transparent premultiplied
 * image and convert it to plain ARGB32 at the end. A source that fails to load throws. So does a
 * pair of entries whose rectangles overlap, unless the two have the same rectangle and the same
 * source.
 */
#include "render.h"

#include <algorithm>
#include <stdexcept>

#include <QPainter>
#include <QSvgRenderer>

namespace quorvel {
namespace {

void Load(QSvgRenderer& renderer, const std::filesystem::path& svg) {
  // Both the load result and the renderer's validity must pass before anything is drawn.
  if (!renderer.load(QString::fromStdString(svg.string())) || !renderer.isValid())
    throw std::runtime_error("cannot render " + svg.string());
}

QImage Transparent(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

QImage RenderPicture(const std::filesystem::path& svg) {
  QSvgRenderer renderer;
  Load(renderer, svg);
  QImage image = Transparent(renderer.defaultSize());
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

QImage RenderStrip(const std::vector<IconArt>& icons) {
  QRect bounds;
  for (const IconArt& icon : icons) bounds |= icon.rect;
  // The size is taken from the union's right and bottom edges, so the strip starts at the origin:
  // rectangles 0,0,16,16 and 16,0,16,16 give a 32 × 16 strip. The union starts from a null
  // rectangle, which adds nothing.
  QImage strip = Transparent(QSize(bounds.right() + 1, bounds.bottom() + 1));
  QPainter painter(&strip);
  std::vector<const IconArt*> drawn;
  for (const IconArt& icon : icons) {
    // Entries may share a glyph by naming the same rectangle; other overlaps are mistakes.
    const auto same = std::find_if(drawn.begin(), drawn.end(),
                                   [&](const IconArt* d) { return d->rect.intersects(icon.rect); });
    if (same != drawn.end()) {
      // A repeated rectangle with the same source is skipped rather than drawn twice.
      if ((*same)->rect == icon.rect && (*same)->source == icon.source) continue;
      throw std::runtime_error("icon entries " + std::to_string((*same)->entry) + " and " +
                               std::to_string(icon.entry) + " overlap with different glyphs");
    }
    drawn.push_back(&icon);
    QSvgRenderer renderer;
    Load(renderer, icon.source);
    // Each glyph is scaled to fill its own rectangle in the strip.
    renderer.render(&painter, QRectF(icon.rect));
  }
  painter.end();
  return strip.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace quorvel
