#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <array>

namespace vantorel {

enum class IconName {
    Save,
    Cog,
    Pencil,
    Star,
    Trash,
    Plus,
    ChevronUp,
    ChevronDown,
    Download,
    Close,
    Upload,
    FileText,
};

inline constexpr std::array AllIconNames{
    IconName::Save,     IconName::Cog,   IconName::Pencil,    IconName::Star,
    IconName::Trash,    IconName::Plus,  IconName::ChevronUp, IconName::ChevronDown,
    IconName::Download, IconName::Close, IconName::Upload,    IconName::FileText,
};

// The resource path of an icon's SVG file.
QString iconPath(IconName name);

// An icon drawn in one colour, rendered from its SVG at whatever size and device pixel ratio
// it is asked for; disabled, it is drawn faded.
QIcon icon(IconName name, const QColor& colour);

// The icon in the muted slate grey of the theme.
QIcon icon(IconName name);

// The logo line in its own blue; also the application's window icon.
QIcon logoIcon();

QString logoPath();

} // namespace vantorel
