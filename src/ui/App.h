#pragma once

#include <QWidget>

namespace vantorel {

class AppContext;

// The page: the header stays at the top while the main area and the footer scroll below
// it. The page's width drives the viewport flags.
class App : public QWidget {
    Q_OBJECT

public:
    explicit App(AppContext& context, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    AppContext& m_context;
};

} // namespace vantorel
