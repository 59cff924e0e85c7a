#pragma once

#include "localisation/Translate.h"

#include <QString>

#include <vector>

namespace vantorel {

// One entry of the language selector. The flag is a picture built into the application
// (a Qt resource path); flagAlt is its alternative text.
struct LanguageOption {
    QString label;
    LocaleCode value;
    QString flagPath;
    QString flagAlt;
};

// The selector's options in their order: EN, RO, DE.
const std::vector<LanguageOption>& languageOptions();

} // namespace vantorel
