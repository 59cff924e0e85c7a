#pragma once

#include "ui/controls/WrapHeights.h"

#include <QLabel>

#include <memory>
#include <optional>

class QTextLayout;

namespace vantorel {

// A word-wrapped label that remembers its height for the last few widths and keeps its size
// hints cheap.
class WrappingLabel : public QLabel {
    Q_OBJECT

public:
    explicit WrappingLabel(QWidget* parent = nullptr);
    ~WrappingLabel() override;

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
    // Forgets what was measured for another text.
    void follow() const;
    void forget() const;
    // Whether the text is one this class measures as QLabel would: plain, wrapped, in a label
    // without frame, margin, indent or mnemonic.
    bool measuresItself() const;
    // The text shaped once: each width breaks its lines again, without shaping it again.
    QTextLayout& shaped() const;
    int shapedHeight(int width) const;
    // The width of the text on one line, in whole pixels.
    int advance() const;
    // The styled font, made smaller until the text fits available.
    QFont fontToFit(int available) const;

    // The text the heights were measured for.
    mutable QString m_measured;
    mutable WrapHeights m_heights;
    mutable std::unique_ptr<QTextLayout> m_shaped;
    mutable std::optional<int> m_advance;
    mutable std::optional<QFont> m_fitted;
    mutable int m_fittedWidth = -1;
    bool m_shrinkToFit = false;
};

} // namespace vantorel
