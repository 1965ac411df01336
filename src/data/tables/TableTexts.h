// The loader's log texts, kept in one place so the tests and the code cannot drift apart.
#pragma once

#include <string_view>

namespace tabletext {

// Parser (fmt positional formats).
inline constexpr std::string_view FIELD_COUNT_ZERO = "ParseTable fieldCnt <= 0, name:{0}";
inline constexpr std::string_view FIELD_LINE_MISSING = "ParseTable fieldCnt null(fieldLine: {0}), name: {1}";
inline constexpr std::string_view SINGLE_CELL_ROW = "这是一个空行,表:{0} , 行:{1}";
inline constexpr std::string_view DUPLICATE_KEY =
    "ParseTable duplicate row key, name:{0}, key:{1}, line:{2}";

// Records.
inline constexpr std::string_view ROW_FAILED = "{0}表第{1}行解析错误 字段填写错误或是枚举不存在或是存在空行";
inline constexpr std::string_view TABLE_END = "LoadTable:<{0}> end !!! cnt:{1}";
inline constexpr std::string_view TABLE_START = "LoadTable:<{0}> start ...";

// Typed readers.
inline constexpr std::string_view CELL_ERROR = "表\"{0}\"：第{1}行第{2}列数据填写错误: {3}";
inline constexpr std::string_view ENUM_NOT_MEMBER = "字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值";
inline constexpr std::string_view LIST_SOURCE_EMPTY = "原字符串{0}：为空";
inline constexpr std::string_view LIST_PIECE_FAILED = "字符串转换失败,原字符串为{0}";
inline constexpr std::string_view PARSE_VALUE_FAILED = "ParseValue type:{0}, value:{1}, failed: {2}";

// Boot.
inline constexpr std::string_view INIT_START = "RefDataMgr Init Start!!!";
inline constexpr std::string_view INIT_END = "RefDataMgr Init End!!!";

}  // namespace tabletext
