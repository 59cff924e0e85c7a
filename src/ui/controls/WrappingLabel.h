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

protected:
    bool event(QEvent* event) override;

private:
    // The text the heights were measured for.
    mutable QString m_measured;
    mutable WrapHeights m_heights;
};

} // namespace vantorel
