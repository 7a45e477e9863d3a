# Bank transfer page and funds summary panel.
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CBankTransfer.h ${CMAKE_CURRENT_LIST_DIR}/CBankTransfer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CMoneyModule.h ${CMAKE_CURRENT_LIST_DIR}/CMoneyModule.cpp
    ${CMAKE_SOURCE_DIR}/forms/CBankTransfer.ui ${CMAKE_SOURCE_DIR}/forms/CMoneyModule.ui)
