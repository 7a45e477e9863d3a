# Rules of the orders screens: answer rows to cells, cancel choices, hot
# keys and request fields (Qt Core only).
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/OrderRows.h ${CMAKE_CURRENT_LIST_DIR}/OrderRows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CancelChoice.h ${CMAKE_CURRENT_LIST_DIR}/CancelChoice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrderHotKeys.h ${CMAKE_CURRENT_LIST_DIR}/OrderHotKeys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrderRequests.h ${CMAKE_CURRENT_LIST_DIR}/OrderRequests.cpp)
target_include_directories(lumocore PUBLIC ${CMAKE_CURRENT_LIST_DIR})
