# First letters and pinyin syllables of GB2312 text (Qt Core only).
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ChineseLetterHelper.h
    ${CMAKE_CURRENT_LIST_DIR}/ChineseLetterHelper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PinyinSyllableTable.h
    ${CMAKE_CURRENT_LIST_DIR}/PinyinSyllableTable.cpp)
