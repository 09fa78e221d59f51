#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <cstddef>

namespace quillon {

// No dialog's field holds more: a QLineEdit's own limit.
inline constexpr qsizetype MaxFieldText = 32767;
// A session of this size holds far more presses than anyone makes.
inline constexpr qint64 MaxSessionBytes = 64 * 1024 * 1024;
// Far more steps than anyone makes; the bound keeps what reading a file builds in memory
// in proportion to it, as a file of nothing but clears would not be.
inline constexpr qsizetype MaxSessionSteps = 100'000;

// Why a session's text is more than a session may hold (bytes, or objects and values
// past what MaxSessionSteps steps have), found before it is parsed; empty when it is not.
QString sessionSizeProblem(const QByteArray& json);

// Why that many steps are more than a session may hold; empty when they are not.
QString stepCountProblem(std::size_t steps);
// Why a field's text in the step'th step (counted from 1) is longer than a dialog's field
// takes; empty when it is not.
QString fieldTextProblem(std::size_t step, const QString& field, const QString& text);

// Why a parsed session has a key this program does not know or a value of the wrong kind,
// naming the key by its path in the file; empty when its shape is right. The values of the
// options and the fields' texts are left to their own checks.
QString sessionShapeProblem(const QJsonObject& root);

} // namespace quillon
