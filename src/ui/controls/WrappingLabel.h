#pragma once

#include <QLabel>

#include <array>

namespace vantorel {

// A word-wrapped label that remembers its height for the last few widths and keeps its size
// hints cheap. Layouts ask a
// wrapped label for its height at several widths on every pass (the page, the scroll area
// with and without its bar, the size hints), more than Qt keeps, and each answer lays the
// whole text out again: a new figure on one card would re-measure every paragraph of the
// page.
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
    void forget() const;

    static constexpr std::size_t Remembered = 8;
    // The text the heights were measured for.
    mutable QString m_measured;
    mutable std::array<QSize, Remembered> m_heights{};
    mutable std::size_t m_next = 0;
};

} // namespace vantorel
