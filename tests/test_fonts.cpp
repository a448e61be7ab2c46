// Which face each font name of the library is drawn with: the fixed order of preference per
// name, missing faces and faces that lose strokes passed over, and the face that fontconfig
// offers for "Courier" on this machine seen to break, so that the letter tests show the fault.
#include "GlyphShapes.h"
#include "desktop/FontChoice.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const QString HairlineCourier = QStringLiteral("Nimbus Mono PS");

QFont NonAntialiased(const QString& family, int pixelHeight, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return font;
}

// The faces the test set-up installs beside the preferred ones hold a Courier clone whose
// stems drop out at 13 pixels; fontconfig offers it for "Courier". Drawn directly, the letter
// check finds the broken stems, and the probe rejects the face.
TEST(FontChoice, FontconfigOffersACourierThatLosesItsStems)
{
    QFont courier(QStringLiteral("Courier"));
    courier.setPixelSize(13);
    ASSERT_TRUE(QFontInfo(courier).family().startsWith(HairlineCourier))
        << "fontconfig gives " << QFontInfo(courier).family().toStdString()
        << "; the test set-up installs fonts-urw-base35, whose Courier clone breaks";

    const QFont font = NonAntialiased(QFontInfo(courier).family(), 13);
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("Pause Einzelschritt");
    QImage picture(metrics.horizontalAdvance(text), metrics.height(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(0, metrics.ascent(), text);
    }
    int broken = 0;
    for (int i : {0, 6}) {  // P, E
        const QRect cell(metrics.horizontalAdvance(text.left(i)), 0, metrics.horizontalAdvance(text.mid(i, 1)),
                         metrics.height());
        broken += !TestSupport::StemFault(picture, cell, [](QRgb pixel) { return qGray(pixel) < 128; }).empty();
    }
    EXPECT_EQ(broken, 2);
    EXPECT_FALSE(Platform::RendersWhole(QFontInfo(courier).family(), 13, false));
    EXPECT_NE(Platform::ResolveFontFamily("Courier", 13, false, true), QFontInfo(courier).family());
}

// Each name goes to the first installed face of its list, at every size and weight the
// program draws; where none of the list is installed, to a face that renders whole.
TEST(FontChoice, EachNameTakesTheFirstInstalledFaceOfItsList)
{
    struct Case {
        std::string Name;
        bool FixedPitch;
        QStringList Order;
    };
    const Case cases[] = {
        {"Courier", true, {"Liberation Mono", "DejaVu Sans Mono"}},
        {"System", true, {"DejaVu Sans Mono", "Liberation Mono"}},
        {"MS Sans Serif", false, {"Liberation Sans", "DejaVu Sans"}},
        {"Keine solche Schrift", true, {"Liberation Mono", "DejaVu Sans Mono"}},
    };
    for (const Case& c : cases)
        for (int pixelHeight : {11, 13, 15, 26})
            for (bool bold : {false, true}) {
                QString expected;
                for (const QString& family : c.Order)
                    if (QFontDatabase::hasFamily(family)) {
                        expected = family;
                        break;
                    }
                const QString chosen = Platform::ResolveFontFamily(c.Name, pixelHeight, bold, c.FixedPitch);
                SCOPED_TRACE(c.Name + " " + std::to_string(pixelHeight) + (bold ? " px bold" : " px"));
                if (!expected.isEmpty()) {
                    EXPECT_EQ(chosen.toStdString(), expected.toStdString());
                }
                EXPECT_TRUE(Platform::RendersWhole(chosen, pixelHeight, bold)) << chosen.toStdString();
                EXPECT_EQ(QFontDatabase::isFixedPitch(chosen), c.FixedPitch) << chosen.toStdString();
            }
}

TEST(FontChoice, MissingFacesAndFacesThatBreakArePassedOver)
{
    ASSERT_TRUE(QFontDatabase::hasFamily(HairlineCourier));
    const QString whole = Platform::ResolveFontFamily("System", 13, false, true);
    EXPECT_EQ(Platform::FirstWholeFamily({"Keine solche Schrift", HairlineCourier, whole}, 13, false), whole);
    EXPECT_EQ(Platform::FirstWholeFamily({"Keine solche Schrift", HairlineCourier}, 13, false), QString());
    EXPECT_EQ(Platform::FirstWholeFamily({}, 13, false), QString());
    // A face that is installed and whole is taken even after its own name.
    EXPECT_EQ(Platform::ResolveFontFamily(whole.toStdString(), 13, false, true), whole);
}

} // namespace
