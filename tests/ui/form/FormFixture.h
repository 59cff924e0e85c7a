#pragma once

#include "state/CalculatorStore.h"
#include "support/ViewFixture.h"
#include "ui/controls/NumericInput.h"
#include "ui/form/InputForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace vantorel::test {

// The input form in a shown, active window at a given page width, with a plain field
// after it to move the focus to, and a count of the calculator's parameter changes: each
// updateParam call makes exactly one.
class FormFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        form = new InputForm(*context, window.get());
        layout->addWidget(form);
        outside = new QLineEdit(window.get());
        outside->setObjectName(QStringLiteral("outsideField"));
        layout->addWidget(outside);
        setWidth(1280);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        updates = std::make_unique<QSignalSpy>(&calculator(), &CalculatorStore::paramsChanged);
    }

    void TearDown() override
    {
        updates.reset();
        window.reset();
        ViewFixture::TearDown();
    }

    CalculatorStore& calculator() { return context->calculator(); }
    const SimulationParams& params() { return calculator().params(); }

    // The page width the form adapts to, and a window of about that width.
    void setWidth(int width)
    {
        context->viewport().setWidth(width);
        window->resize(width, 900);
    }

    template <typename T = QWidget>
    T* get(const char* name)
    {
        T* widget = find<T>(*form, name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    NumericInput* input(const char* name) { return get<NumericInput>(name); }

    // Gives the widget the focus; leaving a field of the form commits it.
    void focus(QWidget* widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([widget] { return widget->hasFocus(); }));
    }

    // Takes the focus to a plain field outside the form. Leaving a field of the form commits
    // it, as it would for a user; the count of updates then starts afresh.
    void park()
    {
        focus(outside);
        updates->clear();
    }

    // Selects what the field shows and types over it, without committing. The count of
    // updates starts afresh.
    void typeOver(QLineEdit* field, const QString& text)
    {
        park();
        focus(field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // Types over the field and leaves it with Tab.
    void enter(QLineEdit* field, const QString& text)
    {
        typeOver(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    void click(const char* name)
    {
        auto* button = get<QAbstractButton>(name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void openAdvanced()
    {
        click("advancedSettingsButton");
        ASSERT_TRUE(form->advancedVisible());
    }

    // Rows of one override list, in list order.
    QList<QWidget*> rows(const char* name)
    {
        QList<QWidget*> visible;
        for (QWidget* row : form->findChildren<QWidget*>(QString::fromLatin1(name))) {
            if (!row->isHidden())
                visible.append(row);
        }
        return visible;
    }

    template <typename T = QWidget>
    T* inRow(QWidget* row, const char* name)
    {
        T* widget = row ? find<T>(*row, name) : nullptr;
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    std::unique_ptr<QWidget> window;
    InputForm* form = nullptr;
    QLineEdit* outside = nullptr;
    std::unique_ptr<QSignalSpy> updates;
};

} // namespace vantorel::test
