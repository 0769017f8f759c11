// A widget's repaint: MarkupLabel against QLabel showing the same line as Qt rich text, each a
// shown top-level widget of the area's size on the screen of its ratio, repainted through Qt's
// backing store. The same line again (sample1) and a changing text (typing: setText, then the
// repaint).

#include "bench_window.h"
#include "benchmarks.h"
#include "peer_font.h"

#include "OrvaneMarkup/markup_label.h"

#include <QApplication>
#include <QLabel>
#include <benchmark/benchmark.h>

#include <memory>

namespace bench {

namespace {

enum class Widget
{
    MarkupLabel,
    QLabel
};

// The widget as a program would show it: black on white, links blue, in the faces Draw's and the
// peers' benchmarks use.
std::unique_ptr<QWidget> MakeWidget(Widget kind, const Area& area, const std::string& text)
{
    std::unique_ptr<QWidget> widget;
    if (kind == Widget::MarkupLabel) {
        auto label = std::make_unique<MarkupLabel>(QString::fromUtf8(text.c_str()));
        QFont font(QString::fromLatin1(kBaseFace));
        font.setPixelSize(-area.baseHeight);
        label->setFont(font);
        label->setTextColor(Qt::black);
        label->setBackgroundColor(Qt::white);
        label->setLinkColor(Qt::blue);
        widget = std::move(label);
    } else {
        auto label = std::make_unique<QLabel>();
        label->setTextFormat(Qt::RichText);
        label->setText(QString::fromUtf8(text.c_str()));
        const PeerFont& peer = PeerFontFor(area.baseHeight);
        QFont font(QString::fromStdString(peer.family));
        font.setPixelSize(peer.pixelSize);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        palette.setColor(QPalette::Link, Qt::blue);
        label->setPalette(palette);
        widget = std::move(label);
    }
    widget->setFixedSize(area.width, area.height);
    widget->move(ScreenOrigin(area.dpr));
    widget->show();
    QApplication::processEvents();
    return widget;
}

void SetText(Widget kind, QWidget* widget, const std::string& text)
{
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (kind == Widget::MarkupLabel)
        static_cast<MarkupLabel*>(widget)->setText(s);
    else
        static_cast<QLabel*>(widget)->setText(s);
}

void Repaint(benchmark::State& state, Widget kind, const std::string* changingCase, const Area* area)
{
    const Lang lang = kind == Widget::MarkupLabel ? Lang::Markup : Lang::Html;
    std::unique_ptr<TextFeed> feed;
    if (changingCase)
        feed = std::make_unique<TextFeed>(*changingCase, *area, lang);
    const std::string first = feed ? feed->Next() : In(SameLine(*area), lang);
    std::unique_ptr<QWidget> widget = MakeWidget(kind, *area, first);
    if (widget->devicePixelRatioF() != area->dpr) {
        state.SkipWithError("no screen at the area's device-pixel ratio");
        return;
    }
    widget->repaint();
    for (auto _ : state) {
        if (feed)
            SetText(kind, widget.get(), feed->Next());
        widget->repaint();
    }
}

} // namespace

void RegisterLabelBenchmarks()
{
    static const std::string typing = "typing";
    for (const auto& [kind, family] :
         {std::pair(Widget::MarkupLabel, "MarkupLabel"), std::pair(Widget::QLabel, "QLabel")}) {
        for (const Area& area : Areas()) {
            const std::string suffix = area.Suffix();
            benchmark::RegisterBenchmark((std::string("BM_") + family + "/sample1" + suffix).c_str(), Repaint,
                                         kind, nullptr, &area);
            benchmark::RegisterBenchmark((std::string("BM_") + family + "/typing" + suffix).c_str(), Repaint,
                                         kind, &typing, &area);
        }
    }
}

} // namespace bench
