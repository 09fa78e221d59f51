#pragma once

// What a save that failed says it could not save, where it is no picture (a picture's is
// messages::SaveFailed), in the command line and the window alike.
namespace quillon::messages {

inline constexpr const char* SessionNotSaved = "图集未能保存。";
inline constexpr const char* TableNotSaved = "表格未能保存。";
inline constexpr const char* TableNotWritten = "表格未能写到标准输出。";
inline constexpr const char* BrailleNotSaved = "盲文未能保存。";

} // namespace quillon::messages
