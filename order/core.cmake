# Order-form rules without widgets (Qt Core only): board rules and quote
# summary, order types per market, the required market of a request.
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BoardRules.h ${CMAKE_CURRENT_LIST_DIR}/BoardRules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrderTypes.h ${CMAKE_CURRENT_LIST_DIR}/OrderTypes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RequiredMarket.h ${CMAKE_CURRENT_LIST_DIR}/RequiredMarket.cpp)
target_include_directories(lumocore PUBLIC ${CMAKE_CURRENT_LIST_DIR})
