// Pango markup through pango-cairo into a cairo image surface of the area's size (at ratio 2,
// twice the device pixels and the context scaled, as a HiDPI window's surface is).

#include "bench_texts.h"
#include "benchmarks.h"
#include "peer_font.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <memory>

namespace bench {

namespace {

// Owns the surface, its context and the font that all draws of one case share, so that making them
// is not part of the timed work. The context is created from the surface, so the surface must stay
// declared before it.
struct CairoTarget
{
    explicit CairoTarget(const Area& a)
        : area(a), surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, a.width * a.dpr, a.height * a.dpr)),
          cr(cairo_create(surface)), font(pango_font_description_new())
    {
        // With this scale the layout works in the area's own units: 800 x 40 at ratio 2 is laid
        // out as 800 x 40 but fills 1600 x 80 pixels.
        cairo_scale(cr, a.dpr, a.dpr);
        const PeerFont& peer = PeerFontFor(a.baseHeight);
        pango_font_description_set_family(font, peer.family.c_str());
        // An absolute size is in 1024ths of a device unit, not in points, so the resolution of the
        // font map does not alter it: 16 pixels are passed as 16384.
        pango_font_description_set_absolute_size(font, peer.pixelSize * PANGO_SCALE);
    }
    ~CairoTarget()
    {
        pango_font_description_free(font);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // A copy would free the same three objects a second time.
    CairoTarget(const CairoTarget&) = delete;
    CairoTarget& operator=(const CairoTarget&) = delete;

    Area area;
    cairo_surface_t* surface;
    cairo_t* cr;
    PangoFontDescription* font;
};

// The caller owns the layout and must unref it. Markup that does not parse leaves it without text,
// for which Show answers false.
PangoLayout* NewLayout(const CairoTarget& target, const std::string& markup)
{
    PangoLayout* layout = pango_cairo_create_layout(target.cr);
    pango_layout_set_font_description(layout, target.font);
    pango_layout_set_markup(layout, markup.c_str(), int(markup.size()));
    return layout;
}

// What Draw does around its text: the background, then the line centred vertically in the area.
// Answers whether the layout has any text.
bool Show(const CairoTarget& target, PangoLayout* layout)
{
    // The white paint covers the previous draw, so repeated draws start from the same picture.
    cairo_set_source_rgb(target.cr, 1, 1, 1);
    cairo_paint(target.cr);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    cairo_set_source_rgb(target.cr, 0, 0, 0);
    // Whole units only: a text 19 high in an area of 40 starts at 10. A text taller than the area
    // starts above its top edge.
    cairo_move_to(target.cr, 0, (target.area.height - height) / 2);
    pango_cairo_show_layout(target.cr, layout);
    cairo_surface_flush(target.surface);
    return width > 0;
}

// Pango draws markup it cannot parse as nothing, which would time an empty layout.
bool MarkupParses(benchmark::State& state, const std::string& markup)
{
    GError* error = nullptr;
    if (pango_parse_markup(markup.c_str(), int(markup.size()), 0, nullptr, nullptr, nullptr, &error))
        return true;
    state.SkipWithError(error ? error->message : "markup does not parse");
    // The message belongs to the error, so it is freed only after it has been reported.
    g_clear_error(&error);
    return false;
}

// Times the whole path: each iteration creates a layout, parses the markup, shapes the text and
// draws it.
void PangoMarkup(benchmark::State& state, const BenchText* text, const Area* area)
{
    if (!MarkupParses(state, text->pango))
        return;
    CairoTarget target(*area);
    for (auto _ : state) {
        PangoLayout* layout = NewLayout(target, text->pango);
        Show(target, layout);
        g_object_unref(layout);
    }
}

// Times drawing alone. The one layout is shown once before the loop, so parsing and shaping are
// done by then and the layout reuses their result.
void PangoPrepared(benchmark::State& state, const BenchText* text, const Area* area)
{
    if (!MarkupParses(state, text->pango))
        return;
    CairoTarget target(*area);
    PangoLayout* layout = NewLayout(target, text->pango);
    Show(target, layout);
    for (auto _ : state)
        Show(target, layout);
    g_object_unref(layout);
}

} // namespace

Drawer MakePangoDrawer(const Area& area, HDC /*window*/, const char** /*error*/)
{
    // A Drawer must be copyable and CairoTarget is not, so the copies share one target, which is
    // freed with the last of them.
    auto target = std::make_shared<CairoTarget>(area);
    return [target](const std::string& markup) {
        PangoLayout* layout = NewLayout(*target, markup);
        const bool drawn = Show(*target, layout);
        g_object_unref(layout);
        return drawn;
    };
}

// The benchmarks run after this function has returned and keep pointers to the texts and areas, so
// these must outlive it.
void RegisterPangoBenchmarks()
{
    const Area& frame = FrameArea();
    for (const BenchText& text : BenchTexts(frame.baseHeight))
        benchmark::RegisterBenchmark(("BM_PangoMarkup/" + text.name).c_str(), PangoMarkup, &text, &frame);
    for (const BenchText& text : BenchTexts(frame.baseHeight))
        benchmark::RegisterBenchmark(("BM_PangoPrepared/" + text.name).c_str(), PangoPrepared, &text, &frame);
    for (const Area& area : Areas()) {
        if (&area == &frame)
            continue;
        // The other areas get a single text each; the frame is left out because its texts are
        // registered above.
        benchmark::RegisterBenchmark(("BM_PangoMarkup/sample1" + area.Suffix()).c_str(), PangoMarkup,
                                     &SameLine(area), &area);
        benchmark::RegisterBenchmark(("BM_PangoPrepared/sample1" + area.Suffix()).c_str(), PangoPrepared,
                                     &SameLine(area), &area);
    }
}

} // namespace bench
