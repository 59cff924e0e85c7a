#include "ui/LanguageSelect.h"

#include "localisation/LanguageOptions.h"
#include "localisation/LocaleStore.h"
#include "ui/Metrics.h"

#include <QIcon>

namespace vantorel {

LanguageSelect::LanguageSelect(LocaleStore& locale, QWidget* parent)
    : QComboBox(parent)
    , m_locale(locale)
{
    setObjectName(QStringLiteral("languageSelect"));
    setFixedWidth(rem(6.1));
    setIconSize(QSize(rem(1.25), rem(0.875)));
    for (const LanguageOption& option : languageOptions()) {
        addItem(QIcon(option.flagPath), option.label, QString::fromStdString(option.value));
        setItemData(count() - 1, option.flagAlt, Qt::AccessibleDescriptionRole);
        setItemData(count() - 1, option.flagAlt, Qt::ToolTipRole);
    }
    connect(this, &QComboBox::activated, this,
            [this](int index) { m_locale.setLocale(itemData(index).toString().toStdString()); });
    connect(&locale, &LocaleStore::localeChanged, this, &LanguageSelect::showLocale);
    showLocale();
}

void LanguageSelect::showLocale()
{
    setCurrentIndex(findData(QString::fromStdString(m_locale.currentLocale())));
}

} // namespace vantorel
