#include "ui/controls/LeadInParagraph.h"
#include "ui/controls/WrappingLabel.h"

#include <QFont>

#include <gmock/gmock.h>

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

} // namespace
} // namespace vantorel
