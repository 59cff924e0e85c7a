#include "ui/plans/PlanFacts.h"

#include "support/QtPrinters.h"

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

struct DateTextCase {
    const char* updatedAt;
    const char* locale;
    const char16_t* expected;
};

// The last change of the plan, as a date in the UI language; the tests run in Bucharest.
TEST(PlanDateText, ShowsTheLastChangeInTheUiLanguageOrNothing)
{
    const DateTextCase cases[] = {
        {"2025-12-14T09:30:00.000Z", "en", u"Updated Dec 14, 2025"},
        {"2025-12-14T09:30:00.000Z", "de", u"Aktualisiert 14.12.2025"},
        {"2025-12-14T09:30:00.000Z", "ro", u"Actualizat 14 dec. 2025"},
        // Late on the 14th in UTC is already the 15th in Bucharest.
        {"2025-12-14T23:30:00.000Z", "en", u"Updated Dec 15, 2025"},
        {"2025-12-14T09:30:00.000Z", "xx", u"Updated Dec 14, 2025"},
        {"", "en", u""},
        {"yesterday", "de", u""},
    };
    for (const DateTextCase& c : cases) {
        SCOPED_TRACE(std::string(c.updatedAt) + " " + c.locale);
        EXPECT_EQ(planDateText(QString::fromLatin1(c.updatedAt), c.locale),
                  QString::fromUtf16(c.expected));
    }
}

} // namespace
} // namespace vantorel::test
