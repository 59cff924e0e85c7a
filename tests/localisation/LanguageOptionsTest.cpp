/*
 * Checks the language picker's options and the flag images they point to. The first test pins the
 * three options in order and requires their values to match supportedLocales() position by
 * position, so both lists must change together. The flag tests render each SVG resource at ten
 * times its 24 x 18 view box onto a transparent image. They then compare the colour at chosen
 * pixels, which fails if a stripe or cross moves or changes colour.
 */
#include "localisation/LanguageOptions.h"

#include "support/QtPrinters.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

using namespace Qt::StringLiterals;

TEST(LanguageOptions, OfferEnglishRomanianGermanInOrder)
{
    const std::vector<LanguageOption>& options = languageOptions();
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0].label, u"EN"_s);
    EXPECT_EQ(options[0].value, "en");
    EXPECT_EQ(options[0].flagPath, u":/flags/gb.svg"_s);
    EXPECT_EQ(options[0].flagAlt, u"United Kingdom"_s);
    EXPECT_EQ(options[1].label, u"RO"_s);
    EXPECT_EQ(options[1].value, "ro");
    EXPECT_EQ(options[1].flagPath, u":/flags/ro.svg"_s);
    EXPECT_EQ(options[1].flagAlt, u"Romania"_s);
    EXPECT_EQ(options[2].label, u"DE"_s);
    EXPECT_EQ(options[2].value, "de");
    EXPECT_EQ(options[2].flagPath, u":/flags/de.svg"_s);
    EXPECT_EQ(options[2].flagAlt, u"Germany"_s);

    // A new language must take the same position in both lists.
    for (std::size_t i = 0; i < options.size(); ++i)
        EXPECT_EQ(options[i].value, supportedLocales()[i]);
}

// The flag drawn ten times its natural 24 x 18 size, so that sampled points lie well
// inside their stripes.
QImage renderFlag(const QString& path)
{
    QSvgRenderer renderer(path);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function returning a value. A
    // file that fails to load still yields an image, and its samples then fail.
    EXPECT_TRUE(renderer.isValid()) << path.toStdString();
    // The sample coordinates assume this view box, because another one would scale the drawing
    // differently.
    EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 24, 18)) << path.toStdString();
    // Starts fully transparent, so only what the SVG paints has colour.
    QImage image(240, 180, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, 240, 180));
    return image;
}

struct Sample {
    int x;
    int y;
    QColor colour;
};

void expectColours(const QString& path, std::initializer_list<Sample> samples)
{
    const QImage image = renderFlag(path);
    for (const Sample& sample : samples) {
        SCOPED_TRACE(path.toStdString() + " at " + std::to_string(sample.x) + "," +
                     std::to_string(sample.y));
        // Compares #rrggbb names, which leave out alpha, so a sample matches on colour alone.
        EXPECT_EQ(image.pixelColor(sample.x, sample.y).name(), sample.colour.name());
    }
}

const QColor White(u"#ffffff"_s);

TEST(LanguageOptions, FlagOfRomaniaHasVerticalBlueYellowRed)
{
    // Points near the top and bottom of both outer thirds, plus one at the centre, show that the
    // stripes run vertically over the full height.
    expectColours(u":/flags/ro.svg"_s, {{40, 10, QColor(u"#002b7f"_s)},
                                        {40, 170, QColor(u"#002b7f"_s)},
                                        {120, 90, QColor(u"#fcd116"_s)},
                                        {200, 10, QColor(u"#ce1126"_s)},
                                        {200, 170, QColor(u"#ce1126"_s)}});
}

TEST(LanguageOptions, FlagOfGermanyHasHorizontalBlackRedGold)
{
    // Each band is 60 pixels tall, and samples at both ends of the top and bottom bands show that
    // the stripes run horizontally.
    expectColours(u":/flags/de.svg"_s, {{10, 30, QColor(u"#000000"_s)},
                                        {230, 30, QColor(u"#000000"_s)},
                                        {120, 90, QColor(u"#dd0000"_s)},
                                        {10, 150, QColor(u"#ffce00"_s)},
                                        {230, 150, QColor(u"#ffce00"_s)}});
}

TEST(LanguageOptions, FlagOfTheUnitedKingdomIsTheUnionJack)
{
    const QColor blue(u"#012169"_s);
    const QColor red(u"#c8102e"_s);
    // At 240 x 180 the centre is (120, 90), where the arms of the cross meet. The white samples
    // sit just beside the red of the arms and diagonals.
    expectColours(u":/flags/gb.svg"_s,
                  {
                      // St George's cross, edged in white.
                      {120, 90, red},
                      {120, 5, red},
                      {120, 175, red},
                      {5, 90, red},
                      {235, 90, red},
                      {95, 30, White},
                      {60, 65, White},
                      // Blue fields between the arms.
                      {60, 10, blue},
                      {10, 40, blue},
                      {180, 170, blue},
                      {230, 140, blue},
                      // The diagonals are counterchanged: red below the diagonal in the
                      // upper hoist quarter, above it in the lower fly quarter.
                      {40, 35, red},
                      {40, 25, White},
                      {200, 145, red},
                      {200, 155, White},
                      // And on the other diagonal: red above it in the upper fly quarter,
                      // below it in the lower hoist quarter.
                      {200, 25, red},
                      {200, 35, White},
                      {40, 155, red},
                      {40, 145, White},
                  });
}

} // namespace
} // namespace vantorel::test
