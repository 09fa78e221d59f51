/*
 * Looks up a dialog's records by control name with linear scans in which the first match wins; an
 * unknown field stops the program, an unknown option gives nullptr.
 */
#include "core/plot/dialog_fields.h"

#include "core/plot/field_reading.h"

#include <QtGlobal>

namespace quillon {

const FieldRecord& DialogFields::field(std::string_view name) const
{
    for (const FieldRecord& record : fields) {
        if (name == record.name)
            return record;
    }
    qFatal("%s has no field %.*s", window, static_cast<int>(name.size()), name.data());
}

QString DialogFields::defaultText(std::string_view name) const
{
    return QString::fromUtf8(field(name).defaultText);
}

const OptionRecord* DialogFields::option(QStringView name) const
{
    for (const OptionRecord& record : options) {
        if (name == QLatin1String(record.name))
            return &record;
    }
    return nullptr;
}

std::vector<FieldPreset> DialogFields::typed(std::string_view field, QStringView text) const
{
    for (const TypingRule& rule : typing) {
        // The parameter hides the method of the same name, hence this->. "-30" reads as −30 and
        // takes the negative texts; an empty text reads as 0 and takes the others.
        if (field == rule.field)
            return readField(text, isInDegrees(this->field(field))).value < 0 ? rule.negative
                                                                               : rule.otherwise;
    }
    return {};
}

} // namespace quillon
