/*
 * A combo box of the configured languages with rendered flag icons. Choosing an entry sets the
 * locale, and each locale change selects the matching entry. Both directions compare the locale
 * value held in the item data. A locale with no entry makes findData return -1, which leaves the
 * box with no selection.
 */
#include "ui/LanguageSelect.h"

#include "localisation/LanguageOptions.h"
#include "localisation/LocaleStore.h"
#include "ui/Accessibility.h"
#include "ui/Metrics.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QWheelEvent>

namespace vantorel {

namespace {

constexpr QSize FlagSize(rem(1.25), rem(0.875));
// The style puts 4 px between an icon and its text; transparent room after the flag makes
// the gap 0.5rem.
constexpr int FlagRoom = rem(0.5) - 4;

QIcon flagIcon(const QString& path)
{
    QSvgRenderer renderer(path);
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
        // For ratios 1, 2 and 3, each pixmap holds the flag in its left part plus transparent
        // room, sized in device pixels so the icon can pick a sharp one.
        QPixmap pixmap(QSize(FlagSize.width() + FlagRoom, FlagSize.height()) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), FlagSize));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

LanguageSelect::LanguageSelect(LocaleStore& locale, QWidget* parent)
    : QComboBox(parent)
    , m_locale(locale)
{
    setObjectName(QStringLiteral("languageSelect"));
    installAccessibility();
    // Focus by Tab or click, never by a passing wheel.
    setFocusPolicy(Qt::StrongFocus);
    setFixedWidth(rem(6.1));
    setIconSize(QSize(FlagSize.width() + FlagRoom, FlagSize.height()));
    for (const LanguageOption& option : languageOptions()) {
        // The locale value is the item's user data, which showLocale searches.
        addItem(flagIcon(option.flagPath), option.label, QString::fromStdString(option.value));
        setItemData(count() - 1, option.flagAlt, Qt::AccessibleDescriptionRole);
        setItemData(count() - 1, option.flagAlt, Qt::ToolTipRole);
    }
    // activated fires only on a user choice, not on showLocale's setCurrentIndex, so the two
    // connections do not feed each other.
    connect(this, &QComboBox::activated, this,
            [this](int index) { m_locale.setLocale(itemData(index).toString().toStdString()); });
    connect(&locale, &LocaleStore::localeChanged, this, &LanguageSelect::showLocale);
    showLocale();
}

void LanguageSelect::showLocale()
{
    setCurrentIndex(findData(QString::fromStdString(m_locale.currentLocale())));
}

void LanguageSelect::wheelEvent(QWheelEvent* event)
{
    // The wheel changes the selection only while the list is open. Otherwise the ignored event
    // goes on to the parent, so scrolling the page over the box leaves the language alone.
    if (view()->isVisible()) {
        QComboBox::wheelEvent(event);
        return;
    }
    event->ignore();
}

} // namespace vantorel
