// orvanetest-render as a user runs it: the record's outputs, the painted runs, the options that
// reach the record, standard input, the PNG, and the refusal of bad command lines.

#include "render_process.h"

#include "res/sample_texts.h"

#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>

namespace {

// Trace() and several tests copy this list and append to it. Because a test's own arguments come
// after these, a case such as `--text-color "#FF0000"` relies on the later occurrence winning over
// black. The height is repeated as a literal 30 in the rectangle and fill checks, and the black
// text as "#000000", so a change here has to be made there too.
const QStringList kWide = {"--size", "800x30", "--text-color", "black", "--background", "white"};

// Literals here spell non-ASCII characters as UTF-8 bytes, so both the arguments sent to the tool
// and the texts expected back are decoded the same way: "\xC2\xB2 " becomes two characters, not
// three.
QString Text(const char* bytes)
{
    return QString::fromUtf8(bytes);
}

// Returns the runs in the order the tool printed them. The "--" keeps a text that begins with a
// dash from being read as an option. The status is checked with EXPECT because gtest's ASSERT
// macros need a function returning void, so after a failure the caller still gets whatever was
// printed.
std::vector<QJsonObject> Trace(const QStringList& args, const char* text)
{
    const RenderRun run = RunRender(QStringList(kWide) << "--trace" << args << "--" << Text(text));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    return run.objects();
}

// The first run with exactly this text wins, so a markup with repeated texts can't be told apart
// here. When none matches, the test is marked failed and an empty object comes back; its fields
// then read as 0 or empty, and the recorded failure keeps a caller that expects 0 from passing.
QJsonObject RunNamed(const std::vector<QJsonObject>& runs, const char* text)
{
    for (const QJsonObject& run : runs) {
        if (run["text"].toString() == Text(text))
            return run;
    }
    ADD_FAILURE() << "no run " << text;
    return {};
}

// --json: the url is the record's bytes, escaped; the link flag follows the closing tag.
struct JsonCase
{
    const char* markup;
    const char* urlJson; // the url exactly as printed
    int hasLink;
};

// Has no state of its own; the type exists so that the table below can be bound to the test.
class JsonOutput : public ::testing::TestWithParam<JsonCase>
{
};

TEST_P(JsonOutput, PrintsTheRecordsLinkBytes)
{
    const JsonCase& c = GetParam();
    const RenderRun run = RunRender({"--json", "--", Text(c.markup)});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // Compared with the raw output, since parsing would undo the escapes and hide how they were
    // written. The comma closes the match after the whole value, and so requires another field to
    // follow the url.
    EXPECT_NE(run.out.indexOf(QByteArray("\"url\":") + c.urlJson + ","), -1) << run.out.constData();
    const std::vector<QJsonObject> objects = run.objects();
    // Without --trace the record is the single object printed; the size is asserted first because
    // the next lines index into the vector.
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]["hasLink"].toInt(), c.hasLink);
    EXPECT_EQ(objects[0]["linkHot"].toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Links, JsonOutput,
                         ::testing::Values(JsonCase{"<a href=\"app:CMD\">x</a>", "\"app:CMD\"", 1},
                                           // An entity in a target stays a marker pair.
                                           JsonCase{"<a href=\"x&amp;y\">z</a>", "\"x\\u0001\\u0002y\"", 1},
                                           JsonCase{"<a href=\"a\\b\">z</a>", "\"a\\\\b\"", 1},
                                           JsonCase{"<a href=q\"r>z</a>", "\"q\\\"r\"", 1},
                                           JsonCase{"<a href=\"\xC3\xA9\">z</a>", "\"\\u00C3\\u00A9\"", 1},
                                           JsonCase{"<a href=\"y\">z", "\"y\"", 0},
                                           JsonCase{"plain", "null", 0}));

TEST(LinkRecord, RectangleSpansTheLinkRun)
{
    const RenderRun run = RunRender(QStringList(kWide) << "--trace"
                                                       << "--json"
                                                       << "ab <a href=\"u\">link</a> cd");
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const std::vector<QJsonObject> objects = run.objects();
    ASSERT_EQ(objects.size(), 4u); // "ab ", "link", " cd", then the record
    const QJsonObject link = objects[1];
    const QJsonObject last = objects[2];
    const QJsonObject record = objects[3];
    const QJsonArray rect = record["rectLink"].toArray();
    ASSERT_EQ(rect.size(), 4);
    // rectLink is read as left, top, right, bottom, with the right edge one past the run: a run at
    // x 20 and 15 wide must give 20 and 35.
    EXPECT_EQ(rect[0].toInt(), link["x"].toInt());
    EXPECT_EQ(rect[2].toInt(), link["x"].toInt() + link["width"].toInt());
    // The rows of the line the link is drawn on, centred in the 30-pixel window.
    EXPECT_GT(rect[1].toInt(), 0);
    EXPECT_LT(rect[3].toInt(), 30);
    // The space above the line is compared with the space below it. An odd remainder can't be
    // split evenly, so one pixel of difference is allowed: rows 8 to 21 leave 8 above and 9 below.
    EXPECT_LE(std::abs(rect[1].toInt() - (30 - rect[3].toInt())), 1);
    EXPECT_EQ(record["rightX"].toInt(), last["x"].toInt() + last["width"].toInt());
}

// Regression: the traced width is the measured one, also where DrawTextA would hide a mnemonic '&'.
TEST(Trace, WidthIsWhatThePenMovesByWithoutNoPrefix)
{
    // The format value has no DT_NOPREFIX bit (0x800), which is the condition under test. The bold
    // "c" is there to start a second run, whose x shows how far the pen really moved.
    const std::vector<QJsonObject> runs = Trace({"--format", "24"}, "a&amp;b<b>c");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]["text"].toString(), Text("a&b"));
    EXPECT_EQ(runs[0]["x"].toInt() + runs[0]["width"].toInt(), runs[1]["x"].toInt());
}

// --trace of sample text 1: every run in order, with its font, colour and fill.
TEST(Trace, SampleTextOneRunByRun)
{
    struct Expected
    {
        const char* text;
        int weight;
        int height;
        int underline;
        const char* colour;
    };
    // Rows are in drawing order, one for each run, and must match the markup of sample text 1
    // piece by piece, spaces included. Widths are left out because they depend on the font in use;
    // the loop checks them through the pen instead.
    const Expected expected[] = {
        {"Deep", 700, -17, 0, "#000000"},    {" in the ", 400, -11, 0, "#000000"},
        {"ancient", 400, -11, 1, "#000000"}, {"\xC2\xB2 ", 400, -11, 0, "#000000"},
        {"forest", 400, -11, 0, "#228B22"},  {" the ", 400, -11, 0, "#000000"},
        {"wood", 400, -11, 0, "#000000"},    {" ", 400, -11, 0, "#000000"},
        {"nymphs", 400, -11, 0, "#0000FF"},  {" sleep in a lake of ", 400, -11, 0, "#000000"},
        {"blue", 400, -11, 0, "#1E90FF"},    {" diamonds.", 400, -11, 0, "#000000"},
    };
    const std::vector<QJsonObject> runs = Trace({}, g_aSampleTexts[1]);
    // Stops the test here on a mismatch, as the loop indexes `expected` by the run's number and
    // would otherwise read past its end.
    ASSERT_EQ(runs.size(), std::size(expected));
    // Sum of the widths so far. Each run must start exactly there, so a gap, an overlap or a wrong
    // width shows up at the following run.
    int pen = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const QJsonObject& run = runs[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.text);
        EXPECT_EQ(run["text"].toString(), Text(e.text));
        EXPECT_EQ(run["x"].toInt(), pen);
        EXPECT_GT(run["width"].toInt(), 0);
        EXPECT_EQ(run["face"].toString(), "MS Sans Serif");
        EXPECT_EQ(run["weight"].toInt(), e.weight);
        EXPECT_EQ(run["height"].toInt(), e.height);
        EXPECT_EQ(run["italic"].toInt(), 0);
        EXPECT_EQ(run["underline"].toInt(), e.underline);
        EXPECT_EQ(run["strikeOut"].toInt(), 0);
        EXPECT_EQ(run["textColor"].toString(), e.colour);
        EXPECT_EQ(run["bkMode"].toString(), "transparent");
        EXPECT_EQ(run["shift"].toInt(), 0);
        // Compared as std::string, since comparing two char pointers would compare addresses.
        if (std::string(e.text) == "wood") {
            // Behind the PaleGreen run: from the pen over its width plus one, the area's full height.
            const QJsonArray fill = run["fill"].toArray();
            ASSERT_EQ(fill.size(), 4);
            EXPECT_EQ(fill[0].toInt(), pen);
            EXPECT_EQ(fill[1].toInt(), 0);
            EXPECT_EQ(fill[2].toInt(), pen + run["width"].toInt() + 1);
            EXPECT_EQ(fill[3].toInt(), 30);
        } else {
            // A missing key would be undefined in Qt's JSON, for which isNull() is false, so the
            // tool has to print the field as an explicit null.
            EXPECT_TRUE(run["fill"].isNull());
        }
        pen += run["width"].toInt();
    }
}

// Positive shifts belong to subscript and negative ones to superscript. The amount itself isn't
// fixed here, just that it is the same both ways, so nesting the two tags adds up to 0. The third
// markup leaves its tags open, and they still apply to the "b".
TEST(Trace, SubscriptAndSuperscriptMoveTheRunByTheSameAmount)
{
    const int sub = RunNamed(Trace({}, "a<sub>b</sub>"), "b")["shift"].toInt();
    const int sup = RunNamed(Trace({}, "a<sup>b</sup>"), "b")["shift"].toInt();
    const int both = RunNamed(Trace({}, "a<sub><sup>b"), "b")["shift"].toInt();
    EXPECT_GT(sub, 0);
    EXPECT_EQ(sup, -sub);
    EXPECT_EQ(both, 0);
}

TEST(Trace, TransparentDrawHasNoBackdropFillToSkip)
{
    // Without the whole-area fill, the first recorded fill is the BGCOLOR run's own.
    const QJsonObject run = RunNamed(Trace({"--transparent"}, "<font bgcolor=\"red\">y</font>"), "y");
    const QJsonArray fill = run["fill"].toArray();
    // toArray() of a null fill is an empty array, so this size check is what fails when the run's
    // own fill is lost.
    ASSERT_EQ(fill.size(), 4);
    EXPECT_EQ(fill[0].toInt(), 0);
}

// Each option reaches the record: one run's field, as traced.
struct OptionCase
{
    // Appended to kWide by Trace(), so an option that kWide already sets is overridden for this
    // case.
    QStringList args;
    const char* markup;
    // The text of the run to look at, not the whole markup; RunNamed() fails the test when no run
    // has it.
    const char* run;
    const char* field;
    QJsonValue value;
};

class OptionReachesTheRecord : public ::testing::TestWithParam<OptionCase>
{
};

TEST_P(OptionReachesTheRecord, InTheTrace)
{
    const OptionCase& c = GetParam();
    // Values are compared with their JSON type: a weight printed as the string "700" would not
    // equal the number 700, and an absent field would not equal null.
    EXPECT_EQ(RunNamed(Trace(c.args, c.markup), c.run)[c.field], c.value);
}

// Colours are accepted as hex, as decimal triples and as names in either case, and all are traced
// as hex: 0,128,255 gives #0080FF. With --text-background the run turns opaque and its own bgcolor
// leaves no fill. For --max-text 3 the real check is the lookup, as a run named "abc" exists only
// if "abcdef" was cut after three bytes.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionReachesTheRecord,
    ::testing::Values(
        OptionCase{{"--bold"}, "x", "x", "weight", 700}, OptionCase{{"--italic"}, "x", "x", "italic", 1},
        OptionCase{{"--underline"}, "x", "x", "underline", 1},
        OptionCase{{"--strike"}, "x", "x", "strikeOut", 1},
        OptionCase{{"--face", "Times New Roman"}, "x", "x", "face", "Times New Roman"},
        OptionCase{{"--height", "-20"}, "x", "x", "height", -20},
        OptionCase{{"--height=14"}, "x", "x", "height", 14},
        OptionCase{{"--text-color", "#FF0000"}, "x", "x", "textColor", "#FF0000"},
        OptionCase{{"--text-color", "0,128,255"}, "x", "x", "textColor", "#0080FF"},
        OptionCase{{"--text-color", "DodgerBlue"}, "x", "x", "textColor", "#1E90FF"},
        OptionCase{{"--text-color", "dodgerblue"}, "x", "x", "textColor", "#1E90FF"},
        OptionCase{{"--text-color", "255,255,0"}, "x", "x", "textColor", "#FFFF00"},
        OptionCase{{"--ignore-color-tag"}, "<font color=\"red\">x</font>", "x", "textColor", "#000000"},
        OptionCase{{"--link-color", "green"}, "<a href=\"u\">x</a>", "x", "textColor", "#008000"},
        OptionCase{{"--hover"}, "<a href=\"u\">x</a>", "x", "underline", 1},
        OptionCase{
            {"--text-background", "yellow"}, "a<font bgcolor=\"red\">x</font>", "x", "bkMode", "opaque"},
        OptionCase{{"--text-background", "yellow"},
                   "a<font bgcolor=\"red\">x</font>",
                   "x",
                   "fill",
                   QJsonValue::Null},
        OptionCase{{"--max-text", "3"}, "abcdef", "abc", "x", 0}));

TEST(LinkRecord, HoverSetsLinkHot)
{
    const RenderRun run = RunRender({"--json", "--hover", "<a href=\"u\">x</a>"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    ASSERT_EQ(run.objects().size(), 1u);
    EXPECT_EQ(run.objects()[0]["linkHot"].toInt(), 1);
}

TEST(StandardInput, DashReadsTheTextAndDropsOneLineEnd)
{
    const QStringList args = QStringList(kWide) << "--trace"
                                                << "--json";
    const RenderRun fromArgument = RunRender(QStringList(args) << Text(g_aSampleTexts[0]));
    // One line end is added to the bytes given as the argument, so equal outputs mean that exactly
    // this one was removed and nothing else changed.
    const RenderRun fromInput = RunRender(QStringList(args) << "-", QByteArray(g_aSampleTexts[0]) + "\n");
    ASSERT_EQ(fromArgument.exitCode, 0) << fromArgument.err.constData();
    ASSERT_EQ(fromInput.exitCode, 0) << fromInput.err.constData();
    EXPECT_EQ(fromInput.out, fromArgument.out);
    // Makes sure the sample's link reached the record, so that the comparison above isn't between
    // two outputs that both lack it.
    EXPECT_NE(fromInput.out.indexOf("\"url\":\"https://"), -1);
}

// Regression: all of standard input was read, so an endless input (`< /dev/zero`) never ended
// and filled memory. Only what can be drawn, and one byte more, is read: the tool ends while the
// writer has not closed its end.
TEST(StandardInput, ReadsNoMoreThanMaxTextAndOneByte)
{
    // Ten bytes are offered and the limit is 5, so the tool may take 6. The final `false` keeps
    // the pipe open: a tool that waited for the end of input would hang here instead of finishing.
    const RenderRun run = RunRender(QStringList(kWide) << "--trace"
                                                       << "--max-text"
                                                       << "5"
                                                       << "-",
                                    "abcdefghij", QProcessEnvironment::systemEnvironment(), false);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    ASSERT_EQ(run.objects().size(), 1u);
    EXPECT_EQ(run.objects()[0]["text"].toString(), "abcde");
}

TEST(StandardInput, ALineEndAfterExactlyMaxTextBytesIsDropped)
{
    // The limit plus one is 4 bytes, which is the whole input: the fourth is the line end and is
    // dropped. As the pipe stays open, the tool must not wait for a fifth byte.
    const RenderRun run = RunRender(QStringList(kWide) << "--trace"
                                                       << "--max-text"
                                                       << "3"
                                                       << "-",
                                    "abc\n", QProcessEnvironment::systemEnvironment(), false);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    ASSERT_EQ(run.objects().size(), 1u);
    EXPECT_EQ(run.objects()[0]["text"].toString(), "abc");
}

// Regression: the reading stopped inside the character the limit fell in, and the renderer then drew
// the cut sequence's first byte as a character of its own; an argument is cut before the character.
TEST(StandardInput, TheLimitCutsBeforeACharacterAsForAnArgument)
{
    // Characters of three, four and two bytes, placed so that limits 1 to 5 fall before, inside
    // and after them. In the first text, limits 3 and 4 land inside the last character and must
    // leave "ab", while 5 takes it whole. When editing, note that a hex escape swallows any hex
    // digits after it; the "z" is not one.
    const char* texts[] = {"ab\xE2\x82\xAC", "a\xF0\x9F\x98\x80", "abc\xC3\xA9z"};
    for (const char* text : texts) {
        for (int limit = 1; limit <= 5; ++limit) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(limit));
            const QStringList args = QStringList(kWide) << "--trace"
                                                        << "--max-text" << QString::number(limit);
            const RenderRun fromArgument = RunRender(QStringList(args) << Text(text));
            const RenderRun fromInput = RunRender(QStringList(args) << "-", QByteArray(text) + "\n");
            ASSERT_EQ(fromInput.exitCode, 0) << fromInput.err.constData();
            EXPECT_EQ(fromInput.out, fromArgument.out);
        }
    }
}

// The PNG has the window's size and shows the background, filled or kept as the backdrop; the
// tool needs no display of its own.
class Png : public ::testing::TestWithParam<bool>
{
};

TEST_P(Png, HasTheWindowsSizeAndBackground)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("out.png");
    QStringList args = {"-o", file, "--size", "120x40", "--background", "#FF0000", "--text-color", "white"};
    if (GetParam())
        args << "--transparent";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test's own environment may name a platform, which the child would inherit. Removing it
    // makes the tool find one by itself.
    env.remove("QT_QPA_PLATFORM");
    const RenderRun run = RunRender(args << "<b>WWW</b>", {}, env);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.isEmpty());
    const QImage image(file);
    // An image that could not be loaded has size 0x0, so this also catches a missing or broken
    // file before its pixels are read.
    ASSERT_EQ(image.size(), QSize(120, 40));
    // The bottom right corner lies away from the text, which starts at the left. The mask drops
    // the alpha byte, leaving the red, green and blue of the background.
    EXPECT_EQ(image.pixel(119, 39) & 0xFFFFFF, 0xFF0000u);
    int light = 0;
    for (int x = 0; x < 60; ++x) {
        // The green channel separates the two colours: it is 0 in the red background and 255 in
        // white text, so a value above 128 belongs to a letter, blended edges included.
        for (int y = 0; y < 40; ++y)
            light += qGreen(image.pixel(x, y)) > 128;
    }
    EXPECT_GT(light, 0) << "no text drawn";
}

INSTANTIATE_TEST_SUITE_P(FilledOrTransparent, Png, ::testing::Bool());

// The folder and the file are deleted on return, but the image has been read into memory by then.
// If the tool wrote no file, the result is a null image.
QImage Picture(const QStringList& args, const char* text)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("out.png");
    const RenderRun run = RunRender(QStringList{"-o", file, "--background", "white", "--text-color", "black"}
                                    << args << "--" << Text(text));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    return QImage(file);
}

// Needs dark text on a light background, as Picture() draws it. Scans from the top and returns the
// first row with a pixel darker than mid-grey, or -1 for a blank or null image.
int TopInkRow(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return y;
        }
    }
    return -1;
}

TEST(Picture, FormatReachesEveryRun)
{
    // Without DT_VCENTER the line sits at the top of the area instead of its middle.
    const int centred = TopInkRow(Picture({"--size", "100x60"}, "Hi <b>there</b>"));
    const int top = TopInkRow(Picture({"--size", "100x60", "--format", "0x820"}, "Hi <b>there</b>"));
    // Needed before the comparison: a blank picture gives -1, and -1 + 10 = 9 could still lie
    // above the centred line and pass.
    ASSERT_GE(top, 0);
    EXPECT_LT(top + 10, centred);
}

TEST(Picture, EllipsisChangesTheRunAtTheEdge)
{
    const QStringList narrow = {"--size", "40x15"};
    const QImage cut = Picture(narrow, "mmmmmmmmmmmm");
    const QImage ellipsis = Picture(QStringList(narrow) << "--ellipsis", "mmmmmmmmmmmm");
    // Images of different sizes are unequal anyway, so without this check a single failed picture
    // would count as a visible difference. If both fail they are equal, and the next line reports
    // it.
    ASSERT_EQ(cut.size(), ellipsis.size());
    EXPECT_NE(cut, ellipsis);
}

// Bad command lines: a usage message on standard error, exit status 2, nothing drawn.
class BadOptions : public ::testing::TestWithParam<QStringList>
{
};

TEST_P(BadOptions, ExitWithStatusTwo)
{
    const RenderRun run = RunRender(GetParam());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.indexOf("Usage:"), -1) << run.err.constData();
    EXPECT_TRUE(run.out.isEmpty());
}

// Each row has one mistake and asks for output unless that is the mistake, so the refusal can be
// put down to it. In the sizes, 0x15 means width 0 and height 15, not a hex number. Numbers and
// colours must fill the whole argument: spaces around or within them, a leading plus or an
// exponent are refused. --bold=1 gives a value to an option that takes none.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BadOptions,
    ::testing::Values(
        QStringList{"--bogus", "--json", "x"}, QStringList{"--json"}, QStringList{"--json", "x", "y"},
        QStringList{"x"}, QStringList{"--json", "x", "--face"}, QStringList{"--json", "--size", "0x15", "x"},
        QStringList{"--json", "--size", "255", "x"}, QStringList{"--json", "--size", "99999x15", "x"},
        QStringList{"--json", "--height", "1e3", "x"}, QStringList{"--json", "--max-text", "-1", "x"},
        QStringList{"--json", "--format", "zz", "x"}, QStringList{"--json", "--bold=1", "x"},
        QStringList{"--json", "--face", "a face name longer than thirty-one bytes", "x"},
        // Regression: option values were read as leniently as the markup's, so typing errors
        // drew in black (or a wrapped colour) with exit status 0.
        QStringList{"--json", "--text-color", "#GGGGGG", "x"}, QStringList{"--json", "--text-color", "#12345", "x"},
        QStringList{"--json", "--text-color", "", "x"}, QStringList{"--json", "--text-color", "300,0,0", "x"},
        QStringList{"--json", "--background", "1,2", "x"}, QStringList{"--json", "--background", "1,2,3,4", "x"},
        QStringList{"--json", "--background", "1, 2, 3", "x"}, QStringList{"--json", "--link-color", "-2", "x"},
        QStringList{"--json", "--link-color", "NoSuchColour", "x"},
        QStringList{"--json", "--text-background", "red ", "x"},
        QStringList{"--json", "--text-background", "#0000FF00", "x"}, QStringList{"--json", "--size", " 5x 5", "x"},
        QStringList{"--json", "--size", "+5x5", "x"}, QStringList{"--json", "--size", "5x5 ", "x"},
        QStringList{"--json", "--size", "-5x5", "x"}, QStringList{"--json", "--height", " 5", "x"},
        QStringList{"--json", "--max-text", "+5", "x"}));

TEST(Help, ExplainsEveryOption)
{
    const RenderRun run = RunRender({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // An option counts when it starts a line after two spaces and is followed by a space, so a
    // mention inside another option's description doesn't satisfy the check. The list is kept by
    // hand: a new option has to be added here to be covered.
    for (const char* option : {"--face",
                               "--height",
                               "--size",
                               "--text-color",
                               "--background",
                               "--link-color",
                               "--text-background",
                               "--bold",
                               "--italic",
                               "--underline",
                               "--strike",
                               "--ellipsis",
                               "--ignore-color-tag",
                               "--transparent",
                               "--hover",
                               "--max-text",
                               "--format",
                               "-o",
                               "--json",
                               "--trace",
                               "--help"})
        EXPECT_NE(run.out.indexOf(QByteArray("\n  ") + option + " "), -1) << option;
    // Matches the help's exact wording, so rewording that sentence means changing this line as
    // well.
    EXPECT_NE(run.out.indexOf("at most --max-text + 1 bytes"), -1) << "how much standard input is read";
}

} // namespace
