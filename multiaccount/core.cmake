# Widget-free rules of the multi-account page (Qt Core only).
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DistributionScheme.h ${CMAKE_CURRENT_LIST_DIR}/DistributionScheme.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MultiOrderRules.h ${CMAKE_CURRENT_LIST_DIR}/MultiOrderRules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AccountQueryKind.h ${CMAKE_CURRENT_LIST_DIR}/AccountQueryKind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StockInfoRules.h ${CMAKE_CURRENT_LIST_DIR}/StockInfoRules.cpp)
target_include_directories(lumocore PUBLIC ${CMAKE_CURRENT_LIST_DIR})
