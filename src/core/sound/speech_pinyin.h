#pragma once

#include <QString>

#include <vector>

namespace quillon {

// The espeak-ng voice the introductions are spoken in: Mandarin read from pinyin with tone
// numbers. (The plain Mandarin voice reads the pinyin of its own dictionary by English
// rules.)
inline constexpr const char* SpeechVoice = "cmn-latn-pinyin";

// A word of the program's spoken vocabulary and its pinyin: a character ("弦" "xian2"),
// a name written in Latin letters ("sin" "zheng4 xian2"), a letter ("x" "ai2 ke4 si1").
struct PinyinWord {
    QString written;
    QString pinyin;
};
// The whole vocabulary: the plots' names, the signs' and units' words, the numerals, the
// letters and function names of formulas, the words of the introductions.
std::vector<PinyinWord> pinyinVocabulary();

// What the voice is given for a spoken text (spokenText's words): its words in pinyin with
// tone numbers, syllables apart, whole numbers in Chinese numerals, a sentence's signs as
// "," and "." for the pauses. What the vocabulary lacks stays as written, for the voice to
// read as it can, and unread lists it, each character once.
struct SpeechPinyin {
    QString text;
    QString unread;
};
SpeechPinyin speechPinyin(const QString& spoken);

} // namespace quillon
