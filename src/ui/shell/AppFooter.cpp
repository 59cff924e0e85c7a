#include "ui/shell/AppFooter.h"

#include "localisation/LocaleStore.h"
#include "ui/services/AppContext.h"
#include "ui/shell/PageColumn.h"
#include "ui/style/Metrics.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>

namespace vantorel {

AppFooter::AppFooter(AppContext& context, QWidget* parent)
    : QFrame(parent)
    , m_context(context)
    // Taken once: the footer keeps the start-up year across New Year.
    , m_year(QDate::currentDate().year())
{
    setObjectName(QStringLiteral("appFooter"));
    auto* column = new PageColumn(context.viewport(), this);
    m_label = new QLabel(column);
    m_label->setObjectName(QStringLiteral("footerLabel"));
    m_label->setProperty("muted", true);
    m_label->setAlignment(Qt::AlignCenter);

    column->setContent(m_label);
    column->setVerticalSpacing(rem(1), rem(1));
    auto* layout = new QHBoxLayout(this);
    // The 1-px top border lies above the row's spacing, not over it.
    layout->setContentsMargins(0, 1, 0, 0);
    layout->addWidget(column);

    connect(&context.locale(), &LocaleStore::localeChanged, this, &AppFooter::retranslate);
    retranslate();
}

void AppFooter::retranslate()
{
    m_label->setText(m_context.locale().translate("common.appName") + QStringLiteral(" © ") +
                     QString::number(m_year));
}

} // namespace vantorel
