#include "text_engine.h"

#include <QCoreApplication>

namespace win32::gdi {

TextEngine::Bounds TextEngine::Bounds::Defaults()
{
    Bounds b{};
    // Resolved fonts kept for new handles; handles keep theirs alive. Each one holds Qt's font
    // engines for its face and its fallbacks, some tens of kilobytes with the glyphs they cache,
    // and a font dropped lets Qt expire them. Qt lets every engine that nothing holds go at once
    // when it has a few hundred, and one made again costs a fontconfig match and often a FreeType
    // face: text in more fonts than are held here paid that at nearly every draw when this held
    // the 64 fonts of a few dialogs.
    b.fonts = 512;
    b.faceSizes = 4096; // about a hundred bytes each
    // Every face keeps its Qt font engine alive; the table holds a good part of the resolved
    // fonts' faces, not just a few dialogs'.
    b.faces = 256;
    // A few hundred glyphs per face in a handful of faces and sizes fill most of it.
    b.glyphBytes = 4 << 20;
    // Groups are a line's tight pairs and clusters in large text: few, but each large.
    b.groupBytes = 512 << 10;
    b.shapingFaces = 256;
    b.shapingFonts = 128;
    // Everyday words of one script fill 5 to 20 tiles of a face: room for many scripts in many faces.
    b.shapingPairTiles = 1024;
    // Enough for the runs of every text on screen many times over. An entry of a short run is
    // about a kilobyte; long texts are bounded by their bytes.
    b.layouts = 2048;
    b.layoutBytes = 8 << 20;
    // A line of other scripts with a right-to-left word in it costs some tens of microseconds in
    // Qt's layout; texts bring the same few of them again and again among many other runs.
    b.qtLayouts = 512;
    b.qtLayoutBytes = 1 << 20;
    b.verdicts = 4096;
    // A mask is a line's few rows; lines of one length and font share one.
    b.decorationBytes = 1 << 20;
    // The runs after the caret in a large line at ratio 2, which move at every key typed.
    b.keptBytes = 384 << 10;
    // A frame of the demo at ratio 2 takes some 60 KB, an area of 800 x 40 there half a megabyte:
    // the drawings of a window or two that repaint, not of a list scrolled through.
    b.drawingBytes = 4 << 20;
    b.drawings = 64;
    // A window's labels repainted in turn are found again among so many.
    b.drawingMisses = 16;
    return b;
}

TextEngine::Bounds TextEngine::Bounds::Tiny()
{
    Bounds b{};
    b.fonts = 2;
    b.faceSizes = 2;
    b.faces = 2;
    b.glyphBytes = 12 << 10;
    b.groupBytes = 8 << 10;
    b.shapingFaces = 1;
    b.shapingFonts = 1;
    // A line of one script fits, and lines of others start the tables over.
    b.shapingPairTiles = 8;
    // A line's runs fit, and lines drop each other's.
    b.layouts = 16;
    b.layoutBytes = 32 << 10;
    b.qtLayouts = 2;
    b.qtLayoutBytes = 8 << 10;
    b.verdicts = 1;
    b.decorationBytes = 4 << 10;
    b.keptBytes = 16 << 10;
    // One drawing of a test's area fits; the next one drops it.
    b.drawingBytes = 1 << 20;
    b.drawings = 1;
    b.drawingMisses = 2;
    return b;
}

TextEngine::TextEngine(const Bounds& b)
    : m_bounds(b), fonts(b.fonts, b.faceSizes), faces(b.faces), glyphs(faces, rasterizer, b.glyphBytes, b.groupBytes),
      shaping(faces, b.shapingFaces, b.shapingFonts, b.shapingPairTiles), decorations(b.decorationBytes),
      lineBlend(b.verdicts, b.keptBytes), layouts(b.layouts, b.layoutBytes), qtShaped(b.qtLayouts, b.qtLayoutBytes),
      drawings(b.drawingBytes, b.drawings, b.drawingMisses)
{
}

TextEngine& TextEngine::make()
{
    s_engine = new TextEngine(Bounds::Defaults());
    // Its fonts and faces must go while the application's font database is still there; a
    // process without an application keeps its engine to the end.
    if (QCoreApplication::instance())
        qAddPostRoutine(destroy);
    return *s_engine;
}

void TextEngine::destroy()
{
    // Layouts destroyed with it ask for it: it is still there while its members go.
    delete s_engine;
    s_engine = nullptr;
}

void TextEngine::reset()
{
    drawings.clear();
    qtShaped.clear();
    layouts.clear();
    lineBlend.clear();
    decorations.clear();
    shaping.clear();
    glyphs.clear();
    faces.clear();
    fonts.clear();
}

void TextEngine::setBounds(const Bounds& b)
{
    m_bounds = b;
    drawings.setBounds(b.drawingBytes, b.drawings, b.drawingMisses);
    qtShaped.setBounds(b.qtLayouts, b.qtLayoutBytes);
    layouts.setBounds(b.layouts, b.layoutBytes);
    lineBlend.setBounds(b.verdicts, b.keptBytes);
    decorations.setBounds(b.decorationBytes);
    shaping.setBounds(b.shapingFaces, b.shapingFonts, b.shapingPairTiles);
    glyphs.setMaxBytes(b.glyphBytes, b.groupBytes);
    faces.setMaxFaces(b.faces);
    fonts.setBounds(b.fonts, b.faceSizes);
}

} // namespace win32::gdi
