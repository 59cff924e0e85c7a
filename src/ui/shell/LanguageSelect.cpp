#include "ui/shell/LanguageSelect.h"

#include "localisation/LanguageOptions.h"
#include "localisation/LocaleStore.h"
#include "ui/services/Accessibility.h"
#include "ui/style/Metrics.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QSvgRenderer>
#include <QWheelEvent>

namespace vantorel {

namespace {

constexpr QSize FlagSize(rem(1.25), rem(0.875));
// The style puts 4 px between an icon and its text; transparent room after the flag makes
// the gap 0.5rem.
constexpr int FlagRoom = rem(0.5) - 4;
constexpr QSize FlagIconSize(FlagSize.width() + FlagRoom, FlagSize.height());

// A flag with its room after it, drawn when first shown and only at the pixel ratio asked
// for: the list's flags are not needed for the window's first frame.
class FlagIconEngine final : public QIconEngine {
public:
    explicit FlagIconEngine(QString path)
        : m_path(std::move(path))
    {}

    QIconEngine* clone() const override { return new FlagIconEngine(m_path); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        if (size.isEmpty())
            return {};
        const QString key = QStringLiteral("vantorel-flag|%1|%2x%3")
                                .arg(m_path)
                                .arg(size.width())
                                .arg(size.height());
        QPixmap cached;
        if (QPixmapCache::find(key, &cached))
            return cached;
        QPixmap image(size);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            const qreal scale = static_cast<qreal>(size.height()) / FlagSize.height();
            QSvgRenderer(m_path).render(&painter, QRectF(QPointF(0, 0), QSizeF(FlagSize) * scale));
        }
        QPixmapCache::insert(key, image);
        return image;
    }

private:
    QString m_path;
};

QIcon flagIcon(const QString& path)
{
    return QIcon(new FlagIconEngine(path));
}

} // namespace

LanguageSelect::LanguageSelect(LocaleStore& locale, QWidget* parent)
    : LazyListComboBox(parent)
    , m_locale(locale)
{
    setObjectName(QStringLiteral("languageSelect"));
    installAccessibility();
    // Focus by Tab or click, never by a passing wheel.
    setFocusPolicy(Qt::StrongFocus);
    setFixedWidth(rem(6.1));
    // The flags' size is handed to the list when it opens: setting it on the field would
    // build the list at once. The closed field is drawn and measured with it.
    for (const LanguageOption& option : languageOptions()) {
        addItem(flagIcon(option.flagPath), option.label, QString::fromStdString(option.value));
        setItemData(count() - 1, option.flagAlt, Qt::AccessibleDescriptionRole);
        setItemData(count() - 1, option.flagAlt, Qt::ToolTipRole);
    }
    connect(this, &QComboBox::activated, this,
            [this](int index) { m_locale.setLocale(itemData(index).toString().toStdString()); });
    connect(&locale, &LocaleStore::localeChanged, this, &LanguageSelect::showLocale);
    showLocale();
    polishNow();
}

void LanguageSelect::showPopup()
{
    // Only the list: the field's own size hints stay as they were worked out.
    view()->setIconSize(FlagIconSize);
    QComboBox::showPopup();
}

void LanguageSelect::setFlagOnly(bool flagOnly)
{
    if (flagOnly == m_flagOnly)
        return;
    m_flagOnly = flagOnly;
    update();
}

int LanguageSelect::flagOnlyWidth() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.iconSize = FlagIconSize;
    option.currentText.clear();
    return style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option,
                           QSize(FlagIconSize.width(), fontMetrics().height()), this)
        .width();
}

void LanguageSelect::paintEvent(QPaintEvent*)
{
    // As the combo box paints itself, with the flag's size, and without the text on a bar
    // too narrow for it.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.iconSize = FlagIconSize;
    if (m_flagOnly)
        option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    drawChevron(painter, option);
}

void LanguageSelect::showLocale()
{
    setCurrentIndex(findData(QString::fromStdString(m_locale.currentLocale())));
}

void LanguageSelect::wheelEvent(QWheelEvent* event)
{
    if (view()->isVisible()) {
        QComboBox::wheelEvent(event);
        return;
    }
    event->ignore();
}

} // namespace vantorel
