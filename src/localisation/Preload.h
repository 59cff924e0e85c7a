#pragma once

namespace vantorel {

// Makes ready, on the thread that calls it, what the first views look up and format: the
// catalog, and the ICU formatters of the inputs, the summary and the charts. Everything it
// fills is shared between threads, and it touches no default locale.
void preloadLocalisation();

} // namespace vantorel
