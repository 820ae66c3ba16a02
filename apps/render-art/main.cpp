// render-art ART_DIR LANGUAGE_FILE OUT_DIR CONTACT_SHEET
// Renders the pictures and the icon strip that the language file names from their SVG sources in
// ART_DIR into OUT_DIR, and the contact sheet of the whole set.

#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>

#include <QGuiApplication>

#include "art_set.h"
#include "contact_sheet.h"
#include "render.h"

namespace {

// A source that Qt Svg only half understands must not slip into the shipped pictures.
bool svgWarned = false;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtDebugMsg && QByteArray(context.category) == "qt.svg") svgWarned = true;
  std::cerr << message.toStdString() << "\n";
}

void Save(const QImage& image, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  if (!image.save(QString::fromStdString(file.string()), "PNG"))
    throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: render-art ART_DIR LANGUAGE_FILE OUT_DIR CONTACT_SHEET\n";
    return 2;
  }
  // The tool never opens a window; fonts for SVG text still need a GUI application.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(OnQtMessage);
  QGuiApplication app(argc, argv);
  try {
    const std::filesystem::path out = argv[3];
    const quorvel::ArtSet art = quorvel::LoadArtSet(argv[1], argv[2]);
    std::map<std::string, QImage> pictures;
    for (const quorvel::PictureArt& picture : art.pictures) {
      pictures[picture.file] = quorvel::RenderPicture(picture.source);
      Save(pictures[picture.file], out / picture.file);
    }
    const QImage strip = quorvel::RenderStrip(art.icons);
    Save(strip, out / art.stripFile);
    Save(quorvel::ContactSheet(art, pictures, strip), argv[4]);
    if (svgWarned) throw std::runtime_error("the SVG sources have parts Qt Svg cannot draw");
  } catch (const std::exception& e) {
    std::cerr << "render-art: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
