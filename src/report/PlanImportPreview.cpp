/*
 * Builds the rows of the import preview from a parsed plan file. It makes one row per entry, in
 * file order, holding a title, whether the entry can be imported, and a detail text: the final
 * value or the entry's error.
 */
#include "report/PlanImportPreview.h"

#include "localisation/Formatting.h"

namespace vantorel {

QList<PlanImportRow> planImportRows(const PlanFileContents& contents, const LocaleCode& locale)
{
    QList<PlanImportRow> rows;
    // An error on the file as a whole yields no rows at all.
    if (contents.error)
        return rows;
    rows.reserve(contents.plans.size());
    for (qsizetype index = 0; index < contents.plans.size(); ++index) {
        const PlanFileEntry& entry = contents.plans.at(index);
        PlanImportRow row;
        // An unnamed entry is numbered by its position starting at 1, so the third entry becomes
        // plan number 3.
        row.title = entry.name.isEmpty()
                        ? QString::fromStdString(translate(locale, "planFiles.planNumber",
                                                           {{"number", int(index) + 1}}))
                        : entry.name;
        row.importable = entry.importable();
        if (entry.importable()) {
            // An importable entry without a final total keeps an empty detail.
            if (entry.finalTotal)
                row.detail = QString::fromStdString(translate(
                    locale, "planFiles.finalValue",
                    {{"value",
                      formatCurrency(*entry.finalTotal, entry.snapshot->currency).toStdString()}}));
        } else if (entry.error) {
            // An entry that cannot be imported and carries no error keeps an empty detail.
            row.detail = entry.error->message(locale);
        }
        rows.append(row);
    }
    return rows;
}

} // namespace vantorel
