/*
 * Turns a page name into a layout by looking its lowercase form up in one table, which also
 * supplies the list of names, so a new row serves both. Custom rows carry their own millimetres;
 * the others leave the dimensions to Qt.
 */
#include "core/media/sheet.h"

#include <QPageSize>

namespace quillon {
namespace {

struct PageName {
    const char* name;
    QPageSize::PageSizeId size;
    QSizeF millimetres; // of a page Qt has no size for (QPageSize::Custom)
};

// 16K and 8K are the papers Chinese schools print on; B5 is ISO's.
constexpr PageName PageNames[] = {{"a3", QPageSize::A3, {}},         {"a4", QPageSize::A4, {}},
                                  {"a5", QPageSize::A5, {}},         {"letter", QPageSize::Letter, {}},
                                  {"b5", QPageSize::B5, {}},         {"16k", QPageSize::Custom, {195, 270}},
                                  {"8k", QPageSize::Custom, {270, 390}}};

QPageSize pageSizeOf(const PageName& page)
{
    if (page.size != QPageSize::Custom)
        return QPageSize(page.size);
    // ExactMatch keeps Qt from swapping in a standard size that is only close to these dimensions.
    return QPageSize(page.millimetres, QPageSize::Millimeter, QString::fromLatin1(page.name).toUpper(),
                     QPageSize::ExactMatch);
}

// The sheet's margins, in millimetres.
constexpr qreal Margin = 12;

} // namespace

std::optional<QPageLayout> sheetPage(const QString& name)
{
    QString size = name.toLower();
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // The 10 chopped is the length of the suffix: "A4-Landscape" becomes "a4" in landscape. Any
    // other ending stays in the name, so "a4-portrait" matches no row and gives nullopt.
    if (size.endsWith(QLatin1String("-landscape"))) {
        orientation = QPageLayout::Landscape;
        size.chop(10);
    }
    for (const PageName& known : PageNames) {
        if (size == QLatin1String(known.name))
            return QPageLayout(pageSizeOf(known), orientation,
                               QMarginsF(Margin, Margin, Margin, Margin), QPageLayout::Millimeter);
    }
    return std::nullopt;
}

QStringList sheetPageNames()
{
    QStringList names;
    for (const PageName& known : PageNames)
        names << QLatin1String(known.name);
    return names;
}

} // namespace quillon
