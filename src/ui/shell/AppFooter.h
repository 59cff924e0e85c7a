#pragma once

#include <QFrame>

class QLabel;

namespace vantorel {

class AppContext;

// The line at the foot of the page: the application's name and the year it was started in.
class AppFooter : public QFrame {
    Q_OBJECT

public:
    explicit AppFooter(AppContext& context, QWidget* parent = nullptr);

private:
    void retranslate();

    AppContext& m_context;
    QLabel* m_label;
    int m_year;
};

} // namespace vantorel
