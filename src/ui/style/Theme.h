#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QAbstractButton;
class QApplication;
class QWidget;

namespace vantorel {

// The blue accent scale, by shade: 50, 100, 200, ..., 900, 950. Controls use 500 as their
// accent, 600 under the pointer and 700 while pressed. Any other shade gives an invalid colour.
QColor accent(int shade);

// The slate neutrals (field borders, backgrounds, muted text), shades 50 to 900.
QColor slate(int shade);

// The greys of the page itself (background, text, dividers, labels), shades 50 to 900.
QColor gray(int shade);

// The red of destructive actions and error messages: shades 50 to 200 and 500 to 700,
// and 300 for a disabled destructive action.
QColor danger(int shade);

// The amber of warnings: the amber scale below.
QColor warning(int shade);
// The amber of the explanations panel and the real value: shades 50, 200, 600, 700 and 800.
QColor amber(int shade);

QColor pageBackground();
QColor bodyText();

// Black at 40 %, laid over the page behind a modal dialog.
QColor modalOverlay();

// The light palette of the application, whatever the system prefers.
QPalette themePalette();

// The application style sheet, read from the resource.
QString themeStyleSheet();

// Fusion, the palette, the style sheet and the base text size of 1rem, for the whole
// application.
void applyTheme(QApplication& application);

enum class ButtonVariant { Primary, Secondary, Outlined, Text, Danger };
enum class ButtonSize { Normal, Small };

// Gives a push or tool button one of the looks of the style sheet.
void styleButton(QAbstractButton* button, ButtonVariant variant,
                 ButtonSize size = ButtonSize::Normal);

// Draws a button's icon after its label instead of before it.
void placeIconAfterText(QAbstractButton* button);

} // namespace vantorel
