#pragma once

#include "ui/controls/WrapHeights.h"

#include <QString>
#include <QWidget>

#include <memory>

class QTextLayout;

namespace vantorel {

// A word-wrapped paragraph that opens with a few words in bold ("Example: With 4.0% ...").
// A rich-text QLabel would do it, but measures a new text through a whole text document at
// every width a layout pass asks for; this lays out one line run directly, and remembers its
// height for the last few widths.
class LeadInParagraph : public QWidget {
    Q_OBJECT

public:
    explicit LeadInParagraph(QWidget* parent = nullptr);
    ~LeadInParagraph() override;

    const QString& leadIn() const { return m_leadIn; }
    const QString& text() const { return m_text; }
    // The paragraph as read: the lead-in, one space, the text.
    QString plainText() const;
    void setTexts(const QString& leadIn, const QString& text);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The paragraph shaped once: each width breaks its lines again, without shaping it again.
    QTextLayout& shaped() const;
    // Breaks the paragraph into lines of at most width; returns the height they take.
    qreal layOut(int width) const;
    void forget();

    QString m_leadIn;
    QString m_text;
    mutable WrapHeights m_heights;
    mutable std::unique_ptr<QTextLayout> m_shaped;
};

} // namespace vantorel
