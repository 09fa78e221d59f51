#include "core/media/sheet.h"

#include <QPageSize>

namespace quillon {
namespace {

struct PageName {
    const char* name;
    QPageSize::PageSizeId size;
};

constexpr PageName PageNames[] = {
    {"a3", QPageSize::A3}, {"a4", QPageSize::A4}, {"a5", QPageSize::A5}, {"letter", QPageSize::Letter}};

// The sheet's margins, in millimetres.
constexpr qreal Margin = 12;

} // namespace

std::optional<QPageLayout> sheetPage(const QString& name)
{
    QString size = name.toLower();
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    if (size.endsWith(QLatin1String("-landscape"))) {
        orientation = QPageLayout::Landscape;
        size.chop(10);
    }
    for (const PageName& known : PageNames) {
        if (size == QLatin1String(known.name))
            return QPageLayout(QPageSize(known.size), orientation,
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
