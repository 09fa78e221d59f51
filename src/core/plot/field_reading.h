#pragma once

#include "core/plot/dialog_fields.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// How the text of a numeric field reads. A number reads by ReadNumber's rule. A whole
// formula of numbers and π (or pi), e, √ (or sqrt), ° (or 度), ², ³, + − × ÷ * / ^ and
// brackets, products left out (2π, 3/4π = 3π/4, 2√3), reads as its value, full-width
// digits and signs and the true minus sign (U+2212) as their plain forms; in a field
// measured in degrees π stands for 180 (π/3 reads 60) and ° for 1, elsewhere ° for π/180.
// An empty text reads 0. Any other text reads as its leading number, as ReadNumber reads
// it, and is not whole.
struct FieldReading {
    double value = 0;
    bool whole = true;
};
FieldReading readField(QStringView text, bool inDegrees);

// The field's record decides its unit.
bool isInDegrees(const FieldRecord& record);

// Reads a dialog's fields by name, as one press reads them, and keeps a note of each field
// whose text was read as its leading number: "初相 Fi 读作 0", once a field.
class FieldReader {
public:
    explicit FieldReader(const DialogFields& dialog) : dialog_(dialog) {}

    double operator()(std::string_view name, QStringView text);
    const QStringList& notes() const { return notes_; }

private:
    const DialogFields& dialog_;
    std::vector<std::string> noted_;
    QStringList notes_;
};

} // namespace quillon
