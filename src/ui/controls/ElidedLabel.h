#pragma once

#include <QLabel>

namespace vantorel {

// A plain-text label that gives way when its row runs short: it asks for its text on one
// line, wraps onto at most maxLines lines at a line height of 1.5 times the text size, and
// elides the last line rather than cutting it off. text() and the accessible name keep the
// whole text, which is also the tooltip while the label is elided.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(int maxLines, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_maxLines > 1; }
    int heightForWidth(int width) const override;

    // Whether the text is drawn shortened at the current width.
    bool isElided() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Lines {
        QStringList texts;
        bool elided = false;
    };
    Lines layoutLines(int width) const;
    int lineHeight() const;

    const int m_maxLines;
};

} // namespace vantorel
