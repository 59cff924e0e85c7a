/*
 * Builds the language selector's fixed entries once and hands every caller the same list.
 */
#include "localisation/LanguageOptions.h"

namespace vantorel {

const std::vector<LanguageOption>& languageOptions()
{
    // A function-local static, so it is built on the first call and then reused.
    static const std::vector<LanguageOption> options{
        {QStringLiteral("EN"), "en", QStringLiteral(":/flags/gb.svg"),
         QStringLiteral("United Kingdom")},
        {QStringLiteral("RO"), "ro", QStringLiteral(":/flags/ro.svg"), QStringLiteral("Romania")},
        {QStringLiteral("DE"), "de", QStringLiteral(":/flags/de.svg"), QStringLiteral("Germany")},
    };
    return options;
}

} // namespace vantorel
