// Qt's rich text: QTextDocument (parsed each draw, or prepared once) and QStaticText, drawn into a
// premultiplied image of the area's size.

#include "bench_texts.h"
#include "benchmarks.h"

#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTextDocument>
#include <QTextOption>
#include <benchmark/benchmark.h>

namespace bench {

namespace {

QFont PeerFont()
{
    QFont font(QString::fromLatin1(kPeerFace));
    font.setPixelSize(kPeerPixelSize);
    return font;
}

// The image and the painter are the window surface and the paint cycle's painter: made once.
struct QtTarget
{
    QtTarget() : image(kAreaWidth, kAreaHeight, QImage::Format_ARGB32_Premultiplied), painter(&image) {}

    QImage image;
    QPainter painter;
};

void SetUp(QTextDocument& doc)
{
    doc.setDefaultFont(PeerFont());
    doc.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    doc.setDefaultTextOption(option);
}

void DrawDocument(QtTarget& target, QTextDocument& doc)
{
    target.painter.fillRect(0, 0, kAreaWidth, kAreaHeight, Qt::white);
    const qreal y = (kAreaHeight - doc.size().height()) / 2;
    target.painter.save();
    target.painter.translate(0, y);
    doc.drawContents(&target.painter, QRectF(0, -y, kAreaWidth, kAreaHeight));
    target.painter.restore();
}

void QTextDocumentParsed(benchmark::State& state, const BenchText* text)
{
    QtTarget target;
    QTextDocument doc;
    SetUp(doc);
    const QString html = QString::fromUtf8(text->html.c_str());
    for (auto _ : state) {
        doc.setHtml(html);
        DrawDocument(target, doc);
    }
}

void QTextDocumentPrepared(benchmark::State& state, const BenchText* text)
{
    QtTarget target;
    QTextDocument doc;
    SetUp(doc);
    doc.setHtml(QString::fromUtf8(text->html.c_str()));
    DrawDocument(target, doc);
    for (auto _ : state)
        DrawDocument(target, doc);
}

void QStaticTextRich(benchmark::State& state, const BenchText* text)
{
    QtTarget target;
    QStaticText staticText(QString::fromUtf8(text->html.c_str()));
    staticText.setTextFormat(Qt::RichText);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    staticText.setTextOption(option);
    target.painter.setFont(PeerFont());
    staticText.prepare(QTransform(), target.painter.font());
    const qreal y = (kAreaHeight - staticText.size().height()) / 2;
    for (auto _ : state) {
        target.painter.fillRect(0, 0, kAreaWidth, kAreaHeight, Qt::white);
        target.painter.drawStaticText(QPointF(0, y), staticText);
    }
}

} // namespace

void RegisterQtTextBenchmarks()
{
    for (const BenchText& text : BenchTexts())
        benchmark::RegisterBenchmark(("BM_QTextDocument/" + text.name).c_str(), QTextDocumentParsed, &text);
    for (const BenchText& text : BenchTexts())
        benchmark::RegisterBenchmark(("BM_QTextDocumentPrepared/" + text.name).c_str(), QTextDocumentPrepared,
                                     &text);
    for (const BenchText& text : BenchTexts())
        benchmark::RegisterBenchmark(("BM_QStaticTextRich/" + text.name).c_str(), QStaticTextRich, &text);
}

} // namespace bench
