// Qt's rich text: QTextDocument (parsed each draw, or prepared once) and QStaticText, drawn into a
// premultiplied image of the area's size (at ratio 2, twice the device pixels with the image's
// ratio set, so the painter is scaled as on a HiDPI window's surface).

#include "bench_texts.h"
#include "benchmarks.h"
#include "peer_font.h"

#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTextDocument>
#include <QTextOption>
#include <benchmark/benchmark.h>

#include <memory>

namespace bench {

namespace {

// The same lookup for each peer: PeerFontFor gives the family and size resolved for the area's
// base height, so QTextDocument and QStaticText draw with one font.
QFont AreaFont(const Area& area)
{
    const PeerFont& peer = PeerFontFor(area.baseHeight);
    QFont font(QString::fromStdString(peer.family));
    // A pixel size, unlike a point size, doesn't depend on the device's logical DPI. Scaling is
    // left to the image's ratio.
    font.setPixelSize(peer.pixelSize);
    return font;
}

QImage AreaImage(const Area& area)
{
    // At width 255 and ratio 2 the image is 510 device pixels wide, while painter coordinates
    // still run to 255.
    QImage image(area.width * area.dpr, area.height * area.dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(area.dpr);
    return image;
}

// The image and the painter are the window surface and the paint cycle's painter: made once.
struct QtTarget
{
    explicit QtTarget(const Area& a) : area(a), image(AreaImage(a)), painter(&image) {}

    // The order matters: members are built in this order, and the painter needs a finished image.
    // They are destroyed in reverse, so painting ends before the image goes.
    Area area;
    QImage image;
    QPainter painter;
};

void SetUp(QTextDocument& doc, const Area& area)
{
    doc.setDefaultFont(AreaFont(area));
    // Qt's default margin would add to the document's height and shift the line from the left
    // edge.
    doc.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    doc.setDefaultTextOption(option);
}

void DrawDocument(QtTarget& target, QTextDocument& doc)
{
    const Area& area = target.area;
    target.painter.fillRect(0, 0, area.width, area.height, Qt::white);
    // Centres the text vertically: a 14-pixel document in a 20-pixel area gives y = 3. Asking for
    // the size also completes the layout, so layout after a new setHtml is part of the draw.
    const qreal y = (area.height - doc.size().height()) / 2;
    // The painter lives across draws, so without save and restore the translation would add up
    // from one to the next.
    target.painter.save();
    target.painter.translate(0, y);
    // The clip is in document coordinates, hence the -y: with y = 3 it starts at -3 and covers the
    // whole area.
    doc.drawContents(&target.painter, QRectF(0, -y, area.width, area.height));
    target.painter.restore();
}

void QTextDocumentParsed(benchmark::State& state, const BenchText* text, const Area* area)
{
    QtTarget target(*area);
    QTextDocument doc;
    SetUp(doc, *area);
    const QString html = QString::fromUtf8(text->html.c_str());
    // Parsing, layout and drawing are timed; the target and the UTF-8 conversion are made
    // beforehand.
    for (auto _ : state) {
        doc.setHtml(html);
        DrawDocument(target, doc);
    }
}

void QTextDocumentPrepared(benchmark::State& state, const BenchText* text, const Area* area)
{
    QtTarget target(*area);
    QTextDocument doc;
    SetUp(doc, *area);
    doc.setHtml(QString::fromUtf8(text->html.c_str()));
    // An untimed draw does the layout first, so the loop measures repeats only.
    DrawDocument(target, doc);
    for (auto _ : state)
        DrawDocument(target, doc);
}

void QStaticTextRich(benchmark::State& state, const BenchText* text, const Area* area)
{
    QtTarget target(*area);
    QStaticText staticText(QString::fromUtf8(text->html.c_str()));
    staticText.setTextFormat(Qt::RichText);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    staticText.setTextOption(option);
    target.painter.setFont(AreaFont(*area));
    // Must follow setFont, and come before size() is read: the layout is made for this font and
    // transform, and drawing with others would make it anew.
    staticText.prepare(target.painter.transform(), target.painter.font());
    const qreal y = (area->height - staticText.size().height()) / 2;
    for (auto _ : state) {
        target.painter.fillRect(0, 0, area->width, area->height, Qt::white);
        target.painter.drawStaticText(QPointF(0, y), staticText);
    }
}

// The families of the same line, registered for each text at the frame and for sample 1 elsewhere.
void RegisterSameLine(const char* family, void (*fn)(benchmark::State&, const BenchText*, const Area*))
{
    // The benchmarks run after this function returns and hold pointers to the text and the area,
    // so both must outlive it.
    const Area& frame = FrameArea();
    for (const BenchText& text : BenchTexts(frame.baseHeight))
        benchmark::RegisterBenchmark((std::string("BM_") + family + "/" + text.name).c_str(), fn, &text, &frame);
    for (const Area& area : Areas()) {
        // Compared by address: the frame is skipped because the loop above has registered it,
        // which relies on FrameArea() referring to an element of Areas().
        if (&area != &frame)
            benchmark::RegisterBenchmark((std::string("BM_") + family + "/sample1" + area.Suffix()).c_str(), fn,
                                         &SameLine(area), &area);
    }
}

} // namespace

Drawer MakeQTextDocumentDrawer(const Area& area, HDC /*window*/, const char** /*error*/)
{
    struct State
    {
        explicit State(const Area& a) : target(a) { SetUp(doc, a); }
        QtTarget target;
        QTextDocument doc;
    };
    // A QPainter can't be copied, so the closure holds the state by shared pointer. Its copies
    // draw with one document and image, freed with the last copy.
    auto state = std::make_shared<State>(area);
    return [state](const std::string& html) {
        state->doc.setHtml(QString::fromUtf8(html.data(), qsizetype(html.size())));
        DrawDocument(state->target, state->doc);
        return !state->doc.isEmpty();
    };
}

void RegisterQtTextBenchmarks()
{
    RegisterSameLine("QTextDocument", QTextDocumentParsed);
    RegisterSameLine("QTextDocumentPrepared", QTextDocumentPrepared);
    RegisterSameLine("QStaticTextRich", QStaticTextRich);
}

} // namespace bench
