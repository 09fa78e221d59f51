#pragma once

#include "func/expression.h"

#include <QString>

namespace quillon {

// Why a formula cannot be read, in a sentence that names the field it was typed in
// (subject: its spoken name) and the place of the fault: "表达式第 3 个字符处缺少运算数。"
QString messageFor(const ExpressionError& error, const QString& subject);

} // namespace quillon
