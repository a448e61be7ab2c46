// The program in English, on the offscreen platform: the dialog's title, prompts and buttons,
// y as well as j for yes, the help line and the label drawn exactly as the font draws the
// English texts (and room for both at 640 x 480), the notices, and the reasons and messages of
// failed file operations. Beside it, German stays as it was where English differs: y is no yes.
#include "DialogScript.h"
#include "desktop/CanvasImage.h"
#include "LibraryFixture.h"
#include "ProgramFixture.h"
#include "gif/GIF.h"
#include "desktop/Eingabe.h"
#include "desktop/MainWindow.h"
#include "platform/CanvasText.h"
#include "graphics/KeyQueue.h"
#include "graphics/TextOutput.h"
#include "graphics/Drawing.h"
#include "graphics/Palette.h"
#include "desktop/Notices.h"
#include "base/ErrorReason.h"
#include "platform/Language.h"
#include "platform/RunTime.h"
#include "base/Translation.h"
#include "platform/Win1252.h"
#include "program/Orbiskop.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

using namespace Orbiskop;
using TestSupport::DialogsSeen;

namespace {

// Expected help line, character for character with its leading space. Two tests draw it and
// compare pixels, and the first also measures its width, so a changed translation must be entered
// here as well.
const std::string HelpLine = " \"p\": pause, \"e\": step, \"Esc\": new input, \"Ctrl C\": end";

// The language belongs to the whole process, not to a test. TearDown therefore goes back to German
// after each test, which GoogleTest does even when SetUp or the body has failed; the German test
// below selects no language itself and relies on this.
class English : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the body, so the English expectations are not
        // compared with German texts.
        ASSERT_TRUE(Language::Use(Language::TLanguage::English));
        Notices::Enabled = true;
    }
    void TearDown() override { Language::Use(Language::TLanguage::German); }
};

TEST_F(English, DialogAsksInEnglish)
{
    TestSupport::StartProgram();
    // The script answers the dialogs in the order they are asked: first the eccentricity, then the
    // comparison.
    TestSupport::FirstStart({"0,7", "y"});
    // Must be fatal, because the next lines index the first two entries.
    ASSERT_EQ(DialogsSeen().size(), 2u);
    EXPECT_EQ(DialogsSeen()[0].prompt, " Eccentricity of the ellipse (0<=ex<1!) = ");
    EXPECT_EQ(DialogsSeen()[1].prompt, "Compare with a circular orbit (y/n) ?");
    // This is what the dialog offered before the script typed its y, so the preset stays n
    // although the answer was yes.
    EXPECT_EQ(DialogsSeen()[1].preset, "n");
    EXPECT_TRUE(CompareCircle);
    EXPECT_DOUBLE_EQ(Eccentricity, 0.7) << "a decimal comma is read in English too";
    const Eingabe::TEingabeDialog& dialog = *Eingabe::EingabeDialog;
    EXPECT_EQ(dialog.windowTitle(), "Input");
    EXPECT_EQ(dialog.OKBtn->text(), "OK");
    EXPECT_EQ(dialog.EscBtn->text(), "Cancel");
    EXPECT_EQ(dialog.EscBtn->toolTip(), "Ends the program");
}

// The whole answer has to be one letter: "yes" begins with y and still counts as no. The four yes
// rows stand before the no rows, so a CompareCircle stuck at false fails at the first row and one
// stuck at true fails at "n".
TEST_F(English, YesIsYOrJ)
{
    struct Case {
        const char* answer;
        bool compare;
    } const cases[] = {{"y", true}, {"Y", true}, {"j", true}, {"J", true}, {"n", false},
                       {"N", false}, {"yes", false}, {"x", false}, {"", false}};
    for (const Case& c : cases) {
        TestSupport::StartProgram();
        TestSupport::FirstStart({"0.5", c.answer});
        EXPECT_EQ(CompareCircle, c.compare) << '"' << c.answer << '"';
    }
}

// The same y that DialogAsksInEnglish takes for a yes. The window title is checked too, because it
// proves that the dialog really was German when the answer was refused.
TEST(German, YIsNoYes)
{
    TestSupport::StartProgram();
    TestSupport::FirstStart({"0.5", "y"});
    EXPECT_FALSE(CompareCircle);
    EXPECT_EQ(Eingabe::EingabeDialog->windowTitle(), "Eingabe");
}

// The bottom line as the scene draws it, against the English texts drawn by hand with the same
// text layer where they belong: the same pixels, at the smallest screen and a common one, and
// the help line ends left of the label.
TEST_F(English, HelpLineAndLabelAsTheFontDrawsThem)
{
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        TestSupport::StartProgram({}, width, height);
        // Order matters: FirstInit comes first, then the values a dialog would have supplied are
        // set by hand, and SetupScene draws with them last. The label shows the text as typed,
        // with its comma, so text and number are both set.
        FirstInit();
        EccentricityText = "-0,95";
        Eccentricity = -0.95;
        SetupScene();
        // Three character rows, the lowest of them holding the text. The two above are blank in
        // the drawing made by hand, so anything the scene leaves there fails the comparison too.
        // The width is RightX + 1 because column RightX belongs to the picture.
        const QRect bottom(0, BottomY - 3 * Kern2Graf::CharHeight, RightX + 1, 3 * Kern2Graf::CharHeight);
        // copy() makes an image of its own. The canvas is cleared and drawn on again below, so
        // without the copy the later picture would be compared with itself.
        const QImage scene = CanvasImage::View(FensterGraf::Canvas->Image).copy(bottom);

        KernGraf::ClearScreen();
        KernGraf::SetPenMode(Platform::pmCopy);
        const std::string label = "Eccentricity = -0,95";
        // With 2 the x passed to TextAt is the right end of the text: the label ends one character
        // left of RightX. The help line needs 0 again, since its x is the left end.
        Kern2Graf::SetTextAlign(2, 0);
        Kern2Graf::TextAt(RightX - Kern2Graf::CharWidth, BottomY - Kern2Graf::CharHeight, label, KernGraf::Black);
        Kern2Graf::SetTextAlign(0, 0);
        Kern2Graf::TextAt(0, BottomY - Kern2Graf::CharHeight, HelpLine, KernGraf::LightRed);
        EXPECT_EQ(scene, CanvasImage::View(FensterGraf::Canvas->Image).copy(bottom));

        const Platform::TCanvas& canvas = *FensterGraf::Canvas;
        // The help line starts at x = 0, so its width is also where it ends. The label's start is
        // counted back from its right end, and more than one character width must lie between the
        // two.
        const int helpEnd = Platform::TextWidth(canvas, HelpLine);
        const int labelStart = RightX - Kern2Graf::CharWidth - Platform::TextWidth(canvas, label);
        EXPECT_LT(helpEnd + Kern2Graf::CharWidth, labelStart);
    }
}

// At 640 x 480 the English key line leaves room for a number's label, not for a body's; there
// and at 480 x 270 the label stands one row higher, whole.
TEST_F(English, LabelStaysWholeOnNarrowPictures)
{
    // One row per picture size and program argument. The flag up says that the label stands one
    // row above the help line: at 640 x 480 "0,5" fits beside it, while "erde" gives the longer
    // "0.0167 (Earth)" and moves up; at 480 x 270 even the short label does.
    const struct {
        int width, height;
        const char* argument;
        const char* label;
        bool up;
    } cases[] = {
        {640, 480, "0,5", "Eccentricity = 0,5", false},
        {640, 480, "erde", "Eccentricity = 0.0167 (Earth)", true},
        {480, 270, "0,5", "Eccentricity = 0,5", true},
        {480, 270, "Halley", "Eccentricity = 0.9679 (Halley's Comet)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + c.argument);
        TestSupport::StartProgram({c.argument}, c.width, c.height);
        FirstInit();
        SetupScene();
        // One character row more than in the test above, because the label may stand in the second
        // row from the bottom. The extra 1 takes in pixel row BottomY itself.
        const QRect bottom(0, BottomY - 4 * Kern2Graf::CharHeight, RightX + 1, 4 * Kern2Graf::CharHeight + 1);
        const QImage scene = CanvasImage::View(FensterGraf::Canvas->Image).copy(bottom);

        KernGraf::ClearScreen();
        KernGraf::SetPenMode(Platform::pmCopy);
        Kern2Graf::SetTextAlign(2, 0);
        // The factor 2 puts the label a full row above the help line, which stays at one character
        // height over BottomY in either case.
        Kern2Graf::TextAt(RightX - Kern2Graf::CharWidth, BottomY - (c.up ? 2 : 1) * Kern2Graf::CharHeight, c.label,
                          KernGraf::Black);
        Kern2Graf::SetTextAlign(0, 0);
        Kern2Graf::TextAt(0, BottomY - Kern2Graf::CharHeight, HelpLine, KernGraf::LightRed);
        EXPECT_EQ(scene, CanvasImage::View(FensterGraf::Canvas->Image).copy(bottom));
        // Equal pixels do not prove a whole label, since the one drawn by hand would be cut off at
        // the left edge in the same way. So its left end is computed and must not be negative.
        EXPECT_GE(RightX - Kern2Graf::CharWidth - Platform::TextWidth(*FensterGraf::Canvas, c.label), 0);
    }
}

TEST_F(English, NoticesAfterTheKeys)
{
    TestSupport::StartProgram();
    TestSupport::FirstStart({"0.5", "n"});
    // The rows below send keys to a running program, so there is no point in going on if it did
    // not start.
    ASSERT_TRUE(RunState.Started());
    // A fixed starting value: the carriage return row expects 32 ms, twice this.
    StepDelay = 16;
    // The rows build on each other and must keep their order. The first e turns single steps on
    // and the second turns them off; x stands for any key that ends the pause begun by p, and the
    // notice is then empty.
    const struct {
        std::string keys;
        QString notice;
    } rows[] = {
        {"e", QString::fromUtf8("Single steps on – each key makes one step")},
        {"e", "Single steps off"},
        {std::string(1, '\x0D'), "Delay per step: 32 ms"},
        {"p", QString::fromUtf8("Paused – press any key to continue")},
        {"x", ""},
        {"s", "Picture saved: " + QDir::toNativeSeparators(QDir::current().absoluteFilePath("orbiskop01.gif"))},
    };
    for (const auto& row : rows) {
        // Keys are appended to the queue, one tick lets the program act on them, and Qt's pending
        // events are handled before the notice is read.
        FensterGraf::KeyQueue += row.keys;
        ProgramTick();
        TestSupport::ProcessEvents();
        EXPECT_EQ(Notices::ShownText(), row.notice) << row.keys;
    }
}

TEST_F(English, ReasonsAndFileMessages)
{
    const struct {
        int error;
        const char* reason;
    } reasons[] = {
        {EACCES, "permission denied"},
        {EROFS, "the file system is read-only"},
        {ENOSPC, "the disk is full"},
        {EDQUOT, "the disk quota is used up"},
        {EISDIR, "the name belongs to a folder"},
        {ENOENT, "the folder or the file does not exist"},
        {ENOTDIR, "a part of the path is not a folder"},
        {ENAMETOOLONG, "the name is too long"},
        {ELOOP, "too many symbolic links in the path"},
        {EMLINK, "too many links"},
        {EIO, "input/output error of the disk"},
        {EFBIG, "the file would become too large"},
        {EEXIST, "a file of this name exists already"},
        {EBUSY, "the file is in use"},
        {EMFILE, "too many open files"},
        {ENODEV, "the device does not exist"},
        {EINVAL, "the name is not allowed here"},
        {ENOMEM, "not enough memory"},
    };
    for (const auto& r : reasons)
        EXPECT_EQ(ErrorReason::Text(r.error), r.reason) << r.error;
    // rfind with position 0 tests only the beginning. What follows the bracket is the system's own
    // wording for a number missing from the table above, and that may differ between systems.
    EXPECT_EQ(ErrorReason::Text(9999).rfind("system error 9999 (", 0), 0u) << ErrorReason::Text(9999);

    // QT_TRANSLATE_NOOP only marks its text for translation and yields the German word unchanged.
    // The message nevertheless says "written", so callers pass the German word and the translation
    // happens on the way to the message.
    EXPECT_EQ(ErrorReason::FileMessage("/no/such/bahn.gif", QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), ENOENT),
              "The file “/no/such/bahn.gif” cannot be written: the folder or the file does not "
              "exist (in the folder “/no/such”).");
    EXPECT_EQ(ErrorReason::FileMessage("/a/b.txt", QT_TRANSLATE_NOOP("ErrorReason", "gelesen"), EACCES),
              "The file “/a/b.txt” cannot be read: permission denied (in the folder “/a”).");

    // The GIF writer's own refusal, and a real failed write through it.
    GIF::TGifJob job;
    job.PixelSource = [](int, int) -> std::uint8_t { return 0; };
    try {
        // The right edge 4 lies left of the left edge 5, so the rectangle holds no column.
        // ADD_FAILURE runs only if nothing was thrown; it records the failure without throwing, so
        // the handler below does not see it.
        GIF::WriteGifRectToMemory(job, 5, 0, 4, 0);
        ADD_FAILURE() << "an empty rectangle was written";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "The picture is not written: the rectangle from (5, 0) to (4, 0) is empty.");
    }
    try {
        GIF::WriteGifRect("no-such-folder/x.gif", job, 0, 0, 9, 9);
        ADD_FAILURE() << "a file in a missing folder was written";
    } catch (const std::exception& error) {
        // Only the beginning is compared: the verb after "cannot be" and the reason stay open,
        // while the file name must appear as it was passed, still relative.
        EXPECT_EQ(std::string(error.what()).rfind("The file “no-such-folder/x.gif” cannot be ", 0), 0u)
            << error.what();
    }
}

} // namespace
