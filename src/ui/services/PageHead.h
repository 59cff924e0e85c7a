#pragma once

#include <QObject>
#include <QString>

namespace vantorel {

// The page's title and description, which the window exposes to assistive technology;
// the native window title stays the product name.
class PageHead : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const QString& title() const { return m_title; }
    const QString& description() const { return m_description; }
    void set(const QString& title, const QString& description);

Q_SIGNALS:
    void changed();

private:
    QString m_title;
    QString m_description;
};

} // namespace vantorel
