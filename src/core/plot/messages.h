#pragma once

// Message texts shown by more than one window. A dialog's own messages stay with it.
namespace quillon::messages {

inline constexpr const char* RangeTooLarge = "取值范围过大！请检查。";
inline constexpr const char* ValueOutOfRange = "数值超出范围！请检查。";
inline constexpr const char* BadData = "数据输入有误！请检查。";
inline constexpr const char* MinAboveMax = "x最小值大于最大值！请检查";
inline constexpr const char* InvalidBase = "底数为无效数据！请检查。";
inline constexpr const char* SaveFailed = "图片保存失败！请检查。";

} // namespace quillon::messages
