#include "localisation/Translate.h"
#include "ui/controls/LeadInParagraph.h"
#include "ui/controls/WrappingLabel.h"

#include <QFont>
#include <QFontMetrics>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace vantorel {
namespace {

using namespace Qt::StringLiterals;

const QString Short = u"Total Profit"_s;
const QString Long = u"We simulate month by month: contributions and withdrawals are applied "
                     u"first, then growth is applied."_s;

// The remembered heights must never outlive the text, the font or the margins they were
// measured with, or a paragraph would be cut off.
TEST(WrappingLabel, HeightFollowsTextFontAndMargins)
{
    WrappingLabel label;
    label.setText(Short);
    const int oneLine = label.heightForWidth(200);
    EXPECT_EQ(label.heightForWidth(200), oneLine);

    label.setText(Long);
    const int lines = label.heightForWidth(200);
    EXPECT_GT(lines, 2 * oneLine);
    EXPECT_LT(label.heightForWidth(2000), lines);

    QFont larger = label.font();
    larger.setPixelSize(larger.pixelSize() > 0 ? larger.pixelSize() * 2 : 32);
    label.setFont(larger);
    EXPECT_GT(label.heightForWidth(200), lines);

    const int before = label.heightForWidth(200);
    label.setContentsMargins(0, 0, 0, 8);
    EXPECT_EQ(label.heightForWidth(200), before + 8);
    // Only the text decides the hints' width, up to a paragraph's.
    label.setText(Short);
    EXPECT_LT(label.sizeHint().width(), 200);
    EXPECT_LE(label.minimumSizeHint().width(), label.sizeHint().width());
}

// The label shapes its text once and breaks it again for each width; the heights and hints
// must stay those QLabel gives, or paragraphs would be cut off or leave gaps.
TEST(WrappingLabel, MeasuresAsQLabelDoes)
{
    QStringList texts{Short,
                      Long,
                      u"1.658.837.809.584,39 EUR"_s,
                      u"€4.4T"_s,
                      u"First line\nsecond line, which is longer than the first"_s,
                      u"Trailing space "_s,
                      u"Donaudampfschifffahrtsgesellschaftskapitän"_s};
    for (const LocaleCode& locale : supportedLocales()) {
        for (const char* key : {"range.explanation", "costs.explainTaxYearly", "costs.explainFees",
                                "explanations.exampleText"})
            texts.append(QString::fromStdString(translate(locale, key)));
    }
    // Settings a label of the window may carry, each applied to both labels.
    const std::vector<std::function<void(QLabel&)>> setups{
        [](QLabel&) {},
        [](QLabel& label) { label.setContentsMargins(0, 12, 0, 0); },
        [](QLabel& label) { label.setContentsMargins(8, 4, 10, 2); },
        [](QLabel& label) { label.setMinimumWidth(150); },
        [](QLabel& label) { label.setMinimumHeight(40); },
        [](QLabel& label) { label.setAlignment(Qt::AlignRight | Qt::AlignBottom); },
        [](QLabel& label) {
            QFont font = label.font();
            font.setPixelSize(13);
            font.setWeight(QFont::DemiBold);
            label.setFont(font);
        },
        [](QLabel& label) { label.setStyleSheet(u"padding: 6px 12px; font-size: 18px;"_s); },
        [](QLabel& label) { label.setMargin(3); },
    };
    for (std::size_t setup = 0; setup < setups.size(); ++setup) {
        for (const QString& text : std::as_const(texts)) {
            SCOPED_TRACE(testing::Message() << "setup " << setup << ": " << text.toStdString());
            WrappingLabel label;
            QLabel expected;
            expected.setWordWrap(true);
            setups[setup](label);
            setups[setup](expected);
            label.setText(text);
            expected.setText(text);
            label.ensurePolished();
            expected.ensurePolished();
            // Widths rising, then falling through others: each one broken from the text as
            // shaped for the first.
            for (int width = 0; width < 900; width += 13)
                ASSERT_EQ(label.heightForWidth(width), expected.heightForWidth(width)) << width;
            for (int width = 899; width > 0; width -= 29)
                ASSERT_EQ(label.heightForWidth(width), expected.heightForWidth(width)) << width;

            const QFontMetrics metrics = expected.fontMetrics();
            const QMargins margins = expected.contentsMargins();
            const int across = margins.left() + margins.right();
            const int advance = metrics.horizontalAdvance(text) + 1;
            const int hint = std::min(advance, metrics.averageCharWidth() * 60) + across;
            EXPECT_EQ(label.sizeHint(), QSize(hint, expected.heightForWidth(hint)));
            EXPECT_EQ(label.minimumSizeHint().width(),
                      std::min(advance, metrics.averageCharWidth() * 10) + across);
        }
    }
}

// The font that fits is remembered, but never past a change of text, width or font.
TEST(WrappingLabel, FittedFontFollowsTextWidthAndFont)
{
    WrappingLabel label;
    label.setShrinkToFit(true);
    QFont styled = label.font();
    styled.setPixelSize(24);
    label.setFont(styled);
    label.setText(u"1.658.837.809.584,39 EUR"_s);
    label.resize(120, 40);
    const QFont narrow = label.fittedFont();
    EXPECT_LT(narrow.pixelSize(), 24);
    EXPECT_EQ(label.fittedFont(), narrow);

    label.setText(u"€4.4T"_s);
    EXPECT_EQ(label.fittedFont(), styled);
    label.setText(u"1.658.837.809.584,39 EUR"_s);
    EXPECT_EQ(label.fittedFont(), narrow);
    label.resize(60, 40);
    EXPECT_LT(label.fittedFont().pixelSize(), narrow.pixelSize());
    label.resize(800, 40);
    EXPECT_EQ(label.fittedFont(), styled);

    QFont larger = styled;
    larger.setPixelSize(200);
    label.setFont(larger);
    EXPECT_LT(label.fittedFont().pixelSize(), 200);
}

TEST(LeadInParagraph, HeightFollowsTheTexts)
{
    LeadInParagraph paragraph;
    paragraph.setTexts(u"Example:"_s, Short);
    const int oneLine = paragraph.heightForWidth(300);
    EXPECT_GT(oneLine, 0);
    paragraph.setTexts(u"Example:"_s, Long);
    EXPECT_GT(paragraph.heightForWidth(300), 2 * oneLine);
    EXPECT_EQ(paragraph.plainText(), u"Example: "_s + Long);
    EXPECT_EQ(paragraph.accessibleName(), paragraph.plainText());
    paragraph.setTexts(u"Example:"_s, Short);
    EXPECT_EQ(paragraph.heightForWidth(300), oneLine);
}

// One shaped paragraph answers every width as a paragraph that measures only that width.
TEST(LeadInParagraph, MeasuresEachWidthAsAFreshParagraph)
{
    LeadInParagraph reused;
    reused.setTexts(u"Example:"_s, Long);
    for (int width = 700; width > 20; width -= 37) {
        LeadInParagraph fresh;
        fresh.setTexts(u"Example:"_s, Long);
        ASSERT_EQ(reused.heightForWidth(width), fresh.heightForWidth(width)) << width;
    }
}

} // namespace
} // namespace vantorel
