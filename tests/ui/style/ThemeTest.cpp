/*
 * Tests for the theme. Its colour scales return fixed hex values and give invalid colours for
 * shades not on a scale. setUpApplication installs the Fusion style, a light palette, a 16-pixel
 * base font and a style sheet. Styled widgets are checked by how they actually render. The
 * rendering tests show a real window, wait until it is exposed (and active where focus matters),
 * render widgets with test::render, and compare sampled pixels to scale colours within a tolerance
 * given to test::near. Only the ThemeTest fixture applies the application setup; the plain tests
 * call the colour functions and themeStyleSheet directly.
 */
#include "ui/style/Theme.h"

#include "support/Pixels.h"
#include "ui/controls/Icons.h"
#include "ui/controls/Ripple.h"
#include "ui/shell/ApplicationSetup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

class ThemeTest : public testing::Test {
protected:
    // Runs before every fixture test, so each test sees the style, palette, font and sheet on the
    // shared application, whatever earlier tests changed.
    void SetUp() override { setUpApplication(*qApp); }
};

TEST(ThemeScales, HoldTheBlueAccentAndTheSlateNeutrals)
{
    const std::pair<int, const char*> accents[] = {
        {50, "#eff6ff"},  {100, "#dbeafe"}, {200, "#bfdbfe"}, {300, "#93c5fd"},
        {400, "#60a5fa"}, {500, "#3b82f6"}, {600, "#2563eb"}, {700, "#1d4ed8"},
        {800, "#1e40af"}, {900, "#1e3a8a"}, {950, "#172554"}};
    for (const auto& [shade, hex] : accents) {
        // Labels any failure inside the loop with the shade being checked.
        SCOPED_TRACE(shade);
        EXPECT_EQ(accent(shade).name().toStdString(), hex);
    }
    const std::pair<int, const char*> slates[] = {
        {50, "#f8fafc"},  {100, "#f1f5f9"}, {200, "#e2e8f0"}, {300, "#cbd5e1"}, {400, "#94a3b8"},
        {500, "#64748b"}, {600, "#475569"}, {700, "#334155"}, {800, "#1e293b"}, {900, "#0f172a"}};
    for (const auto& [shade, hex] : slates) {
        SCOPED_TRACE(shade);
        EXPECT_EQ(slate(shade).name().toStdString(), hex);
    }
    // A shade off a scale gives an invalid colour: 550 falls between steps, 950 exists for accent
    // but not for slate, and 0 lies below both.
    EXPECT_FALSE(accent(550).isValid());
    EXPECT_FALSE(slate(950).isValid());
    EXPECT_FALSE(accent(0).isValid());
}

TEST(ThemeScales, DarkenThePageBehindADialogWithBlackAtFortyPercent)
{
    EXPECT_EQ(modalOverlay().rgb(), qRgb(0, 0, 0));
    // Alpha 102 is 40% of 255 (255 × 0.4 = 102).
    EXPECT_EQ(modalOverlay().alpha(), 102);
}

TEST_F(ThemeTest, IsFusionWithALightPaletteBuiltFromTheScales)
{
    // Under a style sheet, the application's style wraps the base style it draws with.
    const QStyle* base = QApplication::style()->findChild<QStyle*>();
    // Stops the test here, so the next line never dereferences a null style.
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->name(), QStringLiteral("fusion"));
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(palette.color(QPalette::Window), QColor::fromRgb(0xf9fafb));
    EXPECT_EQ(palette.color(QPalette::WindowText), QColor::fromRgb(0x111827));
    EXPECT_EQ(palette.color(QPalette::Text), QColor::fromRgb(0x111827));
    EXPECT_EQ(palette.color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(palette.color(QPalette::Highlight), accent(500));
    EXPECT_EQ(palette.color(QPalette::HighlightedText), QColor(Qt::white));
    EXPECT_EQ(palette.color(QPalette::PlaceholderText), slate(500));
    EXPECT_EQ(palette.color(QPalette::Mid), slate(300));
    // Light: text darker than the page and the fields.
    EXPECT_LT(palette.color(QPalette::WindowText).lightness(),
              palette.color(QPalette::Window).lightness());
    // Lightness runs from 0 to 255, so above 240 means the fields are near white.
    EXPECT_GT(palette.color(QPalette::Base).lightness(), 240);
}

TEST_F(ThemeTest, SetsTheBaseTextSizeAndTheStyleSheet)
{
    EXPECT_EQ(QApplication::font().pixelSize(), 16);
    QFile resource(QStringLiteral(":/vantorel/ui/theme.qss"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    // The installed sheet must be the resource file byte for byte, with nothing added at run time.
    EXPECT_EQ(qApp->styleSheet(), QString::fromUtf8(resource.readAll()));
    // Rules out a pass where both the file and the sheet are empty.
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
}

TEST(ThemeStyleSheet, UsesOnlyTheThemeColours)
{
    // Lists every valid shade of every scale, plus white and the page and text colours. Scales
    // that lack a shade return an invalid colour, which the isValid checks skip. name() gives
    // lowercase #rrggbb, so matches are lowercased before lookup.
    QSet<QString> allowed{QStringLiteral("#ffffff"), pageBackground().name(), bodyText().name()};
    for (const int shade : {50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 950}) {
        allowed.insert(accent(shade).name());
        if (slate(shade).isValid())
            allowed.insert(slate(shade).name());
        if (danger(shade).isValid())
            allowed.insert(danger(shade).name());
        if (warning(shade).isValid())
            allowed.insert(warning(shade).name());
        if (gray(shade).isValid())
            allowed.insert(gray(shade).name());
        if (amber(shade).isValid())
            allowed.insert(amber(shade).name());
    }
    const QString sheet = themeStyleSheet();
    // Three to eight hex digits cover the #rgb, #rrggbb and #aarrggbb forms.
    const QRegularExpression colour(QStringLiteral("#[0-9a-fA-F]{3,8}\\b"));
    int seen = 0;
    for (const QRegularExpressionMatch& match : colour.globalMatch(sheet)) {
        ++seen;
        EXPECT_TRUE(allowed.contains(match.captured().toLower())) << match.captured().toStdString();
    }
    // Proves the pattern actually found the sheet's colours, so the loop was not vacuous.
    EXPECT_GT(seen, 20);
    // rgb() and rgba() colours would get past the hex check, so they are banned outright.
    EXPECT_FALSE(sheet.contains(QStringLiteral("rgb")));
}

// The colour the style sheet gives a button's face, read just inside its left border.
QColor faceOf(QPushButton& button)
{
    const QImage image = test::render(button);
    // x = 3 sits just inside the border, and the middle row keeps away from the rounded corners;
    // the centred label does not reach that far left.
    return image.pixelColor(3, image.height() / 2);
}

TEST_F(ThemeTest, ButtonVariantsTakeTheirColours)
{
    struct Case {
        const char* name;
        ButtonVariant variant;
        bool enabled;
        QColor face;
    };
    // Each case is matched by index to the button created for it in the loop below.
    const Case cases[] = {
        {"primary", ButtonVariant::Primary, true, accent(500)},
        {"primary disabled", ButtonVariant::Primary, false, accent(300)},
        {"secondary", ButtonVariant::Secondary, true, slate(100)},
        {"danger", ButtonVariant::Danger, true, danger(500)},
        {"danger disabled", ButtonVariant::Danger, false, danger(300)},
    };
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    std::vector<QPushButton*> buttons;
    for (const Case& c : cases) {
        auto* button = new QPushButton(QStringLiteral("Go"), &window);
        styleButton(button, c.variant, ButtonSize::Small);
        button->setEnabled(c.enabled);
        layout->addWidget(button);
        buttons.push_back(button);
    }
    window.show();
    // Rendering before the window is exposed could sample a face that has not been styled yet.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QColor face = faceOf(*buttons[i]);
        EXPECT_TRUE(test::near(face, cases[i].face)) << face.name().toStdString();
    }
}

TEST_F(ThemeTest, SmallButtonsAreSmaller)
{
    QPushButton normal(QStringLiteral("Create plan"));
    QPushButton small(QStringLiteral("Create plan"));
    styleButton(&normal, ButtonVariant::Primary);
    styleButton(&small, ButtonVariant::Primary, ButtonSize::Small);
    // Same text and variant, so only the size argument can make the hints differ.
    EXPECT_LT(small.sizeHint().height(), normal.sizeHint().height());
    EXPECT_LT(small.sizeHint().width(), normal.sizeHint().width());
}

TEST_F(ThemeTest, AFocusedFieldHasAnAccentBorder)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* idle = new QLineEdit(&window);
    auto* focused = new QLineEdit(&window);
    layout->addWidget(idle);
    layout->addWidget(focused);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // Focus holds only in an active window; the assert on the next line confirms it took.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focused->setFocus();
    ASSERT_TRUE(focused->hasFocus());
    const auto borderOf = [](QLineEdit& field) {
        const QImage image = test::render(field);
        // The top row at mid-width is the field's border, away from the corners.
        return image.pixelColor(image.width() / 2, 0);
    };
    EXPECT_TRUE(test::near(borderOf(*focused), accent(500), 2))
        << borderOf(*focused).name().toStdString();
    EXPECT_TRUE(test::near(borderOf(*idle), slate(300), 2)) << borderOf(*idle).name().toStdString();
}

TEST_F(ThemeTest, TheOpenListShowsTheSelectedOptionInTheLightestAccentWithDarkAccentText)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("EUR"), QStringLiteral("RON"), QStringLiteral("USD")});
    // Selects "RON", the row at index 1 sampled below.
    combo->setCurrentIndex(1);
    layout->addWidget(combo);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // As under a window system, where the open list is the active window.
    list->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list->window()));
    // Clipping to the viewport drops any part of the row that is scrolled out of view.
    const QRect row = list->visualRect(list->model()->index(1, 0)) & list->viewport()->rect();
    ASSERT_TRUE(row.isValid());
    QWidget* popup = list->window();
    // The whole popup is rendered, so the row is moved from viewport to popup coordinates.
    const QRect inPopup(list->viewport()->mapTo(popup, row.topLeft()), row.size());
    // Trims 2 pixels on each side so row edges and frames do not enter the samples.
    const QImage image = test::render(*popup).copy(inPopup.adjusted(2, 2, -2, -2));
    combo->hidePopup();
    // The row's far right end is background only; the text's pixels lie on the left.
    const QColor background = image.pixelColor(image.width() - 3, image.height() / 2);
    EXPECT_TRUE(test::near(background, accent(50), 2)) << background.name().toStdString();
    int textPixels = 0;
    for (int x = 0; x < image.width() / 2; ++x) {
        for (int y = 0; y < image.height(); ++y)
            textPixels += test::near(image.pixelColor(x, y), accent(700), 24) ? 1 : 0;
    }
    EXPECT_GT(textPixels, 5);
    // No near-white pixel shows that the white base does not show through behind the selected row.
    EXPECT_EQ(test::countPixels(image, Qt::white, 8), 0);
}

TEST_F(ThemeTest, TextLinesAreOneAndAHalfTimesTheTextSize)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setSpacing(0);
    auto* body = new QLabel(QStringLiteral("Vantorel"), &window);
    auto* small = new QLabel(QStringLiteral("Vantorel © 2026"), &window);
    small->setProperty("muted", true);
    layout->addWidget(body);
    layout->addWidget(small);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // 16-pixel text × 1.5 gives a 24-pixel line; the muted line of 21 matches 14-pixel text × 1.5.
    EXPECT_EQ(body->height(), 24);
    EXPECT_EQ(small->height(), 21);
}

// A short circle in the colour of the button's text grows from the pointer and fades.
TEST_F(ThemeTest, APressedButtonShowsARipple)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("Create plan"), &window);
    styleButton(button, ButtonVariant::Primary);
    button->setMinimumSize(200, 60);
    layout->addWidget(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The pointer presses at (12, 12); pixels are sampled 4 further down and right, at (16, 16).
    const QPoint corner(12, 12);
    QTest::mousePress(button, Qt::LeftButton, {}, corner);
    // The ripple starts on the press itself, not on a later frame.
    EXPECT_EQ(runningRipples(), 1);
    // Part-way, the face near the pointer is lighter than the pressed face far from it.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QImage image = test::render(*button);
        // While the ripple is running, the sample differs from the pressed primary face,
        // accent(700).
        return !test::near(image.pixelColor(corner + QPoint(4, 4)), accent(700), 6);
    }));
    // Once every ripple has ended, the still-pressed face must settle back to accent(700).
    ASSERT_TRUE(QTest::qWaitFor([] { return runningRipples() == 0; }));
    const QImage settled = test::render(*button);
    EXPECT_TRUE(test::near(settled.pixelColor(corner + QPoint(4, 4)), accent(700), 2))
        << settled.pixelColor(corner + QPoint(4, 4)).name().toStdString();
    // Releases only after the settled check, so the face is sampled in the pressed state.
    QTest::mouseRelease(button, Qt::LeftButton, {}, corner);

    button->setEnabled(false);
    QTest::mousePress(button, Qt::LeftButton, {}, corner);
    // A disabled button starts no ripple.
    EXPECT_EQ(runningRipples(), 0);
}

TEST_F(ThemeTest, AnIconCanFollowTheLabel)
{
    QPushButton button(QStringLiteral("Show details"));
    // A red icon is easy to find, because the theme uses no red that is near it.
    button.setIcon(icon(IconName::ChevronDown, QColor(Qt::red)));
    styleButton(&button, ButtonVariant::Text);
    // Resizes to the hint on each call, because moving the icon may change the button's size.
    // Returns the leftmost column holding a red pixel, or -1 if there is none.
    const auto iconLeft = [&button] {
        button.resize(button.sizeHint());
        const QImage image = test::render(button);
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (test::near(image.pixelColor(x, y), Qt::red, 40))
                    return x;
        return -1;
    };
    // Before the move the icon leads the label and sits in the left third.
    EXPECT_LT(iconLeft(), button.width() / 3);
    placeIconAfterText(&button);
    // After placeIconAfterText the icon sits in the right third.
    EXPECT_GT(iconLeft(), button.width() * 2 / 3);
}

} // namespace
} // namespace vantorel::test
