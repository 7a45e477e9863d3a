# Module entry, page base, caption bar, prompt dialog.
target_sources(lumocore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ErrorText.h ${CMAKE_CURRENT_LIST_DIR}/ErrorText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EndPointMessage.h ${CMAKE_CURRENT_LIST_DIR}/EndPointMessage.cpp)
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/stock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CLumoTradePage.h ${CMAKE_CURRENT_LIST_DIR}/CLumoTradePage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CLumoCaptionBar.h ${CMAKE_CURRENT_LIST_DIR}/CLumoCaptionBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CLumoDialog.h ${CMAKE_CURRENT_LIST_DIR}/CLumoDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CTooltip.h ${CMAKE_CURRENT_LIST_DIR}/CTooltip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PagePlaceholder.h ${CMAKE_CURRENT_LIST_DIR}/PagePlaceholder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CounterRequest.h ${CMAKE_CURRENT_LIST_DIR}/CounterRequest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionTicket.h ${CMAKE_CURRENT_LIST_DIR}/SessionTicket.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PromptBox.h ${CMAKE_CURRENT_LIST_DIR}/PromptBox.cpp
    ${CMAKE_SOURCE_DIR}/forms/CLumoDialog.ui)
