#pragma once

// Why a picture, a page or a sound could not be written: the program's own words, which
// the window shows after 图片保存失败 and quillon-plot after the file's name.
namespace quillon::messages {

inline constexpr const char* SvgNotStarted = "无法开始绘制 SVG。";
inline constexpr const char* SvgNotFinished = "无法完成 SVG 的绘制。";
inline constexpr const char* PdfNotStarted = "无法开始绘制 PDF。";
inline constexpr const char* PdfNotFinished = "无法完成 PDF 的绘制。";
inline constexpr const char* PdfPageNotStarted = "无法开始 PDF 的第 %1 页。"; // %1: the page
inline constexpr const char* PdfPageRefused = "PDF 不接受 %1 × %2 毫米的页面。";
inline constexpr const char* UnknownPictureFormat = "未知的图片格式，请用 .bmp、.png、.svg 或 .pdf。";
// A drawing whose vectors lack lines is not written as SVG, PDF or TikZ.
inline constexpr const char* TooManyPointsForVectors = "图象的点太多，无法存为矢量图。";
inline constexpr const char* SoundTooLong = "声音太长，WAV 文件装不下。";
// %1: what is there (a named pipe ...).
inline constexpr const char* NotRegularFile = "是%1，不是普通文件，没有改动。";
inline constexpr const char* NamedPipe = "命名管道 (FIFO)";
inline constexpr const char* Device = "设备";
inline constexpr const char* Socket = "套接字";
inline constexpr const char* SpecialFile = "特殊文件";
// %1: the file's name.
inline constexpr const char* TactileFormat = "触觉图要保存为 .svg 或 .pdf，不能是“%1”。";
// %1 curves, %2 pages.
inline constexpr const char* TactileKeyNeedsPages = "%1 条曲线的图例需要 %2 页，PDF 可以分页，SVG 不能。";
// %1 × %2 mm.
inline constexpr const char* TactilePageTooSmall = "%1 × %2 毫米的页面太小，放不下可触摸的图。";
inline constexpr const char* PrintNotStarted = "无法开始打印。";
inline constexpr const char* PrintNotFinished = "无法完成打印。";

} // namespace quillon::messages
