# The soft numeric keypad (its only user is the bank transfer page).
target_sources(lumotrade PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/KeyBord.h ${CMAKE_CURRENT_LIST_DIR}/KeyBord.cpp
    ${CMAKE_SOURCE_DIR}/forms/KeyBord.ui)
