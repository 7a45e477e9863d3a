# Quote panel rules and the order part's element information (Qt Core only).
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QuoteRules.h ${CMAKE_CURRENT_LIST_DIR}/QuoteRules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrderPartInfo.h ${CMAKE_CURRENT_LIST_DIR}/OrderPartInfo.cpp)
target_include_directories(lumocore PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The quote panel, its rows and delegate, and the reset-cost dialog.
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ItemWidget.h ${CMAKE_CURRENT_LIST_DIR}/ItemWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuoteLabel.h ${CMAKE_CURRENT_LIST_DIR}/QuoteLabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StyledDelegate.h ${CMAKE_CURRENT_LIST_DIR}/StyledDelegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Hqpk.h ${CMAKE_CURRENT_LIST_DIR}/Hqpk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CReplacementCost.h ${CMAKE_CURRENT_LIST_DIR}/CReplacementCost.cpp
    ${CMAKE_SOURCE_DIR}/forms/Hqpk.ui ${CMAKE_SOURCE_DIR}/forms/CReplacementCost.ui)
