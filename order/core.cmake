# Order-form rules without widgets (Qt Core only): board rules and quote
# summary, order types per market, the required market of a request,
# quantities, batch splits and the confirmation texts.
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BoardRules.h ${CMAKE_CURRENT_LIST_DIR}/BoardRules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrderTypes.h ${CMAKE_CURRENT_LIST_DIR}/OrderTypes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RequiredMarket.h ${CMAKE_CURRENT_LIST_DIR}/RequiredMarket.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Quantities.h ${CMAKE_CURRENT_LIST_DIR}/Quantities.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BatchSplit.h ${CMAKE_CURRENT_LIST_DIR}/BatchSplit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrderConfirm.h ${CMAKE_CURRENT_LIST_DIR}/OrderConfirm.cpp)
target_include_directories(lumocore PUBLIC ${CMAKE_CURRENT_LIST_DIR})
