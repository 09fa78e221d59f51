// The module quillon-braille: liblouis behind BrailleEngine, loaded the first time a job
// writes braille.
#include "core/modules/braille_engine.h"

#include <liblouis.h>

#include <QList>

#include <cstdio>
#include <mutex>
#include <new>
#include <vector>

namespace quillon {
namespace {

// liblouis ends the program with status 3 when it runs out of memory, after logging it as
// fatal: that is thrown as std::bad_alloc instead, for the program to say so as it does for
// its own allocations. Everything else is written to standard error, as liblouis would.
void louisLog(logLevels level, const char* message)
{
    if (level >= LOU_LOG_FATAL)
        throw std::bad_alloc();
    std::fprintf(stderr, "%s\n", message);
}

class LouisEngine : public BrailleEngine {
public:
    std::optional<QString> translate(const QString& text, const char* table, QString& reason) override
    {
        std::vector<widechar> input;
        input.reserve(static_cast<std::size_t>(text.size()));
        for (const char32_t c : text.toUcs4())
            input.push_back(static_cast<widechar>(c));
        // Contractions and signs may lengthen a text several times over.
        std::vector<widechar> output(input.size() * 8 + 16);
        int inLength = static_cast<int>(input.size());
        int outLength = static_cast<int>(output.size());
        int translated = 0;
        {
            // liblouis keeps its tables in one global cache.
            const std::lock_guard<std::mutex> hold(lock_);
            // Once, before the first table is read.
            static const bool ownLog = (lou_registerLogCallback(louisLog), true);
            Q_UNUSED(ownLog)
            translated = lou_translateString(table, input.data(), &inLength, output.data(),
                                             &outLength, nullptr, nullptr, dotsIO | ucBrl);
        }
        if (!translated || inLength < static_cast<int>(input.size())) {
            reason = QStringLiteral("盲文表 %1 不能翻译这段文字。").arg(QLatin1String(table));
            return std::nullopt;
        }
        QString cells;
        cells.reserve(outLength);
        for (int i = 0; i < outLength; ++i) {
            // dotsIO gives each cell as its dots; ucBrl puts them in the braille block.
            const widechar cell = output[static_cast<std::size_t>(i)];
            cells += QChar(static_cast<char16_t>(0x2800 | (cell & 0xff)));
        }
        return cells;
    }

private:
    std::mutex lock_;
};

} // namespace
} // namespace quillon

extern "C" Q_DECL_EXPORT quillon::BrailleEngine* quillonBrailleEngine()
{
    static quillon::LouisEngine engine;
    return &engine;
}
