#pragma once

#include "ui/controls/WrapHeights.h"

#include <QLabel>

namespace vantorel {

// A word-wrapped label that remembers its height for the last few widths and keeps its size
// hints cheap.
class WrappingLabel : public QLabel {
    Q_OBJECT

public:
    explicit WrappingLabel(QWidget* parent = nullptr);

    int heightForWidth(int width) const override;
    // Plain text only. The hints take one measurement each instead of QLabel's search for
    // a pleasing shape, which lays the text out several times.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The text keeps its styled size while it fits and is drawn smaller when it would be cut:
    // a line that does not wrap as a whole, a wrapping one by its longest word.
    void setShrinkToFit(bool shrink);
    // The font the text is drawn in at the current width.
    QFont fittedFont() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The text the heights were measured for.
    mutable QString m_measured;
    mutable WrapHeights m_heights;
    bool m_shrinkToFit = false;
};

} // namespace vantorel
