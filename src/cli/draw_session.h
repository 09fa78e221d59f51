#pragma once

#include "cli/request.h"
#include "core/media/save_file.h"
#include "core/media/stroke_painter.h"
#include "core/view/document_view.h"
#include "core/view/press_document.h"

#include <QString>

#include <functional>

class QTextStream;

namespace quillon::cli {

// The press of a dialog's OK that the plot stands for.
Press pressOf(const PlotRequest& plot);

// Draws a request as the window's document: a session opened first, then the plots, in
// the view asked for with its marks; writes the picture, the sound or the session.
int drawDocument(const Request& request, QTextStream& err, const QString& where, Flush flush);
// The same, with what is written handed to writer: the document drawn, its canvas and the
// marks and sound it is shown with; it returns whether it wrote, else sets reason, and
// note to what the written file leaves out.
using DocumentWriter = std::function<bool(const DocumentView& document, const Canvas& canvas,
                                          const ViewOptions& marks, const SoundOptions& sound,
                                          QString* reason, QString* note)>;
int drawDocument(const Request& request, QTextStream& err, const QString& where, const DocumentWriter& writer);
// The picture of a drawn document as the request writes it: its line width and scale,
// for a raster image or for vectors.
Drawing documentPicture(const Request& request, const DocumentView& document, const Canvas& canvas,
                        const ViewOptions& marks, bool raster);

// How the graph drawn last read the fields whose text was not a number, as warnings on
// err after where and the plot's command: "sin: warning: 初相 Fi 读作 0".
void warnOfReadings(QTextStream& err, const QString& where, const PlotRequest& plot, const Canvas& canvas);

// The refusal of a document whose work passes DocumentWorkLimit, said on err: Refused.
int refuseTooMuchWork(QTextStream& err, const QString& where);

} // namespace quillon::cli
