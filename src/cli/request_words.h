#pragma once

#include "cli/request_parser.h"
#include "core/plot/shown_text.h"

#include <QStringList>

#include <optional>

// The reader of a command line's words, shared by request_parser.cpp (the whole request and
// its checks) and request_options.cpp (each option and its value).
namespace quillon::cli::parsing {

QString latin(const char* text);
QString commandList();
// The plot's fields, for messages, and whether it has one of that name.
QString fieldList(const PlotKind& plot);
bool hasField(const PlotKind& plot, const QString& name);

// A flag's FIELD=FROM:TO:STEP on a field of the plot: the field, the three numbers as the
// field reads them, and the three as written.
struct FieldSteps {
    QString field;
    double from = 0, to = 0, step = 0;
    QStringList written;
};
// Reads value into steps; a usage error's message naming the flag ("--vary") when it is no
// FIELD=FROM:TO:STEP on a field of the plot or on one of the parameters its typed formula
// uses (param.<letter>).
std::optional<QString> readFieldSteps(const char* flag, const QString& value, const PlotKind& plot,
                                      const QStringList& parameters, FieldSteps* steps);

// Reads the command line into a request, word by word. An option's value is attached
// ("--size=300", "-oa.png") or is the next word, taken as it stands even when it begins
// with a dash. Every check that fails sets the error and returns false.
class Parser {
public:
    explicit Parser(const QStringList& words) : words_(words) {}

    bool parse(Request* request);
    const QString& error() const { return error_; }

private:
    // The words in the message are shown with their control characters escaped: a batch's
    // line may hold anything.
    bool fail(const QString& message)
    {
        error_ = escapedControls(message);
        return false;
    }

    void advance();
    bool isOption() const { return word_.size() > 1 && word_.startsWith(QLatin1Char('-')); }
    bool option(Request* request, bool* done);
    bool value(QString* value);
    bool noValue();
    bool sizeFrom(const QString& text, int* size);
    bool gridFrom(const QString& text, Request* request);
    bool viewFrom(const QString& text, Request* request);
    bool scaleFrom(const QString& text, int* scale);
    bool lineWidthFrom(const QString& text, Request* request);
    bool checkDocument(const Request& request);
    bool addField(const QString& word);
    bool closePlot(Request* request, bool atEnd);
    bool check(Request* request);

    const QStringList& words_;
    qsizetype next_ = 0;
    QString word_;
    std::optional<QString> attached_;
    PlotRequest plot_;
    QString error_;
};

} // namespace quillon::cli::parsing
