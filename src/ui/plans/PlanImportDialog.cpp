#include "ui/plans/PlanImportDialog.h"

#include "ui/controls/DialogButtonRow.h"
#include "ui/controls/ModalDialog.h"
#include "ui/controls/WrappingLabel.h"
#include "ui/style/Metrics.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vantorel {

namespace {

// Above this the list scrolls, so that Import and Cancel stay in sight.
constexpr int MaxListHeight = rem(20);
// A row's check box, found from its labels.
constexpr char CheckProperty[] = "planImportCheck";

// As tall as its list at the width it is given, up to MaxListHeight, so that a short list
// takes no more room than it needs; the window may squeeze it further, and it scrolls.
class PlanListArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        QWidget* list = widget();
        if (!list)
            return 0;
        const int inner = width - 2 * frameWidth();
        const int height =
            list->hasHeightForWidth() ? list->heightForWidth(inner) : list->sizeHint().height();
        return std::min(height + 2 * frameWidth(), MaxListHeight);
    }
    QSize sizeHint() const override
    {
        const int width = rem(20);
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override { return {rem(8), rem(4)}; }
};

} // namespace

PlanImportDialog::PlanImportDialog(QWidget* anchor)
    : QObject(anchor)
    , m_dialog(new ModalDialog(anchor))
{
    m_dialog->setObjectName(QStringLiteral("planImportDialog"));
    m_dialog->setPanelWidth(rem(30));

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(rem(1));

    m_intro = new WrappingLabel(content);
    m_intro->setObjectName(QStringLiteral("planImportIntroLabel"));
    m_intro->setProperty("muted", true);
    layout->addWidget(m_intro);

    auto* area = new PlanListArea(content);
    m_area = area;
    area->setObjectName(QStringLiteral("planImportScrollArea"));
    // Tab goes to the plans themselves; the list scrolls to the one with the focus.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    area->setSizePolicy(policy);
    // The list lies on the panel's white, not on a grey box of its own.
    area->viewport()->setAutoFillBackground(false);
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("planImportList"));
    m_rows = new QVBoxLayout(m_list);
    // Room for the focus ring, drawn 2 px outside the check box.
    m_rows->setContentsMargins(3, 3, 3, 3);
    m_rows->setSpacing(rem(0.75));
    m_rows->addStretch(1);
    area->setWidget(m_list);
    m_list->setAutoFillBackground(false);
    layout->addWidget(area, 1);

    auto* buttons = new DialogButtonRow(content, QStringLiteral("planImport"));
    m_confirm = buttons->confirmButton();
    m_cancel = buttons->cancelButton();
    layout->addLayout(buttons);
    m_dialog->setContent(content);

    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (!m_confirm->isEnabled())
            return;
        m_confirming = true;
        Q_EMIT confirmed();
    });
    connect(m_cancel, &QPushButton::clicked, m_dialog, &QWidget::close);
    connect(m_dialog, &ModalDialog::closed, this, [this] {
        // Closing after Import is the end of the write, not a cancel.
        if (!m_confirming)
            Q_EMIT cancelled();
        m_confirming = false;
    });
}

void PlanImportDialog::setTexts(const QString& title, const QString& intro, const QString& import,
                                const QString& cancel, const QString& close)
{
    m_dialog->setTitle(title);
    m_dialog->setCloseAccessibleName(close);
    m_intro->setText(intro);
    m_confirm->setText(import);
    m_cancel->setText(cancel);
}

void PlanImportDialog::setRows(const QList<PlanImportRow>& rows)
{
    // Everything but the closing stretch.
    while (m_rows->count() > 1) {
        QLayoutItem* item = m_rows->takeAt(0);
        delete item->widget();
        delete item;
    }
    m_checks.clear();
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const PlanImportRow& row = rows.at(index);
        auto* line = new QWidget(m_list);
        line->setObjectName(QStringLiteral("planImportRow%1").arg(index));
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        lineLayout->setSpacing(rem(0.5));

        auto* check = new QCheckBox(line);
        check->setObjectName(QStringLiteral("planImportCheck%1").arg(index));
        check->setAccessibleName(row.title);
        check->setAccessibleDescription(row.detail);
        check->setChecked(row.importable);
        check->setEnabled(row.importable);
        check->setFocusPolicy(Qt::StrongFocus);
        connect(check, &QCheckBox::toggled, this, &PlanImportDialog::updateConfirm);
        check->installEventFilter(this);
        lineLayout->addWidget(check, 0, Qt::AlignTop);

        auto* texts = new QVBoxLayout;
        texts->setSpacing(rem(0.125));
        auto* title = new WrappingLabel(line);
        title->setObjectName(QStringLiteral("planImportName%1").arg(index));
        title->setProperty("heading", 4);
        title->setTextFormat(Qt::PlainText);
        title->setText(row.title);
        texts->addWidget(title);
        auto* detail = new WrappingLabel(line);
        detail->setObjectName(QStringLiteral("planImportDetail%1").arg(index));
        detail->setProperty(row.importable ? "muted" : "errorItem", true);
        detail->setTextFormat(Qt::PlainText);
        detail->setText(row.detail);
        detail->setVisible(!row.detail.isEmpty());
        texts->addWidget(detail);
        lineLayout->addLayout(texts, 1);

        // A click on the name or the message toggles the box, as on a check box's own text.
        for (QLabel* label : {static_cast<QLabel*>(title), static_cast<QLabel*>(detail)}) {
            label->setProperty(CheckProperty, QVariant::fromValue<QObject*>(check));
            label->installEventFilter(this);
            if (row.importable)
                label->setCursor(Qt::PointingHandCursor);
        }
        m_rows->insertWidget(m_rows->count() - 1, line);
        m_checks.append(check);
    }
    // Tab in reading order: the plans, then Import and Cancel. The rows are newer than the
    // buttons, so the focus chain has them last until told otherwise.
    QWidget* previous = m_dialog->content();
    for (QCheckBox* check : std::as_const(m_checks)) {
        QWidget::setTabOrder(previous, check);
        previous = check;
    }
    QWidget::setTabOrder(previous, m_confirm);
    QWidget::setTabOrder(m_confirm, m_cancel);
    updateConfirm();
}

void PlanImportDialog::open()
{
    m_confirming = false;
    m_dialog->open();
}

void PlanImportDialog::close()
{
    m_dialog->close();
}

bool PlanImportDialog::isOpen() const
{
    return m_dialog->isOpen();
}

QList<int> PlanImportDialog::chosen() const
{
    QList<int> positions;
    for (qsizetype index = 0; index < m_checks.size(); ++index) {
        if (m_checks.at(index)->isEnabled() && m_checks.at(index)->isChecked())
            positions.append(int(index));
    }
    return positions;
}

void PlanImportDialog::setConfirmEnabled(bool enabled)
{
    m_confirmEnabled = enabled;
    updateConfirm();
}

void PlanImportDialog::updateConfirm()
{
    m_confirm->setEnabled(m_confirmEnabled && !chosen().isEmpty());
}

bool PlanImportDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* check = qobject_cast<QCheckBox*>(watched))
            m_area->ensureWidgetVisible(check->parentWidget(), 0, rem(0.5));
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* check = qobject_cast<QCheckBox*>(watched->property(CheckProperty).value<QObject*>());
        if (check && check->isEnabled()) {
            check->toggle();
            check->setFocus(Qt::MouseFocusReason);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantorel
