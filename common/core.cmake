# Shared helpers: code tables, months, formats, stock lists, settings, CSV
# text, password helpers and the reading table (Qt Core only).
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Func.h
    ${CMAKE_CURRENT_LIST_DIR}/FuncCodes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FuncMonths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FuncFormats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FuncStocks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FuncFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BsFlagTable.h
    ${CMAKE_CURRENT_LIST_DIR}/BsFlagTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LatestRequest.h
    ${CMAKE_CURRENT_LIST_DIR}/LocalText.h
    ${CMAKE_CURRENT_LIST_DIR}/LocalText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LatestRequest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PagedChain.h
    ${CMAKE_CURRENT_LIST_DIR}/PagedChain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SendQueue.h
    ${CMAKE_CURRENT_LIST_DIR}/SendQueue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaturatingAdd.h
    ${CMAKE_CURRENT_LIST_DIR}/SaturatingAdd.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StockListCache.h
    ${CMAKE_CURRENT_LIST_DIR}/StockListCache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StockSearch.h
    ${CMAKE_CURRENT_LIST_DIR}/StockSearch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Hanz2Piny.h
    ${CMAKE_CURRENT_LIST_DIR}/Hanz2Piny.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Hanz2PinyTable.cpp)
# The parts that need the application home or widgets.
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FuncHome.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FuncExport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FuncLists.cpp)
