#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace vantorel {

class AppContext;
class InputForm;

// The home page: the input form, and below it the result blocks, which exist only while
// the calculator has a result, from just after the window's first frame on. They are
// rebuilt whenever a result returns, so each starts again from its initial state.
class HomeView : public QWidget {
    Q_OBJECT

public:
    explicit HomeView(AppContext& context, QWidget* parent = nullptr);
    ~HomeView() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
    void applyViewport();
    void showResults();
    QWidget* buildResultBlocks();

    AppContext& m_context;
    QVBoxLayout* m_layout;
    InputForm* m_form;
    bool m_resultsAsked = false;
    bool m_firstFrameShown = false;
    QWidget* m_divider;
    QWidget* m_results = nullptr;
    QLabel* m_summaryTitle = nullptr;
};

} // namespace vantorel
