#pragma once

#include "cli/request.h"
#include "core/media/save_file.h"
#include "core/view/press_document.h"

#include <QString>

class QTextStream;

namespace quillon::cli {

// The press of a dialog's OK that the plot stands for.
Press pressOf(const PlotRequest& plot);

// Draws a request as the window's document: a session opened first, then the plots, in
// the view asked for with its marks; writes the picture, the sound or the session.
int drawDocument(const Request& request, QTextStream& err, const QString& where, Flush flush);

// How the graph drawn last read the fields whose text was not a number, as warnings on
// err after where and the plot's command: "sin: warning: 初相 Fi 读作 0".
void warnOfReadings(QTextStream& err, const QString& where, const PlotRequest& plot, const Canvas& canvas);

// The refusal of a document whose work passes DocumentWorkLimit, said on err: Refused.
int refuseTooMuchWork(QTextStream& err, const QString& where);

} // namespace quillon::cli
