// Pango markup through pango-cairo into a cairo image surface of the area's size.

#include "bench_texts.h"
#include "benchmarks.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

namespace bench {

namespace {

struct CairoTarget
{
    CairoTarget()
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kAreaWidth, kAreaHeight)),
          cr(cairo_create(surface)), font(pango_font_description_new())
    {
        pango_font_description_set_family(font, kPeerFace);
        pango_font_description_set_absolute_size(font, kPeerPixelSize * PANGO_SCALE);
    }
    ~CairoTarget()
    {
        pango_font_description_free(font);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    CairoTarget(const CairoTarget&) = delete;
    CairoTarget& operator=(const CairoTarget&) = delete;

    cairo_surface_t* surface;
    cairo_t* cr;
    PangoFontDescription* font;
};

PangoLayout* NewLayout(const CairoTarget& target, const std::string& markup)
{
    PangoLayout* layout = pango_cairo_create_layout(target.cr);
    pango_layout_set_font_description(layout, target.font);
    pango_layout_set_markup(layout, markup.c_str(), int(markup.size()));
    return layout;
}

// What Draw does around its text: the background, then the line centred vertically in the area.
void Show(const CairoTarget& target, PangoLayout* layout)
{
    cairo_set_source_rgb(target.cr, 1, 1, 1);
    cairo_paint(target.cr);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    cairo_set_source_rgb(target.cr, 0, 0, 0);
    cairo_move_to(target.cr, 0, (kAreaHeight - height) / 2);
    pango_cairo_show_layout(target.cr, layout);
    cairo_surface_flush(target.surface);
}

// Pango draws markup it cannot parse as nothing, which would time an empty layout.
bool MarkupParses(benchmark::State& state, const std::string& markup)
{
    GError* error = nullptr;
    if (pango_parse_markup(markup.c_str(), int(markup.size()), 0, nullptr, nullptr, nullptr, &error))
        return true;
    state.SkipWithError(error ? error->message : "markup does not parse");
    g_clear_error(&error);
    return false;
}

void PangoMarkup(benchmark::State& state, const BenchText* text)
{
    if (!MarkupParses(state, text->pango))
        return;
    CairoTarget target;
    for (auto _ : state) {
        PangoLayout* layout = NewLayout(target, text->pango);
        Show(target, layout);
        g_object_unref(layout);
    }
}

void PangoPrepared(benchmark::State& state, const BenchText* text)
{
    if (!MarkupParses(state, text->pango))
        return;
    CairoTarget target;
    PangoLayout* layout = NewLayout(target, text->pango);
    Show(target, layout);
    for (auto _ : state)
        Show(target, layout);
    g_object_unref(layout);
}

} // namespace

void RegisterPangoBenchmarks()
{
    for (const BenchText& text : BenchTexts())
        benchmark::RegisterBenchmark(("BM_PangoMarkup/" + text.name).c_str(), PangoMarkup, &text);
    for (const BenchText& text : BenchTexts())
        benchmark::RegisterBenchmark(("BM_PangoPrepared/" + text.name).c_str(), PangoPrepared, &text);
}

} // namespace bench
