#include "ui/controls/NumericInput.h"

#include "localisation/Formatting.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

namespace vantorel {

using namespace Qt::StringLiterals;

namespace {

// A small flat button with a chevron, drawn in the palette's colours.
class SpinButton final : public QAbstractButton {
public:
    enum class Direction { Up, Down };

    SpinButton(Direction direction, QWidget* parent)
        : QAbstractButton(parent)
        , m_direction(direction)
    {
        // Repaint on entering and leaving, for the hover shade.
        setAttribute(Qt::WA_Hover);
    }

    QSize sizeHint() const override
    {
        const int size = fontMetrics().height();
        return {size, size / 2};
    }

protected:
    // Once the pointer has left the button during a press, the press is over: coming back
    // while the mouse button is still held starts no new repeat.
    void mousePressEvent(QMouseEvent* event) override
    {
        m_abandoned = false;
        QAbstractButton::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_abandoned) {
            event->accept();
            return;
        }
        if (isDown() && !hitButton(event->position().toPoint())) {
            m_abandoned = true;
        }
        QAbstractButton::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_abandoned = false;
        QAbstractButton::mouseReleaseEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown()) {
            painter.fillRect(rect(), palette().color(QPalette::Mid));
        } else if (underMouse() && isEnabled()) {
            painter.fillRect(rect(), palette().color(QPalette::Button));
        }
        const qreal halfWidth = std::min<qreal>(width(), 2 * height()) * 0.22;
        // Upwards the ends lie below the tip, downwards above it.
        const qreal drop = m_direction == Direction::Up ? halfWidth / 2 : -halfWidth / 2;
        const QPointF centre = QRectF(rect()).center();
        const QPointF chevron[] = {centre + QPointF(-halfWidth, drop), centre + QPointF(0, -drop),
                                   centre + QPointF(halfWidth, drop)};
        painter.setPen(
            QPen(palette().color(QPalette::Text), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(chevron, 3);
    }

private:
    Direction m_direction;
    bool m_abandoned = false;
};

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSpaceCharacter(QChar c)
{
    return c == u' ' || c == u'\u00A0' || c == u'\u202F' || c == u'\u2009';
}

// The locale's sign without the direction marks some locales put before it.
QString bareSign(const QString& sign)
{
    QString out;
    for (const QChar c : sign) {
        if (c.category() != QChar::Other_Format) {
            out += c;
        }
    }
    return out;
}

bool isMinusCharacter(QChar c)
{
    return c == u'-' || c == u'\u2212' || c == u'\u2012' || c == u'\u2013' || c == u'\uFE63' ||
           c == u'\uFF0D' || bareSign(QLocale().negativeSign()) == c;
}

// What may separate the digits of a number: decimal and group separators of any of the
// conventions the inputs read, spaces and apostrophes.
bool isSeparatorCharacter(QChar c)
{
    if (c == u'.' || c == u',' || c == u'\u066B' || c == u'\u066C' || c == u'\'' ||
        c == u'\u2019' || isSpaceCharacter(c)) {
        return true;
    }
    const QLocale locale;
    return bareSign(locale.decimalPoint()) == c || bareSign(locale.groupSeparator()) == c;
}

// The name Qt gives the step actions of its own spin boxes, translated with Qt's own texts.
QString stepName(const char* source)
{
    return QCoreApplication::translate("QAbstractSpinBox", source).remove(u'&');
}

// Decimals of the shortest text that reads back as the same double: 0.1 has one, although
// the double lies a little above 0.1.
int shortestDecimals(double value)
{
    std::array<char, 400> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc()) {
        return 0;
    }
    const std::string_view digits(text.data(), end);
    const auto point = digits.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(digits.size() - point - 1);
}

} // namespace

// Lets through what can form a number in the field's mode. What the drawn text already
// holds besides (the currency sign, the " %", the minus of a value set from outside) may
// stay while the user edits, but no more of it can be added; a typed or pasted minus sign
// thus never reaches a field whose minimum is not negative.
class NumericInput::TypingValidator final : public QValidator {
public:
    explicit TypingValidator(NumericInput* input)
        : QValidator(input)
        , m_input(input)
    {}

    State validate(QString& text, int&) const override
    {
        for (const QChar c : std::as_const(text)) {
            if (!m_input->isNumberCharacter(c) && text.count(c) > m_input->m_drawnText.count(c)) {
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    const NumericInput* m_input;
};

NumericInput::NumericInput(Mode mode, QWidget* parent)
    : QLineEdit(parent)
    , m_mode(mode)
    , m_incrementButton(new SpinButton(SpinButton::Direction::Up, this))
    , m_decrementButton(new SpinButton(SpinButton::Direction::Down, this))
{
    m_incrementButton->setObjectName(u"incrementSpinButton"_s);
    m_decrementButton->setObjectName(u"decrementSpinButton"_s);
    for (QAbstractButton* button : {m_incrementButton, m_decrementButton}) {
        // A held button steps at once, again after 500 ms and then every 40 ms; the button
        // stops repeating when released or when the pointer leaves it.
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(500);
        button->setAutoRepeatInterval(40);
        // The Up and Down keys do the buttons' job from the keyboard.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
    }
    nameSpinButtons();
    // pressed() comes with the press and again with every repeat; clicked() would add a
    // step at the release.
    connect(m_incrementButton, &QAbstractButton::pressed, this, [this] { stepBy(1); });
    connect(m_decrementButton, &QAbstractButton::pressed, this, [this] { stepBy(-1); });

    setValidator(new TypingValidator(this));
    setInputMethodHints(mode == Mode::WholeNumber ? Qt::ImhDigitsOnly
                                                  : Qt::ImhFormattedNumbersOnly);
    placeSpinButtons();
}

void NumericInput::setValue(std::optional<double> value)
{
    m_value = value;
    // Every commit hands every field its value again (a percentage as fraction times 100,
    // 7.000000000000001 for 7); what the user is typing stays unless the shown value changes.
    if (hasFocus() && (value ? format(*value) : QString()) == m_drawnText) {
        return;
    }
    redraw();
}

void NumericInput::commitValue(double value)
{
    commit(value);
}

void NumericInput::setCurrency(const QString& currency)
{
    if (currency == m_currency) {
        return;
    }
    m_currency = currency;
    if (m_mode == Mode::Money) {
        redraw();
    }
}

void NumericInput::setMinimum(std::optional<double> minimum)
{
    m_minimum = minimum;
}

void NumericInput::setMaximum(std::optional<double> maximum)
{
    m_maximum = maximum;
}

void NumericInput::setStep(double step)
{
    m_step = step;
}

void NumericInput::setSpinButtonsVisible(bool visible)
{
    m_spinButtonsVisible = visible;
    m_incrementButton->setVisible(visible);
    m_decrementButton->setVisible(visible);
    placeSpinButtons();
}

void NumericInput::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Shift+Home and Shift+End keep selecting text.
    const bool plain = modifiers == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (plain) {
            stepBy(event->key() == Qt::Key_Up ? 1 : -1);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const std::optional<double> bound = event->key() == Qt::Key_Home ? m_minimum : m_maximum;
        if (plain && bound) {
            commit(bound);
            event->accept();
            return;
        }
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commitText();
        // The line edit then passes the key on, to a dialog's default button.
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void NumericInput::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu takes the focus in the middle of an edit.
    if (event->reason() != Qt::PopupFocusReason) {
        commitText();
        // A committed value too long for the field shows its start, where its size can be
        // read, not the end where typing left the cursor.
        setCursorPosition(0);
    }
}

void NumericInput::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeSpinButtons();
}

void NumericInput::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        placeSpinButtons();
        break;
    case QEvent::LanguageChange:
        nameSpinButtons();
        break;
    default:
        break;
    }
}

QString NumericInput::format(double value) const
{
    switch (m_mode) {
    case Mode::Money:
        return formatMoneyInput(value, m_currency);
    case Mode::Percent:
        return formatPercentInput(value) + u" %"_s;
    case Mode::WholeNumber: {
        const double whole = std::round(value);
        return QString::number(whole == 0 ? 0.0 : whole, 'f', 0);
    }
    }
    Q_UNREACHABLE();
}

std::optional<QString> NumericInput::numberText(QStringView text) const
{
    const auto isDigit = [](QChar c) { return c.isDigit() && c.digitValue() >= 0; };
    const auto first = std::find_if(text.begin(), text.end(), isDigit);
    if (first == text.end()) {
        return std::nullopt;
    }
    const auto last = std::find_if(text.rbegin(), text.rend(), isDigit).base();
    const QStringView prefix(text.begin(), first);

    QString number;
    // Minus signs count only before the first digit ("5-3" is a stray one), and only where
    // the field takes negative numbers.
    if (minusAllowed() && std::any_of(prefix.begin(), prefix.end(), isMinusCharacter)) {
        number += u'-';
    }
    // A separator right before the first digit starts the decimals (",5").
    if (m_mode != Mode::WholeNumber && !prefix.isEmpty() && isSeparatorCharacter(prefix.back()) &&
        !isSpaceCharacter(prefix.back())) {
        number += prefix.back();
    }
    for (auto it = first; it != last; ++it) {
        if (isDigit(*it)) {
            number += QChar(u'0' + it->digitValue());
        } else if (m_mode != Mode::WholeNumber && isSeparatorCharacter(*it)) {
            number += *it;
        }
        // Anything else (a currency sign typed into the middle, a direction mark) is no
        // part of the number.
    }
    return number;
}

bool NumericInput::isEmptied(QStringView text) const
{
    // What remains of the drawn text once the user removed the number: its sign, suffix or
    // spaces.
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.isDigit() || isMinusCharacter(c) ||
               (isSeparatorCharacter(c) && !isSpaceCharacter(c));
    });
}

std::optional<double> NumericInput::readBack(QStringView text) const
{
    const std::optional<QString> number = numberText(text);
    if (!number) {
        return std::nullopt;
    }
    switch (m_mode) {
    case Mode::Money:
        return parseMoneyInput(*number);
    case Mode::Percent:
        return parsePercentInput(*number);
    case Mode::WholeNumber: {
        bool ok = false;
        const double value = number->toDouble(&ok);
        if (!ok || !std::isfinite(value)) {
            return std::nullopt;
        }
        return value == 0 ? 0.0 : value;
    }
    }
    Q_UNREACHABLE();
}

bool NumericInput::minusAllowed() const
{
    return !m_minimum || *m_minimum < 0;
}

bool NumericInput::isNumberCharacter(QChar c) const
{
    if (isAsciiDigit(c)) {
        return true;
    }
    if (c == u'-' || c == u'\u2212') {
        return minusAllowed();
    }
    switch (m_mode) {
    case Mode::WholeNumber:
        return false;
    case Mode::Money:
        return c == u'.' || c == u',' || isSpaceCharacter(c);
    case Mode::Percent: {
        // Besides the default locale's own signs, "." and "," are read back in C
        // conventions too (4.5 under German conventions).
        if (c.isDigit() || c == u'.' || c == u',' || c == u'%' || isSpaceCharacter(c)) {
            return true;
        }
        const QLocale locale;
        return locale.decimalPoint().contains(c) || locale.groupSeparator().contains(c) ||
               (minusAllowed() && locale.negativeSign().contains(c));
    }
    }
    Q_UNREACHABLE();
}

void NumericInput::stepBy(int direction)
{
    // From the text as it stands, typed or not; an empty field counts as 0, text without a
    // number as the value it replaced.
    const QString current = text();
    const double shown =
        readBack(current).value_or(isEmptied(current) ? 0.0 : m_value.value_or(0.0));
    // 0.1 + 0.2 is 0.30000000000000004 in binary; the decimals of the operands say 0.3.
    const double sum = roundHalfAwayFromZero(
        shown + direction * m_step, std::max(shortestDecimals(shown), shortestDecimals(m_step)));
    if (std::isfinite(sum)) {
        commit(sum == 0 ? 0.0 : sum);
    }
}

void NumericInput::commitText()
{
    const QString current = text();
    if (const std::optional<double> value = readBack(current)) {
        commit(value);
    } else if (isEmptied(current)) {
        commit(std::nullopt);
    } else {
        // Nothing readable is left ("-", ","): the value stays and is shown again.
        redraw();
    }
}

void NumericInput::nameSpinButtons()
{
    m_incrementButton->setAccessibleName(stepName("&Step up"));
    m_decrementButton->setAccessibleName(stepName("Step &down"));
}

void NumericInput::commit(std::optional<double> value)
{
    if (value) {
        if (m_minimum && *value < *m_minimum) {
            *value = *m_minimum;
        }
        if (m_maximum && *value > *m_maximum) {
            *value = *m_maximum;
        }
        // The field hands on the number it shows: 1234.5 in a JPY field shows, and
        // commits, 1235.
        value = readBack(format(*value));
    }
    m_value = value;
    redraw();
    Q_EMIT committed(m_value);
}

void NumericInput::redraw()
{
    m_drawnText = m_value ? format(*m_value) : QString();
    // Setting the same text would still move the cursor and clear the undo history.
    if (text() != m_drawnText) {
        setText(m_drawnText);
    }
}

void NumericInput::placeSpinButtons()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int width = m_spinButtonsVisible ? m_incrementButton->sizeHint().width() : 0;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const int x = rightToLeft ? inside.left() : inside.right() - width + 1;
    const int upperHeight = inside.height() / 2;
    m_incrementButton->setGeometry(x, inside.top(), width, upperHeight);
    m_decrementButton->setGeometry(x, inside.top() + upperHeight, width,
                                   inside.height() - upperHeight);
    // Keep the text clear of the buttons.
    const QMargins margins(rightToLeft ? width : 0, 0, rightToLeft ? 0 : width, 0);
    if (textMargins() != margins) {
        setTextMargins(margins);
    }
}

} // namespace vantorel
